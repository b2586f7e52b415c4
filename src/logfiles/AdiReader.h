#pragma once

#include <QString>
#include <QStringList>

// The field names of the ADI file read last, in order of first appearance:
// entry k - 1 names column k of LogTab.
extern QStringList ADIFeldliste;

// Reads an ADI file into LogTab: the field names into row 1, the records from row 2 on.
void ADIDateiLaden(const QString &Datei);
