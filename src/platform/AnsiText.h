#pragma once

#include "platform/RegularFile.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <memory>

// Every file of the program is text in the 8-bit ANSI code page, Windows-1252.
QString fromAnsi(QByteArrayView bytes);
// Every character that Windows-1252 lacks is written as one "?", as on Windows.
QByteArray toAnsi(const QString &text);
// The text as the code page can hold it, with those characters already "?":
// after this, one character is one byte.
QString toAnsiRepresentable(const QString &text);

// The first CR or LF from p on, or `end`.
const char *lineEnd(const char *p, const char *end);

// Calls take(start, length) for every line of a file, without its line end,
// until take returns false, reading the file a window at a time. CR LF, a
// lone LF and a lone CR each end a line; a last line without an end counts,
// an empty tail does not. Take may read the file itself.
template <typename Take>
void forEachLine(FileWindow &file, Take take)
{
    const qint64 size = file.size();
    qint64 start = 0; // of the line being read
    qint64 pos = 0;   // where the search for its end goes on
    bool afterCr = false;
    while (pos < size) {
        const QByteArrayView piece = file.piece(pos, size);
        const char *end = lineEnd(piece.data(), piece.data() + piece.size());
        if (end == piece.data() + piece.size()) {
            pos += piece.size();
            continue;
        }
        const qint64 at = pos + (end - piece.data());
        const char c = *end;
        pos = at + 1;
        // The LF of a CR LF ends no line of its own.
        if (c == '\n' && afterCr && at == start) {
            start = pos;
            afterCr = false;
            continue;
        }
        afterCr = c == '\r';
        if (!take(start, at - start))
            return;
        start = pos;
    }
    if (start < size)
        take(start, size - start);
}

// Writes a file in the code page, lines ending in CR LF. The file that the
// path names is not touched until the whole new text is written: the text
// goes to a new file in the same folder, which is flushed to the disk and
// then takes the old one's place in one step. A write that fails half-way, a
// full disk or a crash so leave the old file as it was, and no part-written
// file under its name. A link is written through, to the file it leads to,
// and a replaced file keeps its permissions. Every write is checked;
// commit() tells whether the new file took the old one's place. A writer
// that is not committed leaves nothing behind.
class AnsiWriter {
public:
    AnsiWriter();
    ~AnsiWriter();
    AnsiWriter(const AnsiWriter &) = delete;
    AnsiWriter &operator=(const AnsiWriter &) = delete;

    // False when the path cannot take a new file: it leads to something else
    // than a regular file (a folder, a pipe, a device, a circle of links),
    // the file there is write-protected, or its folder takes no new file.
    bool open(const QString &path);
    bool writeLine(const QString &line);
    // Bytes already in the code page, with their line ends: a writer of a
    // large log hands them over in large blocks.
    bool write(QByteArrayView bytes);
    // A writer of a large log collects its lines in a block of its own, which
    // goes to the file whenever it has grown this large: few system calls, and
    // little memory beside the log.
    static constexpr qsizetype BlockSize = 1024 * 1024;
    // Writes the block and empties it once it holds BlockSize bytes; true
    // while every write so far succeeded.
    bool writeWhenFull(QByteArray &block);
    // Puts the new file in the old one's place, when every write succeeded;
    // otherwise, or when that fails, the new file is removed and the old one
    // stays as it was.
    bool commit();
    bool ok() const { return m_ok; }

private:
    std::unique_ptr<QSaveFile> m_file;
    bool m_ok = false;
};

// Where a write to the path lands: the file at the end of its links, or the
// path itself. Empty for links that lead round in a circle.
QString writeTarget(const QString &path);

// Whether a write to the path could replace what is there: true for a path
// that holds nothing yet, and for a regular file that may be written.
bool replaceable(const QString &path);
