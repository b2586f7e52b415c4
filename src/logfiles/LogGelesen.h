#pragma once

#include "platform/Meldung.h"
#include "platform/RegularFile.h"
#include "table/LogTab.h"

#include <QString>
#include <memory>
#include <optional>

// What a reader of a log file gives back. Reading needs no window: the
// command that called the reader puts the log in place, shows its first
// page and tells the user.
struct LogGelesen {
    // The log read; none when the file was refused, and the loaded log then
    // stays as it is.
    std::unique_ptr<LogTable> tabelle;
    qint16 anzahlSpalten = 0;
    qint32 letzterDS = 0;
    // The ADIF version that the header of an ADI file names.
    std::optional<QString> version;
    // What the user is told once the log is shown, or why it was refused.
    std::optional<Meldung> meldung;
};

// A refused file: the critical box names the file and the reason, and
// nothing of the loaded log changes.
LogGelesen Abgelehnt(const QString &datei, const QString &grund, const QString &titel);

// A number as a reader's message names it, its digits grouped in German.
QString ZahlImText(qsizetype zahl);

// The reason a reader gives for a folder, a pipe or a device chosen as its file.
inline const QString KeineGewoehnlicheDatei =
    QStringLiteral("ist keine gewöhnliche Datei, sondern ein Ordner, ein Gerät oder eine Pipe.");

// The reason a reader gives for a file it could not open or read to its end.
inline const QString NichtLesbar = QStringLiteral("kann nicht geöffnet oder gelesen werden.");

// The reason a reader gives for a file that its FileWindow could not open.
QString OeffnenFehlerGrund(FileFailure failure);

// The reason a reader gives for a file that does not fit into memory.
inline const QString ZuWenigSpeicher =
    QStringLiteral("kann nicht eingelesen werden: dafür reicht der Arbeitsspeicher nicht aus.");
