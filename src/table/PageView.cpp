#include "platform/VbColor.h"
#include "platform/Controls.h"
#include "table/FrmMain.h"
#include "table/ModMain.h"

#include <QCheckBox>
#include <QLineEdit>

void TabelleAnzeigen(qint32 ErsterDS, qint16 ErsteSpalte)
{
    FrmMain &f = Hauptfenster();
    const int anzahlSpalten = AnzahlSpaltenLesen();

    TabelleWirdGefuellt = true;
    SpaltenkopfWirdGefuellt = true;
    TabelleLeeren();

    for (int k = 1; k <= 15; ++k) {
        const int spalte = ErsteSpalte + k - 1;
        if (spalte > anzahlSpalten)
            break;
        f.CbSp1[k]->setText(LogTab.cell(0, spalte));
        for (int r = 1; r <= 15; ++r) {
            const qint64 datensatz = qint64(ErsterDS) + r - 1;
            if (datensatz > LogTable::LetzteZeile)
                break;
            f.txtZ[r][0]->setText(QString::number(datensatz));
            f.txtZ[r][k]->setText(LogTab.cell(int(datensatz), spalte));
        }
    }

    TabelleWirdGefuellt = false;
    SpaltenkopfWirdGefuellt = false;
}

void TabelleLeeren()
{
    FrmMain &f = Hauptfenster();
    for (int k = 1; k <= 15; ++k) {
        f.CbSp1[k]->setText(QString());
        for (int r = 1; r <= 15; ++r)
            f.txtZ[r][k]->setText(QString());
    }
}

void FrmMain::AlleFelderWeiss()
{
    for (int k = 1; k <= 15; ++k)
        for (int r = 1; r <= 15; ++r)
            setBackColor(txtZ[r][k], vbWindowBackground);
}

void FrmMain::AlleFelderLeeren()
{
    for (int k = 1; k <= 15; ++k)
        for (int r = 1; r <= 15; ++r)
            txtZ[r][k]->setText(QString());
}

void LoeschMarkenZuruecksetzen()
{
    FrmMain &f = Hauptfenster();
    for (int m = 1; m <= 15; ++m) {
        setBackColor(f.CbLM[m], vbButtonFace);
        // Clearing a set mark runs its click handling at once, which repaints its row.
        f.CbLM[m]->setChecked(false);
    }
}
