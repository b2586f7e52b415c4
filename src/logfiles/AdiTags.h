#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The tags of an ADI file, read as ADIF reads them: a tag is "<", a name,
// ":", a length, an optional ":" and type letter, ">", and then `length`
// characters of value. Line ends are ordinary characters, so a record may
// spread over several lines and a value may hold "<" or a line end. Text
// between tags carries nothing. A length is trusted, even over a value that
// holds "<EOR>", as long as the next tag (or the end of the file) follows
// right after the value; a length that runs into a tag and past it into
// something else is miscounted, and the value ends before that tag. Free of
// widgets, so it can be tested and fuzzed alone.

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
    QStringView m_text;
    qsizetype m_pos;
};

// Where the records begin: after the <EOH> tag (in any case); 0 for a file
// without <EOH> that holds a field tag with a length; -1 for a text that
// holds neither, which is no ADI file (a CSV log, an ADX or HTML page).
// The bytes of a file can be tested before they become text: Windows-1252
// has one byte for each character, so every position is the same.
qsizetype ADIDatenAnfang(QStringView text);
qsizetype ADIDatenAnfang(QLatin1StringView bytes);

// The value of the last tag before `datenAnfang` whose name starts with
// "ADIF_VER" (so ADIF_VERS counts, ADIF_Ver does not); none when the header
// has no such tag.
std::optional<QString> ADIVersion(QStringView text, qsizetype datenAnfang);

// Whether an <EOR> closes a record somewhere from `anfang` on.
bool ADIHatDatensatzende(QStringView text, qsizetype anfang);

// The records of a file without <EOR>, one on each line that holds a field tag.
template <typename Feld>
qsizetype ADIZeilenLesen(QStringView text, qsizetype anfang, Feld feld)
{
    qsizetype nummer = 0;
    while (anfang < text.size()) {
        qsizetype ende = anfang;
        while (ende < text.size() && text.at(ende) != u'\r' && text.at(ende) != u'\n')
            ++ende;
        AdiTagLeser leser(text.sliced(anfang, ende - anfang));
        bool offen = false;
        for (AdiTag tag = leser.naechstes(); tag.art != AdiTag::Art::Dateiende; tag = leser.naechstes()) {
            if (tag.art != AdiTag::Art::Feld)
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
// field tag; a value then ends with its line.
template <typename Feld>
qsizetype ADIDatensaetzeLesen(QStringView text, qsizetype anfang, Feld feld)
{
    if (!ADIHatDatensatzende(text, anfang))
        return ADIZeilenLesen(text, anfang, feld);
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
