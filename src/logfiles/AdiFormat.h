#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The ADI file as Velmarin writes it: a header naming the time of writing and
// ADIF 3.1.4, then one line of tags per record. Lines are given without their
// line ends; the writer adds CR LF and encodes them in Windows-1252.

// The five lines of the header, the closing empty line included.
QStringList ADIKopfZeilen(const QDateTime &erstellt);

// The line of one record. `namen` and `werte` are rows of LogTab from column 0
// on (row 0 and the record's row); columns 1 to `anzahlSpalten` are converted.
// A column counts when its name holds more than blanks and its value is not
// empty. Characters that Windows-1252 lacks are written as "?".
QString ADIDatensatzZeile(const QStringList &namen, const QStringList &werte, int anzahlSpalten);
