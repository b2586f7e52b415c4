/*
 * Runs a Qt Test suite against the catalogue editing window, FrmADIF, inside a ProgramFixture that
 * stands in for the whole program. The tests cover control layout, the single modeless instance
 * the menu opens, paging through the working catalogue 25 rows at a time, loading built-in lists
 * and files, refusing faulty files, mark states, tool tips and program end. Dialogs and message
 * boxes never appear: programm.boxes records them and supplies file choices. The global
 * EditKatalog and the window returned by KatalogFenster() are shared between steps, and cleanup
 * deletes the window so each test opens a fresh one.
 */
#include "catalogue/BuiltinLists.h"
#include "catalogue/FrmADIF.h"
#include "catalogue/Kataloge.h"
#include "platform/Controls.h"
#include "platform/VbColor.h"
#include "support/CatalogueWindow.h"
#include "support/ProgramFixture.h"
#include "table/ModMain.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The names shown in slots 0 to 74, "" for an empty slot.
QStringList namen(FrmADIF *fenster)
{
    QStringList liste;
    // Every slot goes into the list, including the empty ones past the last row, so one comparison
    // checks a whole page.
    for (int s = 0; s < FrmADIF::AnzahlSlots; ++s)
        liste << tf(fenster, s)->text();
    return liste;
}

bool seiteLeer(FrmADIF *fenster, int abSlot = 0)
{
    // A slot counts as used if either text is non-empty or its mark is anything but Unchecked, so
    // a grey mark also counts. For example, seiteLeer(fenster, 16) checks only slots 16 to 74.
    for (int s = abSlot; s < FrmADIF::AnzahlSlots; ++s)
        if (!tf(fenster, s)->text().isEmpty() || !te(fenster, s)->text().isEmpty() ||
            cb1(fenster, s)->checkState() != Qt::Unchecked)
            return false;
    return true;
}

// The page as the row numbers it shows: slot s shows row erste + s for the
// first n slots, in the F1 ... Fn catalogue of katalogDatei.
QStringList feldnamen(int erste, int anzahl)
{
    QStringList liste;
    // For example, feldnamen(176, 50) yields "F176" to "F225" in slots 0 to 49 and "" in slots 50
    // to 74.
    for (int s = 0; s < FrmADIF::AnzahlSlots; ++s)
        liste << (s < anzahl ? QStringLiteral("F%1").arg(erste + s) : QString());
    return liste;
}

void mausBewegen(QWidget *box)
{
    // The move has no buttons and goes to local point (4, 4). mapToGlobal makes the global
    // position match it.
    QMouseEvent bewegung(QEvent::MouseMove, QPointF(4, 4), box->mapToGlobal(QPointF(4, 4)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the move synchronously, so the window's tool-tip handling has run before
    // the caller reads toolTip().
    QApplication::sendEvent(box, &bewegung);
}

// These must match the paging messages exactly, because messageTexts() is compared to them as
// whole strings.
const QString Anfang = QStringLiteral("Sie sind beim 1. Datensatz angekommen.");
const QString Ende = QStringLiteral("Sie sind beim letzten Datensatz angekommen.");

} // namespace

// Each _data slot fills a table that QFETCH reads in the test of the same name, which then runs
// once per row.
class TestCatalogWindow : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void controlIsPlaced_data();
    void controlIsPlaced();
    void menuEntryOpensOneModelessWindow();
    void firstOpeningAfterAFirstStart();
    void reopenedWindowStartsInItsDesignState();
    void listButtonLoadsItsList_data();
    void listButtonLoadsItsList();
    void pagingVisitsThePagesOfTheList_data();
    void pagingVisitsThePagesOfTheList();
    void pagingDiscardsTheEditsOfThePage();
    void pagesNearTheEndOfTheTable();
    void fileLoadShowsTheFile();
    void fileLoadShowsMarksAsCheckStates_data();
    void fileLoadShowsMarksAsCheckStates();
    void cancelledFileDialogChangesNothing();
    void faultyFileIsRefusedAndChangesNothing_data();
    void faultyFileIsRefusedAndChangesNothing();
    void clicksTickAndClearButNeverGrey();
    void toolTipShowsTheTextUnderTheMouse_data();
    void toolTipShowsTheTextUnderTheMouse();
    void programEndsWithItsLastVisibleWindow_data();
    void programEndsWithItsLastVisibleWindow();
};

void TestCatalogWindow::cleanup()
{
    // Deleting a null pointer does nothing, so tests that never opened the window are covered too.
    // Without this step, the next test would find the old window, and its
    // QVERIFY(!KatalogFenster()) would fail.
    delete KatalogFenster();
}

