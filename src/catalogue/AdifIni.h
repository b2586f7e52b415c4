#pragma once

#include "catalogue/KatalogZeile.h"

#include <QString>

// Makes sure "ADIF.ini" exists beside the program and reads it into IniKatalog.
void ADIFIniLaden();
// Writes a new "ADIF.ini" from the rows of EditKatalog.
void ADIFIniAnlegen();
