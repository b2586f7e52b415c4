#pragma once

#include <QString>

// Reads a text log (TXT, CSV, ASCII) into LogTab and shows its first page.
void TextLogLaden(const QString &datei);