void TestCatalogWindow::controlIsPlaced_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<quint32>("back");

    // A back value of 0 means the row does not check the background colour.
    const quint32 keine = 0;
    const QString marke = QStringLiteral(
        "Wenn aktiviert, wird dieses ADIF-Feld in das Auswahlmenü des Hauptformulars übernommen");
    QTest::newRow("first mark") << "Cb1(0)" << QRect(60, 720, 195, 255) << "" << marke << keine;
    QTest::newRow("last mark of the first column") << "Cb1(24)" << QRect(60, 720 + 300 * 24, 195, 255) << "" << marke << keine;
    QTest::newRow("first mark of the second column") << "Cb1(25)" << QRect(5820, 720, 195, 255) << "" << marke << keine;
    QTest::newRow("last mark") << "Cb1(74)" << QRect(11640, 720 + 300 * 24, 195, 255) << "" << marke << keine;
    QTest::newRow("first name") << "TF(0)" << QRect(300, 720, 1935, 285) << "" << "" << keine;
    QTest::newRow("first description") << "TE(0)" << QRect(2280, 720, 3375, 285) << "" << "" << keine;
    QTest::newRow("name in the second column, line 2") << "TF(26)" << QRect(6060, 1020, 1935, 285) << "" << "" << keine;
    QTest::newRow("description of the second column, wider") << "TE(49)" << QRect(8040, 720 + 300 * 24, 3435, 285) << "" << "" << keine;
    QTest::newRow("last name") << "TF(74)" << QRect(11880, 720 + 300 * 24, 1935, 285) << "" << "" << keine;
    QTest::newRow("last description") << "TE(74)" << QRect(13860, 720 + 300 * 24, 3375, 285) << "" << "" << keine;
    QTest::newRow("name heading") << "Label2(0)" << QRect(360, 420, 1875, 255) << "ADIF-Feld" << "" << keine;
    QTest::newRow("description heading of the second column") << "Label3(1)" << QRect(8040, 420, 3435, 255) << "Erklärung" << "" << keine;
    QTest::newRow("name heading of the third column") << "Label2(2)" << QRect(11880, 420, 1875, 255) << "ADIF-Feld" << "" << keine;
    QTest::newRow("headline, empty") << "LblHeadline" << QRect(360, 60, 15015, 285) << "" << "" << keine;
    QTest::newRow("first row shown") << "lblFFNr" << QRect(60, 450, 315, 255) << "225" << "" << keine;
    QTest::newRow("last row of the list") << "lblLDS" << QRect(0, 8340, 315, 255) << "225" << "" << keine;
    // The exact text includes the three blanks in the middle and the trailing blank. Any trimming
    // would fail this row.
    QTest::newRow("note, blanks kept") << "Label5" << QRect(120, 8640, 13335, 735)
        << "In dieser Tabelle können maximal 225 verschiedene ADIF-Felder für QSOs zur Verfügung gestellt und editiert werden. Die Spezifikation z.B. der Version 3.1.4 kennt aber nur 165 ADIF-Felder!   Angemarkerte Felder werden in alphabetischer Reihenfolge in die DropDown-Felder des Hauptformulars eingetragen und in der ADIF.ini-Datei zur weiteren Verwendung in späteren Sitzungen gespeichert. "
        << "" << keine;
    QTest::newRow("page left") << "Cb25FelderNachLinks" << QRect(360, 8280, 3375, 315) << "<   25 Felder weiter nach links" << "" << quint32(0x80FFFF);
    QTest::newRow("list 1.0") << "CbADIFv1" << QRect(4260, 8280, 1935, 315) << "ADIF-V1.0  laden" << "" << quint32(0xFFC0FF);
    QTest::newRow("list 2.2.7") << "CbADIFv227" << QRect(6300, 8280, 1935, 315) << "ADIF-V2.2.7  laden" << "" << quint32(0xFF80FF);
    QTest::newRow("list 3.1.4") << "CbADIFv314" << QRect(8340, 8280, 1935, 315) << "ADIF-V3.1.4  laden" << "" << quint32(0xFF00FF);
    QTest::newRow("file load") << "BtOriginalADIFladen" << QRect(11040, 8280, 2415, 315) << "Aktuelle ADIF.ini laden" << "" << quint32(0xFFC0C0);
    QTest::newRow("page right") << "Cb25FelderNachRechts" << QRect(13860, 8280, 3375, 315) << "25 Felder weiter nach rechts   >" << "" << quint32(0x80FFFF);
    QTest::newRow("save") << "btINISpeichern" << QRect(13860, 8640, 3375, 675)
        << "Auswahl im Hauptformular aktualisieren und in der ADIF.ini speichern" << "" << quint32(0x80FF80);
}

void TestCatalogWindow::controlIsPlaced()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(quint32, back);

    ProgramFixture programm(gewoehnlicherStart());
    QWidget *w = teil(katalogOeffnen(programm), name);
    // Each of x, y, width and height is converted on its own, so the expected rectangle rounds
    // each value separately.
    QCOMPARE(w->geometry(), QRect(twipsToPixels(twips.x()), twipsToPixels(twips.y()),
                                  twipsToPixels(twips.width()), twipsToPixels(twips.height())));
    QString gezeigt;
    // Only labels, buttons (check boxes included) and line edits give a text. Any other kind
    // leaves gezeigt empty, so its row must expect "".
    if (auto *label = qobject_cast<QLabel *>(w))
        gezeigt = label->text();
    else if (auto *knopf = qobject_cast<QAbstractButton *>(w))
        gezeigt = knopf->text();
    else if (auto *box = qobject_cast<QLineEdit *>(w))
        gezeigt = box->text();
    QCOMPARE(gezeigt, text);
    QCOMPARE(w->toolTip(), toolTip);
    if (back != 0)
        QCOMPARE(backColor(w), back);
    // isVisible is true only if the window is shown as well, so this also checks that the control
    // is not hidden.
    QVERIFY(w->isVisible());
}

