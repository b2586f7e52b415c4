/*
 * Checks the main window as the program builds it. The tests cover each named control's twip-based
 * placement, text, tool tip, back colour and visibility, the menu bar and its file commands, the
 * empty start page and separator list, the fixed window size, the fonts and colours of the notes,
 * and that record-number cells refuse typing. Every test builds its own ProgramFixture and finds
 * controls by object name through program.control. The global flags and LogTab are read straight
 * after the fixture is constructed.
 */
#include "platform/Controls.h"
#include "platform/VbColor.h"
#include "support/ProgramFixture.h"
#include "table/ModMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// Reads the visible text of the widget kinds the table rows name: label text, then button text,
// then line-edit text, then a combo box's current text. A QCheckBox is a QAbstractButton, so the
// row marks are read through their button text. Any other widget gives an empty string, so a row
// that expects "" passes for such a widget as well as for an empty one.
QString textOf(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    return QString();
}

const QString CRLF = QStringLiteral("\r\n");

} // namespace

// Each private slot runs as one Qt Test function; a slot ending in _data feeds table rows to the
// slot of the same name without that suffix.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void controlIsPlaced_data();
    void controlIsPlaced();
    void menuBarHoldsTheCommands();
    void startState();
    void windowKeepsItsSize();
    void fontsOfTheNotes_data();
    void fontsOfTheNotes();
    void recordNumberCellsAreReadOnly();
};

