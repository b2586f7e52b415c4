// Saving never costs the user the file that was there: a log, "ADIF.ini" at
// the first start and the catalogue save all write a new file beside the old
// one, which takes its place only once it is complete. Here the writer on its
// own, the program at a file-size limit, and a save killed half-way.

#include "app/Programm.h"
#include "catalogue/Kataloge.h"
#include "platform/AnsiText.h"
#include "platform/Dialogs.h"
#include "platform/Environment.h"
#include "support/CatalogueWindow.h"
#include "support/FileSizeLimit.h"
#include "support/ProgramFixture.h"
#include "table/FrmMain.h"
#include "table/LogTab.h"
#include "table/ModMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray Alt = "CALL,MODE\r\nDL1ABC,SSB\r\n";
const QByteArray Neu = "CALL,MODE\r\nOE3XYZ,CW\r\n";

// What a path holds before the writer comes.
enum Vorher { Nichts, Datei, DateiNur0640, Verknuepfung };

QFileDevice::Permissions rechte0640()
{
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
           | QFileDevice::ReadGroup;
}

// The three steps of a save over a catalogue of three fields: open the
// catalogue window, load the 1.0 list, save.
void katalogSpeichern(ProgramFixture &programm)
{
    FrmADIF *fenster = katalogOeffnen(programm);
    klicken(fenster, "CbADIFv1");
    klicken(fenster, "btINISpeichern");
}

// ---- The child process of the killed saves ----

// A full log, 65000 records of 39 named columns, filled a packed row at a
// time, so that the child spends its time on the save.
void LogVollFuellen(FrmMain &f)
{
    QStringList namen{QStringLiteral("0")};
    for (int k = 1; k <= 39; ++k)
        namen << QStringLiteral("F%1").arg(k);
    LogTab.setRow(0, namen);
    QByteArray felder;
    for (int k = 1; k <= 39; ++k)
        felder += LogTable::Zelltrenner + QByteArray::number(k) + ",Jürgen €";
    for (int r = 1; r <= LogTable::LetzteZeile; ++r)
        LogTab.setPackedRow(r, QByteArray::number(r) + felder);
    f.LblAnzSp->setText(QStringLiteral("39"));
    f.LblLDSNr->setText(QString::number(LogTable::LetzteZeile));
}

// Saves a full log of 65000 records and 39 columns through a menu command,
// over the file at `datei`, as the user would after answering "Ja". The line
// "saving" on standard output tells the parent that the save begins.
int speichernImKindprozess(const QString &menue, const QString &programmOrdner, const QString &datei)
{
    ProgrammZuruecksetzen();
    setProgramFolder(programmOrdner);
    setClock([] { return QDateTime(QDate(2024, 3, 15), QTime(18, 30, 5)); });
    ScriptedDialogs boxes;
    const std::unique_ptr<FrmMain> hauptfenster = HauptfensterStarten();
    FrmMain &fenster = *hauptfenster;
    LogVollFuellen(fenster);
    boxes.chooseFile(datei);
    boxes.answer(BoxAnswer::Yes);
    std::fputs("saving\n", stdout);
    std::fflush(stdout);
    fenster.findChild<QAction *>(menue)->trigger();
    return boxes.messageIcons().contains(BoxIcon::Critical) ? 1 : 0;
}

QString KindArgument()
{
    return QStringLiteral("--save-in-child");
}

} // namespace

class TestSafeSave : public QObject {
    Q_OBJECT
private slots:
    void writerReplacesOnlyWhenComplete_data();
    void writerReplacesOnlyWhenComplete();
    void writerRefusesWhatIsNoRegularFile_data();
    void writerRefusesWhatIsNoRegularFile();
    void writerNotCommittedLeavesNothing();
    void writerAtAFileSizeLimitKeepsTheOldFile();
    void catalogueSaveAtAFileSizeLimitKeepsTheOldFile();
    void firstStartAtAFileSizeLimitLeavesNoCutCatalogue();
    void killedSaveLeavesTheOldOrTheNewFile_data();
    void killedSaveLeavesTheOldOrTheNewFile();
};

void TestSafeSave::writerReplacesOnlyWhenComplete_data()
{
    QTest::addColumn<int>("vorher");
    QTest::newRow("a new name") << int(Nichts);
    QTest::newRow("an existing file") << int(Datei);
    QTest::newRow("an existing file keeps its permissions") << int(DateiNur0640);
    QTest::newRow("a link is written through and stays a link") << int(Verknuepfung);
}

