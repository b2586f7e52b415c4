#include "catalogue/FrmADIF.h"

#include "catalogue/AdifIni.h"
#include "catalogue/IniFormat.h"
#include "catalogue/Kataloge.h"
#include "platform/AnsiText.h"
#include "platform/ThreeStateCheckBox.h"
#include "table/FrmMain.h"
#include "table/ModMain.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

constexpr char ErfolgTitel[] = "ADIF.ini aktualisiert";
constexpr char Gespeichert[] = "Die ADIF.ini wurde erfolgreich aktualisiert und gespeichert.";
constexpr char Hauptformular[] = "Die Änderugen wurden auch im Hauptformular aktualisiert.";

constexpr char FehlerTitel[] = "ADIF.ini speichern";
constexpr char NichtGeschrieben[] = "konnte nicht geschrieben werden; sie blieb, wie sie war.";
constexpr char SchreibHinweis[] =
    "Bitte prüfen, ob die Datei und der Programmordner beschrieben werden dürfen.";
constexpr char AuswahlSchonNeu[] = "Die Auswahl im Hauptformular wurde trotzdem aktualisiert.";
constexpr char NichtsGespeichert[] = "Es wurde nichts gespeichert.";
constexpr char NichtsGeladen[] =
    "Seit dem Öffnen dieses Fensters wurde keine Feldliste geladen. Bitte zuerst eine ADIF-Feldliste "
    "oder die ADIF.ini laden.";
constexpr char KeinFeld[] =
    "In der ADIF.ini stünde danach kein einziges ADIF-Feld, denn die erste Zeile der Tabelle hat keinen "
    "Feldnamen.";
constexpr char ErstLaden[] =
    "Bitte zuerst eine ADIF-Feldliste oder die ADIF.ini laden oder die erste Zeile ausfüllen.";
constexpr char HinterLetzterZeile[] =
    "Auf dieser Seite stehen Einträge nach Zeile 225, der letzten Zeile der Tabelle. Bitte diese "
    "Einträge leeren.";

struct ZeilenFehlerText {
    IniZeilenFehler fehler;
    const char *grund; // %1 is the row; for a line too long, %2 its length and %3 the bound
};
constexpr ZeilenFehlerText ZeilenFehlerTexte[] = {
    {IniZeilenFehler::UmbruchImNamen,
     "Der Feldname in Zeile %1 der Tabelle enthält einen Zeilenumbruch, wie ihn eingefügter Text "
     "mitbringen kann."},
    {IniZeilenFehler::KommaImNamen,
     "Der Feldname in Zeile %1 der Tabelle enthält ein Komma; in der ADIF.ini trennt ein Komma den "
     "Feldnamen von der Erklärung."},
    {IniZeilenFehler::UmbruchInErlaeuterung,
     "Die Erklärung in Zeile %1 der Tabelle enthält einen Zeilenumbruch, wie ihn eingefügter Text "
     "mitbringen kann."},
    {IniZeilenFehler::ZeileZuLang,
     "Zeile %1 der Tabelle ergäbe in der ADIF.ini eine Zeile von %2 Zeichen; erlaubt sind höchstens %3 "
     "Zeichen."},
};
constexpr char NichtLesbar[] =
    "So gespeichert, ließe sich die ADIF.ini nicht mehr vollständig laden. Bitte die Zeile berichtigen.";

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The file as the save writes it: its own comment lines, row 0, then the
// rows from row 1 up to the first row without a name. Row 0 is written
// whatever it holds, so that no row 0 can end the file before its fields.
QStringList IniDateiZeilen(const Katalog &katalog)
{
    QStringList zeilen;
    for (const char *kommentar : KommentarzeilenSpeichern)
        zeilen << text(kommentar);
    zeilen << IniZeileBilden(katalog[0]);
    for (std::size_t r = 1; r < katalog.size() && !katalog[r].Feldname.isEmpty(); ++r)
        zeilen << IniZeileBilden(katalog[r]);
    return zeilen;
}

// A write that stops half-way must not leave a cut-off catalogue behind, which
// the next start would take for the whole one.
bool IniDateiErsetzen(const QString &pfad, const QStringList &zeilen)
{
    AnsiWriter datei;
    if (!datei.open(pfad))
        return false;
    for (const QString &zeile : zeilen)
        datei.writeLine(zeile);
    return datei.commit();
}

void SchreibfehlerMelden(const QString &pfad)
{
    MsgBox(Zeilen({QStringLiteral("Die Datei"), QDir::toNativeSeparators(pfad), text(NichtGeschrieben),
                   text(SchreibHinweis), text(AuswahlSchonNeu)}),
           BoxIcon::Critical, text(FehlerTitel));
}

