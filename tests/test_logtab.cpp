#include "table/LogTab.h"

#include <QTest>

class TestLogTab : public QObject {
    Q_OBJECT
private slots:
    void startsEmpty();
    void cellWritesAndReads_data();
    void cellWritesAndReads();
    void emptyingTheLastCellFreesTheTail();
    void rowRoundTrip();
    void writesOutsideTheGridAreIgnored();
    void clearEmptiesEverything();
    void emptyRowsCostNothing();
};

void TestLogTab::startsEmpty()
{
    LogTable tab;
    QCOMPARE(tab.cell(0, 0), QString());
    QCOMPARE(tab.cell(65000, 225), QString());
    QVERIFY(tab.row(17).isEmpty());
}

void TestLogTab::cellWritesAndReads_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("first column") << 0 << QStringLiteral("1");
    QTest::newRow("last column") << 225 << QStringLiteral("x");
    QTest::newRow("blanks are kept") << 7 << QStringLiteral("  DL1ABC ");
    QTest::newRow("umlauts") << 3 << QStringLiteral("Müller Straße");
    QTest::newRow("a byte 0xFF in the text") << 4 << QString(QChar(0xFF)) + QStringLiteral("ÿ");
    QTest::newRow("separator characters of any kind") << 5 << QStringLiteral(",;:/\\|#\t<>");
}

void TestLogTab::cellWritesAndReads()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    LogTable tab;
    tab.setCell(12, 2, QStringLiteral("neighbour"));
    tab.setCell(12, column, text);
    QCOMPARE(tab.cell(12, column), text);
    if (column != 2)
        QCOMPARE(tab.cell(12, 2), QStringLiteral("neighbour"));
    for (int c = 0; c <= 225; ++c)
        if (c != 2 && c != column)
            QCOMPARE(tab.cell(12, c), QString());
}

void TestLogTab::emptyingTheLastCellFreesTheTail()
{
    LogTable tab;
    tab.setCell(1, 1, QStringLiteral("a"));
    tab.setCell(1, 9, QStringLiteral("b"));
    tab.setCell(1, 9, QString());
    QCOMPARE(tab.row(1), QStringList({QString(), QStringLiteral("a")}));
    tab.setCell(1, 1, QString());
    QVERIFY(tab.row(1).isEmpty());
}

void TestLogTab::rowRoundTrip()
{
    LogTable tab;
    const QStringList cells = {QStringLiteral("5"), QString(), QStringLiteral("DL1ABC"), QStringLiteral("")};
    tab.setRow(5, cells);
    QCOMPARE(tab.row(5), QStringList({QStringLiteral("5"), QString(), QStringLiteral("DL1ABC")}));
    QCOMPARE(tab.cell(5, 2), QStringLiteral("DL1ABC"));
    tab.copyRow(5, 6);
    QCOMPARE(tab.cell(6, 2), QStringLiteral("DL1ABC"));
    tab.clearRow(5);
    QCOMPARE(tab.cell(5, 2), QString());
}

void TestLogTab::writesOutsideTheGridAreIgnored()
{
    LogTable tab;
    tab.setCell(65001, 1, QStringLiteral("x"));
    tab.setCell(1, 226, QStringLiteral("x"));
    tab.setCell(-1, 1, QStringLiteral("x"));
    tab.setCell(1, -1, QStringLiteral("x"));
    QCOMPARE(tab.cell(65001, 1), QString());
    QCOMPARE(tab.cell(1, 226), QString());
    QVERIFY(tab.row(1).isEmpty());
    QStringList tooMany;
    for (int c = 0; c < 300; ++c)
        tooMany << QString::number(c);
    tab.setRow(2, tooMany);
    QCOMPARE(tab.row(2).size(), 226);
    QCOMPARE(tab.cell(2, 225), QStringLiteral("225"));
}

void TestLogTab::clearEmptiesEverything()
{
    LogTable tab;
    tab.setCell(0, 1, QStringLiteral("CALL"));
    tab.setCell(65000, 225, QStringLiteral("x"));
    tab.clear();
    QCOMPARE(tab.cell(0, 1), QString());
    QCOMPARE(tab.cell(65000, 225), QString());
}

void TestLogTab::emptyRowsCostNothing()
{
    LogTable tab;
    const qint64 empty = tab.memoryUsed();
    QVERIFY(empty < 4 * 1024 * 1024);
    tab.setRow(1, {QStringLiteral("1"), QStringLiteral("DL1ABC"), QStringLiteral("20240101")});
    QVERIFY(tab.memoryUsed() - empty < 200);
}

QTEST_APPLESS_MAIN(TestLogTab)
#include "test_logtab.moc"
