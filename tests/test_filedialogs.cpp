/*
 * Exercises the file commands of DateiBefehle and the helpers around their dialogs. Each test
 * builds a ProgramFixture whose boxes are scripted in advance with chosen files, cancels and
 * Yes/No answers, and which records every box shown. befehl takes a command from the table and
 * swaps its ausfuehren for merken, so no real reader or writer runs and aufrufe records what would
 * have been handed over. All commands share the settings in CoDiDatei, which is why init resets
 * it, together with aufrufe, before every test. The last slots check DateiVorhanden, bareFileName
 * and qtFilters directly, and drive a real Qt save dialog with a timer.
 */
#include "logfiles/FileCommands.h"
#include "platform/Environment.h"
#include "support/ProgramFixture.h"
#include "table/ModMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Stands in for a reader or writer: records the path it was given and how
// many bytes the file held at that moment (-1: no file).
struct Aufruf {
    QString datei;
    qint64 groesse;
};
// Global so that merken, which receives only a path, can append to it; init empties it before each
// test.
QList<Aufruf> aufrufe;

void merken(const QString &datei)
{
    const QFileInfo info(datei);
    // The size is taken at the moment of the call, which lets a test tell an existing file handed
    // over as it is from a new path: "QSO data" gives 8, and a path with no file gives -1.
    aufrufe << Aufruf{datei, info.exists() ? info.size() : -1};
}

// A command of the table with the recorder in place of its reader or writer.
DateiBefehl befehl(const QString &name)
{
    for (const DateiBefehl &b : DateiBefehle) {
        if (QLatin1String(b.name) == name) {
            // A copy, so the table itself keeps its real callback for every other test.
            DateiBefehl kopie = b;
            kopie.ausfuehren = merken;
            return kopie;
        }
    }
    // qFatal aborts the whole test run, so the function never returns without a command.
    qFatal("no command %s", qPrintable(name));
}

void ausfuehren(const QString &name)
{
    DateiBefehlAusfuehren(befehl(name));
}

// Keeps only the open and save dialogs in the order shown and drops message boxes, so an index
// counts dialogs alone.
QList<ShownBox> dialoge(const ScriptedDialogs &boxes)
{
    QList<ShownBox> gezeigt;
    for (const ShownBox &box : boxes.shown)
        if (box.kind == ShownBox::Open || box.kind == ShownBox::Save)
            gezeigt << box;
    return gezeigt;
}

// Only the end of the overwrite question is fixed; its beginning names the file, as
// overwriteQuestion shows in full, so fragen matches with endsWith.
const QString Vorhanden = QStringLiteral("Soll die Datei überschrieben werden (JA / NEIN)");
// The title expected on a save dialog that is reopened after the overwrite question is answered
// No.
const QString AndererName = QStringLiteral("Bitte anderen Dateinamen oder Speicherort wählen");

int fragen(const ScriptedDialogs &boxes)
{
    // Counts the overwrite questions among the message boxes; each matching box adds one through
    // the bool-to-int conversion.
    int anzahl = 0;
    for (const ShownBox &box : boxes.messages())
        anzahl += box.text.endsWith(Vorhanden);
    return anzahl;
}

// A socket on disk: a file that nobody, not even the administrator, can open.
bool socketAnlegen(const QString &pfad)
{
    // Binding an AF_UNIX stream socket to pfad creates a socket node at that path, which remains
    // on disk after the descriptor is closed.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(pfad);
    // sun_path has a fixed size and must keep room for the terminating zero. adresse{} starts
    // zeroed, so after the copy the byte after the name is already 0.
    if (size_t(name.size()) >= sizeof(adresse.sun_path)) {
        ::close(fd);
        return false;
    }
    std::copy(name.begin(), name.end(), adresse.sun_path);
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr *>(&adresse), sizeof(adresse)) == 0;
    ::close(fd);
    return ok;
}

} // namespace