// Columns: the object name for program.control, the geometry in twips, the text as textOf reads
// it, the tool tip, the back colour and whether the control is shown.
void TestMainWindow::controlIsPlaced_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<quint32>("back");
    QTest::addColumn<bool>("visible");

    // A back colour of 0 skips the colour check in controlIsPlaced, so the labels, whose colour is
    // not pinned, use it.
    const quint32 none = 0;
    QTest::newRow("heading") << "Label3" << QRect(60, 0, 18795, 285)
        << "Mindestens die ADIF-Felder QSO_DATE, CALL, BAND or FREQ, MODE, RST_RCVD, RST_SENT und TIME_ON sind erforderlich, um ein QSO eindeutig zu definieren."
        << "" << none << true;
    QTest::newRow("loaded file label") << "Label6" << QRect(60, 240, 1755, 195) << "Geladene Log-Datei:" << "" << none << true;
    QTest::newRow("loaded file, empty at start") << "LblLogfile" << QRect(1800, 240, 16095, 195) << "" << "" << none << true;
    QTest::newRow("first column button") << "CbFirstSp" << QRect(720, 480, 1215, 315) << "<  Zur 1. Spalte" << "" << quint32(0x80FFFF) << true;
    QTest::newRow("10 left") << "CbTab10Links" << QRect(2040, 480, 1935, 315) << "<  10 Spalten nach links" << "" << quint32(0x80FFFF) << true;
    QTest::newRow("1 left") << "CbTab1Links" << QRect(4080, 480, 1755, 315) << "<  1 Spalte nach links" << "" << quint32(0x80FFFF) << true;
    QTest::newRow("1 right") << "CbTab1Rechts" << QRect(12240, 480, 1815, 315) << "1 Spalte nach rechts  >" << "" << quint32(0x80FFFF) << true;
    QTest::newRow("10 right") << "CbTab10Rechts" << QRect(14160, 480, 1995, 315) << "10 Spalten nach rechts  >" << "" << quint32(0x80FFFF) << true;
    // The trailing blank is part of the expected caption; QCOMPARE on QString fails on any extra
    // or missing space, here and in every text and tool tip below.
    QTest::newRow("last column, trailing blank") << "CbLastSp" << QRect(16260, 480, 1575, 315) << "Zur letzten Spalte > " << "" << quint32(0x80FFFF) << true;
    QTest::newRow("separator label") << "Label2" << QRect(6360, 540, 3675, 195) << "Vorhandenen Datensatztrenner auswählen:" << "" << none << true;
    QTest::newRow("separator selector, light blue") << "CbTrenn" << QRect(10020, 480, 1815, 315) << "" << "" << quint32(0xFFC0C0) << true;
    QTest::newRow("first column number") << "Lbl1SpNr" << QRect(360, 600, 255, 195) << "1" << "SpaltenNr in der 1. Spalte" << none << true;
    QTest::newRow("column count") << "LblAnzSp" << QRect(17940, 600, 255, 195) << "39" << "Anzahl Spalten in Quelldatei" << none << true;
    // Hidden controls still have their geometry, text and tool tip checked; only the last
    // comparison expects isVisible to be false.
    QTest::newRow("ADIF version caption, hidden") << "LblADIFVerT" << QRect(60, 780, 675, 195) << "ADIF-Ver.:" << "" << none << false;
    QTest::newRow("ADIF version, hidden") << "LblADIFVer" << QRect(60, 960, 615, 195) << "" << "Die ADIF-version der momentan geladenen ADI-Datei." << none << false;
    // Selector 1's tool tip ends in a blank that selector 15's lacks, so the two rows pin two
    // different texts.
    QTest::newRow("selector 1, tool tip with a blank") << "CbSp1(1)" << QRect(720, 840, 1215, 345) << ""
        << "ADIF-Feld auswählen. Wenn das Feld leer ist, wird die Spalte nicht konvertiert! " << vbWindowBackground << true;
    // Selectors step 1140 twips to the right per page column: selector 15 sits at 720 + 1140 * 14
    // = 16680.
    QTest::newRow("selector 15") << "CbSp1(15)" << QRect(720 + 1140 * 14, 840, 1215, 345) << ""
        << "ADIF-Feld auswählen. Wenn das Feld leer ist, wird die Spalte nicht konvertiert!" << vbWindowBackground << true;
    QTest::newRow("header lock") << "BtADIFZeileSperrenFrei" << QRect(17940, 840, 1035, 315) << "ADIF-Namen"
        << "Die ADIF-Felder der obersten Zeile sind  jetzt gesperrt. Zum Entsperren Klicken." << quint32(0x80C0FF) << true;
    QTest::newRow("header save, hidden") << "BtADIFNamenSpeichern" << QRect(18240, 300, 735, 495) << "ADIF-N speichern"
        << "Spaltennamen (ADIF-Namen) speichern" << quint32(0x80FF80) << false;
    // Index 0 of a txtZ row is the record-number cell, placed at x 60 and narrower than the data
    // cells, which start at x 720 like the selectors.
    QTest::newRow("record number cell of row 1") << "txtZ1(0)" << QRect(60, 1200, 615, 285) << "" << "" << vbButtonFace << true;
    QTest::newRow("data cell row 1 column 1") << "txtZ1(1)" << QRect(720, 1200, 1155, 285) << "" << "" << vbWindowBackground << true;
    // Rows step 300 twips down: row 15 sits at 1200 + 300 * 14 = 5400, and column 15 at 16680, as
    // for the selectors.
    QTest::newRow("data cell row 15 column 15") << "txtZ15(15)" << QRect(720 + 1140 * 14, 1200 + 300 * 14, 1155, 285) << "" << "" << vbWindowBackground << true;
    QTest::newRow("record number cell of row 15") << "txtZ15(0)" << QRect(60, 1200 + 300 * 14, 615, 285) << "" << "" << vbButtonFace << true;
    QTest::newRow("row mark 1") << "CbLM(1)" << QRect(17940, 1200, 255, 255) << ""
        << "Wenn aktiviert, kann gesamter Datensatz (die ganze Zeile) gelöscht werden" << vbButtonFace << true;
    QTest::newRow("row mark 15") << "CbLM(15)" << QRect(17940, 1200 + 300 * 14, 255, 255) << ""
        << "Wenn aktiviert, kann gesamter Datensatz (die ganze Zeile) gelöscht werden" << vbButtonFace << true;
    QTest::newRow("mark all") << "btLMS" << QRect(17940, 5760, 255, 255) << "" << "Alle Löschmarkierungen setzten/entfernen" << quint32(0x8080FF) << true;
    QTest::newRow("delete rows, hidden") << "BtDelZ" << QRect(18300, 3180, 675, 495) << "C" << "Markierte Zeilen löschen" << quint32(0x8080FF) << false;
    QTest::newRow("first record") << "Cb1DS" << QRect(18300, 1200, 675, 255) << "1.DS" << "Zum 1. DS" << quint32(0xFFFF00) << true;
    QTest::newRow("back 100") << "Cb100Z" << QRect(18300, 1560, 675, 255) << "-100" << "100 DS zurück" << quint32(0xFFFF00) << true;
    QTest::newRow("forward 1") << "Cb1W" << QRect(18300, 4320, 675, 255) << "+1" << "1 DS weiter" << quint32(0xFFFF00) << true;
    QTest::newRow("last record") << "CbLDS" << QRect(18300, 5400, 675, 255) << "L. DS" << "Zum letzten DS" << quint32(0xFFFF00) << true;
    QTest::newRow("last record number") << "LblLDSNr" << QRect(60, 5760, 615, 195) << "0" << "Nr des letzten DS" << none << true;
    // Label4 is indexed from 0, so its fifteen frames run 0 to 14, while the selectors, cells and
    // marks above run 1 to 15.
    QTest::newRow("first column frame") << "Label4(0)" << QRect(720, 5700, 1155, 675) << "" << "" << none << true;
    QTest::newRow("last column frame") << "Label4(14)" << QRect(720 + 1140 * 14, 5700, 1155, 675) << "" << "" << none << true;
    // The swap buttons are named by the pair of page columns they sit between; Cb0V1 and Cb15V16
    // stand at the page's edges, and their tool tips are the ones that speak of a neighbouring
    // column that may be missing.
    QTest::newRow("swap left of the page") << "Cb0V1" << QRect(780, 5760, 375, 255) << "<"
        << "Vertauscht die beiden Spalten miteinander, falls es eine vorherige Spalte gibt." << quint32(0x80FFFF) << true;
    QTest::newRow("swap 1 and 2") << "Cb1V2" << QRect(1440, 5760, 855, 255) << "> <" << "Vertauscht die beiden Spalten miteinander" << quint32(0x80FFFF) << true;
    // Swap buttons differ in width (855, 915, 795 twips) and in tool tip, so each of these rows
    // fixes its own.
    QTest::newRow("swap 2 and 3, wider") << "Cb2V3" << QRect(2580, 5760, 915, 255) << "> <" << "Spalte um 1 Spalte nach rechts verschieben" << quint32(0x80FFFF) << true;
    QTest::newRow("swap 11 and 12, narrower") << "Cb11V12" << QRect(12840, 5760, 795, 255) << "> <" << "Spalte um 1 Spalte nach rechts verschieben" << quint32(0x80FFFF) << true;
    QTest::newRow("swap right of the page") << "Cb15V16" << QRect(17340, 5760, 495, 255) << "     > "
        << "Vertauscht die beiden Spalten miteinander, falls es eine nächste Spalte gibt" << quint32(0x80FFFF) << true;
    QTest::newRow("column delete 1") << "CbCsp(1)" << QRect(1140, 6060, 315, 255) << "C"
        << "Diese Spalte löschen, die weiter rechts liegenden Spalten werden um eine Spalte nach links verschoben." << quint32(0x8080FF) << true;
    QTest::newRow("column delete 15") << "CbCsp(15)" << QRect(1140 + 1140 * 14, 6060, 315, 255) << "C" << "Diese Spalte löschen" << quint32(0x8080FF) << true;
    QTest::newRow("limits note") << "Label5" << QRect(720, 6420, 16215, 255)
        << "Das QuellLog (TXT-/CSV-/ASCII-Log) darf maximal 65000 Logeinträge mit maximal 225 verschiedenen ADIF-Feldern haben!" << "" << none << true;
    QTest::newRow("commit, hidden") << "BtSpeichern" << QRect(17820, 6480, 1155, 675) << "Tabelleninhalt wird nur intern gespeichert"
        << "Geänderte Tabelleneinträge und getauschte/gelöschte Spalten werden intern speichern. Für dauerhaftes Speichern benutzen Sie anschließend das ASCII-Dateiformat über den Menüeintrag Datei!"
        << quint32(0x80FF80) << false;
    QTest::newRow("saving note, blanks and typo kept") << "Label7" << QRect(60, 6660, 17715, 555)
        << "Das Ändern der Spaltenüberschriften (ADIF-Felder), das Ändern der Datenfelder sowie das Vertauschen von Spalten einchließlich das Löschen von Zeilen erfolgt zunächst nur  innerhalb der Anwendung! Um die Änderung der Quelldaten dauerhaft zu machen, muss die Quelldatei noch als ASCII-Datei (eine Text-Datei) gespeichert werden. So ist die Log-Datei zu einem späteren Zeitpunkt weiter zu bearbeiten und ins ADIF-Format zu transformieren.  "
        << "" << none << true;
}

