/*
 * Unit tests for LogTable, a grid of text cells addressed by row and column in which rows 0 to
 * 65000 and columns 0 to 225 can be written and anything outside is ignored. The table keeps each
 * row as packed bytes, the UTF-8 of its cells joined by LogTable::Zelltrenner, which the expected
 * bytes show as 0xFF. Most tests hold a model beside the table, one QStringList per row without
 * trailing empty cells, and apply each change to both. The helpers in the anonymous namespace
 * build and change that model. The random tests call checkInvariants after every step and compare
 * every row in the model.
 */
#include "platform/AnsiText.h"
#include "table/LogTab.h"

#include <QTest>

#include <random>

namespace {

// Cells from a compact notation: "5|a||b" is column 0 "5", column 1 "a",
// column 2 empty, column 3 "b".
QStringList cells(const QString &row)
{
    // An empty string gives no cells at all rather than one empty cell, so "" is an empty row and
    // "|a" is an empty column 0 followed by "a".
    return row.isEmpty() ? QStringList() : row.split(QLatin1Char('|'));
}

// A row as the table gives it back: without trailing empty cells.
QStringList trimmed(QStringList row)
{
    // Drops empty cells from the end only, so {"1","","b",""} becomes {"1","","b"}, and a row of
    // nothing but empty cells becomes an empty list, which is what row() returns for it.
    while (!row.isEmpty() && row.last().isEmpty())
        row.removeLast();
    return row;
}

// A row packed as the text log reader packs it: every field of the line,
// the empty ones at its end too.
QByteArray packed(const QStringList &row)
{
    // Joins the cells with the separator but adds none after the last cell. A trailing empty cell
    // still leaves its separator, so {"1","a",""} packs as "1", separator, "a", separator.
    QByteArray bytes;
    for (qsizetype c = 0; c < row.size(); ++c) {
        if (c > 0)
            bytes += LogTable::Zelltrenner;
        bytes += row[c].toUtf8();
    }
    return bytes;
}

// The same commands on a row of texts, as the program once did them cell by
// cell: the reference for the packed bytes.
void swapInModel(QStringList &row, int a, int b)
{
    // If both columns lie past the row's end, both cells are empty and the swap changes nothing.
    if (row.size() <= qMin(a, b))
        return;
    // Pads the row so that the swap can reach a column past its end: "1|a|b" with columns 2 and 5
    // grows to six cells and gives "1|a||||b".
    if (row.size() <= qMax(a, b))
        row.resize(qMax(a, b) + 1);
    row.swapItemsAt(a, b);
    // A swap can move an empty cell to the end, as in "1|a||b" with 2 and 3 giving "1|a|b", so the
    // row is trimmed again.
    row = trimmed(row);
}

// Removes one cell, moves the cells after it up to lastColumn one place left and leaves an empty
// cell at lastColumn. Cells past lastColumn stay where they are.
void removeInModel(QStringList &row, int column, int lastColumn)
{
    if (row.size() <= column)
        return;
    // Padding to lastColumn first makes the inserted empty cell land at lastColumn: "1|a|b|c|x|y"
    // with column 1 and last 3 becomes "1|b|c|x|y" and then "1|b|c||x|y".
    if (row.size() <= lastColumn)
        row.resize(lastColumn + 1);
    row.removeAt(column);
    row.insert(lastColumn, QString());
    row = trimmed(row);
}

// Swaps columns 1 to lastColumn between two rows. Column 0, the record number, and all cells past
// lastColumn stay in their rows.
void exchangeInModel(QStringList &row1, QStringList &row2, int lastColumn)
{
    // Both rows are padded to the same length, at least lastColumn + 1, so that each index in the
    // swap loop exists in both.
    const qsizetype n = qMax(qMax(row1.size(), row2.size()), qsizetype(lastColumn + 1));
    row1.resize(n);
    row2.resize(n);
    for (int c = 1; c <= lastColumn; ++c)
        row1[c].swap(row2[c]);
    row1 = trimmed(row1);
    row2 = trimmed(row2);
}

// Empties columns 1 to lastColumn as far as the row reaches, keeping column 0 and the cells past
// lastColumn.
void clearInModel(QStringList &row, int lastColumn)
{
    for (int c = 1; c <= lastColumn && c < row.size(); ++c)
        row[c].clear();
    row = trimmed(row);
}

} // namespace