// Each slot builds its own ProgramFixture; only CoDiDatei and aufrufe outlive a test, and init
// resets both.
class TestFileDialogs : public QObject {
    Q_OBJECT
private slots:
    void init();
    void eachCommandSetsUpItsDialog_data();
    void eachCommandSetsUpItsDialog();
    void cancelEndsWithTheNoFileMessage_data();
    void cancelEndsWithTheNoFileMessage();
    void dialogStateIsSharedByAllCommands();
    void saveToANewNameAsksNothing();
    void overwriteQuestion();
    void saveOverAnExistingFile_data();
    void saveOverAnExistingFile();
    void fileThatCannotBeEmptiedIsReported_data();
    void fileThatCannotBeEmptiedIsReported();
    void fileTest_data();
    void fileTest();
    void bareFileNameOfAPath_data();
    void bareFileNameOfAPath();
    void filtersInQtForm_data();
    void filtersInQtForm();
    void qtSaveDialogLeavesTheOverwriteQuestionToTheProgram();
};

void TestFileDialogs::init()
{
    // QtTest calls init before each test, so no command starts with a file name or folder left
    // behind by an earlier test.
    CoDiDatei = FileDialogSettings();
    aufrufe.clear();
}

void TestFileDialogs::eachCommandSetsUpItsDialog_data()
{
    // Columns: the command, whether a save dialog is expected, the expected title, the filter in
    // its bar-separated form, the default extension, and whether the preset name is cleared.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("speichern");
    QTest::addColumn<QString>("titel");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("erweiterung");
    QTest::addColumn<bool>("nameLeer");

    QTest::newRow("ADI open") << "menADI_open" << false << "*.ADI-Log-Datei öffnen"
                              << "*.ADI (ADI-Datei)|*.adi|*.* (alle Dateien)|*.*|" << "ADI" << false;
    QTest::newRow("ASCII open") << "menASCII_open" << false << "*.ASCII-Log-Datei öffnen"
                                << "*.ASCII (ASCII-Datei)|*.ascii|*.* (alle Dateien)|*.*|" << "ASCII" << false;
    QTest::newRow("CSV open") << "menCSV_open" << false << "*.CSV-Log-Datei öffnen"
                              << "*.CSV (CSV-Datei)|*.csv|*.* (alle Dateien)|*.*|" << "CSV" << false;
    QTest::newRow("TXT open") << "menTXT_open" << false << "*.TXT-Log-Datei öffnen"
                              << "*.TXT (TXT-Datei)|*.txt|*.* (alle Dateien)|*.*|" << "TXT" << false;
    QTest::newRow("ADI save starts with an empty name")
        << "menADISpeichern" << true << "Daten als ADI-Log-Datei speichern"
        << "*.ADI (ADIF-Datei)|*.adi|*.* (alle Dateien)|*.*|" << "ADI" << true;
    QTest::newRow("ASCII save starts with an empty name")
        << "menASCIIspeichern" << true << "*.ASCII-Log-Datei speichern"
        << "*.ASCII (ASCII-Datei)|*.ascii|*.* (alle Dateien)|*.*|" << "ASCII" << true;
    QTest::newRow("CSV save keeps the last name, its pattern in upper case")
        << "menCSVSpeichern" << true << "*.CSV-Log-Datei speichern"
        << "*.CSV (CSV-Datei)|*.CSV|*.* (alle Dateien)|*.*|" << "CSV" << false;
    QTest::newRow("TXT save keeps the last name")
        << "menTXTspeichern" << true << "*.TXT-Log-Datei speichern"
        << "*.TXT (TXT-Datei)|*.txt|*.* (alle Dateien)|*.*|" << "TXT" << false;
}

