/*
 * Tests deleting the marked records of the shown page. A log is filled into the shared LogTab
 * table and shown with SeiteZeigen, rows are marked by clicking the CbLM check boxes, and a click
 * on BtDelZ deletes. Afterwards the tests check the table, the last record number in LblLDSNr, the
 * page cells, colours and marks, and the global flags. They also check the boxes ProgramFixture
 * recorded. One randomized test compares the deletion with a model that removes one record at a
 * time; others cover pages past the table's end, a zero column count, mark-all, no shown page and
 * pending edits.
 */
#include "platform/VbColor.h"
#include "support/ProgramFixture.h"
#include "support/SampleLog.h"
#include "table/Farben.h"
#include "table/HeaderRow.h"
#include "table/ModMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

#include <vector>

namespace {

// A log of `records` records in `columns` columns: names "F1", "F2", ...,
// values "r/c", the record number in column 0 as a text import writes it, and
// a cell "x<r>" in the first column past the count, which no deletion may move.
void fillLog(FrmMain &f, int records, int columns)
{
    // The loop starts at row 0, so the header row also gets its marker cell.
    BeispielLogFuellen(f, records, columns, {.nummern = true});
    for (int r = 0; r <= records; ++r)
        LogTab.setCell(r, columns + 1, QStringLiteral("x%1").arg(r));
}

void showLog(FrmMain &f, int records, int columns, int ersterDS = 1)
{
    fillLog(f, records, columns);
    // The third argument is the first table column shown; 1 starts the page at the first data
    // column.
    SeiteZeigen(f, ersterDS, 1);
}

void mark(FrmMain &f, const QList<int> &rows)
{
    // Clicks like a user, so marking colours and the delete button appear as a real click makes
    // them; k is a page row from 1 to 15.
    for (int k : rows)
        QTest::mouseClick(f.CbLM[k], Qt::LeftButton);
}

// The first difference between the page and LogTab, or an empty text.
QString pageMismatch(const FrmMain &f, int ersterDS, int columns)
{
    // The page is 15 columns by 15 rows, and columns past the column count must show empty
    // selectors and cells. Page row r shows record ersterDS + r - 1; for example, row 3 of a page
    // at record 10 shows record 12.
    for (int k = 1; k <= 15; ++k) {
        const QString kopf = k <= columns ? LogTab.cell(0, k) : QString();
        if (f.CbSp1[k]->currentText() != kopf)
            return QStringLiteral("selector %1").arg(k);
        for (int r = 1; r <= 15; ++r) {
            const QString wert = k <= columns ? LogTab.cell(ersterDS + r - 1, k) : QString();
            if (f.txtZ[r][k]->text() != wert)
                return QStringLiteral("page cell %1/%2").arg(r).arg(k);
        }
    }
    // Column 0 of page row 1 holds the record number, so this checks that the page still starts at
    // ersterDS.
    if (f.txtZ[1][0]->text() != QString::number(ersterDS))
        return QStringLiteral("first record number");
    return QString();
}

bool allDataCellsWhite(const FrmMain &f)
{
    // vbWindowBackground is the unmarked cell colour, which a deletion must restore.
    for (int r = 1; r <= 15; ++r)
        for (int k = 1; k <= 15; ++k)
            if (backColor(f.txtZ[r][k]) != vbWindowBackground)
                return false;
    return true;
}

bool noMarkSet(const FrmMain &f)
{
    // A mark counts as cleared only when it is unchecked and back at the button face colour.
    for (int m = 1; m <= 15; ++m)
        if (f.CbLM[m]->isChecked() || backColor(f.CbLM[m]) != vbButtonFace)
            return false;
    return true;
}

// Records `von` to `bis` of a log whose last record is `letzter`, filled as
// fillLog does; the records before `von` are empty.
void fillRecords(FrmMain &f, int von, int bis, int letzter, int columns)
{
    // Unlike fillLog, this writes only rows von to bis, so a table near row 65000 needs no rows
    // below von filled.
    for (int c = 1; c <= columns; ++c)
        LogTab.setCell(0, c, QStringLiteral("F%1").arg(c));
    for (int r = von; r <= bis; ++r) {
        LogTab.setCell(r, 0, QString::number(r));
        for (int c = 1; c <= columns; ++c)
            LogTab.setCell(r, c, QStringLiteral("%1/%2").arg(r).arg(c));
        LogTab.setCell(r, columns + 1, QStringLiteral("x%1").arg(r));
    }
    // The deletion takes the column count and last record number from these labels;
    // withoutColumnsOnlyTheCountFalls relies on this for the count.
    f.LblAnzSp->setText(QString::number(columns));
    f.LblLDSNr->setText(QString::number(letzter));
}

// The whole table, row by row, each row with all of its cells.
using Tabelle = std::vector<QStringList>;

Tabelle tabelle()
{
    Tabelle zeilen;
    // Snapshots every row up to LogTable::LetzteZeile, so the comparison also catches writes below
    // the last record.
    zeilen.reserve(LogTable::LetzteZeile + 1);
    for (int r = 0; r <= LogTable::LetzteZeile; ++r)
        zeilen.push_back(LogTab.row(r));
    return zeilen;
}

// Removes record r as one deletion of one record does: every later record
// moves up one row in the columns 1 to `columns`, the former last row is
// emptied there, and the last record number falls by one.
void einzelnEntfernen(Tabelle &zeilen, int r, int &letzter, int columns)
{
    // Pads a row to at least columns + 1 cells so that index c exists; short or empty rows would
    // otherwise be indexed past their end.
    const auto zellen = [&](int q) -> QStringList & {
        if (zeilen[q].size() <= columns)
            zeilen[q].resize(columns + 1);
        return zeilen[q];
    };
    // Copies from the top down, so each row reads its successor before that successor is
    // overwritten. For example, removing record 2 of 5 makes rows 2, 3 and 4 take rows 3, 4 and 5.
    // Row 5 is then emptied in the data columns and letzter becomes 4, while column 0 and column
    // columns + 1 stay put.
    for (int q = r; q < letzter; ++q)
        for (int c = 1; c <= columns; ++c)
            zellen(q)[c] = zellen(q + 1)[c];
    for (int c = 1; c <= columns; ++c)
        zellen(letzter)[c].clear();
    --letzter;
}

void ohneLeereEnden(Tabelle &zeilen)
{
    // The padding adds trailing empty cells; the equality with tabelle() holds only if the model
    // is trimmed to rows without such ends.
    for (QStringList &zeile : zeilen)
        while (!zeile.isEmpty() && zeile.constLast().isEmpty())
            zeile.removeLast();
}

} // namespace

