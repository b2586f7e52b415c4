#include "platform/AnsiText.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>

#include <algorithm>
#include <bit>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// Windows-1252 shares these characters with Latin-1, byte for byte.
bool sameInLatin1(QChar c)
{
    return c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF);
}

QByteArray encode(const QString &text)
{
    QStringEncoder encoder("windows-1252");
    return encoder.encode(text);
}

// The encoder writes 0x1A for a character the code page lacks, which old
// readers take for the end of the file.
bool representable(QChar c)
{
    if (sameInLatin1(c))
        return true;
    const QByteArray byte = encode(QString(c));
    return byte.size() == 1 && byte.at(0) != '\x1A';
}

} // namespace

QString fromAnsi(QByteArrayView bytes)
{
    // Bytes below 0x80 are the same in Windows-1252 and Latin-1, and Latin-1
    // is much the faster path for the plain ASCII that most logs are.
    if (std::all_of(bytes.begin(), bytes.end(), [](char b) { return uchar(b) < 0x80; }))
        return QString::fromLatin1(bytes);
    QStringDecoder decoder("windows-1252");
    return decoder.decode(bytes);
}

QByteArray toAnsi(const QString &text)
{
    // Most lines are plain Latin-1; that path spares a writer of a full log
    // most of its time.
    if (std::all_of(text.begin(), text.end(), sameInLatin1))
        return text.toLatin1();
    return encode(toAnsiRepresentable(text));
}

QString toAnsiRepresentable(const QString &text)
{
    if (std::all_of(text.begin(), text.end(), sameInLatin1))
        return text;
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            result += QLatin1Char('?'); // no character beyond 16 bits is in the code page
            ++i;
        } else {
            result += representable(c) ? c : QLatin1Char('?');
        }
    }
    return result;
}

const char *lineEnd(const char *p, const char *end)
{
    // Eight bytes at a time: a log is mostly text between its line ends. The
    // lowest marked byte of a word is its first CR or LF.
    constexpr quint64 Ones = 0x0101010101010101ULL;
    constexpr quint64 Highs = 0x8080808080808080ULL;
    for (; end - p >= 8; p += 8) {
        const quint64 word = qFromLittleEndian<quint64>(p);
        const quint64 cr = word ^ (Ones * '\r');
        const quint64 lf = word ^ (Ones * '\n');
        const quint64 found = (((cr - Ones) & ~cr) | ((lf - Ones) & ~lf)) & Highs;
        if (found)
            return p + std::countr_zero(found) / 8;
    }
    for (; p < end; ++p)
        if (*p == '\r' || *p == '\n')
            return p;
    return end;
}

namespace {

// Opening a pipe for writing waits until another program reads it, which
// would freeze the window; a socket cannot be written as a file at all.
bool opensAsPipe(const QString &path)
{
#ifndef Q_OS_UNIX
    Q_UNUSED(path);
    return false;
#else
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode);
#endif
}

} // namespace

bool AnsiWriter::open(const QString &path, Mode mode)
{
    m_file.setFileName(path);
    if (opensAsPipe(path)) {
        m_ok = false;
        return false;
    }
    const QIODevice::OpenMode flags = mode == Mode::Append ? QIODevice::WriteOnly | QIODevice::Append
                                                           : QIODevice::WriteOnly | QIODevice::Truncate;
    m_ok = m_file.open(flags);
    return m_ok;
}

bool AnsiWriter::writeLine(const QString &line)
{
    if (!m_ok)
        return false;
    const QByteArray bytes = toAnsi(line) + "\r\n";
    if (m_file.write(bytes) != bytes.size())
        m_ok = false;
    return m_ok;
}

bool AnsiWriter::write(QByteArrayView bytes)
{
    if (!m_ok)
        return false;
    if (m_file.write(bytes.data(), bytes.size()) != bytes.size())
        m_ok = false;
    return m_ok;
}

bool AnsiWriter::close()
{
    if (!m_file.isOpen())
        return false;
    if (!m_file.flush())
        m_ok = false;
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        m_ok = false;
    return m_ok;
}
