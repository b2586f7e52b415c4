#include "logfiles/AdiTags.h"

#include "platform/AnsiBytes.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

bool IstLeerraum(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IstZeilenende(char c)
{
    return c == '\r' || c == '\n';
}

// The first position from `von` to before `bis` whose byte passes `passt`, or -1.
template <typename Passt>
qsizetype ErstesWo(AdiBytes &bytes, qsizetype von, qsizetype bis, Passt passt)
{
    while (von < bis) {
        const QByteArrayView stueck = bytes.piece(von, bis);
        const auto treffer = std::find_if(stueck.begin(), stueck.end(), passt);
        if (treffer != stueck.end())
            return von + (treffer - stueck.begin());
        von += stueck.size();
    }
    return -1;
}

// The first `zeichen` from `von` to before `bis`, or -1. A log holds one "<"
// in some twenty bytes, and memchr finds it the fastest.
qsizetype Erstes(AdiBytes &bytes, qsizetype von, qsizetype bis, char zeichen)
{
    while (von < bis) {
        const QByteArrayView stueck = bytes.piece(von, bis);
        const void *treffer = std::memchr(stueck.data(), zeichen, size_t(stueck.size()));
        if (treffer)
            return von + (static_cast<const char *>(treffer) - stueck.data());
        von += stueck.size();
    }
    return -1;
}

// The first position from `ab` on that is no blank or line end; `bis` when none.
qsizetype NachLeerraum(AdiBytes &bytes, qsizetype ab, qsizetype bis)
{
    const qsizetype nicht = ErstesWo(bytes, ab, bis, [](char c) { return !IstLeerraum(c); });
    return nicht < 0 ? bis : nicht;
}

// The end of the bytes from `von` to `bis` without the blanks and line ends at their end.
qsizetype OhneLeerraumAmEnde(AdiBytes &bytes, qsizetype von, qsizetype bis)
{
    while (bis > von) {
        const QByteArrayView stueck = bytes.pieceBefore(von, bis);
        for (qsizetype i = stueck.size(); i > 0; --i)
            if (!IstLeerraum(stueck[i - 1]))
                return bis - stueck.size() + i;
        bis -= stueck.size();
    }
    return von;
}

// Compares with an end marker in upper case; the markers are ASCII letters.
bool IstMarke(QByteArrayView inhalt, const char (&marke)[4])
{
    for (int i = 0; i < 3; ++i)
        if ((inhalt[i] | 0x20) != (marke[i] | 0x20))
            return false;
    return true;
}

// What begins at a "<": a field tag, an end marker, a tag without a value
// such as <APP_MARK>, or nothing but text.
enum class Beginn { Text, Feld, Datensatzende, Kopfende, OhneWert };

// The length between ":" and ">", read a byte at a time as the scan for the
// ">" passes it: digits with blanks around them, and then maybe a ":" and a
// type letter. Anything else is no number. Capped at `hoechstens`, so that
// no written number can overflow.
class Laengenangabe {
public:
    explicit Laengenangabe(qsizetype hoechstens) : m_hoechstens(hoechstens) {}

    void lesen(char c)
    {
        if (m_stand == Stand::Typ || m_stand == Stand::Falsch)
            return;
        if (c == ':') {
            m_stand = m_stand == Stand::Davor ? Stand::Falsch : Stand::Typ;
        } else if (IstLeerraum(c)) {
            if (m_stand == Stand::Ziffern)
                m_stand = Stand::Danach;
        } else if (c >= '0' && c <= '9' && m_stand != Stand::Danach) {
            m_stand = Stand::Ziffern;
            m_wert = std::min<qsizetype>(m_wert * 10 + (c - '0'), m_hoechstens);
        } else {
            m_stand = Stand::Falsch;
        }
    }

    std::optional<qsizetype> wert() const
    {
        if (m_stand == Stand::Davor || m_stand == Stand::Falsch)
            return std::nullopt;
        return m_wert;
    }

private:
    enum class Stand { Davor, Ziffern, Danach, Typ, Falsch };
    Stand m_stand = Stand::Davor;
    qsizetype m_wert = 0;
    qsizetype m_hoechstens;
};

struct TagKopf {
    Beginn art = Beginn::Text;
    qsizetype doppelpunkt = -1; // of a field tag
    qsizetype groesser = -1;    // the ">" that ends the tag
    std::optional<qsizetype> laenge; // of a field tag whose length is a number
};

// A byte the scan stopped at, or none (position -1).
struct Fund {
    qsizetype pos = -1;
    char zeichen = 0;
};

// Scans from `von` to before `bis` for the first byte that `halt` stops at,
// showing each byte before it to `vorbei`.
template <typename Halt, typename Vorbei>
Fund Suchen(AdiBytes &bytes, qsizetype von, qsizetype bis, Halt halt, Vorbei vorbei)
{
    while (von < bis) {
        const QByteArrayView stueck = bytes.piece(von, bis);
        for (qsizetype i = 0; i < stueck.size(); ++i) {
            const char c = stueck[i];
            if (halt(c))
                return {von + i, c};
            vorbei(c);
        }
        von += stueck.size();
    }
    return {};
}

// The end of a tag's name: its first ":", ">" or "<", and whether a line end
// comes before it. Every tag of a log passes here, so the bytes are tested
// eight at a time.
Fund NamensEnde(AdiBytes &bytes, qsizetype von, qsizetype bis, bool &zeilenende)
{
    while (von < bis) {
        const QByteArrayView stueck = bytes.piece(von, bis);
        qsizetype i = 0;
        for (; i + 8 <= stueck.size(); i += 8) {
            const quint64 wort = qFromLittleEndian<quint64>(stueck.data() + i);
            const quint64 halt = bytesEqualTo(wort, ':') | bytesEqualTo(wort, '>') | bytesEqualTo(wort, '<');
            const quint64 ende = bytesEqualTo(wort, '\r') | bytesEqualTo(wort, '\n');
            if (halt) {
                const int stelle = std::countr_zero(halt);
                zeilenende = zeilenende || (ende && std::countr_zero(ende) < stelle);
                return {von + i + stelle / 8, stueck[i + stelle / 8]};
            }
            zeilenende = zeilenende || ende;
        }
        for (; i < stueck.size(); ++i) {
            const char c = stueck[i];
            if (c == ':' || c == '>' || c == '<')
                return {von + i, c};
            zeilenende = zeilenende || IstZeilenende(c);
        }
        von += stueck.size();
    }
    return {};
}

TagKopf TagBei(AdiBytes &bytes, qsizetype kleiner, qsizetype ende)
{
    // A "<" that another "<" follows before any ":" or ">" is text. A name
    // runs from "<" to ":"; one with a line end in it was text, not a tag.
    bool zeilenende = false;
    const Fund bis = NamensEnde(bytes, kleiner + 1, ende, zeilenende);
    if (bis.pos < 0 || bis.zeichen == '<')
        return {};
    if (bis.zeichen == '>') {
        if (bis.pos - kleiner - 1 == 3) {
            const QByteArrayView inhalt = bytes.range(kleiner + 1, bis.pos);
            if (IstMarke(inhalt, "EOR"))
                return {Beginn::Datensatzende, -1, bis.pos, {}};
            if (IstMarke(inhalt, "EOH"))
                return {Beginn::Kopfende, -1, bis.pos, {}};
        }
        return {Beginn::OhneWert, -1, bis.pos, {}};
    }
    if (bis.pos == kleiner + 1 || zeilenende)
        return {};
    // "<name:" without ">" before the next "<" is text.
    Laengenangabe laenge(ende);
    const Fund groesser = Suchen(
        bytes, bis.pos + 1, ende, [](char c) { return c == '>' || c == '<'; }, [&laenge](char c) { laenge.lesen(c); });
    if (groesser.pos < 0 || groesser.zeichen == '<')
        return {};
    return {Beginn::Feld, bis.pos, groesser.pos, laenge.wert()};
}

// A field tag or an end marker: what a value's length may not run across.
bool IstTag(Beginn art)
{
    return art == Beginn::Feld || art == Beginn::Datensatzende || art == Beginn::Kopfende;
}

qsizetype ErsterTag(AdiBytes &bytes, qsizetype von, qsizetype bis, qsizetype ende)
{
    for (qsizetype i = Erstes(bytes, von, bis, '<'); i >= 0; i = Erstes(bytes, i + 1, bis, '<'))
        if (IstTag(TagBei(bytes, i, ende).art))
            return i;
    return -1;
}

// After blanks and line ends, the next tag or the end of the text.
bool TagOderEndeFolgt(AdiBytes &bytes, qsizetype ab, qsizetype ende)
{
    ab = NachLeerraum(bytes, ab, ende);
    return ab == ende || (bytes.at(ab) == '<' && IstTag(TagBei(bytes, ab, ende).art));
}

// Where the value of the field tag `kopf` ends, and whether that end is a
// guess rather than its length: a guessed end leaves out the blank and the
// line end before the next tag. `naechstesKleiner` is the first "<" from the
// end on, where the scan goes on, when the search for the value's end found it.
struct Wertende {
    qsizetype ende;
    bool geraten;
    qsizetype naechstesKleiner = -2; // -2: not sought; -1: none
};

Wertende WertendeFinden(AdiBytes &bytes, const TagKopf &kopf, qsizetype n)
{
    const qsizetype anfang = kopf.groesser + 1;
    if (!kopf.laenge) {
        // Without a usable length the value reaches up to the next "<".
        const qsizetype naechstes = Erstes(bytes, anfang, n, '<');
        return {naechstes < 0 ? n : naechstes, true, naechstes};
    }
    const bool imText = *kopf.laenge <= n - anfang;
    const qsizetype ende = imText ? anfang + *kopf.laenge : n;
    // Mostly no "<" lies inside the value, and the first one after it is
    // where the scan goes on.
    const qsizetype kleiner = Erstes(bytes, anfang, n, '<');
    if (kleiner < 0 || kleiner >= ende)
        return {ende, !imText, kleiner};
    // A tag that only begins inside the value counts as well.
    const qsizetype tag = IstTag(TagBei(bytes, kleiner, n).art) ? kleiner : ErsterTag(bytes, kleiner + 1, ende, n);
    if (tag < 0)
        return {ende, !imText};
    if (imText && TagOderEndeFolgt(bytes, ende, n))
        return {ende, false};
    return {tag, true};
}

// The tag nearly every log is made of, <NAME:LENGTH> with a value free of
// "<", read in one go from the bytes at hand, with the result that TagBei
// and WertendeFinden give for it; along with the "<" after the value, when
// it lies in those bytes. False for anything else, which those two then read.
bool GewoehnlichesFeld(AdiBytes &bytes, qsizetype kleiner, qsizetype n, AdiTagStelle &feld, qsizetype &pos,
                       qsizetype &naechstesKleiner)
{
    const QByteArrayView stueck = bytes.piece(kleiner, n);
    const char *anfang = stueck.data();
    const char *ende = anfang + stueck.size();
    // The name, up to its ":", with no ">", "<" or line end before it; eight
    // bytes at a time, as in NamensEnde.
    const char *p = anfang + 1;
    for (; ende - p >= 8; p += 8) {
        const quint64 wort = qFromLittleEndian<quint64>(p);
        const quint64 halt = bytesEqualTo(wort, ':') | bytesEqualTo(wort, '>') | bytesEqualTo(wort, '<')
                             | bytesEqualTo(wort, '\r') | bytesEqualTo(wort, '\n');
        if (halt) {
            p += std::countr_zero(halt) / 8;
            break;
        }
    }
    while (p < ende && *p != ':' && *p != '>' && *p != '<' && !IstZeilenende(*p))
        ++p;
    if (p == ende || *p != ':' || p == anfang + 1)
        return false;
    const char *doppelpunkt = p++;
    // Digits alone; a length that long is a matter for the general scan.
    const char *ziffern = p;
    qsizetype laenge = 0;
    for (; p < ende && *p >= '0' && *p <= '9' && p - ziffern < 15; ++p)
        laenge = laenge * 10 + (*p - '0');
    if (p == ziffern || p == ende || *p != '>')
        return false;
    const char *wert = p + 1;
    const qsizetype wertVon = kleiner + (wert - anfang);
    if (laenge > n - wertVon || laenge > ende - wert)
        return false;
    const auto *naechstes = static_cast<const char *>(std::memchr(wert, '<', size_t(ende - wert)));
    if (naechstes && naechstes < wert + laenge)
        return false;
    pos = wertVon + laenge;
    naechstesKleiner = naechstes ? kleiner + (naechstes - anfang) : -2;
    feld = {AdiTagStelle::Art::Feld, kleiner + 1, kleiner + (doppelpunkt - anfang), wertVon, wertVon + laenge, true};
    return true;
}

} // namespace

