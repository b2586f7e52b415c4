/*
 * Tests the six column-paging buttons of the main window, each case on a fresh ProgramFixture. A
 * sample log is shown and then the column-count label is lowered. A click then either moves the
 * first shown column and redraws the page, or shows one exclamation box and leaves Lbl1SpNr as it
 * was. Other cases check three things: with no log a click only asks about pending header and cell
 * edits; both prompts come before the bound check, however they are answered; and a checked delete
 * mark survives a page move.
 */
#include "platform/VbColor.h"
#include "support/ProgramFixture.h"
#include "support/SampleLog.h"
#include "table/Farben.h"
#include "table/ModMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Refusal text when the page already starts at the left bound.
const QString Anfang = QStringLiteral("Sie sind bereits in der 1. Spalte.");
// Refusal text when the page cannot move further right.
const QString Ende = QStringLiteral("Sie sind bereits in der letzten Spalte.");
// Title of the prompt about a pending header choice.
const QString KopfTitel = QStringLiteral("Spaltenüberschrift wurde geändert");
// Title of the prompt about pending cell edits.
const QString TabellenTitel = QStringLiteral("Tabelleninhalt wurde geändert");
// Object names in the order first, 10 left, 1 left, 1 right, 10 right, last; noLogShown clicks
// each of them.
const QStringList Knoepfe = {"CbFirstSp", "CbTab10Links", "CbTab1Links", "CbTab1Rechts", "CbTab10Rechts", "CbLastSp"};

// Every table column c holds the name "F<c>" in row 0 and "<r>/<c>" in the
// records 1 to 20, and the log is first shown with all of them. Then the
// count drops to `anzahl`, as column deletes leave it, and the page shows
// record 1 from column `ersteSpalte`; a page beyond the count shows no
// column but keeps its record numbers.
void showLogCountedAs(FrmMain &f, int anzahl, int ersteSpalte)
{
    BeispielLogZeigen(f, 20, 225, 1, 1, {.vonSpalte = 0});
    // Only the label changes, while the table keeps its cells, so the cases with A below 225 show
    // how the buttons treat columns past the count.
    f.LblAnzSp->setText(QString::number(anzahl));
    SeiteZeigen(f, 1, ersteSpalte);
}

} // namespace

class TestColumnPaging : public QObject {
    Q_OBJECT
private slots:
    void buttonMovesOrRefuses_data();
    void buttonMovesOrRefuses();
    void noLogShown_data();
    void noLogShown();
    void bothPromptsComeBeforeTheBoundTest_data();
    void bothPromptsComeBeforeTheBoundTest();
    void marksStaySet();
};

// S is the first shown column before the click, A is the column count, and meldung is the expected
// refusal text.
void TestColumnPaging::buttonMovesOrRefuses_data()
{
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<int>("S");
    QTest::addColumn<int>("A");
    QTest::addColumn<int>("neueSpalte"); // -1 when refused
    QTest::addColumn<QString>("meldung");

    QTest::newRow("1 right from column 1 goes to 2") << "CbTab1Rechts" << 1 << 39 << 2 << "";
    QTest::newRow("10 right from column 1 goes to 11") << "CbTab10Rechts" << 1 << 39 << 11 << "";
    QTest::newRow("to the last column from column 1") << "CbLastSp" << 1 << 39 << 39 << "";
    // 35 + 10 would give 45, but the count is 39, so the page stops at 39.
    QTest::newRow("10 right from column 35 stops at the last column") << "CbTab10Rechts" << 35 << 39 << 39 << "";
    QTest::newRow("1 right on the last column is refused") << "CbTab1Rechts" << 39 << 39 << -1 << Ende;
    QTest::newRow("10 right on the last column is refused") << "CbTab10Rechts" << 39 << 39 << -1 << Ende;
    QTest::newRow("to the last column on the last column is refused") << "CbLastSp" << 39 << 39 << -1 << Ende;

    QTest::newRow("10 left from column 5 stops at 1") << "CbTab10Links" << 5 << 39 << 1 << "";
    QTest::newRow("to the first column from column 5") << "CbFirstSp" << 5 << 39 << 1 << "";
    QTest::newRow("1 left from column 5 goes to 4") << "CbTab1Links" << 5 << 39 << 4 << "";
    QTest::newRow("to the first column on column 1 is refused") << "CbFirstSp" << 1 << 39 << -1 << Anfang;
    QTest::newRow("10 left on column 1 is refused") << "CbTab10Links" << 1 << 39 << -1 << Anfang;
    QTest::newRow("1 left on column 1 is refused") << "CbTab1Links" << 1 << 39 << -1 << Anfang;

    // With count 11 and page at 12, a single step is not pulled back (12 goes to 13), while the
    // 10-step and last-column buttons jump back to 11.
    QTest::newRow("1 right beyond the count goes further right") << "CbTab1Rechts" << 12 << 11 << 13 << "";
    QTest::newRow("10 right beyond the count moves back to it") << "CbTab10Rechts" << 12 << 11 << 11 << "";
    QTest::newRow("to the last column beyond the count moves back to it") << "CbLastSp" << 12 << 11 << 11 << "";

    // With a count of 0 the rightward jumps land on table column 0, the record-number column.
    QTest::newRow("10 right with no columns shows table column 0") << "CbTab10Rechts" << 1 << 0 << 0 << "";
    QTest::newRow("to the last column with no columns shows table column 0") << "CbLastSp" << 1 << 0 << 0 << "";
    QTest::newRow("1 left from table column 0 is refused") << "CbTab1Links" << 0 << 0 << -1 << Anfang;
    QTest::newRow("10 left from table column 0 goes to 1") << "CbTab10Links" << 0 << 0 << 1 << "";
    QTest::newRow("to the first column from table column 0") << "CbFirstSp" << 0 << 0 << 1 << "";
    // Here the bound is the table's last column, 225, not the count of 200.
    QTest::newRow("1 right goes up to the table's last column") << "CbTab1Rechts" << 224 << 200 << 225 << "";
    QTest::newRow("1 right from the table's last column is refused") << "CbTab1Rechts" << 225 << 200 << -1 << Ende;
}

