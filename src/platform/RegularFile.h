#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <algorithm>
#include <vector>

// Why a file could not be read.
enum class FileFailure {
    None,
    NotARegularFile, // a folder, a pipe, a device: nothing a log or a catalogue can be read from
    CannotOpen,
    CannotRead,
};

// A regular file read a window at a time, for the readers of logs: a log has
// to fit into memory beside the table it fills, so the file itself is never
// held whole, however large it is. Anything but a regular file is refused
// before it is read: a pipe would wait for a writer and a device such as
// /dev/zero never ends. A UTF-8 byte-order mark at its start is no part of
// its bytes, position 0 is the byte after it: spreadsheets write one, and in
// the code page it would read as three letters of the first name.
//
// A read that fails, or a file that shrinks while it is read, sets failure()
// to CannotRead; the bytes handed out from then on are zeros, so that a scan
// still runs to its end, and the reader refuses what it read.
class FileWindow {
public:
    // Large enough that a log is read in few system calls, small beside any log.
    static constexpr qint64 DefaultSize = 256 * 1024;
    explicit FileWindow(qint64 windowSize = DefaultSize) : m_windowSize(std::max<qint64>(windowSize, 1)) {}

    // False for anything but a regular file that can be opened; failure() tells why.
    bool open(const QString &path);
    FileFailure failure() const { return m_failure; }
    QString errorString() const { return m_error; }

    // The file's size without the byte-order mark, as it was when opened.
    qint64 size() const { return m_size; }

    // Bytes from `from` on, up to `to` at most: as many as lie in the window
    // in one piece, and at least one when from < to. A view stays valid only
    // until the next call.
    QByteArrayView piece(qint64 from, qint64 to)
    {
        if (from >= m_start && from < m_start + m_length)
            return QByteArrayView(m_window.data() + (from - m_start), std::min(to, m_start + m_length) - from);
        return loadedPiece(from, to);
    }
    // Bytes before `to`, from `from` on at most: as many as lie in the window
    // in one piece, and at least one when from < to.
    QByteArrayView pieceBefore(qint64 from, qint64 to);
    // All bytes from `from` to `to` in one piece; meant for short ranges, as
    // the window grows to hold a longer one.
    QByteArrayView range(qint64 from, qint64 to)
    {
        if (from >= m_start && to <= m_start + m_length)
            return QByteArrayView(m_window.data() + (from - m_start), to - from);
        return loadedRange(from, to);
    }

private:
    QByteArrayView loadedPiece(qint64 from, qint64 to);
    QByteArrayView loadedRange(qint64 from, qint64 to);
    // Fills the window from `from` on with at least `minimum` bytes (fewer at
    // the end of the file), keeping what it already holds of them.
    void load(qint64 from, qint64 minimum);
    void readAt(qint64 from, char *into, qint64 count);

    qint64 m_windowSize;
    QFile m_file;
    qint64 m_skipped = 0; // the byte-order mark before position 0
    qint64 m_size = 0;
    std::vector<char> m_window;
    qint64 m_start = 0;  // the position of the window's first byte
    qint64 m_length = 0; // the bytes it holds
    FileFailure m_failure = FileFailure::None;
    QString m_error;
};