void TestCatalogWindow::menuEntryOpensOneModelessWindow()
{
    ProgramFixture programm(gewoehnlicherStart());
    programm.window->show();
    QVERIFY(!KatalogFenster());

    FrmADIF *fenster = katalogOeffnen(programm);
    QCOMPARE(fenster->windowTitle(), QStringLiteral("   ADIF-Felder editieren"));
    QVERIFY(fenster->isVisible());
    QVERIFY(fenster->isWindow());
    // No parent widget together with NonModal means the window lives beside the main window, which
    // stays enabled.
    QCOMPARE(fenster->parentWidget(), nullptr);
    QCOMPARE(fenster->windowModality(), Qt::NonModal);
    QVERIFY(programm.window->isEnabled());

    // A second click brings up the same window with its page.
    tf(fenster, 0)->setText(QStringLiteral("ANGEFANGEN"));
    // Triggering the menu again must return the same object with the unsaved text intact. A second
    // window or a rebuilt page would fail here.
    programm.window->menADIF_Feld->trigger();
    QCOMPARE(KatalogFenster(), fenster);
    QCOMPARE(tf(fenster, 0)->text(), QStringLiteral("ANGEFANGEN"));

    const QSize groesse = fenster->size();
    fenster->resize(groesse.width() + 100, groesse.height() - 50);
    // The size stays the same after a resize request, so the window has a fixed size.
    QCOMPARE(fenster->size(), groesse);
    QVERIFY(programm.boxes.shown.isEmpty());
}

void TestCatalogWindow::firstOpeningAfterAFirstStart()
{
    ProgramFixture programm; // no "ADIF.ini": the 3.1.4 list is loaded and reports 165
    QVERIFY(!KatalogFenster());
    FrmADIF *fenster = katalogOeffnen(programm);
    // On the very first opening the window shows the page from 225. With 165 rows in the list,
    // that page is empty.
    QVERIFY(seiteLeer(fenster));
    QCOMPARE(beschriftung(fenster, "LblHeadline"), QString());
    QCOMPARE(beschriftung(fenster, "lblFFNr"), QStringLiteral("225"));
    QCOMPARE(beschriftung(fenster, "lblLDS"), QStringLiteral("165"));

    klicken(fenster, "Cb25FelderNachRechts");
    // Paging right from the last page only reports the end and stays on the page from 225.
    QCOMPARE(programm.boxes.messageTexts(), QStringList({Ende}));
    QCOMPARE(beschriftung(fenster, "lblFFNr"), QStringLiteral("225"));

    // Pages start 225 - 25k here: 200 and 175 lie wholly past row 165 and stay empty.
    for (const char *erste : {"200", "175"}) {
        klicken(fenster, "Cb25FelderNachLinks");
        QCOMPARE(beschriftung(fenster, "lblFFNr"), QLatin1String(erste));
        QVERIFY(seiteLeer(fenster));
    }
    klicken(fenster, "Cb25FelderNachLinks");
    // On the page from 150, slot 15 shows row 165, the last row, so slots 16 on must be empty.
    QCOMPARE(beschriftung(fenster, "lblFFNr"), QStringLiteral("150"));
    QCOMPARE(tf(fenster, 0)->text(), QStringLiteral("STATE"));
    QCOMPARE(tf(fenster, 15)->text(), QStringLiteral("WWFF_REF"));
    QVERIFY(cb1(fenster, 15)->isChecked());
    QVERIFY(seiteLeer(fenster, 16));
    // The one box is the end-of-list message from the first right click.
    QCOMPARE(programm.boxes.shown.size(), 1);
}

void TestCatalogWindow::reopenedWindowStartsInItsDesignState()
{
    ProgramFixture programm;
    FrmADIF *fenster = katalogOeffnen(programm);
    klicken(fenster, "CbADIFv1");
    // Only the 1.0 list reports 42 rows, which proves the click loaded it before the window is
    // closed.
    QCOMPARE(beschriftung(fenster, "lblLDS"), QStringLiteral("42"));
    fenster->close();

    fenster = katalogOeffnen(programm);
    QVERIFY(seiteLeer(fenster));
    QCOMPARE(beschriftung(fenster, "LblHeadline"), QString());
    QCOMPARE(beschriftung(fenster, "lblFFNr"), QStringLiteral("225"));
    // After reopening, the labels show the design values again, although EditKatalog still holds
    // the 42-row list.
    QCOMPARE(beschriftung(fenster, "lblLDS"), QStringLiteral("225"));
    // The working catalogue outlives the window.
    QCOMPARE(EditKatalog[42].Feldname, QStringLiteral("VE_PROV"));
}