// Qt Test runs each private slot as one test. A slot ending in _data supplies a table of cases,
// and the slot of the same name without it runs once per case, fetching its values with QFETCH.
class TestLogTab : public QObject {
    Q_OBJECT
private slots:
    void startsEmpty();
    void cellWritesAndReads_data();
    void cellWritesAndReads();
    void byteOrderMarkIsText_data();
    void byteOrderMarkIsText();
    void emptyingTheLastCellFreesTheTail();
    void rowRoundTrip();
    void writesOutsideTheGridAreIgnored();
    void clearEmptiesEverything();
    void emptyRowsCostNothing();
    void packedBytes();
    void packedRowsAreTrimmedAndCapped();
    void aRowFromTheTablesOwnBytes_data();
    void aRowFromTheTablesOwnBytes();
    void rowsFromWindows1252_data();
    void rowsFromWindows1252();
    void aFullLogCostsItsBytes();
    void fieldsOfARowUpToAColumn_data();
    void fieldsOfARowUpToAColumn();
    void swappedTablesKeepTheirRows();
    void swapCells_data();
    void swapCells();
    void removeCell_data();
    void removeCell();
    void exchangeFields_data();
    void exchangeFields();
    void clearFields_data();
    void clearFields();
    void manyChangesGiveWhatTheTextsGive();
    void swapsOfAnEmptyLastColumnWorkInPlace();
    void aColumnWalkingAcrossTheLogGivesWhatTheTextsGive();
};

// A fresh table reads as empty everywhere, even at the far corner 65000, 225, and a row never
// written comes back as an empty list.
void TestLogTab::startsEmpty()
{
    LogTable tab;
    QCOMPARE(tab.cell(0, 0), QString());
    // Row 65000 and column 225 are the last ones inside the grid. Writes at 65001 or 226 are
    // ignored, as shown further down.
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
    // Both characters are U+00FF, which UTF-8 stores as two bytes, neither of them 0xFF, so the
    // text cannot be confused with the separator.
    QTest::newRow("a byte 0xFF in the text") << 4 << QString(QChar(0xFF)) + QStringLiteral("ÿ");
    // The pipe is only the separator of this file's notation. In the table it is ordinary text.
    QTest::newRow("separator characters of any kind") << 5 << QStringLiteral(",;:/\\|#\t<>");
}

// Writing one cell must change that cell alone: the neighbour in column 2 survives, and every
// other column from 0 to 225 stays empty.
void TestLogTab::cellWritesAndReads()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    LogTable tab;
    tab.setCell(12, 2, QStringLiteral("neighbour"));
    tab.setCell(12, column, text);
    QCOMPARE(tab.cell(12, column), text);
    // When the case itself writes column 2, the neighbour has been overwritten, so it is not
    // checked.
    if (column != 2)
        QCOMPARE(tab.cell(12, 2), QStringLiteral("neighbour"));
    for (int c = 0; c <= 225; ++c)
        if (c != 2 && c != column)
            QCOMPARE(tab.cell(12, c), QString());
}

// U+FEFF at the start of a cell is text like any other, not the mark of an
// encoding to be dropped, whether a cell or a whole row is read.
void TestLogTab::byteOrderMarkIsText_data()
{
    QTest::addColumn<QString>("text");
    const QChar bom(0xFEFF);
    QTest::newRow("U+FEFF alone") << QString(bom);
    QTest::newRow("U+FEFF before DL1ABC") << bom + QStringLiteral("DL1ABC");
    QTest::newRow("U+FEFF twice before DL1ABC") << QString(2, bom) + QStringLiteral("DL1ABC");
    QTest::newRow("U+FEFF in the middle") << QStringLiteral("DL1") + bom + QStringLiteral("ABC");
    QTest::newRow("U+FEFF at the end") << QStringLiteral("DL1ABC") + bom;
}

void TestLogTab::byteOrderMarkIsText()
{
    QFETCH(QString, text);
    LogTable tab;
    tab.setCell(3, 1, text);
    tab.setRow(4, {QStringLiteral("4"), text, text});

    // The packed cell is compared with the plain UTF-8 of the text, which shows that U+FEFF is
    // stored with the cell and not stripped.
    QCOMPARE(tab.packedCell(3, 1), QByteArrayView(text.toUtf8()));
    QCOMPARE(tab.cell(3, 1), text);
    QCOMPARE(tab.row(3), QStringList({QString(), text}));
    QCOMPARE(tab.cell(4, 2), text);
    QCOMPARE(tab.row(4), QStringList({QStringLiteral("4"), text, text}));
}

// Emptying column 9 trims the row back to column 1 instead of keeping eight empty cells, and
// emptying column 1 then leaves no cells at all.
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

// setRow drops the trailing empty cell, while the empty cell in column 1 stays. copyRow gives row
// 6 the same cells, and clearRow empties row 5 alone.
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

