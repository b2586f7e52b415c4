#include "logfiles/AdiTags.h"

#include <QSet>

#include <algorithm>
#include <optional>

namespace {

// The first of `zeichen` at or after `ab`, or -1.
qsizetype ErstesVon(QStringView text, qsizetype ab, QStringView zeichen)
{
    // Compared character by character: this runs over every byte of a log.
    for (qsizetype i = ab; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        for (const QChar z : zeichen)
            if (c == z.unicode())
                return i;
    }
    return -1;
}

bool IstMarke(QStringView inhalt, QStringView marke)
{
    return inhalt.compare(marke, Qt::CaseInsensitive) == 0;
}

// A name runs from "<" to ":"; one with a line end in it was text, not a tag.
bool IstName(QStringView name)
{
    return !name.isEmpty() && !name.contains(QChar(u'\r')) && !name.contains(QChar(u'\n'));
}

// The length between ":" and ">", without the type letter that may follow a
// second ":"; none when it is not a number. Capped at `hoechstens`, so that
// no written number can overflow.
std::optional<qsizetype> Laenge(QStringView angabe, qsizetype hoechstens)
{
    const qsizetype typ = angabe.indexOf(u':');
    const QStringView ziffern = (typ < 0 ? angabe : angabe.first(typ)).trimmed();
    if (ziffern.isEmpty())
        return std::nullopt;
    qsizetype laenge = 0;
    for (const QChar z : ziffern) {
        if (z < u'0' || z > u'9')
            return std::nullopt;
        laenge = std::min(laenge * 10 + (z.unicode() - u'0'), hoechstens);
    }
    return laenge;
}

// Where an <EOR> or <EOH> begins in `bereich`, a value taken by its length
// and the four characters after it. A length that runs into such a marker is
// taken to be miscounted: a hand-edited length is far more common than a
// value that holds the marker, and trusting it would swallow the records after it.
qsizetype MarkeImWert(QStringView bereich)
{
    for (qsizetype i = bereich.indexOf(u'<'); i >= 0; i = bereich.indexOf(u'<', i + 1)) {
        if (i + 4 >= bereich.size() || bereich.at(i + 4) != u'>')
            continue;
        const QStringView inhalt = bereich.sliced(i + 1, 3);
        if (IstMarke(inhalt, u"EOR") || IstMarke(inhalt, u"EOH"))
            return i;
    }
    return -1;
}

// The blank and the line end that separate a value from the next tag.
QStringView OhneTrennerAmEnde(QStringView wert)
{
    qsizetype n = wert.size();
    while (n > 0 && (wert.at(n - 1) == u' ' || wert.at(n - 1) == u'\t' || wert.at(n - 1) == u'\r'
                     || wert.at(n - 1) == u'\n'))
        --n;
    return wert.first(n);
}

} // namespace

AdiTag AdiTagLeser::naechstes()
{
    const qsizetype n = m_text.size();
    while (m_pos < n) {
        const qsizetype kleiner = m_text.indexOf(u'<', m_pos);
        // A "<" that no ":" or ">" follows is text, and so is the rest.
        const qsizetype bis = kleiner < 0 ? -1 : ErstesVon(m_text, kleiner + 1, u":><");
        if (bis < 0)
            break;
        m_pos = bis;
        if (m_text.at(bis) == u'<')
            continue; // the first "<" was text
        if (m_text.at(bis) == u'>') {
            m_pos = bis + 1;
            const QStringView inhalt = m_text.sliced(kleiner + 1, bis - kleiner - 1);
            if (IstMarke(inhalt, u"EOR"))
                return {AdiTag::Art::Datensatzende, {}, {}};
            if (IstMarke(inhalt, u"EOH"))
                return {AdiTag::Art::Kopfende, {}, {}};
            continue; // a tag without a value carries nothing
        }
        if (!IstName(m_text.sliced(kleiner + 1, bis - kleiner - 1))) {
            m_pos = kleiner + 1;
            continue;
        }
        if (const std::optional<AdiTag> feld = feldLesen(kleiner, bis))
            return *feld;
    }
    m_pos = n;
    return {};
}

// The field tag whose "<" and ":" stand at `kleiner` and `doppelpunkt`;
// none when they were text after all.
std::optional<AdiTag> AdiTagLeser::feldLesen(qsizetype kleiner, qsizetype doppelpunkt)
{
    const qsizetype n = m_text.size();
    const qsizetype groesser = ErstesVon(m_text, doppelpunkt + 1, u"><");
    if (groesser < 0 || m_text.at(groesser) == u'<') {
        m_pos = groesser < 0 ? n : groesser; // "<name:" without ">" was text
        return std::nullopt;
    }

    const qsizetype anfang = groesser + 1;
    const std::optional<qsizetype> laenge = Laenge(m_text.sliced(doppelpunkt + 1, groesser - doppelpunkt - 1), n);
    qsizetype ende = 0;
    bool geraten = true; // the end of the value is a guess, not its length
    if (laenge) {
        // ADIF takes exactly `laenge` characters, whatever they are.
        ende = std::min(n, anfang + *laenge);
        geraten = anfang + *laenge > n;
        // A marker that only begins inside the value counts as well.
        const qsizetype bisMarkenende = std::min(n, ende + 4);
        const qsizetype marke = MarkeImWert(m_text.sliced(anfang, bisMarkenende - anfang));
        if (marke >= 0 && marke < ende - anfang) {
            ende = anfang + marke;
            geraten = true;
        }
    } else {
        // Without a usable length the value reaches up to the next tag.
        ende = m_text.indexOf(u'<', anfang);
        if (ende < 0)
            ende = n;
    }
    m_pos = ende;

    // A guessed end would keep the blank and line end before the next tag.
    QStringView wert = m_text.sliced(anfang, ende - anfang);
    if (geraten)
        wert = OhneTrennerAmEnde(wert);
    return AdiTag{AdiTag::Art::Feld, m_text.sliced(kleiner + 1, doppelpunkt - kleiner - 1), wert};
}

qsizetype ADIDatenAnfang(QStringView text)
{
    AdiTagLeser leser(text);
    for (;;) {
        const AdiTag::Art art = leser.naechstes().art;
        if (art == AdiTag::Art::Kopfende)
            return leser.position();
        if (art == AdiTag::Art::Dateiende)
            break;
    }
    return text.trimmed().startsWith(u'<') ? 0 : -1;
}

std::optional<QString> ADIVersion(QStringView text, qsizetype datenAnfang)
{
    std::optional<QString> version;
    AdiTagLeser leser(text.first(std::clamp<qsizetype>(datenAnfang, 0, text.size())));
    for (AdiTag tag = leser.naechstes(); tag.art != AdiTag::Art::Dateiende; tag = leser.naechstes())
        if (tag.art == AdiTag::Art::Feld && tag.name == u"ADIF_VER")
            version = tag.wert.toString();
    return version;
}

ADIUebersicht ADIUebersichtLesen(QStringView text, qsizetype anfang, int maxNamen, qsizetype maxDatensaetze)
{
    ADIUebersicht uebersicht;
    QSet<QStringView> bekannt;
    uebersicht.datensaetze = ADIDatensaetzeLesen(text, anfang, [&](qsizetype nummer, const AdiTag &tag) {
        if (nummer > maxDatensaetze || bekannt.contains(tag.name))
            return;
        bekannt.insert(tag.name);
        QStringList &liste = uebersicht.namen.size() < maxNamen ? uebersicht.namen : uebersicht.ohneSpalte;
        liste << tag.name.toString();
    });
    return uebersicht;
}