void AdiBytes::appendTo(QByteArray &out, qsizetype from, qsizetype to)
{
    while (from < to) {
        const QByteArrayView stueck = piece(from, to);
        out.append(stueck);
        from += stueck.size();
    }
}

AdiTagStelle AdiTagSuche::naechstes()
{
    const qsizetype n = m_ende;
    while (m_pos < n) {
        const qsizetype kleiner = m_naechstesKleiner >= -1 ? m_naechstesKleiner : Erstes(m_bytes, m_pos, n, '<');
        m_naechstesKleiner = -2;
        if (kleiner < 0)
            break;
        AdiTagStelle feld;
        if (GewoehnlichesFeld(m_bytes, kleiner, n, feld, m_pos, m_naechstesKleiner))
            return feld;
        const TagKopf kopf = TagBei(m_bytes, kleiner, n);
        switch (kopf.art) {
        case Beginn::Text:
            m_pos = kleiner + 1;
            continue;
        case Beginn::OhneWert:
            m_pos = kopf.groesser + 1; // a tag without a value carries nothing
            continue;
        case Beginn::Datensatzende:
            m_pos = kopf.groesser + 1;
            return {AdiTagStelle::Art::Datensatzende};
        case Beginn::Kopfende:
            m_pos = kopf.groesser + 1;
            return {AdiTagStelle::Art::Kopfende};
        case Beginn::Feld: {
            const Wertende wert = WertendeFinden(m_bytes, kopf, n);
            m_pos = wert.ende;
            m_naechstesKleiner = wert.naechstesKleiner;
            const qsizetype wertVon = kopf.groesser + 1;
            const qsizetype wertBis = wert.geraten ? OhneLeerraumAmEnde(m_bytes, wertVon, wert.ende) : wert.ende;
            const bool zuKurz = kopf.laenge && *kopf.laenge > n - wertVon && wert.ende == n;
            return {AdiTagStelle::Art::Feld, kleiner + 1, kopf.doppelpunkt, wertVon, wertBis, kopf.laenge.has_value(),
                    zuKurz};
        }
        }
    }
    m_pos = n;
    return {};
}

