/*
 * Runs the text-log open commands end to end through ProgramFixture: a file is chosen through
 * scripted boxes, a menu action opens it, and the test checks the global Trennzeichen, the main
 * window's labels and selectors, the LogTab rows and every box shown. An answer for the separator
 * input box is set with p.boxes.type before the open command, because the box comes up during the
 * load. initTestCase writes the oversized logs once into a temporary directory; the other logs
 * come from FIXTURES_DIR. A refused load must leave the view of the log loaded before it
 * unchanged, compared through the Ansicht snapshot.
 */
#include "logfiles/FileCommands.h"
#include "logfiles/TextLogReader.h"
#include "platform/VbColor.h"
#include "support/ProgramFixture.h"
#include "support/SampleLog.h"
#include "table/ModMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QPushButton>

namespace {

QString fixture(const char *name)
{
    return QStringLiteral(FIXTURES_DIR "/textlog/") + QLatin1String(name);
}

// Opens through the CSV command unless another menu action is named.
void oeffnen(ProgramFixture &p, const QString &datei, const QString &menue = QStringLiteral("menCSV_open"))
{
    mitDateiAusfuehren(p, menue, datei);
}

// One more empty text than spalten, because a log row starts with column 0 for the record number;
// 3 columns give 4 empty texts.
QStringList leer(int spalten)
{
    return QStringList(spalten + 1, QString());
}

// Adds 1 for each shown box of kind Input, so a load that asks once gives 1.
int eingabeBoxen(const ProgramFixture &p)
{
    int anzahl = 0;
    for (const ShownBox &box : p.boxes.shown)
        anzahl += box.kind == ShownBox::Input;
    return anzahl;
}

// What the user sees of the loaded log, with the first cell of the page.
struct Ansicht {
    LogAnsicht log;
    // The text of txtZ[1][1], the first data cell of the page.
    QString zelle;
    // The defaulted comparison checks both members, so a change to either the log or the page cell
    // is caught.
    bool operator==(const Ansicht &) const = default;
};

Ansicht ansicht(const FrmMain &f)
{
    return {logAnsicht(f), f.txtZ[1][1]->text()};
}

// Writes records R1 to Rn with CRLF ends, after an optional header line naming the four fields.
// The reserve allows 20 bytes per record, the size of "R1,20230105,SSB,59\r\n"; longer numbers
// only make the array grow.
void logSchreiben(const QString &pfad, bool kopfzeile, int datensaetze)
{
    QByteArray inhalt;
    inhalt.reserve(datensaetze * 20);
    if (kopfzeile)
        inhalt += "CALL,QSO_DATE,MODE,RST_SENT\r\n";
    for (int i = 1; i <= datensaetze; ++i)
        inhalt += "R" + QByteArray::number(i) + ",20230105,SSB,59\r\n";
    writeFile(pfad, inhalt);
}

// The exact cut-off message, with CRLF inside the text.
const QString Kappungstext = QStringLiteral(
    "Die maximale Anzahl von 65000 Datensätze\r\nwurde geladen. Weitere Datensätze können\r\n"
    "nicht mehr verarbeitet werden und werden\r\ndaher abgeschnitten!");

} // namespace

class TestTextLogReader : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before any _data slot, and loadsLog_data and refusalKeepsTheLoadedLog_data
    // use the paths it sets.
    void initTestCase();
    void loadsLog_data();
    void loadsLog();
    void everyTextOpenCommandReadsTheSameWay_data();
    void everyTextOpenCommandReadsTheSameWay();
    void firstPageAppearsFromColumn1();
    void inputBoxAsksWithTheSelectorClearedAndFocused();
    void loadReplacesThePreviousLog();
    void importLeavesPendingEditsAlone();
    void refusalKeepsTheLoadedLog_data();
    void refusalKeepsTheLoadedLog();
    void recordCap_data();
    void recordCap();

private:
    // Removed with its files when the test object is destroyed.
    QTemporaryDir m_scratch;
    QString m_zeile32767;
    QString m_werteVonEinerMillion;
    QString m_wertZuLang;
    QString m_ueberschussZuLang;
    QString m_zeileZuLang;
};

