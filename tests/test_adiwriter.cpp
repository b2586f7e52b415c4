/*
 * Tests the ADI export behind the menu action menADISpeichern from start to finish. Each test
 * fills the log table, through LogSetzen or through LogTab.setRow plus the labels LblAnzSp and
 * LblLDSNr. It then runs the action with a chosen file and compares the written bytes and the
 * message boxes the fixture recorded. init fixes the clock before every test, so the
 * CREATED_TIMESTAMP line in Kopf matches byte for byte. When the target already exists, the
 * fixture is told to answer Yes beforehand, because an overwrite question comes first and is
 * counted among the recorded boxes.
 */
#include "platform/Dialogs.h"
#include "platform/Environment.h"
#include "support/FileSizeLimit.h"
#include "support/ProgramFixture.h"
#include "support/SampleLog.h"
#include "table/ModMain.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Title that every box of the export must carry: success, warning and error alike.
const QString Titel = QStringLiteral("ADI-Datei speichern");

// Header expected at the start of every written file; its timestamp is exactly the moment
// UhrStellen sets, 2024-03-15 18:30:05.
const QByteArray Kopf = "#ADIF-File generated with Velmarin.exe (Rel. 1.1) https://www.velmarin.de\r\n"
                        "<CREATED_TIMESTAMP:15>20240315 183005\r\n"
                        "<ADIF_Ver:5>3.1.4\r\n"
                        "<EOH>\r\n"
                        "\r\n";

// Two records; column 3 has no name, the second record has no date.
const QByteArray KleineDatei = Kopf +
                               "<CALL:6>DL1ABC <QSO_DATE:8>20240315 <MODE:3>SSB <NAME:6>J\xFCrgen <EOR>\r\n"
                               "\r\n"
                               "<CALL:6>OE3XYZ <MODE:2>CW <EOR>\r\n"
                               "\r\n";

// Replaces the clock with one that always returns the same moment, so two runs write identical
// headers.
void UhrStellen()
{
    setClock([] { return QDateTime(QDate(2024, 3, 15), QTime(18, 30, 5)); });
}

void KleinesLogSetzen(ProgramFixture &program)
{
    // Five columns, last record 2. Column 3 has an empty name, so its "unbenannt" values never
    // reach the file, and the empty QSO_DATE of record 2 is left out, as KleineDatei shows. Jürgen
    // is written one byte per character, so its tag reads NAME:6, not the 7 bytes UTF-8 would
    // need.
    LogSetzen(program,
              {{"0", "CALL", "QSO_DATE", "", "MODE", "NAME"},
               {"1", "DL1ABC", "20240315", "unbenannt", "SSB", "Jürgen"},
               {"2", "OE3XYZ", "", "unbenannt", "CW"}},
              5, 2);
}

void SpeichernAls(ProgramFixture &program, const QString &datei)
{
    // Triggers menADISpeichern, handing it datei as the file to save to.
    mitDateiAusfuehren(program, QStringLiteral("menADISpeichern"), datei);
}

QString Erfolg(const QString &name)
{
    // The boxes name only the file, not its folder: tests pass "klein.adi" while datei is a full
    // path.
    return Zeilen({"Die Logdaten wurden erfolgreich in der Datei", name, "gespeichert."});
}

QString Fehler(const QString &name)
{
    return Zeilen({"Beim Speichern der Datei", name, "trat ein Fehler auf."});
}

} // namespace

// Each slot builds its own ProgramFixture, so every file lands in that fixture's folder, which
// some tests list to prove nothing else was left behind.
class TestAdiWriter : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before every test function, so each one starts with the fixed clock.
    void init() { UhrStellen(); }

    void writesTheExactBytes();
    void uncommittedPageEditsAreNotWritten();
    void noRecordsGivesTheHeaderAndSuccess();
    void noNamedColumnWritesNothing_data();
    void noNamedColumnWritesNothing();
    void overwriteKeepsOnlyTheNewContent();
    void unwrittenRecordsAreReported_data();
    void unwrittenRecordsAreReported();
    void emptyRowsAfterTheLastRecordAreNoLoss();
    void failedWriteIsNeverReportedAsSuccess_data();
    void failedWriteIsNeverReportedAsSuccess();
    void fileThatCannotBeOpenedIsNamed_data();
    void fileThatCannotBeOpenedIsNamed();
    void fullTableIsWritten();
};