qsizetype ADIDatenAnfang(AdiBytes &bytes)
{
    bool feldGefunden = false;
    AdiTagSuche suche(bytes, 0, bytes.size());
    for (;;) {
        const AdiTagStelle tag = suche.naechstes();
        if (tag.art == AdiTagStelle::Art::Kopfende)
            return suche.position();
        if (tag.art == AdiTagStelle::Art::Dateiende)
            break;
        feldGefunden = feldGefunden || (tag.art == AdiTagStelle::Art::Feld && tag.mitLaenge);
    }
    // Without <EOH> the file has no header: its records start at once, when
    // it has any. Tags whose length is no number occur in XML and HTML too.
    return feldGefunden ? 0 : -1;
}

namespace {
constexpr QByteArrayView VersionsName("ADIF_VER");
}

std::optional<AdiTagStelle> ADIVersionsTag(AdiBytes &bytes, qsizetype datenAnfang)
{
    std::optional<AdiTagStelle> version;
    AdiTagSuche suche(bytes, 0, std::clamp<qsizetype>(datenAnfang, 0, bytes.size()));
    for (AdiTagStelle tag = suche.naechstes(); tag.art != AdiTagStelle::Art::Dateiende; tag = suche.naechstes())
        if (tag.art == AdiTagStelle::Art::Feld && tag.nameBis - tag.nameVon >= VersionsName.size()
            && bytes.range(tag.nameVon, tag.nameVon + VersionsName.size()) == VersionsName)
            version = tag;
    return version;
}