// Each row names a list button, the list's last row number, the start of the headline, and one
// slot with the name, description and tick it must show.
void TestCatalogWindow::listButtonLoadsItsList_data()
{
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<int>("letzte");
    QTest::addColumn<QString>("kopf");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("erlaeuterung");
    QTest::addColumn<bool>("angehakt");

    QTest::newRow("ADIF 1.0: 42 rows, BAND ticked in slot 3") << "CbADIFv1" << 42
        << "Folgende 42 ADIF-Felder (laut Spezifikation V1.0.0) stehen für QSOs zur Verfügung (vergl.: "
        << 3 << "BAND" << "160M, 80M, 40M, 30M, 20M, 17M, 15M, 12M, 10M, 6M, 2M, 70CM,23CM...see table below" << true;
    QTest::newRow("ADIF 1.0: a row without description") << "CbADIFv1" << 42
        << "Folgende 42 ADIF-Felder (laut Spezifikation V1.0.0) stehen für QSOs zur Verfügung (vergl.: "
        << 1 << "AGE" << "" << false;
    QTest::newRow("ADIF 2.2.7: 113 rows, row 75 in the last slot") << "CbADIFv227" << 113
        << "Folgende 113 ADIF-Felder (laut Spezifikation V2.2.7) stehen für QSOs zur Verfügung (vergl.: "
        << 74 << "PROGRAMVERSION"
        << "identifies the version of the logger, converter, or utility that created or processed this ADIF file" << false;
    QTest::newRow("ADIF 3.1.4: 165 rows, BAND ticked in slot 11") << "CbADIFv314" << 165
        << "Folgende 165 ADIF-Felder (laut Spezifikation V3.1.4) stehen für QSOs zur Verfügung (vergl.: "
        << 11 << "BAND" << "QSO Band" << true;
}

void TestCatalogWindow::listButtonLoadsItsList()
{
    QFETCH(QString, knopf);
    QFETCH(int, letzte);
    QFETCH(QString, kopf);
    QFETCH(int, slot);
    QFETCH(QString, name);
    QFETCH(QString, erlaeuterung);
    QFETCH(bool, angehakt);

    ProgramFixture programm(gewoehnlicherStart(katalogDatei(225)));
    FrmADIF *fenster = katalogOeffnen(programm);
    // A full catalogue first, so that leftovers of it would show.
    programm.boxes.chooseFile(programm.programDir() + QStringLiteral("/ADIF.ini"));
    klicken(fenster, "BtOriginalADIFladen");
    klicken(fenster, qPrintable(knopf));

    QCOMPARE(beschriftung(fenster, "lblFFNr"), QStringLiteral("1"));
    QCOMPARE(beschriftung(fenster, "lblLDS"), QString::number(letzte));
    const QString headline = beschriftung(fenster, "LblHeadline");
    QVERIFY2(headline.startsWith(kopf + QStringLiteral("https://")), qPrintable(headline));
    QVERIFY(headline.endsWith(QStringLiteral("):")));

    QCOMPARE(tf(fenster, slot)->text(), name);
    QCOMPARE(te(fenster, slot)->text(), erlaeuterung);
    QCOMPARE(cb1(fenster, slot)->isChecked(), angehakt);
    QCOMPARE(tf(fenster, 0)->text(), QStringLiteral("ADDRESS"));
    // A list shorter than 75 rows leaves the tail of the first page empty. For example, with 42
    // rows, slots 42 to 74 must be empty.
    if (letzte < FrmADIF::AnzahlSlots)
        QVERIFY(seiteLeer(fenster, letzte));
    // Row letzte is filled and row letzte + 1 is empty, so the rows the 225-row file left behind
    // were cleared. Row 225 also ends up without a number.
    QVERIFY(EditKatalog[std::size_t(letzte)].Feldname.size() > 0);
    QVERIFY(EditKatalog[std::size_t(letzte) + 1].Feldname.isEmpty());
    QVERIFY(EditKatalog[225].Nr.isEmpty());
    // Loading a built-in list shows no message, so the file dialog is the only recorded box.
    QVERIFY(programm.boxes.shown.size() == 1); // the file dialog only
}

// seiten lists the lblFFNr value of each page in order. aufLetzterSeite is how many slots the last
// page fills: 165 rows leave rows 151 to 165 on the page from 151, that is 15 slots.
void TestCatalogWindow::pagingVisitsThePagesOfTheList_data()
{
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<QList<int>>("seiten");
    QTest::addColumn<int>("aufLetzterSeite");

    QTest::newRow("165 fields end on the page from 151") << "CbADIFv314" << QList<int>{1, 26, 51, 76, 101, 126, 151} << 15;
    QTest::newRow("113 fields end on the page from 101") << "CbADIFv227" << QList<int>{1, 26, 51, 76, 101} << 13;
    QTest::newRow("42 fields end on the page from 26") << "CbADIFv1" << QList<int>{1, 26} << 17;
}

