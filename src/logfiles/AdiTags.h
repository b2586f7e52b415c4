#pragma once

#include "platform/RegularFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The tags of an ADI file, read as ADIF reads them: a tag is "<", a name,
// ":", a length, an optional ":" and type letter, ">", and then `length`
// characters of value. Line ends are ordinary characters, so a record may
// spread over several lines and a value may hold "<" or a line end. Text
// between tags carries nothing. A length is trusted, even over a value that
// holds "<EOR>", as long as the next tag (or the end of the file) follows
// right after the value; a length that runs into a tag and past it into
// something else is miscounted, and the value ends before that tag. Free of
// widgets, so it can be tested and fuzzed alone.
//
// The scan reads the file's Windows-1252 bytes, one byte a character, and
// gives positions; it never needs the whole file at once, so a reader can
// take a large file a window at a time.

// The bytes a scan reads: held in memory, or a file read a window at a time.
class AdiBytes {
public:
    explicit AdiBytes(QByteArrayView bytes) : m_bytes(bytes), m_size(bytes.size()) {}
    explicit AdiBytes(FileWindow &file) : m_file(&file), m_size(file.size()) {}

    qsizetype size() const { return m_size; }
    // Bytes from `from` on in one piece, up to `to` at most and at least one
    // when from < to. A view stays valid only until the next call.
    QByteArrayView piece(qsizetype from, qsizetype to)
    {
        return m_file ? m_file->piece(from, to) : m_bytes.sliced(from, to - from);
    }
    // Bytes just before `to` in one piece, from `from` on at most.
    QByteArrayView pieceBefore(qsizetype from, qsizetype to)
    {
        return m_file ? m_file->pieceBefore(from, to) : m_bytes.sliced(from, to - from);
    }
    // All bytes of a short range in one piece.
    QByteArrayView range(qsizetype from, qsizetype to)
    {
        return m_file ? m_file->range(from, to) : m_bytes.sliced(from, to - from);
    }
    char at(qsizetype i) { return piece(i, i + 1).front(); }
    // A value may be as long as the file, so it is copied a piece at a time.
    void appendTo(QByteArray &out, qsizetype from, qsizetype to);

private:
    QByteArrayView m_bytes;
    FileWindow *m_file = nullptr;
    qsizetype m_size;
};

// A tag where the scan found it, its name as written, case kept. A value
// whose end had to be guessed (its length no number, or running into a tag)
// ends before the blanks and line ends that lead to the next tag.
struct AdiTagStelle {
    enum class Art { Feld, Datensatzende, Kopfende, Dateiende };
    Art art = Art::Dateiende;
    qsizetype nameVon = 0; // the name of a field tag
    qsizetype nameBis = 0;
    qsizetype wertVon = 0; // its value
    qsizetype wertBis = 0;
    bool mitLaenge = false; // a field tag whose length is a number
    bool zuKurz = false;    // a value that the end of the text cut short of its length
};

// Reads one tag after the other from `von` on; `bis` is the end of the text
// for the scan, which reads nothing from there on. Every call moves on, so a
// scan always ends.
class AdiTagSuche {
public:
    AdiTagSuche(AdiBytes &bytes, qsizetype von, qsizetype bis) : m_bytes(bytes), m_pos(von), m_ende(bis) {}

    AdiTagStelle naechstes();
    // Where the scan stands: after the last tag returned.
    qsizetype position() const { return m_pos; }

private:
    AdiBytes &m_bytes;
    qsizetype m_pos;
    qsizetype m_ende;
    // Where the next "<" from m_pos on lies, when the last value's search
    // already found it (-1: there is none); -2 when it is to be sought.
    qsizetype m_naechstesKleiner = -2;
};

// Where the records begin: after the <EOH> tag (in any case); 0 for a file
// without <EOH> that holds a field tag with a length; -1 for a text that
// holds neither, which is no ADI file (a CSV log, an ADX or HTML page).
qsizetype ADIDatenAnfang(AdiBytes &bytes);

// The last field tag before `datenAnfang` whose name starts with "ADIF_VER"
// (so ADIF_VERS counts, ADIF_Ver does not), read with the header as the
// whole text; none when the header has no such tag.
std::optional<AdiTagStelle> ADIVersionsTag(AdiBytes &bytes, qsizetype datenAnfang);

// Whether an <EOR> closes a record somewhere from `anfang` on.
bool ADIHatDatensatzende(AdiBytes &bytes, qsizetype anfang);

// Where the line that holds position `von` ends: its first CR or LF, or the
// end of the bytes.
qsizetype ADIZeilenende(AdiBytes &bytes, qsizetype von);

// What reading the records found besides their tags.
struct ADIDatensaetze {
    qsizetype anzahl = 0;
    // The file ends inside its last record, with no <EOR> after it, though
    // its records end with <EOR>: what a file cut short looks like.
    bool letzterAbgeschnitten = false;
    // And the last value of that record is shorter than its length.
    bool letzterWertZuKurz = false;
};

