/*
 * Tests the sixteen swap buttons Cb<k>V<k+1>, k from 0 to 15, which exchange two neighbouring
 * table columns. Each case takes logZeilen over the header row and the 20 records before a click
 * and compares it afterwards. A swap must exchange the pair in every row and redraw the page from
 * the same first column without changing labels or flags. At either end a "Spaltentausch" box
 * refuses and the table stays as it was. Further cases cover a repeated click, delete marks and
 * colours, clicks with no log, and pending header and cell edits, which are settled by prompts
 * before the swap or its refusal.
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
#include <QTest>

namespace {

// Record count of every sample log here; logZeilen(Records + 1) reads the header row together with
// these records.
constexpr int Records = 20;

// Refusal text for the left end.
const QString LeftEnd = QStringLiteral(
    "Es gibt keine Datenspalte links von der 1. Spalte.\r\nDer Vorgang wird abgebrochen.");
// Refusal text for the right end.
const QString RightEnd = QStringLiteral(
    "Es gibt keine Datenspalte rechts von dieser Spalte.\r\nDer Vorgang wird abgebrochen.");

// The sample logs of these tests: the record number in column 0, and a row
// past the last record that no swap may touch. Every column up to the table's
// last holds cells, so that a swap beyond the count shows too.
constexpr BeispielLogExtras BisZurLetztenSpalte = {.bisSpalte = 225, .nummern = true, .zeilenDanach = 1};

// Looks the button up by object name; for example, k = 4 gives "Cb4V5".
QPushButton *swapButton(const ProgramFixture &program, int k)
{
    return program.control<QPushButton>(QStringLiteral("Cb%1V%2").arg(k).arg(k + 1));
}

} // namespace

class TestColumnSwap : public QObject {
    Q_OBJECT
private slots:
    void exchangesTwoNeighbouringColumns_data();
    void exchangesTwoNeighbouringColumns();
    void refusesAtTheEnds_data();
    void refusesAtTheEnds();
    void sameButtonTwiceRestoresTheTable();
    void leavesMarksAndColoursAlone();
    void noLogShownDoesNothing();
    void pendingEditsAreSettledFirst_data();
    void pendingEditsAreSettledFirst();
};

// Button k on a page from ersteSpalte pairs table columns ersteSpalte + k - 1 and ersteSpalte + k;
// for example, page 3 with button 0 gives columns 2 and 3.
void TestColumnSwap::exchangesTwoNeighbouringColumns_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("ersteSpalte");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("left"); // the table column that changes place with the next one

    QTest::newRow("button 1 on the first page exchanges columns 1 and 2") << 10 << 1 << 1 << 1;
    QTest::newRow("button 4 with five columns exchanges columns 4 and 5") << 5 << 1 << 4 << 4;
    QTest::newRow("button 0 on a page from column 3 exchanges columns 2 and 3") << 10 << 3 << 0 << 2;
    QTest::newRow("button 14 exchanges columns 14 and 15") << 20 << 1 << 14 << 14;
    QTest::newRow("button 15 takes in the column right of the page") << 20 << 1 << 15 << 15;
    // The page starts at 6 with a count of 5, so button 0 pairs column 5 with column 6, which lies
    // past the count.
    QTest::newRow("button 0 on a page past the count moves the last column beyond it")
        << 5 << 6 << 0 << 5;
    QTest::newRow("button 0 on a page from column 225 exchanges the table's last two columns")
        << 225 << 225 << 0 << 224;
    // The page that ends at the table's last column.
    for (int k = 0; k <= 14; ++k) {
        const QByteArray name = "button " + QByteArray::number(k) + " on a page from column 211 exchanges columns "
            + QByteArray::number(210 + k) + " and " + QByteArray::number(211 + k);
        QTest::newRow(name.constData()) << 225 << 211 << k << 210 + k;
    }
}

void TestColumnSwap::exchangesTwoNeighbouringColumns()
{
    QFETCH(int, columns);
    QFETCH(int, ersteSpalte);
    QFETCH(int, button);
    QFETCH(int, left);
    ProgramFixture program;
    FrmMain &f = *program.window;
    BeispielLogSeitwaertsZeigen(f, Records, columns, ersteSpalte, BisZurLetztenSpalte);
    const QList<QStringList> before = logZeilen(Records + 1);

    QTest::mouseClick(swapButton(program, button), Qt::LeftButton);

    QList<QStringList> expected = before;
    // The expected table is the old one with the pair exchanged in every row from 0 to Records,
    // header row included.
    for (int r = 0; r <= Records; ++r)
        expected[r].swapItemsAt(left, left + 1);
    QCOMPARE(logZeilen(Records + 1), expected);
    // No difference may be reported between the redrawn page and the table.
    QCOMPARE(seitenAbweichung(f, ersteSpalte, columns), QString());
    QCOMPARE(f.Lbl1SpNr->text(), QString::number(ersteSpalte));
    QCOMPARE(f.LblAnzSp->text(), QString::number(columns));
    QCOMPARE(f.LblLDSNr->text(), QString::number(Records));
    QVERIFY(!TabelleWirdGefuellt && !TabelleGeaendert && !SpaltenkopfGeaendert);
    QVERIFY(f.BtSpeichern->isHidden());
    QVERIFY(program.boxes.shown.isEmpty());
}

// Examples: page 1 with button 0 would pair column 0, the record-number column; page 1 with button
// 5 pairs 5 and 6; page 226 with button 0 pairs 225 and 226; page 211 with button 15 pairs 225 and
// 226.
void TestColumnSwap::refusesAtTheEnds_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("ersteSpalte");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("message");

    QTest::newRow("button 0 on the first column") << 10 << 1 << 0 << LeftEnd;
    QTest::newRow("button 5 with five columns") << 5 << 1 << 5 << RightEnd;
    QTest::newRow("button 15 with five columns") << 5 << 1 << 15 << RightEnd;
    QTest::newRow("button 1 with a page from the record-number column") << 5 << 0 << 1 << LeftEnd;
    QTest::newRow("button 0 with a page from the record-number column") << 5 << 0 << 0 << LeftEnd;
    // The same button that is refused at the left end with five columns gives the right-end text
    // when there are no columns.
    QTest::newRow("button 1 with no column left") << 0 << 0 << 1 << RightEnd;
    QTest::newRow("button 0 on a page past the table's last column") << 225 << 226 << 0 << RightEnd;
    QTest::newRow("button 15 on a page from column 211 finds no column past the table's last")
        << 225 << 211 << 15 << RightEnd;
}

void TestColumnSwap::refusesAtTheEnds()
{
    QFETCH(int, columns);
    QFETCH(int, ersteSpalte);
    QFETCH(int, button);
    QFETCH(QString, message);
    ProgramFixture program;
    FrmMain &f = *program.window;
    BeispielLogSeitwaertsZeigen(f, Records, columns, ersteSpalte, BisZurLetztenSpalte);
    const QList<QStringList> before = logZeilen(Records + 1);

    QTest::mouseClick(swapButton(program, button), Qt::LeftButton);

    // Exactly one message appears, and it carries the expected text.
    QCOMPARE(program.boxes.messageTexts(), QStringList({message}));
    const ShownBox box = program.boxes.messages().constFirst();
    QCOMPARE(box.title, QStringLiteral("Spaltentausch"));
    QCOMPARE(box.icon, BoxIcon::Exclamation);
    QCOMPARE(box.buttons, BoxButtons::Ok);
    // A refusal leaves every compared row untouched.
    QCOMPARE(logZeilen(Records + 1), before);
    QVERIFY(!TabelleWirdGefuellt);
}

void TestColumnSwap::sameButtonTwiceRestoresTheTable()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    BeispielLogSeitwaertsZeigen(f, Records, 10, 1, BisZurLetztenSpalte);
    const QList<QStringList> before = logZeilen(Records + 1);

    // After the first swap, page column 1 shows the former column 2.
    QTest::mouseClick(swapButton(program, 1), Qt::LeftButton);
    QCOMPARE(f.CbSp1[1]->currentText(), QStringLiteral("F2"));
    QCOMPARE(f.CbSp1[2]->currentText(), QStringLiteral("F1"));
    QCOMPARE(f.txtZ[3][1]->text(), QStringLiteral("3/2"));
    QTest::mouseClick(swapButton(program, 1), Qt::LeftButton);

    QCOMPARE(logZeilen(Records + 1), before);
    QCOMPARE(f.CbSp1[1]->currentText(), QStringLiteral("F1"));
}

void TestColumnSwap::leavesMarksAndColoursAlone()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    BeispielLogSeitwaertsZeigen(f, Records, 10, 1, BisZurLetztenSpalte);
    // Delete mark on page row 3.
    QTest::mouseClick(f.CbLM[3], Qt::LeftButton);

    // Button 2 exchanges table columns 2 and 3 while the mark is set.
    QTest::mouseClick(swapButton(program, 2), Qt::LeftButton);

    QVERIFY(f.CbLM[3]->isChecked());
    // Row 3 keeps the delete colour, and the unmarked row 4 stays in the window colour.
    QCOMPARE(backColor(f.txtZ[3][2]), LoeschFarbe);
    QCOMPARE(backColor(f.txtZ[4][2]), vbWindowBackground);
    QVERIFY(!f.BtDelZ->isHidden());
    QVERIFY(f.CbSp1[1]->isLocked());
}

void TestColumnSwap::noLogShownDoesNothing()
{
    ProgramFixture program;
    // The callback clicks all sixteen buttons in turn.
    verifyNoLogShownDoesNothing(program, [&] {
        for (int k = 0; k <= 15; ++k)
            QTest::mouseClick(swapButton(program, k), Qt::LeftButton);
    });
}

// Button 1 moves what the prompts stored in column 1 over to column 2; button 0 on column 1 is
// refused after both prompts, so the stored values stay in column 1.
void TestColumnSwap::pendingEditsAreSettledFirst_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("column"); // where the saved name and the committed value end up
    QTest::addColumn<QStringList>("titles");
    const QString header = QStringLiteral("Spaltenüberschrift wurde geändert");
    const QString cells = QStringLiteral("Tabelleninhalt wurde geändert");
    QTest::newRow("the swap moves what the prompts stored") << 1 << 2 << QStringList({header, cells});
    QTest::newRow("a refusal follows both prompts")
        << 0 << 1 << QStringList({header, cells, QStringLiteral("Spaltentausch")});
}

void TestColumnSwap::pendingEditsAreSettledFirst()
{
    QFETCH(int, button);
    QFETCH(int, column);
    QFETCH(QStringList, titles);
    ProgramFixture program;
    FrmMain &f = *program.window;
    BeispielLogSeitwaertsZeigen(f, Records, 10, 1, BisZurLetztenSpalte);
    // Puts "CALL" in the selector of page column 1, a pending header choice.
    chooseSecondName(f, 1);
    QCOMPARE(f.CbSp1[1]->currentText(), QStringLiteral("CALL"));
    tippen(f.txtZ[2][1], QStringLiteral("EDIT"));
    QVERIFY(SpaltenkopfGeaendert && TabelleGeaendert);
    // Yes to both prompts stores the name and the typed cell before the swap.
    program.boxes.answer(BoxAnswer::Yes);
    program.boxes.answer(BoxAnswer::Yes);

    QTest::mouseClick(swapButton(program, button), Qt::LeftButton);

    QCOMPARE(program.boxes.messageTitles(), titles);
    QCOMPARE(LogTab.cell(0, column), QStringLiteral("CALL"));
    QCOMPARE(LogTab.cell(2, column), QStringLiteral("EDIT"));
    QCOMPARE(f.CbSp1[column]->currentText(), QStringLiteral("CALL"));
    QCOMPARE(f.txtZ[2][column]->text(), QStringLiteral("EDIT"));
    // Once the prompts have stored the edits, no changed flag remains.
    QVERIFY(!SpaltenkopfGeaendert && !TabelleGeaendert && !TabelleWirdGefuellt);
    QVERIFY(f.CbSp1[1]->isLocked());
}

QTEST_MAIN(TestColumnSwap)
#include "test_columnswap.moc"