void TestFileDialogs::eachCommandSetsUpItsDialog()
{
    QFETCH(QString, name);
    QFETCH(bool, speichern);
    QFETCH(QString, titel);
    QFETCH(QString, filter);
    QFETCH(QString, erweiterung);
    QFETCH(bool, nameLeer);

    ProgramFixture p;
    // vorher is preset as the last chosen name. The script then picks gewaehlt, whose .log
    // extension differs from every filter, showing that the path reaches the callback unchanged.
    const QString vorher = p.path(QStringLiteral("last-chosen.csv"));
    const QString gewaehlt = p.path(QStringLiteral("chosen.log"));
    CoDiDatei.fileName = vorher;
    p.boxes.chooseFile(gewaehlt);
    ausfuehren(name);

    // The test expects the command to set AppPfad to the program folder, which also becomes the
    // dialog's initial folder.
    QCOMPARE(AppPfad, p.programDir());
    QCOMPARE(p.boxes.shown.size(), 1);
    const ShownBox box = p.boxes.shown.constFirst();
    QCOMPARE(box.kind, speichern ? ShownBox::Save : ShownBox::Open);
    QCOMPARE(box.dialog.title, titel);
    QCOMPARE(box.dialog.initialDir, p.programDir());
    QCOMPARE(box.dialog.filter, filter);
    QCOMPARE(box.dialog.defaultExt, erweiterung);
    // ADI and ASCII save clear the preset; all other commands show vorher.
    QCOMPARE(box.dialog.fileName, nameLeer ? QString() : vorher);
    QCOMPARE(aufrufe.size(), 1);
    QCOMPARE(aufrufe.constFirst().datei, gewaehlt);
}

void TestFileDialogs::cancelEndsWithTheNoFileMessage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("meldung");

    // ADI and ASCII save share one text; every other command has its own.
    const QString keinName = QStringLiteral("Kein Dateinamen ausgewählt.\r\nVorgang wird abgebrochen.");
    QTest::newRow("ADI open") << "menADI_open" << "Keine ADI-Log-Datei ausgewählt.";
    QTest::newRow("ASCII open") << "menASCII_open" << "Keine Log-Datei ausgewählt.";
    QTest::newRow("CSV open") << "menCSV_open" << "Keine Log-Datei ausgewählt.";
    QTest::newRow("TXT open") << "menTXT_open" << "Keine TXT-Log-Datei ausgewählt.";
    QTest::newRow("ADI save") << "menADISpeichern" << keinName;
    QTest::newRow("ASCII save") << "menASCIIspeichern" << keinName;
    QTest::newRow("CSV save") << "menCSVSpeichern" << "Keine CSV_Log-Datei ausgewählt.";
    QTest::newRow("TXT save") << "menTXTspeichern" << "Keine TXT_Log-Datei ausgewählt.";
}

void TestFileDialogs::cancelEndsWithTheNoFileMessage()
{
    QFETCH(QString, name);
    QFETCH(QString, meldung);

    ProgramFixture p;
    // A preset name does not count as a choice.
    CoDiDatei.fileName = p.path(QStringLiteral("preset.csv"));
    p.boxes.cancelFile();
    ausfuehren(name);

    // Cancelling must not reach the reader or writer, and exactly one plain OK message follows.
    QCOMPARE(aufrufe.size(), 0);
    QCOMPARE(p.boxes.messages().size(), 1);
    const ShownBox box = p.boxes.messages().constFirst();
    QCOMPARE(box.text, meldung);
    QCOMPARE(box.icon, BoxIcon::None);
    QCOMPARE(box.buttons, BoxButtons::Ok);
    QCOMPARE(box.title, QStringLiteral("Log-Datei auswählen"));
}

