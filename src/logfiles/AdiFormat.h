#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <span>

// The ADI file as Velmarin writes it: a header naming the time of writing and
// ADIF 3.1.4, then one line of tags per record. Lines are given without their
// line ends; the writer adds CR LF.

// The five lines of the header, the closing empty line included.
QStringList ADIKopfZeilen(const QDateTime &erstellt);

// The start of each column's tags, "<", the name and ":", in Windows-1252,
// from column 0 of the names row on; empty for a column whose name holds
// nothing but blanks, which is not converted.
QList<QByteArray> ADITagAnfaenge(const QStringList &namen);

// Appends the line of one record in Windows-1252. `werte` are the cells of
// the record's row from column 0 on, in UTF-8 as LogTab keeps them; columns
// 1 to `anzahlSpalten` with a value and a tag start get a tag. Characters that
// Windows-1252 lacks are written as "?", and a tag's length counts the bytes
// written.
void ADIDatensatzAnhaengen(QByteArray &zeile, const QList<QByteArray> &tagAnfaenge,
                           std::span<const QByteArrayView> werte, int anzahlSpalten);
