/*
 * Tests the Windows-1252 text functions and the file access they are used with. fromAnsi and
 * toAnsi are checked against Qt's own windows-1252 codec and against fixed bytes, with "?" for
 * each character the code page lacks. FileWindow opens only regular files, drops a leading UTF-8
 * byte-order mark, and hands out the file's bytes through piece, pieceBefore and range at every
 * window size tried. forEachLine walks such a window line by line and stops when its callback
 * returns false. AnsiWriter writes CR LF lines and reports a failure through writeLine, commit and
 * ok.
 */
#include "platform/AnsiText.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Writes the bytes to file.txt in the folder, replacing any earlier file of that name. It returns
// the path even when the file could not be opened, so a failed write shows up when the caller
// opens that path.
QString schreiben(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("file.txt"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

} // namespace

class TestAnsiText : public QObject {
    Q_OBJECT
private slots:
    void everyByteRoundTrips();
    void codePageIsQtsWindows1252();
    void windows1252IsNotLatin1_data();
    void windows1252IsNotLatin1();
    void missingCharactersBecomeOneQuestionMark_data();
    void missingCharactersBecomeOneQuestionMark();
    void regularFileKeepsItsBytes_data();
    void regularFileKeepsItsBytes();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void linesAreKeptUpToALimit_data();
    void linesAreKeptUpToALimit();
    void aReaderMayPassLinesUnread();
    void writerEndsLinesWithCrLf();
    void writerReportsAFullDisk();
    void fileWindowGivesTheBytesOfTheFile_data();
    void fileWindowGivesTheBytesOfTheFile();
    void fileWindowOpensOnlyRegularFiles();
    void fileThatShrinksWhileReadIsAFailure();
    void linesOfAFileAreReadAWindowAtATime_data();
    void linesOfAFileAreReadAWindowAtATime();
};

void TestAnsiText::everyByteRoundTrips()
{
    // Byte 0 is left out here; each other byte decodes to exactly one UTF-16 unit and encodes back
    // to itself.
    for (int b = 1; b <= 0xFF; ++b) {
        const QByteArray byte(1, char(b));
        const QString text = fromAnsi(byte);
        QCOMPARE(text.size(), 1);
        QCOMPARE(toAnsi(text), byte);
    }
}

// The program's own table of the code page against Qt's codec: every byte,
// and every character of the Basic Multilingual Plane. Qt's encoder writes
// 0x1A, or nothing, for a character the code page lacks, where the program
// writes "?".
void TestAnsiText::codePageIsQtsWindows1252()
{
    QStringDecoder decoder("windows-1252");
    for (int b = 0; b <= 0xFF; ++b) {
        const QByteArray byte(1, char(b));
        QCOMPARE(fromAnsi(byte), decoder.decode(byte));
    }
    // A fresh encoder for each character: one that has written before treats
    // a byte-order mark differently.
    const auto encode = [](const QString &text) {
        QStringEncoder encoder("windows-1252");
        return QByteArray(encoder.encode(text));
    };
    for (char32_t c = 1; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue; // halves of characters beyond 16 bits
        const QString text{QChar(char16_t(c))};
        QByteArray expected = encode(text);
        // Anything but a single byte from Qt, or a 0x1A that Qt wrote for some other character,
        // means the code page lacks that character; only U+001A itself keeps Qt's 0x1A.
        if (expected.size() != 1 || (expected == "\x1A" && c != 0x1A))
            expected = "?";
        if (toAnsi(text) != expected)
            QFAIL(qPrintable(QStringLiteral("U+%1").arg(quint32(c), 4, 16, QLatin1Char('0'))));
    }
}

void TestAnsiText::windows1252IsNotLatin1_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("euro sign") << QByteArray("\x80") << QStringLiteral("€");
    QTest::newRow("en dash") << QByteArray("\x96") << QStringLiteral("–");
    QTest::newRow("typographic quotes") << QByteArray("\x84\x93") << QStringLiteral("„“");
    QTest::newRow("umlauts as in Latin-1") << QByteArray("\xC4\xD6\xDC\xE4\xF6\xFC\xDF") << QStringLiteral("ÄÖÜäöüß");
    QTest::newRow("plain ASCII") << QByteArray("DL1ABC 59") << QStringLiteral("DL1ABC 59");
}

void TestAnsiText::windows1252IsNotLatin1()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(fromAnsi(bytes), text);
    QCOMPARE(toAnsi(text), bytes);
}

