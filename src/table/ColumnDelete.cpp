#include "table/FrmMain.h"

void FrmMain::CbCsp_Click(int) {}
void FrmMain::SpalteRot(int) {}
void FrmMain::SpalteWeiss(int) {}