// Rows and columns past the grid or below zero are ignored, and setRow keeps only the first 226
// cells of a longer list, columns 0 to 225.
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

// An empty table stays under 4 MB, and one short row adds less than 200 bytes, so unwritten rows
// cost nothing beyond the fixed part counted in the empty table.
void TestLogTab::emptyRowsCostNothing()
{
    LogTable tab;
    const qint64 empty = tab.memoryUsed();
    QVERIFY(empty < 4 * 1024 * 1024);
    tab.setRow(1, {QStringLiteral("1"), QStringLiteral("DL1ABC"), QStringLiteral("20240101")});
    QVERIFY(tab.memoryUsed() - empty < 200);
}

void TestLogTab::packedBytes()
{
    LogTable tab;
    tab.setRow(3, {QStringLiteral("3"), QString(), QStringLiteral("Köln")});
    // Column 1 is empty, so two separators follow "3", and the ö of Köln is the two bytes C3 B6.
    QCOMPARE(tab.packedRow(3), QByteArrayView("3\xFF\xFFK\xC3\xB6ln"));
    QCOMPARE(tab.packedCell(3, 2), QByteArrayView("K\xC3\xB6ln"));
    // An empty cell and a column past the row both give an empty view.
    QCOMPARE(tab.packedCell(3, 1), QByteArrayView());
    QCOMPARE(tab.packedCell(3, 7), QByteArrayView());
    // cellCount counts up to the last non-empty cell, here 3, and gives 0 for a row never written.
    QCOMPARE(tab.cellCount(3), 3);
    QCOMPARE(tab.cellCount(4), 0);
    QVERIFY(tab.packedRow(4).isEmpty());
    LogTable::PackedCells cells;
    // packedCells fills one view per cell into the given array and returns their number, with an
    // empty view for the empty column 1.
    QCOMPARE(tab.packedCells(3, cells), 3);
    QCOMPARE(cells[0], QByteArrayView("3"));
    QCOMPARE(cells[1], QByteArrayView());
    QCOMPARE(cells[2], QByteArrayView("K\xC3\xB6ln"));
    QCOMPARE(tab.packedCells(4, cells), 0);
}

void TestLogTab::packedRowsAreTrimmedAndCapped()
{
    LogTable tab;
    // Trailing separators stand for empty cells at the end, which the table drops, so only "1" and
    // "a" remain.
    tab.setPackedRow(1, QByteArrayView("1\xFF" "a\xFF\xFF"));
    QCOMPARE(tab.row(1), QStringList({QStringLiteral("1"), QStringLiteral("a")}));
    QCOMPARE(tab.cellCount(1), 2);
    QByteArray tooMany;
    for (int c = 0; c < 300; ++c)
        tooMany += QByteArray::number(c) + '\xFF';
    // Of 300 fields only the first 226 are kept, and column 225 holds "225".
    tab.setPackedRow(2, tooMany);
    QCOMPARE(tab.cellCount(2), 226);
    QCOMPARE(tab.cell(2, 225), QStringLiteral("225"));
    // A row made of separators alone holds only empty cells, so it counts as empty.
    tab.setPackedRow(2, QByteArrayView("\xFF\xFF"));
    QCOMPARE(tab.cellCount(2), 0);
    QVERIFY(tab.packedRow(2).isEmpty());
}

// A row stored from bytes that the table itself holds: its own row, its own
// fields a little further on, or another row, stored in place or in fresh
// room, also when that fresh room sets off a compaction that moves every row.
void TestLogTab::aRowFromTheTablesOwnBytes_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("fieldsOnly");
    QTest::addColumn<bool>("compaction");
    QTest::newRow("a row from its own bytes") << 3 << 3 << false << false;
    QTest::newRow("a row from its own fields, which lie further on in it") << 3 << 3 << true << false;
    QTest::newRow("a short row from a long one, which moves it") << 3 << 5 << false << false;
    QTest::newRow("a long row from a short one, in place") << 5 << 3 << false << false;
    QTest::newRow("an empty row from another, with a compaction as it moves") << 3 << 7 << false << true;
    QTest::newRow("an empty row from another's fields, with a compaction") << 3 << 7 << true << true;
}

