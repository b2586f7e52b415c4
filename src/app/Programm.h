#pragma once

#include "table/FrmMain.h"

#include <memory>

// The program as a whole. The log table and its window know nothing of the
// subsystems built on them, the log files and the catalogue; here the three
// meet: the main window is made, its menu joined to the file commands and the
// catalogue window, and its load handler run, all before it is shown.
std::unique_ptr<FrmMain> HauptfensterStarten();

// Empties the program-wide state of every subsystem, as at start-up (used
// between tests).
void ProgrammZuruecksetzen();