void TestTextLogReader::initTestCase()
{
    QVERIFY(m_scratch.isValid());
    m_zeile32767 = m_scratch.filePath(QStringLiteral("line-of-32767.csv"));
    writeFile(m_zeile32767, "a,b\r\n" + QByteArray(32765, 'x') + ",y\r\n");
    // A value may be as long as the ADI reader takes one.
    m_werteVonEinerMillion = m_scratch.filePath(QStringLiteral("values-of-a-million.csv"));
    writeFile(m_werteVonEinerMillion,
              "a,b\r\n" + QByteArray(1000000, 'x') + "," + QByteArray(1000000, 'y') + "\r\n");
    m_wertZuLang = m_scratch.filePath(QStringLiteral("value-of-a-million-and-one.csv"));
    writeFile(m_wertZuLang, "a,b\r\nc,d\r\n\r\n" + QByteArray(1000001, 'x') + ",y\r\n");
    m_ueberschussZuLang = m_scratch.filePath(QStringLiteral("surplus-makes-the-last-value-too-long.csv"));
    // With two columns the second field keeps "y...,z...": 600000 + 1 + 400000 = 1,000,001
    // characters, one over the limit, although neither stretch between separators exceeds it.
    writeFile(m_ueberschussZuLang,
              "a,b\r\nc,d\r\nx," + QByteArray(600000, 'y') + "," + QByteArray(400000, 'z') + "\r\n");
    // One byte longer than 225 values of a million characters and their
    // separators; the zero bytes are a hole, which takes no disk space.
    m_zeileZuLang = m_scratch.filePath(QStringLiteral("line-too-long.csv"));
    const QByteArray davor = "a,b\r\nc,d\r\n\r\n";
    QFile zuLang(m_zeileZuLang);
    QVERIFY(zuLang.open(QIODevice::WriteOnly) && zuLang.write(davor) == davor.size());
    // resize extends the file with zero bytes up to 12 + 225,000,000 + 224 + 1 bytes; the long
    // line has no line end. The LL suffix keeps the sum in 64-bit arithmetic.
    QVERIFY(zuLang.resize(davor.size() + 225LL * 1000000 + 224 + 1));
}