// The view taken from packedRow points into the table's own storage, and setPackedRow must read it
// correctly even though writing the target row may overwrite or move those bytes.
void TestLogTab::aRowFromTheTablesOwnBytes()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, fieldsOnly);
    QFETCH(bool, compaction);
    QList<QStringList> model(8);
    // Row 3 holds six cells: the number, "DL1ABC", "Grüße", 300 x, an empty cell and "2 €". Its
    // length lets a copy of it outgrow row 5 or row 7.
    model[3] = cells(QStringLiteral("3|DL1ABC|Grüße|") + QString(300, QLatin1Char('x')) + QStringLiteral("||2 €"));
    model[5] = cells(QStringLiteral("5|a"));
    LogTable tab;
    tab.setRow(3, model[3]);
    tab.setRow(5, model[5]);
    if (compaction) {
        // Room left behind that outweighs the rows and 1 MB: the next row
        // that needs fresh room copies them all together.
        for (int r = 100; r < 2200; ++r)
            tab.setCell(r, 1, QString(1000, QLatin1Char('y')));
        for (int r = 100; r < 2200; ++r)
            tab.clearRow(r);
    }
    const qint64 before = tab.memoryUsed();

    QByteArrayView bytes = tab.packedRow(from);
    if (fieldsOnly)
        tab.packedFields(from, LogTable::LetzteSpalte, bytes);
    tab.setPackedRow(to, bytes);
    // A row stored from the fields alone loses column 0, so its model is the source row without
    // its first cell, trimmed.
    model[to] = fieldsOnly ? trimmed(model[from].mid(1)) : model[from];

    tab.checkInvariants();
    if (compaction)
        QVERIFY(tab.memoryUsed() < before / 2);
    // The source row and the untouched row are checked as well, since a compaction moves all of
    // them.
    for (int r : {3, 5, 7})
        QCOMPARE(tab.row(r), model[r]);
}

void TestLogTab::rowsFromWindows1252_data()
{
    QTest::addColumn<QList<QByteArray>>("ansi");
    QTest::newRow("plain ASCII") << QList<QByteArray>{"7", "DL1ABC", "20240101"};
    QTest::newRow("umlauts, euro and a byte 0xFF")
        << QList<QByteArray>{"8", "M\xFCller", "2 \x80", "\xFF"};
    QTest::newRow("empty cells inside and at the end") << QList<QByteArray>{"", "a", "", "b", "", ""};
    QTest::newRow("nothing but empty cells") << QList<QByteArray>{"", "", ""};
}

// Each case is checked against fromAnsi applied cell by cell. The expected rows are trimmed
// because setAnsiRow drops empty cells at the end like any other write.
void TestLogTab::rowsFromWindows1252()
{
    QFETCH(QList<QByteArray>, ansi);
    QList<QByteArrayView> views(ansi.cbegin(), ansi.cend());
    QStringList expected;
    for (const QByteArray &bytes : ansi)
        expected << fromAnsi(bytes);
    LogTable tab;
    // Row 5 starts longer than any case, so the ANSI row is written over it, while row 6 starts
    // empty and needs fresh room.
    tab.setRow(5, {QStringLiteral("a much longer row that the new one replaces in place")});
    tab.setAnsiRow(5, views);
    QCOMPARE(tab.row(5), trimmed(expected));
    QCOMPARE(tab.cellCount(5), trimmed(expected).size());
    tab.setAnsiRow(6, views);
    QCOMPARE(tab.row(6), trimmed(expected));
}

// The packed rows lie side by side: a full log costs the UTF-8 of its cells
// and their separators, and nothing per row beyond the row's fixed place.
void TestLogTab::aFullLogCostsItsBytes()
{
    LogTable tab;
    const qint64 empty = tab.memoryUsed();
    const QByteArray number = "12345";
    const QByteArray value = "M\xFCller"; // 6 bytes, 7 in UTF-8
    const QList<QByteArrayView> row(40, value);
    qint64 bytes = 0;
    // Each row is "12345" followed by 39 copies of the value, 5 + 39 × (7 + 1) = 317 bytes with
    // their separators. The sum of all rows must come to exactly that.
    for (int r = 1; r <= LogTable::LetzteZeile; ++r) {
        QList<QByteArrayView> cells = row;
        cells[0] = number;
        tab.setAnsiRow(r, cells);
        bytes += tab.packedRow(r).size();
    }
    QCOMPARE(bytes, qint64(LogTable::LetzteZeile) * (5 + 39 * (7 + 1)));
    // Memory beyond the empty table may exceed the packed bytes by less than 2 percent, bytes /
    // 50, and the message prints the real figure when it does not.
    QVERIFY2(tab.memoryUsed() - empty < bytes + bytes / 50, qPrintable(QString::number(tab.memoryUsed() - empty)));
}

