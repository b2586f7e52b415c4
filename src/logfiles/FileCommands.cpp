/*
 * Joins the menu entries of "Datei" to a table of eight commands, each running one sequence: fill
 * the shared dialog settings, show an open or save dialog, and for a save ask before overwriting
 * an existing file and refuse one that cannot be replaced; then the chosen path goes to the
 * command's function. The open commands pass what a reader gives back to LogUebernehmen, which
 * swaps the new table into LogTab, fills the labels, shows the first page and then any message. A
 * text log gets its separator through a callback that detects it from the first two lines or else
 * asks the user. CoDiDatei and Trennzeichen outlive each command; DateiBefehleZuruecksetzen
 * empties them.
 */
#include "logfiles/FileCommands.h"

#include "logfiles/AdiReader.h"
#include "logfiles/AdiWriter.h"
#include "logfiles/TextLogFormat.h"
#include "logfiles/TextLogReader.h"
#include "logfiles/TextLogWriter.h"
#include "platform/AnsiText.h"
#include "platform/Environment.h"
#include "table/FrmMain.h"
#include "table/ModMain.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>

// Keeps the last chosen file name between commands, so a save whose entry has nameLeeren false
// offers that name again.
FileDialogSettings CoDiDatei;
QString Trennzeichen;

namespace {
const char *const KeineLogDatei = "Keine Log-Datei ausgewählt.";
const char *const KeinDateiname = "Kein Dateinamen ausgewählt.\nVorgang wird abgebrochen.";
}

// ADI and ASCII saves start with an empty name; CSV and TXT saves offer the name chosen last.
const std::array<DateiBefehl, 8> DateiBefehle = {{
    {"menADI_open", false, "*.ADI-Log-Datei öffnen",
     "*.ADI (ADI-Datei)|*.adi|*.* (alle Dateien)|*.*|", "ADI", false, "Keine ADI-Log-Datei ausgewählt.",
     ADIDateiLaden},
    {"menASCII_open", false, "*.ASCII-Log-Datei öffnen",
     "*.ASCII (ASCII-Datei)|*.ascii|*.* (alle Dateien)|*.*|", "ASCII", false, KeineLogDatei, TextLogLaden},
    {"menCSV_open", false, "*.CSV-Log-Datei öffnen",
     "*.CSV (CSV-Datei)|*.csv|*.* (alle Dateien)|*.*|", "CSV", false, KeineLogDatei, TextLogLaden},
    {"menTXT_open", false, "*.TXT-Log-Datei öffnen",
     "*.TXT (TXT-Datei)|*.txt|*.* (alle Dateien)|*.*|", "TXT", false, "Keine TXT-Log-Datei ausgewählt.",
     TextLogLaden},
    {"menADISpeichern", true, "Daten als ADI-Log-Datei speichern",
     "*.ADI (ADIF-Datei)|*.adi|*.* (alle Dateien)|*.*|", "ADI", true, KeinDateiname, ADIDateiSchreiben},
    {"menASCIIspeichern", true, "*.ASCII-Log-Datei speichern",
     "*.ASCII (ASCII-Datei)|*.ascii|*.* (alle Dateien)|*.*|", "ASCII", true, KeinDateiname,
     ASCIIDateiSchreiben},
    {"menCSVSpeichern", true, "*.CSV-Log-Datei speichern",
     "*.CSV (CSV-Datei)|*.CSV|*.* (alle Dateien)|*.*|", "CSV", false, "Keine CSV_Log-Datei ausgewählt.",
     TextLogSchreiben},
    {"menTXTspeichern", true, "*.TXT-Log-Datei speichern",
     "*.TXT (TXT-Datei)|*.txt|*.* (alle Dateien)|*.*|", "TXT", false, "Keine TXT_Log-Datei ausgewählt.",
     TextLogSchreiben},
}};

bool DateiVorhanden(const QString &datei)
{
    if (datei.isEmpty())
        return false;
    const QFileInfo info(datei);
    // A folder of that name counts as absent, so a save to it goes on without the overwrite
    // question.
    return info.exists() && !info.isDir();
}

void LogUebernehmen(const QString &datei, LogGelesen gelesen)
{
    if (gelesen.tabelle) {
        FrmMain &f = Hauptfenster();
        f.LblLogfile->setText(datei);
        // After the swap gelesen.tabelle holds the old log, and resetting it frees that before any
        // message box waits.
        LogTab.swap(*gelesen.tabelle);
        gelesen.tabelle.reset(); // the old log goes before a box waits for the user
        // Only an ADI reader sets a version; for a text log the version labels are left as they
        // are.
        if (gelesen.version) {
            f.LblADIFVer->setText(*gelesen.version);
            f.LblADIFVer->show();
            f.LblADIFVerT->show();
        }
        f.LblAnzSp->setText(QString::number(gelesen.anzahlSpalten));
        f.LblLDSNr->setText(QString::number(gelesen.letzterDS));
        f.Lbl1SpNr->setText(QStringLiteral("1"));
        TabelleAnzeigen(1, 1);
    }
    // Also reached when tabelle is empty: that is how a refused file's reason reaches the user,
    // with the loaded log untouched.
    if (gelesen.meldung)
        MeldungZeigen(*gelesen.meldung);
}

