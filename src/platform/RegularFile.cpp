#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QByteArray Utf8ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

// Opens without waiting: the type test before it cannot see a file swapped
// for a pipe in between, so the type is tested again on what was opened.
FileFailure openRegular(const QString &path, QFile &file, QString &errorString)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        errorString = QString::fromLocal8Bit(std::strerror(errno));
        return FileFailure::CannotOpen;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return FileFailure::NotARegularFile;
    }
    // Reads are large, so a buffer of the file's own would only copy them once more.
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        errorString = file.errorString();
        ::close(fd);
        return FileFailure::CannotOpen;
    }
#else
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        errorString = file.errorString();
        return FileFailure::CannotOpen;
    }
#endif
    return FileFailure::None;
}

// The type test before the open spares a pipe or a device even the open.
FileFailure openIfRegular(const QString &path, QFile &file, QString &errorString)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        errorString = QStringLiteral("No such file");
        return FileFailure::CannotOpen;
    }
    if (!info.isFile())
        return FileFailure::NotARegularFile;
    return openRegular(path, file, errorString);
}

} // namespace

bool FileWindow::open(const QString &path)
{
    m_failure = openIfRegular(path, m_file, m_error);
    if (m_failure != FileFailure::None)
        return false;
    m_size = m_file.size();
    if (m_size >= Utf8ByteOrderMark.size()) {
        char start[3];
        readAt(0, start, sizeof start);
        if (QByteArrayView(start, sizeof start) == Utf8ByteOrderMark) {
            m_skipped = sizeof start;
            m_size -= m_skipped;
        }
    }
    return m_failure == FileFailure::None;
}

QByteArrayView FileWindow::loadedPiece(qint64 from, qint64 to)
{
    if (from >= to)
        return {};
    load(from, 1);
    return QByteArrayView(m_window.data() + (from - m_start), std::min(to, m_start + m_length) - from);
}

QByteArrayView FileWindow::pieceBefore(qint64 from, qint64 to)
{
    if (from >= to)
        return {};
    if (to <= m_start || to > m_start + m_length) {
        const qint64 start = std::max(from, to - m_windowSize);
        load(start, to - start);
    }
    const qint64 start = std::max(from, m_start);
    return QByteArrayView(m_window.data() + (start - m_start), to - start);
}

QByteArrayView FileWindow::loadedRange(qint64 from, qint64 to)
{
    if (from >= to)
        return {};
    load(from, to - from);
    return QByteArrayView(m_window.data() + (from - m_start), to - from);
}

void FileWindow::load(qint64 from, qint64 minimum)
{
    // A window that moves on keeps some of the bytes before the place it
    // moves to: a tag or a line that began there is then not read twice.
    const qint64 overlap = m_windowSize / 8;
    const bool goingOn = from >= m_start && from <= m_start + m_length;
    const qint64 start = goingOn ? std::max(m_start, from - overlap) : from;
    const qint64 end = std::min(m_size, std::max(start + m_windowSize, from + minimum));
    const qint64 size = end - start;
    const qint64 kept = goingOn ? std::min(m_start + m_length - start, size) : 0;
    const char *keptBytes = m_window.data() + (start - m_start);

    // A window grown for a long range shrinks again with the next short one.
    const qint64 capacity = std::max(size, m_windowSize);
    if (qint64(m_window.size()) < size || qint64(m_window.size()) > capacity) {
        std::vector<char> window(size_t(capacity), '\0');
        if (kept > 0)
            std::memcpy(window.data(), keptBytes, size_t(kept));
        m_window.swap(window);
    } else if (kept > 0) {
        std::memmove(m_window.data(), keptBytes, size_t(kept));
    }
    readAt(start + kept, m_window.data() + kept, size - kept);
    m_start = start;
    m_length = size;
}

void FileWindow::readAt(qint64 from, char *into, qint64 count)
{
    qint64 done = 0;
    if (m_failure == FileFailure::None) {
        if (!m_file.seek(m_skipped + from)) {
            m_failure = FileFailure::CannotRead;
            m_error = m_file.errorString();
        }
        while (m_failure == FileFailure::None && done < count) {
            const qint64 got = m_file.read(into + done, count - done);
            if (got <= 0) {
                m_failure = FileFailure::CannotRead;
                m_error = got < 0 ? m_file.errorString() : QStringLiteral("The file shrank while it was read");
                break;
            }
            done += got;
        }
    }
    std::fill(into + done, into + count, '\0');
}