void TestSafeSave::writerReplacesOnlyWhenComplete()
{
    QFETCH(int, vorher);
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("log.csv"));
    const QString ziel = dir.filePath(QStringLiteral("ziel.csv"));
    switch (Vorher(vorher)) {
    case Nichts:
        break;
    case Datei:
        writeFile(pfad, Alt);
        break;
    case DateiNur0640:
        writeFile(pfad, Alt);
        QVERIFY(QFile::setPermissions(pfad, rechte0640()));
        break;
    case Verknuepfung:
        writeFile(ziel, Alt);
        QVERIFY(QFile::link(ziel, pfad));
        break;
    }
    const QStringList eintraege = folderEntries(dir.path());

    AnsiWriter writer;
    QVERIFY(writer.open(pfad));
    QVERIFY(writer.write(Neu));
    // Until the commit the old file is untouched.
    QCOMPARE(readFile(pfad), Vorher(vorher) == Nichts ? QByteArray() : Alt);
    QCOMPARE(QFileInfo::exists(pfad), Vorher(vorher) != Nichts);
    QVERIFY(writer.commit());

    QCOMPARE(readFile(pfad), Neu);
    QCOMPARE(folderEntries(dir.path()), Vorher(vorher) == Nichts ? QStringList{"log.csv"} : eintraege);
    QCOMPARE(QFileInfo(pfad).isSymLink(), Vorher(vorher) == Verknuepfung);
    if (Vorher(vorher) == Verknuepfung)
        QCOMPARE(readFile(ziel), Neu);
    if (Vorher(vorher) == DateiNur0640)
        QCOMPARE(QFile::permissions(pfad), rechte0640());
    // A new file gets what any new file of the user gets, not a temporary file's private rights.
    if (Vorher(vorher) == Nichts) {
        const mode_t maske = ::umask(0);
        ::umask(maske);
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(pfad).constData(), &status), 0);
        QCOMPARE(status.st_mode & 0777, 0666 & ~maske);
    }
}

void TestSafeSave::writerRefusesWhatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("art");
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a pipe") << "pipe";
    QTest::newRow("a link to a folder") << "link to folder";
    QTest::newRow("links in a circle") << "circle";
    QTest::newRow("a device") << "device";
}

void TestSafeSave::writerRefusesWhatIsNoRegularFile()
{
    QFETCH(QString, art);
    QTemporaryDir dir;
    QString pfad = dir.filePath(QStringLiteral("log.csv"));
    if (art == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(pfad));
    } else if (art == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(QFile::encodeName(pfad).constData(), 0600), 0);
    } else if (art == QLatin1String("link to folder")) {
        QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("ordner"))));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("ordner")), pfad));
    } else if (art == QLatin1String("circle")) {
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("b")), pfad));
        QVERIFY(QFile::link(pfad, dir.filePath(QStringLiteral("b"))));
    } else {
        pfad = QStringLiteral("/dev/null");
    }
    const QStringList eintraege = folderEntries(dir.path());

    QVERIFY(!replaceable(pfad));
    AnsiWriter writer;
    QVERIFY(!writer.open(pfad));
    QVERIFY(!writer.write(Neu));
    QVERIFY(!writer.commit());

    QCOMPARE(folderEntries(dir.path()), eintraege);
    if (art != QLatin1String("circle") && art != QLatin1String("device"))
        QVERIFY(!QFileInfo(QFileInfo(pfad).canonicalFilePath()).isFile());
}

void TestSafeSave::writerNotCommittedLeavesNothing()
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("log.csv"));
    writeFile(pfad, Alt);
    {
        AnsiWriter writer;
        QVERIFY(writer.open(pfad));
        QVERIFY(writer.write(Neu));
    }
    QCOMPARE(readFile(pfad), Alt);
    QCOMPARE(folderEntries(dir.path()), QStringList{"log.csv"});
}

void TestSafeSave::writerAtAFileSizeLimitKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("log.csv"));
    writeFile(pfad, Alt);
    const QByteArray block(AnsiWriter::BlockSize, 'x');
    AnsiWriter writer;
    {
        const FileSizeLimit limit(3 * AnsiWriter::BlockSize / 2);
        QVERIFY(writer.open(pfad));
        QVERIFY(writer.write(block));
        QVERIFY(!writer.write(block));
        QVERIFY(!writer.ok());
    }
    QVERIFY(!writer.commit());
    QCOMPARE(readFile(pfad), Alt);
    QCOMPARE(folderEntries(dir.path()), QStringList{"log.csv"});
}

// The catalogue and the selectors were already taken over when the write
// failed, and the message says so; the file stays as it was.
void TestSafeSave::catalogueSaveAtAFileSizeLimitKeepsTheOldFile()
{
    ProgramFixture programm(gewoehnlicherStart(katalogDatei(3)));
    const QString ini = programm.programDir() + QStringLiteral("/ADIF.ini");
    const QStringList eintraege = folderEntries(programm.programDir());
    {
        const FileSizeLimit limit(200);
        katalogSpeichern(programm);
    }
    QCOMPARE(programm.boxes.messageIcons(), QList<BoxIcon>{BoxIcon::Critical});
    QCOMPARE(programm.boxes.messageTitles(), QStringList{"ADIF.ini speichern"});
    QVERIFY2(programm.boxes.messageTexts().constFirst().contains(
                 QStringLiteral("konnte nicht geschrieben werden; sie blieb, wie sie war.")),
             qPrintable(programm.boxes.messageTexts().constFirst()));
    QCOMPARE(readFile(ini), katalogDatei(3));
    QCOMPARE(folderEntries(programm.programDir()), eintraege);
}

