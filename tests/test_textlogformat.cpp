/*
 * Checks the text-log helpers that detect a separator from two lines, name it for the selector,
 * recognise a header line and split a line into a fixed number of fields. The byte path is tested
 * against the text path: ZeilePacken packs cells straight from a line's code-page bytes, while
 * ZeileTeilen splits the decoded line, and gepackt joins those fields with LogTable::Zelltrenner
 * so the two can be compared. Feldmesser measures the longest field while the line is fed in
 * pieces, and must agree with laengstes whatever the piece size. Fixed table rows cover chosen
 * cases, and seeded random lines widen the comparison.
 */
#include "logfiles/TextLogFormat.h"
#include "platform/AnsiText.h"
#include "support/LineSplitModel.h"
#include "table/LogTab.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

namespace {
const QString TAB = QStringLiteral("\t");

// The fields of a line as LogTab keeps them, without the empty cells at
// the end that it does not keep.
QByteArray gepackt(const QStringList &felder)
{
    QByteArray zellen;
    // Joins the fields with the cell separator, so three fields give two separators between them.
    for (qsizetype k = 0; k < felder.size(); ++k) {
        if (k > 0)
            zellen += LogTable::Zelltrenner;
        zellen += felder[k].toUtf8();
    }
    // Trailing empty fields leave only separators at the end, and these are chopped off; for
    // {"a","b","",""} the result is "a", separator, "b".
    while (zellen.endsWith(LogTable::Zelltrenner))
        zellen.chop(1);
    return zellen;
}

// The length of the longest field, as the model splits the line.
qsizetype laengstes(const QStringList &felder)
{
    // Counts QString units of the decoded fields; an empty list or all-empty fields give 0.
    qsizetype laenge = 0;
    for (const QString &feld : felder)
        laenge = std::max(laenge, feld.size());
    return laenge;
}

// The longest field as a Feldmesser finds it in pieces of the given size.
qsizetype gemessen(QByteArrayView zeile, char trennzeichen, int spalten, qsizetype stueck)
{
    // Feeds the line in slices of at most stueck bytes, the last slice taking what remains: a
    // 10-byte line with stueck 4 is read as 4, 4 and 2 bytes. An empty line makes no lesen call at
    // all, and the tests expect 0 then.
    Feldmesser messer(trennzeichen, spalten);
    for (qsizetype von = 0; von < zeile.size(); von += stueck)
        messer.lesen(zeile.sliced(von, std::min(stueck, zeile.size() - von)));
    return messer.laengstes();
}

// Takes its argument by value and trims it the way gepackt trims, so a comparison does not depend
// on whether the packer writes trailing empty cells.
QByteArray ohneLeereAmEnde(QByteArray zellen)
{
    while (zellen.endsWith(LogTable::Zelltrenner))
        zellen.chop(1);
    return zellen;
}
} // namespace

class TestTextLogFormat : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls each _data slot first and runs the slot of the same name once per row it adds.
    void separatorIsFound_data();
    void separatorIsFound();
    void everyCandidateHasItsSelectorEntry_data();
    void everyCandidateHasItsSelectorEntry();
    void headerLineIsTold_data();
    void headerLineIsTold();
    void lineIsSplitIntoExactlyNFields_data();
    void lineIsSplitIntoExactlyNFields();
    void linePacksIntoTheFieldsItSplitsInto_data();
    void linePacksIntoTheFieldsItSplitsInto();
    void randomLinesPackIntoTheFieldsTheySplitInto();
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
    // With both lines identical the counts always agree, so only the highest count decides.
    QTest::newRow("a line compared with itself") << "DL1ABC,20230105,SSB" << "DL1ABC,20230105,SSB" << ",";
    // An empty expected text means no separator is found: comma and semicolon each appear three
    // times, and a tie at the top blocks both.
    QTest::newRow("tie between comma and semicolon") << "a,b;c,d;e,f;g" << "a,b;c,d;e,f;g" << "";
    QTest::newRow("tie between the last two candidates") << "a#b\tc" << "a#b\tc" << "";
    // The colon appears twice and comma and semicolon once each; their tie sits below the top
    // count, so the colon still wins.
    QTest::newRow("a tie below the highest count does not matter") << "a,b;c:d:e" << "f,g;h:i:j" << ":";
    QTest::newRow("no candidate at all") << "DL1ABC 20230105 SSB" << "OE3XYZ 20230105 CW" << "";
    QTest::newRow("line 2 has one separator more") << "a,b,c,d,e" << "a,b,c,d,e,f" << "";
    QTest::newRow("line 2 has one separator fewer") << "a,b,c" << "a,b" << "";
    QTest::newRow("line 2 need only agree on the winner") << "a,b,c" << "a;b;c;d,e,f" << ",";
    QTest::newRow("empty lines") << "" << "" << "";
    // A blank is not among the candidates, so a blank-separated line finds nothing.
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
    // A typed separator outside the list and an empty separator both give an empty display text.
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
    // Names are found as substrings: STATION_CALLSIGN contains CALL and SUBMODE contains MODE, so
    // the line counts without TIME_ON.
    QTest::newRow("names inside longer names count") << "STATION_CALLSIGN;QSO_DATE;SUBMODE;RST_SENT" << true;
    // The match is case-sensitive, so "call" does not count as CALL.
    QTest::newRow("CALL in lower case") << "call,QSO_DATE,TIME_ON,MODE,RST_SENT" << false;
    // RST_RCVD does not contain RST_SENT, so one of the required names is missing.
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
    // Missing fields are padded with empty texts up to spalten, so "a,b" with 4 columns gives four
    // fields.
    QTest::newRow("fewer separators leave the missing fields empty") << "a,b" << 4 << QStringList{"a", "b", "", ""};
    QTest::newRow("no separator at all") << "a" << 3 << QStringList{"a", "", ""};
    QTest::newRow("an empty line gives empty fields") << "" << 2 << QStringList{"", ""};
    // Splitting stops after spalten - 1 separators: "x,y,zz" with 2 columns gives "x" and "y,zz".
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
    // A reader packs the same fields straight from the line's bytes.
    QByteArray zellen;
    // The packer reads the line's code-page bytes and appends to zellen; its trailing empty cells
    // are trimmed before the comparison, since gepackt drops them too.
    ZeilePacken(toAnsi(zeile), ',', spalten, zellen);
    QCOMPARE(ohneLeereAmEnde(zellen), gepackt(felder));
}