void TestAnsiText::missingCharactersBecomeOneQuestionMark_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // Each missing character costs one "?", while the ó between them keeps a byte of its own.
    QTest::newRow("Polish l with stroke") << QStringLiteral("Łódź") << QByteArray("?\xF3" "d?");
    QTest::newRow("Cyrillic") << QStringLiteral("Ж") << QByteArray("?");
    // The character beyond 16 bits is two UTF-16 units in the QString, yet it gives a single "?".
    QTest::newRow("a character beyond 16 bits counts once") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
}

void TestAnsiText::missingCharactersBecomeOneQuestionMark()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(toAnsi(text), bytes);
    // The representable form has as many UTF-16 units as toAnsi gives bytes: "a\U0001F600b" is
    // four units and comes out as three.
    QCOMPARE(toAnsiRepresentable(text).size(), bytes.size());
}

void TestAnsiText::regularFileKeepsItsBytes_data()
{
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<QByteArray>("gelesen");
    // NUL, 0xFF, CR and LF come back unchanged; no line end is translated.
    QTest::newRow("bytes as they are") << QByteArray("CALL;\xE4\r\n\x00\xFF") << QByteArray("CALL;\xE4\r\n\x00\xFF");
    QTest::newRow("a UTF-8 byte-order mark at the start is dropped")
        << QByteArray("\xEF\xBB\xBF" "CALL\r\n") << QByteArray("CALL\r\n");
    // Only one three-byte mark at offset 0 is dropped; a second mark, a later one or a cut-off one
    // stays as bytes.
    QTest::newRow("only the first of two marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a")
                                                 << QByteArray("\xEF\xBB\xBF" "a");
    QTest::newRow("a mark later in the file stays") << QByteArray("a\xEF\xBB\xBF") << QByteArray("a\xEF\xBB\xBF");
    QTest::newRow("a file of the mark alone is empty") << QByteArray("\xEF\xBB\xBF") << QByteArray();
    QTest::newRow("the first two bytes of a mark stay") << QByteArray("\xEF\xBB") << QByteArray("\xEF\xBB");
    QTest::newRow("an empty file") << QByteArray() << QByteArray();
}

void TestAnsiText::regularFileKeepsItsBytes()
{
    QFETCH(QByteArray, datei);
    QFETCH(QByteArray, gelesen);
    QTemporaryDir dir;
    FileWindow file;
    QVERIFY(file.open(schreiben(dir, datei)));
    QCOMPARE(file.failure(), FileFailure::None);
    // The size is that of the bytes after the mark, so a file holding only the mark has size 0.
    QCOMPARE(file.size(), qint64(gelesen.size()));
    QCOMPARE(file.range(0, file.size()).toByteArray(), gelesen);
}

void TestAnsiText::onlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("name"); // in a scratch folder, or an absolute path
    QTest::addColumn<int>("failure");
    QTest::newRow("a missing file cannot be opened") << "missing.txt" << int(FileFailure::CannotOpen);
    QTest::newRow("a folder is no regular file") << "folder" << int(FileFailure::NotARegularFile);
    QTest::newRow("a pipe is no regular file") << "pipe" << int(FileFailure::NotARegularFile);
    QTest::newRow("a device is no regular file") << "/dev/zero" << int(FileFailure::NotARegularFile);
    QTest::newRow("a link to a device is no regular file") << "link" << int(FileFailure::NotARegularFile);
    QTest::newRow("a link to a file is read") << "link-to-file" << int(FileFailure::None);
}

void TestAnsiText::onlyRegularFilesAreRead()
{
    QFETCH(QString, name);
    QFETCH(int, failure);
    QTemporaryDir dir;
    // Every data row builds the same folder of candidates and then opens only its own.
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe"))).constData(), 0600) == 0);
    // Both links are made by QFile::link and are symbolic. The device behind one is refused and
    // the file behind the other is read, so it is the type of the link's target that is checked.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("link"))));
    QVERIFY(QFile::link(schreiben(dir, "x"), dir.filePath(QStringLiteral("link-to-file"))));
    // A name starting with '/' is used as it is; any other name is looked up in the scratch
    // folder.
    const QString path = name.startsWith(QLatin1Char('/')) ? name : dir.filePath(name);

    FileWindow file;
    // open returns true exactly when failure() stays None.
    QCOMPARE(file.open(path), failure == int(FileFailure::None));
    QCOMPARE(int(file.failure()), failure);
    // The link leads to the file.txt written with the single byte x.
    if (failure == int(FileFailure::None))
        QCOMPARE(file.range(0, file.size()).toByteArray(), QByteArray("x"));
}