void TestLogTab::fieldsOfARowUpToAColumn_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("lastColumn");
    QTest::addColumn<QByteArray>("fields");
    QTest::addColumn<int>("count");
    QTest::newRow("all fields of a row") << "1|a|b|c" << 3 << QByteArray("a\xFF" "b\xFF" "c") << 3;
    QTest::newRow("fields past the last column are left out") << "1|a|b|c" << 2 << QByteArray("a\xFF" "b") << 2;
    QTest::newRow("a row shorter than the last column") << "1|a||c" << 9 << QByteArray("a\xFF\xFF" "c") << 3;
    // Columns 1 and 2 are both empty but lie before the non-empty column 3, so they count: one
    // separator and a count of 2.
    QTest::newRow("empty fields before the last column stay") << "1|||c" << 2 << QByteArray("\xFF") << 2;
    QTest::newRow("a row of column 0 alone") << "1" << 5 << QByteArray() << 0;
    QTest::newRow("an empty row") << "" << 5 << QByteArray() << 0;
    // With lastColumn 0 no field is asked for, and the view stays empty.
    QTest::newRow("no columns") << "1|a" << 0 << QByteArray() << 0;
}

// packedFields gives the bytes of columns 1 to lastColumn, ending at the row's last cell if that
// comes sooner, and returns how many fields those bytes hold.
void TestLogTab::fieldsOfARowUpToAColumn()
{
    QFETCH(QString, row);
    QFETCH(int, lastColumn);
    QFETCH(QByteArray, fields);
    QFETCH(int, count);
    LogTable tab;
    tab.setRow(2, cells(row));
    QByteArrayView got;
    QCOMPARE(tab.packedFields(2, lastColumn, got), count);
    QCOMPARE(got.toByteArray(), fields);
}

// After swap each table holds the other's rows, and a later clear of b or write to a touches that
// table alone.
void TestLogTab::swappedTablesKeepTheirRows()
{
    LogTable a;
    LogTable b;
    a.setRow(1, cells(QStringLiteral("1|DL1ABC|Köln")));
    b.setRow(2, cells(QStringLiteral("2|OE3XYZ")));
    a.swap(b);
    QCOMPARE(a.row(1), QStringList());
    QCOMPARE(a.row(2), cells(QStringLiteral("2|OE3XYZ")));
    QCOMPARE(b.row(1), cells(QStringLiteral("1|DL1ABC|Köln")));
    // Each keeps working on its own rows.
    b.clear();
    a.setCell(2, 3, QStringLiteral("x"));
    QCOMPARE(a.row(2), cells(QStringLiteral("2|OE3XYZ||x")));
    QCOMPARE(b.row(1), QStringList());
}

void TestLogTab::swapCells_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two neighbours of different length") << "1|a|bbbb|c" << 1 << 2 << "1|bbbb|a|c";
    QTest::newRow("the columns given the other way round") << "1|a|bbbb|c" << 2 << 1 << "1|bbbb|a|c";
    QTest::newRow("columns apart") << "1|a|b|c|dd" << 1 << 4 << "1|dd|b|c|a";
    QTest::newRow("the second past the row's end") << "1|a|b" << 2 << 5 << "1|a||||b";
    // The empty cell moves to the end and is dropped, so the row gets shorter.
    QTest::newRow("an empty first and the last cell: the row gets shorter") << "1|a||b" << 2 << 3 << "1|a|b";
    QTest::newRow("an empty last cell before nothing") << "1||b" << 1 << 2 << "1|b";
    QTest::newRow("both past the row's end") << "1|a" << 3 << 4 << "1|a";
    // Column 1 is empty and column 4 lies past the end, so both cells are empty and the row stays
    // as it was.
    QTest::newRow("an empty cell with one past the end") << "1||b" << 1 << 4 << "1||b";
    // Moving "a" to column 225 leaves 224 empty cells in between, and the row then reaches the
    // last column of the grid.
    QTest::newRow("the last column of the table") << "1|a" << 1 << 225 << ("1" + QString("|").repeated(225) + "a");
    QTest::newRow("an empty row") << "" << 1 << 2 << "";
    QTest::newRow("a long row, cells sought from its end")
        << "0|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20" << 18 << 19
        << "0|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|19|18|20";
}

void TestLogTab::swapCells()
{
    QFETCH(QString, row);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QString, expected);
    LogTable tab;
    tab.setRow(4, cells(row));
    tab.swapCells(4, a, b);
    QCOMPARE(tab.row(4), cells(expected));
    // cellCount must follow the new length of the row, not only the cells read back.
    QCOMPARE(tab.cellCount(4), cells(expected).size());
}

