#include "table/FrmMain.h"

// The commit of the page's cell edits comes with the editing commands.
void FrmMain::BtSpeichern_Click() {}
