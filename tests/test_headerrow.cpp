/*
 * Tests the header row of the log window, whose selectors 1 to 15 name the table columns of the
 * page shown. A lock button toggles them between locked and editable and shows or hides the save
 * button. Choosing from a list marks a selector and sets SpaltenkopfGeaendert, while typed text is
 * not marked. Nothing reaches row 0 of LogTab until save, which writes every page column, raises
 * LblAnzSp, refuses columns past 51 and locks the row again. Each test makes its own
 * ProgramFixture and reaches the program through its globals LogTab and SpaltenkopfGeaendert.
 */
#include "catalogue/Kataloge.h"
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

// Compared whole with the box that save shows once a page column lies past column 51.
const QString Refusal = QStringLiteral(
    "Sie können keine neue Spalte dem Log hinzu fügen,\r\nda die maximale Spaltenzahl von 51 bereits "
    "erreicht\r\nwurde. Der Vorgang wird hier abgebrochen.");

// Shows a log of 5 records from table column `ersteSpalte`, with
// `anzahl` columns, and a small list in every selector.
void showLogWithNameList(FrmMain &f, int anzahl, int ersteSpalte)
{
    // Only entries whose second value is "1" are offered, as listOffersMarkedNamesAndKeepsTheText
    // shows, so each selector lists " ", "CALL" and "MODE" but not AGE; a first Key_Down chooses "
    // ", a second "CALL".
    Katalog katalog;
    katalog[0] = {"0", "1", " ", "Diese Zeile muss so bleiben!"};
    katalog[1] = {"1", "1", "CALL", ""};
    katalog[2] = {"2", "0", "AGE", ""};
    katalog[3] = {"3", "1", "MODE", ""};
    for (int k = 1; k <= 15; ++k)
        SelektorFuellen(f.CbSp1[k], AngeboteneFelder(katalog));
    // Row 0 of LogTab is the header row that the selectors edit; the records start at row 1.
    for (int r = 1; r <= 5; ++r)
        LogTab.setCell(r, 1, QStringLiteral("DL%1ABC").arg(r));
    f.LblAnzSp->setText(QString::number(anzahl));
    f.LblLDSNr->setText(QStringLiteral("5"));
    // Selector k then shows column ersteSpalte + k - 1, so with ersteSpalte 40 selector 1 is
    // column 40 and selector 15 is column 54.
    SeiteZeigen(f, 1, ersteSpalte);
}

void typeName(FrmMain &f, int k, const QString &name)
{
    tippen(f.CbSp1[k]->lineEdit(), name);
}

} // namespace

class TestHeaderRow : public QObject {
    Q_OBJECT
private slots:
    void unlockShowsTheSaveButton();
    void lockedSelectorsTakeNoInput();
    void choosingFromTheListMarksTheSelector();
    void typingMarksNothingButIsSaved();
    void typingAListNameAndLeavingMarksNothing();
    void listOffersMarkedNamesAndKeepsTheText();
    void saveCountsNamedColumns_data();
    void saveCountsNamedColumns();
    void saveStopsPastColumn51();
    void saveFromColumn52StoresNothing();
    void saveLocksAndWhitens();
    void lockDropsChoicesWithoutSaving();
};

// A first click unlocks all 15 selectors and shows the save button without setting
// SpaltenkopfGeaendert; a second click locks them and hides it.
void TestHeaderRow::unlockShowsTheSaveButton()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    QTest::mouseClick(f.BtADIFZeileSperrenFrei, Qt::LeftButton);
    for (int k = 1; k <= 15; ++k)
        QVERIFY(!f.CbSp1[k]->isLocked());
    QCOMPARE(backColor(f.BtADIFZeileSperrenFrei), KopfOffenFarbe);
    QCOMPARE(f.BtADIFZeileSperrenFrei->toolTip(),
             QStringLiteral("Die ADIF-Felder der obersten Zeile können jetzt geändert werden.\r\n"
                            "Die Änderungen müssen gespeichert werden um wirksam zu sein!"));
    QVERIFY(!f.BtADIFNamenSpeichern->isHidden());
    QVERIFY(!SpaltenkopfGeaendert);

    QTest::mouseClick(f.BtADIFZeileSperrenFrei, Qt::LeftButton);
    QVERIFY(f.CbSp1[1]->isLocked() && f.CbSp1[15]->isLocked());
    QCOMPARE(backColor(f.BtADIFZeileSperrenFrei), KopfGesperrtFarbe);
    QCOMPARE(f.BtADIFZeileSperrenFrei->toolTip(),
             QStringLiteral("Die ADIF-Felder der obersten Zeile sind  jetzt gesperrt.\r\nZum entsperren Klicken."));
    QVERIFY(f.BtADIFNamenSpeichern->isHidden());
}