void TestCatalogWindow::pagingVisitsThePagesOfTheList()
{
    QFETCH(QString, knopf);
    QFETCH(QList<int>, seiten);
    QFETCH(int, aufLetzterSeite);

    ProgramFixture programm(gewoehnlicherStart());
    FrmADIF *fenster = katalogOeffnen(programm);
    klicken(fenster, qPrintable(knopf));

    for (int erste : seiten) {
        QCOMPARE(beschriftung(fenster, "lblFFNr"), QString::number(erste));
        // Slot 0 of each page must show row erste of the working catalogue.
        QCOMPARE(tf(fenster, 0)->text(), EditKatalog[std::size_t(erste)].Feldname);
        klicken(fenster, "Cb25FelderNachRechts");
    }
    // The click after the last page gives exactly one end message and leaves the page where it
    // was.
    QCOMPARE(programm.boxes.messageTexts(), QStringList({Ende}));
    QCOMPARE(beschriftung(fenster, "lblFFNr"), QString::number(seiten.last()));
    QVERIFY(!tf(fenster, aufLetzterSeite - 1)->text().isEmpty());
    QVERIFY(seiteLeer(fenster, aufLetzterSeite));

    // The loop starts at size - 2 because the window is still on the last page, seiten.last().
    for (int i = int(seiten.size()) - 2; i >= 0; --i) {
        klicken(fenster, "Cb25FelderNachLinks");
        QCOMPARE(beschriftung(fenster, "lblFFNr"), QString::number(seiten[i]));
    }
    // Back on page 1, the last slot shows row 75, which is 74 slots after row 1.
    QCOMPARE(tf(fenster, 74)->text(), EditKatalog[75].Feldname);
    klicken(fenster, "Cb25FelderNachLinks");
    // A left click on page 1 adds exactly one start message and stays on page 1.
    QCOMPARE(programm.boxes.messageTexts(), QStringList({Ende, Anfang}));
    QCOMPARE(beschriftung(fenster, "lblFFNr"), QStringLiteral("1"));
    // Both paging messages use no icon, only an OK button, and the program's title.
    for (const ShownBox &box : programm.boxes.messages()) {
        QCOMPARE(box.icon, BoxIcon::None);
        QCOMPARE(box.buttons, BoxButtons::Ok);
        QCOMPARE(box.title, QStringLiteral("Velmarin"));
    }
}

void TestCatalogWindow::pagingDiscardsTheEditsOfThePage()
{
    ProgramFixture programm(gewoehnlicherStart());
    FrmADIF *fenster = katalogOeffnen(programm);
    klicken(fenster, "CbADIFv314");
    cb1(fenster, 0)->click();
    tf(fenster, 1)->setText(QStringLiteral("GEAENDERT"));
    te(fenster, 2)->clear();

    // A round trip right and left rebuilds the page from EditKatalog, so none of the three edits
    // made on the page may survive.
    klicken(fenster, "Cb25FelderNachRechts");
    klicken(fenster, "Cb25FelderNachLinks");
    QVERIFY(!cb1(fenster, 0)->isChecked());
    QCOMPARE(tf(fenster, 1)->text(), QStringLiteral("ADDRESS_INTL"));
    QCOMPARE(te(fenster, 2)->text(), EditKatalog[3].Erlaeuterung);
    QVERIFY(!te(fenster, 2)->text().isEmpty());
}

// The table ends at row 225: the pages from 176 and 201 show what is left of
// it, and the design's page from 225 shows nothing beyond it.
void TestCatalogWindow::pagesNearTheEndOfTheTable()
{
    ProgramFixture programm(gewoehnlicherStart(katalogDatei(225)));
    FrmADIF *fenster = katalogOeffnen(programm);
    programm.boxes.chooseFile(programm.programDir() + QStringLiteral("/ADIF.ini"));
    klicken(fenster, "BtOriginalADIFladen");
    QCOMPARE(beschriftung(fenster, "lblLDS"), QStringLiteral("225"));

    // From page 1 seven steps of 25 reach 176: 1, 26, 51, 76, 101, 126, 151, 176.
    for (int i = 0; i < 7; ++i)
        klicken(fenster, "Cb25FelderNachRechts");
    QCOMPARE(beschriftung(fenster, "lblFFNr"), QStringLiteral("176"));
    // Rows 176 to 225 fill slots 0 to 49, and slots 50 to 74 lie past the table and stay empty.
    QCOMPARE(namen(fenster), feldnamen(176, 50));
    klicken(fenster, "Cb25FelderNachRechts");
    QCOMPARE(beschriftung(fenster, "lblFFNr"), QStringLiteral("201"));
    QCOMPARE(namen(fenster), feldnamen(201, 25));
    klicken(fenster, "Cb25FelderNachRechts");
    // The page from 201 holds the last row, so a further right click reports the end.
    QCOMPARE(programm.boxes.messageTexts(), QStringList({Ende}));
}

