#include "logfiles/AdiTags.h"

#include <QSet>

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

// The scan works alike on text and on the bytes of a file, which can so be
// tested before they are turned into text.
template <typename Text>
char16_t Zeichen(Text text, qsizetype i)
{
    return char16_t(text.at(i).unicode());
}

// The first of `zeichen` at or after `ab`, or -1.
template <typename Text>
qsizetype ErstesVon(Text text, qsizetype ab, std::u16string_view zeichen)
{
    // Compared character by character: this runs over every byte of a log.
    for (qsizetype i = ab; i < text.size(); ++i) {
        const char16_t c = Zeichen(text, i);
        for (const char16_t z : zeichen)
            if (c == z)
                return i;
    }
    return -1;
}

template <typename Text>
bool IstMarke(Text inhalt, QStringView marke)
{
    return inhalt.compare(marke, Qt::CaseInsensitive) == 0;
}

// A name runs from "<" to ":"; one with a line end in it was text, not a tag.
template <typename Text>
bool IstName(Text name)
{
    return !name.isEmpty() && !name.contains(QChar(u'\r')) && !name.contains(QChar(u'\n'));
}

bool IstLeerraum(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

// Without the blanks around it. Only ASCII ones count, which read the same in
// the bytes of a file and in its text.
template <typename Text>
Text OhneLeerraum(Text text)
{
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && IstLeerraum(Zeichen(text, anfang)))
        ++anfang;
    while (ende > anfang && IstLeerraum(Zeichen(text, ende - 1)))
        --ende;
    return text.sliced(anfang, ende - anfang);
}

// The length between ":" and ">", without the type letter that may follow a
// second ":"; none when it is not a number. Capped at `hoechstens`, so that
// no written number can overflow.
template <typename Text>
std::optional<qsizetype> Laenge(Text angabe, qsizetype hoechstens)
{
    const qsizetype typ = angabe.indexOf(QChar(u':'));
    const Text ziffern = OhneLeerraum(typ < 0 ? angabe : angabe.first(typ));
    if (ziffern.isEmpty())
        return std::nullopt;
    qsizetype laenge = 0;
    for (qsizetype i = 0; i < ziffern.size(); ++i) {
        const char16_t z = Zeichen(ziffern, i);
        if (z < u'0' || z > u'9')
            return std::nullopt;
        laenge = std::min<qsizetype>(laenge * 10 + (z - u'0'), hoechstens);
    }
    return laenge;
}

// The blank and the line end that separate a value from the next tag.
QStringView OhneTrennerAmEnde(QStringView wert)
{
    qsizetype n = wert.size();
    while (n > 0 && IstLeerraum(wert.at(n - 1).unicode()))
        --n;
    return wert.first(n);
}

// What begins at a "<": a field tag, an end marker, a tag without a value
// such as <APP_MARK>, or nothing but text.
enum class Beginn { Text, Feld, Datensatzende, Kopfende, OhneWert };

struct TagKopf {
    Beginn art = Beginn::Text;
    qsizetype doppelpunkt = -1; // of a field tag
    qsizetype groesser = -1;    // the ">" that ends the tag
};

template <typename Text>
TagKopf TagBei(Text text, qsizetype kleiner)
{
    // A "<" that another "<" follows before any ":" or ">" is text.
    const qsizetype bis = ErstesVon(text, kleiner + 1, u":><");
    if (bis < 0 || Zeichen(text, bis) == u'<')
        return {};
    const Text inhalt = text.sliced(kleiner + 1, bis - kleiner - 1);
    if (Zeichen(text, bis) == u'>') {
        if (IstMarke(inhalt, u"EOR"))
            return {Beginn::Datensatzende, -1, bis};
        if (IstMarke(inhalt, u"EOH"))
            return {Beginn::Kopfende, -1, bis};
        return {Beginn::OhneWert, -1, bis};
    }
    if (!IstName(inhalt))
        return {};
    // "<name:" without ">" before the next "<" is text.
    const qsizetype groesser = ErstesVon(text, bis + 1, u"><");
    if (groesser < 0 || Zeichen(text, groesser) == u'<')
        return {};
    return {Beginn::Feld, bis, groesser};
}

// A field tag or an end marker: what a value's length may not run across.
bool IstTag(Beginn art)
{
    return art == Beginn::Feld || art == Beginn::Datensatzende || art == Beginn::Kopfende;
}

template <typename Text>
qsizetype ErsterTag(Text text, qsizetype von, qsizetype bis)
{
    for (qsizetype i = text.indexOf(QChar(u'<'), von); i >= 0 && i < bis; i = text.indexOf(QChar(u'<'), i + 1))
        if (IstTag(TagBei(text, i).art))
            return i;
    return -1;
}

// After blanks and line ends, the next tag or the end of the text.
template <typename Text>
bool TagOderEndeFolgt(Text text, qsizetype ab)
{
    while (ab < text.size() && IstLeerraum(Zeichen(text, ab)))
        ++ab;
    return ab == text.size() || (Zeichen(text, ab) == u'<' && IstTag(TagBei(text, ab).art));
}

