#pragma once

#include <QString>

// Writes LogTab as a comma-separated text log (CSV and TXT saves).
void TextLogSchreiben(const QString &datei);
// The ASCII save's writer: the same lines, its own message.
void ASCIIDateiSchreiben(const QString &datei);