bool ADIHatDatensatzende(AdiBytes &bytes, qsizetype anfang)
{
    AdiTagSuche suche(bytes, anfang, bytes.size());
    for (AdiTagStelle tag = suche.naechstes(); tag.art != AdiTagStelle::Art::Dateiende; tag = suche.naechstes())
        if (tag.art == AdiTagStelle::Art::Datensatzende)
            return true;
    return false;
}

qsizetype ADIZeilenende(AdiBytes &bytes, qsizetype von)
{
    const qsizetype ende = ErstesWo(bytes, von, bytes.size(), [](char c) { return IstZeilenende(c); });
    return ende < 0 ? bytes.size() : ende;
}

ADISpalten::Platz ADISpalten::Schluessel(QByteArrayView name)
{
    Platz schluessel;
    schluessel.laenge = name.size();
    const char *p = name.data();
    if (name.size() >= 8) {
        schluessel.vorn = qFromUnaligned<quint64>(p);
        schluessel.hinten = qFromUnaligned<quint64>(p + name.size() - 8);
    } else {
        for (qsizetype i = 0; i < name.size(); ++i)
            schluessel.vorn |= quint64(uchar(p[i])) << (8 * i);
    }
    return schluessel;
}

// The place of the name, or the free place where it belongs.
size_t ADISpalten::PlatzFinden(const Platz &schluessel, QByteArrayView name) const
{
    // The high bits of a product depend on every bit of what was multiplied.
    const quint64 streuwert =
        ((schluessel.vorn ^ (schluessel.hinten * 0xC2B2AE3D27D4EB4FULL)) + quint64(schluessel.laenge))
        * 0x9E3779B97F4A7C15ULL;
    const size_t maske = m_plaetze.size() - 1;
    for (size_t i = size_t(streuwert >> (64 - m_stellen));; i = (i + 1) & maske) {
        const Platz &platz = m_plaetze[i];
        if (platz.laenge < 0)
            return i;
        if (platz.laenge == schluessel.laenge && platz.vorn == schluessel.vorn && platz.hinten == schluessel.hinten
            && (name.size() <= 16 || m_namen.at(platz.spalte - 1) == name))
            return i;
    }
}

