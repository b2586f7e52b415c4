/*
 * Tests how TabelleAnzeigen draws the 15 by 15 page from LogTab for a first record and a first
 * column, and how the row marks and their reset paint the page. BeispielLogFuellen fills a sample
 * table whose cells read "record/column" and whose header names read F plus the column. LblAnzSp's
 * text gives the column count the drawing obeys. PageModel restates the drawing's result, so a
 * random run of table changes, typing, selections and drawings can be compared box by box. Signal
 * counters prove that a drawing writes only the boxes whose content changes.
 */
#include "catalogue/Kataloge.h"
#include "platform/VbColor.h"
#include "support/ProgramFixture.h"
#include "table/HeaderRow.h"
#include "support/SampleLog.h"
#include "table/Farben.h"
#include "table/ModMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <array>
#include <optional>
#include <random>

namespace {

// The page as the drawing's steps leave it: every selector and data cell
// emptied, then the shown columns filled; a record-number cell keeps its text
// until a column is drawn in its row.
struct PageModel {
    // Index 0 is unused; entries 1 to 15 stand for CbSp1[1] to CbSp1[15].
    std::array<QString, 16> selectors;
    // cells[r][0] is row r's record number and cells[r][1..15] its data; row 0 and the rest of
    // index 0 are unused.
    std::array<std::array<QString, 16>, 16> cells; // [r][k]

    // Empties every selector and data cell, but not the record numbers. It then fills page column
    // k from table column ersteSpalte + k - 1 while that stays within anzahlSpalten, and in each
    // such column fills only the rows whose record stays within LogTable::LetzteZeile. Example:
    // ersteSpalte 29 with anzahlSpalten 30 fills k = 1 and 2 only. With anzahlSpalten 0 nothing is
    // filled, and every record number keeps its text from an earlier drawing.
    void draw(qint32 ersterDS, int ersteSpalte, int anzahlSpalten)
    {
        for (int k = 1; k <= 15; ++k) {
            selectors[k].clear();
            for (int r = 1; r <= 15; ++r)
                cells[r][k].clear();
        }
        for (int k = 1; k <= 15 && ersteSpalte + k - 1 <= anzahlSpalten; ++k) {
            const int c = ersteSpalte + k - 1;
            selectors[k] = LogTab.cell(0, c);
            // The record number is summed in qint64, so a first record near the qint32 top does
            // not overflow. Row r is numbered only inside a drawn column, so rows past LetzteZeile
            // keep old numbers.
            for (int r = 1; r <= 15 && qint64(ersterDS) + r - 1 <= LogTable::LetzteZeile; ++r) {
                cells[r][0] = QString::number(qint64(ersterDS) + r - 1);
                cells[r][k] = LogTab.cell(int(ersterDS + r - 1), c);
            }
        }
    }
};

// What differs between a box and a box the program wrote `text` into: the
// text, shown from its start, nothing selected, nothing to undo or redo.
QString written(const QLineEdit *box, const QString &text)
{
    // Text is checked first, so a mismatch reports both texts. After that, any cursor away from
    // position 0, any selection, or any undo or redo history counts as a box the drawing left in
    // the user's state.
    if (box->text() != text)
        return QStringLiteral("text \"%1\", not \"%2\"").arg(box->text(), text);
    if (box->cursorPosition() != 0 || box->hasSelectedText() || box->isUndoAvailable() || box->isRedoAvailable())
        return QStringLiteral("the user's cursor, selection or edits");
    return QString();
}

// The first difference between the page and the model; empty where they agree.
QString pageDifference(const FrmMain &f, const PageModel &model)
{
    // Compares column by column: the selector's edit text, then its list position, then that
    // column's 15 cells. The record numbers come last, so the message names the first differing
    // box in that order.
    for (int k = 1; k <= 15; ++k) {
        const LockableComboBox *selector = f.CbSp1[k];
        const QString text = model.selectors[k];
        if (const QString d = written(selector->lineEdit(), text); !d.isEmpty())
            return QStringLiteral("selector %1: %2").arg(k).arg(d);
        // The current index must equal the exact, case-sensitive position of the text in the list.
        // findText gives -1 for a name the list lacks, so such a selector must show the name with
        // no entry chosen.
        if (selector->currentIndex() != selector->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive))
            return QStringLiteral("selector %1: its list's position").arg(k);
        for (int r = 1; r <= 15; ++r)
            if (const QString d = written(f.txtZ[r][k], model.cells[r][k]); !d.isEmpty())
                return QStringLiteral("cell %1/%2: %3").arg(r).arg(k).arg(d);
    }
    // Record-number cells are compared by text only; their cursor, selection and undo state are
    // not checked.
    for (int r = 1; r <= 15; ++r)
        if (f.txtZ[r][0]->text() != model.cells[r][0])
            return QStringLiteral("record number of row %1").arg(r);
    return QString();
}

} // namespace