// The row starts locked, so neither a list key nor typing changes the selector or marks it.
void TestHeaderRow::lockedSelectorsTakeNoInput()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    showLogWithNameList(f, 3, 1);
    QTest::keyClick(f.CbSp1[2], Qt::Key_Down);
    QTest::keyClicks(f.CbSp1[2]->lineEdit(), QStringLiteral("QTH"));
    QCOMPARE(f.CbSp1[2]->currentText(), QString());
    QVERIFY(!SpaltenkopfGeaendert);
    QCOMPARE(backColor(f.CbSp1[2]), vbWindowBackground);
}

// Choosing marks only the chosen selector and sets the flag, but row 0 keeps its empty name until
// save.
void TestHeaderRow::choosingFromTheListMarksTheSelector()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    showLogWithNameList(f, 3, 1);
    QTest::mouseClick(f.BtADIFZeileSperrenFrei, Qt::LeftButton);
    QTest::keyClick(f.CbSp1[2], Qt::Key_Down);
    QCOMPARE(f.CbSp1[2]->currentText(), QStringLiteral(" "));
    QVERIFY(SpaltenkopfGeaendert);
    QCOMPARE(backColor(f.CbSp1[2]), GeaendertFarbe);
    QCOMPARE(backColor(f.CbSp1[1]), vbWindowBackground);
    QCOMPARE(LogTab.cell(0, 2), QString());
}

// Typed text is neither coloured nor flagged, yet save takes it from the selector all the same.
void TestHeaderRow::typingMarksNothingButIsSaved()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    showLogWithNameList(f, 3, 1);
    QTest::mouseClick(f.BtADIFZeileSperrenFrei, Qt::LeftButton);
    typeName(f, 3, QStringLiteral("MY_FIELD"));
    QVERIFY(!SpaltenkopfGeaendert);
    QCOMPARE(backColor(f.CbSp1[3]), vbWindowBackground);
    QTest::mouseClick(f.BtADIFNamenSpeichern, Qt::LeftButton);
    QCOMPARE(LogTab.cell(0, 3), QStringLiteral("MY_FIELD"));
}

// The window must be shown and active so that the focus really leaves the selector; even a typed
// name that is in the list, confirmed with Return, marks nothing when the selector is left.
void TestHeaderRow::typingAListNameAndLeavingMarksNothing()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    showLogWithNameList(f, 3, 1);
    program.window->show();
    QVERIFY(QTest::qWaitForWindowActive(program.window.get()));
    QTest::mouseClick(f.BtADIFZeileSperrenFrei, Qt::LeftButton);
    f.CbSp1[3]->lineEdit()->setFocus();
    QTest::keyClicks(f.CbSp1[3]->lineEdit(), QStringLiteral("MODE"));
    QTest::keyClick(f.CbSp1[3]->lineEdit(), Qt::Key_Return);
    QTest::mouseClick(f.txtZ[1][1], Qt::LeftButton);
    f.txtZ[1][1]->setFocus();
    QCOMPARE(f.CbSp1[3]->currentText(), QStringLiteral("MODE"));
    QVERIFY(!SpaltenkopfGeaendert);
    QCOMPARE(backColor(f.CbSp1[3]), vbWindowBackground);
}

