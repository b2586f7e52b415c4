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
    void markPaintsItsRow();
    void resettingMarksClearsEveryMark();
    void resettingWithoutMarksOnlyRepaintsThem();
};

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
    f.LblAnzSp->setText(QString::number(anzahl));
    TabelleAnzeigen(1, qint16(ersteSpalte));
    for (int k = 1; k <= 15; ++k) {
        const bool shown = k <= filled;
        QCOMPARE(f.CbSp1[k]->currentText().isEmpty(), !shown);
        QCOMPARE(f.txtZ[4][k]->text().isEmpty(), !shown);
    }
}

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
    fresh.window->LblAnzSp->setText(QStringLiteral("0"));
    TabelleAnzeigen(1, 1);
    QCOMPARE(fresh.window->txtZ[1][0]->text(), QString());
}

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
    const QString lang = QString(40000, QLatin1Char('x')) + QStringLiteral("END");
    LogTab.setCell(1, 1, lang);
    LogTab.setCell(0, 1, QString(33000, QLatin1Char('N')));
    f.LblAnzSp->setText(QStringLiteral("1"));
    TabelleAnzeigen(1, 1);
    QCOMPARE(f.txtZ[1][1]->text(), lang);
    QCOMPARE(f.CbSp1[1]->currentText().size(), 33000);
}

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

    f.CbLM[9]->setChecked(true);
    f.CbLM[4]->setChecked(false);
    QCOMPARE(backColor(f.CbLM[4]), vbButtonFace);
    QCOMPARE(backColor(f.txtZ[4][7]), vbWindowBackground);
    QCOMPARE(backColor(f.btLMS), MarkenGesetztFarbe);
    QVERIFY(!f.BtDelZ->isHidden());

    QTest::mouseClick(f.CbLM[9], Qt::LeftButton);
    QVERIFY(!f.CbLM[9]->isChecked());
    QCOMPARE(backColor(f.btLMS), LoeschFarbe);
    QVERIFY(f.BtDelZ->isHidden());
}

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

QTEST_MAIN(TestPageView)
#include "test_pageview.moc"