void TestLogTab::removeCell_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("lastColumn");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a cell in the middle") << "1|a|b|c" << 2 << 3 << "1|a|c";
    QTest::newRow("the first field") << "1|a|b|c" << 1 << 3 << "1|b|c";
    // Removing column 4, the only non-empty cell after "a", leaves columns 2 to 4 empty, and the
    // row trims to "1|a".
    QTest::newRow("the last kept cell, with empty cells before it") << "1|a|||d" << 4 << 4 << "1|a";
    QTest::newRow("the last kept cell, the used columns going further") << "1|a|b" << 2 << 9 << "1|a";
    QTest::newRow("cells past the used columns stay") << "1|a|b|c|x|y" << 1 << 3 << "1|b|c||x|y";
    // Column 3 is removed and an empty cell fills lastColumn 3, so "x" in column 4 keeps its
    // place.
    QTest::newRow("the last used column, with cells past it") << "1|a|b|c|x" << 3 << 3 << "1|a|b||x";
    QTest::newRow("a column past the row's end") << "1|a" << 3 << 5 << "1|a";
    // With column 0 empty, removing "a" leaves no non-empty cell, and the row becomes empty.
    QTest::newRow("the only field, with no record number") << "|a" << 1 << 1 << "";
    QTest::newRow("a long row, cells sought from its end")
        << "0|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20" << 19 << 20
        << "0|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|20";
}

void TestLogTab::removeCell()
{
    QFETCH(QString, row);
    QFETCH(int, column);
    QFETCH(int, lastColumn);
    QFETCH(QString, expected);
    LogTable tab;
    tab.setRow(4, cells(row));
    tab.removeCell(4, column, lastColumn);
    QCOMPARE(tab.row(4), cells(expected));
    QCOMPARE(tab.cellCount(4), cells(expected).size());
}

void TestLogTab::exchangeFields_data()
{
    QTest::addColumn<QString>("row1");
    QTest::addColumn<QString>("row2");
    QTest::addColumn<int>("lastColumn");
    QTest::addColumn<QString>("expected1");
    QTest::addColumn<QString>("expected2");
    QTest::newRow("record numbers of one length") << "1|a|b" << "2|cc" << 2 << "1|cc" << "2|a|b";
    // The record numbers keep their rows even when they differ in length, so the fields start at
    // different byte offsets in the two rows.
    QTest::newRow("record numbers of different length") << "9|a|b" << "10|cc" << 2 << "9|cc" << "10|a|b";
    QTest::newRow("no record numbers") << "|a" << "|b|c" << 2 << "|b|c" << "|a";
    QTest::newRow("a row without fields") << "5" << "6|x|y" << 2 << "5|x|y" << "6";
    QTest::newRow("an empty row") << "" << "|x" << 2 << "|x" << "";
    QTest::newRow("cells past the used columns stay") << "1|a|b|p" << "2|c||q" << 2 << "1|c||p" << "2|a|b|q";
    // The rows reach different lengths past lastColumn: row 8 keeps "q" in column 3 and takes an
    // empty cell in column 2 from row 7.
    QTest::newRow("cells past the used columns in one row") << "1|a" << "2|c|d|q" << 2 << "1|c|d" << "2|a||q";
}

void TestLogTab::exchangeFields()
{
    QFETCH(QString, row1);
    QFETCH(QString, row2);
    QFETCH(int, lastColumn);
    QFETCH(QString, expected1);
    QFETCH(QString, expected2);
    LogTable tab;
    tab.setRow(7, cells(row1));
    tab.setRow(8, cells(row2));
    tab.exchangeFields(7, 8, lastColumn);
    QCOMPARE(tab.row(7), cells(expected1));
    QCOMPARE(tab.row(8), cells(expected2));
    QCOMPARE(tab.cellCount(7), cells(expected1).size());
    QCOMPARE(tab.cellCount(8), cells(expected2).size());
}

void TestLogTab::clearFields_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("lastColumn");
    QTest::addColumn<QString>("expected");
    QTest::newRow("the record number stays") << "3|a|b" << 2 << "3";
    QTest::newRow("no record number") << "|a|b" << 2 << "";
    // Columns 1 and 2 are emptied, but "x" in column 3 lies past lastColumn, so the empty cells
    // before it stay.
    QTest::newRow("cells past the used columns stay") << "3|a|b|x" << 2 << "3|||x";
    QTest::newRow("a row without fields") << "3" << 2 << "3";
}

void TestLogTab::clearFields()
{
    QFETCH(QString, row);
    QFETCH(int, lastColumn);
    QFETCH(QString, expected);
    LogTable tab;
    tab.setRow(2, cells(row));
    tab.clearFields(2, lastColumn);
    QCOMPARE(tab.row(2), cells(expected));
    QCOMPARE(tab.cellCount(2), cells(expected).size());
}