// The list keeps the catalogue's order, its duplicates and its empty name, and filling it leaves
// the typed text in place.
void TestHeaderRow::listOffersMarkedNamesAndKeepsTheText()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    f.CbSp1[4]->setEditText(QStringLiteral("QTH"));
    Katalog katalog;
    katalog[0] = {"0", "1", " ", ""};
    katalog[1] = {"1", "2", "AGE", ""};
    katalog[2] = {"2", "1", "CALL", ""};
    katalog[3] = {"3", "10", "BAND", ""};
    katalog[4] = {"4", "1", "CALL", ""};
    katalog[5] = {"5", "1", "", ""};
    SelektorFuellen(f.CbSp1[4], AngeboteneFelder(katalog));
    QStringList offered;
    for (int i = 0; i < f.CbSp1[4]->count(); ++i)
        offered << f.CbSp1[4]->itemText(i);
    QCOMPARE(offered, QStringList({" ", "CALL", "CALL", ""}));
    QCOMPARE(f.CbSp1[4]->currentText(), QStringLiteral("QTH"));
    QVERIFY(!SpaltenkopfGeaendert);
}

void TestHeaderRow::saveCountsNamedColumns_data()
{
    QTest::addColumn<QStringList>("names"); // texts typed into selectors 11 to 15
    QTest::addColumn<int>("anzahl");
    // The page starts at column 1 with a count of 10, so selectors 11 to 15 are columns 11 to 15;
    // names in 11 to 13 raise the count to 13, while "", "A", "", "B", "" raise it only to 12, not
    // 14.
    QTest::newRow("names without a gap raise the count to the last") << QStringList({"A", "B", "C", "", ""}) << 13;
    QTest::newRow("a gap leaves the count short") << QStringList({"", "A", "", "B", ""}) << 12;
    QTest::newRow("a single blank is a name") << QStringList({" ", "", "", "", ""}) << 11;
    QTest::newRow("no names leave the count") << QStringList({"", "", "", "", ""}) << 10;
}

void TestHeaderRow::saveCountsNamedColumns()
{
    QFETCH(QStringList, names);
    QFETCH(int, anzahl);
    ProgramFixture program;
    FrmMain &f = *program.window;
    showLogWithNameList(f, 10, 1);
    QTest::mouseClick(f.BtADIFZeileSperrenFrei, Qt::LeftButton);
    for (int i = 0; i < 5; ++i)
        typeName(f, 11 + i, names[i]);
    QTest::mouseClick(f.BtADIFNamenSpeichern, Qt::LeftButton);
    QCOMPARE(f.LblAnzSp->text(), QString::number(anzahl));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(LogTab.cell(0, 11 + i), names[i]);
    // No box is shown for any of these counts.
    QVERIFY(program.boxes.shown.isEmpty());
}

void TestHeaderRow::saveStopsPastColumn51()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    // With 60 columns from column 40, selectors 1 to 15 are columns 40 to 54, of which only 40 to
    // 51 can be stored.
    showLogWithNameList(f, 60, 40);
    QTest::mouseClick(f.BtADIFZeileSperrenFrei, Qt::LeftButton);
    for (int k = 1; k <= 15; ++k) {
        // Choosing first marks each selector, so the marks that stay show which columns were not
        // stored.
        QTest::keyClick(f.CbSp1[k], Qt::Key_Down); // choose " "
        typeName(f, k, QStringLiteral("N%1").arg(39 + k));
    }
    QTest::mouseClick(f.BtADIFNamenSpeichern, Qt::LeftButton);

    QCOMPARE(program.boxes.messageTexts(), QStringList({Refusal}));
    const ShownBox box = program.boxes.messages().constFirst();
    QCOMPARE(box.icon, BoxIcon::Exclamation);
    QCOMPARE(box.title, QStringLiteral("Neue Spalte hinzufügen"));
    // Columns 40 to 51 are written and the first refused column is left empty.
    QCOMPARE(LogTab.cell(0, 40), QStringLiteral("N40"));
    QCOMPARE(LogTab.cell(0, 51), QStringLiteral("N51"));
    QCOMPARE(LogTab.cell(0, 52), QString());
    // Selector 12 (column 51) is whitened as saved, while selector 13 (column 52) keeps its mark
    // and its text N52.
    QCOMPARE(backColor(f.CbSp1[12]), vbWindowBackground);
    QCOMPARE(backColor(f.CbSp1[13]), GeaendertFarbe);
    QCOMPARE(f.CbSp1[13]->currentText(), QStringLiteral("N52"));
    // Even a partly refused save locks the row, clears the flag and hides the save button.
    QVERIFY(f.CbSp1[1]->isLocked());
    QVERIFY(!SpaltenkopfGeaendert);
    QVERIFY(f.BtADIFNamenSpeichern->isHidden());
}

