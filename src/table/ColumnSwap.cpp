#include "table/FrmMain.h"

void FrmMain::CbV_Click(int) {}
void FrmMain::SpaltenTauschen(qint16, qint16) {}
