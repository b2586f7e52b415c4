#include "platform/Controls.h"
#include "platform/VbColor.h"
#include "table/Farben.h"
#include "table/FrmMain.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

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

void FrmMain::btLMS_Click() {}

void FrmMain::BtDelZ_Click() {}
