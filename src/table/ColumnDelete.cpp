#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Environment.h"
#include "platform/VbColor.h"
#include "table/Farben.h"
#include "table/FrmMain.h"
#include "table/ModMain.h"

#include <QLabel>
#include <QLineEdit>

namespace {

const QString LoeschTitel = QStringLiteral("Spalte löschen");

void AusserhalbMelden()
{
    MsgBox(Zeilen({QStringLiteral("Sie wollen eine Spalte löschen,"),
                   QStringLiteral("die außerhalb der Tabelle liegt"),
                   QStringLiteral("das ist aber NICHT möglich!")}),
           BoxIcon::Exclamation, LoeschTitel);
}

bool LoeschenBestaetigt(const QString &dateiName)
{
    const QString frage = Zeilen({QStringLiteral("Sie wollen jetzt eine Spalte löschen."),
                                  QStringLiteral("Dieser Vorgang ist nur rückgängig zu "),
                                  QStringLiteral("machen, wenn die Anwendung ohne zu "),
                                  QStringLiteral("speichern geschlossen wird und die "),
                                  QStringLiteral("Datei "),
                                  dateiName,
                                  QStringLiteral("erneut geöffnet wird."),
                                  QStringLiteral("Soll die Spalte jetzt gelöscht werden?")});
    return MsgBoxJaNein(frage, BoxIcon::Exclamation, BoxAnswer::No, LoeschTitel) == BoxAnswer::Yes;
}

// Removes table column Spalte from rows 0 to LetzterDS: the used columns to
// its right move one place left, each with its name in row 0, and the last
// used column becomes empty. Column 0 and the columns past AnzahlSpalten stay.
void SpalteLoeschen(qint16 Spalte, qint16 AnzahlSpalten, qint32 LetzterDS)
{
    const int anzahl = qMin<int>(AnzahlSpalten, LogTable::LetzteSpalte);
    if (Spalte < 1 || Spalte > anzahl)
        return;
    const int letzter = qMin<qint32>(LetzterDS, LogTable::LetzteZeile);
    for (int r = 0; r <= letzter; ++r)
        LogTab.removeCell(r, Spalte, anzahl);
}

} // namespace

void FrmMain::CbCsp_Click(int index)
{
    // No log shown.
    if (ErsterDSText().isEmpty())
        return;

    // Pending edits are settled before the view state is read.
    OffeneAenderungenAbfragen();

    const int Spalte = ErsteSpalteLesen() + index - 1;
    const qint16 AnzahlSpalten = AnzahlSpaltenLesen();
    const qint32 LetzterDS = LetzterDSLesen();
    const QString dateiName = bareFileName(LblLogfile->text());

    // Column 0 holds the record numbers, not a field of the log, so it lies
    // outside the deletable columns just as a column past the last one does.
    if (Spalte > AnzahlSpalten || Spalte < 1) {
        AusserhalbMelden();
        return;
    }

    // The column shows red while the user decides.
    SpalteRot(index);
    if (!LoeschenBestaetigt(dateiName)) {
        SpalteWeiss(index);
        return;
    }

    // The page stays on its record and column; the columns right of the
    // deleted one show one place further left.
    TabelleWirdGefuellt = true;
    SpalteLoeschen(qint16(Spalte), AnzahlSpalten, LetzterDS);
    SpalteWeiss(index);
    LblAnzSp->setText(QString::number(AnzahlSpalten - 1));
    TabelleAnzeigen(ErsterDSLesen(), ErsteSpalteLesen());
    TabelleWirdGefuellt = false;
}

void FrmMain::SpalteRot(int index)
{
    if (index < 1 || index > 15)
        return;
    setBackColor(CbSp1[index], LoeschFarbe);
    for (int r = 1; r <= 15; ++r)
        setBackColor(txtZ[r][index], LoeschFarbe);
}

void FrmMain::SpalteWeiss(int index)
{
    if (index < 1 || index > 15)
        return;
    setBackColor(CbSp1[index], vbWindowBackground);
    for (int r = 1; r <= 15; ++r)
        setBackColor(txtZ[r][index], vbWindowBackground);
}