void TestCatalogWindow::fileLoadShowsTheFile()
{
    ProgramFixture programm(gewoehnlicherStart());
    FrmADIF *fenster = katalogOeffnen(programm);
    klicken(fenster, "CbADIFv314");

    const QString datei = programm.path(QStringLiteral("dreissig.ini"));
    // The 31st data line tests two rules: these raw bytes must read back as "Grüße", and the comma
    // after "Grüße" stays in the description, because only the first two commas split a line.
    writeFile(datei, katalogDatei(30) + "0,UMLAUT,Gr\xfc\xdf" "e, mit Komma\r\n");
    programm.boxes.chooseFile(datei);
    klicken(fenster, "BtOriginalADIFladen");

    // The open dialog is the first recorded box. Its settings are checked one by one, including
    // the filter in pipe-separated form.
    const ShownBox &dialog = programm.boxes.shown.first();
    QCOMPARE(dialog.kind, ShownBox::Open);
    QCOMPARE(dialog.dialog.title, QStringLiteral("ADIF.INI laden"));
    QCOMPARE(dialog.dialog.initialDir, programm.programDir());
    QCOMPARE(dialog.dialog.filter, QStringLiteral("*.ini (INI-Datei)|*.ini|*.* (alle Dateien)|*.*"));
    QCOMPARE(dialog.dialog.defaultExt, QStringLiteral("ini"));
    QCOMPARE(dialog.dialog.fileName, QStringLiteral("ADIF.ini"));

    // 30 generated rows plus the UMLAUT line give a last row of 31. The page starts again at row
    // 1.
    QCOMPARE(beschriftung(fenster, "lblLDS"), QStringLiteral("31"));
    QCOMPARE(beschriftung(fenster, "lblFFNr"), QStringLiteral("1"));
    QCOMPARE(beschriftung(fenster, "LblHeadline"),
             QStringLiteral("Folgende ADIF-Felder stehen in der ADIF.ini für QSOs zur Verfügung:"));
    QStringList erwartet = feldnamen(1, 30);
    erwartet[30] = QStringLiteral("UMLAUT");
    QCOMPARE(namen(fenster), erwartet);
    QCOMPARE(te(fenster, 30)->text(), QStringLiteral("Grüße, mit Komma"));
    QVERIFY(!cb1(fenster, 30)->isChecked());
    QVERIFY(seiteLeer(fenster, 31));
    // Row 0, the fixed line, is read but not shown.
    QCOMPARE(EditKatalog[0].Erlaeuterung, QStringLiteral("Diese Zeile muss so bleiben!"));
    // Row 32 has no number, so nothing beyond the file's last row was kept.
    QVERIFY(EditKatalog[32].Nr.isEmpty());
    // A good file shows only the dialog, with no message at all.
    QCOMPARE(programm.boxes.messages().size(), 0);
}

// Only the mark's first character counts: '1' ticks, '2' greys, and '0' or any other character
// clears. So "10" ticks.
void TestCatalogWindow::fileLoadShowsMarksAsCheckStates_data()
{
    QTest::addColumn<QByteArray>("zeile");
    QTest::addColumn<int>("zustand");
    QTest::newRow("mark 1 ticks") << QByteArray("1,CALL,x") << int(Qt::Checked);
    QTest::newRow("mark 0 clears") << QByteArray("0,CALL,x") << int(Qt::Unchecked);
    QTest::newRow("mark 2 greys") << QByteArray("2,CALL,x") << int(Qt::PartiallyChecked);
    QTest::newRow("a letter as mark shows clear") << QByteArray("x,CALL,x") << int(Qt::Unchecked);
    QTest::newRow("a blank as mark shows clear") << QByteArray(" ,CALL,x") << int(Qt::Unchecked);
    QTest::newRow("10 counts as its first character") << QByteArray("10,CALL,x") << int(Qt::Checked);
}

void TestCatalogWindow::fileLoadShowsMarksAsCheckStates()
{
    QFETCH(QByteArray, zeile);
    QFETCH(int, zustand);
    ProgramFixture programm(gewoehnlicherStart());
    FrmADIF *fenster = katalogOeffnen(programm);
    const QString datei = programm.path(QStringLiteral("marke.ini"));
    // KatalogKopf comes before the single data line, so that line becomes row 1 and appears in
    // slot 0.
    writeFile(datei, KatalogKopf + zeile + "\r\n");
    programm.boxes.chooseFile(datei);
    klicken(fenster, "BtOriginalADIFladen");
    QCOMPARE(tf(fenster, 0)->text(), QStringLiteral("CALL"));
    QCOMPARE(int(cb1(fenster, 0)->checkState()), zustand);
}

