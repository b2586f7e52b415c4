#include "platform/AnsiText.h"

#include "platform/AnsiBytes.h"

#include <QtEndian>

#include <bit>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

QString fromAnsi(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char b : bytes)
        *out++ = QChar(ansiCharOf(uchar(b)));
    return text;
}

QByteArray toAnsi(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // No character beyond 16 bits is in the code page; its two halves give one "?".
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            bytes += '?';
            ++i;
            continue;
        }
        const int byte = ansiByteOf(c.unicode());
        bytes += byte < 0 ? '?' : char(byte);
    }
    return bytes;
}

QString toAnsiRepresentable(const QString &text)
{
    return fromAnsi(toAnsi(text));
}

const char *lineEnd(const char *p, const char *end)
{
    // Eight bytes at a time: a log is mostly text between its line ends.
    for (; end - p >= 8; p += 8) {
        const quint64 word = qFromLittleEndian<quint64>(p);
        const quint64 found = bytesEqualTo(word, '\r') | bytesEqualTo(word, '\n');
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

bool AnsiWriter::writeWhenFull(QByteArray &block)
{
    if (block.size() < BlockSize)
        return m_ok;
    write(block);
    block.resize(0);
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