void TestAnsiText::linesAreKeptUpToALimit_data()
{
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<int>("hoechstens");
    QTest::addColumn<bool>("leereAuslassen");
    QTest::addColumn<QStringList>("zeilen");
    QTest::addColumn<QList<qsizetype>>("nummern");

    const QByteArray datei = "a\r\n\r\nbb\r\n\r\n\r\nccc\r\nd";
    QTest::newRow("every line") << datei << -1 << false << QStringList{"a", "", "bb", "", "", "ccc", "d"}
                                << QList<qsizetype>{1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("the first three lines") << datei << 3 << false << QStringList{"a", "", "bb"}
                                           << QList<qsizetype>{1, 2, 3};
    QTest::newRow("empty lines left out, numbers kept") << datei << -1 << true << QStringList{"a", "bb", "ccc", "d"}
                                                        << QList<qsizetype>{1, 3, 6, 7};
    QTest::newRow("the first three that are not empty") << datei << 3 << true << QStringList{"a", "bb", "ccc"}
                                                         << QList<qsizetype>{1, 3, 6};
    QTest::newRow("none") << datei << 0 << true << QStringList{} << QList<qsizetype>{};
}

// A reader stops at the lines it needs, and may leave empty lines out
// while it counts them.
void TestAnsiText::linesAreKeptUpToALimit()
{
    QFETCH(QByteArray, datei);
    QFETCH(int, hoechstens);
    QFETCH(bool, leereAuslassen);
    QFETCH(QStringList, zeilen);
    QFETCH(QList<qsizetype>, nummern);
    QTemporaryDir dir;

    FileWindow file;
    QVERIFY(file.open(schreiben(dir, datei)));
    QStringList gelesen;
    QList<qsizetype> gezaehlt;
    // nummer counts every line handed over, kept or not, so the kept lines keep their numbers in
    // the file.
    qsizetype nummer = 0;
    bool aufgehoert = false;
    // nachDemHalt counts calls made after the callback has returned false; it must stay 0, which
    // shows that forEachLine stops at the first false.
    int nachDemHalt = 0;
    // Checks that each line decodes to one character per byte.
    bool einZeichenJeByte = true;
    forEachLine(file, [&](qint64 start, qint64 laenge) {
        nachDemHalt += aufgehoert ? 1 : 0;
        ++nummer;
        if (laenge == 0 && leereAuslassen)
            return true;
        // A limit of 0 stops at the very first line, so nothing is kept; -1 sets no limit.
        if (hoechstens >= 0 && gelesen.size() >= hoechstens) {
            aufgehoert = true;
            return false;
        }
        const QString zeile = fromAnsi(file.range(start, start + laenge));
        einZeichenJeByte = einZeichenJeByte && zeile.size() == laenge;
        gelesen << zeile;
        gezaehlt << nummer;
        return true;
    });
    QCOMPARE(nachDemHalt, 0);
    QVERIFY(einZeichenJeByte);
    QCOMPARE(gelesen, zeilen);
    QCOMPARE(gezaehlt, nummern);
}

// The catalogue's comment lines are skipped unread, so that they may be of
// any length.
void TestAnsiText::aReaderMayPassLinesUnread()
{
    QTemporaryDir dir;
    FileWindow file;
    QVERIFY(file.open(schreiben(dir, "\xEF\xBB\xBF[eins]\r\n[zwei]\r\nx\r\ny\r\nz\r\n")));
    QStringList zeilen;
    forEachLine(file, [&](qint64 start, qint64 laenge) {
        // For the first two lines an empty entry is added without calling range. Returning false
        // once four entries are held means z is never handed over.
        zeilen << (zeilen.size() < 2 ? QString() : fromAnsi(file.range(start, start + laenge)));
        return zeilen.size() < 4;
    });
    QCOMPARE(zeilen, (QStringList{"", "", "x", "y"}));
}

void TestAnsiText::writerEndsLinesWithCrLf()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    AnsiWriter writer;
    QVERIFY(writer.open(path));
    QVERIFY(writer.writeLine(QStringLiteral("Grüße €")));
    QVERIFY(writer.writeLine(QString()));
    QVERIFY(writer.commit());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Each line ends in CR LF, and the empty QString gives a bare CR LF; the file is read only
    // after commit has returned true.
    QCOMPARE(file.readAll(), QByteArray("Gr\xFC\xDF" "e \x80\r\n\r\n"));
}

