#pragma once

#include <QString>

// Writes LogTab as an ADI file with an ADIF 3.1.4 header.
void ADIDateiSchreiben(const QString &datei);