// The window is shown first because isVisible is false for every widget of a window that is not
// shown, which would make each row expecting a visible control fail.
void TestMainWindow::controlIsPlaced()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(quint32, back);
    QFETCH(bool, visible);

    ProgramFixture program;
    program.window->show();
    QWidget *w = program.control(name);
    // Each twip value is converted on its own, so rounding happens per coordinate and per extent,
    // not on the right or bottom edge.
    QCOMPARE(w->geometry(), QRect(twipsToPixels(twips.x()), twipsToPixels(twips.y()),
                                  twipsToPixels(twips.width()), twipsToPixels(twips.height())));
    QCOMPARE(textOf(w), text);
    QCOMPARE(w->toolTip(), toolTip);
    // The colour is read only where the row names one; rows with 0 leave it untested.
    if (back != 0)
        QCOMPARE(backColor(w), back);
    QCOMPARE(w->isVisible(), visible);
}

// The bar holds exactly two entries. The second is a plain action with no submenu, named
// menADIF_Feld, and the first carries the file commands.
void TestMainWindow::menuBarHoldsTheCommands()
{
    ProgramFixture program;
    const QList<QAction *> bar = program.window->menuBar()->actions();
    QCOMPARE(bar.size(), 2);
    QCOMPARE(bar[0]->text(), QStringLiteral("Datei"));
    QCOMPARE(bar[1]->text(), QStringLiteral("ADIF-Felder editieren"));
    QCOMPARE(bar[1]->objectName(), QStringLiteral("menADIF_Feld"));
    QVERIFY(!bar[1]->menu());

    const QList<QAction *> datei = bar[0]->menu()->actions();
    // Object names and texts are compared in this order, so inserting, removing or reordering an
    // entry breaks the test. No separator may stand between the entries, and the ASCII open entry
    // keeps its run of trailing blanks.
    const QList<QPair<QString, QString>> expected = {
        {"menADI_open", "*.ADI-Datei öffnen"},
        {"menASCII_open", "*.ASCII-Datei öffnen                      "},
        {"menCSV_open", "*.CSV-Datei öffnen"},
        {"menTXT_open", "*.TXT-Datei öffnen"},
        {"menADISpeichern", "Daten als ADI-Log abspeichern"},
        {"menASCIIspeichern", "Daten als ASCII-Datei abspeichern"},
        {"menCSVSpeichern", "Daten als CSV-Log abspeichern"},
        {"menTXTspeichern", "Daten als TXT-Log abspeichern"},
    };
    QCOMPARE(datei.size(), expected.size());
    for (int i = 0; i < datei.size(); ++i) {
        QCOMPARE(datei[i]->objectName(), expected[i].first);
        QCOMPARE(datei[i]->text(), expected[i].second);
        QVERIFY(!datei[i]->isSeparator());
    }
}

