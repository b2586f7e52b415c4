// Measures how long the main road takes on a full-size log and how much
// memory the table holds: a 65000 x 39 text log is read and shown, written
// as an ADI file and as a text log, the ADI file is read back, and the table
// is emptied again.
//
// Run: QT_QPA_PLATFORM=offscreen build/bench/velmarin_bench [records] [columns]

#include "logfiles/AdiReader.h"
#include "logfiles/AdiWriter.h"
#include "logfiles/TextLogWriter.h"
#include "logfiles/TextLogReader.h"
#include "platform/Dialogs.h"
#include "platform/Environment.h"
#include "table/FrmMain.h"
#include "table/ModMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

namespace {

// Answers every box with its default and counts them, so the benchmark runs unattended.
class SilentDialogs : public Dialogs {
public:
    BoxAnswer messageBox(const QString &text, BoxIcon, BoxButtons buttons, BoxAnswer defaultButton,
                         const QString &) override
    {
        lastText = text;
        return buttons == BoxButtons::Ok ? BoxAnswer::Ok : defaultButton;
    }
    QString inputBox(const QString &, const QString &, const QString &) override { return QString(); }
    bool openFile(FileDialogSettings &) override { return false; }
    bool saveFile(FileDialogSettings &) override { return false; }
    QString lastText;
};

qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

void writeLog(const QString &path, int records, int columns)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    static const char *const names[] = {"CALL", "QSO_DATE", "TIME_ON", "BAND", "MODE", "RST_SENT", "RST_RCVD"};
    QByteArray line;
    for (int c = 0; c < columns; ++c) {
        if (c > 0)
            line += ',';
        line += c < 7 ? QByteArray(names[c]) : QByteArray("FIELD_") + QByteArray::number(c);
    }
    file.write(line + "\r\n");
    for (int r = 1; r <= records; ++r) {
        line.clear();
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                line += ',';
            switch (c) {
            case 0: line += "DL" + QByteArray::number(r % 10) + "ABC"; break;
            case 1: line += "2024" + QByteArray::number(1000 + r % 1231).right(4); break;
            case 2: line += QByteArray::number(100000 + r % 235959).right(6); break;
            case 3: line += "20M"; break;
            case 4: line += "SSB"; break;
            default: line += QByteArray::number((r * 31 + c) % 1000); break;
            }
        }
        file.write(line + "\r\n");
    }
}

double ms(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int records = argc > 1 ? atoi(argv[1]) : 65000;
    const int columns = argc > 2 ? atoi(argv[2]) : 39;

    QTemporaryDir dir;
    setProgramFolder(dir.path());
    SilentDialogs boxes;
    setDialogs(&boxes);
    const qint64 rssStart = residentKiB();
    FrmMain window;

    const QString csv = dir.filePath(QStringLiteral("log.csv"));
    writeLog(csv, records, columns);
    const qint64 fileSize = QFileInfo(csv).size();
    const qint64 rssBeforeLoad = residentKiB();

    QElapsedTimer timer;
    timer.start();
    TextLogLaden(csv);
    const double loadMs = ms(timer);
    const qint64 tableBytes = LogTab.memoryUsed();
    const qint64 rssAfterLoad = residentKiB();

    const QString adi = dir.filePath(QStringLiteral("log.adi"));
    timer.restart();
    ADIDateiSchreiben(adi);
    const double writeMs = ms(timer);

    const QString txt = dir.filePath(QStringLiteral("log.txt"));
    timer.restart();
    TextLogSchreiben(txt);
    const double writeTxtMs = ms(timer);

    timer.restart();
    ADIDateiLaden(adi);
    const double readAdiMs = ms(timer);
    const qint64 adiTableBytes = LogTab.memoryUsed();

    timer.restart();
    LogTab.clear();
    const double clearMs = ms(timer);

    std::printf("log: %d records x %d columns, %lld bytes\n", records, columns, fileSize);
    std::printf("read text log:  %8.1f ms (last record %s)\n", loadMs, qPrintable(window.LblLDSNr->text()));
    std::printf("table memory:   %8.1f MiB (%.2f x file size)\n", tableBytes / 1048576.0,
                double(tableBytes) / double(fileSize));
    std::printf("resident: start %lld KiB, before load %lld KiB, after load %lld KiB (+%.2f x file size)\n",
                rssStart, rssBeforeLoad, rssAfterLoad,
                double(rssAfterLoad - rssBeforeLoad) * 1024.0 / double(fileSize));
    std::printf("write ADI file: %8.1f ms (%lld bytes)\n", writeMs, QFileInfo(adi).size());
    std::printf("write text log: %8.1f ms (%lld bytes)\n", writeTxtMs, QFileInfo(txt).size());
    std::printf("read ADI file:  %8.1f ms (last row %s, table %.1f MiB)\n", readAdiMs,
                qPrintable(window.LblLDSNr->text()), adiTableBytes / 1048576.0);
    std::printf("empty table:    %8.1f ms\n", clearMs);
    setDialogs(nullptr);
    return 0;
}
