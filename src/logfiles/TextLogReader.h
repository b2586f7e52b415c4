#pragma once

#include <QString>

// Reads a text log (TXT, CSV, ASCII) into LogTab and shows its first page.
void TextLogLaden(const QString &datei);

// Detects the separator of a text log from its first two lines, stores it in
// Trennzeichen and shows it in CbTrenn; empty when none wins.
QString TrennzeichenErmitteln(const QString &Zeile1, const QString &Zeile2);