// Checks the constructed window without showing it or loading a log.
void TestMainWindow::startState()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    QCOMPARE(f.windowTitle(), QStringLiteral("   Velmarin"));
    // Row 1's record-number cell is still empty before any drawing, although drawings fill it
    // later.
    QCOMPARE(f.txtZ[1][0]->text(), QString());
    for (int k = 1; k <= 15; ++k) {
        // All fifteen selectors start locked and empty, all fifteen row marks unchecked, and every
        // one of the 15 by 15 data cells empty.
        QVERIFY(f.CbSp1[k]->isLocked());
        QCOMPARE(f.CbSp1[k]->currentText(), QString());
        QVERIFY(!f.CbLM[k]->isChecked());
        for (int r = 1; r <= 15; ++r)
            QCOMPARE(f.txtZ[r][k]->text(), QString());
    }
    // The four global flags start false, and LogTab's row 0, the row the selectors show, is empty
    // at column 1.
    QVERIFY(!TabelleGeaendert && !TabelleWirdGefuellt && !SpaltenkopfGeaendert && !SpaltenkopfWirdGefuellt);
    QCOMPARE(LogTab.cell(0, 1), QString());

    QStringList separators;
    for (int i = 0; i < f.CbTrenn->count(); ++i)
        separators << f.CbTrenn->itemText(i);
    // Eight separator choices are expected in exactly this order, the last written as the text
    // [TAB]. currentText is still empty at start.
    QCOMPARE(separators, QStringList({"Komma ,", "Semikolon ;", "Doppelpunkt :", "Schrägstrich /",
                                      "Backslash \\", "Senkrechter Strich |", "#", "[TAB]"}));
    QCOMPARE(f.CbTrenn->currentText(), QString());
    // No message box is shown while the window is built.
    QVERIFY(program.boxes.shown.isEmpty());
}

