#pragma once

#include <QByteArray>
#include <QByteArrayView>


#include <span>

// Windows-1252 bytes of a file and the UTF-8 bytes that the log table keeps,
// converted into each other without a QString in between: a full log has
// millions of values, and Windows-1252 is one byte a character. This file
// holds the program's one table of the code page; fromAnsi and toAnsi
// (AnsiText.h) read it too.

// The size of the UTF-8 form of Windows-1252 bytes.
qsizetype utf8Size(QByteArrayView ansi);

// Writes the UTF-8 form of Windows-1252 bytes to `out`, which must have room
// for utf8Size(ansi) bytes, and gives the end of what it wrote.
char *ansiToUtf8(QByteArrayView ansi, char *out);

// The same for the cells of a row: the size of all of them, and all of them
// one after the other with `separator` between each two. A row of 225 short
// cells costs one call, not 450.
qsizetype utf8Size(std::span<const QByteArrayView> texts);
char *ansiToUtf8(std::span<const QByteArrayView> texts, char separator, char *out);

// Converts as ansiToUtf8 does, except that the first `count` bytes equal to
// `from` become the byte `to`: a line of a text log becomes the cells of a
// row in one pass. `out` needs room for three bytes a byte.
char *ansiToUtf8Replacing(QByteArrayView ansi, char from, int count, char to, char *out);

// The size of the Windows-1252 form of UTF-8 text: one byte a character.
qsizetype ansiSize(QByteArrayView utf8);

// Writes the Windows-1252 form of UTF-8 text to `out`, which must have room
// for utf8.size() bytes (it is never longer), and gives the end of what it
// wrote. Every character that the code page lacks becomes one "?".
char *utf8ToAnsi(QByteArrayView utf8, char *out);

// Appends the Windows-1252 form of UTF-8 text. Every character that the code
// page lacks becomes one "?", as toAnsi writes it.
void appendAsAnsi(QByteArray &out, QByteArrayView utf8);
// The same for cells packed as the log table keeps them, with each byte 0xFF
// between two cells written as `separator`.
void appendAsAnsi(QByteArray &out, QByteArrayView utf8, char separator);

// The character of a byte in Windows-1252. The five bytes that the code page
// leaves unassigned stand for the control character of the same number.
char16_t ansiCharOf(uchar byte);

// The byte of a character in Windows-1252, or -1 for a character that the
// code page lacks.
int ansiByteOf(char32_t c);

// Eight bytes of a text at a time, as the scans of a large log read them:
// the high bit set in exactly those bytes of `word` (read little-endian) that
// equal `c`, so the bits can be counted as well as the first one found.
inline quint64 bytesEqualTo(quint64 word, char c)
{
    constexpr quint64 Low7 = 0x7F7F7F7F7F7F7F7FULL;
    const quint64 x = word ^ (0x0101010101010101ULL * uchar(c)); // a byte equal to c becomes 0
    return ~(((x & Low7) + Low7) | x | Low7);
}
