/*
 * Tests opening an ADI log through the program's menu and checks what reaches the log table
 * LogTab, the window's labels and page cells, and the message boxes the fixture records. Each test
 * builds a fresh ProgramFixture, opens one or more files through oeffnen, then compares the table,
 * the labels and the single box the import showed. The data-driven tests pair a fixture file, or a
 * file written on the fly, with the expected names, records and box text. Files written in a _data
 * function live in m_scratch, and files written inside a test live in the fixture's own path.
 * After an import, row 0 stays empty, row 1 holds the field names, and the records start at row 2.
 */
#include "logfiles/AdiReader.h"
#include "support/ProgramFixture.h"
#include "support/SampleLog.h"
#include "table/ModMain.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString fixture(const char *name)
{
    // Fixture files sit in the adi subfolder of FIXTURES_DIR; the two literals join at compile
    // time, so the macro must expand to a plain string literal.
    return QStringLiteral(FIXTURES_DIR "/adi/") + QLatin1String(name);
}

void oeffnen(ProgramFixture &p, const QString &datei)
{
    // Opens a file the way a user does: the named menu action runs with its file dialog answered
    // by datei, so each test takes the same path as the menu, message boxes included.
    mitDateiAusfuehren(p, QStringLiteral("menADI_open"), datei);
}

// A row as the reader fills it: column 0 stays empty.
QStringList mitLeererSpalte0(const QStringList &werte)
{
    // Prepends one empty string so the list lines up with a table row, where the first field sits
    // in column 1; e.g. {"CALL", "MODE"} becomes {"", "CALL", "MODE"}.
    return QStringList{QString()} + werte;
}

// Exact text of the box that reports a complete read; tests compare with it to tell success from a
// partial read.
const QString Erfolg = QStringLiteral("Die ADI-Datei wurde erfolgreich eingelesen.");
// Marker in the version column of loadsFile_data: a row carrying it expects both version labels
// hidden, and loadsFile then does not read the label text.
const QString Verborgen = QStringLiteral("(hidden)");
// Title of the box that reports a refused file.
const QString Abgebrochen = QStringLiteral("Laden der ADI-Datei abgebrochen");

// What the user sees of the loaded log, with its ADIF version and a cell of
// the page.
struct Ansicht {
    // Table contents as logAnsicht renders them.
    LogAnsicht log;
    QString version;
    // Taken from isHidden rather than isVisible, because the window is not shown in these tests
    // and isVisible would be false for every label.
    bool versionSichtbar;
    // Page cell at row 2, column 1, which shows the first value of the first record after an
    // import, as firstPageShowsTheNamesRow checks.
    QString zelle;
    // The defaulted equality compares all four members, so one comparison in
    // refusalKeepsTheLoadedLog catches a change to any of them.
    bool operator==(const Ansicht &) const = default;
};

// Snapshot of everything a refused file must leave untouched.
Ansicht ansicht(const FrmMain &f)
{
    return {logAnsicht(f), f.LblADIFVer->text(), !f.LblADIFVer->isHidden(), f.txtZ[2][1]->text()};
}

QByteArray kopf()
{
    // Minimal header of free text, a version tag whose length 5 matches the five characters of
    // 3.1.4, and <EOH>, all with CR LF line ends; tests that build files append their records to
    // it.
    return "Generated for a test\r\n<ADIF_VER:5>3.1.4\r\n<EOH>\r\n";
}

} // namespace

// Qt Test class: each private slot is one test, and a slot named x_data supplies rows that slot x
// runs once each.
class TestAdiReader : public QObject {
    Q_OBJECT
private slots:
    void loadsFile_data();
    void loadsFile();
    void firstPageShowsTheNamesRow();
    void importLeavesPendingEditsAlone();
    void importReplacesAWiderTextLog();
    void versionLabelsShowTheLastVersionRead();
    void versionCaptionShowsWhole();
    void refusalKeepsTheLoadedLog_data();
    void refusalKeepsTheLoadedLog();
    void recordLimit_data();
    void recordLimit();
    void nameLimit();
    void longNameWithoutColumnIsCutInTheMessage();
    void fileWrittenByVelmarinReadsBackExactly_data();
    void fileWrittenByVelmarinReadsBackExactly();
    void valueLongerThanTheReadersWindowIsReadWhole();

private:
    // Folder for files written in _data functions; as a member it lives as long as the test
    // object, so the paths stored in the rows still point to existing files when the test function
    // later runs them.
    QTemporaryDir m_scratch;
};