void TestColumnPaging::buttonMovesOrRefuses()
{
    QFETCH(QString, knopf);
    QFETCH(int, S);
    QFETCH(int, A);
    QFETCH(int, neueSpalte);
    QFETCH(QString, meldung);
    ProgramFixture program;
    FrmMain &f = *program.window;
    showLogCountedAs(f, A, S);
    klicken(program, knopf);

    // Neither fill flag may be left set once the click has been handled.
    QVERIFY(!SpaltenkopfWirdGefuellt && !TabelleWirdGefuellt);
    // Paging moves columns only, so the page still starts at record 1.
    QCOMPARE(f.txtZ[1][0]->text(), QStringLiteral("1"));
    if (neueSpalte < 0) {
        QCOMPARE(program.boxes.shown.size(), 1);
        const ShownBox box = program.boxes.shown.constFirst();
        QCOMPARE(box.text, meldung);
        QCOMPARE(box.icon, BoxIcon::Exclamation);
        QCOMPARE(box.buttons, BoxButtons::Ok);
        QCOMPARE(box.title, QStringLiteral("Velmarin"));
        QCOMPARE(f.Lbl1SpNr->text(), QString::number(S));
        return;
    }
    QCOMPARE(program.boxes.shown.size(), 0);
    QCOMPARE(f.Lbl1SpNr->text(), QString::number(neueSpalte));
    // Content shows only when the new first column lies within the count; for example, 1 right
    // from 12 with count 11 reaches 13, whose selector and cells stay blank.
    const bool gezeigt = neueSpalte <= A;
    QCOMPARE(f.CbSp1[1]->currentText(), gezeigt ? QStringLiteral("F%1").arg(neueSpalte) : QString());
    // Cell row 3 of page column 1 holds "3/<column>" from the sample log.
    QCOMPARE(f.txtZ[3][1]->text(), gezeigt ? QStringLiteral("3/%1").arg(neueSpalte) : QString());
    // The program's own writes mark nothing.
    QVERIFY(!SpaltenkopfGeaendert && !TabelleGeaendert);
    // The redraw leaves the selector in the window colour, not a changed colour.
    QCOMPARE(backColor(f.CbSp1[1]), vbWindowBackground);
}

void TestColumnPaging::noLogShown_data()
{
    QTest::addColumn<bool>("kopfGewaehlt");
    QTest::addColumn<bool>("zelleGetippt");
    QTest::addColumn<QStringList>("fragen");
    QTest::newRow("nothing pending does nothing") << false << false << QStringList();
    QTest::newRow("a chosen selector is asked about, nothing else")
        << true << false << QStringList({KopfTitel});
    QTest::newRow("a typed cell is asked about, nothing else")
        << false << true << QStringList({TabellenTitel});
}