void TestFileDialogs::dialogStateIsSharedByAllCommands()
{
    ProgramFixture p;
    const QString a = p.path(QStringLiteral("a.csv"));
    const QString b = p.path(QStringLiteral("b.adi"));
    const QString c = p.path(QStringLiteral("c.txt"));
    writeFile(c, "old");

    p.boxes.chooseFile(a);
    ausfuehren(QStringLiteral("menCSV_open"));
    p.boxes.chooseFile(a);
    ausfuehren(QStringLiteral("menTXT_open"));
    p.boxes.chooseFile(b);
    ausfuehren(QStringLiteral("menADISpeichern"));
    // Answering No presets the bare name; a cancel then leaves it for the next command.
    p.boxes.chooseFile(c);
    p.boxes.answer(BoxAnswer::No);
    p.boxes.cancelFile();
    ausfuehren(QStringLiteral("menCSVSpeichern"));
    p.boxes.chooseFile(a);
    ausfuehren(QStringLiteral("menASCII_open"));
    p.boxes.cancelFile();
    ausfuehren(QStringLiteral("menTXTspeichern"));
    p.boxes.cancelFile();
    ausfuehren(QStringLiteral("menASCIIspeichern"));

    QCOMPARE(p.boxes.unexpected, 0);
    const QList<ShownBox> d = dialoge(p.boxes);
    QCOMPARE(d.size(), 8);
    // The expected preset for each dialog, traced through the script. CSV open starts empty after
    // init, TXT open shows a from the choice before, and ADI save starts empty. CSV save shows b;
    // choosing the existing c and answering No reopens the dialog with the bare c.txt. The cancel
    // keeps that name, so ASCII open shows c.txt too. TXT save then shows a, and ASCII save starts
    // empty.
    const QStringList vorbelegt{QString(), a, QString(), b, QStringLiteral("c.txt"), QStringLiteral("c.txt"),
                                a, QString()};
    for (int i = 0; i < d.size(); ++i)
        QCOMPARE(d[i].dialog.fileName, vorbelegt[i]);
    // The fifth dialog is the reopened save dialog. The sixth belongs to a fresh command, which
    // gets its own title back despite the kept name.
    QCOMPARE(d[4].dialog.title, AndererName);
    QCOMPARE(d[5].dialog.title, QStringLiteral("*.ASCII-Log-Datei öffnen"));
}

void TestFileDialogs::saveToANewNameAsksNothing()
{
    ProgramFixture p;
    const QString neu = p.path(QStringLiteral("new.csv"));
    p.boxes.chooseFile(neu);
    ausfuehren(QStringLiteral("menCSVSpeichern"));

    // A path with no file raises no overwrite question.
    QCOMPARE(p.boxes.messages().size(), 0);
    QCOMPARE(aufrufe.size(), 1);
    QCOMPARE(aufrufe.constFirst().datei, neu);
    QCOMPARE(aufrufe.constFirst().groesse, qint64(-1)); // the writer creates it
}

void TestFileDialogs::overwriteQuestion()
{
    ProgramFixture p;
    // A path two folders deep, so the question below shows that only the bare file name is quoted.
    const QString datei = p.path(QStringLiteral("sub/folder/log.csv"));
    writeFile(datei, "old");
    p.boxes.chooseFile(datei);
    p.boxes.answer(BoxAnswer::Yes);
    ausfuehren(QStringLiteral("menCSVSpeichern"));

    QCOMPARE(p.boxes.messages().size(), 1);
    const ShownBox box = p.boxes.messages().constFirst();
    QCOMPARE(box.text, QStringLiteral("Die Datei \r\nlog.csv\r\nexistiert bereits an diesem Ort.\r\n"
                                      "Soll die Datei überschrieben werden (JA / NEIN)"));
    QCOMPARE(box.icon, BoxIcon::Exclamation);
    QCOMPARE(box.buttons, BoxButtons::YesNo);
    // Yes is the default button of the question.
    QCOMPARE(box.defaultButton, BoxAnswer::Yes);
    QCOMPARE(box.title, QStringLiteral("Velmarin"));
}

void TestFileDialogs::saveOverAnExistingFile_data()
{
    // Files chosen in turn: "old" exists, "new" does not, "" cancels.
    QTest::addColumn<QStringList>("gewaehlt");
    QTest::addColumn<QString>("antworten"); // J = Yes, N = No
    QTest::addColumn<QString>("geschrieben"); // the file handed to the writer, "" for none
    QTest::addColumn<QByteArray>("altBleibt"); // the old file's contents afterwards

    QTest::newRow("Yes hands the file to the writer as it is")
        << QStringList{"old"} << "J" << "old" << QByteArray("QSO data");
    QTest::newRow("No reopens the dialog, and a new name is saved without a question")
        << QStringList{"old", "new"} << "N" << "new" << QByteArray("QSO data");
    QTest::newRow("No, then cancel ends the command and touches nothing")
        << QStringList{"old", ""} << "N" << "" << QByteArray("QSO data");
    QTest::newRow("the same name again asks again")
        << QStringList{"old", "old"} << "NJ" << "old" << QByteArray("QSO data");
}