void TestTextLogReader::loadsLog_data()
{
    QTest::addColumn<QString>("datei");
    QTest::addColumn<QString>("getippt"); // empty: no input box expected
    QTest::addColumn<QString>("trennzeichen");
    QTest::addColumn<QString>("anzeige");
    QTest::addColumn<int>("spalten");
    QTest::addColumn<int>("letzterDS");
    QTest::addColumn<QStringList>("zeile0"); // empty: an empty row 0
    QTest::addColumn<QStringList>("zeile1");
    QTest::addColumn<QStringList>("letzteZeile");

    const QString komma = QStringLiteral("Komma ,");
    const QStringList keine;

    // The header line fills row 0, and the three records follow in rows 1 to 3.
    QTest::newRow("a first line naming the fields becomes the header row")
        << fixture("header-line-comma.csv") << "" << "," << komma << 5 << 3
        << QStringList{"0", "CALL", "QSO_DATE", "TIME_ON", "MODE", "RST_SENT"}
        << QStringList{"1", "DL1ABC", "20230105", "1210", "SSB", "59"}
        << QStringList{"3", "F5ABC", "20230106", "0800", "FT8", "-10"};
    QTest::newRow("a UTF-8 byte-order mark is no part of the first name")
        << fixture("utf8-bom-header-line.csv") << "" << "," << komma << 4 << 1
        << QStringList{"0", "CALL", "QSO_DATE", "MODE", "RST_SENT"} << QStringList{"1", "DL1ABC", "20240315", "SSB", "59"}
        << QStringList{"1", "DL1ABC", "20240315", "SSB", "59"};
    // Without a header line row 0 stays empty and all four lines become records.
    QTest::newRow("CALL in lower case makes line 1 the first record")
        << fixture("header-line-lowercase-call.csv") << "" << "," << komma << 5 << 4 << keine
        << QStringList{"1", "call", "QSO_DATE", "TIME_ON", "MODE", "RST_SENT"}
        << QStringList{"4", "F5ABC", "20230106", "0800", "FT8", "-10"};
    QTest::newRow("names inside longer names make a header line, split by semicolons")
        << fixture("header-names-inside-longer-names-semicolon.txt") << "" << ";" << "Semikolon ;" << 4 << 2
        << QStringList{"0", "STATION_CALLSIGN", "QSO_DATE", "SUBMODE", "RST_SENT"}
        << QStringList{"1", "DL1ABC", "20230105", "USB", "59"}
        << QStringList{"2", "DL1ABC", "20230105", "LSB", "57"};
    QTest::newRow("tabs are detected")
        << fixture("separator-tab.txt") << "" << "\t" << "[TAB]" << 3 << 2 << keine
        << QStringList{"1", "DL1ABC", "20230105", "14.200"} << QStringList{"2", "OE3XYZ", "20230105", "7.010"};
    // After the input box the selector shows no text, even for a listed separator.
    QTest::newRow("a tie asks for the separator; a typed semicolon gives four columns")
        << fixture("tie-comma-semicolon.csv") << ";" << ";" << "" << 4 << 2 << keine
        << QStringList{"1", "a,b", "c,d", "e,f", "g"} << QStringList{"2", "h,i", "j,k", "l,m", "n"};
    QTest::newRow("line 2 with one separator more asks, and keeps its surplus in the last column")
        << fixture("line2-more-separators.csv") << "," << "," << "" << 5 << 2 << keine
        << QStringList{"1", "DL1ABC", "20230105", "1210", "SSB", "59"}
        << QStringList{"2", "OE3XYZ", "20230105", "1225", "CW", "599,QRP"};
    QTest::newRow("a typed separator outside the list is used as typed")
        << fixture("blank-separated.txt") << " " << " " << "" << 3 << 2 << keine
        << QStringList{"1", "DL1ABC", "20230105", "SSB"} << QStringList{"2", "OE3XYZ", "20230105", "CW"};
    QTest::newRow("a typed euro sign splits at the byte of the code page")
        << fixture("euro-separated.txt") << "€" << "€" << "" << 3 << 2 << keine
        << QStringList{"1", "DL1ABC", "20230105", "SSB"} << QStringList{"2", "OE3XYZ", "20230105", "CW"};
    // The separator cannot be matched in the code page, so each line stays one field and the table
    // has 1 column.
    QTest::newRow("a typed separator the code page lacks leaves each line one field")
        << fixture("euro-separated.txt") << "Ω" << "Ω" << "" << 1 << 2 << keine
        << QStringList{"1", "DL1ABC€20230105€SSB"} << QStringList{"2", "OE3XYZ€20230105€CW"};
    QTest::newRow("a file of one line is compared with itself")
        << fixture("one-line-no-line-end.csv") << "" << "," << komma << 3 << 1 << keine
        << QStringList{"1", "DL1ABC", "20230105", "SSB"} << QStringList{"1", "DL1ABC", "20230105", "SSB"};
    QTest::newRow("lines ended by LF alone")
        << fixture("lf-line-ends.csv") << "" << "," << komma << 2 << 3 << keine
        << QStringList{"1", "DL1ABC", "SSB"} << QStringList{"3", "F5ABC", "FT8"};
    QTest::newRow("lines ended by CR alone")
        << fixture("cr-line-ends.csv") << "" << "," << komma << 2 << 3 << keine
        << QStringList{"1", "DL1ABC", "SSB"} << QStringList{"3", "F5ABC", "FT8"};
    QTest::newRow("a line with fewer separators leaves its missing fields empty")
        << fixture("fewer-separators.csv") << "" << "," << komma << 3 << 4 << keine
        << QStringList{"1", "a", "b", "c"} << QStringList{"4", "i", "", ""};
    QTest::newRow("a line with more separators keeps the rest in the last column")
        << fixture("more-separators.csv") << "" << "," << komma << 2 << 3 << keine
        << QStringList{"1", "x", "y"} << QStringList{"3", "x", "y,zz"};
    QTest::newRow("empty lines are skipped, also when lines 1 and 2 are picked")
        << fixture("empty-lines.csv") << "" << "," << komma << 2 << 3 << keine
        << QStringList{"1", "DL1ABC", "1"} << QStringList{"3", "F5ABC", "3"};
    QTest::newRow("separators side by side and at the end store empty texts")
        << fixture("adjacent-and-trailing-separators.csv") << "" << "," << komma << 4 << 2 << keine
        << QStringList{"1", "a", "", "c", ""} << QStringList{"2", "", "b", "", ""};
    QTest::newRow("Windows-1252 text keeps its umlauts and blanks")
        << fixture("windows-1252-umlauts-and-blanks.csv") << "" << "," << komma << 3 << 2 << keine
        << QStringList{"1", "Müller", " Straße ", "  DL1ÄÖ "} << QStringList{"2", "€uro", "ß", " "};
    // Control and high bytes arrive as characters rather than stopping the read.
    QTest::newRow("binary junk is read as text")
        << fixture("binary-junk.txt") << "" << "," << komma << 2 << 3 << keine << QStringList{"1", "a", "b"}
        << QStringList{"3", QString::fromUtf16(u"\u0000\u0001\u0081\u00FF\u001A\u007F", 6), QString::fromUtf16(u"\u20AC\u009D")};

    // Row 1 is record number 1 followed by the values 1 to 225; row 2 is record number 2 followed
    // by 225 x's.
    QStringList nummern{"1"};
    QStringList xe{"2"};
    for (int k = 1; k <= 225; ++k) {
        nummern << QString::number(k);
        xe << "x";
    }
    QTest::newRow("225 columns fill the table to its last column")
        << fixture("225-columns.csv") << "" << "," << komma << 225 << 2 << keine << nummern << xe;
    QTest::newRow("a line of 32767 characters is read")
        << m_zeile32767 << "" << "," << komma << 2 << 2 << keine << QStringList{"1", "a", "b"}
        << QStringList{"2", QString(32765, QLatin1Char('x')), "y"};
    QTest::newRow("values of a million characters are read")
        << m_werteVonEinerMillion << "" << "," << komma << 2 << 2 << keine << QStringList{"1", "a", "b"}
        << QStringList{"2", QString(1000000, QLatin1Char('x')), QString(1000000, QLatin1Char('y'))};
}