// A device takes no file in its place: a full disk is met by a file-size
// limit in the tests of saving instead.
void TestAnsiText::writerReportsAFullDisk()
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full on this system");
    AnsiWriter writer;
    // Opening the device fails and the writer stays failed: writeLine and commit after it return
    // false, and ok() reports the failure.
    QVERIFY(!writer.open(QStringLiteral("/dev/full")));
    QVERIFY(!writer.writeLine(QStringLiteral("a line that cannot be stored")));
    QVERIFY(!writer.commit());
    QVERIFY(!writer.ok());
}

// Whatever the size of the window, every way of asking for the bytes gives
// those of the file, without its byte-order mark.
void TestAnsiText::fileWindowGivesTheBytesOfTheFile_data()
{
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<QByteArray>("gelesen");
    QByteArray lang;
    // Multiplying by 7 modulo the prime 251 gives a sequence that repeats only every 251 bytes, so
    // a piece taken from a wrong offset shows.
    for (int i = 0; i < 3000; ++i)
        lang += char(i * 7 % 251);
    QTest::newRow("bytes as they are") << QByteArray("CALL;\xE4\r\n\x00\xFF") << QByteArray("CALL;\xE4\r\n\x00\xFF");
    QTest::newRow("without the byte-order mark") << QByteArray("\xEF\xBB\xBF" "CALL\r\n") << QByteArray("CALL\r\n");
    QTest::newRow("the first two bytes of a mark stay") << QByteArray("\xEF\xBB") << QByteArray("\xEF\xBB");
    QTest::newRow("an empty file") << QByteArray() << QByteArray();
    // 3003 bytes on disk, and 3000 once the mark is dropped.
    QTest::newRow("many windows long") << "\xEF\xBB\xBF" + lang << lang;
}

void TestAnsiText::fileWindowGivesTheBytesOfTheFile()
{
    QFETCH(QByteArray, datei);
    QFETCH(QByteArray, gelesen);
    QTemporaryDir dir;
    const QString pfad = schreiben(dir, datei);
    const qint64 n = gelesen.size();
    // Windows as small as one byte force reads across window boundaries, beside the default size.
    for (const qint64 fenster : {qint64(1), qint64(2), qint64(3), qint64(7), qint64(64), FileWindow::DefaultSize}) {
        FileWindow file(fenster);
        QVERIFY(file.open(pfad));
        QCOMPARE(file.size(), n);

        QByteArray vorwaerts;
        // piece(pos, n) gives at least one byte, starting at pos and none past n, so the loop ends
        // and the pieces joined make up the file.
        for (qint64 pos = 0; pos < n;) {
            const QByteArrayView stueck = file.piece(pos, n);
            QVERIFY(!stueck.isEmpty());
            vorwaerts += stueck;
            pos += stueck.size();
        }
        QCOMPARE(vorwaerts, gelesen);

        QByteArray rueckwaerts;
        // pieceBefore(0, pos) gives bytes that end at pos and start no earlier than 0, so the file
        // is rebuilt from its end.
        for (qint64 pos = n; pos > 0;) {
            const QByteArrayView stueck = file.pieceBefore(0, pos);
            QVERIFY(!stueck.isEmpty());
            rueckwaerts.prepend(stueck);
            pos -= stueck.size();
        }
        QCOMPARE(rueckwaerts, gelesen);

        // Seeded by the window size, so every run draws the same positions.
        QRandomGenerator zufall{quint32(fenster)};
        for (int versuch = 0; versuch < 200 && n > 0; ++versuch) {
            const qint64 von = zufall.bounded(n);
            // bis lies between von and von + min(n - von, 40): for n = 10 and von = 8 it is 8, 9
            // or 10, so a range never passes the end and may be empty.
            const qint64 bis = von + zufall.bounded(std::min<qint64>(n - von, 40) + 1);
            // range gives exactly the bytes asked for, even across windows; piece may stop short,
            // so it is compared over its own length.
            QCOMPARE(file.range(von, bis).toByteArray(), gelesen.mid(von, bis - von));
            QCOMPARE(file.piece(von, bis).toByteArray(), gelesen.mid(von, file.piece(von, bis).size()));
        }
        // None of these reads may set a failure.
        QCOMPARE(file.failure(), FileFailure::None);
    }
}