void TestFileDialogs::saveOverAnExistingFile()
{
    QFETCH(QStringList, gewaehlt);
    QFETCH(QString, antworten);
    QFETCH(QString, geschrieben);
    QFETCH(QByteArray, altBleibt);

    ProgramFixture p;
    const QString alt = p.path(QStringLiteral("logs/old.adi"));
    writeFile(alt, "QSO data");
    // Queues the file choices in order, then the answers. A chosen name expands to
    // logs/<name>.adi, so "old" is the file written above.
    for (const QString &g : gewaehlt) {
        if (g.isEmpty())
            p.boxes.cancelFile();
        else
            p.boxes.chooseFile(p.path(QStringLiteral("logs/%1.adi").arg(g)));
    }
    for (const QChar a : antworten)
        p.boxes.answer(a == QLatin1Char('J') ? BoxAnswer::Yes : BoxAnswer::No);
    ausfuehren(QStringLiteral("menADISpeichern"));

    QCOMPARE(p.boxes.unexpected, 0);
    // One question per answer: every choice of the existing old.adi asks, while new.adi does not.
    QCOMPARE(fragen(p.boxes), antworten.size());
    QCOMPARE(readFile(alt), altBleibt);
    const QList<ShownBox> d = dialoge(p.boxes);
    QCOMPARE(d.size(), gewaehlt.size());
    // Every dialog after the first is a reopen after No, with the other-name title and the bare
    // name of the file just refused.
    for (int i = 1; i < d.size(); ++i) {
        QCOMPARE(d[i].dialog.title, AndererName);
        QCOMPARE(d[i].dialog.fileName, QStringLiteral("old.adi"));
    }
    if (geschrieben.isEmpty()) {
        QCOMPARE(aufrufe.size(), 0);
        // A cancel after No ends with the no-file message, whose title matches the one in
        // cancelEndsWithTheNoFileMessage.
        QCOMPARE(p.boxes.messages().constLast().title, QStringLiteral("Log-Datei auswählen"));
        return;
    }
    QCOMPARE(aufrufe.size(), 1);
    QCOMPARE(aufrufe.constFirst().datei, p.path(QStringLiteral("logs/%1.adi").arg(geschrieben)));
    // The writer replaces the old file only once the new one is complete.
    QCOMPARE(aufrufe.constFirst().groesse, geschrieben == QLatin1String("old") ? 8 : -1);
}

void TestFileDialogs::fileThatCannotBeEmptiedIsReported_data()
{
    QTest::addColumn<QString>("art");
    QTest::newRow("a read-only file") << "read-only";
    QTest::newRow("a socket that no one can open") << "socket";
}

void TestFileDialogs::fileThatCannotBeEmptiedIsReported()
{
    QFETCH(QString, art);

    ProgramFixture p;
    const QString datei = p.path(QStringLiteral("locked.csv"));
    // Two kinds of file: a socket, which cannot be opened at all, and a read-only regular file.
    if (art == QLatin1String("socket")) {
        QVERIFY(socketAnlegen(datei));
    } else {
        writeFile(datei, "QSO data");
        QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        QFile probe(datei);
        // Opening for Append tests whether writing is possible without emptying the file, whose
        // contents are checked at the end.
        if (probe.open(QIODevice::WriteOnly | QIODevice::Append))
            QSKIP("this user writes read-only files all the same");
    }
    p.boxes.chooseFile(datei);
    p.boxes.answer(BoxAnswer::Yes);
    ausfuehren(QStringLiteral("menCSVSpeichern"));

    // The answer is Yes, yet the file cannot be opened for writing, so the writer is not called
    // and a critical message names the file.
    QCOMPARE(aufrufe.size(), 0);
    const ShownBox box = p.boxes.messages().constLast();
    QCOMPARE(box.icon, BoxIcon::Critical);
    QVERIFY2(box.text.contains(QLatin1String("locked.csv")), qPrintable(box.text));
    QVERIFY2(box.text.contains(QStringLiteral("kann nicht überschrieben werden.")), qPrintable(box.text));
    // A socket has no contents to read back, so only the regular file is compared.
    if (art != QLatin1String("socket"))
        QCOMPARE(readFile(datei), QByteArray("QSO data"));
}

