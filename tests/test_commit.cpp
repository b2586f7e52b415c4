#include "platform/VbColor.h"
#include "support/ProgramFixture.h"
#include "support/SampleLog.h"
#include "table/Farben.h"
#include "table/ModMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

void speichern(FrmMain &f)
{
    QTest::mouseClick(f.BtSpeichern, Qt::LeftButton);
}

// The page after every commit: white, unmarked, the button hidden.
void verifyCleanPage(FrmMain &f)
{
    for (int r = 1; r <= 15; ++r)
        for (int k = 1; k <= 15; ++k)
            QCOMPARE(backColor(f.txtZ[r][k]), vbWindowBackground);
    QVERIFY(f.BtSpeichern->isHidden());
    QVERIFY(!TabelleGeaendert);
    QVERIFY(!TabelleWirdGefuellt);
}

// Replaces the text of a page cell by what the clipboard holds, as the user
// pastes a text that no key types.
void einfuegen(QLineEdit *zelle, const QString &text)
{
    QApplication::clipboard()->setText(text);
    zelle->selectAll();
    zelle->paste();
}

} // namespace

class TestCommit : public QObject {
    Q_OBJECT
private slots:
    void typingMarksTheCellOnly();
    void commitStoresThePageAndRedraws();
    void firstCellIsTheStopMark_data();
    void firstCellIsTheStopMark();
    void byteOrderMarkAloneIsNoStopMark();
    void textLongerThanACellHoldsIsCut();
    void rowsBelowTheLastRecordAreAppended_data();
    void rowsBelowTheLastRecordAreAppended();
    void valueBeyondTheColumnCountIsStoredButNotShown();
    void commitWithoutALogDrawsFromRecordZero();
    void headerNameStaysInItsColumnAfterACommitWithoutALog();
    void pendingHeaderChoicesAndMarksStay();
    void pagesReachingBeyondTheTable_data();
    void pagesReachingBeyondTheTable();
};

void TestCommit::typingMarksTheCellOnly()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    tippen(f.txtZ[3][4], QStringLiteral("DL1ABC"));
    QCOMPARE(backColor(f.txtZ[3][4]), GeaendertFarbe);
    QCOMPARE(backColor(f.txtZ[3][5]), vbWindowBackground);
    QVERIFY(TabelleGeaendert);
    QVERIFY(!f.BtSpeichern->isHidden());
    QCOMPARE(LogTab.row(3), QStringList());
    QCOMPARE(program.boxes.shown.size(), 0);
}

void TestCommit::commitStoresThePageAndRedraws()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    BeispielLogZeigen(f, 20, 5);
    tippen(f.txtZ[2][3], QStringLiteral("NEU"));
    tippen(f.txtZ[4][1], QStringLiteral(" X "));
    tippen(f.txtZ[5][2], QString());
    speichern(f);

    QCOMPARE(LogTab.cell(2, 3), QStringLiteral("NEU"));
    QCOMPARE(LogTab.cell(4, 1), QStringLiteral(" X ")); // stored untrimmed
    QCOMPARE(LogTab.cell(5, 2), QString());
    QCOMPARE(LogTab.cell(2, 0), QStringLiteral("2")); // the number the page showed
    QCOMPARE(LogTab.cell(6, 1), QStringLiteral("6/1"));
    QCOMPARE(f.txtZ[2][3]->text(), QStringLiteral("NEU"));
    QCOMPARE(f.txtZ[1][0]->text(), QStringLiteral("1"));
    QCOMPARE(f.LblLDSNr->text(), QStringLiteral("20"));
    QCOMPARE(f.LblAnzSp->text(), QStringLiteral("5"));
    verifyCleanPage(f);
    QCOMPARE(program.boxes.shown.size(), 0);
}