// Each slot builds its own ProgramFixture; columnsBeyondTheCountStayEmpty takes its rows from the
// _data slot.
class TestPageView : public QObject {
    Q_OBJECT
private slots:
    void drawsTheWindowOfTheTable();
    void columnsBeyondTheCountStayEmpty_data();
    void columnsBeyondTheCountStayEmpty();
    void noColumnToShowKeepsTheRecordNumbers();
    void rowsPastTheTableKeepTheirNumbers();
    void rowsPastTheLastRecordAreNumbered();
    void drawingMarksNothingAndKeepsColours();
    void zeroShowsTheHeaderRowAndNumberColumn();
    void nameNotInTheListIsStillShown();
    void longValuesAreShownWhole();
    void drawingGivesWhatAFullDrawingGives();
    void drawingWritesOnlyTheBoxesThatChange();
    void markPaintsItsRow();
    void resettingMarksClearsEveryMark();
    void resettingWithoutMarksOnlyRepaintsThem();
};

// With the page drawn from record 3 and column 5, page row r and column k show record 2 + r of
// table column 4 + k. So row 15, column 15 reads 17/19, and selector 15 shows F19.
void TestPageView::drawsTheWindowOfTheTable()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    BeispielLogFuellen(f, 40, 30);
    TabelleAnzeigen(3, 5);
    QCOMPARE(f.txtZ[1][0]->text(), QStringLiteral("3"));
    QCOMPARE(f.txtZ[15][0]->text(), QStringLiteral("17"));
    QCOMPARE(f.txtZ[1][1]->text(), QStringLiteral("3/5"));
    QCOMPARE(f.txtZ[15][15]->text(), QStringLiteral("17/19"));
    QCOMPARE(f.CbSp1[1]->currentText(), QStringLiteral("F5"));
    QCOMPARE(f.CbSp1[15]->currentText(), QStringLiteral("F19"));
    QVERIFY(!TabelleWirdGefuellt && !SpaltenkopfWirdGefuellt);
}

// anzahl is written into LblAnzSp before the second drawing, and filled is how many page columns
// then show text. Example: a first column of 20 with a count of 20 fills only page column 1, while
// column 10 of 39 reaches column 24 and fills all fifteen.
void TestPageView::columnsBeyondTheCountStayEmpty_data()
{
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<int>("ersteSpalte");
    QTest::addColumn<int>("filled");
    QTest::newRow("three columns from column 1") << 3 << 1 << 3;
    QTest::newRow("page starts at the last column") << 20 << 20 << 1;
    QTest::newRow("fifteen or more fill the page") << 39 << 10 << 15;
}

void TestPageView::columnsBeyondTheCountStayEmpty()
{
    QFETCH(int, anzahl);
    QFETCH(int, ersteSpalte);
    QFETCH(int, filled);
    ProgramFixture program;
    FrmMain &f = *program.window;
    BeispielLogFuellen(f, 20, 39);
    TabelleAnzeigen(1, 1); // leaves text everywhere
    // The count comes from LblAnzSp's text, not from the table, so changing the label alone limits
    // the drawing although the table holds 39 columns.
    f.LblAnzSp->setText(QString::number(anzahl));
    TabelleAnzeigen(1, qint16(ersteSpalte));
    for (int k = 1; k <= 15; ++k) {
        const bool shown = k <= filled;
        QCOMPARE(f.CbSp1[k]->currentText().isEmpty(), !shown);
        QCOMPARE(f.txtZ[4][k]->text().isEmpty(), !shown);
    }
}