void TestTextLogReader::loadsLog()
{
    QFETCH(QString, datei);
    QFETCH(QString, getippt);
    QFETCH(QString, trennzeichen);
    QFETCH(QString, anzeige);
    QFETCH(int, spalten);
    QFETCH(int, letzterDS);
    QFETCH(QStringList, zeile0);
    QFETCH(QStringList, zeile1);
    QFETCH(QStringList, letzteZeile);

    ProgramFixture p;
    // An answer is set only for rows that expect the input box; the box count check below requires
    // exactly one box then.
    if (!getippt.isEmpty())
        p.boxes.type(getippt);
    oeffnen(p, datei);

    QCOMPARE(p.boxes.unexpected, 0);
    QCOMPARE(p.boxes.messageTexts(), QStringList());
    QCOMPARE(eingabeBoxen(p), getippt.isEmpty() ? 0 : 1);
    QCOMPARE(Trennzeichen, trennzeichen);
    QCOMPARE(p.window->CbTrenn->currentText(), anzeige);
    QCOMPARE(p.window->LblLogfile->text(), datei);
    QCOMPARE(p.window->LblAnzSp->text(), QString::number(spalten));
    QCOMPARE(p.window->LblLDSNr->text(), QString::number(letzterDS));
    QCOMPARE(p.window->Lbl1SpNr->text(), QStringLiteral("1"));
    // A log without a header line leaves row 0 as spalten + 1 empty texts.
    QCOMPARE(logZeile(0, spalten), zeile0.isEmpty() ? leer(spalten) : zeile0);
    QCOMPARE(logZeile(1, spalten), zeile1);
    QCOMPARE(logZeile(letzterDS, spalten), letzteZeile);
    // The row after the last record is empty, so nothing was stored beyond letzterDS.
    QCOMPARE(LogTab.row(letzterDS + 1), QStringList());
}