void TestFileDialogs::fileTest_data()
{
    // DateiVorhanden is expected to be true for any existing regular file, whatever its size,
    // permissions or leading dot, and false for folders, missing paths, paths through a file and
    // the empty path.
    QTest::addColumn<QString>("art");
    QTest::addColumn<bool>("vorhanden");

    QTest::newRow("a file") << "file" << true;
    QTest::newRow("an empty file") << "empty" << true;
    QTest::newRow("a read-only file") << "read-only" << true;
    QTest::newRow("a hidden file") << "hidden" << true;
    QTest::newRow("a file named without a folder, from the current folder") << "relative" << true;
    QTest::newRow("a folder") << "folder" << false;
    QTest::newRow("a path that does not exist") << "missing" << false;
    QTest::newRow("a path through a file") << "through-file" << false;
    QTest::newRow("the empty path") << "empty-path" << false;
}

void TestFileDialogs::fileTest()
{
    QFETCH(QString, art);
    QFETCH(bool, vorhanden);

    ProgramFixture p;
    const QString datei = p.path(QStringLiteral("log.adi"));
    writeFile(datei, "x");
    writeFile(p.path(QStringLiteral("empty.adi")), "");
    writeFile(p.path(QStringLiteral(".hidden.adi")), "x");
    const QString readOnly = p.path(QStringLiteral("read-only.adi"));
    writeFile(readOnly, "x");
    // Owner read only, so the file exists but is not writable.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);

    const QString altesVerzeichnis = QDir::currentPath();
    // Makes the fixture folder current, so that the bare "log.adi" of the relative row resolves to
    // the file written above.
    QDir::setCurrent(p.path(QString()));
    const QHash<QString, QString> pfade{
        {"file", datei},
        {"empty", p.path(QStringLiteral("empty.adi"))},
        {"read-only", readOnly},
        {"hidden", p.path(QStringLiteral(".hidden.adi"))},
        {"relative", QStringLiteral("log.adi")},
        {"folder", p.path(QString())},
        {"missing", p.path(QStringLiteral("missing.adi"))},
        {"through-file", datei + QStringLiteral("/log.adi")},
        {"empty-path", QString()},
    };
    // Every art in the data has a key here; QHash::value would give an empty QString for any
    // other.
    const bool ergebnis = DateiVorhanden(pfade.value(art));
    // Restored before QCOMPARE, which returns from the slot on failure and would otherwise leave
    // the process in the fixture folder.
    QDir::setCurrent(altesVerzeichnis);
    QCOMPARE(ergebnis, vorhanden);
}

void TestFileDialogs::bareFileNameOfAPath_data()
{
    // bareFileName keeps the text after the last slash. A dot in a folder name is not taken as an
    // extension, a name without a folder comes back whole, and a trailing slash leaves an empty
    // name.
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<QString>("name");
    QTest::newRow("a path two folders deep") << "/home/dl1abc/logs/2023.adi" << "2023.adi";
    QTest::newRow("a dot in a folder name") << "/home/dl1abc/logs.old/contest" << "contest";
    QTest::newRow("a name without a folder") << "log.csv" << "log.csv";
    QTest::newRow("a path ending in a separator") << "/home/dl1abc/" << "";
}

void TestFileDialogs::bareFileNameOfAPath()
{
    QFETCH(QString, pfad);
    QFETCH(QString, name);
    QCOMPARE(bareFileName(pfad), name);
}