class TestRecordDeletion : public QObject {
    Q_OBJECT
private slots:
    void removesTheMarkedRecords_data();
    void removesTheMarkedRecords();
    void removingTheFirstRecord();
    void removesAsOneByOneRemovalDoes_data();
    void removesAsOneByOneRemovalDoes();
    void pageReachingPastTheTable();
    void fullTableEmptiesItsLastRow();
    void withoutColumnsOnlyTheCountFalls();
    void markAllThenClearAll();
    void markAllLeavesAlreadyMarkedRowsAsTheyWere();
    void noLogShownDeletesNothing();
    void noLogShownStillAsksAboutTypedCells();
    void pendingCellEditsAreSettledFirst_data();
    void pendingCellEditsAreSettledFirst();
    void pendingHeaderEditsAreNotAskedAbout();
};

void TestRecordDeletion::removesTheMarkedRecords_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("ersterDS");
    QTest::addColumn<QList<int>>("marks");
    QTest::addColumn<QList<int>>("remaining"); // former record numbers, from row 1 on

    QList<int> oneToTwenty;
    for (int r = 1; r <= 20; ++r)
        oneToTwenty << r;
    QList<int> without11And13 = oneToTwenty;
    without11And13.removeAll(11);
    without11And13.removeAll(13);

    // On a page at record 10, page row 2 is record 11 and row 4 is record 13.
    QTest::newRow("marks on rows 2 and 4 of a page at record 10 remove records 11 and 13")
        << 20 << 10 << QList<int>{2, 4} << without11And13;
    QTest::newRow("every mark of the first page removes records 1 to 15")
        << 20 << 1 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}
        << QList<int>{16, 17, 18, 19, 20};
    QTest::newRow("a page whose top row is the last record loses it")
        << 5 << 5 << QList<int>{1} << QList<int>{1, 2, 3, 4};
    // Row 7 of a page at record 1 would be record 7, past the last record 5.
    QTest::newRow("a mark past the last record removes nothing")
        << 5 << 1 << QList<int>{7} << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("marks on a record and past the last record remove only the record")
        << 5 << 1 << QList<int>{3, 9, 15} << QList<int>{1, 2, 4, 5};
    // At ersterDS 0, page row 1 is header row 0, row 3 is record 2 and row 5 is record 4. So the
    // last case removes records 2 and 4 and leaves 1, 3 and 5.
    QTest::newRow("a mark on the header row of a page at record 0 removes nothing")
        << 5 << 0 << QList<int>{1} << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("beside the header row the marked records of a page at record 0 go")
        << 5 << 0 << QList<int>{1, 3, 5} << QList<int>{1, 3, 5};
}