// The file ends before the first row without a name; when that is row 1, the
// save would leave a catalogue without a single field for every later start.
bool FelderVorhanden(const Katalog &katalog)
{
    if (!katalog[1].Feldname.isEmpty())
        return true;
    MsgBox(Zeilen({text(KeinFeld), text(ErstLaden), text(NichtsGespeichert)}), BoxIcon::Exclamation,
           text(FehlerTitel));
    return false;
}

QString ZeilenFehlerGrund(const KatalogZeile &zeile, std::size_t r, IniZeilenFehler fehler)
{
    for (const ZeilenFehlerText &f : ZeilenFehlerTexte) {
        if (f.fehler != fehler)
            continue;
        const QString grund = text(f.grund).arg(r);
        if (fehler != IniZeilenFehler::ZeileZuLang)
            return grund;
        return grund.arg(IniZeilenLaenge(zeile)).arg(MaxIniZeilenLaenge);
    }
    return QString();
}

// Every row that the file would hold must read back as that row at the next
// start; otherwise the rows from it on would be lost there. Row 0 is left
// out: it is the line that the start-up read, or the fixed line.
bool ZeilenLesbar(const Katalog &katalog)
{
    for (std::size_t r = 1; r < katalog.size() && !katalog[r].Feldname.isEmpty(); ++r) {
        const IniZeilenFehler fehler = IniZeilePruefen(katalog[r]);
        if (fehler == IniZeilenFehler::Keiner)
            continue;
        MsgBox(Zeilen({ZeilenFehlerGrund(katalog[r], r, fehler), text(NichtLesbar), text(NichtsGespeichert)}),
               BoxIcon::Exclamation, text(FehlerTitel));
        return false;
    }
    return true;
}

bool SlotBelegt(const ThreeStateCheckBox *marke, const QLineEdit *name, const QLineEdit *erlaeuterung)
{
    return marke->value() != 0 || !name->text().isEmpty() || !erlaeuterung->text().isEmpty();
}

} // namespace

void FrmADIF::btINISpeichern_Click()
{
    if (!SeiteSpeicherbar())
        return;
    const QString pfad = AppPfad + QStringLiteral("/ADIF.ini");
    Katalog neu = IniKatalog;
    KatalogUebernehmen(neu);
    if (!FelderVorhanden(neu) || !ZeilenLesbar(neu))
        return;
    IniKatalog = neu;

    // A closed main window is hidden, not gone, so its selectors are always there.
    SelektorenFuellen(Hauptfenster());

    if (!IniDateiErsetzen(pfad, IniDateiZeilen(IniKatalog))) {
        SchreibfehlerMelden(pfad);
        return;
    }
    MsgBox(Zeilen({text(Gespeichert), text(Hauptformular)}), BoxIcon::Information, text(ErfolgTitel));
}

// A page that reaches past row 225 has slots without a row. They are left
// out, unless something stands in them that would then be lost, or unless
// nothing has been loaded yet: the page then is the design's, and a save would
// replace the catalogue with one that the window never showed.
bool FrmADIF::SeiteSpeicherbar()
{
    const int f = alsInteger(lblFFNr->text());
    const int ersterSlotOhneZeile = KatalogLetzteZeile + 1 - f;
    if (ersterSlotOhneZeile >= AnzahlSlots)
        return true;
    if (!m_geladen) {
        MsgBox(Zeilen({text(NichtsGeladen), text(NichtsGespeichert)}), BoxIcon::Exclamation, text(FehlerTitel));
        return false;
    }
    for (int s = std::max(ersterSlotOhneZeile, 0); s < AnzahlSlots; ++s)
        if (SlotBelegt(Cb1[s], TF[s], TE[s])) {
            MsgBox(Zeilen({text(HinterLetzterZeile), text(NichtsGespeichert)}), BoxIcon::Exclamation,
                   text(FehlerTitel));
            return false;
        }
    return true;
}

void FrmADIF::KatalogUebernehmen(Katalog &katalog) const
{
    // Nr and row 0 keep what the start-up stored.
    for (std::size_t r = 1; r <= KatalogLetzteZeile; ++r) {
        katalog[r].Auswahl = EditKatalog[r].Auswahl;
        katalog[r].Feldname = EditKatalog[r].Feldname;
        katalog[r].Erlaeuterung = EditKatalog[r].Erlaeuterung;
    }
    // The page wins for the rows on display, empty slots too.
    const int f = alsInteger(lblFFNr->text());
    for (int s = 0; s < AnzahlSlots; ++s) {
        const int r = f + s;
        if (r < 1 || r > KatalogLetzteZeile)
            continue;
        KatalogZeile &zeile = katalog[std::size_t(r)];
        zeile.Auswahl = QString::number(Cb1[s]->value());
        zeile.Feldname = TF[s]->text();
        zeile.Erlaeuterung = TE[s]->text();
    }
}

