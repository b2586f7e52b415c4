#pragma once

#include "platform/RegularFile.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

// Every file of the program is text in the 8-bit ANSI code page, Windows-1252.
QString fromAnsi(QByteArrayView bytes);
// Every character that Windows-1252 lacks is written as one "?", as on Windows.
QByteArray toAnsi(const QString &text);
// The text as the code page can hold it, with those characters already "?":
// after this, one character is one byte.
QString toAnsiRepresentable(const QString &text);

// Splits text into lines without their line ends. CR LF, a lone LF and a lone
// CR each end a line; a last line without an end counts, an empty tail does not.
QStringList splitLines(const QString &text);

// The first CR or LF from p on, or `end`.
const char *lineEnd(const char *p, const char *end);

// Calls take(start, length) for every line of a file, without its line end,
// until take returns false: the lines splitLines gives, read a window at a
// time. Take may read the file itself.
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

// A text file held as its bytes and decoded one line at a time, so that a
// large log is never in memory as bytes and as text at once. The file is read
// with readRegularFile: only a regular file is read, without the UTF-8
// byte-order mark that may stand at its start.
class AnsiLines {
public:
    enum class EmptyLines { Keep, Skip };

    // False when the file is no regular file or cannot be read; failure() and
    // errorString() tell why. Keeps the first `maxLines` lines (every line
    // when negative); EmptyLines::Skip leaves empty lines out, uncounted.
    bool read(const QString &path, qsizetype maxLines = -1, EmptyLines empty = EmptyLines::Keep);
    FileFailure failure() const { return m_failure; }
    QString errorString() const { return m_error; }

    qsizetype count() const { return m_start.size(); }
    // Line i without its line end.
    QString line(qsizetype i) const;
    // Its length in characters, which in Windows-1252 is its length in bytes.
    qsizetype length(qsizetype i) const { return m_length.at(i); }
    // Its number in the file, counted from 1 with the empty lines.
    qsizetype number(qsizetype i) const { return m_number.at(i); }

private:
    QByteArray m_bytes;
    QList<qsizetype> m_start;
    QList<qsizetype> m_length;
    QList<qsizetype> m_number;
    FileFailure m_failure = FileFailure::None;
    QString m_error;
};

struct AnsiReadResult {
    bool ok = false;
    FileFailure failure = FileFailure::None;
    QString error; // why the file could not be read, when !ok
    QStringList lines;
};
// The first `maxLines` lines of a file as text (every line when negative).
// The first `unreadLines` of them come back empty: a reader that skips its
// comment lines unread need not hold one of any length.
AnsiReadResult readAnsiLines(const QString &path, qsizetype maxLines = -1, qsizetype unreadLines = 0);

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
    bool close();
    bool ok() const { return m_ok; }
    QString errorString() const { return m_file.errorString(); }

private:
    QFile m_file;
    bool m_ok = false;
};
