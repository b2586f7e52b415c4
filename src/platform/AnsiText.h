#pragma once

#include <QByteArray>
#include <QFile>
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

// A text file held as its bytes and decoded one line at a time, so that a
// large log is never in memory as bytes and as text at once.
class AnsiLines {
public:
    // False when the file cannot be opened or read; errorString() tells why.
    bool read(const QString &path);
    QString errorString() const { return m_error; }

    qsizetype count() const { return m_start.size(); }
    // Line i without its line end.
    QString line(qsizetype i) const;
    // Its length in characters, which in Windows-1252 is its length in bytes.
    qsizetype length(qsizetype i) const { return m_length.at(i); }

private:
    QByteArray m_bytes;
    QList<qsizetype> m_start;
    QList<qsizetype> m_length;
    QString m_error;
};

struct AnsiReadResult {
    bool ok = false;
    QString error; // why the file could not be read, when !ok
    QStringList lines;
};
AnsiReadResult readAnsiLines(const QString &path);

// Writes lines that end in CR LF. Every write is checked; close() tells
// whether everything reached the file.
class AnsiWriter {
public:
    enum class Mode { Truncate, Append };
    bool open(const QString &path, Mode mode);
    bool writeLine(const QString &line);
    bool close();
    bool ok() const { return m_ok; }
    QString errorString() const { return m_file.errorString(); }

private:
    QFile m_file;
    bool m_ok = false;
};
