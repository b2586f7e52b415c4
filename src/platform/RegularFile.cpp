#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <new>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QByteArray Utf8ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

FileBytes failed(FileFailure failure, const QString &errorString = QString())
{
    FileBytes result;
    result.failure = failure;
    result.errorString = errorString;
    return result;
}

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
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        errorString = file.errorString();
        ::close(fd);
        return FileFailure::CannotOpen;
    }
#else
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        errorString = file.errorString();
        return FileFailure::CannotOpen;
    }
#endif
    return FileFailure::None;
}

} // namespace

FileBytes readRegularFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return failed(FileFailure::CannotOpen, QStringLiteral("No such file"));
    if (!info.isFile())
        return failed(FileFailure::NotARegularFile);

    QFile file;
    QString errorString;
    const FileFailure opened = openRegular(path, file, errorString);
    if (opened != FileFailure::None)
        return failed(opened, errorString);

    FileBytes result;
    const qint64 size = file.size();
    try {
        // Exactly the size: a resize would round it up for growth.
        result.bytes = QByteArray(qsizetype(size), Qt::Uninitialized);
    } catch (const std::bad_alloc &) {
        return failed(FileFailure::CannotRead, QStringLiteral("Too large to be held in memory"));
    }
    qint64 read = 0;
    while (read < size) {
        const qint64 got = file.read(result.bytes.data() + read, size - read);
        if (got < 0)
            return failed(FileFailure::CannotRead, file.errorString());
        if (got == 0)
            break; // the file shrank since it was opened
        read += got;
    }
    result.bytes.truncate(qsizetype(read));
    if (result.bytes.startsWith(Utf8ByteOrderMark))
        result.bytes.remove(0, Utf8ByteOrderMark.size());
    return result;
}
