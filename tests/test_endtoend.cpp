// The main road through the real window: open a text log, save it as ADI,
// and read the file back with an independent ADIF parser (tests/e2e). And
// the road back: ADI files in the layouts other programs write open, and
// save as ADI and CSV, with the values that the parser finds in them.

#include "platform/AnsiText.h"
#include "platform/Dialogs.h"
#include "platform/Environment.h"
#include "support/ProgramFixture.h"
#include "table/ModMain.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

using Datensatz = QMap<QString, QString>;

const QString Textlog =
    QStringLiteral(FIXTURES_DIR "/endtoend/umlauts-blanks-empty-cells-unnamed-columns.csv");
const QString E2E = QStringLiteral(E2E_DIR);

// What a reader should find: every named column with a value, up to the
// first record without a value in column 1. The parser gives names in lower
// case, so they are compared that way.
QList<Datensatz> TabellenDatensaetze()
{
    const int anzahlSpalten = AnzahlSpaltenLesen();
    QList<Datensatz> datensaetze;
    for (int r = 1; r <= LogTable::LetzteZeile && !LogTab.cell(r, 1).isEmpty(); ++r) {
        Datensatz datensatz;
        for (int j = 1; j <= anzahlSpalten; ++j) {
            const QString name = LogTab.cell(0, j);
            const QString wert = LogTab.cell(r, j);
            if (!name.trimmed().isEmpty() && !wert.isEmpty())
                datensatz.insert(name.toLower(), wert);
        }
        datensaetze << datensatz;
    }
    return datensaetze;
}

// The parser read the file as latin1, one character per byte; the bytes are
// Windows-1252.
QString alsText(const QJsonValue &wert)
{
    return fromAnsi(wert.toString().toLatin1());
}

Datensatz alsDatensatz(const QJsonObject &objekt)
{
    Datensatz datensatz;
    for (auto it = objekt.begin(); it != objekt.end(); ++it)
        datensatz.insert(it.key(), alsText(it.value()));
    return datensatz;
}

// Why the parser cannot run here; empty when it can.
QString parserFehlt()
{
    if (!QFileInfo::exists(E2E + "/node_modules/adif-parser-ts"))
        return QStringLiteral("the ADIF parser is not installed; run `npm ci` in tests/e2e");
    if (QStandardPaths::findExecutable("node").isEmpty())
        return QStringLiteral("node is not on the PATH");
    return QString();
}

// What the parser reads from an ADI file; `fehler` tells why it read nothing.
QJsonObject parserLesen(const QString &datei, QString &fehler)
{
    QProcess leser;
    leser.start(QStandardPaths::findExecutable("node"), {E2E + "/parse-adi.mjs", datei});
    if (!leser.waitForFinished(60000) || leser.exitStatus() != QProcess::NormalExit || leser.exitCode() != 0) {
        fehler = QString::fromLocal8Bit(leser.readAllStandardError());
        return {};
    }
    return QJsonDocument::fromJson(leser.readAllStandardOutput()).object();
}

QList<Datensatz> parserDatensaetze(const QJsonObject &gelesen)
{
    QList<Datensatz> datensaetze;
    for (const QJsonValue &objekt : gelesen["records"].toArray())
        datensaetze << alsDatensatz(objekt.toObject());
    return datensaetze;
}

// The records of an ADI import: the names in row 1, the records from row 2 on.
QList<Datensatz> importierteDatensaetze()
{
    const int anzahlSpalten = AnzahlSpaltenLesen();
    QList<Datensatz> datensaetze;
    for (int r = 2; r <= LetzterDSLesen(); ++r) {
        Datensatz datensatz;
        for (int j = 1; j <= anzahlSpalten; ++j)
            if (!LogTab.cell(r, j).isEmpty())
                datensatz.insert(LogTab.cell(1, j).toLower(), LogTab.cell(r, j));
        datensaetze << datensatz;
    }
    return datensaetze;
}