void TestAdiReader::loadsFile_data()
{
    QTest::addColumn<QString>("datei");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("namen");
    QTest::addColumn<QList<QStringList>>("datensaetze");
    QTest::addColumn<QStringList>("hinweise"); // what the closing box tells was lost; none: the success box

    // Empty hint list; a row carrying it expects the success box.
    const QStringList keine;
    // Closing hint of every row below that reports a field read more than once.
    const QString fehlendesEnde = QStringLiteral("Fehlt dort ein <EOR>, sind zwei Datensätze zu einem geworden.");

    // Header fields and type indicators make no columns, and a record without FREQ leaves that
    // cell empty, so OE3XYZ ends with "".
    QTest::newRow("a logger's export with header fields and type indicators")
        << fixture("logger-export-with-types-and-header-fields.adi") << "3.1.0"
        << QStringList{"CALL", "QSO_DATE", "TIME_ON", "MODE", "FREQ"}
        << QList<QStringList>{{"DL1ABC", "20230105", "1210", "SSB", "14.200"},
                              {"OE3XYZ", "20230105", "1225", "CW", ""}} << keine;
    QTest::newRow("<eoh> and <eor> in lower case end header and records")
        << fixture("lowercase-eoh-and-eor.adi") << Verborgen << QStringList{"call", "mode"}
        << QList<QStringList>{{"DL1ABC", "SSB"}, {"OE3XYZ", "CW"}} << keine;
    // OE3XYZ has no QSO_DATE, so that cell stays empty.
    QTest::newRow("a record spread over several lines is one record")
        << fixture("record-spread-over-lines.adi") << Verborgen << QStringList{"CALL", "QSO_DATE", "MODE"}
        << QList<QStringList>{{"DL1ABC", "20230105", "SSB"}, {"OE3XYZ", "", "CW"}} << keine;
    // The value's length decides where it ends, so <73>, the colon and :-) stay text; a
    // one-character value may be a lone <.
    QTest::newRow("values holding <, > and : are read by their length")
        << fixture("value-with-angle-brackets-and-colons.adi") << Verborgen << QStringList{"CALL", "COMMENT", "MODE"}
        << QList<QStringList>{{"DL1ABC", "<73> at 12:30 :-)", "SSB"}, {"OE3XYZ", "<", "CW"}} << keine;
    QTest::newRow("a < that starts no tag is text")
        << fixture("stray-angle-bracket.adi") << Verborgen << QStringList{"CALL", "MODE"}
        << QList<QStringList>{{"DL1ABC", "SSB"}, {"OE3XYZ", "CW"}} << keine;
    QTest::newRow("a length that is not a number keeps the value up to the next tag")
        << fixture("length-not-a-number.adi") << Verborgen << QStringList{"CALL", "MODE", "RST_SENT"}
        << QList<QStringList>{{"DL1ABC", "SSB", "59"}} << keine;
    // The overlong length stops at the record's end, so the next record keeps its own tags.
    QTest::newRow("a length beyond the end of its record keeps the next record")
        << fixture("length-beyond-record-end.adi") << Verborgen << QStringList{"CALL", "MODE"}
        << QList<QStringList>{{"DL1ABC", "SSB"}, {"OE3XYZ", "CW"}} << keine;
    QTest::newRow("a file without header starts with its first record")
        << fixture("no-header-starts-with-tag.adi") << Verborgen << QStringList{"CALL", "MODE"}
        << QList<QStringList>{{"DL1ABC", "SSB"}, {"OE3XYZ", "CW"}} << keine;
    // No records give LetzterDS 0 + 1 = 1, and no names give zero columns, while the header's
    // version still shows.
    QTest::newRow("a header without records gives no columns and LetzterDS 1")
        << fixture("header-only.adi") << "3.1.4" << QStringList{} << QList<QStringList>{} << keine;
    QTest::newRow("a version with a length of two digits")
        << fixture("version-length-two-digits.adi") << "3.1.4 draft" << QStringList{"CALL"}
        << QList<QStringList>{{"DL1ABC"}} << keine;
    QTest::newRow("a version after a time in a comment on its line")
        << fixture("version-after-time-in-comment.adi") << "3.0.4" << QStringList{"CALL"}
        << QList<QStringList>{{"DL1ABC"}} << keine;
    QTest::newRow("a value with a line end keeps it")
        << fixture("multiline-value.adi") << Verborgen << QStringList{"CALL", "ADDRESS"}
        << QList<QStringList>{{"DL1ABC", "Hauptstr. 1\r\nBerlin"}} << keine;
    QTest::newRow("a value holding <EOR> is read whole by its length")
        << fixture("value-holding-eor-written-by-velmarin.adi") << Verborgen << QStringList{"CALL", "COMMENT"}
        << QList<QStringList>{{"DL1ABC", "see <EOR> here"}, {"OE3XYZ", "73"}} << keine;
    QTest::newRow("a length two more than the call keeps the call and the record after it")
        << fixture("length-two-more-than-call-before-lowercase-eor.adi") << Verborgen << QStringList{"call"}
        << QList<QStringList>{{"DL1ABC/" + QString(55, QLatin1Char('X'))}, {"OE3XYZ"}} << keine;
    QTest::newRow("a length far beyond the end of the file keeps the tags after the value")
        << fixture("length-beyond-end-of-file.adi") << Verborgen << QStringList{"CALL", "MODE"}
        << QList<QStringList>{{"DL1ABC", "SSB"}, {"OE3XYZ", "CW"}} << keine;
    QTest::newRow("junk after a value of the right length is skipped")
        << fixture("junk-after-a-correct-length.adi") << Verborgen << QStringList{"CALL", "MY_GRIDSQUARE", "MY_NAME"}
        << QList<QStringList>{{"DL1ABC", "JO42SC", "pom"}} << keine;
    // Without <EOR> each line with a field tag is one record; a field absent from a line leaves
    // its cell empty, as with F5ABC.
    QTest::newRow("records without <EOR> are one to a line")
        << fixture("no-eor-one-record-per-line.adi") << Verborgen << QStringList{"CALL", "MODE", "RST_SENT"}
        << QList<QStringList>{{"DL1ABC", "SSB", ""}, {"OE3XYZ", "CW", "599"}, {"F5ABC", "", ""}} << keine;
    QTest::newRow("a version tag named ADIF_VERS shows its version")
        << fixture("version-tag-adif-vers.adi") << "2.2" << QStringList{"CALL"} << QList<QStringList>{{"DL1ABC"}}
        << keine;
    QTest::newRow("a UTF-8 byte-order mark before a file without header")
        << fixture("utf8-bom-no-header.adi") << Verborgen << QStringList{"CALL", "MODE"}
        << QList<QStringList>{{"DL1ABC", "SSB"}} << keine;
    // Names are case-sensitive, so CALL and Call are two columns and F5ABC lands in column 4; MODE
    // twice in record 2 keeps the last value, FT8, and the box says so.
    QTest::newRow("missing fields, a later name, a field twice, CALL and Call, empty lines")
        << fixture("names-and-records-edge-cases.adi") << Verborgen << QStringList{"CALL", "MODE", "NAME", "Call"}
        << QList<QStringList>{{"DL1ABC", "SSB", "", ""}, {"OE3XYZ", "FT8", "Hans", ""}, {"", "", "", "F5ABC"}}
        << QStringList{"Sie enthält in Datensatz 2 das Feld MODE mehrfach.", "Eingelesen wurde nur sein letzter Wert.",
                       fehlendesEnde};
    // The first record lacks <EOR>, so both records merge into one; its two CALL values clash and
    // the later OE3XYZ wins, leaving one record.
    QTest::newRow("a record without <EOR> runs into the next, which wins")
        << fixture("record-without-eor-runs-into-the-next.adi") << Verborgen << QStringList{"CALL", "MODE"}
        << QList<QStringList>{{"OE3XYZ", "CW"}}
        << QStringList{"Sie enthält in Datensatz 1 das Feld CALL mehrfach.", "Eingelesen wurde nur sein letzter Wert.",
                       fehlendesEnde};
    // Two records repeat a field; the box counts both but names only the first case, record 1 with
    // MODE.
    QTest::newRow("fields repeated in two records, one of them three times")
        << fixture("fields-repeated-in-two-records.adi") << Verborgen << QStringList{"CALL", "MODE", "RST_SENT"}
        << QList<QStringList>{{"DL1ABC", "FT8", ""}, {"OE3XYZ", "CW", ""}, {"F5ABC", "", "599"}}
        << QStringList{"Sie enthält in 2 Datensätzen ein Feld mehrfach, zuerst in Datensatz 1 das Feld MODE.",
                       "Eingelesen wurde jeweils nur der letzte Wert.", fehlendesEnde};
    // The last value is shorter than its stated length at the end of the file; what there is,
    // "Antenne: Dip", is kept in record 2.
    QTest::newRow("a file that ends inside its last record keeps what it holds of it")
        << fixture("cut-inside-the-last-record.adi") << Verborgen << QStringList{"CALL", "MODE", "COMMENT"}
        << QList<QStringList>{{"DL1ABC", "SSB", ""}, {"OE3XYZ", "", "Antenne: Dip"}}
        << QStringList{"Sie endet mitten in Datensatz 2: sein letzter Wert ist kürzer als angegeben, "
                       "und sein <EOR> fehlt.",
                       "Die Datei ist wohl abgeschnitten; eingelesen wurde, was von Datensatz 2 da ist."};
    // The file stops between two tags of record 2, whose fields are all kept though its <EOR> is
    // missing.
    QTest::newRow("a file cut between two tags of its last record keeps what it holds of it")
        << fixture("cut-between-two-tags.adi") << Verborgen << QStringList{"CALL", "MODE"}
        << QList<QStringList>{{"DL1ABC", "SSB"}, {"OE3XYZ", "CW"}}
        << QStringList{"Sie endet mitten in Datensatz 2: sein <EOR> fehlt.",
                       "Die Datei ist wohl abgeschnitten; eingelesen wurde, was von Datensatz 2 da ist."};
    // Plain case: every record complete, success box expected.
    QTest::newRow("records that each hold every field once and end with <EOR>")
        << fixture("every-field-once-each-record-with-eor.adi") << Verborgen << QStringList{"CALL", "MODE"}
        << QList<QStringList>{{"DL1ABC", "SSB"}, {"OE3XYZ", "CW"}} << keine;
}