// A first start that cannot write the whole new catalogue leaves none at
// all, rather than a cut one that the next start would take for whole.
void TestSafeSave::firstStartAtAFileSizeLimitLeavesNoCutCatalogue()
{
    std::optional<FileSizeLimit> limit;
    ProgramFixture programm([&](const QString &) { limit.emplace(2000); });
    limit.reset();

    QVERIFY(!QFileInfo::exists(programm.programDir() + QStringLiteral("/ADIF.ini")));
    QCOMPARE(programm.boxes.messages().size(), 1);
    QVERIFY2(programm.boxes.messageTexts().constFirst().contains(QStringLiteral("konnte nicht angelegt werden.")),
             qPrintable(programm.boxes.messageTexts().constFirst()));
    // The start goes on with the built-in list, the blank entry and its 31 marked fields.
    QCOMPARE(programm.control<QComboBox>(QStringLiteral("CbSp1(1)"))->count(), 32);
    QCOMPARE(IniKatalog[165].Feldname, QStringLiteral("WWFF_REF"));
}

void TestSafeSave::killedSaveLeavesTheOldOrTheNewFile_data()
{
    QTest::addColumn<QString>("menue");
    QTest::addColumn<QString>("name");
    QTest::newRow("ADI") << "menADISpeichern" << "log.adi";
    QTest::newRow("CSV") << "menCSVSpeichern" << "log.csv";
}

// A crash or a power cut in the middle of a save, as a kill after a spread
// of delays, leaves the old file or the whole new one, never a mix.
void TestSafeSave::killedSaveLeavesTheOldOrTheNewFile()
{
    QFETCH(QString, menue);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString programmOrdner = dir.filePath(QStringLiteral("programm"));
    const QString ordner = dir.filePath(QStringLiteral("logs"));
    QVERIFY(QDir().mkpath(programmOrdner));
    const QString datei = ordner + QLatin1Char('/') + name;

    const auto starten = [&](QProcess &kind) {
        kind.start(QCoreApplication::applicationFilePath(), {KindArgument(), menue, programmOrdner, datei});
        return kind.waitForStarted(30000) && kind.waitForReadyRead(60000)
               && kind.readLine().startsWith("saving");
    };

    // The whole new file, from a save that runs to its end.
    writeFile(datei, Alt);
    QProcess ganz;
    QElapsedTimer uhr;
    if (!starten(ganz))
        QSKIP("the test cannot run a save of its own in a child process here");
    uhr.start();
    QVERIFY(ganz.waitForFinished(120000));
    const qint64 dauer = uhr.elapsed();
    QCOMPARE(ganz.exitStatus(), QProcess::NormalExit);
    QCOMPARE(ganz.exitCode(), 0);
    const QByteArray neu = readFile(datei);
    QVERIFY(neu.size() > 4 * 1024 * 1024);

    constexpr int Versuche = 8;
    int alte = 0;
    int neue = 0;
    int uebrig = 0;
    for (int i = 0; i < Versuche; ++i) {
        writeFile(datei, Alt);
        QProcess kind;
        QVERIFY(starten(kind));
        // The last kills come after the save has ended.
        QThread::msleep(quint64(dauer * i / (Versuche - 2)));
        kind.kill();
        QVERIFY(kind.waitForFinished(30000));
        const QByteArray jetzt = readFile(datei);
        QVERIFY2(jetzt == Alt || jetzt == neu,
                 qPrintable(QStringLiteral("kill %1: %2 bytes").arg(i).arg(jetzt.size())));
        // A kill leaves no file of its own where the system has unnamed new
        // files; elsewhere, or in the instant between naming the new file and
        // renaming it, the new file may stay beside the old, under a name of its own.
        for (const QString &eintrag : folderEntries(ordner)) {
            QVERIFY2(eintrag == name || eintrag.startsWith(name + QLatin1Char('.')), qPrintable(eintrag));
            if (eintrag != name) {
                ++uebrig;
                QFile::remove(ordner + QLatin1Char('/') + eintrag);
            }
        }
        (jetzt == neu ? neue : alte) += 1;
    }
    qInfo("save of %lld ms: %d kills left the old file, %d the new; %d left a new file beside it", dauer, alte,
          neue, uebrig);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList argumente = QCoreApplication::arguments();
    if (argumente.size() == 5 && argumente.at(1) == KindArgument())
        return speichernImKindprozess(argumente.at(2), argumente.at(3), argumente.at(4));
    TestSafeSave test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_safesave.moc"