// A count of 0 draws no column. Row 1 therefore keeps record number 1 from the earlier drawing,
// although this drawing asks for record 7, while its cell and selector are emptied.
void TestPageView::noColumnToShowKeepsTheRecordNumbers()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    BeispielLogFuellen(f, 20, 5);
    TabelleAnzeigen(1, 1);
    f.LblAnzSp->setText(QStringLiteral("0"));
    TabelleAnzeigen(7, 1);
    QCOMPARE(f.txtZ[1][0]->text(), QStringLiteral("1"));
    QCOMPARE(f.txtZ[1][1]->text(), QString());
    QCOMPARE(f.CbSp1[1]->currentText(), QString());

    // A program that showed no log still shows none.
    ProgramFixture fresh;
    // With no column drawn, the record-number cell of a window that never drew stays empty.
    fresh.window->LblAnzSp->setText(QStringLiteral("0"));
    TabelleAnzeigen(1, 1);
    QCOMPARE(fresh.window->txtZ[1][0]->text(), QString());
}

// Writing record 65000 makes it exist. Drawing from 64990 writes rows 1 to 11 (records 64990 to
// 65000) and leaves rows 12 to 15 numbered 12 to 15 from the drawing at record 1. Drawing from
// 65000 then writes only row 1, so row 2 keeps 64991.
void TestPageView::rowsPastTheTableKeepTheirNumbers()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    BeispielLogFuellen(f, 3, 2);
    LogTab.setCell(65000, 1, QStringLiteral("last"));
    TabelleAnzeigen(1, 1);
    TabelleAnzeigen(64990, 1);
    QCOMPARE(f.txtZ[11][0]->text(), QStringLiteral("65000"));
    QCOMPARE(f.txtZ[11][1]->text(), QStringLiteral("last"));
    QCOMPARE(f.txtZ[12][0]->text(), QStringLiteral("12"));
    QCOMPARE(f.txtZ[12][1]->text(), QString());

    TabelleAnzeigen(65000, 1);
    QCOMPARE(f.txtZ[1][0]->text(), QStringLiteral("65000"));
    QCOMPARE(f.txtZ[1][1]->text(), QStringLiteral("last"));
    QCOMPARE(f.txtZ[2][0]->text(), QStringLiteral("64991"));
}

// With only 4 records, rows 5 to 15 are still numbered 5 to 15 and their data cells are empty:
// numbering follows the table's size, not the last record.
void TestPageView::rowsPastTheLastRecordAreNumbered()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    BeispielLogFuellen(f, 4, 2);
    TabelleAnzeigen(1, 1);
    QCOMPARE(f.txtZ[4][1]->text(), QStringLiteral("4/1"));
    QCOMPARE(f.txtZ[5][0]->text(), QStringLiteral("5"));
    QCOMPARE(f.txtZ[5][1]->text(), QString());
    QCOMPARE(f.txtZ[15][0]->text(), QStringLiteral("15"));
}

// A colour set before drawing survives it. The edited flags stay false, the commit button stays
// hidden, and selector 1 stays locked while it shows F1.
void TestPageView::drawingMarksNothingAndKeepsColours()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    BeispielLogFuellen(f, 20, 3);
    setBackColor(f.txtZ[2][2], GeaendertFarbe);
    TabelleAnzeigen(1, 1);
    QCOMPARE(backColor(f.txtZ[2][2]), GeaendertFarbe);
    QCOMPARE(backColor(f.txtZ[3][3]), vbWindowBackground);
    QVERIFY(!TabelleGeaendert);
    QVERIFY(!SpaltenkopfGeaendert);
    QVERIFY(f.BtSpeichern->isHidden());
    QVERIFY(f.CbSp1[1]->isLocked());
    QCOMPARE(f.CbSp1[1]->currentText(), QStringLiteral("F1"));
}