void TestRecordDeletion::removesTheMarkedRecords()
{
    QFETCH(int, records);
    QFETCH(int, ersterDS);
    QFETCH(QList<int>, marks);
    QFETCH(QList<int>, remaining);
    const int columns = 2;
    ProgramFixture program;
    FrmMain &f = *program.window;
    showLog(f, records, columns, ersterDS);
    mark(f, marks);

    QTest::mouseClick(f.BtDelZ, Qt::LeftButton);

    // The count falls by the number of records removed; for example, 20 minus records 11 and 13
    // leaves 18.
    QCOMPARE(f.LblLDSNr->text(), QString::number(remaining.size()));
    for (int c = 1; c <= columns; ++c)
        QCOMPARE(LogTab.cell(0, c), QStringLiteral("F%1").arg(c));
    for (int r = 1; r <= records; ++r) {
        for (int c = 1; c <= columns; ++c) {
            // The remaining records fill rows from 1 on, in order; the rows after them are empty
            // in the data columns.
            const QString expected = r <= remaining.size()
                ? QStringLiteral("%1/%2").arg(remaining[r - 1]).arg(c) : QString();
            QCOMPARE(LogTab.cell(r, c), expected);
        }
        // Column 0 and the marker column stay with their row, because only the data columns move.
        QCOMPARE(LogTab.cell(r, 0), QString::number(r));
        QCOMPARE(LogTab.cell(r, columns + 1), QStringLiteral("x%1").arg(r));
    }
    QCOMPARE(pageMismatch(f, ersterDS, columns), QString());
    QVERIFY(allDataCellsWhite(f));
    QVERIFY(noMarkSet(f));
    // With no mark left, the delete button hides and btLMS returns to LoeschFarbe.
    QVERIFY(f.BtDelZ->isHidden());
    QCOMPARE(backColor(f.btLMS), LoeschFarbe);
    // The deletion writes the table itself, so it must not leave the table flagged as changed or
    // being filled, show the save button, or raise any box.
    QVERIFY(!TabelleWirdGefuellt && !TabelleGeaendert);
    QVERIFY(f.BtSpeichern->isHidden());
    QVERIFY(program.boxes.shown.isEmpty());
}

