#include "catalogue/FrmADIF.h"

#include "catalogue/IniFormat.h"
#include "platform/AnsiText.h"
#include "platform/ThreeStateCheckBox.h"
#include "table/FrmMain.h"
#include "table/HeaderRow.h"
#include "table/ModMain.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryFile>

#include <algorithm>
#include <filesystem>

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
constexpr char HinterLetzterZeile[] =
    "Auf dieser Seite stehen Einträge nach Zeile 225, der letzten Zeile der Tabelle. Bitte diese "
    "Einträge leeren.";

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The file as the save writes it: its own comment lines, then the rows from
// row 0 up to the first row without a name.
QStringList IniDateiZeilen(const Katalog &katalog)
{
    QStringList zeilen;
    for (const char *kommentar : KommentarzeilenSpeichern)
        zeilen << text(kommentar);
    for (const KatalogZeile &zeile : katalog) {
        if (zeile.Feldname.isEmpty())
            break;
        zeilen << IniZeileBilden(zeile);
    }
    return zeilen;
}

// A write that stops half-way must not leave a cut-off catalogue behind, which
// the next start would take for the whole one: the lines go to a new file
// beside the old, which takes its place only once it is complete.
bool IniDateiErsetzen(const QString &pfad, const QStringList &zeilen)
{
    const QFileInfo alt(pfad);
    // The user's write protection stands, though the folder would allow a replacement.
    if (alt.exists() && !alt.isWritable())
        return false;
    QTemporaryFile neu(alt.absolutePath() + QStringLiteral("/ADIF.ini.XXXXXX"));
    if (!neu.open())
        return false;
    neu.close();

    AnsiWriter datei;
    if (!datei.open(neu.fileName(), AnsiWriter::Mode::Truncate))
        return false;
    for (const QString &zeile : zeilen)
        datei.writeLine(zeile);
    if (!datei.close())
        return false;

    // A temporary file is private to its owner; the catalogue is not.
    QFile::setPermissions(neu.fileName(), alt.exists() ? alt.permissions()
                                                       : QFile::ReadOwner | QFile::WriteOwner |
                                                             QFile::ReadGroup | QFile::ReadOther);
    std::error_code fehler;
    std::filesystem::rename(std::filesystem::path(neu.fileName().toStdU16String()),
                            std::filesystem::path(pfad.toStdU16String()), fehler);
    return !fehler;
}

void SchreibfehlerMelden(const QString &pfad, bool selektorenNeu)
{
    QStringList zeilen = {QStringLiteral("Die Datei"), QDir::toNativeSeparators(pfad), text(NichtGeschrieben),
                          text(SchreibHinweis)};
    if (selektorenNeu)
        zeilen << text(AuswahlSchonNeu);
    MsgBox(Zeilen(zeilen), BoxIcon::Critical, text(FehlerTitel));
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
    // 1.
    const QString pfad = AppPfad + QStringLiteral("/ADIF.ini");
    // 2. and 3.
    IniKatalogUebernehmen();
    // 4. to 7. A main window that is gone has no selectors; the catalogue and
    // the file are still saved for the next start.
    const bool selektorenNeu = HauptfensterVorhanden();
    if (selektorenNeu)
        for (int k = 1; k <= 15; ++k)
            SelektorFuellen(Hauptfenster().CbSp1[k], IniKatalog);
    // 8.
    if (!IniDateiErsetzen(pfad, IniDateiZeilen(IniKatalog))) {
        SchreibfehlerMelden(pfad, selektorenNeu);
        return;
    }
    // 9.
    QStringList meldung = {text(Gespeichert)};
    if (selektorenNeu)
        meldung << text(Hauptformular);
    MsgBox(Zeilen(meldung), BoxIcon::Information, text(ErfolgTitel));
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

void FrmADIF::IniKatalogUebernehmen()
{
    // Nr and row 0 keep what the start-up stored.
    for (std::size_t r = 1; r <= KatalogLetzteZeile; ++r) {
        IniKatalog[r].Auswahl = EditKatalog[r].Auswahl;
        IniKatalog[r].Feldname = EditKatalog[r].Feldname;
        IniKatalog[r].Erlaeuterung = EditKatalog[r].Erlaeuterung;
    }
    // The page wins for the rows on display, empty slots too.
    const int f = alsInteger(lblFFNr->text());
    for (int s = 0; s < AnzahlSlots; ++s) {
        const int r = f + s;
        if (r < 1 || r > KatalogLetzteZeile)
            continue;
        KatalogZeile &zeile = IniKatalog[std::size_t(r)];
        zeile.Auswahl = QString::number(Cb1[s]->value());
        zeile.Feldname = TF[s]->text();
        zeile.Erlaeuterung = TE[s]->text();
    }
}