// The records of a file without <EOR>, one on each line that holds a field
// tag; a value then ends with its line.
template <typename Feld>
qsizetype ADIZeilenLesen(AdiBytes &bytes, qsizetype anfang, Feld feld)
{
    qsizetype nummer = 0;
    while (anfang < bytes.size()) {
        const qsizetype ende = ADIZeilenende(bytes, anfang);
        AdiTagSuche suche(bytes, anfang, ende);
        bool offen = false;
        for (AdiTagStelle tag = suche.naechstes(); tag.art != AdiTagStelle::Art::Dateiende; tag = suche.naechstes()) {
            if (tag.art != AdiTagStelle::Art::Feld)
                continue;
            if (!offen)
                ++nummer;
            offen = true;
            feld(nummer, tag);
        }
        anfang = ende + 1;
    }
    return nummer;
}

// Calls feld(nummer, tag) for each field tag of the records from `anfang` on,
// numbering the records from 1, and gives the number of records. Each <EOR>
// ends a record, also one without tags; field tags after the last <EOR> make
// one more record, so a file cut short keeps its last record. A file whose
// records carry no <EOR> at all holds one record on each line that has a
// field tag; a value cut short by its line is the rule there, not a cut.
template <typename Feld>
ADIDatensaetze ADIDatensaetzeLesen(AdiBytes &bytes, qsizetype anfang, Feld feld)
{
    if (!ADIHatDatensatzende(bytes, anfang))
        return {ADIZeilenLesen(bytes, anfang, feld)};
    AdiTagSuche suche(bytes, anfang, bytes.size());
    qsizetype nummer = 1;
    bool offen = false;
    bool zuKurz = false; // the last value of the open record
    for (;;) {
        const AdiTagStelle tag = suche.naechstes();
        switch (tag.art) {
        case AdiTagStelle::Art::Feld:
            feld(nummer, tag);
            offen = true;
            zuKurz = tag.zuKurz;
            break;
        case AdiTagStelle::Art::Datensatzende:
            ++nummer;
            offen = false;
            zuKurz = false;
            break;
        case AdiTagStelle::Art::Kopfende:
            break; // a second <EOH> carries nothing
        case AdiTagStelle::Art::Dateiende:
            return {offen ? nummer : nummer - 1, offen, offen && zuKurz};
        }
    }
}

// The columns of the field names, given in order of first appearance, each
// name once: compared byte for byte, so CALL and Call are two. Only the names
// of the first `maxDatensaetze` records are collected, since only those
// records are kept; names past the first `maxNamen` find no column. Of these
// further names the first `genannt` are kept, for the user to read; the rest
// are only counted, as a file can hold millions of them.
class ADISpalten {
public:
    ADISpalten(int maxNamen, qsizetype maxDatensaetze, int genannt)
        : m_maxNamen(maxNamen), m_maxDatensaetze(maxDatensaetze), m_genannt(genannt)
    {
    }

    // The column (from 1) of a name in record `nummer` (from 1); 0 when it has none.
    int spalte(qsizetype nummer, QByteArrayView name);
    // The names of the columns, the first in column 1.
    const QList<QByteArray> &namen() const { return m_namen; }
    // The first `genannt` further names, whose values find no column.
    const QList<QByteArray> &ohneSpalte() const { return m_ohneSpalte; }
    // How many further names there are in all.
    qsizetype anzahlOhneSpalte() const { return m_anzahlWeitere; }

private:
    // A log names a few dozen fields some million times, so the names of the
    // columns are found in a table of their own make: open addressing, at
    // most half of its places taken, each place holding its name's length
    // and first and last eight bytes. That tells a name of up to 16 bytes
    // from any other without a look at its bytes elsewhere.
    struct Platz {
        quint64 vorn = 0;
        quint64 hinten = 0;
        qsizetype laenge = -1; // -1: a free place
        int spalte = 0;
    };
    static Platz Schluessel(QByteArrayView name);
    size_t PlatzFinden(const Platz &schluessel, QByteArrayView name) const;
    void Vergroessern();
    // True for a further name not seen before.
    bool WeitererName(QByteArrayView name);

    int m_maxNamen;
    qsizetype m_maxDatensaetze;
    int m_genannt;
    QList<QByteArray> m_namen;
    QList<QByteArray> m_ohneSpalte;
    std::vector<Platz> m_plaetze;
    int m_stellen = 0; // the places are 2 to this power
    // The further names as 64-bit hashes, 0 marking a free place, in an
    // open-addressing table at most three quarters full: from 11 to 22 bytes
    // a name, whatever its length. Two names with one hash would be counted
    // once, which among the few million names a file can hold is all but
    // impossible.
    std::vector<quint64> m_weitere;
    int m_weitereStellen = 0;
    qsizetype m_anzahlWeitere = 0;
};
