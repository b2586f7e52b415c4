#pragma once

#include <QString>

class FrmMain;

// Makes sure "ADIF.ini" exists beside the program and reads it into IniKatalog.
// A file that cannot be created or read, or that breaks the format, is
// reported in a box; start-up then goes on with what could be had.
void ADIFIniLaden();
// Writes a new "ADIF.ini" from the list loaded into EditKatalog. False when
// the file could not be written in full; no partial file is left behind.
bool ADIFIniAnlegen();

// Refills the lists of the main window's 15 column selectors with the fields
// that IniKatalog offers; each selector keeps the text it showed. The same
// lists at start-up and after every catalogue save.
void SelektorenFuellen(FrmMain &f);
