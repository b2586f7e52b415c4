/*
 * Tests drive the program's text-log save commands through a ProgramFixture. Each test fills
 * LogTab and the column and record labels, either with LogSetzen or directly. It then runs a save
 * menu command with a chosen file name and checks the bytes written, the later contents of LogTab
 * and the message boxes the fixture recorded. The expected bytes show CRLF line ends and column 0
 * left out. They also show every decimal comma turned into a point, in the file and in LogTab, and
 * single-byte output in which a character the code page lacks becomes one question mark. Further
 * tests read a saved file back through the text reader and save a log that was read from an ADI
 * file. Others check that a save which cannot open or finish its file is reported only as an error
 * and leaves the folder as it was.
 */
#include "platform/Dialogs.h"
#include "support/FileSizeLimit.h"
#include "support/ProgramFixture.h"
#include "support/SampleLog.h"
#include "table/ModMain.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

namespace {

// Title that every message box raised by these saves is expected to carry.
const QString Titel = QStringLiteral("Log-Daten speichern");

// Runs the save command menue with datei as the chosen file; callers that name no command get the
// CSV save.
void SpeichernAls(ProgramFixture &p, const QString &datei, const QString &menue = QStringLiteral("menCSVSpeichern"))
{
    mitDateiAusfuehren(p, menue, datei);
}

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the named rows for
// the slot of the same stem.
class TestTextLogWriter : public QObject {
    Q_OBJECT
private slots:
    void writesTheLines_data();
    void writesTheLines();
    void successMessageNamesTheFile_data();
    void successMessageNamesTheFile();
    void readsBackWithTheTextReader();
    void logReadFromAnAdiFileStartsWithAnEmptyHeaderLine();
    void everySaveWritesALargeLogInFull_data();
    void everySaveWritesALargeLogInFull();
    void failedWriteIsNeverReportedAsSuccess_data();
    void failedWriteIsNeverReportedAsSuccess();
    void fileThatCannotBeOpenedIsNamed();
};

void TestTextLogWriter::writesTheLines_data()
{
    // zeilen goes to LogSetzen as the rows of LogTab, anzahlSpalten is the column count N,
    // letzterDS is the last record written, and datei holds the exact expected file bytes.
    QTest::addColumn<QList<QStringList>>("zeilen");
    QTest::addColumn<int>("anzahlSpalten");
    QTest::addColumn<int>("letzterDS");
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<QList<QStringList>>("danach"); // LogTab from row 0 after the save

    // The row "7,010,5" shows that every comma in a value is replaced, not just the first, giving
    // "7.010.5".
    const QList<QStringList> frequenz{{"0", "CALL", "FREQ"}, {"1", "DL1ABC", "14,200"}, {"2", "OE3XYZ", "7,010,5"}};
    QTest::newRow("a decimal comma becomes a point, in the file and in LogTab")
        << frequenz << 2 << 2 << QByteArray("CALL,FREQ\r\nDL1ABC,14.200\r\nOE3XYZ,7.010.5\r\n")
        << QList<QStringList>{{"0", "CALL", "FREQ"}, {"1", "DL1ABC", "14.200"}, {"2", "OE3XYZ", "7.010.5"}};
    // With N = 3, an empty row 0 still yields N - 1 = 2 separators, so the line is ",,".
    const QList<QStringList> ohneKopf{{}, {"1", "a", "b", "c"}};
    QTest::newRow("an empty row 0 gives a line of N - 1 commas")
        << ohneKopf << 3 << 1 << QByteArray(",,\r\na,b,c\r\n") << ohneKopf;
    // With 39 columns and an empty table, only row 0 is written, as 38 commas and a line end.
    QTest::newRow("before any log, one line of 38 commas")
        << QList<QStringList>{} << 39 << 0 << QByteArray(38, ',') + "\r\n" << QList<QStringList>{};
    const QList<QStringList> dreiZeilen{{"0", "CALL"}, {"1", "DL1ABC"}, {"2", "OE3XYZ"}};
    // With N = 0, rows 0 to 2 each give a bare CRLF, so the file holds three line ends and LogTab
    // is unchanged.
    QTest::newRow("no columns give one empty line per row")
        << dreiZeilen << 0 << 2 << QByteArray("\r\n\r\n\r\n") << dreiZeilen;
    const QList<QStringList> breit{{"0", "A", "B", "C,D"}, {"1", "1", "2", "3,4"}, {"2", "5", "6", "7"}};
    // N = 2 and letzterDS = 1 restrict output to columns 1 to 2 of rows 0 to 1, so "C,D", "3,4"
    // and row 2 keep their commas in LogTab.
    QTest::newRow("column 0, columns beyond N and rows beyond LetzterDS are neither written nor changed")
        << breit << 2 << 1 << QByteArray("A,B\r\n1,2\r\n") << breit;
    const QList<QStringList> zeichen{{"0", "NAME", "QTH", "NOTE"}, {"1", " Jürgen ", "a;b|c", "€ 5"}};
    QTest::newRow("other separators, blanks, umlauts and the euro sign stay")
        << zeichen << 3 << 1 << QByteArray("NAME,QTH,NOTE\r\n J\xFCrgen ,a;b|c,\x80 5\r\n") << zeichen;
    const QList<QStringList> fremd{{"0", "NAME", "NOTE"}, {"1", "Łukasz", "73 \U0001F600!"}};
    // The emoji is two UTF-16 units in QString, yet it still becomes a single '?', just like the
    // Ł.
    QTest::newRow("a character the code page lacks is written as one question mark")
        << fremd << 2 << 1 << QByteArray("NAME,NOTE\r\n?ukasz,73 ?!\r\n") << fremd;
    const QList<QStringList> zeilenende{{"0", "CALL", "ADDRESS"}, {"1", "DL1ABC", "Hauptstr. 1\r\nBerlin\n"}};
    // Both "\r\n" and a lone "\n" turn into one blank each in the file, while LogTab keeps the
    // original line ends.
    QTest::newRow("a line end inside a value is written as a blank")
        << zeilenende << 2 << 1 << QByteArray("CALL,ADDRESS\r\nDL1ABC,Hauptstr. 1 Berlin \r\n") << zeilenende;
}

void TestTextLogWriter::writesTheLines()
{
    QFETCH(QList<QStringList>, zeilen);
    QFETCH(int, anzahlSpalten);
    QFETCH(int, letzterDS);
    QFETCH(QByteArray, datei);
    QFETCH(QList<QStringList>, danach);

    ProgramFixture p;
    LogSetzen(p, zeilen, anzahlSpalten, letzterDS);
    const QString pfad = p.path(QStringLiteral("log.csv"));

    SpeichernAls(p, pfad);

    QCOMPARE(readFile(pfad), datei);
    // Only the rows listed in danach are compared, so the empty-table row checks LogTab not at
    // all.
    for (int r = 0; r < danach.size(); ++r)
        QCOMPARE(LogTab.row(r), danach[r]);
    // Exactly one box without an icon, the success message, is expected and no question or error.
    QCOMPARE(p.boxes.messageIcons(), QList<BoxIcon>{BoxIcon::None});
}

void TestTextLogWriter::successMessageNamesTheFile_data()
{
    QTest::addColumn<QString>("menue");
    QTest::addColumn<QString>("relativ");
    QTest::addColumn<QString>("zeile1");

    QTest::newRow("a CSV save names CSV")
        << "menCSVSpeichern" << "log.csv" << "Die CSV-Log-Daten wurden erfolgreich in der Datei";
    QTest::newRow("a TXT save names the extension in upper case")
        << "menTXTspeichern" << "log.txt" << "Die TXT-Log-Daten wurden erfolgreich in der Datei";
    // The message takes its word from the chosen file's extension, upper-cased, so "log.Csv" saved
    // with the TXT command reports CSV.
    QTest::newRow("the extension of the chosen name counts, not the command")
        << "menTXTspeichern" << "log.Csv" << "Die CSV-Log-Daten wurden erfolgreich in der Datei";
    QTest::newRow("a name without a dot gives the empty extension")
        << "menCSVSpeichern" << "log" << "Die -Log-Daten wurden erfolgreich in der Datei";
    // Everything after the dot becomes the word, folder separator included, so "alt.logs/log"
    // gives "LOGS/LOG".
    QTest::newRow("a dot in a folder name only gives the rest of the path")
        << "menCSVSpeichern" << "alt.logs/log" << "Die LOGS/LOG-Log-Daten wurden erfolgreich in der Datei";
    QTest::newRow("the ASCII save has its own words")
        << "menASCIIspeichern" << "log.csv" << "Die ASCII-Log-Daten wurden erfolgreich in der Datei";
}

void TestTextLogWriter::successMessageNamesTheFile()
{
    QFETCH(QString, menue);
    QFETCH(QString, relativ);
    QFETCH(QString, zeile1);

    ProgramFixture p;
    LogSetzen(p, {{"0", "CALL"}, {"1", "DL1ABC"}}, 1, 1);
    const QString pfad = p.path(relativ);
    // The subfolder must exist beforehand, otherwise the save cannot open its file, as
    // fileThatCannotBeOpenedIsNamed shows.
    QDir().mkpath(QFileInfo(pfad).absolutePath());

    SpeichernAls(p, pfad, menue);

    QCOMPARE(readFile(pfad), QByteArray("CALL\r\nDL1ABC\r\n"));
    QCOMPARE(p.boxes.unexpected, 0);
    QCOMPARE(p.boxes.messages().size(), 1);
    const ShownBox box = p.boxes.messages().constFirst();
    // The text is three lines: the sentence start, the full path, then "gespeichert.".
    QCOMPARE(box.text, Zeilen({zeile1, pfad, "gespeichert."}));
    QCOMPARE(box.icon, BoxIcon::None);
    QCOMPARE(box.title, Titel);
}

// Round trip: a TXT save followed by the TXT reader must restore LogTab, the column count 6 and
// the last record 3, including empty cells and a value padded with blanks.
void TestTextLogWriter::readsBackWithTheTextReader()
{
    ProgramFixture p;
    const QList<QStringList> zeilen{{"0", "CALL", "QSO_DATE", "MODE", "RST_SENT", "FREQ", "NAME"},
                                    {"1", "DL1ABC", "20240315", "SSB", "59", "14,200", "Jürgen"},
                                    {"2", "OE3XYZ", "20240315", "CW", "599", "7.010", ""},
                                    {"3", "F5ABC", "", "FT8", "-10", "", " Jean "}};
    LogSetzen(p, zeilen, 6, 3);
    const QString pfad = p.path(QStringLiteral("rund.txt"));
    SpeichernAls(p, pfad, QStringLiteral("menTXTspeichern"));
    // The rows are captured after the save because it rewrote "14,200" to "14.200" in LogTab, so
    // the original zeilen would no longer match what was read back.
    const QList<QStringList> geschrieben{LogTab.row(0), LogTab.row(1), LogTab.row(2), LogTab.row(3)};
    QCOMPARE(geschrieben[1][5], QStringLiteral("14.200"));
    // Clearing LogTab makes the later comparison depend only on what the reader puts back.
    LogTab.clear();

    mitDateiAusfuehren(p, QStringLiteral("menTXT_open"), pfad);

    QCOMPARE(p.boxes.unexpected, 0);
    QCOMPARE(p.window->LblAnzSp->text(), QStringLiteral("6"));
    QCOMPARE(p.window->LblLDSNr->text(), QStringLiteral("3"));
    for (int r = 0; r <= 3; ++r)
        QCOMPARE(LogTab.row(r), geschrieben[r]);
}

void TestTextLogWriter::logReadFromAnAdiFileStartsWithAnEmptyHeaderLine()
{
    ProgramFixture p;
    mitDateiAusfuehren(p, QStringLiteral("menADI_open"), QStringLiteral(FIXTURES_DIR "/adi/record-spread-over-lines.adi"));
    const QString pfad = p.path(QStringLiteral("aus-adi.csv"));

    SpeichernAls(p, pfad);

    // The expected bytes show that the ADI read leaves row 0 empty and puts the field names in row
    // 1, so the file opens with N - 1 = 2 commas.
    QCOMPARE(readFile(pfad), QByteArray(",,\r\nCALL,QSO_DATE,MODE\r\nDL1ABC,20230105,SSB\r\nOE3XYZ,,CW\r\n"));
}

void TestTextLogWriter::everySaveWritesALargeLogInFull_data()
{
    QTest::addColumn<QString>("menue");
    QTest::newRow("ASCII") << "menASCIIspeichern";
    QTest::newRow("CSV") << "menCSVSpeichern";
    QTest::newRow("TXT") << "menTXTspeichern";
}

void TestTextLogWriter::everySaveWritesALargeLogInFull()
{
    QFETCH(QString, menue);
    ProgramFixture p;
    LogTab.setRow(0, {"0", "CALL", "FREQ"});
    for (int r = 1; r <= 40000; ++r)
        LogTab.setRow(r, {QString::number(r), QStringLiteral("R%1").arg(r), QStringLiteral("14,%1").arg(r)});
    // The labels are set directly here: 2 columns and last record 40000, so rows 0 to 40000 give
    // 40001 line ends.
    p.window->LblAnzSp->setText(QStringLiteral("2"));
    p.window->LblLDSNr->setText(QStringLiteral("40000"));
    const QString pfad = p.path(QStringLiteral("gross.log"));

    SpeichernAls(p, pfad, menue);

    const QByteArray inhalt = readFile(pfad);
    QCOMPARE(inhalt.count("\r\n"), 40001);
    // Row 1 holds "14,1", which is written as "14.1", and the last row's "14,40000" must appear in
    // the file and in LogTab as "14.40000".
    QVERIFY(inhalt.startsWith("CALL,FREQ\r\nR1,14.1\r\n"));
    QVERIFY(inhalt.endsWith("\r\nR40000,14.40000\r\n"));
    QCOMPARE(LogTab.cell(40000, 2), QStringLiteral("14.40000"));
    QCOMPARE(p.boxes.messageIcons(), QList<BoxIcon>{BoxIcon::None});
}

// A write that fails, on a full disk or at a file-size limit, leaves the old
// file byte for byte as it was and nothing beside it.
void TestTextLogWriter::failedWriteIsNeverReportedAsSuccess_data()
{
    QTest::addColumn<QString>("menue");
    QTest::addColumn<int>("datensaetze");
    QTest::addColumn<qint64>("grenze");
    // The 10-byte limit is smaller than the 14-byte first line "CALL,COMMENT\r\n", so the write
    // fails at once.
    QTest::newRow("a small CSV log fails in its first line") << "menCSVSpeichern" << 2 << qint64(10);
    // Each record line is 6 + 1 + 39 + 2 = 48 bytes, so 60000 records need 2,880,000 bytes, and
    // the 1,572,864-byte limit stops the write after 32768 lines.
    QTest::newRow("a large TXT log fails after its first blocks") << "menTXTspeichern" << 60000 << qint64(1536 * 1024);
    QTest::newRow("the ASCII save as well") << "menASCIIspeichern" << 60000 << qint64(1536 * 1024);
}

void TestTextLogWriter::failedWriteIsNeverReportedAsSuccess()
{
    QFETCH(QString, menue);
    QFETCH(int, datensaetze);
    QFETCH(qint64, grenze);
    ProgramFixture p;
    LogTab.setRow(0, {"0", "CALL", "COMMENT"});
    for (int r = 1; r <= datensaetze; ++r)
        LogTab.setRow(r, {QString::number(r), "DL1ABC", "Ein Kommentar von etwa vierzig Zeichen."});
    p.window->LblAnzSp->setText(QStringLiteral("2"));
    p.window->LblLDSNr->setText(QString::number(datensaetze));
    const QString pfad = p.path(QStringLiteral("alt.log"));
    const QByteArray alt = "CALL,MODE\r\nDL1ABC,SSB\r\n";
    writeFile(pfad, alt);
    p.boxes.answer(BoxAnswer::Yes); // it exists, so the overwrite question comes first

    {
        // The limit object lives only inside this block, so the file reads and checks below run
        // after it is gone.
        const FileSizeLimit limit(grenze);
        SpeichernAls(p, pfad, menue);
    }

    // The exclamation box is the overwrite question answered Yes above, and it is followed by one
    // critical error box and no success message.
    QCOMPARE(p.boxes.messageIcons(), (QList<BoxIcon>{BoxIcon::Exclamation, BoxIcon::Critical}));
    const ShownBox box = p.boxes.messages().last();
    QCOMPARE(box.text, Zeilen({"Beim Speichern der Datei", pfad, "trat ein Fehler auf."}));
    QCOMPARE(box.title, Titel);
    QCOMPARE(readFile(pfad), alt);
    // Only the old file may remain in the folder, so no partial or temporary file is left next to
    // it.
    QCOMPARE(folderEntries(p.path(QString())), QStringList{"alt.log"});
}

void TestTextLogWriter::fileThatCannotBeOpenedIsNamed()
{
    ProgramFixture p;
    LogSetzen(p, {{"0", "CALL"}, {"1", "DL1ABC"}}, 1, 1);
    // The folder "fehlt" does not exist, so the file cannot be opened for writing.
    const QString pfad = p.path(QStringLiteral("fehlt/log.csv"));

    SpeichernAls(p, pfad);

    QCOMPARE(p.boxes.messages().size(), 1);
    const ShownBox box = p.boxes.messages().constFirst();
    QCOMPARE(box.text, Zeilen({"Die Datei", pfad, "kann nicht zum Schreiben geöffnet werden.",
                               "Vorgang wird abgebrochen."}));
    QCOMPARE(box.icon, BoxIcon::Critical);
    QCOMPARE(box.title, Titel);
    // The failed save must not create the missing folder.
    QVERIFY(!QFileInfo::exists(p.path(QStringLiteral("fehlt"))));
}

// QTEST_MAIN supplies main(), and the moc include is needed because a Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestTextLogWriter)
#include "test_textlogwriter.moc"