// The records of a CSV file that the text save wrote after an ADI import:
// an empty names row, the names as record 1, then the records.
QList<Datensatz> csvDatensaetze(const QString &datei, QString &namenZeile)
{
    QStringList zeilen = fromAnsi(readFile(datei)).split(QStringLiteral("\r\n"));
    if (zeilen.size() < 3 || !zeilen.last().isEmpty())
        return {};
    zeilen.removeLast();
    namenZeile = zeilen.at(1);
    const QStringList namen = namenZeile.split(QLatin1Char(','));
    QList<Datensatz> datensaetze;
    for (qsizetype i = 2; i < zeilen.size(); ++i) {
        const QStringList werte = zeilen.at(i).split(QLatin1Char(','));
        Datensatz datensatz;
        for (qsizetype j = 0; j < werte.size() && j < namen.size(); ++j)
            if (!werte.at(j).isEmpty())
                datensatz.insert(namen.at(j).toLower(), werte.at(j));
        datensaetze << datensatz;
    }
    return datensaetze;
}

// The text save turns every "," of a value into ".".
QList<Datensatz> ohneKommas(QList<Datensatz> datensaetze)
{
    for (Datensatz &datensatz : datensaetze)
        for (QString &wert : datensatz)
            wert.replace(QLatin1Char(','), QLatin1Char('.'));
    return datensaetze;
}

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void textLogSavedAsAdiReadsBackWithAnotherParser();
    void logOfAnotherProgramSavesWhatTheParserReadsInIt_data();
    void logOfAnotherProgramSavesWhatTheParserReadsInIt();
    void longAdiValueComesBackThroughACsvFile();
};

void TestEndToEnd::textLogSavedAsAdiReadsBackWithAnotherParser()
{
    ProgramFixture program;
    setClock([] { return QDateTime(QDate(2024, 3, 15), QTime(18, 30, 5)); });

    program.boxes.chooseFile(Textlog);
    program.control<QAction>("menCSV_open")->trigger();
    QCOMPARE(LetzterDSLesen(), 5);
    QCOMPARE(AnzahlSpaltenLesen(), qint16(11));
    QCOMPARE(LogTab.cell(1, 7), QStringLiteral("Jürgen"));

    const QString datei = program.path("endtoend.adi");
    program.boxes.chooseFile(datei);
    program.control<QAction>("menADISpeichern")->trigger();
    QCOMPARE(program.boxes.messages().size(), 1);
    QCOMPARE(program.boxes.messages().last().icon, BoxIcon::Information);
    QCOMPARE(program.boxes.unexpected, 0);

    if (const QString grund = parserFehlt(); !grund.isEmpty()) {
        // CI installs the parser; there a missing parser must not pass unseen.
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL(qPrintable(grund));
        QSKIP(qPrintable(grund));
    }
    QString fehler;
    const QJsonObject gelesen = parserLesen(datei, fehler);
    QVERIFY2(fehler.isEmpty(), qPrintable(fehler));

    const QJsonObject kopf = gelesen["header"].toObject();
    QVERIFY(kopf["text"].toString().startsWith("#ADIF-File generated with Velmarin.exe (Rel. 1.1) "));
    QCOMPARE(kopf["created_timestamp"].toString(), QStringLiteral("20240315 183005"));
    QCOMPARE(kopf["adif_ver"].toString(), QStringLiteral("3.1.4"));

    const QList<Datensatz> datensaetze = parserDatensaetze(gelesen);
    QCOMPARE(datensaetze, TabellenDatensaetze());

    // A few values by hand, so that the comparison cannot pass on an empty table.
    QCOMPARE(datensaetze.size(), 5);
    QCOMPARE(datensaetze[1].value("qth"), QStringLiteral(" Bad Tölz "));
    QCOMPARE(datensaetze[1].value("comment"), QStringLiteral("73 und 55 € Spende"));
    QVERIFY(!datensaetze[1].contains("rst_rcvd"));
    QCOMPARE(datensaetze[3].value("comment"), QStringLiteral("Antenne: Dipol <10 m> hoch"));
    QCOMPARE(datensaetze[4].value("comment"), QStringLiteral("Ä Ö Ü  ä ö ü ß"));
    QCOMPARE(datensaetze[0].keys(), (QStringList{"call", "comment", "mode", "name", "qso_date", "qth",
                                                 "rst_rcvd", "rst_sent", "time_on"}));
}