QString TrennzeichenErmitteln(const QString &Zeile1, const QString &Zeile2)
{
    // Stored even when empty; TextLogLaden then replaces it with the user's answer.
    Trennzeichen = TrennzeichenFinden(Zeile1, Zeile2);
    Hauptfenster().CbTrenn->setEditText(TrennzeichenAnzeige(Trennzeichen));
    return Trennzeichen;
}

namespace {

QString TrennzeichenErfragen()
{
    QComboBox *CbTrenn = Hauptfenster().CbTrenn;
    // Empties the selector's text and puts the focus there before the input box asks.
    CbTrenn->setEditText(QString());
    CbTrenn->setFocus();
    return InputBox(QStringLiteral("Bitte geben Sie den aktuellen Datensatztrenner in das hellblaue Feld ein."),
                    TrennzeichenTitel, QString());
}

} // namespace

void ADIDateiLaden(const QString &Datei)
{
    LogUebernehmen(Datei, ADIDateiLesen(Datei));
}

void TextLogLaden(const QString &datei)
{
    // The reader calls this with its first two lines and reads with the separator it returns: the
    // detected one, or else the one typed in.
    LogUebernehmen(datei, TextLogLesen(datei, [](const QString &zeile1, const QString &zeile2) {
        if (TrennzeichenErmitteln(zeile1, zeile2).isEmpty())
            Trennzeichen = TrennzeichenErfragen();
        return Trennzeichen;
    }));
}

namespace {

QString keineDateiText(const DateiBefehl &befehl)
{
    // KeinDateiname, for one, becomes the two lines "Kein Dateinamen ausgewählt." and "Vorgang
    // wird abgebrochen."
    return Zeilen(QString::fromUtf8(befehl.keineDatei).split(QLatin1Char('\n')));
}

// Shows the dialog; an empty string means no file was chosen.
QString DialogZeigen(bool speichern)
{
    const bool gewaehlt = speichern ? dialogs().saveFile(CoDiDatei) : dialogs().openFile(CoDiDatei);
    // The file name is read only when the dialog reports a choice, so a cancel never passes on a
    // name left from before.
    return gewaehlt ? CoDiDatei.fileName : QString();
}

} // namespace

void DateiBefehleAnbinden(FrmMain &f)
{
    for (const DateiBefehl &befehl : DateiBefehle) {
        QAction *eintrag = f.findChild<QAction *>(QLatin1String(befehl.name));
        // The lambda holds a reference into DateiBefehle, which lives as long as the program.
        QObject::connect(eintrag, &QAction::triggered, &f, [&befehl] { DateiBefehlAusfuehren(befehl); });
    }
    for (const TrennzeichenKandidat &kandidat : TrennzeichenKandidaten)
        f.CbTrenn->addItem(QString::fromUtf8(kandidat.anzeige));
    f.CbTrenn->setEditText(QString()); // adding the first entry would show it
}

void DateiBefehleZuruecksetzen()
{
    CoDiDatei = FileDialogSettings();
    Trennzeichen.clear();
}

void DateiBefehlAusfuehren(const DateiBefehl &befehl)
{
    // Every run starts the dialog in the program's folder, whatever folder was used last.
    AppPfad = programFolder();
    CoDiDatei.title = QString::fromUtf8(befehl.titel);
    CoDiDatei.initialDir = AppPfad;
    CoDiDatei.filter = QString::fromUtf8(befehl.filter);
    CoDiDatei.defaultExt = QString::fromUtf8(befehl.erweiterung);
    if (befehl.speichern && befehl.nameLeeren)
        CoDiDatei.fileName.clear();

    // Repeats only after "No" to the overwrite question; every other path ends with a return.
    for (;;) {
        const QString datei = DialogZeigen(befehl.speichern);
        if (datei.isEmpty()) {
            MsgBox(keineDateiText(befehl), BoxIcon::None, QStringLiteral("Log-Datei auswählen"));
            return;
        }
        if (befehl.speichern && DateiVorhanden(datei)) {
            const QString name = bareFileName(datei);
            const BoxAnswer antwort = MsgBoxJaNein(
                Zeilen({QStringLiteral("Die Datei "), name, QStringLiteral("existiert bereits an diesem Ort."),
                        QStringLiteral("Soll die Datei überschrieben werden (JA / NEIN)")}),
                BoxIcon::Exclamation, BoxAnswer::Yes);
            if (antwort == BoxAnswer::No) {
                CoDiDatei.title = QStringLiteral("Bitte anderen Dateinamen oder Speicherort wählen");
                // The dialog opens again with the bare name, without its folder, under a title
                // asking for another name or place.
                CoDiDatei.fileName = name;
                continue;
            }
            // The writer leaves the file as it is until the new one is
            // complete; what it could never replace is refused here.
            if (!replaceable(datei)) {
                MsgBox(Zeilen({QStringLiteral("Die Datei "), name,
                               QStringLiteral("kann nicht überschrieben werden."),
                               QStringLiteral("Vorgang wird abgebrochen.")}),
                       BoxIcon::Critical, QString::fromUtf8(befehl.titel));
                return;
            }
        }
        // Runs once with the path; any message the command has is its own to show.
        befehl.ausfuehren(datei);
        return;
    }
}
