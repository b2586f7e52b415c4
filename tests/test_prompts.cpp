/*
 * Tests the two questions the program asks before edits are lost: SpaltenkopfGeaendertAbfrage for
 * changed column names and TabelleGeaendertAbfrage for changed cells. Each test queues an answer
 * on program.boxes and edits the way a user does. waehlen unlocks the header row and picks list
 * entries, and tippen types into cells. The test then calls the question and checks the box shown,
 * what reached LogTab, and that the header row or page ends settled. In these tests the result
 * follows the answer: true for Yes, false for No.
 */
#include "platform/VbColor.h"
#include "support/ProgramFixture.h"
#include "support/SampleLog.h"
#include "table/Farben.h"
#include "table/HeaderRow.h"
#include "table/ModMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Texts are compared exactly, CRLF breaks included; the two questions differ only in their first
// line.
const QString KopfFrage = QStringLiteral(
    "Mindestens eine Spaltenüberschrift\r\nwurde geändert. Sollen die Änderungen\r\n"
    "gespeichert werden. Nicht gespeicherte\r\nÄnderungen gehen sonst verloren. JA/NEIN");
const QString TabellenFrage = QStringLiteral(
    "Mindestens ein Datensatz in der Tabelle\r\nwurde geändert. Sollen die Änderungen\r\n"
    "gespeichert werden. Nicht gespeicherte\r\nÄnderungen gehen sonst verloren. JA/NEIN");
const QString KopfTitel = QStringLiteral("Spaltenüberschrift wurde geändert");
const QString TabellenTitel = QStringLiteral("Tabelleninhalt wurde geändert");

// Unlocks the header row and chooses the first list entry (one blank) in
// the given selectors.
void waehlen(FrmMain &f, const QList<int> &selektoren)
{
    // The header row starts locked, so the unlock click comes before the key presses.
    QTest::mouseClick(f.BtADIFZeileSperrenFrei, Qt::LeftButton);
    for (int k : selektoren)
        QTest::keyClick(f.CbSp1[k], Qt::Key_Down);
}

// A settled header row means every selector is locked and back at the window colour, the save
// button is hidden, and the lock button shows its locked colour and tip. SpaltenkopfGeaendert must
// also be false.
void verifyHeaderRowSettled(FrmMain &f)
{
    for (int k = 1; k <= 15; ++k) {
        QVERIFY(f.CbSp1[k]->isLocked());
        QCOMPARE(backColor(f.CbSp1[k]), vbWindowBackground);
    }
    QVERIFY(f.BtADIFNamenSpeichern->isHidden());
    QCOMPARE(backColor(f.BtADIFZeileSperrenFrei), KopfGesperrtFarbe);
    QCOMPARE(f.BtADIFZeileSperrenFrei->toolTip(), KopfGesperrtTipp());
    QVERIFY(!SpaltenkopfGeaendert);
}

// A settled page means all 225 data cells are at the window colour, the commit button is hidden,
// and no edited or filling flag is set.
void verifyPageSettled(FrmMain &f)
{
    for (int r = 1; r <= 15; ++r)
        for (int k = 1; k <= 15; ++k)
            QCOMPARE(backColor(f.txtZ[r][k]), vbWindowBackground);
    QVERIFY(f.BtSpeichern->isHidden());
    QVERIFY(!TabelleGeaendert);
    QVERIFY(!TabelleWirdGefuellt && !SpaltenkopfWirdGefuellt);
}

} // namespace

class TestPrompts : public QObject {
    Q_OBJECT
private slots:
    void questionIsAYesNoBox_data();
    void questionIsAYesNoBox();
    void headerPromptSettlesTheHeaderRow_data();
    void headerPromptSettlesTheHeaderRow();
    void headerYesPastColumn51ShowsTheRefusalFirst();
    void cellPromptSettlesThePage_data();
    void cellPromptSettlesThePage();
    void cellPromptAsksAndRedrawsWithNothingPending();
    void cellPromptWithoutALog_data();
    void cellPromptWithoutALog();
};

void TestPrompts::questionIsAYesNoBox_data()
{
    QTest::addColumn<bool>("kopf");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("the header prompt asks about column names") << true << KopfFrage << KopfTitel;
    QTest::newRow("the cell prompt asks about records") << false << TabellenFrage << TabellenTitel;
}

