#include "logfiles/TextLogFormat.h"

#include <QTest>

namespace {
const QString TAB = QStringLiteral("\t");
}

class TestTextLogFormat : public QObject {
    Q_OBJECT
private slots:
    void separatorIsFound_data();
    void separatorIsFound();
    void everyCandidateHasItsSelectorEntry_data();
    void everyCandidateHasItsSelectorEntry();
    void headerLineIsTold_data();
    void headerLineIsTold();
    void lineIsSplitIntoExactlyNFields_data();
    void lineIsSplitIntoExactlyNFields();
};

void TestTextLogFormat::separatorIsFound_data()
{
    QTest::addColumn<QString>("zeile1");
    QTest::addColumn<QString>("zeile2");
    QTest::addColumn<QString>("trennzeichen");

    QTest::newRow("commas in both lines") << "CALL,QSO_DATE,TIME_ON,MODE,RST_SENT" << "DL1ABC,20230105,1210,SSB,59" << ",";
    QTest::newRow("semicolons win over the colon of a time") << "DL1ABC;12:10;SSB" << "OE3XYZ;12:25;CW" << ";";
    QTest::newRow("colons") << "a:b:c" << "d:e:f" << ":";
    QTest::newRow("slashes win over the commas of a decimal frequency") << "14,200/DL1ABC/SSB" << "7,010/OE3XYZ/CW" << "/";
    QTest::newRow("backslashes") << "a\\b" << "c\\d" << "\\";
    QTest::newRow("vertical bars") << "a|b|c|d" << "e|f|g|h" << "|";
    QTest::newRow("hashes") << "a#b" << "c#d" << "#";
    QTest::newRow("tabs") << "a\tb\tc" << "d\te\tf" << TAB;
    QTest::newRow("a line compared with itself") << "DL1ABC,20230105,SSB" << "DL1ABC,20230105,SSB" << ",";
    QTest::newRow("tie between comma and semicolon") << "a,b;c,d;e,f;g" << "a,b;c,d;e,f;g" << "";
    QTest::newRow("tie between the last two candidates") << "a#b\tc" << "a#b\tc" << "";
    QTest::newRow("a tie below the highest count does not matter") << "a,b;c:d:e" << "f,g;h:i:j" << ":";
    QTest::newRow("no candidate at all") << "DL1ABC 20230105 SSB" << "OE3XYZ 20230105 CW" << "";
    QTest::newRow("line 2 has one separator more") << "a,b,c,d,e" << "a,b,c,d,e,f" << "";
    QTest::newRow("line 2 has one separator fewer") << "a,b,c" << "a,b" << "";
    QTest::newRow("line 2 need only agree on the winner") << "a,b,c" << "a;b;c;d,e,f" << ",";
    QTest::newRow("empty lines") << "" << "" << "";
    QTest::newRow("a blank is no candidate") << "a b c" << "d e f" << "";
}

void TestTextLogFormat::separatorIsFound()
{
    QFETCH(QString, zeile1);
    QFETCH(QString, zeile2);
    QFETCH(QString, trennzeichen);
    QCOMPARE(TrennzeichenFinden(zeile1, zeile2), trennzeichen);
}

void TestTextLogFormat::everyCandidateHasItsSelectorEntry_data()
{
    QTest::addColumn<QString>("trennzeichen");
    QTest::addColumn<QString>("anzeige");
    QTest::newRow("comma") << "," << "Komma ,";
    QTest::newRow("semicolon") << ";" << "Semikolon ;";
    QTest::newRow("colon") << ":" << "Doppelpunkt :";
    QTest::newRow("slash") << "/" << "Schrägstrich /";
    QTest::newRow("backslash") << "\\" << "Backslash \\";
    QTest::newRow("vertical bar") << "|" << "Senkrechter Strich |";
    QTest::newRow("hash") << "#" << "#";
    QTest::newRow("tab") << TAB << "[TAB]";
    QTest::newRow("a typed separator outside the list") << "~" << "";
    QTest::newRow("no separator") << "" << "";
}

void TestTextLogFormat::everyCandidateHasItsSelectorEntry()
{
    QFETCH(QString, trennzeichen);
    QFETCH(QString, anzeige);
    QCOMPARE(TrennzeichenAnzeige(trennzeichen), anzeige);
}

void TestTextLogFormat::headerLineIsTold_data()
{
    QTest::addColumn<QString>("zeile1");
    QTest::addColumn<bool>("kopfzeile");
    QTest::newRow("the four names among others") << "CALL,QSO_DATE,TIME_ON,MODE,RST_SENT" << true;
    QTest::newRow("the names in any order, any separator") << "RST_SENT|MODE|QSO_DATE|CALL" << true;
    QTest::newRow("names inside longer names count") << "STATION_CALLSIGN;QSO_DATE;SUBMODE;RST_SENT" << true;
    QTest::newRow("CALL in lower case") << "call,QSO_DATE,TIME_ON,MODE,RST_SENT" << false;
    QTest::newRow("RST_SENT missing") << "CALL,QSO_DATE,MODE,RST_RCVD" << false;
    QTest::newRow("a record") << "DL1ABC,20230105,1210,SSB,59" << false;
}

void TestTextLogFormat::headerLineIsTold()
{
    QFETCH(QString, zeile1);
    QFETCH(bool, kopfzeile);
    QCOMPARE(IstKopfzeile(zeile1), kopfzeile);
}

void TestTextLogFormat::lineIsSplitIntoExactlyNFields_data()
{
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<int>("spalten");
    QTest::addColumn<QStringList>("felder");

    QTest::newRow("as many separators as line 1")
        << "DL1ABC,20230105,SSB" << 3 << QStringList{"DL1ABC", "20230105", "SSB"};
    QTest::newRow("separators side by side leave an empty field") << "a,,c" << 3 << QStringList{"a", "", "c"};
    QTest::newRow("a separator at the end leaves the last field empty") << "a,b," << 3 << QStringList{"a", "b", ""};
    QTest::newRow("a separator at the start leaves the first field empty") << ",b,c" << 3 << QStringList{"", "b", "c"};
    QTest::newRow("fewer separators leave the missing fields empty") << "a,b" << 4 << QStringList{"a", "b", "", ""};
    QTest::newRow("no separator at all") << "a" << 3 << QStringList{"a", "", ""};
    QTest::newRow("an empty line gives empty fields") << "" << 2 << QStringList{"", ""};
    QTest::newRow("more separators stay in the last field") << "x,y,zz" << 2 << QStringList{"x", "y,zz"};
    QTest::newRow("one column takes the whole line") << "a,b,c" << 1 << QStringList{"a,b,c"};
    QTest::newRow("blanks are kept") << " a , b " << 2 << QStringList{" a ", " b "};
}

void TestTextLogFormat::lineIsSplitIntoExactlyNFields()
{
    QFETCH(QString, zeile);
    QFETCH(int, spalten);
    QFETCH(QStringList, felder);
    QCOMPARE(ZeileTeilen(zeile, QLatin1Char(','), spalten), felder);
}

QTEST_GUILESS_MAIN(TestTextLogFormat)
#include "test_textlogformat.moc"