// Thousands of random changes, with long texts that make rows move and the
// room they leave behind be reclaimed many times over, each checked against
// the same change on rows of texts, and the table checked whole after each.
// Rows are also stored from the table's own bytes.
void TestLogTab::manyChangesGiveWhatTheTextsGive()
{
    // A fixed seed makes every run take the same steps, so a failure can be repeated.
    std::mt19937 random(4711);
    const auto below = [&](int n) { return int(random() % unsigned(n)); };
    // The 300 x and the 40 ü, 80 bytes in UTF-8, make rows grow past their room, so they move and
    // leave room behind to be reclaimed.
    const QStringList texts = {QString(), QStringLiteral("a"), QStringLiteral("Grüße"), QStringLiteral("2 €"),
                               QStringLiteral("12345678901"), QString(300, QLatin1Char('x')),
                               QString(40, QChar(0x00FC))};
    constexpr int Rows = 60;
    constexpr int Columns = 20;
    LogTable tab;
    const qint64 empty = tab.memoryUsed();
    QList<QStringList> model(Rows);
    for (int step = 0; step < 30000; ++step) {
        const int r = below(Rows);
        const int q = below(Rows);
        const int a = below(Columns);
        const int b = below(Columns);
        // last lies from 1 to Columns - 1, so column 0 is never inside the fields being changed.
        const int last = 1 + below(Columns - 1);
        switch (below(10)) {
        case 0:
        case 1: {
            const QString text = texts[below(int(texts.size()))];
            tab.setCell(r, a, text);
            if (model[r].size() <= a)
                model[r].resize(a + 1);
            model[r][a] = text;
            model[r] = trimmed(model[r]);
            break;
        }
        case 2:
            tab.swapCells(r, a, b);
            // The table gets the swap of a column with itself too and must leave the row as it is,
            // which the unchanged model then checks.
            if (a != b)
                swapInModel(model[r], a, b);
            break;
        case 3:
            // The column is held between 1 and last: with last 5, a = 0 removes column 1 and a =
            // 12 removes column 5.
            tab.removeCell(r, qMax(1, qMin(a, last)), last);
            removeInModel(model[r], qMax(1, qMin(a, last)), last);
            break;
        case 4:
            tab.exchangeFields(r, q, last);
            // For r equal to q the table must change nothing, which the unchanged model checks.
            if (r != q)
                exchangeInModel(model[r], model[q], last);
            break;
        case 5:
            tab.clearFields(r, last);
            clearInModel(model[r], last);
            break;
        case 6: {
            QList<QByteArray> ansi;
            for (int c = 0; c <= a; ++c)
                ansi << toAnsi(texts[below(int(texts.size()))]);
            tab.setAnsiRow(r, QList<QByteArrayView>(ansi.cbegin(), ansi.cend()));
            model[r].clear();
            for (const QByteArray &bytes : ansi)
                model[r] << fromAnsi(bytes);
            model[r] = trimmed(model[r]);
            break;
        }
        case 7:
            tab.copyRow(r, q);
            model[q] = model[r];
            break;
        case 8:
            // The source is a view into the table itself, and r may equal q.
            tab.setPackedRow(q, tab.packedRow(r));
            model[q] = model[r];
            break;
        case 9: {
            QByteArrayView fields;
            tab.packedFields(r, last, fields);
            tab.setPackedRow(q, fields);
            // mid(1, last) takes columns 1 to last, as packedFields does, and drops column 0.
            model[q] = trimmed(model[r].mid(1, last));
            break;
        }
        }
        tab.checkInvariants();
        // Every row is compared every 1000 steps and after the last step. Only checkInvariants
        // runs after each step.
        if (step % 1000 == 0 || step == 29999) {
            qint64 live = 0;
            for (int k = 0; k < Rows; ++k) {
                QCOMPARE(tab.row(k), model[k]);
                QCOMPARE(tab.cellCount(k), model[k].size());
                live += tab.packedRow(k).size();
            }
            // What rows leave behind is reclaimed once it outweighs them and 1 MB.
            QVERIFY(tab.memoryUsed() - empty <= 2 * live + 1024 * 1024 + 256 * 1024);
        }
    }
}

