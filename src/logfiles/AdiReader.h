#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

// The field names of the ADI file read last, in order of first appearance:
// entry k - 1 names column k of LogTab.
extern QStringList ADIFeldliste;

// Reads an ADI file into LogTab: the field names into row 1, the records from row 2 on.
void ADIDateiLaden(const QString &Datei);

// Stores a value into a record's cells, in the column of its field name
// (`spalten` maps the names to their columns); nothing when the name has no column.
void ADIWertEintragen(QStringList &datensatz, const QHash<QStringView, int> &spalten, QStringView Feld,
                      QStringView Wert);