void TestRecordDeletion::removingTheFirstRecord()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    showLog(f, 3, 2);
    mark(f, {1});
    // Marking a row colours its data cells LoeschFarbe and shows the delete button.
    QCOMPARE(backColor(f.txtZ[1][1]), LoeschFarbe);
    QVERIFY(!f.BtDelZ->isHidden());

    QTest::mouseClick(f.BtDelZ, Qt::LeftButton);

    // Record 1 is gone: records 2 and 3 move up and row 3 is emptied in the data columns, while
    // row numbers and marker cells stay.
    QCOMPARE(LogTab.row(1), QStringList({"1", "2/1", "2/2", "x1"}));
    QCOMPARE(LogTab.row(2), QStringList({"2", "3/1", "3/2", "x2"}));
    QCOMPARE(LogTab.row(3), QStringList({"3", "", "", "x3"}));
    QCOMPARE(f.LblLDSNr->text(), QStringLiteral("2"));
    QCOMPARE(f.txtZ[1][0]->text(), QStringLiteral("1"));
    QCOMPARE(f.txtZ[1][1]->text(), QStringLiteral("2/1"));
    QCOMPARE(f.txtZ[3][1]->text(), QString());
    // Column 0 of the emptied page row still reads 3, since the page numbers rows whether or not a
    // record is there.
    QCOMPARE(f.txtZ[3][0]->text(), QStringLiteral("3"));
}

void TestRecordDeletion::removesAsOneByOneRemovalDoes_data()
{
    QTest::addColumn<int>("von");     // first filled record
    QTest::addColumn<int>("bis");     // last filled record
    QTest::addColumn<int>("letzter"); // LetzterDS
    QTest::addColumn<int>("ersterDS");
    // letzter equals bis in every row. At ersterDS 400 the whole page lies past the last record,
    // and at 64992 page rows 10 to 15 would be rows 65001 to 65006.
    QTest::newRow("a page at record 0 of 300 records") << 1 << 300 << 300 << 0;
    QTest::newRow("a page at the first of 300 records") << 1 << 300 << 300 << 1;
    QTest::newRow("a page in the middle of 300 records") << 1 << 300 << 300 << 137;
    QTest::newRow("a page across the last of 300 records") << 1 << 300 << 300 << 290;
    QTest::newRow("a page past the last of 300 records") << 1 << 300 << 300 << 400;
    QTest::newRow("a page near the end of a full table") << 64700 << 65000 << 65000 << 64980;
    QTest::newRow("a page whose lower rows lie past row 65000") << 64700 << 65000 << 65000 << 64992;
}

// The deletion moves each row once, however many records go; the table must
// end as if the marked records had been removed one at a time from the
// bottom of the page up. Marks on rows without a record remove nothing.
void TestRecordDeletion::removesAsOneByOneRemovalDoes()
{
    QFETCH(int, von);
    QFETCH(int, bis);
    QFETCH(int, letzter);
    QFETCH(int, ersterDS);
    const int columns = 4;
    ProgramFixture program;
    FrmMain &f = *program.window;
    fillRecords(f, von, bis, letzter, columns);
    // The seed comes from the data row, so every run marks the same rows and a failing pass can be
    // replayed. Each page row is marked with a chance of 40 in 100.
    QRandomGenerator zufall(quint32(ersterDS) * 7919u + quint32(von));

    for (int durchgang = 0; durchgang < 12; ++durchgang) {
        SeiteZeigen(f, ersterDS, 1);
        QList<int> marks;
        for (int k = 1; k <= 15; ++k)
            if (zufall.bounded(100) < 40)
                marks << k;
        // Taken before marking, so the model starts from the table as this pass found it.
        Tabelle erwartet = tabelle();
        int erwarteterLetzter = letzter;
        // Walks the marks from the bottom up. Removing a lower record first leaves the higher
        // marks' records in place, so each mark still names its record; for example, marks 2 and 4
        // at ersterDS 1 remove record 4, then record 2.
        for (int i = int(marks.size()) - 1; i >= 0; --i) {
            const int r = ersterDS + marks[i] - 1;
            // A mark on the header row (r of 0) or past the current last record removes nothing,
            // as in the deletion.
            if (r >= 1 && r <= erwarteterLetzter)
                einzelnEntfernen(erwartet, r, erwarteterLetzter, columns);
        }
        ohneLeereEnden(erwartet);

        mark(f, marks);
        // A pass without marks clicks nothing and only checks that the table and page are
        // unchanged.
        if (!marks.isEmpty())
            QTest::mouseClick(f.BtDelZ, Qt::LeftButton);

        const QByteArray fall = "pass " + QByteArray::number(durchgang);
        QVERIFY2(tabelle() == erwartet, fall.constData());
        QCOMPARE(f.LblLDSNr->text(), QString::number(erwarteterLetzter));
        QCOMPARE(pageMismatch(f, ersterDS, columns), QString());
        QVERIFY(noMarkSet(f));
        QVERIFY(f.BtDelZ->isHidden());
        // The next pass starts from the reduced count, so deletions accumulate over the 12 passes.
        letzter = erwarteterLetzter;
    }
    QVERIFY(program.boxes.shown.isEmpty());
}