void TestFileDialogs::filtersInQtForm_data()
{
    // Each description|pattern pair becomes "description (patterns)", with every pattern joined by
    // its other-case twin and *.* turned into *. For example, "ADI|*.adi" gives "ADI (*.adi
    // *.ADI)", and the trailing bar is optional.
    QTest::addColumn<QString>("vb");
    QTest::addColumn<QStringList>("qt");
    QTest::newRow("lower-case pattern also finds upper-case names, all files become *")
        << "*.TXT (TXT-Datei)|*.txt|*.* (alle Dateien)|*.*|"
        << QStringList{"*.TXT (TXT-Datei) (*.txt *.TXT)", "*.* (alle Dateien) (*)"};
    QTest::newRow("upper-case pattern also finds lower-case names")
        << "*.CSV (CSV-Datei)|*.CSV|*.* (alle Dateien)|*.*|"
        << QStringList{"*.CSV (CSV-Datei) (*.CSV *.csv)", "*.* (alle Dateien) (*)"};
    QTest::newRow("several patterns split by semicolons")
        << "Logs|*.adi;*.csv|" << QStringList{"Logs (*.adi *.ADI *.csv *.CSV)"};
    QTest::newRow("no trailing bar") << "ADI|*.adi" << QStringList{"ADI (*.adi *.ADI)"};
}

void TestFileDialogs::filtersInQtForm()
{
    QFETCH(QString, vb);
    QFETCH(QStringList, qt);
    QCOMPARE(qtFilters(vb), qt);
}

void TestFileDialogs::qtSaveDialogLeavesTheOverwriteQuestionToTheProgram()
{
    // The file lives in a QTemporaryDir because no ProgramFixture is built here.
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("old.csv"));
    writeFile(datei, "QSO data");

    // With setDialogs(nullptr), the test expects dialogs() to show a real QFileDialog, which the
    // timer below answers.
    setDialogs(nullptr);
    FileDialogSettings einstellungen{QStringLiteral("*.CSV-Log-Datei speichern"), ordner.path(),
                                     QStringLiteral("*.CSV (CSV-Datei)|*.CSV|*.* (alle Dateien)|*.*|"),
                                     QStringLiteral("CSV"), QStringLiteral("old.csv")};
    // eigeneFrage records whether Qt showed a message box of its own; titel and filter record what
    // the dialog showed.
    bool eigeneFrage = false;
    QString titel;
    QStringList filter;
    // Closes whatever Qt shows on top; a question of Qt's own is a failure.
    QTimer waechter;
    // Runs every 20 ms while saveFile blocks in the dialog's own event loop.
    connect(&waechter, &QTimer::timeout, [&] {
        QWidget *oben = QApplication::activeModalWidget();
        if (auto *frage = qobject_cast<QMessageBox *>(oben)) {
            eigeneFrage = true;
            frage->reject();
        } else if (auto *dialog = qobject_cast<QFileDialog *>(oben)) {
            // titel is set only once the dialog has been answered. Seeing the dialog again means
            // accept did not close it, so rejecting it lets saveFile return and the checks below
            // fail.
            if (!titel.isEmpty()) { // still open after a question of its own: give up
                dialog->reject();
                return;
            }
            titel = dialog->windowTitle();
            filter = dialog->nameFilters();
            // Selects the existing file, the case in which a Qt save dialog could ask about
            // overwriting.
            dialog->selectFile(datei);
            // Queued, so that this watch goes on ticking while accept() runs.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }
    });
    waechter.start(20);
    const bool gewaehlt = dialogs().saveFile(einstellungen);
    waechter.stop();

    // No Qt question, a successful choice that lands in fileName, and an untouched file: the
    // question about overwriting is left to the commands.
    QVERIFY(!eigeneFrage);
    QVERIFY(gewaehlt);
    QCOMPARE(einstellungen.fileName, datei);
    QCOMPARE(titel, QStringLiteral("*.CSV-Log-Datei speichern"));
    // The dialog's filters are those that qtFilters builds from the bar-separated form.
    QCOMPARE(filter, qtFilters(einstellungen.filter));
    QCOMPARE(readFile(datei), QByteArray("QSO data"));
}

// QTEST_MAIN creates the application object that the real file dialog needs.
QTEST_MAIN(TestFileDialogs)
#include "test_filedialogs.moc"