// Answering No must show exactly one box, with an exclamation icon, Yes and No buttons and Yes as
// the default, and the question must return false.
void TestPrompts::questionIsAYesNoBox()
{
    QFETCH(bool, kopf);
    QFETCH(QString, text);
    QFETCH(QString, title);
    ProgramFixture program;
    BeispielLogZeigen(*program.window, 5, 3);
    program.boxes.answer(BoxAnswer::No);
    QVERIFY(!(kopf ? SpaltenkopfGeaendertAbfrage() : TabelleGeaendertAbfrage()));
    QCOMPARE(program.boxes.shown.size(), 1);
    const ShownBox box = program.boxes.shown.constFirst();
    QCOMPARE(box.text, text);
    QCOMPARE(box.title, title);
    QCOMPARE(box.icon, BoxIcon::Exclamation);
    QCOMPARE(box.buttons, BoxButtons::YesNo);
    QCOMPARE(box.defaultButton, BoxAnswer::Yes);
}

// name2 and name3 are row 0 after the question. No keeps the sample names F2 and F3, and Yes
// stores the one-blank entry waehlen chose.
void TestPrompts::headerPromptSettlesTheHeaderRow_data()
{
    QTest::addColumn<BoxAnswer>("antwort");
    QTest::addColumn<QString>("name2"); // row 0, columns 2 and 3 afterwards
    QTest::addColumn<QString>("name3");
    QTest::newRow("answered No stores nothing") << BoxAnswer::No << "F2" << "F3";
    QTest::newRow("answered Yes stores the chosen names") << BoxAnswer::Yes << " " << " ";
}

void TestPrompts::headerPromptSettlesTheHeaderRow()
{
    QFETCH(BoxAnswer, antwort);
    QFETCH(QString, name2);
    QFETCH(QString, name3);
    ProgramFixture program;
    FrmMain &f = *program.window;
    BeispielLogZeigen(f, 5, 3);
    waehlen(f, {2, 3});
    program.boxes.answer(antwort);
    QCOMPARE(SpaltenkopfGeaendertAbfrage(), antwort == BoxAnswer::Yes);

    QCOMPARE(LogTab.cell(0, 2), name2);
    QCOMPARE(LogTab.cell(0, 3), name3);
    // Nothing is drawn: the selectors still show the choices.
    QCOMPARE(f.CbSp1[2]->currentText(), QStringLiteral(" "));
    QCOMPARE(f.CbSp1[1]->currentText(), QStringLiteral("F1"));
    verifyHeaderRowSettled(f);
    // Only the question appears in the messages, so neither answer shows a further box.
    QCOMPARE(program.boxes.messageTexts(), QStringList({KopfFrage}));
}

void TestPrompts::headerYesPastColumn51ShowsTheRefusalFirst()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    // 60 columns are shown from column 45, so page selectors 1 and 10 stand for table columns 45
    // and 54.
    BeispielLogZeigen(f, 5, 60, 1, 45);
    waehlen(f, {1, 10}); // table columns 45 and 54
    program.boxes.answer(BoxAnswer::Yes);
    QVERIFY(SpaltenkopfGeaendertAbfrage());

    // Yes shows a second box titled Neue Spalte hinzufügen after the question. Column 45 stores
    // the blank and column 54 keeps F54.
    const QList<ShownBox> boxes = program.boxes.messages();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0].title, KopfTitel);
    QCOMPARE(boxes[1].title, QStringLiteral("Neue Spalte hinzufügen"));
    QCOMPARE(LogTab.cell(0, 45), QStringLiteral(" "));
    QCOMPARE(LogTab.cell(0, 54), QStringLiteral("F54"));
    // The save left the selector beyond column 51 marked; the prompt whitens it.
    verifyHeaderRowSettled(f);
}

void TestPrompts::cellPromptSettlesThePage_data()
{
    QTest::addColumn<BoxAnswer>("antwort");
    QTest::newRow("answered No drops the edits") << BoxAnswer::No;
    QTest::newRow("answered Yes commits them") << BoxAnswer::Yes;
}

