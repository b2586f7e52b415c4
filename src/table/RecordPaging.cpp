#include "table/FrmMain.h"

void FrmMain::DatensatzBlaettern_Click(int) {}
