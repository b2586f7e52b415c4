#pragma once

// The ADI byte scanner run on a test's text: the text becomes the bytes of a
// file in Windows-1252, the scanner reads them as the ADI reader does, and
// names and values come back as text.

#include "logfiles/AdiTags.h"

#include <QString>
#include <QStringList>

#include <optional>

// Every tag the scan finds, in order: "NAME=value", "<EOR>" or "<EOH>".
QStringList adiTags(const QString &text);

// Where the records begin, counted in characters of the text; -1 for a text
// that is no ADI file.
qsizetype adiDataStart(const QString &text);

// The value of the version tag in the header; none when there is no such tag.
std::optional<QString> adiVersion(const QString &text);

// What the records of an ADI text hold, collected as the reader collects them.
struct ADIUebersicht {
    QStringList namen;              // at most `maxNamen`, in order of first appearance
    QStringList ohneSpalte;         // the first `genannt` further names, whose values find no column
    qsizetype anzahlOhneSpalte = 0; // how many further names there are
    qsizetype datensaetze = 0;      // every record of the file, also those beyond `maxDatensaetze`
    bool letzterAbgeschnitten = false; // the file ends inside its last record
};
ADIUebersicht adiSummary(const QString &text, int maxNamen, qsizetype maxDatensaetze, int genannt);