void ADISpalten::Vergroessern()
{
    std::vector<Platz> alt;
    alt.swap(m_plaetze);
    m_stellen = std::max(m_stellen + 1, 6);
    m_plaetze.assign(size_t(1) << m_stellen, Platz());
    for (const Platz &platz : alt)
        if (platz.laenge >= 0)
            m_plaetze[PlatzFinden(platz, m_namen.at(platz.spalte - 1))] = platz;
}

namespace {

// Spreads the bits of a word over the whole word, so that words that differ
// in one bit differ in about half of their bits (the finaliser of splitmix64).
quint64 Mischen(quint64 x)
{
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// A 64-bit hash of a name of any length, eight bytes at a time; never 0.
quint64 NamenStreuwert(QByteArrayView name)
{
    quint64 wert = Mischen(quint64(name.size()));
    qsizetype i = 0;
    for (; i + 8 <= name.size(); i += 8)
        wert = Mischen(wert ^ qFromUnaligned<quint64>(name.data() + i));
    quint64 rest = 0;
    for (int stelle = 0; i < name.size(); ++i, stelle += 8)
        rest |= quint64(uchar(name[i])) << stelle;
    wert = Mischen(wert ^ rest ^ 0x9E3779B97F4A7C15ULL);
    return wert == 0 ? 1 : wert;
}

} // namespace

bool ADISpalten::WeitererName(QByteArrayView name)
{
    if ((m_anzahlWeitere + 1) * 4 > qsizetype(m_weitere.size()) * 3) {
        std::vector<quint64> alt;
        alt.swap(m_weitere);
        m_weitereStellen = std::max(m_weitereStellen + 1, 6);
        m_weitere.assign(size_t(1) << m_weitereStellen, 0);
        const size_t maske = m_weitere.size() - 1;
        for (const quint64 wert : alt) {
            if (wert == 0)
                continue;
            size_t i = size_t(wert >> (64 - m_weitereStellen));
            while (m_weitere[i] != 0)
                i = (i + 1) & maske;
            m_weitere[i] = wert;
        }
    }
    const quint64 wert = NamenStreuwert(name);
    const size_t maske = m_weitere.size() - 1;
    for (size_t i = size_t(wert >> (64 - m_weitereStellen));; i = (i + 1) & maske) {
        if (m_weitere[i] == wert)
            return false;
        if (m_weitere[i] == 0) {
            m_weitere[i] = wert;
            ++m_anzahlWeitere;
            return true;
        }
    }
}

int ADISpalten::spalte(qsizetype nummer, QByteArrayView name)
{
    if (nummer > m_maxDatensaetze)
        return 0;
    if (size_t(m_namen.size()) * 2 >= m_plaetze.size())
        Vergroessern();
    Platz schluessel = Schluessel(name);
    Platz &platz = m_plaetze[PlatzFinden(schluessel, name)];
    if (platz.laenge >= 0)
        return platz.spalte;

    if (m_namen.size() < m_maxNamen) {
        m_namen << name.toByteArray();
        schluessel.spalte = int(m_namen.size());
        platz = schluessel;
        return platz.spalte;
    }
    if (WeitererName(name) && m_ohneSpalte.size() < m_genannt)
        m_ohneSpalte << name.toByteArray();
    return 0;
}