void TestAdiWriter::writesTheExactBytes()
{
    ProgramFixture program;
    KleinesLogSetzen(program);
    const QString datei = program.path("klein.adi");

    SpeichernAls(program, datei);

    QCOMPARE(readFile(datei), KleineDatei);
    // Exactly one box, the success message, with no overwrite question because klein.adi did not
    // exist yet.
    QCOMPARE(program.boxes.messages().size(), 1);
    const ShownBox box = program.boxes.messages().first();
    QCOMPARE(box.text, Erfolg("klein.adi"));
    QCOMPARE(box.icon, BoxIcon::Information);
    QCOMPARE(box.title, Titel);
    QCOMPARE(program.boxes.unexpected, 0);
}

// Saving writes what was committed to the table, not what the page shows.
void TestAdiWriter::uncommittedPageEditsAreNotWritten()
{
    ProgramFixture program;
    KleinesLogSetzen(program);
    // Shows record 1 and then edits its first field, so TabelleGeaendert marks an edit that has
    // not been committed.
    TabelleAnzeigen(1, 1);
    program.control<QLineEdit>("txtZ1(1)")->setText("EDITED");
    QVERIFY(TabelleGeaendert);
    const QString datei = program.path("klein.adi");

    SpeichernAls(program, datei);

    QCOMPARE(readFile(datei), KleineDatei);
    // The export must neither commit nor discard the pending edit: the flag and the field text
    // both stay.
    QVERIFY(TabelleGeaendert);
    QCOMPARE(program.control<QLineEdit>("txtZ1(1)")->text(), QStringLiteral("EDITED"));
}

void TestAdiWriter::noRecordsGivesTheHeaderAndSuccess()
{
    ProgramFixture program;
    // A name row with one named column and last record 0: the file is Kopf alone, still reported
    // as success.
    LogSetzen(program, {{"0", "CALL"}}, 1, 0);
    const QString datei = program.path("leer.adi");

    SpeichernAls(program, datei);

    QCOMPARE(readFile(datei), Kopf);
    QCOMPARE(program.boxes.messageTexts(), QStringList{Erfolg("leer.adi")});
}

// Without a single named column every record would be a bare <EOR>: nothing
// is written, an existing file stays as it was, and the user hears how to
// name the columns.
void TestAdiWriter::noNamedColumnWritesNothing_data()
{
    QTest::addColumn<QList<QStringList>>("zeilen");
    QTest::addColumn<int>("anzahlSpalten");
    QTest::addColumn<bool>("vorhanden");

    const QList<QStringList> ohneKopf = {{}, {"1", "DL1ABC", "SSB"}, {"2", "OE3XYZ", "CW"}};
    QTest::newRow("a text log without a header line, to a new name") << ohneKopf << 2 << false;
    QTest::newRow("a text log without a header line, over an existing file") << ohneKopf << 2 << true;
    QTest::newRow("an ADI import before its columns were named")
        << QList<QStringList>{{}, {"", "CALL", "MODE"}, {"", "DL1ABC", "SSB"}} << 2 << true;
    // Names made only of blanks count as no name.
    QTest::newRow("names of blanks only, as the selector's first entry gives")
        << QList<QStringList>{{"0", " ", "  "}, {"1", "DL1ABC", "SSB"}} << 2 << true;
    // CALL sits in column 3, but only 2 columns are written, so it does not count.
    QTest::newRow("the only name stands past the last column written")
        << QList<QStringList>{{"0", "", "", "CALL"}, {"1", "DL1ABC", "SSB", "X"}} << 2 << true;
    // No rows at all, while the column count is 39.
    QTest::newRow("no log loaded") << QList<QStringList>{} << 39 << false;
}

