#pragma once

#include "platform/RegularFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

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

// Writes lines that end in CR LF. Every write is checked; close() tells
// whether everything reached the file.
class AnsiWriter {
public:
    enum class Mode { Truncate, Append };
    bool open(const QString &path, Mode mode);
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
    bool close();
    bool ok() const { return m_ok; }
    QString errorString() const { return m_file.errorString(); }

private:
    QFile m_file;
    bool m_ok = false;
};
