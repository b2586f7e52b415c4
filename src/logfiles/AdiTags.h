#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The tags of an ADI file, read as ADIF reads them: a tag is "<", a name,
// ":", a length, an optional ":" and type letter, ">", and then exactly
// `length` characters of value. Line ends are ordinary characters, so a
// record may spread over several lines and a value may hold "<" or a line
// end. Text between tags carries nothing. Free of widgets, so it can be
// tested and fuzzed alone.

struct AdiTag {
    enum class Art { Feld, Datensatzende, Kopfende, Dateiende };
    Art art = Art::Dateiende;
    QStringView name; // as written, case kept
    QStringView wert;
};

// Reads one tag after the other. Every call moves on, so a scan always ends.
class AdiTagLeser {
public:
    explicit AdiTagLeser(QStringView text, qsizetype ab = 0) : m_text(text), m_pos(ab) {}

    AdiTag naechstes();
    // Where the scan stands: after the last tag returned.
    qsizetype position() const { return m_pos; }

private:
    std::optional<AdiTag> feldLesen(qsizetype kleiner, qsizetype doppelpunkt);

    QStringView m_text;
    qsizetype m_pos;
};

// Where the records begin: after the <EOH> tag (in any case); 0 for a file
// without header, which starts with a tag; -1 for a text without <EOH> that
// does not start with a tag, which is no ADI file.
qsizetype ADIDatenAnfang(QStringView text);

// The value of the last tag named exactly "ADIF_VER" before `datenAnfang`;
// none when the header has no such tag.
std::optional<QString> ADIVersion(QStringView text, qsizetype datenAnfang);

// Calls feld(nummer, tag) for each field tag of the records from `anfang` on,
// numbering the records from 1, and gives the number of records. Each <EOR>
// ends a record, also one without tags; field tags after the last <EOR> make
// one more record, so a file cut short keeps its last record.
template <typename Feld>
qsizetype ADIDatensaetzeLesen(QStringView text, qsizetype anfang, Feld feld)
{
    AdiTagLeser leser(text, anfang);
    qsizetype nummer = 1;
    bool offen = false;
    for (;;) {
        const AdiTag tag = leser.naechstes();
        switch (tag.art) {
        case AdiTag::Art::Feld:
            feld(nummer, tag);
            offen = true;
            break;
        case AdiTag::Art::Datensatzende:
            ++nummer;
            offen = false;
            break;
        case AdiTag::Art::Kopfende:
            break; // a second <EOH> carries nothing
        case AdiTag::Art::Dateiende:
            return offen ? nummer : nummer - 1;
        }
    }
}

// What the first pass finds out about the records.
struct ADIUebersicht {
    QStringList namen;        // at most `maxNamen`, in order of first appearance
    QStringList ohneSpalte;   // further names, whose values find no column
    qsizetype datensaetze = 0; // every record of the file, also those beyond `maxDatensaetze`
};

// The distinct field names of the first `maxDatensaetze` records (compared
// exactly, so CALL and Call are two) and the number of all records.
ADIUebersicht ADIUebersichtLesen(QStringView text, qsizetype anfang, int maxNamen, qsizetype maxDatensaetze);
