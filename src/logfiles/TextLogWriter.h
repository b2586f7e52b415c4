#pragma once

#include <QString>

// Writes LogTab as a comma-separated text log (CSV and TXT saves); the
// message names the file's extension.
void TextLogSchreiben(const QString &Datei);
// The ASCII save's writer: the same lines, its own message.
void ASCIIDateiSchreiben(const QString &Datei);