void TestAdiWriter::noNamedColumnWritesNothing()
{
    QFETCH(QList<QStringList>, zeilen);
    QFETCH(int, anzahlSpalten);
    QFETCH(bool, vorhanden);
    ProgramFixture program;
    // Row 0 holds the names, so the last record is one less than the row count; an empty list
    // gives 0 rather than -1.
    LogSetzen(program, zeilen, anzahlSpalten, std::max<int>(int(zeilen.size()) - 1, 0));
    const QString datei = program.path("log.adi");
    if (vorhanden) {
        writeFile(datei, KleineDatei);
        program.boxes.answer(BoxAnswer::Yes);
    }

    SpeichernAls(program, datei);

    // After the overwrite question, where there is one.
    QCOMPARE(program.boxes.messages().size(), vorhanden ? 2 : 1);
    const ShownBox box = program.boxes.messages().constLast();
    QCOMPARE(box.icon, BoxIcon::Exclamation);
    QCOMPARE(box.title, Titel);
    // Only the first three lines are fixed; the rest of the hint is checked only for the action
    // name it mentions.
    QCOMPARE(box.text.split("\r\n").mid(0, 3),
             (QStringList{"Die Logdaten wurden nicht in der Datei", "log.adi",
                          "gespeichert, denn keine Spalte trägt einen ADIF-Feldnamen."}));
    QVERIFY2(box.text.contains("ADIF-N speichern"), qPrintable(box.text));
    QCOMPARE(QFileInfo::exists(datei), vorhanden);
    if (vorhanden)
        QCOMPARE(readFile(datei), KleineDatei);
    // The listing proves that no temporary or partial file was left next to the target.
    QCOMPARE(folderEntries(program.path(QString())), vorhanden ? QStringList{"log.adi"} : QStringList{});
    QCOMPARE(program.boxes.unexpected, 0);
}

void TestAdiWriter::overwriteKeepsOnlyTheNewContent()
{
    ProgramFixture program;
    KleinesLogSetzen(program);
    const QString datei = program.path("alt.adi");
    // The old content is far longer than the new file, so if the file were not cut to the new
    // length, its tail would remain after KleineDatei and the comparison would fail.
    writeFile(datei, QByteArray(5000, 'x') + "\r\n<CALL:4>ALT1 <EOR>\r\n");
    program.boxes.answer(BoxAnswer::Yes);

    SpeichernAls(program, datei);

    QCOMPARE(readFile(datei), KleineDatei);
    QCOMPARE(program.boxes.messages().size(), 2); // the overwrite question, then success
    QCOMPARE(program.boxes.messages().last().text, Erfolg("alt.adi"));
}

// The export ends at the first record whose column 1 is empty. What follows
// up to LetzterDS is not written, and the closing box must say so.
void TestAdiWriter::unwrittenRecordsAreReported_data()
{
    QTest::addColumn<QList<QStringList>>("zeilen");
    QTest::addColumn<int>("letzterDS");
    QTest::addColumn<QString>("meldung");

    const QStringList namen{"0", "CALL", "MODE"};
    // The count covers the stopping record and the records after it up to LetzterDS, but only
    // those holding some value: records 2 to 4 give 3 here, since record 2 still has a MODE.
    QTest::newRow("a record without a call and two full records after it")
        << QList<QStringList>{namen, {"1", "DL1ABC", "SSB"}, {"2", "", "CW"}, {"3", "OE3XYZ", "FM"},
                              {"4", "HB9AA", "CW"}}
        << 4
        << Zeilen({"Die Logdaten wurden in der Datei", "stop.adi", "gespeichert, aber nicht vollständig:",
                   "3 Datensätze wurden nicht geschrieben, weil die Ausgabe",
                   "bei Datensatz 2 endet, denn seine erste Spalte ist leer."});
    // Record 3 is wholly empty, so only record 4 counts: 1 record, in the singular form of the
    // message.
    QTest::newRow("an empty row and one record after it")
        << QList<QStringList>{namen, {"1", "DL1ABC", "SSB"}, {"2", "OE3XYZ", "FM"}, {"3"},
                              {"4", "HB9AA", "CW"}}
        << 4
        << Zeilen({"Die Logdaten wurden in der Datei", "stop.adi", "gespeichert, aber nicht vollständig:",
                   "1 Datensatz wurde nicht geschrieben, weil die Ausgabe",
                   "bei Datensatz 3 endet, denn seine erste Spalte ist leer."});
}