void TestAdiReader::loadsFile()
{
    QFETCH(QString, datei);
    QFETCH(QString, version);
    QFETCH(QStringList, namen);
    QFETCH(QList<QStringList>, datensaetze);
    QFETCH(QStringList, hinweise);

    ProgramFixture p;
    FrmMain &f = *p.window;
    oeffnen(p, datei);

    // No box may appear beyond the one message checked next.
    QCOMPARE(p.boxes.unexpected, 0);
    QCOMPARE(p.boxes.messages().size(), 1);
    const ShownBox box = p.boxes.messages().constFirst();
    // An empty hint list means the success box, with no icon and the program's name as title.
    if (hinweise.isEmpty()) {
        QCOMPARE(box.text, Erfolg);
        QCOMPARE(box.icon, BoxIcon::None);
        QCOMPARE(box.title, QStringLiteral("Velmarin"));
    } else {
        // The partial-read box names the file and a fixed lead line, then the row's hints, one per
        // line.
        QCOMPARE(box.text, Zeilen(QStringList{"Die ADI-Datei", datei, "wurde eingelesen, aber nicht vollständig:"}
                                  + hinweise));
        QCOMPARE(box.icon, BoxIcon::Exclamation);
        QCOMPARE(box.title, QStringLiteral("ADI-Datei einlesen"));
    }

    // Column count is the number of distinct names; e.g. the logger export has five.
    const int spalten = int(namen.size());
    // Names take row 1 and records start at row 2, so the last record's row is the count plus one:
    // two records give 3, a header-only file gives 1.
    const int letzterDS = int(datensaetze.size()) + 1;
    QCOMPARE(f.LblLogfile->text(), datei);
    QCOMPARE(f.LblAnzSp->text(), QString::number(spalten));
    QCOMPARE(f.LblLDSNr->text(), QString::number(letzterDS));
    // Every import starts the page at column 1.
    QCOMPARE(f.Lbl1SpNr->text(), QStringLiteral("1"));
    QCOMPARE(LogTab.row(0), QStringList());
    QCOMPARE(logZeile(1, spalten), mitLeererSpalte0(namen));
    for (int i = 0; i < datensaetze.size(); ++i)
        QCOMPARE(logZeile(i + 2, spalten), mitLeererSpalte0(datensaetze[i]));
    // The row after the last record must be empty, so nothing of a record beyond the expected ones
    // appears.
    QCOMPARE(LogTab.row(letzterDS + 1), QStringList());

    // The version and its caption hide together when the file has no version tag.
    QCOMPARE(f.LblADIFVer->isHidden(), version == Verborgen);
    QCOMPARE(f.LblADIFVerT->isHidden(), version == Verborgen);
    if (version != Verborgen)
        QCOMPARE(f.LblADIFVer->text(), version);
}