void TestCommit::firstCellIsTheStopMark_data()
{
    QTest::addColumn<int>("ersteSpalte");
    QTest::addColumn<int>("stopRow"); // page row whose first cell is given stopText; 0 for none
    QTest::addColumn<QString>("stopText");
    QTest::addColumn<bool>("row1Stored");
    QTest::addColumn<bool>("row6Stored");
    QTest::newRow("every first cell filled stores every row") << 1 << 0 << "" << true << true;
    QTest::newRow("an empty first cell in the top row stores nothing") << 1 << 1 << "" << false << false;
    QTest::newRow("an empty first cell in row 4 stores rows 1 to 3 only") << 1 << 4 << "" << true << false;
    QTest::newRow("a blank in the first cell counts as filled") << 1 << 4 << " " << true << true;
    QTest::newRow("on a page from column 10 the stop mark is table column 10") << 10 << 4 << "" << true << false;
}

void TestCommit::firstCellIsTheStopMark()
{
    QFETCH(int, ersteSpalte);
    QFETCH(int, stopRow);
    QFETCH(QString, stopText);
    QFETCH(bool, row1Stored);
    QFETCH(bool, row6Stored);
    ProgramFixture program;
    FrmMain &f = *program.window;
    BeispielLogZeigen(f, 20, 30, 1, ersteSpalte);
    const int spalte2 = ersteSpalte + 1; // table column of page column 2
    tippen(f.txtZ[1][2], QStringLiteral("EINS"));
    tippen(f.txtZ[6][2], QStringLiteral("SECHS"));
    if (stopRow > 0)
        tippen(f.txtZ[stopRow][1], stopText);
    speichern(f);

    QCOMPARE(LogTab.cell(1, spalte2) == QLatin1String("EINS"), row1Stored);
    QCOMPARE(LogTab.cell(6, spalte2) == QLatin1String("SECHS"), row6Stored);
    QCOMPARE(f.txtZ[6][2]->text() == QLatin1String("SECHS"), row6Stored);
    if (stopRow > 0)
        QCOMPARE(f.txtZ[stopRow][1]->text(),
                 stopText.isEmpty() ? QStringLiteral("%1/%2").arg(stopRow).arg(ersteSpalte) : stopText);
    verifyCleanPage(f);
}

// U+FEFF is text: a first cell that holds it alone comes back from LogTab
// as it was typed, so the next commit goes on past its row.
void TestCommit::byteOrderMarkAloneIsNoStopMark()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    BeispielLogZeigen(f, 20, 3);
    const QString bom(QChar(0xFEFF));
    einfuegen(f.txtZ[4][1], bom);
    einfuegen(f.txtZ[5][2], bom + QStringLiteral("DL1ABC"));
    QCOMPARE(backColor(f.txtZ[4][1]), GeaendertFarbe);
    speichern(f);
    QCOMPARE(LogTab.cell(4, 1), bom);
    QCOMPARE(f.txtZ[4][1]->text(), bom);
    QCOMPARE(f.txtZ[5][2]->text(), bom + QStringLiteral("DL1ABC"));

    tippen(f.txtZ[6][2], QStringLiteral("SECHS"));
    speichern(f);
    QCOMPARE(LogTab.cell(6, 2), QStringLiteral("SECHS"));
    QCOMPARE(LogTab.cell(4, 1), bom);
    QCOMPARE(LogTab.cell(5, 2), bom + QStringLiteral("DL1ABC"));
    verifyCleanPage(f);
}

// A cell takes no more than a file can give back, so a longer text is cut
// where the readers would refuse it, in a cell and in a column's name. The
// text is put in whole, as a paste ends up: Qt pastes one character at a
// time, which takes minutes at this length.
void TestCommit::textLongerThanACellHoldsIsCut()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    BeispielLogZeigen(f, 20, 3);
    const QString lang = QStringLiteral("Anfang ") + QString(LogTable::MaxZellLaenge, QLatin1Char('n'));
    f.txtZ[2][2]->setText(lang);
    QCOMPARE(backColor(f.txtZ[2][2]), GeaendertFarbe);
    QCOMPARE(f.txtZ[2][2]->text(), lang.left(LogTable::MaxZellLaenge));
    speichern(f);
    QCOMPARE(LogTab.cell(2, 2), lang.left(LogTable::MaxZellLaenge));

    QTest::mouseClick(f.BtADIFZeileSperrenFrei, Qt::LeftButton);
    f.CbSp1[1]->lineEdit()->setText(lang);
    QCOMPARE(f.CbSp1[1]->currentText(), lang.left(LogTable::MaxZellLaenge));
}

