/*
 * Tests the ADI writer's record line and header lines. datensatzZeile builds a record line as the
 * writer does: cells go to UTF-8, tag starts come from ADITagAnfaenge of the names row, and
 * ADIDatensatzAnhaengen appends the record. recordLine decodes that line with fromAnsi and
 * compares it as text. lengthMatchesTheBytesWritten compares raw bytes, so the tag length is
 * checked against the encoded value. headerLines and hourRunsFrom00To23 check the fixed header
 * that ADIKopfZeilen gives for a timestamp.
 */
#include "logfiles/AdiFormat.h"
#include "platform/AnsiText.h"

#include <QtTest>

#include <vector>

namespace {

// The line of one record as the writer builds it from the cells of LogTab,
// which it holds in UTF-8; `namen` and `werte` are the names row and the
// record's row from column 0 on.
QByteArray datensatzZeile(const QStringList &namen, const QStringList &werte, int anzahlSpalten)
{
    // The UTF-8 arrays stay alive in `utf8` while the views in `zellen` point into them; views
    // built from temporaries would dangle.
    std::vector<QByteArray> utf8;
    for (const QString &wert : werte)
        utf8.push_back(wert.toUtf8());
    const std::vector<QByteArrayView> zellen(utf8.begin(), utf8.end());
    QByteArray zeile;
    ADIDatensatzAnhaengen(zeile, ADITagAnfaenge(namen), zellen, anzahlSpalten);
    return zeile;
}

} // namespace

class TestAdiFormat : public QObject
{
    Q_OBJECT

private slots:
    void recordLine_data();
    void recordLine();
    void lengthMatchesTheBytesWritten_data();
    void lengthMatchesTheBytesWritten();
    void headerLines();
    void hourRunsFrom00To23();
};

// Rows of LogTab start with column 0, the record number, which is never written.
void TestAdiFormat::recordLine_data()
{
    QTest::addColumn<QStringList>("namen");
    QTest::addColumn<QStringList>("werte");
    QTest::addColumn<int>("anzahlSpalten");
    QTest::addColumn<QString>("zeile");

    // With anzahlSpalten 3, only columns 1 to 3 count. Column 1 has no name and column 3 has no
    // value, so only MODE gives a tag. Each tag is followed by one blank before the next tag or
    // <EOR>.
    QTest::newRow("a MODE of SSB with every other column empty or unnamed gives one tag")
        << QStringList{"0", "", "MODE", "CALL"} << QStringList{"1", "DL1ABC", "SSB", ""} << 3
        << "<MODE:3>SSB <EOR>";
    QTest::newRow("tags follow the column order")
        << QStringList{"0", "CALL", "QSO_DATE", "MODE"} << QStringList{"1", "DL1ABC", "20240315", "CW"} << 3
        << "<CALL:6>DL1ABC <QSO_DATE:8>20240315 <MODE:2>CW <EOR>";
    QTest::newRow("an empty value leaves its column out of this record only")
        << QStringList{"0", "CALL", "RST_RCVD", "MODE"} << QStringList{"1", "DL1ABC", "", "FM"} << 3
        << "<CALL:6>DL1ABC <MODE:2>FM <EOR>";
    QTest::newRow("a column with an empty name is never written")
        << QStringList{"0", "CALL", "", "MODE"} << QStringList{"1", "DL1ABC", "hidden", "FM"} << 3
        << "<CALL:6>DL1ABC <MODE:2>FM <EOR>";
    QTest::newRow("a name of one blank from the selector's first entry is not a tag")
        << QStringList{"0", "CALL", " ", "MODE"} << QStringList{"1", "DL1ABC", "SSB", "FM"} << 3
        << "<CALL:6>DL1ABC <MODE:2>FM <EOR>";
    QTest::newRow("a name of several blanks is not a tag either")
        << QStringList{"0", "   "} << QStringList{"1", "DL1ABC"} << 1 << "<EOR>";
    QTest::newRow("names keep their case and their blanks around letters")
        << QStringList{"0", "call", " QTH"} << QStringList{"1", "DL1ABC", "Kiel"} << 2
        << "<call:6>DL1ABC < QTH:4>Kiel <EOR>";
    // The length counts every character of the value: a blank, eight characters and a blank give
    // 10. The separating blank after the value is not counted.
    QTest::newRow("the length counts blanks inside and around the value")
        << QStringList{"0", "QTH"} << QStringList{"1", " Bad Tölz "} << 1 << "<QTH:10> Bad Tölz  <EOR>";
    QTest::newRow("an umlaut is one character long")
        << QStringList{"0", "NAME"} << QStringList{"1", "Jürgen"} << 1 << "<NAME:6>Jürgen <EOR>";
    QTest::newRow("angle brackets and colons in a value are written as they stand")
        << QStringList{"0", "COMMENT"} << QStringList{"1", "<CALL:3>x: 73>"} << 1
        << "<COMMENT:14><CALL:3>x: 73> <EOR>";
    // The names row holds nothing past column 0, so values that look like names are never written.
    QTest::newRow("no named column with a value gives <EOR> alone")
        << QStringList{"0", "", ""} << QStringList{"1", "CALL", "MODE"} << 2 << "<EOR>";
    QTest::newRow("an empty names row gives <EOR> alone")
        << QStringList{} << QStringList{"1", "DL1ABC", "SSB"} << 2 << "<EOR>";
    // anzahlSpalten 1 limits the record to column 1, although MODE has both a name and a value.
    QTest::newRow("columns beyond AnzahlSpalten are not written")
        << QStringList{"0", "CALL", "MODE"} << QStringList{"1", "DL1ABC", "SSB"} << 1 << "<CALL:6>DL1ABC <EOR>";
    QTest::newRow("a name beyond the values is harmless")
        << QStringList{"0", "CALL", "MODE", "BAND"} << QStringList{"1", "DL1ABC"} << 3 << "<CALL:6>DL1ABC <EOR>";
    // With only column 0 and anzahlSpalten 0, no tag at all is written.
    QTest::newRow("column 0 is never written")
        << QStringList{"CALL"} << QStringList{"DL1ABC"} << 0 << "<EOR>";
    // 1234 has four digits, so the tag is <NOTES:1234>, followed by the value unchanged.
    QTest::newRow("a length of several digits has no leading zeros")
        << QStringList{"0", "NOTES"} << QStringList{"1", QString(1234, 'x')} << 1
        << "<NOTES:1234>" + QString(1234, 'x') + " <EOR>";
}

