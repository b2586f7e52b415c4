/*
 * Exercises the column-delete buttons CbCsp of the main log window through Qt Test. Each case
 * loads a sample log into FrmMain with showLoadedLog and queues scripted box answers in the
 * fixture. It then clicks a button and compares the table rows from logZeilen, the count and
 * first-column labels, column colours, and the texts, titles and order of the boxes shown. Global
 * flags such as TabelleGeaendert tie the cases to the window's pending-edit handling, which must
 * run before the delete question or the refusal.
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

#include <functional>

namespace {

// Record rows in the sample log; logZeilen(Records + 1) reads Records + 1 rows, which the expected
// lists index from 0, the header row, to Records.
constexpr int Records = 20;

// Text of the refusal box for a button whose column lies outside the log; it is compared exactly,
// so the \r\n breaks must match too.
const QString Outside = QStringLiteral(
    "Sie wollen eine Spalte löschen,\r\ndie außerhalb der Tabelle liegt\r\ndas ist aber NICHT möglich!");

// Builds the confirmation text with the file name spliced between two fixed parts; callers pass
// only "contest.csv", so the window is expected to strip the directory from LblLogfile before
// showing it.
QString question(const QString &fileName)
{
    return QStringLiteral("Sie wollen jetzt eine Spalte löschen.\r\n"
                          "Dieser Vorgang ist nur rückgängig zu \r\n"
                          "machen, wenn die Anwendung ohne zu \r\n"
                          "speichern geschlossen wird und die \r\n"
                          "Datei \r\n")
        + fileName
        + QStringLiteral("\r\nerneut geöffnet wird.\r\n"
                         "Soll die Spalte jetzt gelöscht werden?");
}

// A log of 20 records loaded from a file: names "F1", "F2", ..., values
// "r/c", the record number in column 0, cells past the count in the next 3
// columns, and a row past the last record; none of those may move.
void showLoadedLog(FrmMain &f, int columns, int ersteSpalte)
{
    // bisSpalte fills three cells past the column count so that a shift reaching past the last log
    // column shows up in the row comparison; nummern writes record numbers into column 0;
    // zeilenDanach adds one row after the last record.
    BeispielLogSeitwaertsZeigen(f, Records, columns, ersteSpalte,
                                {.bisSpalte = columns + 3, .nummern = true, .zeilenDanach = 1});
    // Sets the full path whose last part must appear in the delete question.
    f.LblLogfile->setText(QStringLiteral("/home/dl1abc/logs/2023/contest.csv"));
}

// The background of page column k: its selector and its 15 cells, when they agree.
quint32 columnColour(const FrmMain &f, int k)
{
    // The selector's colour is the reference; if any of the 15 cells differs, the marker
    // 0xDEADBEEF is returned, which matches none of the expected colours.
    const quint32 colour = backColor(f.CbSp1[k]);
    for (int r = 1; r <= 15; ++r)
        if (backColor(f.txtZ[r][k]) != colour)
            return 0xDEADBEEF;
    return colour;
}

// Boxes that also let the test look at the window while a question is shown.
class WatchingDialogs : public ScriptedDialogs {
public:
    // Called before the scripted answer is returned, so a test can sample the window while the
    // question is still open, e.g. the red column before the delete.
    std::function<void()> whileShown;
    BoxAnswer messageBox(const QString &text, BoxIcon icon, BoxButtons buttons,
                         BoxAnswer defaultButton, const QString &title) override
    {
        if (whileShown)
            whileShown();
        return ScriptedDialogs::messageBox(text, icon, buttons, defaultButton, title);
    }
};

} // namespace

class TestColumnDelete : public QObject {
    Q_OBJECT
private slots:
    void removesTheColumnAndMovesTheRest_data();
    void removesTheColumnAndMovesTheRest();
    void questionNamesTheFileAndShowsTheColumnRed();
    void answerNoChangesNothing();
    void refusesColumnsOutsideTheLog_data();
    void refusesColumnsOutsideTheLog();
    void markedRowKeepsItsColourBesideTheColumn();
    void deletingThePagesOnlyColumnLeavesAnEmptyPage();
    void deletingEveryColumnStopsAtZero();
    void noLogShownDoesNothing();
    void pendingEditsAreSettledFirst_data();
    void pendingEditsAreSettledFirst();
};

void TestColumnDelete::removesTheColumnAndMovesTheRest_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("ersteSpalte");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("deleted"); // the table column

    // The deleted table column is ersteSpalte + button - 1; for the third row, 5 + 2 - 1 = 6.
    QTest::newRow("button 3 of ten columns") << 10 << 1 << 3 << 3;
    QTest::newRow("button of the last column empties only that column") << 10 << 1 << 10 << 10;
    QTest::newRow("button 2 of a page from column 5") << 12 << 5 << 2 << 6;
    QTest::newRow("button 1 on the first column") << 4 << 1 << 1 << 1;
    // A page from 221 has only five columns left in a 225-column log, so button 5 deletes column
    // 225.
    QTest::newRow("the table's last column") << 225 << 221 << 5 << 225;
    // The page that ends at the table's last column.
    for (int k = 1; k <= 15; ++k) {
        const QByteArray name = "button " + QByteArray::number(k) + " on a page from column 211 deletes column "
            + QByteArray::number(210 + k);
        // For k = 15 this gives column 225, the last one, matching the earlier row from 221.
        QTest::newRow(name.constData()) << 225 << 211 << k << 210 + k;
    }
}

void TestColumnDelete::removesTheColumnAndMovesTheRest()
{
    QFETCH(int, columns);
    QFETCH(int, ersteSpalte);
    QFETCH(int, button);
    QFETCH(int, deleted);
    ProgramFixture program;
    FrmMain &f = *program.window;
    showLoadedLog(f, columns, ersteSpalte);
    // Snapshot of the header and every record row taken before the click, used to build the
    // expected rows.
    const QList<QStringList> before = logZeilen(Records + 1);
    program.boxes.answer(BoxAnswer::Yes);

    QTest::mouseClick(program.control<QPushButton>(QStringLiteral("CbCsp(%1)").arg(button)), Qt::LeftButton);

    // Example with 10 columns and column 3 deleted: old columns 4 to 10 move to 3 to 9. The empty
    // string inserted at index 10 pushes the cells past the count back to 11 to 13, so those cells
    // stay in place and column 10 ends up empty.
    QList<QStringList> expected = before;
    for (int r = 0; r <= Records; ++r) {
        expected[r].removeAt(deleted);
        expected[r].insert(columns, QString());
        // Trailing empty cells are dropped so that each expected row ends at its last non-empty
        // cell, the form the comparison expects from logZeilen.
        while (!expected[r].isEmpty() && expected[r].constLast().isEmpty())
            expected[r].removeLast();
    }
    QCOMPARE(logZeilen(Records + 1), expected);
    QCOMPARE(f.LblAnzSp->text(), QString::number(columns - 1));
    QCOMPARE(f.Lbl1SpNr->text(), QString::number(ersteSpalte));
    // seitenAbweichung returns an empty string when the shown page agrees with the table for this
    // first column and count.
    QCOMPARE(seitenAbweichung(f, ersteSpalte, columns - 1), QString());
    // The red marking shown during the question must be cleared once the delete is done.
    QCOMPARE(columnColour(f, button), vbWindowBackground);
    QCOMPARE(program.boxes.messageTexts(), QStringList({question(QStringLiteral("contest.csv"))}));
    QVERIFY(!TabelleWirdGefuellt && !TabelleGeaendert && !SpaltenkopfGeaendert);
    QVERIFY(f.BtSpeichern->isHidden());
}

void TestColumnDelete::questionNamesTheFileAndShowsTheColumnRed()
{
    WatchingDialogs boxes;
    ProgramFixture program;
    setDialogs(&boxes);
    FrmMain &f = *program.window;
    showLoadedLog(f, 10, 1);
    quint32 colourWhileAsked = 0;
    quint32 neighbourWhileAsked = 0;
    boxes.whileShown = [&] {
        colourWhileAsked = columnColour(f, 4);
        neighbourWhileAsked = columnColour(f, 5);
    };
    boxes.answer(BoxAnswer::Yes);

    QTest::mouseClick(f.CbCsp[4], Qt::LeftButton);

    QCOMPARE(boxes.messages().size(), 1);
    const ShownBox box = boxes.messages().constFirst();
    QCOMPARE(box.text, question(QStringLiteral("contest.csv")));
    QCOMPARE(box.title, QStringLiteral("Spalte löschen"));
    QCOMPARE(box.icon, BoxIcon::Exclamation);
    QCOMPARE(box.buttons, BoxButtons::YesNo);
    QCOMPARE(box.defaultButton, BoxAnswer::No);
    // Only the column about to go is red while the question is open; the next column keeps the
    // window background.
    QCOMPARE(colourWhileAsked, LoeschFarbe);
    QCOMPARE(neighbourWhileAsked, vbWindowBackground);
    QCOMPARE(columnColour(f, 4), vbWindowBackground);
    setDialogs(&program.boxes);
}

void TestColumnDelete::answerNoChangesNothing()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    showLoadedLog(f, 10, 1);
    const QList<QStringList> before = logZeilen(Records + 1);
    program.boxes.answer(BoxAnswer::No);

    QTest::mouseClick(f.CbCsp[2], Qt::LeftButton);

    QCOMPARE(program.boxes.messages().size(), 1);
    QCOMPARE(logZeilen(Records + 1), before);
    QCOMPARE(f.LblAnzSp->text(), QStringLiteral("10"));
    QCOMPARE(columnColour(f, 2), vbWindowBackground);
    QCOMPARE(seitenAbweichung(f, 1, 10), QString());
}

void TestColumnDelete::refusesColumnsOutsideTheLog_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("ersteSpalte");
    QTest::addColumn<int>("button");

    QTest::newRow("button 12 with ten columns") << 10 << 1 << 12;
    QTest::newRow("a page from past the last column") << 5 << 6 << 1;
    // With a page from column 0, button 1 addresses the record-number column, which must be
    // refused.
    QTest::newRow("the record-number column of a page from column 0") << 5 << 0 << 1;
    // With no log columns left, even the record-number column is refused.
    QTest::newRow("the record-number column when no column is left") << 0 << 0 << 1;
}

void TestColumnDelete::refusesColumnsOutsideTheLog()
{
    QFETCH(int, columns);
    QFETCH(int, ersteSpalte);
    QFETCH(int, button);
    ProgramFixture program;
    FrmMain &f = *program.window;
    showLoadedLog(f, columns, ersteSpalte);
    const QList<QStringList> before = logZeilen(Records + 1);

    // No answer is queued because only an Ok box is expected.
    QTest::mouseClick(f.CbCsp[button], Qt::LeftButton);

    QCOMPARE(program.boxes.messageTexts(), QStringList({Outside}));
    const ShownBox box = program.boxes.messages().constFirst();
    QCOMPARE(box.title, QStringLiteral("Spalte löschen"));
    QCOMPARE(box.icon, BoxIcon::Exclamation);
    QCOMPARE(box.buttons, BoxButtons::Ok);
    QCOMPARE(logZeilen(Records + 1), before);
    QCOMPARE(f.LblAnzSp->text(), QString::number(columns));
    QCOMPARE(columnColour(f, button), vbWindowBackground);
    QVERIFY(!TabelleWirdGefuellt);
}

void TestColumnDelete::markedRowKeepsItsColourBesideTheColumn()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    showLoadedLog(f, 10, 1);
    // Marks row 3, which colours that row's cells with LoeschFarbe.
    QTest::mouseClick(f.CbLM[3], Qt::LeftButton);
    program.boxes.answer(BoxAnswer::Yes);

    QTest::mouseClick(f.CbCsp[2], Qt::LeftButton);

    QVERIFY(f.CbLM[3]->isChecked());
    // The cell in the deleted column's slot goes back to the window background, while the cells on
    // each side keep the row mark, and the row-delete button stays visible.
    QCOMPARE(backColor(f.txtZ[3][2]), vbWindowBackground);
    QCOMPARE(backColor(f.txtZ[3][1]), LoeschFarbe);
    QCOMPARE(backColor(f.txtZ[3][3]), LoeschFarbe);
    QVERIFY(!f.BtDelZ->isHidden());
}

void TestColumnDelete::deletingThePagesOnlyColumnLeavesAnEmptyPage()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    // A four-column log paged from column 4 shows a single column in slot 1, so deleting it leaves
    // the page from 4 empty.
    showLoadedLog(f, 4, 4);
    program.boxes.answer(BoxAnswer::Yes);

    QTest::mouseClick(f.CbCsp[1], Qt::LeftButton);

    QCOMPARE(f.LblAnzSp->text(), QStringLiteral("3"));
    QCOMPARE(f.Lbl1SpNr->text(), QStringLiteral("4"));
    QCOMPARE(seitenAbweichung(f, 4, 3), QString());
    QCOMPARE(LogTab.cell(2, 4), QString());
    // Column 5 held a cell past the count and must not move into column 4.
    QCOMPARE(LogTab.cell(2, 5), QStringLiteral("2/5"));
}

void TestColumnDelete::deletingEveryColumnStopsAtZero()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    showLoadedLog(f, 3, 1);
    // Three Yes answers cover the three deletes; the fourth click finds column 1 outside the log
    // and gets the Ok refusal, so unexpected must stay 0.
    for (int i = 0; i < 3; ++i)
        program.boxes.answer(BoxAnswer::Yes);

    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(f.CbCsp[1], Qt::LeftButton);

    QCOMPARE(program.boxes.messageTexts().constLast(), Outside);
    QCOMPARE(program.boxes.unexpected, 0);
    QCOMPARE(f.LblAnzSp->text(), QStringLiteral("0"));
    QCOMPARE(seitenAbweichung(f, 1, 0), QString());
    for (int r = 0; r <= Records; ++r) {
        for (int c = 1; c <= 3; ++c)
            QCOMPARE(LogTab.cell(r, c), QString());
        // Column 0 keeps the record numbers, with the header row empty there.
        QCOMPARE(LogTab.cell(r, 0), r == 0 ? QString() : QString::number(r));
    }
}

void TestColumnDelete::noLogShownDoesNothing()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    // The helper runs the clicks for all 15 buttons with no log shown and checks that nothing
    // happens.
    verifyNoLogShownDoesNothing(program, [&] {
        for (int k = 1; k <= 15; ++k)
            QTest::mouseClick(f.CbCsp[k], Qt::LeftButton);
    });
    QCOMPARE(f.LblAnzSp->text(), QStringLiteral("39"));
}

void TestColumnDelete::pendingEditsAreSettledFirst_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QStringList>("titles");
    const QString header = QStringLiteral("Spaltenüberschrift wurde geändert");
    const QString cells = QStringLiteral("Tabelleninhalt wurde geändert");
    const QString own = QStringLiteral("Spalte löschen");
    // Both pending-edit prompts must come before the delete question, in header-then-cells order.
    QTest::newRow("the question follows both prompts") << 1 << QStringList({header, cells, own});
    // Button 12 with ten columns still settles both edits first and only then shows the refusal.
    QTest::newRow("the refusal follows both prompts") << 12 << QStringList({header, cells, own});
}

void TestColumnDelete::pendingEditsAreSettledFirst()
{
    QFETCH(int, button);
    QFETCH(QStringList, titles);
    ProgramFixture program;
    FrmMain &f = *program.window;
    showLoadedLog(f, 10, 1);
    // Changes the header of column 2 and types into row 2 of column 2, so both the header and cell
    // flags are set.
    chooseSecondName(f, 2);
    tippen(f.txtZ[2][2], QStringLiteral("EDIT"));
    QVERIFY(SpaltenkopfGeaendert && TabelleGeaendert);
    // Two answers confirm the header and cell prompts; the third answers the delete question and
    // goes unused when the refusal appears.
    program.boxes.answer(BoxAnswer::Yes);
    program.boxes.answer(BoxAnswer::Yes);
    program.boxes.answer(BoxAnswer::Yes);

    QTest::mouseClick(f.CbCsp[button], Qt::LeftButton);

    QCOMPARE(program.boxes.messageTitles(), titles);
    // Column 2 now holds what the prompts stored, moved one place left when column 1 went.
    const int column = button == 1 ? 1 : 2;
    QCOMPARE(LogTab.cell(0, column), QStringLiteral("CALL"));
    QCOMPARE(LogTab.cell(2, column), QStringLiteral("EDIT"));
    // Settling the prompts and the delete together must leave every edit flag cleared.
    QVERIFY(!SpaltenkopfGeaendert && !TabelleGeaendert && !TabelleWirdGefuellt);
}

QTEST_MAIN(TestColumnDelete)
#include "test_columndelete.moc"