// Record 0 and column 0 can be drawn. Row 1 is numbered 0 and shows the header names, with page
// column 2 showing F1 from table column 1. Selector 1 shows the empty row-0 entry of table column
// 0.
void TestPageView::zeroShowsTheHeaderRowAndNumberColumn()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    BeispielLogFuellen(f, 5, 3);
    LogTab.setCell(2, 0, QStringLiteral("2"));
    TabelleAnzeigen(0, 0);
    QCOMPARE(f.txtZ[1][0]->text(), QStringLiteral("0"));
    QCOMPARE(f.txtZ[1][2]->text(), QStringLiteral("F1"));
    QCOMPARE(f.txtZ[3][1]->text(), QStringLiteral("2"));
    QCOMPARE(f.CbSp1[1]->currentText(), QString());
}

// A header name absent from the selector's list still appears as the selector's text, and an empty
// name leaves the selector empty.
void TestPageView::nameNotInTheListIsStillShown()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    BeispielLogFuellen(f, 2, 2);
    LogTab.setCell(0, 1, QStringLiteral("MY_OWN_FIELD"));
    LogTab.setCell(0, 2, QString());
    TabelleAnzeigen(1, 1);
    QCOMPARE(f.CbSp1[1]->currentText(), QStringLiteral("MY_OWN_FIELD"));
    QCOMPARE(f.CbSp1[2]->currentText(), QString());
}

// A value read from a file can be longer than Qt's default text box takes;
// a cut value would go back into the table with the next commit.
void TestPageView::longValuesAreShownWhole()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    // 40000 and 33000 characters both exceed QLineEdit's default maxLength of 32767, so the cell
    // and the selector's edit must allow more for the whole values to come back.
    const QString lang = QString(40000, QLatin1Char('x')) + QStringLiteral("END");
    LogTab.setCell(1, 1, lang);
    LogTab.setCell(0, 1, QString(33000, QLatin1Char('N')));
    // A count of 1 means only page column 1 is drawn.
    f.LblAnzSp->setText(QStringLiteral("1"));
    TabelleAnzeigen(1, 1);
    QCOMPARE(f.txtZ[1][1]->text(), lang);
    QCOMPARE(f.CbSp1[1]->currentText().size(), 33000);
}