void TestAdiFormat::recordLine()
{
    QFETCH(QStringList, namen);
    QFETCH(QStringList, werte);
    QFETCH(int, anzahlSpalten);
    QFETCH(QString, zeile);
    // The line is decoded from the code page before the comparison, so expected lines can be
    // written as ordinary text.
    QCOMPARE(fromAnsi(datensatzZeile(namen, werte, anzahlSpalten)), zeile);
}

// The tag length is what a reader skips in the file, so it must count the
// bytes that the encoder writes, also for characters the code page lacks.
void TestAdiFormat::lengthMatchesTheBytesWritten_data()
{
    QTest::addColumn<QString>("wert");
    QTest::addColumn<QByteArray>("bytes");

    // Expected results are given as escaped code-page bytes rather than UTF-8. The number in each
    // tag must equal the count of value bytes between '>' and the trailing blank.
    QTest::newRow("umlauts and sharp s are one byte each") << QString("Grüße") << QByteArray("<X:5>Gr\xFC\xDF" "e <EOR>");
    QTest::newRow("the euro sign is one byte of the code page") << QString("5 €") << QByteArray("<X:3>5 \x80 <EOR>");
    QTest::newRow("a Greek letter the code page lacks becomes one question mark")
        << QString("Ωmega") << QByteArray("<X:5>?mega <EOR>");
    // A character beyond 16 bits takes two UTF-16 units in the QString but becomes one byte. The
    // length 5 therefore counts 7, 3, the blank, ? and !.
    QTest::newRow("a character beyond 16 bits becomes one question mark")
        << QString::fromUtf8("73 \xF0\x9F\x98\x80!") << QByteArray("<X:5>73 ?! <EOR>");
}

void TestAdiFormat::lengthMatchesTheBytesWritten()
{
    QFETCH(QString, wert);
    QFETCH(QByteArray, bytes);
    QCOMPARE(datensatzZeile({"0", "X"}, {"1", wert}, 1), bytes);
}

void TestAdiFormat::headerLines()
{
    const QDateTime erstellt(QDate(2024, 3, 5), QTime(7, 8, 9));
    const QStringList zeilen = ADIKopfZeilen(erstellt);
    // Five lines: the comment line, the timestamp, the version, the end of the header and an empty
    // last line.
    QCOMPARE(zeilen.size(), 5);
    QVERIFY(zeilen[0].startsWith("#ADIF-File generated with Velmarin.exe (Rel. 1.1) http"));
    // The first line may hold no doubled blank.
    QVERIFY(!zeilen[0].contains("  "));
    // The timestamp value is the date, a blank and the time: 8 + 1 + 6 = 15 characters, with
    // zero-padded fields, so 7:08:09 becomes 070809.
    QCOMPARE(zeilen[1], QString("<CREATED_TIMESTAMP:15>20240305 070809"));
    QCOMPARE(zeilen[2], QString("<ADIF_Ver:5>3.1.4"));
    QCOMPARE(zeilen[3], QString("<EOH>"));
    QCOMPARE(zeilen[4], QString());
}

void TestAdiFormat::hourRunsFrom00To23()
{
    const QDateTime abends(QDate(1999, 12, 31), QTime(23, 59, 58));
    // An hour of 23 must stay 23 rather than turn into 11 as on a 12-hour clock.
    QCOMPARE(ADIKopfZeilen(abends)[1], QString("<CREATED_TIMESTAMP:15>19991231 235958"));
}

// QTEST_APPLESS_MAIN runs the tests without an application object, which these formatting checks
// do not need.
QTEST_APPLESS_MAIN(TestAdiFormat)
#include "test_adiformat.moc"
