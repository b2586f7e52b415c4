#pragma once

#include <QStringList>
#include <QtGlobal>

#include <sys/resource.h>

// While the object lives, no file the process writes may grow past `bytes`:
// a write beyond fails as on a full disk (once the program has set the
// signal of the limit aside, as it does before it writes).
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_before{};
};

// The names in a folder, files, links and folders alike, hidden ones too:
// a write that failed must leave nothing behind.
QStringList folderEntries(const QString &folder);