void TestAdiWriter::unwrittenRecordsAreReported()
{
    QFETCH(QList<QStringList>, zeilen);
    QFETCH(int, letzterDS);
    QFETCH(QString, meldung);
    ProgramFixture program;
    LogSetzen(program, zeilen, 2, letzterDS);
    const QString datei = program.path("stop.adi");

    SpeichernAls(program, datei);

    // Only record 1 comes before the stop in both rows, so the file is Kopf plus that record, and
    // HB9AA, the last record, must be absent.
    QVERIFY(readFile(datei).startsWith(Kopf + "<CALL:6>DL1ABC <MODE:3>SSB <EOR>\r\n\r\n"));
    QVERIFY(!readFile(datei).contains("HB9AA"));
    QCOMPARE(program.boxes.messages().size(), 1);
    const ShownBox box = program.boxes.messages().first();
    QCOMPARE(box.text, meldung);
    QCOMPARE(box.icon, BoxIcon::Exclamation);
    QCOMPARE(box.title, Titel);
}

void TestAdiWriter::emptyRowsAfterTheLastRecordAreNoLoss()
{
    ProgramFixture program;
    // LetzterDS may reach past the last record, e.g. after records were deleted.
    LogSetzen(program, {{"0", "CALL"}, {"1", "DL1ABC"}, {"2", ""}, {"3", "", ""}}, 1, 5);
    const QString datei = program.path("ende.adi");

    SpeichernAls(program, datei);

    QCOMPARE(readFile(datei), Kopf + "<CALL:6>DL1ABC <EOR>\r\n\r\n");
    // Records 2 and 3, and the rows up to 5, hold no value, so the stop at record 2 loses nothing
    // and the box is plain success.
    QCOMPARE(program.boxes.messageIcons(), QList<BoxIcon>{BoxIcon::Information});
}

// A write that fails, on a full disk or at a file-size limit, leaves the old
// file byte for byte as it was and nothing beside it.
void TestAdiWriter::failedWriteIsNeverReportedAsSuccess_data()
{
    QTest::addColumn<int>("datensaetze");
    QTest::addColumn<qint64>("grenze");
    // 100 bytes is less than Kopf alone, so the write fails before any record.
    QTest::newRow("a small log fails in its header") << 2 << qint64(100);
    // Each record is 76 bytes (15 for CALL, 52 for the 39-character COMMENT, 9 for EOR and the
    // blank line), so 60000 records make 4,560,000 bytes, far beyond 1.5 MiB.
    QTest::newRow("a large log fails after its first blocks") << 60000 << qint64(1536 * 1024);
}

