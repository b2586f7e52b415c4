#include "platform/AnsiText.h"

#include "platform/AnsiBytes.h"

#include <QFileInfo>
#include <QtEndian>

#include <bit>
#include <csignal>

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

// Under a file-size limit (ulimit -f) a write past the limit kills the
// program, unless the signal is ignored: the write then fails, and the writer
// reports it as it reports a full disk.
void ignoreFileSizeSignal()
{
#ifdef Q_OS_UNIX
    static const bool ignored = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    Q_UNUSED(ignored);
#endif
}

} // namespace

QString writeTarget(const QString &path)
{
    QString target = path;
    // A longer chain than this is a circle, as the system itself would judge.
    for (int steps = 0; steps < 40; ++steps) {
        const QFileInfo info(target);
        if (!info.isSymLink())
            return target;
        target = info.symLinkTarget();
    }
    return QString();
}

namespace {

// The user's write protection stands, though the folder would allow a
// replacement; and a folder, a pipe or a device is never replaced by a file.
bool replaceableTarget(const QString &target)
{
    if (target.isEmpty())
        return false;
    const QFileInfo info(target);
    return !info.exists() || (info.isFile() && info.isWritable());
}

} // namespace

bool replaceable(const QString &path)
{
    return replaceableTarget(writeTarget(path));
}

AnsiWriter::AnsiWriter() = default;
AnsiWriter::~AnsiWriter() = default; // a new file not committed is removed

bool AnsiWriter::open(const QString &path)
{
    ignoreFileSizeSignal();
    m_ok = false;
    m_file.reset();
    const QString target = writeTarget(path);
    if (!replaceableTarget(target))
        return false;
    m_file = std::make_unique<QSaveFile>(target);
    // The writers hand over large blocks, so a buffer would only copy them once more.
    m_ok = m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (!m_ok)
        m_file.reset();
    return m_ok;
}

bool AnsiWriter::writeLine(const QString &line)
{
    return write(toAnsi(line) + "\r\n");
}

bool AnsiWriter::write(QByteArrayView bytes)
{
    if (!m_ok)
        return false;
    if (m_file->write(bytes.data(), bytes.size()) != bytes.size())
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

bool AnsiWriter::commit()
{
    if (!m_file)
        return false;
    if (!m_ok)
        m_file->cancelWriting();
    // The new file reaches the disk before it takes the old one's place.
    if (!m_file->commit())
        m_ok = false;
    m_file.reset();
    return m_ok;
}