// A drawing writes only the boxes whose text or state it changes. Whatever
// the page held before, the table, the user's typing and the user's cursor
// and selection, it ends as the full drawing's steps leave it, and marks
// nothing: the page's edited state and colours stay as they were.
void TestPageView::drawingGivesWhatAFullDrawingGives()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    BeispielLogFuellen(f, 40, 30);
    // Every selector's list is refilled from a two-entry catalogue before the random steps, and
    // pageDifference checks each selector's index against that list.
    Katalog katalog;
    katalog[0] = {"0", "1", " ", ""};
    katalog[1] = {"1", "1", "F3", ""};
    for (int k = 1; k <= 15; ++k)
        SelektorFuellen(f.CbSp1[k], AngeboteneFelder(katalog));
    PageModel model;
    // The fixed seed makes the 400 steps repeat identically on every run, so a failure reproduces.
    std::mt19937 random(4711);
    // below(n) gives 0 to n - 1 by taking the remainder.
    const auto below = [&](int n) { return int(random() % unsigned(n)); };
    // "2/2" equals a sample cell's text, so a table write can leave a shown value unchanged, while
    // "Grüße" brings in non-ASCII text.
    const QStringList texts = {QString(), QStringLiteral("F3"), QStringLiteral("Grüße"), QStringLiteral("2/2")};
    const QStringList typed = {QString(), QStringLiteral("F3"), QStringLiteral("2/2"), QStringLiteral("x")};
    // Mostly the same page again, at times another one, one at the table's
    // edges or one without columns.
    const qint32 ersteZeilen[] = {1, 1, 1, 1, 2, 0, 64990, 65000, 65001};
    const int ersteSpalten[] = {1, 1, 1, 1, 2, 0, 16, 29, 31};
    const int anzahlen[] = {30, 30, 30, 30, 3, 0};
    for (int step = 0; step < 400; ++step) {
        QLineEdit *zelle = f.txtZ[1 + below(15)][1 + below(15)];
        switch (below(5)) {
        case 0:
            LogTab.setCell(below(41), below(31), texts[below(int(texts.size()))]);
            break;
        case 1: // typing, at times the text the cell already shows
            // Retyping the shown text changes a cell's edit state but not its text; a shown text
            // containing ü is never retyped.
            tippen(zelle, below(2) && !zelle->text().contains(QChar(0xFC)) ? zelle->text()
                                                                           : typed[below(int(typed.size()))]);
            break;
        case 2:
            // Leaves the cursor at 0 or one leading character selected. The drawing must clear
            // this even in a box whose text it keeps.
            zelle->setSelection(0, below(2));
            break;
        // Two of five choices draw. The edited flag, the commit button's visibility and the
        // colours of the diagonal cells are saved first, because the drawing must leave all of
        // them unchanged.
        default: {
            const qint32 ersterDS = ersteZeilen[below(int(std::size(ersteZeilen)))];
            const int ersteSpalte = ersteSpalten[below(int(std::size(ersteSpalten)))];
            const int anzahl = anzahlen[below(int(std::size(anzahlen)))];
            f.LblAnzSp->setText(QString::number(anzahl));
            const bool geaendert = TabelleGeaendert;
            const bool knopf = f.BtSpeichern->isHidden();
            std::array<quint32, 16> farben;
            for (int k = 1; k <= 15; ++k)
                farben[k] = backColor(f.txtZ[k][k]);

            // The program draws, and the model repeats the same steps with the same first record,
            // first column and count.
            TabelleAnzeigen(ersterDS, qint16(ersteSpalte));
            model.draw(ersterDS, ersteSpalte, anzahl);

            QCOMPARE(pageDifference(f, model), QString());
            QCOMPARE(TabelleGeaendert, geaendert);
            QCOMPARE(f.BtSpeichern->isHidden(), knopf);
            for (int k = 1; k <= 15; ++k)
                QCOMPARE(backColor(f.txtZ[k][k]), farben[k]);
            QVERIFY(!TabelleWirdGefuellt && !SpaltenkopfWirdGefuellt && !SpaltenkopfGeaendert);
        }
        }
    }
}

// A drawing writes each box at most once, and none whose text and state it
// keeps: a swap of two columns writes the cells of those two that change.
void TestPageView::drawingWritesOnlyTheBoxesThatChange()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    BeispielLogFuellen(f, 40, 30);
    TabelleAnzeigen(1, 1);
    // The counters are connected after the first drawing, so they count only what later drawings
    // change.
    std::array<std::array<int, 16>, 16> writes{};
    std::array<int, 16> selectorWrites{};
    for (int r = 1; r <= 15; ++r)
        for (int k = 0; k <= 15; ++k)
            connect(f.txtZ[r][k], &QLineEdit::textChanged, [&writes, r, k] { ++writes[r][k]; });
    for (int k = 1; k <= 15; ++k)
        connect(f.CbSp1[k], &QComboBox::editTextChanged, [&selectorWrites, k] { ++selectorWrites[k]; });

    // Redrawing the same page must emit no change signal for any box.
    TabelleAnzeigen(1, 1);
    for (int r = 1; r <= 15; ++r)
        QCOMPARE(writes[r], (std::array<int, 16>{}));
    QCOMPARE(selectorWrites, (std::array<int, 16>{}));

    // Swapping table columns 4 and 5 in rows 0 to 40 changes the header and data of page columns 4
    // and 5 only. Each of those boxes must change exactly once, and no record number may change.
    for (int r = 0; r <= 40; ++r)
        LogTab.swapCells(r, 4, 5);
    TabelleAnzeigen(1, 1);
    for (int k = 1; k <= 15; ++k) {
        const int expected = k == 4 || k == 5 ? 1 : 0;
        QCOMPARE(selectorWrites[k], expected);
        for (int r = 1; r <= 15; ++r)
            QCOMPARE(writes[r][k], expected);
    }
    for (int r = 1; r <= 15; ++r)
        QCOMPARE(writes[r][0], 0);
}