void TestCommit::rowsBelowTheLastRecordAreAppended_data()
{
    QTest::addColumn<bool>("fillRow12");
    QTest::addColumn<QString>("letzterDS");
    QTest::newRow("rows 12 and 13 filled append records 21 and 22") << true << "22";
    QTest::newRow("row 13 without row 12 appends nothing") << false << "20";
}

void TestCommit::rowsBelowTheLastRecordAreAppended()
{
    QFETCH(bool, fillRow12);
    QFETCH(QString, letzterDS);
    ProgramFixture program;
    FrmMain &f = *program.window;
    BeispielLogZeigen(f, 20, 3, 10);
    if (fillRow12)
        tippen(f.txtZ[12][1], QStringLiteral("DL21"));
    tippen(f.txtZ[13][1], QStringLiteral("DL22"));
    speichern(f);

    QCOMPARE(f.LblLDSNr->text(), letzterDS);
    QCOMPARE(LogTab.cell(22, 1), fillRow12 ? QStringLiteral("DL22") : QString());
    QCOMPARE(LogTab.cell(22, 0), fillRow12 ? QStringLiteral("22") : QString());
    QCOMPARE(f.txtZ[13][1]->text(), fillRow12 ? QStringLiteral("DL22") : QString());
    QCOMPARE(f.txtZ[13][0]->text(), QStringLiteral("22"));
    verifyCleanPage(f);
}

void TestCommit::valueBeyondTheColumnCountIsStoredButNotShown()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    BeispielLogZeigen(f, 5, 3);
    tippen(f.txtZ[1][5], QStringLiteral("VERSTECKT"));
    speichern(f);
    QCOMPARE(LogTab.cell(1, 5), QStringLiteral("VERSTECKT"));
    QCOMPARE(f.txtZ[1][5]->text(), QString());
    QCOMPARE(f.LblAnzSp->text(), QStringLiteral("3"));

    // The page's empty cell goes over it with the next commit of that record.
    tippen(f.txtZ[1][2], QStringLiteral("NEU"));
    speichern(f);
    QCOMPARE(LogTab.cell(1, 5), QString());
    QCOMPARE(LogTab.cell(1, 2), QStringLiteral("NEU"));
}

void TestCommit::commitWithoutALogDrawsFromRecordZero()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    LogTab.setCell(0, 1, QStringLiteral("CALL"));
    tippen(f.txtZ[1][1], QStringLiteral("DL1ABC"));
    tippen(f.txtZ[2][1], QStringLiteral("DL2ABC"));
    speichern(f);

    QCOMPARE(LogTab.cell(1, 1), QString());
    QCOMPARE(LogTab.cell(0, 1), QStringLiteral("CALL"));
    for (int r = 1; r <= 15; ++r)
        QCOMPARE(f.txtZ[r][0]->text(), QString::number(r - 1));
    // The page keeps the column that Lbl1SpNr tells: the header row, shown
    // as record 0, has its name in page column 1.
    QCOMPARE(f.txtZ[1][1]->text(), QStringLiteral("CALL"));
    QCOMPARE(f.CbSp1[1]->currentText(), QStringLiteral("CALL"));
    QCOMPARE(f.txtZ[2][1]->text(), QString());
    QCOMPARE(f.Lbl1SpNr->text(), QStringLiteral("1"));
    QCOMPARE(f.LblLDSNr->text(), QStringLiteral("0"));
    verifyCleanPage(f);
}