void TestRecordDeletion::pageReachingPastTheTable()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    fillRecords(f, 64990, 65000, 65000, 2);
    // Rows 64990 to 65000 hold records, and the page starts at 64995.
    SeiteZeigen(f, 64995, 1);
    // Page rows 1 to 6 hold records 64995 to 65000; rows 7 to 15 lie past the table.
    mark(f, {2, 6, 9, 15});

    QTest::mouseClick(f.BtDelZ, Qt::LeftButton);

    // Marks 2 and 6 name records 64996 and 65000, while marks 9 and 15 fall past row 65000 and
    // remove nothing. The count therefore falls from 65000 to 64998.
    QCOMPARE(f.LblLDSNr->text(), QStringLiteral("64998"));
    QCOMPARE(LogTab.row(64995), QStringList({"64995", "64995/1", "64995/2", "x64995"}));
    // Record 64997 has moved into row 64996, while that row's marker cell stayed.
    QCOMPARE(LogTab.row(64996), QStringList({"64996", "64997/1", "64997/2", "x64996"}));
    QCOMPARE(LogTab.row(64998), QStringList({"64998", "64999/1", "64999/2", "x64998"}));
    // The two rows left over at the end are emptied in the data columns.
    QCOMPARE(LogTab.row(64999), QStringList({"64999", "", "", "x64999"}));
    QCOMPARE(LogTab.row(65000), QStringList({"65000", "", "", "x65000"}));
    QCOMPARE(f.txtZ[1][0]->text(), QStringLiteral("64995"));
    QCOMPARE(f.txtZ[4][1]->text(), QStringLiteral("64999/1"));
    QCOMPARE(f.txtZ[6][1]->text(), QString());
    QCOMPARE(f.txtZ[9][1]->text(), QString());
    QVERIFY(noMarkSet(f));
    QVERIFY(allDataCellsWhite(f));
    QVERIFY(f.BtDelZ->isHidden());
    QVERIFY(program.boxes.shown.isEmpty());
}

void TestRecordDeletion::fullTableEmptiesItsLastRow()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    // 65000 is the table's last row, so deleting must empty that row rather than copy from a row
    // after it.
    showLog(f, 65000, 2);
    mark(f, {1});

    QTest::mouseClick(f.BtDelZ, Qt::LeftButton);

    QCOMPARE(f.LblLDSNr->text(), QStringLiteral("64999"));
    QCOMPARE(LogTab.row(1), QStringList({"1", "2/1", "2/2", "x1"}));
    QCOMPARE(LogTab.row(64999), QStringList({"64999", "65000/1", "65000/2", "x64999"}));
    QCOMPARE(LogTab.row(65000), QStringList({"65000", "", "", "x65000"}));
}

void TestRecordDeletion::withoutColumnsOnlyTheCountFalls()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    showLog(f, 5, 2);
    // With a column count of 0 there is no data column to move, so only the last record number
    // falls, from 5 to 3 for two marks.
    f.LblAnzSp->setText(QStringLiteral("0"));
    mark(f, {2, 4});

    QTest::mouseClick(f.BtDelZ, Qt::LeftButton);

    QCOMPARE(f.LblLDSNr->text(), QStringLiteral("3"));
    for (int r = 1; r <= 5; ++r)
        QCOMPARE(LogTab.row(r), QStringList({QString::number(r), QStringLiteral("%1/1").arg(r),
                                             QStringLiteral("%1/2").arg(r), QStringLiteral("x%1").arg(r)}));
    QVERIFY(noMarkSet(f));
    QVERIFY(f.BtDelZ->isHidden());
}