void TestEndToEnd::logOfAnotherProgramSavesWhatTheParserReadsInIt_data()
{
    QTest::addColumn<QString>("datei");
    QTest::addColumn<int>("datensaetze");
    QTest::addColumn<QString>("namen"); // the names row as the CSV file holds it
    QTest::addColumn<QByteArray>("imAdi"); // bytes the saved ADI file must hold

    const auto fixture = [](const char *name) { return QStringLiteral(FIXTURES_DIR "/endtoend/") + name; };
    QTest::newRow("<eoh>, <eor> and the names in lower case")
        << fixture("lowercase-eoh-and-eor.adi") << 2 << "call,qso_date,mode" << QByteArray("<mode:2>CW <EOR>");
    QTest::newRow("type indicators in the header and the records")
        << fixture("type-indicators.adi") << 2 << "CALL,QSO_DATE,TIME_ON,FREQ,CONTEST_NR"
        << QByteArray("<CALL:5>F5ABC <QSO_DATE:8>20240316 <TIME_ON:4>0905 <FREQ:5>7.074 <EOR>");
    QTest::newRow("records over several lines")
        << fixture("records-over-several-lines.adi") << 2 << "CALL,QSO_DATE,MODE,RST_SENT"
        << QByteArray("<CALL:6>DL1ABC <QSO_DATE:8>20240315 <MODE:3>FT8 <RST_SENT:3>-10 <EOR>");
    QTest::newRow("application fields") << fixture("application-fields.adi") << 2 << "CALL,APP_TESTLOG_QSOID,MODE,APP_X_Y"
                                        << QByteArray("<APP_X_Y:3>abc <EOR>");
    QTest::newRow("a header comment with colons and a < before the first tag")
        << fixture("header-comment-with-colons-and-angle-bracket.adi") << 2 << "CALL,TIME_ON,COMMENT"
        << QByteArray("<COMMENT:16>Dipol. 10 m hoch <EOR>");
    QTest::newRow("no header") << fixture("no-header.adi") << 2 << "CALL,BAND" << QByteArray("<BAND:3>40m <EOR>");
    QTest::newRow("lines ended by LF alone")
        << fixture("lf-line-ends.adi") << 2 << "CALL,MODE" << QByteArray("<CALL:6>OE3XYZ <MODE:2>CW <EOR>");
    QTest::newRow("Latin-1 text") << fixture("latin1-text.adi") << 2 << "CALL,NAME,QTH"
                                  << QByteArray("<NAME:6>J\xFCrgen <QTH:8>Bad T\xF6lz <EOR>");
    QTest::newRow("UTF-8 text passes through byte for byte")
        << fixture("utf8-text.adi") << 2 << "CALL,NAME,QTH" << QByteArray("<NAME:7>J\xC3\xBCrgen <QTH:7>Krak\xC3\xB3w <EOR>");
}

// The parser is the judge of what each file holds. The program saves the
// import as CSV first, as a user does, and then, with its columns named as
// the file named them, as ADI; the names row stays record 1 until the user
// deletes it.
void TestEndToEnd::logOfAnotherProgramSavesWhatTheParserReadsInIt()
{
    QFETCH(QString, datei);
    QFETCH(int, datensaetze);
    QFETCH(QString, namen);
    QFETCH(QByteArray, imAdi);
    if (const QString grund = parserFehlt(); !grund.isEmpty()) {
        // CI installs the parser; there a missing parser must not pass unseen.
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL(qPrintable(grund));
        QSKIP(qPrintable(grund));
    }
    QString fehler;
    const QList<Datensatz> erwartet = parserDatensaetze(parserLesen(datei, fehler));
    QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
    QCOMPARE(erwartet.size(), datensaetze);

    ProgramFixture program;
    program.boxes.chooseFile(datei);
    program.control<QAction>("menADI_open")->trigger();
    QCOMPARE(program.boxes.messageTexts(), QStringList{"Die ADI-Datei wurde erfolgreich eingelesen."});
    QCOMPARE(importierteDatensaetze(), erwartet);

    const QString csv = program.path("log.csv");
    program.boxes.chooseFile(csv);
    program.control<QAction>("menCSVSpeichern")->trigger();
    QString namenZeile;
    QCOMPARE(csvDatensaetze(csv, namenZeile), ohneKommas(erwartet));
    QCOMPARE(namenZeile, namen);
    QVERIFY(readFile(csv).startsWith(QByteArray(namen.count(QLatin1Char(',')), ',') + "\r\n"));

    LogTab.copyRow(1, 0);
    const QString adi = program.path("log.adi");
    program.boxes.chooseFile(adi);
    program.control<QAction>("menADISpeichern")->trigger();
    QCOMPARE(program.boxes.messageIcons().last(), BoxIcon::Information);
    QCOMPARE(program.boxes.unexpected, 0);
    QList<Datensatz> geschrieben = parserDatensaetze(parserLesen(adi, fehler));
    QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
    QVERIFY(!geschrieben.isEmpty());
    Datensatz namensDatensatz;
    for (const QString &name : namen.split(QLatin1Char(',')))
        namensDatensatz.insert(name.toLower(), name);
    QCOMPARE(geschrieben.takeFirst(), namensDatensatz);
    QCOMPARE(geschrieben, ohneKommas(erwartet));
    QVERIFY2(readFile(adi).contains(imAdi), readFile(adi).constData());
}