void TestAdiReader::firstPageShowsTheNamesRow()
{
    ProgramFixture p;
    FrmMain &f = *p.window;
    // Moved away from column 1 first, so the check below proves the import resets it.
    f.Lbl1SpNr->setText(QStringLiteral("10"));

    oeffnen(p, fixture("logger-export-with-types-and-header-fields.adi"));

    QCOMPARE(f.Lbl1SpNr->text(), QStringLiteral("1"));
    // Page row 1 shows the names and row 2 the first record; txtZ[3][4] is the MODE of the second
    // record, CW.
    QCOMPARE(f.txtZ[1][1]->text(), QStringLiteral("CALL"));
    QCOMPARE(f.txtZ[1][5]->text(), QStringLiteral("FREQ"));
    QCOMPARE(f.txtZ[2][1]->text(), QStringLiteral("DL1ABC"));
    QCOMPARE(f.txtZ[3][4]->text(), QStringLiteral("CW"));
    // Only two records, so the next page row is blank.
    QCOMPARE(f.txtZ[4][1]->text(), QString());
    // Row 0 stays empty, so no selector names a column yet.
    QCOMPARE(f.CbSp1[1]->currentText(), QString());
    // The import leaves both fill flags cleared and does not mark the table as changed.
    QVERIFY(!TabelleWirdGefuellt);
    QVERIFY(!SpaltenkopfWirdGefuellt);
    QVERIFY(!TabelleGeaendert);
}

void TestAdiReader::importLeavesPendingEditsAlone()
{
    ProgramFixture p;
    FrmMain &f = *p.window;
    // Typing into a page cell marks the table as changed, as the next check confirms.
    f.txtZ[2][3]->setText(QStringLiteral("typed"));
    QVERIFY(TabelleGeaendert);

    oeffnen(p, fixture("logger-export-with-types-and-header-fields.adi"));

    // The import keeps that mark, and the imported values still land in the table: 1225 is TIME_ON
    // of the second record.
    QVERIFY(TabelleGeaendert);
    QCOMPARE(LogTab.cell(3, 3), QStringLiteral("1225"));
}