void TestAdiWriter::failedWriteIsNeverReportedAsSuccess()
{
    QFETCH(int, datensaetze);
    QFETCH(qint64, grenze);
    ProgramFixture program;
    LogTab.setRow(0, {"0", "CALL", "COMMENT"});
    for (int r = 1; r <= datensaetze; ++r)
        LogTab.setRow(r, {QString::number(r), "DL1ABC", "Ein Kommentar von etwa vierzig Zeichen."});
    program.control<QLabel>("LblAnzSp")->setText("2");
    program.control<QLabel>("LblLDSNr")->setText(QString::number(datensaetze));
    const QString datei = program.path("alt.adi");
    writeFile(datei, KleineDatei);
    program.boxes.answer(BoxAnswer::Yes); // it exists, so the overwrite question comes first

    {
        // The block ends the limit object's lifetime before the file is read back.
        const FileSizeLimit limit(grenze);
        SpeichernAls(program, datei);
    }

    // First the overwrite question, then the error; the success box must never appear.
    QCOMPARE(program.boxes.messageIcons(), (QList<BoxIcon>{BoxIcon::Exclamation, BoxIcon::Critical}));
    const ShownBox box = program.boxes.messages().last();
    QCOMPARE(box.text, Fehler("alt.adi"));
    QCOMPARE(box.title, Titel);
    // The old file must survive unchanged, even when the failure comes in the header, so the
    // target cannot be emptied before the new content is complete.
    QCOMPARE(readFile(datei), KleineDatei);
    QCOMPARE(folderEntries(program.path(QString())), QStringList{"alt.adi"});
}

void TestAdiWriter::fileThatCannotBeOpenedIsNamed_data()
{
    QTest::addColumn<QString>("relativ");
    QTest::addColumn<QString>("name");
    // Opening fails in both rows: here the parent folder is missing, and in the next row the
    // target is a directory.
    QTest::newRow("a file in a folder that does not exist") << "fehlt/log.adi" << "log.adi";
    QTest::newRow("a folder") << "ordner.adi" << "ordner.adi";
}

void TestAdiWriter::fileThatCannotBeOpenedIsNamed()
{
    QFETCH(QString, relativ);
    QFETCH(QString, name);
    ProgramFixture program;
    KleinesLogSetzen(program);
    // Made in every row; only the second row uses it as the target.
    QDir().mkpath(program.path("ordner.adi"));
    const QString datei = program.path(relativ);

    SpeichernAls(program, datei);

    QCOMPARE(program.boxes.messages().size(), 1);
    const ShownBox box = program.boxes.messages().first();
    QCOMPARE(box.text, Zeilen({"Die Datei", name, "kann nicht zum Schreiben geöffnet werden.",
                               "Vorgang wird abgebrochen."}));
    QCOMPARE(box.icon, BoxIcon::Critical);
    QCOMPARE(box.title, Titel);
    // A failed open must not create the missing folder.
    QVERIFY(!QFileInfo(program.path("fehlt")).exists());
}

// A log at the limits: 65000 records of 39 columns, every one written.
void TestAdiWriter::fullTableIsWritten()
{
    ProgramFixture program;
    QStringList namen{"0"};
    QStringList werte{"0"};
    for (int j = 1; j <= 39; ++j) {
        namen << QStringLiteral("FELD%1").arg(j);
        werte << QStringLiteral("Wert %1").arg(j);
    }
    LogTab.setRow(0, namen);
    // Every row up to LogTable::LetzteZeile gets a distinct number in column 0 and all 39 named
    // values.
    for (int r = 1; r <= LogTable::LetzteZeile; ++r) {
        werte[0] = QString::number(r);
        LogTab.setRow(r, werte);
    }
    program.control<QLabel>("LblAnzSp")->setText("39");
    program.control<QLabel>("LblLDSNr")->setText("65000");
    const QString datei = program.path("voll.adi");

    SpeichernAls(program, datei);

    QCOMPARE(program.boxes.messageTexts(), QStringList{Erfolg("voll.adi")});
    const QByteArray inhalt = readFile(datei);
    // One EOR per record proves that none was dropped.
    QCOMPARE(inhalt.count("<EOR>"), 65000);
    // The last field is FELD39, whose value "Wert 39" is 7 characters long.
    QVERIFY(inhalt.endsWith("<FELD39:7>Wert 39 <EOR>\r\n\r\n"));
}

QTEST_MAIN(TestAdiWriter)
#include "test_adiwriter.moc"