// A value longer than a text box of Qt takes, read from an ADI file, goes
// through the page, the header row and the CSV save, and the CSV file opens
// again with the value whole: what the program writes, it reads.
void TestEndToEnd::longAdiValueComesBackThroughACsvFile()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    const QByteArray notiz = "Anfang " + QByteArray(40000 - 13, 'n') + " Gr\xFC\xDF" "e";
    const QString adi = program.path("lang.adi");
    writeFile(adi, "<ADIF_VER:5>3.1.4\r\n<EOH>\r\n<CALL:6>DL1ABC <NOTES:40000>" + notiz
                       + " <EOR>\r\n<CALL:6>OE3XYZ <NOTES:2>73 <EOR>\r\n");
    program.boxes.chooseFile(adi);
    program.control<QAction>("menADI_open")->trigger();
    QCOMPARE(program.boxes.messageTexts(), QStringList{"Die ADI-Datei wurde erfolgreich eingelesen."});

    // The user names the columns and commits an edit on the page that shows the long value.
    QTest::mouseClick(f.BtADIFZeileSperrenFrei, Qt::LeftButton);
    QTest::keyClicks(f.CbSp1[1]->lineEdit(), QStringLiteral("CALL"));
    QTest::keyClicks(f.CbSp1[2]->lineEdit(), QStringLiteral("NOTES"));
    QTest::mouseClick(f.BtADIFNamenSpeichern, Qt::LeftButton);
    f.txtZ[3][1]->selectAll();
    QTest::keyClicks(f.txtZ[3][1], QStringLiteral("OE3XYZ/P"));
    QTest::mouseClick(f.BtSpeichern, Qt::LeftButton);
    QCOMPARE(LogTab.cell(2, 2), fromAnsi(notiz));

    const QString csv = program.path("lang.csv");
    program.boxes.chooseFile(csv);
    program.control<QAction>("menCSVSpeichern")->trigger();
    QCOMPARE(program.boxes.messageIcons().last(), BoxIcon::None);
    QVERIFY(readFile(csv).contains("\r\nDL1ABC," + notiz + "\r\n"));

    // The names line holds no QSO_DATE, so it is record 1, and the names row of the import record 2.
    program.boxes.shown.clear();
    program.boxes.chooseFile(csv);
    program.control<QAction>("menCSV_open")->trigger();
    QCOMPARE(program.boxes.messageTexts(), QStringList());
    QCOMPARE(program.boxes.unexpected, 0);
    QCOMPARE(LetzterDSLesen(), 4);
    QCOMPARE(LogTab.row(1), (QStringList{"1", "CALL", "NOTES"}));
    QCOMPARE(LogTab.row(3), (QStringList{"3", "DL1ABC", fromAnsi(notiz)}));
    QCOMPARE(LogTab.row(4), (QStringList{"4", "OE3XYZ/P", "73"}));
}

QTEST_MAIN(TestEndToEnd)
#include "test_endtoend.moc"