// Where the value of the field tag `kopf` ends, and whether that end is a
// guess rather than its length: a guessed end leaves out the blank and the
// line end before the next tag.
struct Wertende {
    qsizetype ende;
    bool geraten;
};

template <typename Text>
Wertende WertendeFinden(Text text, const TagKopf &kopf, std::optional<qsizetype> laenge)
{
    const qsizetype n = text.size();
    const qsizetype anfang = kopf.groesser + 1;
    if (!laenge) {
        // Without a usable length the value reaches up to the next "<".
        const qsizetype naechstes = text.indexOf(QChar(u'<'), anfang);
        return {naechstes < 0 ? n : naechstes, true};
    }
    const bool imText = *laenge <= n - anfang;
    const qsizetype ende = imText ? anfang + *laenge : n;
    // A tag that only begins inside the value counts as well.
    const qsizetype tag = ErsterTag(text, anfang, ende);
    if (tag < 0)
        return {ende, !imText};
    if (imText && TagOderEndeFolgt(text, ende))
        return {ende, false};
    return {tag, true};
}

// The scan from `pos` to the next tag, which it reads; `pos` then stands
// after that tag (after the value of a field tag).
struct GelesenerTag {
    Beginn art = Beginn::Text; // Text: the end of the text
    qsizetype kleiner = -1;
    TagKopf kopf;
    Wertende wert{0, false};
    bool mitLaenge = false; // a field tag whose length is a number
};

template <typename Text>
GelesenerTag NaechsterTag(Text text, qsizetype &pos)
{
    const qsizetype n = text.size();
    while (pos < n) {
        const qsizetype kleiner = text.indexOf(QChar(u'<'), pos);
        if (kleiner < 0)
            break;
        const TagKopf kopf = TagBei(text, kleiner);
        switch (kopf.art) {
        case Beginn::Text:
            pos = kleiner + 1;
            continue;
        case Beginn::OhneWert:
            pos = kopf.groesser + 1; // a tag without a value carries nothing
            continue;
        case Beginn::Datensatzende:
        case Beginn::Kopfende:
            pos = kopf.groesser + 1;
            return {kopf.art, kleiner, kopf, {pos, false}, false};
        case Beginn::Feld: {
            const std::optional<qsizetype> laenge =
                Laenge(text.sliced(kopf.doppelpunkt + 1, kopf.groesser - kopf.doppelpunkt - 1), n);
            const Wertende wert = WertendeFinden(text, kopf, laenge);
            pos = wert.ende;
            return {Beginn::Feld, kleiner, kopf, wert, laenge.has_value()};
        }
        }
    }
    pos = n;
    return {};
}

template <typename Text>
qsizetype DatenAnfang(Text text)
{
    bool feldGefunden = false;
    qsizetype pos = 0;
    for (;;) {
        const GelesenerTag tag = NaechsterTag(text, pos);
        if (tag.art == Beginn::Kopfende)
            return pos;
        if (tag.art == Beginn::Text)
            break;
        feldGefunden = feldGefunden || (tag.art == Beginn::Feld && tag.mitLaenge);
    }
    // Without <EOH> the file has no header: its records start at once, when
    // it has any. Tags whose length is no number occur in XML and HTML too.
    return feldGefunden ? 0 : -1;
}

} // namespace

AdiTag AdiTagLeser::naechstes()
{
    const GelesenerTag tag = NaechsterTag(m_text, m_pos);
    switch (tag.art) {
    case Beginn::Datensatzende:
        return {AdiTag::Art::Datensatzende, {}, {}};
    case Beginn::Kopfende:
        return {AdiTag::Art::Kopfende, {}, {}};
    case Beginn::Feld: {
        const qsizetype anfang = tag.kopf.groesser + 1;
        QStringView wert = m_text.sliced(anfang, tag.wert.ende - anfang);
        if (tag.wert.geraten)
            wert = OhneTrennerAmEnde(wert);
        const QStringView name = m_text.sliced(tag.kleiner + 1, tag.kopf.doppelpunkt - tag.kleiner - 1);
        return {AdiTag::Art::Feld, name, wert};
    }
    default:
        return {};
    }
}

qsizetype ADIDatenAnfang(QStringView text)
{
    return DatenAnfang(text);
}

qsizetype ADIDatenAnfang(QLatin1StringView bytes)
{
    return DatenAnfang(bytes);
}

std::optional<QString> ADIVersion(QStringView text, qsizetype datenAnfang)
{
    std::optional<QString> version;
    AdiTagLeser leser(text.first(std::clamp<qsizetype>(datenAnfang, 0, text.size())));
    for (AdiTag tag = leser.naechstes(); tag.art != AdiTag::Art::Dateiende; tag = leser.naechstes())
        if (tag.art == AdiTag::Art::Feld && tag.name.startsWith(u"ADIF_VER"))
            version = tag.wert.toString();
    return version;
}

bool ADIHatDatensatzende(QStringView text, qsizetype anfang)
{
    AdiTagLeser leser(text, anfang);
    for (AdiTag tag = leser.naechstes(); tag.art != AdiTag::Art::Dateiende; tag = leser.naechstes())
        if (tag.art == AdiTag::Art::Datensatzende)
            return true;
    return false;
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
