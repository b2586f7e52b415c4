#include "table/FrmMain.h"

void FrmMain::SpaltenBlaettern_Click(int) {}