// The label keeps the version of the last file that had a version tag.
// Nothing of a wider text log read before may survive: no names in row 0,
// no values in the columns past the ADI file's names, no rows past its records.
void TestAdiReader::importReplacesAWiderTextLog()
{
    ProgramFixture p;
    // A comma-separated text log is loaded first, so the table has names in row 0 and more than
    // two columns before the ADI import.
    p.boxes.chooseFile(QStringLiteral(FIXTURES_DIR "/textlog/header-line-comma.csv"));
    p.control<QAction>(QStringLiteral("menCSV_open"))->trigger();
    QVERIFY(!LogTab.cell(0, 1).isEmpty());
    const int textSpalten = p.window->LblAnzSp->text().toInt();
    QVERIFY(textSpalten > 2);

    oeffnen(p, fixture("stray-angle-bracket.adi"));

    // The text log's names in row 0 are gone, and the ADI names sit in row 1.
    QVERIFY(LogTab.row(0).isEmpty());
    QCOMPARE(LogTab.row(1), mitLeererSpalte0({"CALL", "MODE"}));
    QCOMPARE(LogTab.row(2), mitLeererSpalte0({"DL1ABC", "SSB"}));
    QCOMPARE(LogTab.row(3), mitLeererSpalte0({"OE3XYZ", "CW"}));
    // Rows past the last record, checked up to row 20, hold nothing.
    for (int r = 4; r <= 20; ++r)
        QVERIFY(LogTab.row(r).isEmpty());
    QCOMPARE(p.window->LblAnzSp->text(), QStringLiteral("2"));
    QCOMPARE(p.window->LblLDSNr->text(), QStringLiteral("3"));
    QCOMPARE(p.window->LblLogfile->text(), fixture("stray-angle-bracket.adi"));
    // No selector keeps a column name from the text log.
    for (int k = 1; k <= 15; ++k)
        QCOMPARE(p.window->CbSp1[k]->currentText(), QString());
    // The third page column lies past the ADI file's two names and stays blank.
    QCOMPARE(p.window->txtZ[1][3]->text(), QString());
}

void TestAdiReader::versionLabelsShowTheLastVersionRead()
{
    ProgramFixture p;
    FrmMain &f = *p.window;
    const QString eigene = m_scratch.filePath(QStringLiteral("velmarin.adi"));
    // The header's ADIF_Ver is in mixed case, which the scanner does not take as a version tag, so
    // this file brings no version.
    writeFile(eigene, "#ADIF-File generated with Velmarin.exe (Rel. 1.1) https://www.velmarin.de\r\n"
                      "<CREATED_TIMESTAMP:15>20240315 183005\r\n<ADIF_Ver:5>3.1.4\r\n<EOH>\r\n\r\n"
                      "<CALL:6>DL1ABC <EOR>\r\n\r\n");

    // Starting fresh, a file without a version keeps both labels hidden.
    oeffnen(p, eigene);
    QVERIFY(f.LblADIFVer->isHidden());
    QVERIFY(f.LblADIFVerT->isHidden());

    oeffnen(p, fixture("version-after-time-in-comment.adi"));
    QVERIFY(!f.LblADIFVer->isHidden());
    QVERIFY(!f.LblADIFVerT->isHidden());
    QCOMPARE(f.LblADIFVer->text(), QStringLiteral("3.0.4"));

    // Opening the file without a version again leaves 3.0.4 from the previous file on display,
    // while its record still loads.
    oeffnen(p, eigene);
    QVERIFY(!f.LblADIFVer->isHidden());
    QCOMPARE(f.LblADIFVer->text(), QStringLiteral("3.0.4"));
    QCOMPARE(LogTab.cell(2, 1), QStringLiteral("DL1ABC"));
}

// The caption fits its label and ends before the first selector begins.
void TestAdiReader::versionCaptionShowsWhole()
{
    ProgramFixture p;
    FrmMain &f = *p.window;
    oeffnen(p, fixture("version-tag-adif-vers.adi"));
    // Showing the window gives the real geometry and visibility that the checks below need.
    f.show();

    QCOMPARE(f.LblADIFVerT->text(), QStringLiteral("ADIF-Ver.:"));
    QVERIFY(f.LblADIFVerT->isVisible());
    // Pixel width of the caption text in the label's own font.
    const int breite = f.LblADIFVerT->fontMetrics().horizontalAdvance(f.LblADIFVerT->text());
    QVERIFY2(breite <= f.LblADIFVerT->contentsRect().width(),
             qPrintable(QStringLiteral("%1 px of caption in %2 px").arg(breite).arg(f.LblADIFVerT->width())));
    // The caption's left edge plus its text width must not reach the first column selector.
    QVERIFY(f.LblADIFVerT->x() + breite <= f.CbSp1[1]->x());
}

