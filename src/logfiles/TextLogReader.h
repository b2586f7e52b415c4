#pragma once

#include "logfiles/LogGelesen.h"

#include <QString>
#include <functional>

// Chooses the separator of a text log from its lines 1 and 2 (line 1 twice
// for a log of one line): the command shows the one it detects, or asks the
// user for one. Empty when there is none.
// The title of the boxes about the separator.
inline const QString TrennzeichenTitel = QStringLiteral("Datensatz-Trennzeichen");

using TrennzeichenWahl = std::function<QString(const QString &zeile1, const QString &zeile2)>;

// Reads a text log (TXT, CSV, ASCII) into a log of its own: a first line
// that names its fields into row 0, the records from row 1 on.
LogGelesen TextLogLesen(const QString &datei, const TrennzeichenWahl &trennzeichenWaehlen);