void TestRecordDeletion::markAllThenClearAll()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    showLog(f, 20, 3);
    mark(f, {4});

    // btLMS marks all 15 rows, colouring data cells up to column 15 LoeschFarbe while column 0
    // keeps the button face colour.
    QTest::mouseClick(f.btLMS, Qt::LeftButton);
    for (int m = 1; m <= 15; ++m) {
        QVERIFY(f.CbLM[m]->isChecked());
        QCOMPARE(backColor(f.CbLM[m]), MarkeGesetztFarbe);
        QCOMPARE(backColor(f.txtZ[m][1]), LoeschFarbe);
        QCOMPARE(backColor(f.txtZ[m][15]), LoeschFarbe);
        QCOMPARE(backColor(f.txtZ[m][0]), vbButtonFace);
    }
    QCOMPARE(backColor(f.btLMS), MarkenGesetztFarbe);
    QVERIFY(!f.BtDelZ->isHidden());

    // A second click clears every mark and colour but deletes nothing, so the count stays 20.
    QTest::mouseClick(f.btLMS, Qt::LeftButton);
    QVERIFY(noMarkSet(f));
    QVERIFY(allDataCellsWhite(f));
    QCOMPARE(backColor(f.btLMS), LoeschFarbe);
    QVERIFY(f.BtDelZ->isHidden());
    QCOMPARE(f.LblLDSNr->text(), QStringLiteral("20"));
    QVERIFY(program.boxes.shown.isEmpty());
}

void TestRecordDeletion::markAllLeavesAlreadyMarkedRowsAsTheyWere()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    showLog(f, 20, 3);
    mark(f, {4});
    // Row 4's cells are white again, while its mark stays set.
    f.AlleFelderWeiss(); // as a commit does, leaving the mark set

    // Mark-all leaves row 4's cells as it finds them and colours only newly marked rows such as
    // row 5.
    QTest::mouseClick(f.btLMS, Qt::LeftButton);
    QCOMPARE(backColor(f.txtZ[4][1]), vbWindowBackground);
    QCOMPARE(backColor(f.txtZ[5][1]), LoeschFarbe);
    QCOMPARE(backColor(f.CbLM[4]), MarkeGesetztFarbe);
}

void TestRecordDeletion::noLogShownDeletesNothing()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    // SeiteZeigen never runs, so the table holds records but no page is shown and page column 0
    // stays empty.
    fillLog(f, 5, 2);
    mark(f, {1, 2});

    // The click only hides the button; the marks, colours and table all stay.
    QTest::mouseClick(f.BtDelZ, Qt::LeftButton);

    QVERIFY(f.BtDelZ->isHidden());
    QVERIFY(f.CbLM[1]->isChecked() && f.CbLM[2]->isChecked());
    QCOMPARE(backColor(f.txtZ[2][5]), LoeschFarbe);
    QCOMPARE(backColor(f.btLMS), MarkenGesetztFarbe);
    QCOMPARE(f.LblLDSNr->text(), QStringLiteral("5"));
    QCOMPARE(LogTab.cell(1, 1), QStringLiteral("1/1"));
    QCOMPARE(f.txtZ[1][0]->text(), QString());
    QVERIFY(!TabelleWirdGefuellt);
    QVERIFY(program.boxes.shown.isEmpty());
}