// No log is shown here, so Lbl1SpNr stays at its start value and record cells stay empty.
void TestColumnPaging::noLogShown()
{
    QFETCH(bool, kopfGewaehlt);
    QFETCH(bool, zelleGetippt);
    QFETCH(QStringList, fragen);
    for (const QString &knopf : Knoepfe) {
        // A fresh fixture per button keeps one click's prompts and answers away from the next.
        ProgramFixture program;
        FrmMain &f = *program.window;
        if (kopfGewaehlt) {
            QTest::mouseClick(f.BtADIFZeileSperrenFrei, Qt::LeftButton);
            QTest::keyClick(f.CbSp1[3], Qt::Key_Down);
        }
        if (zelleGetippt)
            tippen(f.txtZ[2][2], QStringLiteral("DL1ABC"));
        // Every prompt is answered No, so nothing pending is stored.
        program.boxes.answer(BoxAnswer::No);
        klicken(program, knopf);

        QCOMPARE(program.boxes.messageTitles(), fragen);
        QCOMPARE(f.Lbl1SpNr->text(), QStringLiteral("1"));
        // Record cell row 1 stays empty, showing that no page was drawn.
        QCOMPARE(f.txtZ[1][0]->text(), QString());
        QVERIFY(!SpaltenkopfGeaendert && !TabelleGeaendert);
    }
}

// With No the click on CbFirstSp at column 1 is still refused, so the refusal box follows both
// prompts; with Yes the move to column 2 goes ahead.
void TestColumnPaging::bothPromptsComeBeforeTheBoundTest_data()
{
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<BoxAnswer>("antwort");
    QTest::addColumn<QString>("ersteSpalte");
    QTest::addColumn<QStringList>("boxen");
    QTest::newRow("answered No twice, then refused at column 1")
        << "CbFirstSp" << BoxAnswer::No << "1" << QStringList({KopfTitel, TabellenTitel, QStringLiteral("Velmarin")});
    QTest::newRow("answered Yes twice, then moved right")
        << "CbTab1Rechts" << BoxAnswer::Yes << "2" << QStringList({KopfTitel, TabellenTitel});
}

void TestColumnPaging::bothPromptsComeBeforeTheBoundTest()
{
    QFETCH(QString, knopf);
    QFETCH(BoxAnswer, antwort);
    QFETCH(QString, ersteSpalte);
    QFETCH(QStringList, boxen);
    const bool ja = antwort == BoxAnswer::Yes;
    ProgramFixture program;
    FrmMain &f = *program.window;
    showLogCountedAs(f, 39, 1);
    // Pending edits: a header choice in page column 2 and a typed cell in row 4.
    QTest::mouseClick(f.BtADIFZeileSperrenFrei, Qt::LeftButton);
    QTest::keyClick(f.CbSp1[2], Qt::Key_Down); // chooses the blank name
    tippen(f.txtZ[4][2], QStringLiteral("GEAENDERT"));
    // Two answers are queued, one for each prompt.
    program.boxes.answer(antwort);
    program.boxes.answer(antwort);
    klicken(program, knopf);

    QCOMPARE(program.boxes.messageTitles(), boxen);
    QCOMPARE(f.Lbl1SpNr->text(), ersteSpalte);
    // Yes stores the blank name and the typed text in table column 2; No keeps the sample values
    // F2 and 4/2.
    QCOMPARE(LogTab.cell(0, 2), ja ? QStringLiteral(" ") : QStringLiteral("F2"));
    QCOMPARE(LogTab.cell(4, 2), ja ? QStringLiteral("GEAENDERT") : QStringLiteral("4/2"));
    // The page shows table column 2 in page column 3 - ersteSpalte.
    const int k = 3 - ersteSpalte.toInt();
    QCOMPARE(f.CbSp1[k]->currentText(), LogTab.cell(0, 2));
    QCOMPARE(f.txtZ[4][k]->text(), LogTab.cell(4, 2));
    // After the prompts the header selectors are locked again.
    QVERIFY(f.CbSp1[1]->isLocked());
    QCOMPARE(backColor(f.CbSp1[2]), vbWindowBackground);
    QCOMPARE(backColor(f.txtZ[4][2]), vbWindowBackground);
    QVERIFY(!SpaltenkopfGeaendert && !TabelleGeaendert);
    // Both save buttons are hidden, as nothing is left pending.
    QVERIFY(f.BtSpeichern->isHidden() && f.BtADIFNamenSpeichern->isHidden());
}

void TestColumnPaging::marksStaySet()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    showLogCountedAs(f, 39, 1);
    // Delete mark on page row 4.
    f.CbLM[4]->setChecked(true);
    klicken(program, QStringLiteral("CbTab10Rechts"));
    QCOMPARE(f.Lbl1SpNr->text(), QStringLiteral("11"));
    QVERIFY(f.CbLM[4]->isChecked());
    // After the move to column 11, row 4 still shows the delete colour, here in page column 9.
    QCOMPARE(backColor(f.txtZ[4][9]), LoeschFarbe);
    QVERIFY(!f.BtDelZ->isHidden());
}

QTEST_MAIN(TestColumnPaging)
#include "test_columnpaging.moc"
