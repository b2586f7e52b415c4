#pragma once

#include <QByteArray>
#include <QString>

// Why a file could not be read.
enum class FileFailure {
    None,
    NotARegularFile, // a folder, a pipe, a device: nothing a log or a catalogue can be read from
    CannotOpen,
    CannotRead,
};

struct FileBytes {
    FileFailure failure = FileFailure::None;
    QString errorString; // the system's own words, for CannotOpen and CannotRead
    QByteArray bytes;
};

// Reads a regular file whole. Anything else is refused before it is read: a
// pipe would wait for a writer and a device such as /dev/zero never ends.
// The bytes held never exceed the file's size as it was when opened.
// A UTF-8 byte-order mark at the very start is dropped: spreadsheets write
// one, and in the code page it would read as three letters of the first name.
FileBytes readRegularFile(const QString &path);
