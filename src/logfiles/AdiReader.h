#pragma once

#include <QString>

// Reads an ADI file into LogTab: the field names into row 1, the records from row 2 on.
void ADIDateiLaden(const QString &datei);