void TestCatalogWindow::cancelledFileDialogChangesNothing()
{
    ProgramFixture programm(gewoehnlicherStart());
    FrmADIF *fenster = katalogOeffnen(programm);
    // The 1.0 list and one right click set up a state that no reload could produce by chance: the
    // page from 26 of 42 rows.
    klicken(fenster, "CbADIFv1");
    klicken(fenster, "Cb25FelderNachRechts");
    const Katalog vorher = EditKatalog;
    const QString kopf = beschriftung(fenster, "LblHeadline");

    // The fake dialog returns without a file, so the click must leave page, labels and catalogue
    // exactly as they were.
    programm.boxes.cancelFile();
    klicken(fenster, "BtOriginalADIFladen");
    QCOMPARE(programm.boxes.shown.size(), 1);
    QCOMPARE(programm.boxes.messages().size(), 0);
    QCOMPARE(beschriftung(fenster, "lblFFNr"), QStringLiteral("26"));
    QCOMPARE(beschriftung(fenster, "lblLDS"), QStringLiteral("42"));
    QCOMPARE(beschriftung(fenster, "LblHeadline"), kopf);
    // Slot 16 on the page from 26 is row 42, the last row of the 1.0 list.
    QCOMPARE(tf(fenster, 16)->text(), QStringLiteral("VE_PROV"));
    for (std::size_t r = 0; r < vorher.size(); ++r)
        QCOMPARE(EditKatalog[r].Feldname, vorher[r].Feldname);
}

// Each row gives the file's bytes, or sets ordner to put a folder at the path instead. It also
// gives the reason line the message must contain and the icon it must use.
void TestCatalogWindow::faultyFileIsRefusedAndChangesNothing_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<bool>("ordner");
    QTest::addColumn<QString>("grund");
    QTest::addColumn<int>("symbol");

    QTest::newRow("only two lines") << QByteArray("[a]\r\n[b]\r\n") << false
        << "Die Datei endet vor Zeile 3; vor den ADIF-Feldern müssen drei Kommentarzeilen stehen."
        << int(BoxIcon::Exclamation);
    QTest::newRow("a field line with one comma") << KatalogKopf + "1,CALL,x\r\n1,MODE x\r\n" << false
        << "Zeile 6 enthält keine zwei Kommas, wie sie jede Feldzeile braucht (Auswahl,Feldname,Erläuterung)."
        << int(BoxIcon::Exclamation);
    QTest::newRow("an empty line among the fields") << KatalogKopf + "\r\n1,CALL,x\r\n" << false
        << "Zeile 5 enthält keine zwei Kommas, wie sie jede Feldzeile braucht (Auswahl,Feldname,Erläuterung)."
        << int(BoxIcon::Exclamation);
    QTest::newRow("227 data lines") << katalogDatei(226) << false
        << "Zeile 230 ist die 227. Datenzeile; erlaubt sind höchstens 226 Datenzeilen." << int(BoxIcon::Exclamation);
    // "1,NOTES," is 8 characters, and 8 + 32760 = 32768, one more than allowed. Unlike the other
    // faults, this one uses the Critical icon.
    QTest::newRow("a field line one character longer than 32767")
        << KatalogKopf + "1,CALL,x\r\n1,NOTES," + QByteArray(32760, 'x') + "\r\n1,MODE,x\r\n" << false
        << "Zeile 6 ist länger als die erlaubten 32767 Zeichen." << int(BoxIcon::Critical);
    QTest::newRow("a folder chosen as file") << QByteArray() << true
        << "Sie ist keine gewöhnliche Datei, sondern ein Ordner, ein Gerät oder eine Pipe." << int(BoxIcon::Critical);
}

void TestCatalogWindow::faultyFileIsRefusedAndChangesNothing()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(bool, ordner);
    QFETCH(QString, grund);
    QFETCH(int, symbol);

    ProgramFixture programm(gewoehnlicherStart());
    FrmADIF *fenster = katalogOeffnen(programm);
    klicken(fenster, "CbADIFv227");
    const QString kopf = beschriftung(fenster, "LblHeadline");
    const QString datei = programm.path(QStringLiteral("kaputt.ini"));
    if (ordner)
        QDir().mkpath(datei);
    else
        writeFile(datei, inhalt);

    programm.boxes.chooseFile(datei);
    klicken(fenster, "BtOriginalADIFladen");

    const QList<ShownBox> meldungen = programm.boxes.messages();
    QCOMPARE(meldungen.size(), 1);
    QCOMPARE(int(meldungen[0].icon), symbol);
    QCOMPARE(meldungen[0].title, QStringLiteral("ADIF.INI laden"));
    // The message has five lines joined by CRLF, with the path in native form on its own line and
    // the row's reason on the fourth line.
    QCOMPARE(meldungen[0].text.split(QStringLiteral("\r\n")),
             QStringList({"Die Datei", QDir::toNativeSeparators(datei), "kann nicht geladen werden.", grund,
                          "Es wurde nichts geladen; die angezeigten ADIF-Felder bleiben unverändert."}));
    // Row 0 and row 113 still hold the 2.2.7 list's values, so the refused file replaced nothing
    // in the catalogue.
    QCOMPARE(EditKatalog[0].Auswahl, QStringLiteral("2.7.7"));
    QCOMPARE(EditKatalog[113].Feldname, QStringLiteral("WEB"));
    QCOMPARE(beschriftung(fenster, "lblLDS"), QStringLiteral("113"));
    QCOMPARE(beschriftung(fenster, "LblHeadline"), kopf);
    // The page from 1 still ends with row 75 in slot 74, so the page was not redrawn from other
    // data either.
    QCOMPARE(tf(fenster, 74)->text(), EditKatalog[75].Feldname);
}