// A text log whose lines all end in a separator has its last column empty in
// every record. The rows are kept as the reader packs them, with the empty
// cells at their end, and every swap of the last two columns works within
// their room: after a thousand swaps the table holds what it held after the load.
void TestLogTab::swapsOfAnEmptyLastColumnWorkInPlace()
{
    constexpr int Rows = 2000;
    constexpr int Last = 40;
    // Each cell holds r × 1000 + c, and every third column also ends in ü, so the cells differ in
    // length.
    const auto value = [](int r, int c) { return QByteArray::number(r * 1000 + c) + (c % 3 ? "" : "\xC3\xBC"); };
    LogTable tab;
    for (int r = 0; r < Rows; ++r) {
        QByteArray packed = QByteArray::number(r);
        for (int c = 1; c < Last; ++c)
            packed += LogTable::Zelltrenner + value(r, c);
        // The trailing separator gives every row an empty column Last, as the text reader packs
        // it.
        packed += LogTable::Zelltrenner; // the empty last column
        tab.setPackedRow(r, packed);
    }
    // Row Rows lies past the rows given to swapColumns, so its cell must keep its place.
    tab.setCell(Rows, Last - 1, QStringLiteral("past the rows swapped"));
    const qint64 loaded = tab.memoryUsed();

    // 1001 is odd, so after the swaps column Last holds what column Last - 1 held after the load,
    // and column Last - 1 is empty.
    for (int swap = 1; swap <= 1001; ++swap)
        tab.swapColumns(Last - 1, Last, Rows - 1);

    // The memory must be exactly what it was after the load, so no swap may claim fresh room.
    QCOMPARE(tab.memoryUsed(), loaded);
    for (int r = 0; r < Rows; ++r) {
        QCOMPARE(tab.packedCell(r, Last - 1), QByteArrayView());
        QCOMPARE(tab.packedCell(r, Last), QByteArrayView(value(r, Last - 1)));
        QCOMPARE(tab.cellCount(r), Last + 1);
    }
    QCOMPARE(tab.cell(Rows, Last - 1), QStringLiteral("past the rows swapped"));
}

// A column walked to the right and back across a log, a swap of two
// neighbouring columns in every row at each step, with cells edited on the
// way: rows read with room for all their columns, rows of short lines without
// it, and edits that make rows longer or shorter. Each step is checked
// against the same swaps and edits on rows of texts.
void TestLogTab::aColumnWalkingAcrossTheLogGivesWhatTheTextsGive()
{
    // A fixed seed, so each run walks the same steps and edits the same cells.
    std::mt19937 random(815);
    const auto below = [&](int n) { return int(random() % unsigned(n)); };
    const QStringList texts = {QString(), QStringLiteral("a"), QStringLiteral("Grüße"), QStringLiteral("2 €"),
                               QString(90, QLatin1Char('x'))};
    constexpr int Rows = 120;
    constexpr int Columns = 30;
    LogTable tab;
    QList<QStringList> model(Rows);
    for (int r = 0; r < Rows; ++r) {
        // Some lines end early; the others have every field, the last ones often empty.
        const int fields = below(3) == 0 ? 1 + below(Columns) : Columns;
        QStringList row = {QString::number(r)};
        for (int c = 1; c <= fields; ++c)
            row << (c > fields - 3 && below(2) == 0 ? QString() : texts[below(int(texts.size()))]);
        // The table gets the row with its trailing empty cells as the reader packs it, while the
        // model holds it trimmed.
        tab.setPackedRow(r, packed(row));
        model[r] = trimmed(row);
    }
    int position = 1;
    int direction = 1;
    for (int step = 0; step < 600; ++step) {
        // The walking column turns back at columns 1 and Columns. At position 30, moving right,
        // the direction flips, a is 29 and the position becomes 29.
        if (position + direction < 1 || position + direction > Columns)
            direction = -direction;
        // a is the lower of the two neighbouring columns, so each swap is of columns a and a + 1.
        const int a = qMin(position, position + direction);
        position += direction;
        for (int r = 0; r < Rows; ++r) {
            tab.swapCells(r, a, a + 1);
            swapInModel(model[r], a, a + 1);
        }
        // One step in three writes a random text into a random cell of columns 1 to 30, which can
        // make a row longer or shorter.
        if (below(3) == 0) {
            const int r = below(Rows);
            const int c = 1 + below(Columns);
            const QString text = texts[below(int(texts.size()))];
            tab.setCell(r, c, text);
            if (model[r].size() <= c)
                model[r].resize(c + 1);
            model[r][c] = text;
            model[r] = trimmed(model[r]);
        }
        tab.checkInvariants();
        for (int r = 0; r < Rows; ++r) {
            QCOMPARE(tab.row(r), model[r]);
            QCOMPARE(tab.cellCount(r), model[r].size());
        }
    }
}

// QTEST_APPLESS_MAIN builds main() without a QApplication, which suits tests that need no event
// loop or widgets.
QTEST_APPLESS_MAIN(TestLogTab)
#include "test_logtab.moc"
