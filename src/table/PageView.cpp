#include "platform/VbColor.h"
#include "platform/Controls.h"
#include "table/FrmMain.h"
#include "table/ModMain.h"

#include <QCheckBox>
#include <QLineEdit>

#include <array>
#include <optional>

namespace {

// What a drawing leaves on the page: the texts of the selectors and of the
// cells of each page row, element 0 its record number, which a drawing
// without columns leaves as it is.
struct Seitenbild {
    std::array<QString, 16> selektoren;                            // 1 to 15
    std::array<std::array<std::optional<QString>, 16>, 16> zellen; // [r][k], r from 1
};

// The page emptied: the selectors' texts and the data cells.
Seitenbild LeereSeite()
{
    Seitenbild bild;
    for (int r = 1; r <= 15; ++r)
        for (int k = 1; k <= 15; ++k)
            bild.zellen[r][k] = QString();
    return bild;
}

// A box written repaints even when its text stays, and most commands change
// few of the page's boxes; so each box is written once, with what it ends up
// showing, and only where that changes it. Paging changes every cell and
// repaints the page once; a swap repaints its two columns, a commit its cell.
void SeiteSchreiben(FrmMain &f, const Seitenbild &bild)
{
    for (int k = 1; k <= 15; ++k) {
        f.CbSp1[k]->setText(bild.selektoren[k]);
        for (int r = 1; r <= 15; ++r) {
            if (bild.zellen[r][0])
                writeText(f.txtZ[r][0], *bild.zellen[r][0]);
            writeText(f.txtZ[r][k], *bild.zellen[r][k]);
        }
    }
}

} // namespace

void TabelleAnzeigen(qint32 ErsterDS, qint16 ErsteSpalte)
{
    const int anzahlSpalten = AnzahlSpaltenLesen();

    TabelleWirdGefuellt = true;
    SpaltenkopfWirdGefuellt = true;

    // The page is emptied and filled in its picture, then written.
    Seitenbild bild = LeereSeite();
    for (int k = 1; k <= 15; ++k) {
        const int spalte = ErsteSpalte + k - 1;
        if (spalte > anzahlSpalten)
            break;
        bild.selektoren[k] = LogTab.cell(0, spalte);
        for (int r = 1; r <= 15; ++r) {
            const qint64 datensatz = qint64(ErsterDS) + r - 1;
            if (datensatz > LogTable::LetzteZeile)
                break;
            bild.zellen[r][0] = QString::number(datensatz);
            bild.zellen[r][k] = LogTab.cell(int(datensatz), spalte);
        }
    }
    SeiteSchreiben(Hauptfenster(), bild);

    TabelleWirdGefuellt = false;
    SpaltenkopfWirdGefuellt = false;
}

void TabelleLeeren()
{
    SeiteSchreiben(Hauptfenster(), LeereSeite());
}

void FrmMain::AlleFelderWeiss()
{
    for (int k = 1; k <= 15; ++k)
        for (int r = 1; r <= 15; ++r)
            setBackColor(txtZ[r][k], vbWindowBackground);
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
