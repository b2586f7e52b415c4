#include "platform/AnsiText.h"

#include <QStringDecoder>
#include <QStringEncoder>

QString fromAnsi(QByteArrayView bytes)
{
    QStringDecoder decoder("windows-1252");
    return decoder.decode(bytes);
}

QByteArray toAnsi(const QString &text)
{
    QStringEncoder encoder("windows-1252");
    return encoder.encode(text);
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

AnsiReadResult readAnsiLines(const QString &path)
{
    AnsiReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    result.lines = splitLines(fromAnsi(bytes));
    result.ok = true;
    return result;
}

bool AnsiWriter::open(const QString &path, Mode mode)
{
    m_file.setFileName(path);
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
