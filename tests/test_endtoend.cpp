// The main road through the real window: open a text log, save it as ADI,
// and read the file back with an independent ADIF parser (tests/e2e).

#include "platform/AnsiText.h"
#include "platform/Dialogs.h"
#include "platform/Environment.h"
#include "support/ProgramFixture.h"
#include "table/ModMain.h"

#include <QAction>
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

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void textLogSavedAsAdiReadsBackWithAnotherParser();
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

    if (!QFileInfo::exists(E2E + "/node_modules/adif-parser-ts")) {
        // CI installs the parser; there a missing parser must not pass unseen.
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL("the ADIF parser is not installed in tests/e2e");
        QSKIP("the ADIF parser is not installed; run `npm ci` in tests/e2e");
    }
    const QString node = QStandardPaths::findExecutable("node");
    QVERIFY2(!node.isEmpty(), "node is not on the PATH");
    QProcess leser;
    leser.start(node, {E2E + "/parse-adi.mjs", datei});
    QVERIFY(leser.waitForFinished(60000));
    QVERIFY2(leser.exitStatus() == QProcess::NormalExit && leser.exitCode() == 0,
             leser.readAllStandardError().constData());
    const QJsonObject gelesen = QJsonDocument::fromJson(leser.readAllStandardOutput()).object();

    const QJsonObject kopf = gelesen["header"].toObject();
    QVERIFY(kopf["text"].toString().startsWith("#ADIF-File generated with Velmarin.exe (Rel. 1.1) "));
    QCOMPARE(kopf["created_timestamp"].toString(), QStringLiteral("20240315 183005"));
    QCOMPARE(kopf["adif_ver"].toString(), QStringLiteral("3.1.4"));

    QList<Datensatz> datensaetze;
    for (const QJsonValue &objekt : gelesen["records"].toArray())
        datensaetze << alsDatensatz(objekt.toObject());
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

QTEST_MAIN(TestEndToEnd)
#include "test_endtoend.moc"