// The wait for exposure ensures the recorded size is that of the shown window. A resize by +200
// and -100 must leave it unchanged, so the window keeps a fixed size.
void TestMainWindow::windowKeepsItsSize()
{
    ProgramFixture program;
    program.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(program.window.get()));
    const QSize size = program.window->size();
    program.window->resize(size.width() + 200, size.height() - 100);
    QCOMPARE(program.window->size(), size);
    // The central widget, which in a QMainWindow excludes the menu bar, must measure 19080 by 7260
    // twips, each converted as in controlIsPlaced.
    QCOMPARE(program.window->centralWidget()->size(), QSize(twipsToPixels(19080), twipsToPixels(7260)));
}

// pixels is compared with QFont::pixelSize, which is -1 for a font whose size was set in points,
// so the program must set these sizes in pixels.
void TestMainWindow::fontsOfTheNotes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    // fore is the foreground colour; 0 skips the check, which the selector row uses so that only
    // its font is tested.
    QTest::addColumn<quint32>("fore");
    QTest::newRow("heading") << "Label3" << "Arial" << 13 << true << quint32(0xC00000);
    QTest::newRow("maker's line") << "Label1" << "Arial Narrow" << 11 << false << quint32(0x404040);
    QTest::newRow("loaded file") << "LblLogfile" << "Arial" << 11 << true << quint32(0xC00000);
    QTest::newRow("limits note") << "Label5" << "Arial" << 13 << true << quint32(0xC00000);
    QTest::newRow("saving note, dark red") << "Label7" << "Arial Narrow" << 13 << true << quint32(0xC0);
    QTest::newRow("selector") << "CbSp1(4)" << "Arial Narrow" << 11 << false << quint32(0);
}

// The window is not shown here; font and colour are read from the widgets as constructed.
void TestMainWindow::fontsOfTheNotes()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(quint32, fore);
    ProgramFixture program;
    QWidget *w = program.control(name);
    QCOMPARE(w->font().family(), family);
    QCOMPARE(w->font().pixelSize(), pixels);
    QCOMPARE(w->font().bold(), bold);
    if (fore != 0)
        QCOMPARE(foreColor(w), fore);
}

// The window is shown so the key clicks reach a visible box. Typing "12" into row 4's
// record-number cell must leave it empty and must not set TabelleGeaendert.
void TestMainWindow::recordNumberCellsAreReadOnly()
{
    ProgramFixture program;
    program.window->show();
    QLineEdit *nummer = program.control<QLineEdit>(QStringLiteral("txtZ4(0)"));
    QVERIFY(nummer->isReadOnly());
    QTest::keyClicks(nummer, QStringLiteral("12"));
    QCOMPARE(nummer->text(), QString());
    QVERIFY(!TabelleGeaendert);
}

// QTEST_MAIN supplies main with the application object the widgets need; the .moc include below is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
