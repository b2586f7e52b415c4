#include "catalogue/AdifIni.h"

#include "catalogue/BuiltinLists.h"
#include "catalogue/IniFormat.h"
#include "catalogue/Kataloge.h"
#include "logfiles/FileCommands.h"
#include "platform/AnsiText.h"
#include "platform/Dialogs.h"
#include "platform/Environment.h"
#include "table/FrmMain.h"
#include "table/HeaderRow.h"
#include "table/ModMain.h"

#include <QDir>

#include <new>

namespace {

// Why the file could not be used at all, and what the user can check.
struct Ausfall {
    const char *was;
    const char *hinweis;
    BoxIcon symbol = BoxIcon::Exclamation;
};
constexpr Ausfall NichtAngelegt = {
    "konnte nicht angelegt werden.",
    "Bitte prüfen, ob im Programmordner geschrieben werden darf und dort kein Ordner namens ADIF.ini liegt.",
};
constexpr Ausfall NichtGelesen = {
    "konnte nicht gelesen werden.",
    "Bitte prüfen, ob die Datei gelesen werden darf.",
};
constexpr Ausfall KeineDatei = {
    "ist keine gewöhnliche Datei, sondern ein Ordner, ein Gerät oder eine Pipe.",
    "Bitte sie entfernen; beim nächsten Start wird sie neu angelegt.",
    BoxIcon::Critical,
};
constexpr Ausfall ZuGross = {
    "konnte nicht gelesen werden: dafür reicht der Arbeitsspeicher nicht aus.",
    "Bitte andere Programme schließen und das Programm neu starten.",
    BoxIcon::Critical,
};
constexpr char EingebauteListe[] = "Für diesen Start werden die eingebauten ADIF-Felder der Version 3.1.4 verwendet.";

constexpr char KeineFelder[] = "Es werden keine ADIF-Felder zur Auswahl angeboten.";
constexpr char ZeilenDavor[] = "Es werden nur die Zeilen vor Zeile %1 verwendet.";
constexpr char Berichtigen[] =
    "Bitte die Datei berichtigen oder löschen; fehlt sie, wird sie beim nächsten Start neu angelegt.";

QString IniPfad()
{
    return AppPfad + QStringLiteral("/ADIF.ini");
}

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

void FormatfehlerMelden(const IniLeseErgebnis &ergebnis)
{
    const QString zeile = QString::number(ergebnis.dateiZeile);
    const QString folge = ergebnis.zeilen == 0 ? text(KeineFelder) : text(ZeilenDavor).arg(zeile);
    MsgBox(Zeilen({QStringLiteral("Die Datei"), QDir::toNativeSeparators(IniPfad()),
                   QStringLiteral("ist fehlerhaft: ") + IniFehlerGrund(ergebnis), folge,
                   text(Berichtigen)}),
           BoxIcon::Exclamation);
}

// Goes on with the catalogue that a new file would have given, read by the
// same rules, so the selectors offer what they offer after a first start.
void EingebauteListeVerwenden(const Ausfall &ausfall)
{
    IniKatalog = Katalog(); // a read that failed on the way may have left rows
    Katalog liste;
    FeldListeEintragen(ADIFListe314, liste);
    IniDateiLesen(IniDateiNeu(liste), IniKatalog);
    MsgBox(Zeilen({QStringLiteral("Die Datei"), QDir::toNativeSeparators(IniPfad()), text(ausfall.was),
                   text(ausfall.hinweis), text(EingebauteListe)}),
           ausfall.symbol);
}

void IniDateiEinlesen()
{
    const QString pfad = IniPfad();

    // One attempt only: a folder that refused the file once refuses it again.
    if (!DateiVorhanden(pfad)) {
        ADIFv314Laden();
        if (!ADIFIniAnlegen() || !DateiVorhanden(pfad)) {
            EingebauteListeVerwenden(NichtAngelegt);
            return;
        }
    }

    const IniDateiInhalt datei = IniDateiInhaltLesen(pfad);
    if (datei.failure != FileFailure::None) {
        EingebauteListeVerwenden(datei.failure == FileFailure::NotARegularFile ? KeineDatei : NichtGelesen);
        return;
    }
    const IniLeseErgebnis ergebnis = IniDateiLesen(datei.zeilen, IniKatalog, datei.zuLangeZeile);
    // A file that gave no row 0 still gets the fixed line: it gives the
    // selectors their blank entry and is the first data line a save writes.
    if (ergebnis.zeilen == 0)
        IniZeileLesen(QString::fromUtf8(FesteZeile), 0, IniKatalog[0]);
    if (ergebnis.fehler != IniFehler::Keiner)
        FormatfehlerMelden(ergebnis);
}

} // namespace

void ADIFIniLaden()
{
    AppPfad = programFolder();
    // Start-up goes on without the file rather than end for want of memory.
    try {
        IniDateiEinlesen();
    } catch (const std::bad_alloc &) {
        EingebauteListeVerwenden(ZuGross);
    }
}

bool ADIFIniAnlegen()
{
    const QString pfad = IniPfad();
    // A cut-off catalogue would pass for a whole one at the next start, so
    // the file appears only once it is complete.
    AnsiWriter datei;
    if (!datei.open(pfad))
        return false;
    for (const QString &zeile : IniDateiNeu(EditKatalog))
        datei.writeLine(zeile);
    return datei.commit();
}

void SelektorenFuellen(FrmMain &f)
{
    const QStringList namen = AngeboteneFelder(IniKatalog);
    for (int k = 1; k <= 15; ++k)
        SelektorFuellen(f.CbSp1[k], namen);
}