void TestTextLogReader::everyTextOpenCommandReadsTheSameWay_data()
{
    QTest::addColumn<QString>("menue");
    QTest::newRow("ASCII") << "menASCII_open";
    QTest::newRow("CSV") << "menCSV_open";
    QTest::newRow("TXT") << "menTXT_open";
}

void TestTextLogReader::everyTextOpenCommandReadsTheSameWay()
{
    QFETCH(QString, menue);
    ProgramFixture p;
    // A semicolon log with a .txt name: the extension plays no part.
    oeffnen(p, fixture("header-names-inside-longer-names-semicolon.txt"), menue);
    QCOMPARE(p.boxes.unexpected, 0);
    QCOMPARE(p.window->LblLDSNr->text(), QStringLiteral("2"));
    // Record 2, third field, of the semicolon log.
    QCOMPARE(LogTab.cell(2, 3), QStringLiteral("LSB"));
}

void TestTextLogReader::firstPageAppearsFromColumn1()
{
    ProgramFixture p;
    FrmMain &f = *p.window;
    // A first-column number other than 1 shows that the load resets the page to column 1.
    f.Lbl1SpNr->setText(QStringLiteral("10"));
    oeffnen(p, fixture("header-line-comma.csv"));

    QCOMPARE(f.Lbl1SpNr->text(), QStringLiteral("1"));
    QCOMPARE(f.CbSp1[1]->currentText(), QStringLiteral("CALL"));
    QCOMPARE(f.CbSp1[5]->currentText(), QStringLiteral("RST_SENT"));
    // The log has five columns, so the sixth selector stays empty.
    QCOMPARE(f.CbSp1[6]->currentText(), QString());
    QCOMPARE(f.txtZ[1][0]->text(), QStringLiteral("1"));
    QCOMPARE(f.txtZ[1][1]->text(), QStringLiteral("DL1ABC"));
    QCOMPARE(f.txtZ[3][5]->text(), QStringLiteral("-10"));
    // The log has three records, so page row 4 has no call.
    QCOMPARE(f.txtZ[4][1]->text(), QString());
    // Page rows beyond the records still show their row numbers in column 0.
    QCOMPARE(f.txtZ[15][0]->text(), QStringLiteral("15"));
    // Both fill flags must be cleared once the load has filled the page.
    QVERIFY(!TabelleWirdGefuellt);
    QVERIFY(!SpaltenkopfWirdGefuellt);
}

void TestTextLogReader::inputBoxAsksWithTheSelectorClearedAndFocused()
{
    ProgramFixture p;
    // The window is shown so that focusWidget reports where the input box left the focus.
    p.window->show();
    oeffnen(p, fixture("header-line-comma.csv"));
    // The first load sets the selector text, so the empty text after the second load shows that it
    // was cleared.
    QCOMPARE(p.window->CbTrenn->currentText(), QStringLiteral("Komma ,"));

    p.boxes.type(QStringLiteral(";"));
    oeffnen(p, fixture("tie-comma-semicolon.csv"));

    const ShownBox &box = p.boxes.shown.last();
    QCOMPARE(box.kind, ShownBox::Input);
    QCOMPARE(box.text, QStringLiteral("Bitte geben Sie den aktuellen Datensatztrenner in das hellblaue Feld ein."));
    QCOMPARE(box.title, QStringLiteral("Datensatz-Trennzeichen"));
    QCOMPARE(p.window->CbTrenn->currentText(), QString());
    QCOMPARE(p.window->focusWidget(), p.window->CbTrenn);
}

void TestTextLogReader::loadReplacesThePreviousLog()
{
    ProgramFixture p;
    oeffnen(p, fixture("225-columns.csv"));
    oeffnen(p, fixture("header-line-comma.csv"));
    // The earlier 225-column log must leave nothing in column 225 or beyond the new five columns.
    QCOMPARE(LogTab.cell(1, 225), QString());
    QCOMPARE(LogTab.cell(2, 6), QString());
    QCOMPARE(LogTab.cell(0, 1), QStringLiteral("CALL"));
    QCOMPARE(p.window->LblAnzSp->text(), QStringLiteral("5"));
}