// A commit with no log loaded used to draw the page from table column 0
// while Lbl1SpNr still said 1, so the next header save put every name one
// column to the right.
void TestCommit::headerNameStaysInItsColumnAfterACommitWithoutALog()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    chooseSecondName(f, 1);
    QTest::mouseClick(f.BtADIFNamenSpeichern, Qt::LeftButton);
    QCOMPARE(LogTab.cell(0, 1), QStringLiteral("CALL"));

    tippen(f.txtZ[3][2], QStringLiteral("DL1ABC"));
    speichern(f);
    QTest::mouseClick(f.BtADIFZeileSperrenFrei, Qt::LeftButton);
    QTest::mouseClick(f.BtADIFNamenSpeichern, Qt::LeftButton);

    QCOMPARE(LogTab.cell(0, 1), QStringLiteral("CALL"));
    QCOMPARE(LogTab.cell(0, 2), QString());
    QCOMPARE(f.CbSp1[1]->currentText(), QStringLiteral("CALL"));
    QCOMPARE(f.CbSp1[2]->currentText(), QString());
    QCOMPARE(f.Lbl1SpNr->text(), QStringLiteral("1"));
    QCOMPARE(f.txtZ[1][0]->text(), QStringLiteral("0"));
    QVERIFY(program.boxes.shown.isEmpty());
}

void TestCommit::pendingHeaderChoicesAndMarksStay()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    BeispielLogZeigen(f, 20, 5);
    QTest::mouseClick(f.BtADIFZeileSperrenFrei, Qt::LeftButton);
    QTest::keyClick(f.CbSp1[2], Qt::Key_Down);
    f.CbLM[3]->setChecked(true);
    tippen(f.txtZ[1][1], QStringLiteral("NEU"));
    speichern(f);

    QCOMPARE(program.boxes.shown.size(), 0);
    QCOMPARE(LogTab.cell(0, 2), QStringLiteral("F2"));
    QCOMPARE(f.CbSp1[2]->currentText(), QStringLiteral("F2"));
    QVERIFY(SpaltenkopfGeaendert);
    QCOMPARE(backColor(f.CbSp1[2]), GeaendertFarbe);
    QVERIFY(!f.BtADIFNamenSpeichern->isHidden());

    QVERIFY(f.CbLM[3]->isChecked());
    QCOMPARE(backColor(f.txtZ[3][1]), vbWindowBackground);
    QVERIFY(!f.BtDelZ->isHidden());
    verifyCleanPage(f);
}

void TestCommit::pagesReachingBeyondTheTable_data()
{
    QTest::addColumn<int>("ersterDS");
    QTest::addColumn<int>("ersteSpalte");
    QTest::addColumn<QPoint>("inside");  // page row, page column of a cell within the table
    QTest::addColumn<QPoint>("outside"); // page row, page column of a cell beyond it
    QTest::addColumn<QPoint>("stored");  // table row, table column of the inside cell
    QTest::newRow("a row past record 65000 is not stored")
        << 64990 << 1 << QPoint(11, 2) << QPoint(12, 1) << QPoint(65000, 2);
    QTest::newRow("page columns past column 225 are not stored")
        << 1 << 215 << QPoint(1, 11) << QPoint(1, 12) << QPoint(1, 225);
}

void TestCommit::pagesReachingBeyondTheTable()
{
    QFETCH(int, ersterDS);
    QFETCH(int, ersteSpalte);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, outside);
    QFETCH(QPoint, stored);
    ProgramFixture program;
    FrmMain &f = *program.window;
    for (int r = ersterDS; r <= qMin(ersterDS + 14, 65000); ++r)
        LogTab.setCell(r, ersteSpalte, QStringLiteral("gefüllt"));
    f.LblAnzSp->setText(QStringLiteral("225"));
    f.LblLDSNr->setText(QStringLiteral("65000"));
    SeiteZeigen(f, ersterDS, ersteSpalte);

    tippen(f.txtZ[inside.x()][inside.y()], QStringLiteral("DRIN"));
    tippen(f.txtZ[outside.x()][outside.y()], QStringLiteral("DRAUSSEN"));
    speichern(f);

    QCOMPARE(LogTab.cell(stored.x(), stored.y()), QStringLiteral("DRIN"));
    QCOMPARE(f.LblLDSNr->text(), QStringLiteral("65000"));
    QCOMPARE(f.txtZ[outside.x()][outside.y()]->text(), QString());
    verifyCleanPage(f);
}

QTEST_MAIN(TestCommit)
#include "test_commit.moc"