void TestPrompts::cellPromptSettlesThePage()
{
    QFETCH(BoxAnswer, antwort);
    const bool ja = antwort == BoxAnswer::Yes;
    ProgramFixture program;
    FrmMain &f = *program.window;
    // 20 records of 5 columns are shown from record 10 and column 2. Page cell 1/1 is table 10/2,
    // cell 5/4 is 14/5, and row 12 is record 21.
    BeispielLogZeigen(f, 20, 5, 10, 2);
    tippen(f.txtZ[1][1], QStringLiteral("A"));
    tippen(f.txtZ[5][4], QStringLiteral("B"));
    tippen(f.txtZ[12][1], QStringLiteral("NEU")); // record 21, after the last
    program.boxes.answer(antwort);
    QCOMPARE(TabelleGeaendertAbfrage(), ja);

    // Yes writes the typed texts and counts record 21, raising the last record number to 21; No
    // keeps the sample values. Either way the page is redrawn from the table, still from record 10
    // and column 2.
    QCOMPARE(LogTab.cell(10, 2), ja ? QStringLiteral("A") : QStringLiteral("10/2"));
    QCOMPARE(LogTab.cell(14, 5), ja ? QStringLiteral("B") : QStringLiteral("14/5"));
    QCOMPARE(LogTab.cell(21, 2), ja ? QStringLiteral("NEU") : QString());
    QCOMPARE(f.LblLDSNr->text(), ja ? QStringLiteral("21") : QStringLiteral("20"));
    QCOMPARE(f.txtZ[1][1]->text(), LogTab.cell(10, 2));
    QCOMPARE(f.txtZ[5][4]->text(), LogTab.cell(14, 5));
    QCOMPARE(f.txtZ[12][1]->text(), LogTab.cell(21, 2));
    QCOMPARE(f.txtZ[1][0]->text(), QStringLiteral("10"));
    QCOMPARE(f.Lbl1SpNr->text(), QStringLiteral("2"));
    verifyPageSettled(f);
    QCOMPARE(program.boxes.messageTexts(), QStringList({TabellenFrage}));
}

// Even with nothing typed, the question is asked. Answering No redraws the page, which brings up a
// table change made behind it and clears a stray cell colour.
void TestPrompts::cellPromptAsksAndRedrawsWithNothingPending()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    BeispielLogZeigen(f, 5, 3);
    setBackColor(f.txtZ[2][2], LoeschFarbe);
    LogTab.setCell(2, 2, QStringLiteral("NEUER WERT"));
    program.boxes.answer(BoxAnswer::No);
    TabelleGeaendertAbfrage();
    QCOMPARE(program.boxes.messageTexts(), QStringList({TabellenFrage}));
    QCOMPARE(f.txtZ[2][2]->text(), QStringLiteral("NEUER WERT"));
    verifyPageSettled(f);
}

void TestPrompts::cellPromptWithoutALog_data()
{
    QTest::addColumn<BoxAnswer>("antwort");
    QTest::addColumn<QString>("ersterDS");
    // No leaves the page as it was before the typing: empty, with no log shown.
    QTest::newRow("answered No empties the page and still shows no log") << BoxAnswer::No << "";
    // Yes runs the commit, which draws from record 0 when no log is shown.
    QTest::newRow("answered Yes stores nothing and shows record 0") << BoxAnswer::Yes << "0";
}

// With no log loaded, either answer stores nothing in rows 0 and 1 and leaves the first column at
// 1 and the last record at 0. Only row 1's record number tells the two answers apart.
void TestPrompts::cellPromptWithoutALog()
{
    QFETCH(BoxAnswer, antwort);
    QFETCH(QString, ersterDS);
    ProgramFixture program;
    FrmMain &f = *program.window;
    tippen(f.txtZ[1][1], QStringLiteral("DL1ABC"));
    tippen(f.txtZ[3][7], QStringLiteral("599"));
    program.boxes.answer(antwort);
    TabelleGeaendertAbfrage();

    QCOMPARE(f.txtZ[1][0]->text(), ersterDS);
    QCOMPARE(f.txtZ[1][1]->text(), QString());
    QCOMPARE(f.txtZ[3][7]->text(), QString());
    QCOMPARE(LogTab.row(0), QStringList());
    QCOMPARE(LogTab.row(1), QStringList());
    QCOMPARE(f.Lbl1SpNr->text(), QStringLiteral("1"));
    QCOMPARE(f.LblLDSNr->text(), QStringLiteral("0"));
    verifyPageSettled(f);
}

// QTEST_MAIN supplies main with the application object; the .moc include is needed for the
// Q_OBJECT class declared in this file.
QTEST_MAIN(TestPrompts)
#include "test_prompts.moc"