// A reader makes a row from a line's bytes in one pass: the same cells as
// the fields the line splits into, in UTF-8; and it measures the longest
// of those fields on the bytes.
void TestTextLogFormat::linePacksIntoTheFieldsItSplitsInto_data()
{
    QTest::addColumn<QByteArray>("zeile");
    QTest::addColumn<QByteArray>("trennzeichen");
    QTest::addColumn<int>("spalten");

    QTest::newRow("as many separators as line 1") << QByteArray("DL1ABC,20230105,SSB") << QByteArray(",") << 3;
    QTest::newRow("fewer separators") << QByteArray("a,b") << QByteArray(",") << 4;
    QTest::newRow("more separators stay in the last field") << QByteArray("x,y,zz") << QByteArray(",") << 2;
    QTest::newRow("separators side by side and at the end") << QByteArray(",,a,,") << QByteArray(",") << 5;
    QTest::newRow("one column takes the whole line") << QByteArray("a,b,c") << QByteArray(",") << 1;
    QTest::newRow("an empty line") << QByteArray() << QByteArray(",") << 3;
    QTest::newRow("umlauts, the euro sign and y with diaeresis")
        << QByteArray("M\xFCller;\x80 5;\xFF") << QByteArray(";") << 3;
    // The separator byte occurs three times, so with three columns the third one stays inside the
    // last field.
    QTest::newRow("the euro sign as separator") << QByteArray("a\x80\xE4\x80\x80") << QByteArray("\x80") << 3;
    QTest::newRow("y with diaeresis as separator") << QByteArray("a\xFF\xFF" "b\xFF") << QByteArray("\xFF") << 2;
    QTest::newRow("a line longer than a word") << QByteArray("DL1ABC,20230105,1210,SSB,59,Gr\xFC\xDF" "e aus K\xF6ln")
                                               << QByteArray(",") << 6;
}

void TestTextLogFormat::linePacksIntoTheFieldsItSplitsInto()
{
    QFETCH(QByteArray, zeile);
    QFETCH(QByteArray, trennzeichen);
    QFETCH(int, spalten);
    // zellen starts non-empty to show that ZeilePacken appends after existing content; the
    // expected result keeps "davor" in front.
    QByteArray zellen("davor");
    ZeilePacken(zeile, trennzeichen.at(0), spalten, zellen);
    // The reference split uses the decoded line and decoded separator, so both paths must agree on
    // how each byte maps to a character.
    const QStringList felder = ZeileTeilen(fromAnsi(zeile), fromAnsi(trennzeichen).at(0), spalten);
    QCOMPARE(ohneLeereAmEnde(zellen), "davor" + gepackt(felder));
    // The measurer counts on bytes and laengstes on decoded text; the test requires both to match,
    // first with the whole line as one piece.
    QCOMPARE(gemessen(zeile, trennzeichen.at(0), spalten, zeile.size()), laengstes(felder));
    // One byte at a time, so every field is split across piece boundaries.
    QCOMPARE(gemessen(zeile, trennzeichen.at(0), spalten, 1), laengstes(felder));
}

void TestTextLogFormat::randomLinesPackIntoTheFieldsTheySplitInto()
{
    // Comma and semicolon appear twice, so they are drawn more often than the letters, the blank,
    // the tab and the high bytes.
    const QByteArray zeichen = QByteArrayLiteral(",,;;ab \t\x80\xE4\xFF\x81");
    // A fixed seed draws the same lines on every run, so a failure repeats.
    QRandomGenerator zufall(1252);
    for (int versuch = 0; versuch < 2000; ++versuch) {
        QByteArray zeile;
        // Lengths run from 0 to 39, so empty lines are drawn as well.
        const int laenge = int(zufall.bounded(40));
        for (int i = 0; i < laenge; ++i)
            zeile += zeichen.at(zufall.bounded(zeichen.size()));
        // The separator comes from the same alphabet and may be a letter, a blank or a high byte.
        const char trennzeichen = zeichen.at(zufall.bounded(zeichen.size()));
        const int spalten = 1 + int(zufall.bounded(8));
        QByteArray zellen;
        ZeilePacken(zeile, trennzeichen, spalten, zellen);
        const QStringList felder = ZeileTeilen(fromAnsi(zeile), fromAnsi(QByteArray(1, trennzeichen)).at(0), spalten);
        // On a mismatch the line is printed in hex.
        QVERIFY2(ohneLeereAmEnde(zellen) == gepackt(felder), zeile.toHex().constData());
        // Piece sizes of 1 to 8 bytes vary where the measurer's slices are cut.
        const qsizetype stueck = 1 + zufall.bounded(8);
        QVERIFY2(gemessen(zeile, trennzeichen, spalten, stueck) == laengstes(felder), zeile.toHex().constData());
    }
}

QTEST_GUILESS_MAIN(TestTextLogFormat)
#include "test_textlogformat.moc"