void TestAdiReader::refusalKeepsTheLoadedLog_data()
{
    QTest::addColumn<QString>("datei");
    QTest::addColumn<QString>("grund");

    const QString nichtLesbar = QStringLiteral("kann nicht geöffnet oder gelesen werden.");
    const QString keineDatei =
        QStringLiteral("ist keine gewöhnliche Datei, sondern ein Ordner, ein Gerät oder eine Pipe.");
    const QString keinKopfende =
        QStringLiteral("ist keine ADI-Datei: sie enthält weder das Ende des Dateikopfs <EOH> noch ein ADIF-Feld.");
    // A zero-byte file is written into m_scratch, which outlives this function.
    const QString leer = m_scratch.filePath(QStringLiteral("empty.adi"));
    writeFile(leer, QByteArray());

    QTest::newRow("a file that does not exist") << m_scratch.filePath(QStringLiteral("missing.adi")) << nichtLesbar;
    // The scratch folder itself serves as a path that names a folder.
    QTest::newRow("a folder") << m_scratch.path() << keineDatei;
    QTest::newRow("a text log without <EOH>") << fixture("no-eoh.adi") << keinKopfende;
    QTest::newRow("an ADX file") << fixture("adx-file.adx") << keinKopfende;
    QTest::newRow("an HTML page") << fixture("html-page.html") << keinKopfende;
    QTest::newRow("an empty file") << leer << keinKopfende;
    // A tag cut by a line end is no field, so this headerless file holds neither <EOH> nor a
    // field.
    QTest::newRow("a file without header whose one tag runs across a line end")
        << fixture("no-header-tag-across-a-line-end.adi") << keinKopfende;

    // A million characters is the most a name or a value may hold.
    const QByteArray zuLang(1000001, 'x');
    // Writes generated content into m_scratch and returns the path for the row.
    const auto datei = [&](const char *name, const QByteArray &inhalt) {
        const QString pfad = m_scratch.filePath(QLatin1String(name));
        writeFile(pfad, inhalt);
        return pfad;
    };
    // The second record carries a NOTES value one byte over the limit.
    QTest::newRow("a value one character too long")
        << datei("long-value.adi", kopf() + "<CALL:6>DL1ABC <EOR>\r\n<CALL:6>OE3XYZ <NOTES:1000001>" + zuLang
                                       + " <EOR>\r\n")
        << "enthält in Datensatz 2 einen Feldwert mit mehr als 1.000.000 Zeichen.";
    // The field name itself is one byte over the limit, in record 1.
    QTest::newRow("a field name one character too long")
        << datei("long-name.adi", kopf() + "<CALL:6>DL1ABC <" + zuLang + ":2>73 <EOR>\r\n")
        << "enthält in Datensatz 1 einen Feldnamen mit mehr als 1.000.000 Zeichen.";
    // 65000 one-field records come first, so the long value sits in record 65001, beyond the
    // table's 64999; it is still refused, and the message counts that record.
    QTest::newRow("a value too long in a record beyond the table")
        << datei("long-value-late.adi", kopf() + QByteArray("<CALL:1>A <EOR>\r\n").repeated(65000)
                                            + "<NOTES:1000001>" + zuLang + " <EOR>\r\n")
        << "enthält in Datensatz 65001 einen Feldwert mit mehr als 1.000.000 Zeichen.";
    // No header and no <EOR>, so each line is a record and the long NOTES value falls in record 2.
    QTest::newRow("a value too long in a file whose records carry no <EOR>")
        << datei("long-value-no-eor.adi", "<CALL:6>DL1ABC\r\n<NOTES:1000001>" + zuLang + "\r\n")
        << "enthält in Datensatz 2 einen Feldwert mit mehr als 1.000.000 Zeichen.";
    // An overlong version in the header is refused and reported for the header.
    QTest::newRow("a version too long")
        << datei("long-version.adi", "<ADIF_VER:1000001>" + zuLang + "\r\n<EOH>\r\n<CALL:6>DL1ABC <EOR>\r\n")
        << "enthält im Dateikopf eine ADIF-Version mit mehr als 1.000.000 Zeichen.";
}

void TestAdiReader::refusalKeepsTheLoadedLog()
{
    QFETCH(QString, datei);
    QFETCH(QString, grund);

    ProgramFixture p;
    // A valid file with a version is loaded first, so there is a table, a visible version and a
    // filled page to compare after the refusal.
    oeffnen(p, fixture("version-after-time-in-comment.adi"));
    const Ansicht vorher = ansicht(*p.window);
    // Drops the first load's box, so the one counted below belongs to the refusal.
    p.boxes.shown.clear();

    oeffnen(p, datei);

    QCOMPARE(p.boxes.unexpected, 0);
    QCOMPARE(p.boxes.messages().size(), 1);
    const ShownBox box = p.boxes.messages().constFirst();
    QCOMPARE(box.text, Zeilen({"Die Datei", datei, grund, "Vorgang wird abgebrochen!"}));
    QCOMPARE(box.icon, BoxIcon::Critical);
    QCOMPARE(box.title, Abgebrochen);
    // Everything captured before the refusal is unchanged.
    QVERIFY(ansicht(*p.window) == vorher);
}

void TestAdiReader::recordLimit_data()
{
    QTest::addColumn<int>("datensaetze");
    QTest::addColumn<QString>("meldung"); // empty: the success message

    const QString anfang = QStringLiteral("Die ADI-Datei\r\n%1\r\nwurde eingelesen, aber nicht vollständig:\r\n");
    // 64999 records fill rows 2 through 65000 exactly.
    QTest::newRow("64999 records fill the table to row 65000") << 64999 << "";
    // 65000 records leave the last one out; 65001 leave out two.
    QTest::newRow("one record more is left out, and the user is told")
        << 65000
        << anfang + "Sie enthält 65000 Datensätze, die Tabelle hat Platz für 64999.\r\n"
                    "Der letzte Datensatz wurde nicht eingelesen.";
    QTest::newRow("two records more")
        << 65001
        << anfang + "Sie enthält 65001 Datensätze, die Tabelle hat Platz für 64999.\r\n"
                    "Die letzten 2 Datensätze wurden nicht eingelesen.";
}

