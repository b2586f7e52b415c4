#pragma once

// The tests' own model of how a text log line splits into fields, written
// plainly on text, for the reader's one-pass packing to be held against.

#include <QChar>
#include <QString>
#include <QStringList>

// Splits one line into exactly `spalten` fields: a line with fewer separators
// leaves its missing fields empty; the surplus of a line with more stays in
// the last field.
QStringList ZeileTeilen(const QString &zeile, QChar trennzeichen, int spalten);