void TestCatalogWindow::clicksTickAndClearButNeverGrey()
{
    ProgramFixture programm(gewoehnlicherStart());
    FrmADIF *fenster = katalogOeffnen(programm);
    const QString datei = programm.path(QStringLiteral("grau.ini"));
    // Mark 2 is the only way to reach the grey state, since clicks never produce it.
    writeFile(datei, KatalogKopf + "2,CALL,x\r\n");
    programm.boxes.chooseFile(datei);
    klicken(fenster, "BtOriginalADIFladen");

    QCheckBox *marke = cb1(fenster, 0);
    QCOMPARE(marke->checkState(), Qt::PartiallyChecked);
    // With tristate cycling, the third click would give PartiallyChecked. Expecting Checked there
    // shows that clicks alternate only between ticked and clear.
    const QList<Qt::CheckState> folge = {Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Unchecked};
    for (Qt::CheckState erwartet : folge) {
        QTest::mouseClick(marke, Qt::LeftButton);
        QCOMPARE(marke->checkState(), erwartet);
    }
}

void TestCatalogWindow::toolTipShowsTheTextUnderTheMouse_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("name box") << "TF(40)";
    QTest::newRow("description box") << "TE(3)";
}

void TestCatalogWindow::toolTipShowsTheTextUnderTheMouse()
{
    QFETCH(QString, box);
    ProgramFixture programm(gewoehnlicherStart());
    FrmADIF *fenster = katalogOeffnen(programm);
    klicken(fenster, "CbADIFv314");
    QLineEdit *feld = teil<QLineEdit>(fenster, box);
    // Before any mouse move the tool tip is empty, even though the list has put text in the box.
    QCOMPARE(feld->toolTip(), QString());

    mausBewegen(feld);
    // The tool tip takes the box's text at the moment of the move, not at load time.
    QCOMPARE(feld->toolTip(), feld->text());
    QVERIFY(!feld->toolTip().isEmpty());

    // Key_End moves the cursor to the end, so the typed words are appended rather than inserted at
    // the cursor.
    QTest::keyClick(feld, Qt::Key_End);
    QTest::keyClicks(feld, QStringLiteral(" und mehr"));
    mausBewegen(feld);
    QVERIFY(feld->toolTip().endsWith(QStringLiteral(" und mehr")));

    feld->clear();
    // After the box is cleared, a move sets an empty tool tip again.
    mausBewegen(feld);
    QCOMPARE(feld->toolTip(), QString());
}

void TestCatalogWindow::programEndsWithItsLastVisibleWindow_data()
{
    QTest::addColumn<bool>("katalogOffen");
    QTest::newRow("main window closed after a first start, catalogue never opened") << false;
    QTest::newRow("main window closed first, catalogue window last") << true;
}

// Runs the program's event loop: closing the main window ends the program
// only when no catalogue window is left open.
void TestCatalogWindow::programEndsWithItsLastVisibleWindow()
{
    QFETCH(bool, katalogOffen);
    // A first start with no "ADIF.ini" reports the loaded list's last row through a message before
    // the window shows.
    ProgramFixture programm; // a first start: a list reported its last row
    programm.window->show();
    if (katalogOffen)
        katalogOeffnen(programm);
    // The report left no hidden window behind.
    QCOMPARE(KatalogFenster() != nullptr, katalogOffen);

    // The signal's handler fills these two values, which are checked once the event loop has
    // ended.
    int letzteFensterZu = 0;
    bool katalogNochSichtbar = false;
    // Both connections and both timers use kontext, so they are released when this test returns.
    QObject kontext;
    connect(qApp, &QGuiApplication::lastWindowClosed, &kontext, [&] {
        ++letzteFensterZu;
        katalogNochSichtbar = KatalogFenster() && KatalogFenster()->isVisible();
    });
    // Zero-delay timers run only once exec has started. The main window closes first, and only a
    // later loop pass closes the catalogue window.
    QTimer::singleShot(0, &kontext, [&] {
        programm.window->close();
        QTimer::singleShot(0, &kontext, [] {
            if (KatalogFenster())
                KatalogFenster()->close();
        });
    });
    // Only a guard against a program that would never end.
    QTimer waechter;
    // exit(1) makes the check of exec's result fail, instead of leaving the test hanging.
    connect(&waechter, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    waechter.start(30000);

    // exec returns 0 only if the application quit by itself after its last window closed.
    QCOMPARE(QCoreApplication::exec(), 0);
    // The signal must fire exactly once, and only when no catalogue window was visible any more.
    QCOMPARE(letzteFensterZu, 1);
    QVERIFY(!katalogNochSichtbar);
}

// QTEST_MAIN builds the application object and runs every slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestCatalogWindow)
#include "test_catalogwindow.moc"