void TestAdiReader::recordLimit()
{
    QFETCH(int, datensaetze);
    QFETCH(QString, meldung);

    ProgramFixture p;
    const QString datei = p.path(QStringLiteral("gross.adi"));
    QByteArray inhalt = kopf();
    // About 40 bytes per record is reserved up front; e.g. record 12, <CALL:3>R12 <MODE:3>SSB
    // <EOR> plus CR LF, takes 31.
    inhalt.reserve(datensaetze * 40);
    for (int i = 1; i <= datensaetze; ++i) {
        const QByteArray call = "R" + QByteArray::number(i);
        // The length follows the call's size, e.g. R12 gives <CALL:3>R12.
        inhalt += "<CALL:" + QByteArray::number(call.size()) + ">" + call + " <MODE:3>SSB <EOR>\r\n";
    }
    writeFile(datei, inhalt);

    oeffnen(p, datei);

    // Whatever the count, the table ends at row 65000 with R64999, and the rest are dropped.
    QCOMPARE(p.window->LblLDSNr->text(), QStringLiteral("65000"));
    QCOMPARE(LogTab.cell(65000, 1), QStringLiteral("R64999"));
    QCOMPARE(LogTab.cell(2, 1), QStringLiteral("R1"));
    QCOMPARE(p.window->txtZ[2][1]->text(), QStringLiteral("R1"));
    QCOMPARE(p.boxes.messages().size(), 1);
    const ShownBox box = p.boxes.messages().constFirst();
    if (meldung.isEmpty()) {
        QCOMPARE(box.text, Erfolg);
        return;
    }
    // %1 in the expected text takes the file path.
    QCOMPARE(box.text, meldung.arg(datei));
    QCOMPARE(box.icon, BoxIcon::Exclamation);
    QCOMPARE(box.title, QStringLiteral("ADI-Datei einlesen"));
}

// 237 names: the first 225 get the columns of LogTab, the others are named.
void TestAdiReader::nameLimit()
{
    ProgramFixture p;
    const QString datei = p.path(QStringLiteral("breit.adi"));
    QByteArray datensatz;
    // Field Fk carries the value k, with the length of its digits, e.g. <F225:3>225.
    for (int k = 1; k <= 237; ++k) {
        const QByteArray wert = QByteArray::number(k);
        datensatz += "<F" + wert + ":" + QByteArray::number(wert.size()) + ">" + wert + " ";
    }
    // Two identical records, so the last record row is 3.
    writeFile(datei, kopf() + datensatz + "<EOR>\r\n" + datensatz + "<EOR>\r\n");

    oeffnen(p, datei);

    QCOMPARE(p.window->LblAnzSp->text(), QStringLiteral("225"));
    QCOMPARE(p.window->LblLDSNr->text(), QStringLiteral("3"));
    QCOMPARE(LogTab.cell(1, 225), QStringLiteral("F225"));
    QCOMPARE(LogTab.cell(3, 225), QStringLiteral("225"));
    // 225 name columns plus the empty column 0.
    QCOMPARE(LogTab.row(1).size(), 226);
    QCOMPARE(p.boxes.messages().size(), 1);
    const ShownBox box = p.boxes.messages().constFirst();
    // 12 names lack a column, F226 to F237: the box names ten and counts the other two.
    QCOMPARE(box.text, Zeilen({"Die ADI-Datei", datei, "wurde eingelesen, aber nicht vollständig:",
                               "Sie enthält 237 verschiedene Feldnamen, die Tabelle hat Platz für 225.",
                               "Nicht eingelesen wurden die Werte der Felder F226, F227, F228, F229, F230, "
                               "F231, F232, F233, F234, F235 und 2 weitere."}));
    QCOMPARE(box.icon, BoxIcon::Exclamation);
}

// A box lays out its whole text, so a name of a million characters among
// those without a column is cut after a hundred.
void TestAdiReader::longNameWithoutColumnIsCutInTheMessage()
{
    ProgramFixture p;
    const QString datei = p.path(QStringLiteral("lang.adi"));
    QByteArray datensatz;
    // 225 one-character fields take every column, so the next two names get none.
    for (int k = 1; k <= 225; ++k)
        datensatz += "<F" + QByteArray::number(k) + ":1>x ";
    // A name of 101 characters: 99 A's, then B, then C.
    const QByteArray lang = QByteArray(99, 'A') + "BC";
    writeFile(datei, kopf() + datensatz + "<" + lang + ":1>x <" + QByteArray(100, 'D') + ":1>x <EOR>\r\n");

    oeffnen(p, datei);

    // 227 names are 225 plus two; the 101-character name is cut to its first 100 characters plus
    // an ellipsis, dropping C, and the name of exactly 100 D's stays whole.
    QCOMPARE(p.boxes.messageTexts(),
             QStringList{Zeilen({"Die ADI-Datei", datei, "wurde eingelesen, aber nicht vollständig:",
                                 "Sie enthält 227 verschiedene Feldnamen, die Tabelle hat Platz für 225.",
                                 "Nicht eingelesen wurden die Werte der Felder " + QString(99, u'A') + "B\u2026, "
                                     + QString(100, u'D') + "."})});
}

