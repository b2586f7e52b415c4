#include "platform/Controls.h"
#include "platform/VbColor.h"
#include "table/Farben.h"
#include "table/FrmMain.h"
#include "table/ModMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>

namespace {

// Removes the records `weg` in one pass over the table: each later record
// moves up past the removed ones above it, and as many rows at the end are
// emptied. This leaves the table as removing them one by one would, but
// moves every row once instead of once per removed record. A record moves by
// exchanging fields with the row it moves into, whose old fields are either
// moved on or emptied later in the pass; each row keeps its record number in
// column 0 and anything past the used columns.
void DatensaetzeEntfernen(const QList<qint32> &weg, qint32 LetzterDS, qint16 AnzahlSpalten)
{
    const int anzahl = qBound(0, int(AnzahlSpalten), LogTable::LetzteSpalte);
    if (weg.isEmpty() || anzahl == 0)
        return;
    const int letzter = qMin<qint32>(LetzterDS, LogTable::LetzteZeile);
    const QSet<qint32> entfernt(weg.cbegin(), weg.cend());

    int ziel = *std::min_element(weg.cbegin(), weg.cend());
    for (int q = ziel; q <= letzter; ++q) {
        if (entfernt.contains(q))
            continue;
        LogTab.exchangeFields(ziel, q, anzahl);
        ++ziel;
    }
    for (; ziel <= letzter; ++ziel)
        LogTab.clearFields(ziel, anzahl);
}

} // namespace

void FrmMain::CbLM_Click(int index)
{
    if (CbLM[index]->isChecked()) {
        setBackColor(CbLM[index], MarkeGesetztFarbe);
        ZeileRot(index);
    } else {
        setBackColor(CbLM[index], vbButtonFace);
        ZeileWeiss(index);
    }

    bool eineGesetzt = false;
    for (int m = 1; m <= 15; ++m)
        eineGesetzt = eineGesetzt || CbLM[m]->isChecked();
    setBackColor(btLMS, eineGesetzt ? MarkenGesetztFarbe : LoeschFarbe);
    BtDelZ->setVisible(eineGesetzt);
}

void FrmMain::ZeileRot(int index)
{
    if (index < 1 || index > 15)
        return;
    for (int k = 1; k <= 15; ++k)
        setBackColor(txtZ[index][k], LoeschFarbe);
}

void FrmMain::ZeileWeiss(int index)
{
    if (index < 1 || index > 15)
        return;
    for (int k = 1; k <= 15; ++k)
        setBackColor(txtZ[index][k], vbWindowBackground);
}

void FrmMain::btLMS_Click()
{
    bool alleGesetzt = true;
    for (int m = 1; m <= 15; ++m)
        alleGesetzt = alleGesetzt && CbLM[m]->isChecked();

    // Each change of a mark runs its click handling at once, which paints its
    // row and sets btLMS and BtDelZ again from the marks as they then stand.
    if (alleGesetzt) {
        BtDelZ->hide();
        setBackColor(btLMS, LoeschFarbe);
        for (int k = 1; k <= 15; ++k) {
            CbLM[k]->setChecked(false);
            setBackColor(CbLM[k], vbButtonFace);
        }
    } else {
        BtDelZ->show();
        setBackColor(btLMS, LoeschFarbe);
        for (int k = 1; k <= 15; ++k) {
            CbLM[k]->setChecked(true);
            setBackColor(CbLM[k], MarkeGesetztFarbe);
        }
    }
}

void FrmMain::BtDelZ_Click()
{
    // However the deletion ends, the button goes and the page is no
    // longer being filled.
    const auto zumSchluss = qScopeGuard([this] {
        BtDelZ->hide();
        TabelleWirdGefuellt = false;
    });

    // The marks survive the prompt; only their rows turn white.
    if (TabelleGeaendert)
        TabelleGeaendertAbfrage();

    // An empty first record number means no log is shown: nothing is
    // deleted, and the marks stay set.
    if (ErsterDSText().isEmpty())
        return;
    const qint32 ErsterDS = ErsterDSLesen();
    const qint16 AnzahlSpalten = AnzahlSpaltenLesen();
    const qint32 LetzterDS = LetzterDSLesen();
    const qint16 ErsteSpalte = ErsteSpalteLesen();

    // Only marked rows that hold a record count: the header row of a page
    // at record 0 and the empty rows past the last record have none to remove.
    QList<qint32> weg;
    for (int k = 15; k >= 1; --k) {
        const qint64 r = qint64(ErsterDS) + k - 1;
        if (CbLM[k]->isChecked() && r >= 1 && r <= LetzterDS)
            weg << qint32(r);
    }
    DatensaetzeEntfernen(weg, LetzterDS, AnzahlSpalten);
    LblLDSNr->setText(QString::number(LetzterDS - weg.size()));

    // One redraw at the same place, after all marked records are gone.
    TabelleWirdGefuellt = true;
    AlleFelderWeiss();
    TabelleAnzeigen(ErsterDS, ErsteSpalte);
    LoeschMarkenZuruecksetzen();
}