// Checking row 4's mark paints the mark and the row's data cells, but not its record-number cell.
// It also colours the mark-all button and shows the delete button; setChecked alone triggers this.
void TestPageView::markPaintsItsRow()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    f.CbLM[4]->setChecked(true);
    QCOMPARE(backColor(f.CbLM[4]), MarkeGesetztFarbe);
    for (int k = 1; k <= 15; ++k)
        QCOMPARE(backColor(f.txtZ[4][k]), LoeschFarbe);
    QCOMPARE(backColor(f.txtZ[4][0]), vbButtonFace);
    QCOMPARE(backColor(f.btLMS), MarkenGesetztFarbe);
    QVERIFY(!f.BtDelZ->isHidden());

    // Unchecking 4 while 9 stays checked restores row 4's colours only; the mark-all colour and
    // the delete button stay.
    f.CbLM[9]->setChecked(true);
    f.CbLM[4]->setChecked(false);
    QCOMPARE(backColor(f.CbLM[4]), vbButtonFace);
    QCOMPARE(backColor(f.txtZ[4][7]), vbWindowBackground);
    QCOMPARE(backColor(f.btLMS), MarkenGesetztFarbe);
    QVERIFY(!f.BtDelZ->isHidden());

    // A real click unchecking the last mark returns the mark-all button to LoeschFarbe and hides
    // the delete button.
    QTest::mouseClick(f.CbLM[9], Qt::LeftButton);
    QVERIFY(!f.CbLM[9]->isChecked());
    QCOMPARE(backColor(f.btLMS), LoeschFarbe);
    QVERIFY(f.BtDelZ->isHidden());
}

// The reset unchecks all fifteen marks and gives every mark and the formerly marked rows their
// default colours. The mark-all and delete buttons return to the no-mark state.
void TestPageView::resettingMarksClearsEveryMark()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    f.CbLM[3]->setChecked(true);
    f.CbLM[7]->setChecked(true);
    LoeschMarkenZuruecksetzen();
    for (int m = 1; m <= 15; ++m) {
        QVERIFY(!f.CbLM[m]->isChecked());
        QCOMPARE(backColor(f.CbLM[m]), vbButtonFace);
    }
    for (int k = 1; k <= 15; ++k) {
        QCOMPARE(backColor(f.txtZ[3][k]), vbWindowBackground);
        QCOMPARE(backColor(f.txtZ[7][k]), vbWindowBackground);
    }
    QCOMPARE(backColor(f.btLMS), LoeschFarbe);
    QVERIFY(f.BtDelZ->isHidden());
}

// Even without a checked mark, the reset repaints every mark, including a stray colour on mark 5.
// Cells of unmarked rows are left alone, so txtZ[2][2] keeps its edited colour.
void TestPageView::resettingWithoutMarksOnlyRepaintsThem()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    setBackColor(f.txtZ[2][2], GeaendertFarbe);
    setBackColor(f.CbLM[5], MarkeGesetztFarbe); // a colour left without a mark
    LoeschMarkenZuruecksetzen();
    QCOMPARE(backColor(f.CbLM[5]), vbButtonFace);
    QCOMPARE(backColor(f.txtZ[2][2]), GeaendertFarbe);
    QVERIFY(f.BtDelZ->isHidden());
}

// QTEST_MAIN supplies main with the application object; the .moc include is needed for the
// Q_OBJECT class declared in this file.
QTEST_MAIN(TestPageView)
#include "test_pageview.moc"