void TestAnsiText::fileWindowOpensOnlyRegularFiles()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe"))).constData(), 0600) == 0);
    // Covers the cases of onlyRegularFilesAreRead without the links, checked in one loop.
    const struct {
        QString pfad;
        FileFailure failure;
    } faelle[] = {
        {dir.filePath(QStringLiteral("missing.txt")), FileFailure::CannotOpen},
        {dir.filePath(QStringLiteral("folder")), FileFailure::NotARegularFile},
        {dir.filePath(QStringLiteral("pipe")), FileFailure::NotARegularFile},
        {QStringLiteral("/dev/zero"), FileFailure::NotARegularFile},
        {schreiben(dir, "x"), FileFailure::None},
    };
    for (const auto &fall : faelle) {
        FileWindow file;
        QCOMPARE(file.open(fall.pfad), fall.failure == FileFailure::None);
        QCOMPARE(file.failure(), fall.failure);
    }
}

// A file that another program cuts short while it is read gives no bytes
// that look like the file's: the read tells that it failed.
void TestAnsiText::fileThatShrinksWhileReadIsAFailure()
{
    QTemporaryDir dir;
    // The file is 100 bytes read through a 16-byte window, so the first piece holds only the first
    // window.
    const QString pfad = schreiben(dir, QByteArray(100, 'a'));
    FileWindow file(16);
    QVERIFY(file.open(pfad));
    QCOMPARE(file.piece(0, 100).toByteArray(), QByteArray(16, 'a'));

    // Cutting the file to 20 bytes after open leaves byte 50 past the new end.
    QVERIFY(QFile::resize(pfad, 20));
    const QByteArrayView spaeter = file.piece(50, 100);

    QCOMPARE(file.failure(), FileFailure::CannotRead);
    QVERIFY(!spaeter.isEmpty());
    // The piece still has bytes, but none of the file's 'a's, so a caller that misses the failure
    // gets nothing that looks like the file's content.
    QVERIFY(!spaeter.contains('a'));
}

void TestAnsiText::linesOfAFileAreReadAWindowAtATime_data()
{
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<QStringList>("lines");
    // CR, LF and CR LF each end one line, and a final end makes no empty line after it, while LF
    // CR and CR CR LF count as two ends each.
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList({"a", "b"});
    QTest::newRow("LF alone") << QByteArray("a\nb\n") << QStringList({"a", "b"});
    QTest::newRow("CR alone") << QByteArray("a\rb\r") << QStringList({"a", "b"});
    QTest::newRow("last line without an end") << QByteArray("a\r\nb") << QStringList({"a", "b"});
    QTest::newRow("empty lines stay") << QByteArray("a\r\n\r\nb\r\n\r\n") << QStringList({"a", "", "b", ""});
    QTest::newRow("blanks are kept") << QByteArray(" a \r\n") << QStringList({" a "});
    QTest::newRow("LF CR is two line ends") << QByteArray("a\n\rb") << QStringList({"a", "", "b"});
    QTest::newRow("CR CR LF is two line ends") << QByteArray("a\r\r\nb") << QStringList({"a", "", "b"});
    QTest::newRow("lines longer than a word") << QByteArray("DL1ABC,20240101\r\nOE3XYZ;\xE4\x80\r\n")
                                              << QStringList({"DL1ABC,20240101", "OE3XYZ;ä€"});
    QTest::newRow("without the byte-order mark") << QByteArray("\xEF\xBB\xBF" "a\r\n") << QStringList({"a"});
    QTest::newRow("nothing") << QByteArray() << QStringList();
}

void TestAnsiText::linesOfAFileAreReadAWindowAtATime()
{
    QFETCH(QByteArray, datei);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    const QString pfad = schreiben(dir, datei);
    // With windows of one or two bytes, the CR and LF of a pair can fall into different windows
    // and must still count as one line end.
    for (const qint64 fenster : {qint64(1), qint64(2), qint64(3), qint64(5), FileWindow::DefaultSize}) {
        FileWindow file(fenster);
        QVERIFY(file.open(pfad));
        QStringList gelesen;
        forEachLine(file, [&](qint64 start, qint64 laenge) {
            gelesen << fromAnsi(file.range(start, start + laenge));
            return true;
        });
        QCOMPARE(gelesen, lines);
    }
}

QTEST_APPLESS_MAIN(TestAnsiText)
#include "test_ansitext.moc"
