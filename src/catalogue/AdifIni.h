#pragma once

#include "catalogue/KatalogZeile.h"

#include <QString>

// Makes sure "ADIF.ini" exists beside the program and reads it into IniKatalog.
// A file that cannot be created or read, or that breaks the format, is
// reported in a box; start-up then goes on with what could be had.
void ADIFIniLaden();
// Writes a new "ADIF.ini" from the list loaded into EditKatalog. False when
// the file could not be written in full; no partial file is left behind.
bool ADIFIniAnlegen();