// Written with ADIDateiSchreiben and read back: row 0 becomes row 1, each
// record moves down by one, and every value comes back as it was.
void TestAdiReader::fileWrittenByVelmarinReadsBackExactly_data()
{
    QTest::addColumn<QList<QStringList>>("zeilen");

    // Column 0 holds row numbers, which the writer does not write, and row 0 holds the names.
    QTest::newRow("blanks, umlauts, the euro sign and the characters of the tags")
        << QList<QStringList>{{"0", "CALL", "QSO_DATE", "COMMENT", "NAME"},
                              {"1", "DL1ABC", "20240315", " <73> at 12:30 ", "Jürgen"},
                              {"2", "OE3XYZ", "20240316", "a:b>c<d <EOR", "€uro  "}};
    QTest::newRow("a record that lacks a value leaves that cell empty")
        << QList<QStringList>{{"0", "CALL", "MODE", "RST_SENT"},
                              {"1", "DL1ABC", "SSB", "59"},
                              {"2", "OE3XYZ", "", "599"},
                              {"3", "F5ABC", "FT8", ""}};
    QTest::newRow("values holding <EOR> and whole tags")
        << QList<QStringList>{{"0", "CALL", "COMMENT", "NOTES"},
                              {"1", "DL1ABC", "see <EOR> here", "<CALL:6>OE3XYZ <EOR>"},
                              {"2", "OE3XYZ", "<EOR>", "<eor"}};
    QTest::newRow("a value with a line end from an earlier ADI file")
        << QList<QStringList>{{"0", "CALL", "ADDRESS"}, {"1", "DL1ABC", "Hauptstr. 1\r\nBerlin"}};
}

void TestAdiReader::fileWrittenByVelmarinReadsBackExactly()
{
    QFETCH(QList<QStringList>, zeilen);

    ProgramFixture p;
    // Column 0 is not a data column; e.g. a first row of five entries gives four columns.
    const int spalten = int(zeilen.first().size()) - 1;
    // Fills the table with these rows, spalten columns and last row index size - 1.
    LogSetzen(p, zeilen, spalten, int(zeilen.size()) - 1);
    const QString datei = p.path(QStringLiteral("rund.adi"));
    p.boxes.chooseFile(datei);
    // Saves through the menu action, with the file dialog answered by datei.
    p.control<QAction>(QStringLiteral("menADISpeichern"))->trigger();
    // Clears the table, so the read-back cannot pass on values left from before the save.
    LogTab.clear();

    oeffnen(p, datei);

    QCOMPARE(p.boxes.unexpected, 0);
    QCOMPARE(p.boxes.messages().last().text, Erfolg);
    QCOMPARE(p.window->LblAnzSp->text(), QString::number(spalten));
    // Rows 0 to n-1 come back as rows 1 to n, so the last row number equals the row count.
    QCOMPARE(p.window->LblLDSNr->text(), QString::number(zeilen.size()));
    for (int r = 0; r < zeilen.size(); ++r) {
        QStringList erwartet = zeilen[r];
        // Column 0 is never written back, and each expected row is padded with empty cells to
        // spalten + 1 entries.
        erwartet[0] = QString();
        while (erwartet.size() <= spalten)
            erwartet << QString();
        QCOMPARE(logZeile(r + 1, spalten), erwartet);
    }
}

// The reader takes the file a window at a time; a value many windows long
// still comes whole, umlauts and all.
void TestAdiReader::valueLongerThanTheReadersWindowIsReadWhole()
{
    ProgramFixture p;
    const QString datei = p.path(QStringLiteral("lang.adi"));
    QByteArray notiz;
    QString erwartet;
    // Each round adds six bytes, so the value grows to 720000 bytes, many windows long; the
    // expected string gains the matching literal in step.
    for (int i = 0; i < 120000; ++i) {
        notiz += "Gr\xFC\xDF" "e ";
        erwartet += QStringLiteral("Grüße ");
    }
    // The length is the byte count of notiz, so the value ends right before the blank and <EOR>.
    writeFile(datei, kopf() + "<CALL:6>DL1ABC <NOTES:" + QByteArray::number(notiz.size()) + ">" + notiz
                         + " <EOR>\r\n<CALL:6>OE3XYZ <NOTES:2>73 <EOR>\r\n");

    oeffnen(p, datei);

    // The success box alone shows nothing was cut or lost.
    QCOMPARE(p.boxes.messageTexts(), QStringList{Erfolg});
    QCOMPARE(LogTab.row(1), mitLeererSpalte0({"CALL", "NOTES"}));
    QCOMPARE(LogTab.cell(2, 1), QStringLiteral("DL1ABC"));
    // QVERIFY instead of QCOMPARE keeps a failure from printing two values of 720000 characters.
    QVERIFY(LogTab.cell(2, 2) == erwartet);
    // The record after the long value reads normally.
    QCOMPARE(LogTab.row(3), mitLeererSpalte0({"OE3XYZ", "73"}));
}

// Creates the application and runs every slot; the moc include is needed because a Q_OBJECT class
// is declared in this source file.
QTEST_MAIN(TestAdiReader)
#include "test_adireader.moc"