void TestHeaderRow::saveFromColumn52StoresNothing()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    // The page starts at column 52, so not even its first column can be stored.
    showLogWithNameList(f, 60, 52);
    LogTab.setCell(0, 52, QStringLiteral("OLD"));
    // Shows the page again so that the selectors read the header cell just set.
    TabelleAnzeigen(1, 52);
    QTest::mouseClick(f.BtADIFZeileSperrenFrei, Qt::LeftButton);
    typeName(f, 1, QStringLiteral("NEW"));
    QTest::mouseClick(f.BtADIFNamenSpeichern, Qt::LeftButton);
    QCOMPARE(program.boxes.messageTexts(), QStringList({Refusal}));
    // The refused save leaves the earlier name of column 52 as it was.
    QCOMPARE(LogTab.cell(0, 52), QStringLiteral("OLD"));
    QVERIFY(f.CbSp1[1]->isLocked());
    QVERIFY(!SpaltenkopfGeaendert);
}

void TestHeaderRow::saveLocksAndWhitens()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    showLogWithNameList(f, 3, 1);
    LogTab.setCell(0, 1, QStringLiteral("CALL"));
    TabelleAnzeigen(1, 1);
    QTest::mouseClick(f.BtADIFZeileSperrenFrei, Qt::LeftButton);
    QTest::keyClick(f.CbSp1[2], Qt::Key_Down);
    QTest::mouseClick(f.BtADIFNamenSpeichern, Qt::LeftButton);

    // Every page column is written, also those beyond the count, which show empty names.
    QCOMPARE(LogTab.cell(0, 1), QStringLiteral("CALL"));
    QCOMPARE(LogTab.cell(0, 2), QStringLiteral(" "));
    QCOMPARE(LogTab.cell(0, 15), QString());
    QCOMPARE(f.LblAnzSp->text(), QStringLiteral("3"));
    for (int k = 1; k <= 15; ++k) {
        QVERIFY(f.CbSp1[k]->isLocked());
        QCOMPARE(backColor(f.CbSp1[k]), vbWindowBackground);
    }
    QVERIFY(!SpaltenkopfGeaendert);
    QVERIFY(f.BtADIFNamenSpeichern->isHidden());
    QCOMPARE(backColor(f.BtADIFZeileSperrenFrei), KopfGesperrtFarbe);
    QCOMPARE(f.BtADIFZeileSperrenFrei->toolTip(), KopfGesperrtTipp());
}

// Locking without saving leaves row 0 untouched while the selectors keep what was chosen.
void TestHeaderRow::lockDropsChoicesWithoutSaving()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    showLogWithNameList(f, 3, 1);
    QTest::mouseClick(f.BtADIFZeileSperrenFrei, Qt::LeftButton);
    QTest::keyClick(f.CbSp1[1], Qt::Key_Down);
    QTest::keyClick(f.CbSp1[2], Qt::Key_Down);
    // A second Down moves selector 2 from " " to "CALL".
    QTest::keyClick(f.CbSp1[2], Qt::Key_Down);
    QTest::mouseClick(f.BtADIFZeileSperrenFrei, Qt::LeftButton);

    QCOMPARE(LogTab.cell(0, 1), QString());
    QCOMPARE(LogTab.cell(0, 2), QString());
    QCOMPARE(f.CbSp1[2]->currentText(), QStringLiteral("CALL"));
    QCOMPARE(backColor(f.CbSp1[1]), GeaendertFarbe);
    QVERIFY(!SpaltenkopfGeaendert);
    QVERIFY(f.BtADIFNamenSpeichern->isHidden());

    // Only showing the page again reloads the names from row 0, and the mark of selector 2 still
    // stays.
    TabelleAnzeigen(1, 1);
    QCOMPARE(f.CbSp1[2]->currentText(), QString());
    QCOMPARE(backColor(f.CbSp1[2]), GeaendertFarbe);
}

QTEST_MAIN(TestHeaderRow)
#include "test_headerrow.moc"