// An import replaces the table only: what the user left pending on the page
// stays pending, coloured and marked.
void TestTextLogReader::importLeavesPendingEditsAlone()
{
    ProgramFixture p;
    FrmMain &f = *p.window;
    f.txtZ[2][3]->setText(QStringLiteral("typed"));
    f.CbLM[5]->setChecked(true);
    // The selectors must be unlocked before a key can change a column name.
    p.control<QPushButton>(QStringLiteral("BtADIFZeileSperrenFrei"))->click();
    QTest::keyClick(f.CbSp1[4], Qt::Key_Down);
    // The edits above must have set both change flags before the import, or the later checks prove
    // nothing.
    QVERIFY(TabelleGeaendert && SpaltenkopfGeaendert);

    oeffnen(p, fixture("header-line-comma.csv"));

    QVERIFY(TabelleGeaendert);
    QVERIFY(SpaltenkopfGeaendert);
    // The background colours given to the pending edits survive the import.
    QCOMPARE(backColor(f.txtZ[2][3]), quint32(0xC0C0FF));
    QCOMPARE(backColor(f.CbSp1[4]), quint32(0xC0C0FF));
    QCOMPARE(backColor(f.txtZ[5][1]), quint32(0x8080FF));
    QVERIFY(f.CbLM[5]->isChecked());
    QVERIFY(!f.BtSpeichern->isHidden());
    QVERIFY(!f.BtADIFNamenSpeichern->isHidden());
    // The selectors stay unlocked after the import.
    QVERIFY(!f.CbSp1[1]->isLocked());
    QVERIFY(f.LblADIFVer->isHidden());
    QCOMPARE(f.txtZ[1][0]->text(), QStringLiteral("1"));
}

void TestTextLogReader::refusalKeepsTheLoadedLog_data()
{
    QTest::addColumn<QString>("datei");
    QTest::addColumn<bool>("fragt"); // the input box comes up
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<QString>("titel");
    QTest::addColumn<QStringList>("textteile");

    const QString abgebrochen = QStringLiteral("Laden der Rohdaten abgebrochen");
    const QString trennzeichen = QStringLiteral("Datensatz-Trennzeichen");
    const QString fehlt = m_scratch.filePath(QStringLiteral("missing.csv"));

    // The path lies in the scratch directory and is never written.
    QTest::newRow("a file that does not exist")
        << fehlt << false << "" << abgebrochen << QStringList{fehlt, "kann nicht geöffnet oder gelesen werden."};
    QTest::newRow("a folder")
        << m_scratch.path() << false << "" << abgebrochen
        << QStringList{m_scratch.path(), "ist keine gewöhnliche Datei, sondern ein Ordner, ein Gerät oder eine Pipe."};
    QTest::newRow("an empty file")
        << fixture("empty.csv") << false << "" << abgebrochen << QStringList{fixture("empty.csv"), "enthält keine Datensätze."};
    QTest::newRow("a file of empty lines only")
        << fixture("only-empty-lines.csv") << false << "" << abgebrochen
        << QStringList{fixture("only-empty-lines.csv"), "enthält keine Datensätze."};
    QTest::newRow("226 columns")
        << fixture("226-columns.csv") << false << "" << abgebrochen
        << QStringList{fixture("226-columns.csv"), "hat in Zeile 1 226 Spalten; erlaubt sind höchstens 225."};
    QTest::newRow("a value of a million characters and one, named by its line in the file")
        << m_wertZuLang << false << "" << abgebrochen
        << QStringList{m_wertZuLang, "enthält in Zeile 4 einen Feldwert mit mehr als 1.000.000 Zeichen."};
    QTest::newRow("the surplus separators of a line make its last value too long")
        << m_ueberschussZuLang << false << "" << abgebrochen
        << QStringList{m_ueberschussZuLang, "enthält in Zeile 3 einen Feldwert mit mehr als 1.000.000 Zeichen."};
    // The limit is 225 values of 1,000,000 characters plus 224 separators, 225,000,224 characters.
    QTest::newRow("a line longer than 225 values of a million characters, named by its line in the file")
        << m_zeileZuLang << false << "" << abgebrochen
        << QStringList{m_zeileZuLang, "enthält in Zeile 4 mehr als 225.000.224 Zeichen."};
    // The input box comes up and is answered with an empty text.
    QTest::newRow("a log without separator and the input box cancelled")
        << fixture("no-separator.txt") << true << "" << trennzeichen
        << QStringList{"Sorry, kein Trennzeichen erkannt.\r\nVorgang wird abgebrochen!"};
    QTest::newRow("a separator typed as two characters")
        << fixture("tie-comma-semicolon.csv") << true << ";;" << trennzeichen
        << QStringList{fixture("tie-comma-semicolon.csv"), "\";;\" ist länger als ein Zeichen."};
}

