#include "table/FrmMain.h"

#include "table/LogTab.h"
#include "table/ModMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Copies the page rows into LogTab from the top down. The first data cell of
// a row is its stop mark: the first row where it is empty ends the copy.
// Rows and columns beyond the table's last row and column have no room in
// LogTab, so they are not stored; LetzterDS is raised only for rows that are.
void SeiteSpeichern(FrmMain &f, qint32 ersterDS, qint16 ersteSpalte, qint32 letzterDS)
{
    for (int k = 1; k <= 15; ++k) {
        const qint64 datensatz = qint64(ersterDS) + k - 1;
        if (f.txtZ[k][1]->text().isEmpty() || datensatz > LogTable::LetzteZeile)
            break;
        if (datensatz > letzterDS) {
            letzterDS = qint32(datensatz);
            f.LblLDSNr->setText(QString::number(letzterDS));
        }
        const int zeile = int(datensatz);
        LogTab.setCell(zeile, 0, f.txtZ[k][0]->text());
        for (int j = 1; j <= 15; ++j) {
            const int spalte = ersteSpalte + j - 1;
            if (spalte > LogTable::LetzteSpalte)
                break;
            LogTab.setCell(zeile, spalte, f.txtZ[k][j]->text());
        }
    }
}

} // namespace

void FrmMain::BtSpeichern_Click()
{
    // With no log shown nothing is stored, and the page is drawn from the
    // first row of the table, the header row, but from the column that
    // Lbl1SpNr tells: every later command, the header save above all, takes
    // the page's columns from there.
    qint32 ersterDS = 0;
    const qint16 ersteSpalte = ErsteSpalteLesen();
    if (!ErsterDSText().isEmpty()) {
        BtSpeichern->hide();
        ersterDS = ErsterDSLesen();
        SeiteSpeichern(*this, ersterDS, ersteSpalte, LetzterDSLesen());
    }

    // The page shows the table again, clean. The drawing empties every cell
    // that it does not fill, so the cells are not emptied before it: a cell
    // that shows its text again is then not written at all, and a commit of
    // one cell repaints that cell, not the page.
    TabelleWirdGefuellt = true;
    AlleFelderWeiss();
    TabelleAnzeigen(ersterDS, ersteSpalte);
    TabelleWirdGefuellt = false;
    TabelleGeaendert = false;
    BtSpeichern->hide();
}
