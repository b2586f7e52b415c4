#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Windows-1252 bytes of a file and the UTF-8 bytes that the log table keeps,
// converted into each other without a QString in between: a full log has
// millions of values, and Windows-1252 is one byte a character. Both
// directions give exactly what fromAnsi and toAnsi (AnsiText.h) give.

// The size of the UTF-8 form of Windows-1252 bytes.
qsizetype utf8Size(QByteArrayView ansi);

// Writes the UTF-8 form of Windows-1252 bytes to `out`, which must have room
// for utf8Size(ansi) bytes, and gives the end of what it wrote.
char *ansiToUtf8(QByteArrayView ansi, char *out);

// The size of the Windows-1252 form of UTF-8 text: one byte a character.
qsizetype ansiSize(QByteArrayView utf8);

// Appends the Windows-1252 form of UTF-8 text. Every character that the code
// page lacks becomes one "?", as toAnsi writes it.
void appendAsAnsi(QByteArray &out, QByteArrayView utf8);
