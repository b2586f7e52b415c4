#pragma once

#include "logfiles/LogGelesen.h"

#include <QString>

// Reads an ADI file into a log of its own: the field names, in order of
// first appearance, into row 1, the records from row 2 on, row 0 empty.
LogGelesen ADIDateiLesen(const QString &Datei);