void TestRecordDeletion::noLogShownStillAsksAboutTypedCells()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    fillLog(f, 5, 2);
    mark(f, {2});
    // Typing into a page cell as a user would flags the table as changed.
    tippen(f.txtZ[2][1], QStringLiteral("typed"));
    // Sets No as the answer for the next box, which the fixture records without showing a dialog.
    program.boxes.answer(BoxAnswer::No);

    QTest::mouseClick(f.BtDelZ, Qt::LeftButton);

    // Even with no page shown, the change question comes first; after No the table stays and the
    // flags are cleared.
    QCOMPARE(program.boxes.messages().size(), 1);
    QCOMPARE(program.boxes.messages().constFirst().title, QStringLiteral("Tabelleninhalt wurde geändert"));
    QVERIFY(f.BtDelZ->isHidden());
    QVERIFY(f.CbLM[2]->isChecked());
    QCOMPARE(f.LblLDSNr->text(), QStringLiteral("5"));
    QCOMPARE(LogTab.cell(2, 1), QStringLiteral("2/1"));
    QVERIFY(!TabelleGeaendert && !TabelleWirdGefuellt);
}

void TestRecordDeletion::pendingCellEditsAreSettledFirst_data()
{
    QTest::addColumn<BoxAnswer>("answer");
    QTest::addColumn<QString>("movedUp");
    // Row 2 was typed into, and deleting record 1 moves it into row 1. Row 1 then holds the
    // committed EDIT after Yes, or the stored 2/1 after No.
    QTest::newRow("after Yes the committed value moves up") << BoxAnswer::Yes << QStringLiteral("EDIT");
    QTest::newRow("after No the stored value moves up") << BoxAnswer::No << QStringLiteral("2/1");
}

void TestRecordDeletion::pendingCellEditsAreSettledFirst()
{
    QFETCH(BoxAnswer, answer);
    QFETCH(QString, movedUp);
    ProgramFixture program;
    FrmMain &f = *program.window;
    showLog(f, 5, 2);
    mark(f, {1});
    tippen(f.txtZ[2][1], QStringLiteral("EDIT"));
    QVERIFY(TabelleGeaendert);
    program.boxes.answer(answer);

    QTest::mouseClick(f.BtDelZ, Qt::LeftButton);

    QCOMPARE(program.boxes.messages().size(), 1);
    const ShownBox box = program.boxes.messages().constFirst();
    QCOMPARE(box.title, QStringLiteral("Tabelleninhalt wurde geändert"));
    // The question offers only Yes and No.
    QCOMPARE(box.buttons, BoxButtons::YesNo);
    QCOMPARE(LogTab.cell(1, 1), movedUp);
    QCOMPARE(f.LblLDSNr->text(), QStringLiteral("4"));
    QCOMPARE(f.txtZ[1][1]->text(), movedUp);
    QVERIFY(!TabelleGeaendert && !TabelleWirdGefuellt);
    QVERIFY(f.BtSpeichern->isHidden());
    QVERIFY(allDataCellsWhite(f));
    QVERIFY(noMarkSet(f));
}

void TestRecordDeletion::pendingHeaderEditsAreNotAskedAbout()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    showLog(f, 5, 2);
    // Picks the name CALL in the selector of page column 1, which flags the header as changed.
    chooseSecondName(f, 1);
    QCOMPARE(f.CbSp1[1]->currentText(), QStringLiteral("CALL"));
    QVERIFY(SpaltenkopfGeaendert);
    mark(f, {1});

    QTest::mouseClick(f.BtDelZ, Qt::LeftButton);

    // Header edits raise no question and are neither committed nor dropped. The table header stays
    // F1 and the redrawn selector shows F1 again, yet it keeps GeaendertFarbe, stays unlocked, and
    // SpaltenkopfGeaendert stays set.
    QVERIFY(program.boxes.shown.isEmpty());
    QCOMPARE(LogTab.cell(1, 1), QStringLiteral("2/1"));
    QCOMPARE(LogTab.cell(0, 1), QStringLiteral("F1"));
    QCOMPARE(f.CbSp1[1]->currentText(), QStringLiteral("F1"));
    QCOMPARE(backColor(f.CbSp1[1]), GeaendertFarbe);
    QVERIFY(SpaltenkopfGeaendert);
    QVERIFY(!f.CbSp1[1]->isLocked());
}

QTEST_MAIN(TestRecordDeletion)
#include "test_recorddeletion.moc"
