#include "catalogue/IniFormat.h"

#include "platform/AnsiText.h"

namespace {

IniLeseErgebnis abgebrochen(IniLeseErgebnis ergebnis, IniFehler fehler, qsizetype dateiZeile)
{
    ergebnis.fehler = fehler;
    ergebnis.dateiZeile = static_cast<int>(dateiZeile);
    return ergebnis;
}

} // namespace

bool IniZeileLesen(const QString &IniZeile, int r, KatalogZeile &zeile)
{
    const qsizetype Komma1 = IniZeile.indexOf(QLatin1Char(','));
    if (Komma1 < 0)
        return false;
    const qsizetype Komma2 = IniZeile.indexOf(QLatin1Char(','), Komma1 + 1);
    if (Komma2 < 0)
        return false;

    zeile.Nr = QString::number(r);
    // One character whatever it is: a mark "10" counts as "1".
    zeile.Auswahl = IniZeile.left(1);
    zeile.Feldname = IniZeile.mid(Komma1 + 1, Komma2 - Komma1 - 1);
    zeile.Erlaeuterung = IniZeile.mid(Komma2 + 1);
    return true;
}

QString IniZeileBilden(const KatalogZeile &zeile)
{
    // A line that begins with a comma gives the mark ",", but written back as
    // it is, the mark's comma and the one after it would leave an empty name
    // between them, and the next start would end the catalogue there. "0"
    // says the same, not offered, and is what the window shows for it.
    const QString auswahl = zeile.Auswahl == QLatin1String(",") ? QStringLiteral("0") : zeile.Auswahl;
    return auswahl + QLatin1Char(',') + zeile.Feldname + QLatin1Char(',') + zeile.Erlaeuterung;
}

namespace {

// A line end as the readers find one, on the bytes the file gets.
bool endetZeile(const QByteArray &bytes)
{
    const char *ende = bytes.constData() + bytes.size();
    return lineEnd(bytes.constData(), ende) != ende;
}

} // namespace

qsizetype IniZeilenLaenge(const KatalogZeile &zeile)
{
    return toAnsi(IniZeileBilden(zeile)).size();
}

IniZeilenFehler IniZeilePruefen(const KatalogZeile &zeile)
{
    const QByteArray name = toAnsi(zeile.Feldname);
    if (endetZeile(name))
        return IniZeilenFehler::UmbruchImNamen;
    if (name.contains(','))
        return IniZeilenFehler::KommaImNamen;
    if (endetZeile(toAnsi(zeile.Erlaeuterung)))
        return IniZeilenFehler::UmbruchInErlaeuterung;
    if (IniZeilenLaenge(zeile) > MaxIniZeilenLaenge)
        return IniZeilenFehler::ZeileZuLang;
    return IniZeilenFehler::Keiner;
}

IniLeseErgebnis IniDateiLesen(const QStringList &dateiZeilen, Katalog &katalog, qsizetype zuLangeZeile)
{
    IniLeseErgebnis ergebnis;
    if (dateiZeilen.size() < AnzahlKommentarzeilen)
        return abgebrochen(ergebnis, IniFehler::ZuWenigZeilen, dateiZeilen.size() + 1);

    for (qsizetype i = AnzahlKommentarzeilen; i < dateiZeilen.size() || i + 1 == zuLangeZeile; ++i) {
        const int r = ergebnis.zeilen;
        if (r > KatalogLetzteZeile)
            return abgebrochen(ergebnis, IniFehler::ZuVieleZeilen, i + 1);
        if (i + 1 == zuLangeZeile)
            return abgebrochen(ergebnis, IniFehler::ZeileZuLang, i + 1);
        if (!IniZeileLesen(dateiZeilen.at(i), r, katalog[static_cast<std::size_t>(r)]))
            return abgebrochen(ergebnis, IniFehler::ZuWenigKommas, i + 1);
        ++ergebnis.zeilen;
    }
    return ergebnis;
}

IniDateiInhalt IniDateiInhaltLesen(const QString &pfad)
{
    IniDateiInhalt datei;
    FileWindow file;
    if (!file.open(pfad)) {
        datei.failure = file.failure();
        return datei;
    }
    forEachLine(file, [&](qint64 start, qint64 laenge) {
        if (datei.zeilen.size() < AnzahlKommentarzeilen) {
            datei.zeilen << QString();
        } else if (laenge > MaxIniZeilenLaenge) {
            datei.zuLangeZeile = datei.zeilen.size() + 1;
            return false;
        } else {
            datei.zeilen << fromAnsi(file.range(start, start + laenge));
        }
        return datei.zeilen.size() < IniDateiGenugZeilen;
    });
    datei.failure = file.failure();
    return datei;
}

QStringList IniDateiNeu(const Katalog &liste)
{
    QStringList zeilen;
    for (const char *kommentar : KommentarzeilenAnlegen)
        zeilen << QString::fromUtf8(kommentar);
    // Row 0 of a loaded list is its heading, so the fixed line stands in for it.
    zeilen << QString::fromUtf8(FesteZeile);
    for (std::size_t r = 1; r < liste.size() && !liste[r].Feldname.isEmpty(); ++r)
        zeilen << IniZeileBilden(liste[r]);
    return zeilen;
}

namespace {

static_assert(MaxIniZeilenLaenge == 32767, "the message on a long line names the bound");

struct FehlerText {
    IniFehler fehler;
    const char *grund; // %1 is the faulty line
};

constexpr FehlerText FehlerTexte[] = {
    {IniFehler::ZuWenigZeilen,
     "Die Datei endet vor Zeile %1; vor den ADIF-Feldern müssen drei Kommentarzeilen stehen."},
    {IniFehler::ZuWenigKommas,
     "Zeile %1 enthält keine zwei Kommas, wie sie jede Feldzeile braucht (Auswahl,Feldname,Erläuterung)."},
    {IniFehler::ZuVieleZeilen, "Zeile %1 ist die 227. Datenzeile; erlaubt sind höchstens 226 Datenzeilen."},
    {IniFehler::ZeileZuLang, "Zeile %1 ist länger als die erlaubten 32767 Zeichen."},
};

} // namespace

QString IniFehlerGrund(const IniLeseErgebnis &ergebnis)
{
    for (const FehlerText &f : FehlerTexte)
        if (f.fehler == ergebnis.fehler)
            return QString::fromUtf8(f.grund).arg(ergebnis.dateiZeile);
    return QString();
}
