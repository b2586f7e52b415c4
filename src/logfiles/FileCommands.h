#pragma once

#include "platform/Dialogs.h"
#include "platform/RegularFile.h"

#include <QString>
#include <array>

// The eight commands of the menu "Datei". They differ only in their texts,
// in which dialog they show and in what they do with the chosen path.
struct DateiBefehl {
    const char *name;       // object name of the menu entry
    const char *menue;      // caption in the menu
    bool speichern;         // save sequence (with overwrite question) or open sequence
    const char *titel;
    const char *filter;
    const char *erweiterung;
    bool nameLeeren;        // the save dialog starts with an empty file name
    const char *keineDatei; // message when no file is chosen (lines split by '\n')
    void (*ausfuehren)(const QString &datei);
};

extern const std::array<DateiBefehl, 8> DateiBefehle;

// The one file dialog control that all eight commands share.
extern FileDialogSettings CoDiDatei;

void DateiBefehlAusfuehren(const DateiBefehl &befehl);

// True for an existing file that is not a folder.
bool DateiVorhanden(const QString &datei);

// The reason a reader gives for a folder, a pipe or a device chosen as its file.
inline const QString KeineGewoehnlicheDatei =
    QStringLiteral("ist keine gewöhnliche Datei, sondern ein Ordner, ein Gerät oder eine Pipe.");

// The reason a reader gives for a file it could not open or read to its end.
inline const QString NichtLesbar = QStringLiteral("kann nicht geöffnet oder gelesen werden.");

// The reason a reader gives for a file that its FileWindow could not open.
QString OeffnenFehlerGrund(FileFailure failure);

// The critical box of a reader that refuses a file: nothing of the loaded
// log has changed.
void DateiAblehnen(const QString &datei, const QString &grund, const QString &titel);

// The reason a reader gives for a file that does not fit into memory.
inline const QString ZuWenigSpeicher =
    QStringLiteral("kann nicht eingelesen werden: dafür reicht der Arbeitsspeicher nicht aus.");

// The text of a path after its last folder separator.
QString DateiName(const QString &pfad);