void TestTextLogReader::refusalKeepsTheLoadedLog()
{
    QFETCH(QString, datei);
    QFETCH(bool, fragt);
    QFETCH(QString, getippt);
    QFETCH(QString, titel);
    QFETCH(QStringList, textteile);

    ProgramFixture p;
    oeffnen(p, fixture("header-line-comma.csv"));
    const Ansicht vorher = ansicht(*p.window);
    // Clears the boxes of the first load, so the count below covers only the refused one.
    p.boxes.shown.clear();

    if (fragt)
        p.boxes.type(getippt);
    oeffnen(p, datei);

    QCOMPARE(p.boxes.unexpected, 0);
    // Exactly one message must come up, and it must be critical with only an OK button.
    QCOMPARE(p.boxes.messages().size(), 1);
    const ShownBox box = p.boxes.messages().constFirst();
    QCOMPARE(box.icon, BoxIcon::Critical);
    QCOMPARE(box.buttons, BoxButtons::Ok);
    QCOMPARE(box.title, titel);
    // The text is checked by parts because it embeds the file path.
    for (const QString &teil : textteile)
        QVERIFY2(box.text.contains(teil), qPrintable(box.text));
    // The log and the first page cell must equal the snapshot taken before the refused load.
    QVERIFY(ansicht(*p.window) == vorher);
}

void TestTextLogReader::recordCap_data()
{
    QTest::addColumn<bool>("kopfzeile");
    QTest::addColumn<int>("datensaetze");
    QTest::addColumn<bool>("gekappt");

    QTest::newRow("65000 records load in full without a word") << false << 65000 << false;
    QTest::newRow("one record more is cut off with the message") << false << 65001 << true;
    // The header line fills row 0 and does not count toward the 65000 records.
    QTest::newRow("a header line and 65000 records fill rows 0 to 65000") << true << 65000 << false;
    QTest::newRow("a header line and 65001 records are cut off") << true << 65001 << true;
}

void TestTextLogReader::recordCap()
{
    QFETCH(bool, kopfzeile);
    QFETCH(int, datensaetze);
    QFETCH(bool, gekappt);

    ProgramFixture p;
    const QString datei = p.path(QStringLiteral("cap.csv"));
    logSchreiben(datei, kopfzeile, datensaetze);
    oeffnen(p, datei);

    // In every row the last kept record is R65000 in row 65000, with or without a header line.
    QCOMPARE(p.window->LblLDSNr->text(), QStringLiteral("65000"));
    QCOMPARE(LogTab.cell(65000, 0), QStringLiteral("65000"));
    QCOMPARE(LogTab.cell(65000, 1), QStringLiteral("R65000"));
    // Row 0 holds the header line only when one was written.
    QCOMPARE(LogTab.cell(0, 1), kopfzeile ? QStringLiteral("CALL") : QString());
    if (!gekappt) {
        // An uncut load must show no message at all.
        QCOMPARE(p.boxes.messageTexts(), QStringList());
        return;
    }
    QCOMPARE(p.boxes.messages().size(), 1);
    const ShownBox box = p.boxes.messages().constFirst();
    QCOMPARE(box.text, Kappungstext);
    QCOMPARE(box.title, QStringLiteral("Laden der Rohdaten abgebrochen"));
    QCOMPARE(box.icon, BoxIcon::Critical);
    // The page shows the kept log.
    QCOMPARE(p.window->txtZ[1][1]->text(), QStringLiteral("R1"));
}

QTEST_MAIN(TestTextLogReader)
#include "test_textlogreader.moc"
