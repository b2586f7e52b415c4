/*
 * Tests the catalogue window's save button. A save writes ADIF.ini in the program folder, takes
 * the saved rows into IniKatalog, and refills the main window's selectors CbSp1(1) to CbSp1(15)
 * with the blank entry and the ticked field names. The file holds three comment lines, the fixed
 * line for row 0, and one line "mark,name,description" per row up to the first row without a name,
 * all in Windows-1252 with CR LF ends. Rows on the page on display come from the window and the
 * others from EditKatalog, which the save leaves as loaded. A save with no field, with entries
 * past row 225, or with a row that would not read back is refused before anything changes, and a
 * link is followed to the file it leads to.
 */
#include "catalogue/FrmADIF.h"
#include "catalogue/Kataloge.h"
#include "platform/VbColor.h"
#include "support/CatalogueWindow.h"
#include "support/ProgramFixture.h"
#include "table/ModMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

namespace {

// The three comment lines a save writes, in Windows-1252 bytes and ending in CR LF.
const QByteArray KommentareGespeichert =
    "[INI-DATEI FUER ADIF-FELDER]\r\n"
    "[Als Datensatztrenner m\xfcssen zwei Kommas stehen]\r\n"
    "[Die folgende Zeile    1, ,Diese Zeile muss so bleiben!    darf nicht ge\xe4ndert werden!]\r\n";
// Row 0 as it is written: ticked, with a single blank as its name.
const QByteArray Festzeile = "1, ,Diese Zeile muss so bleiben!\r\n";

const QString Erfolg = QStringLiteral("Die ADIF.ini wurde erfolgreich aktualisiert und gespeichert.\r\n"
                                      "Die Änderugen wurden auch im Hauptformular aktualisiert.");

QString iniPfad(const ProgramFixture &programm)
{
    return programm.programDir() + QStringLiteral("/ADIF.ini");
}

// Splits at LF, drops the empty piece after the final line end, and chops one byte from each line
// as its CR. That holds only when every line ends in CR LF, which the tests check separately by
// counting.
QList<QByteArray> dateiZeilen(const ProgramFixture &programm)
{
    QList<QByteArray> zeilen = readFile(iniPfad(programm)).split('\n');
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    for (QByteArray &zeile : zeilen)
        zeile.chop(1); // the CR
    return zeilen;
}

// The main window's selector for column k, where k runs from 1 to 15 in these tests.
QComboBox *selektor(const ProgramFixture &programm, int k)
{
    return programm.control<QComboBox>(QStringLiteral("CbSp1(%1)").arg(k));
}

// The blank entry and the names of the ticked rows of a catalogue, in row order.
QStringList angehakt(const Katalog &katalog)
{
    // Only a mark of "1" counts, so a greyed row saved as "2" is not offered.
    QStringList namen;
    for (const KatalogZeile &zeile : katalog)
        if (zeile.Auswahl == QLatin1String("1"))
            namen << zeile.Feldname;
    return namen;
}

void speichern(FrmADIF *fenster)
{
    klicken(fenster, "btINISpeichern");
}

// Texts typed into the slots of a page, by slot.
using Texte = QMap<int, QString>;

// What stands in the catalogue's place, where a file cannot go.
enum ImWeg { OrdnerStattDatei, VerknuepfungAufOrdner, VerknuepfungAufPipe };

} // namespace

class TestCatalogueSave : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void savingAListUnchanged_data();
    void savingAListUnchanged();
    void theLastPageOfAShortListSavesEmptyRows();
    void onlyThePageOnDisplayIsTakenFromTheWindow();
    void newFieldTypedAfterTheLastRow();
    void emptiedNameEndsTheFileButNotTheLists();
    void rowsAreWrittenAsTheyStand_data();
    void rowsAreWrittenAsTheyStand();
    void selectorKeepsATextThatIsNoLongerOffered();
    void twoSavesWriteTheSameFile();
    void failedWriteIsReportedAndNotAsSuccess_data();
    void failedWriteIsReportedAndNotAsSuccess();
    void savingAfterClosingTheMainWindow();
    void startWithoutRowZeroSavesAWholeCatalogue_data();
    void startWithoutRowZeroSavesAWholeCatalogue();
    void saveWithoutAFieldIsRefused_data();
    void saveWithoutAFieldIsRefused();
    void linkedCatalogueIsReplacedWhereItLeads_data();
    void linkedCatalogueIsReplacedWhereItLeads();
    void pageReachingPastTheTable_data();
    void pageReachingPastTheTable();
    void rowThatWouldNotReadBackIsRefused_data();
    void rowThatWouldNotReadBackIsRefused();
};

// Deletes the catalogue window after each test or data row, so that the next one opens a fresh
// window.
void TestCatalogueSave::cleanup()
{
    delete KatalogFenster();
}

void TestCatalogueSave::savingAListUnchanged_data()
{
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<int>("felder");
    QTest::addColumn<int>("anzahlAngeboten");
    QTest::addColumn<QStringList>("dabei");
    QTest::addColumn<QStringList>("nichtDabei");

    // felder is the number of rows the list fills, and anzahlAngeboten how many of them are
    // ticked; the selectors offer one entry more, for the blank.
    QTest::newRow("ADIF 3.1.4") << "CbADIFv314" << 165 << 31 << QStringList{"QSO_DATE", "TIME_ON", "WWFF_REF"}
                                << QStringList{"ADDRESS"};
    QTest::newRow("ADIF 2.2.7 offers QSO_DATE but no times") << "CbADIFv227" << 113 << 31
                                << QStringList{"QSO_DATE"} << QStringList{"TIME_ON", "TIME_OFF"};
    QTest::newRow("ADIF 1.0 offers both times") << "CbADIFv1" << 42 << 27
                                << QStringList{"QSO_DATE", "TIME_ON", "TIME_OFF"} << QStringList{"VE_PROV"};
}

void TestCatalogueSave::savingAListUnchanged()
{
    QFETCH(QString, knopf);
    QFETCH(int, felder);
    QFETCH(int, anzahlAngeboten);
    QFETCH(QStringList, dabei);
    QFETCH(QStringList, nichtDabei);

    // Starts from a catalogue of 200 rows, more than any list has, so rows past the list must come
    // back empty after the save.
    ProgramFixture programm(gewoehnlicherStart(katalogDatei(200)));
    // Texts typed into two selectors before the save; they must survive the refill.
    selektor(programm, 1)->setEditText(QStringLiteral("CALL"));
    selektor(programm, 2)->setEditText(QStringLiteral("F7"));
    FrmADIF *fenster = katalogOeffnen(programm);
    klicken(fenster, qPrintable(knopf));
    speichern(fenster);

    // The catalogue: the list, nothing of the earlier file behind it.
    for (int r = 1; r <= felder; ++r) {
        QCOMPARE(IniKatalog[std::size_t(r)].Feldname, EditKatalog[std::size_t(r)].Feldname);
        QCOMPARE(IniKatalog[std::size_t(r)].Auswahl, EditKatalog[std::size_t(r)].Auswahl);
        QCOMPARE(IniKatalog[std::size_t(r)].Erlaeuterung, EditKatalog[std::size_t(r)].Erlaeuterung);
    }
    // Both the row right after the list and the table's last row, 225, are emptied.
    QVERIFY(IniKatalog[std::size_t(felder) + 1].Feldname.isEmpty());
    QVERIFY(IniKatalog[225].Feldname.isEmpty());
    // Row 0 and the numbers stay as the start-up read them.
    QCOMPARE(IniKatalog[0].Auswahl, QStringLiteral("1"));
    QCOMPARE(IniKatalog[0].Feldname, QStringLiteral(" "));
    QCOMPARE(IniKatalog[150].Nr, QStringLiteral("150"));

    // The file: the save's comment lines in Windows-1252, the fixed line, the fields.
    const QByteArray datei = readFile(iniPfad(programm));
    QVERIFY(datei.startsWith(KommentareGespeichert + Festzeile));
    const QList<QByteArray> zeilen = dateiZeilen(programm);
    // Three comment lines, the fixed line and one line per row; counting CR LF and LF alike shows
    // that every LF belongs to a CR LF.
    QCOMPARE(zeilen.size(), 4 + felder);
    QCOMPARE(datei.count("\r\n"), 4 + felder);
    QCOMPARE(datei.count('\n'), 4 + felder);
    // Index 3 + r holds row r, so index 4 is row 1.
    QCOMPARE(zeilen[4], "0,ADDRESS," + EditKatalog[1].Erlaeuterung.toLatin1());

    // Every selector offers the ticked fields and keeps its text.
    QStringList erwartet = angehakt(IniKatalog);
    QCOMPARE(erwartet.size(), anzahlAngeboten + 1);
    QCOMPARE(erwartet.first(), QStringLiteral(" "));
    for (const QString &name : dabei)
        QVERIFY2(erwartet.contains(name), qPrintable(name));
    for (const QString &name : nichtDabei)
        QVERIFY2(!erwartet.contains(name), qPrintable(name));
    // All fifteen selectors get the same list.
    for (int k = 1; k <= 15; ++k)
        QCOMPARE(angeboten(selektor(programm, k)), erwartet);
    QCOMPARE(selektor(programm, 1)->currentText(), QStringLiteral("CALL"));
    QCOMPARE(selektor(programm, 2)->currentText(), QStringLiteral("F7"));
    QCOMPARE(selektor(programm, 3)->currentText(), QString());
    // The save marks nothing in the header row.
    QVERIFY(!SpaltenkopfGeaendert);
    QCOMPARE(backColor(selektor(programm, 1)), vbWindowBackground);
    QVERIFY(!programm.window->BtADIFNamenSpeichern->isVisibleTo(programm.window.get()));

    const QList<ShownBox> meldungen = programm.boxes.messages();
    QCOMPARE(meldungen.size(), 1);
    QCOMPARE(meldungen[0].text, Erfolg);
    QCOMPARE(meldungen[0].icon, BoxIcon::Information);
    QCOMPARE(meldungen[0].buttons, BoxButtons::Ok);
    QCOMPARE(meldungen[0].title, QStringLiteral("ADIF.ini aktualisiert"));
    // Nothing of the window changes.
    QCOMPARE(teil<QLabel>(fenster, QStringLiteral("lblFFNr"))->text(), QStringLiteral("1"));
    QCOMPARE(EditKatalog[0].Feldname, QStringLiteral("ADIF-Feld"));
}

void TestCatalogueSave::theLastPageOfAShortListSavesEmptyRows()
{
    ProgramFixture programm(gewoehnlicherStart(katalogDatei(200)));
    FrmADIF *fenster = katalogOeffnen(programm);
    klicken(fenster, "CbADIFv1");
    // ADIF 1.0 has 42 rows. Paging right shows the page from row 26, whose slots reach row 100.
    klicken(fenster, "Cb25FelderNachRechts");
    speichern(fenster);

    QCOMPARE(IniKatalog[42].Feldname, QStringLiteral("VE_PROV"));
    // Empty slots on display are saved as unticked rows with mark "0", while row 101, off the
    // page, is left with empty strings.
    for (std::size_t r : {43u, 100u}) {
        QCOMPARE(IniKatalog[r].Auswahl, QStringLiteral("0"));
        QCOMPARE(IniKatalog[r].Feldname, QString());
        QCOMPARE(IniKatalog[r].Erlaeuterung, QString());
    }
    QCOMPARE(IniKatalog[101].Auswahl, QString());
    const QList<QByteArray> zeilen = dateiZeilen(programm);
    // The file still ends at row 42, since row 43 has no name.
    QCOMPARE(zeilen.size(), 4 + 42);
    QCOMPARE(zeilen.last(), "0,VE_PROV,2-letter abbreviations: AB, BC, MB, NB, NF, NS, NT, ON, PE, QC, SK, YT");
}

void TestCatalogueSave::onlyThePageOnDisplayIsTakenFromTheWindow()
{
    ProgramFixture programm(gewoehnlicherStart(katalogDatei(3)));
    FrmADIF *fenster = katalogOeffnen(programm);
    klicken(fenster, "CbADIFv227");
    // The tick on row 1 is lost by paging away, because off-page rows come from EditKatalog and
    // not from the slots.
    cb1(fenster, 0)->click();                       // ADDRESS, then paged away
    klicken(fenster, "Cb25FelderNachRechts");
    cb1(fenster, 0)->click();                       // row 26, EQ_CALL, on display
    te(fenster, 1)->setText(QStringLiteral("neu")); // row 27
    speichern(fenster);

    QCOMPARE(IniKatalog[1].Auswahl, QStringLiteral("0"));
    QCOMPARE(IniKatalog[26].Feldname, QStringLiteral("EQ_CALL"));
    QCOMPARE(IniKatalog[26].Auswahl, QStringLiteral("1"));
    QCOMPARE(IniKatalog[27].Erlaeuterung, QStringLiteral("neu"));
    QVERIFY(angeboten(selektor(programm, 9)).contains(QStringLiteral("EQ_CALL")));
    QVERIFY(!angeboten(selektor(programm, 9)).contains(QStringLiteral("ADDRESS")));
    // Row 26's line stands at index 4 + 25.
    QCOMPARE(dateiZeilen(programm)[4 + 25], QByteArray("1,EQ_CALL,") + EditKatalog[26].Erlaeuterung.toLatin1());
    // The working catalogue keeps the rows as loaded.
    QCOMPARE(EditKatalog[26].Auswahl, QStringLiteral("0"));
    QVERIFY(EditKatalog[27].Erlaeuterung != QStringLiteral("neu"));
}

void TestCatalogueSave::newFieldTypedAfterTheLastRow()
{
    ProgramFixture programm(gewoehnlicherStart(katalogDatei(3)));
    FrmADIF *fenster = katalogOeffnen(programm);
    klicken(fenster, "CbADIFv1");
    // Slot 42 of the page from row 1 is row 43, the first row after ADIF 1.0's 42; naming it adds
    // one line, and the new field goes last in every selector.
    tf(fenster, 42)->setText(QStringLiteral("MY_NEW"));
    cb1(fenster, 42)->click();
    speichern(fenster);

    const QList<QByteArray> zeilen = dateiZeilen(programm);
    QCOMPARE(zeilen.size(), 4 + 43);
    QCOMPARE(zeilen.last(), QByteArray("1,MY_NEW,"));
    for (int k : {1, 15})
        QCOMPARE(angeboten(selektor(programm, k)).last(), QStringLiteral("MY_NEW"));
}

void TestCatalogueSave::emptiedNameEndsTheFileButNotTheLists()
{
    ProgramFixture programm(gewoehnlicherStart(katalogDatei(3)));
    FrmADIF *fenster = katalogOeffnen(programm);
    klicken(fenster, "CbADIFv1");
    QCOMPARE(tf(fenster, 9)->text(), QStringLiteral("CQZ"));
    tf(fenster, 9)->clear(); // row 10, ticked
    speichern(fenster);

    // The file stops before row 10, so only rows 1 to 9 are written. The lists still hold all 27
    // ticked rows, with row 10 as an empty name, plus the blank.
    const QList<QByteArray> zeilen = dateiZeilen(programm);
    QCOMPARE(zeilen.size(), 4 + 9);
    QCOMPARE(zeilen.last(), QByteArray("0,CONTEST_ID,Contest Indentifier -- SS, ARRLVHF, ARRLDX, etc."));
    const QStringList liste = angeboten(selektor(programm, 4));
    QVERIFY(liste.contains(QString()));
    QVERIFY(liste.contains(QStringLiteral("TX_PWR")));
    QCOMPARE(liste.size(), 1 + 27);
}

void TestCatalogueSave::rowsAreWrittenAsTheyStand_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Qt::CheckState>("zustand");
    QTest::addColumn<QByteArray>("zeile");
    QTest::addColumn<bool>("wirdAngeboten");

    // A greyed check box is saved as mark 2 and, not being "1", is not offered; a character the
    // code page lacks is written as '?'.
    QTest::newRow("a greyed mark is written as 2 and not offered")
        << "GRAU" << Qt::PartiallyChecked << QByteArray("2,GRAU,Erkl\xe4rung") << false;
    QTest::newRow("a character outside Windows-1252 becomes a question mark")
        << "K\u0142" << Qt::Unchecked << QByteArray("0,K?,Erkl\xe4rung") << false;
}

void TestCatalogueSave::rowsAreWrittenAsTheyStand()
{
    QFETCH(QString, name);
    QFETCH(Qt::CheckState, zustand);
    QFETCH(QByteArray, zeile);
    QFETCH(bool, wirdAngeboten);

    ProgramFixture programm(gewoehnlicherStart(katalogDatei(3)));
    FrmADIF *fenster = katalogOeffnen(programm);
    klicken(fenster, "CbADIFv1");
    tf(fenster, 0)->setText(name);
    te(fenster, 0)->setText(QStringLiteral("Erklärung"));
    // The first slot of the page from row 1 is row 1, which is written at file index 4.
    cb1(fenster, 0)->setCheckState(zustand);
    speichern(fenster);

    QCOMPARE(dateiZeilen(programm)[4], zeile);
    QCOMPARE(angeboten(selektor(programm, 1)).contains(name), wirdAngeboten);
}

void TestCatalogueSave::selectorKeepsATextThatIsNoLongerOffered()
{
    ProgramFixture programm(gewoehnlicherStart(katalogDatei(3)));
    // Selector 5 offers F2 at the start and is set to show it.
    QVERIFY(angeboten(selektor(programm, 5)).contains(QStringLiteral("F2")));
    selektor(programm, 5)->setEditText(QStringLiteral("F2"));
    FrmADIF *fenster = katalogOeffnen(programm);
    // The load button is given the catalogue's own file, so it brings back the rows F1 to F3.
    programm.boxes.chooseFile(iniPfad(programm));
    klicken(fenster, "BtOriginalADIFladen");
    cb1(fenster, 1)->click(); // F2 no longer ticked
    speichern(fenster);

    // Unticking F2 drops it from the offered list, while the selector keeps F2 as its text.
    QCOMPARE(angeboten(selektor(programm, 5)), QStringList({" ", "F1", "F3"}));
    QCOMPARE(selektor(programm, 5)->currentText(), QStringLiteral("F2"));
    QCOMPARE(dateiZeilen(programm)[5], QByteArray("0,F2,Feld 2"));
}

void TestCatalogueSave::twoSavesWriteTheSameFile()
{
    ProgramFixture programm(gewoehnlicherStart(katalogDatei(3)));
    FrmADIF *fenster = katalogOeffnen(programm);
    klicken(fenster, "CbADIFv314");
    klicken(fenster, "Cb25FelderNachRechts");
    speichern(fenster);
    // The second save of the same page must write, byte for byte, what the first one did.
    const QByteArray erste = readFile(iniPfad(programm));
    speichern(fenster);
    QCOMPARE(readFile(iniPfad(programm)), erste);
    QCOMPARE(programm.boxes.messageTexts(), QStringList({Erfolg, Erfolg}));
    // Nothing is left beside the catalogue.
    QCOMPARE(QDir(programm.programDir()).entryList(QDir::Files), QStringList({"ADIF.ini"}));
}

void TestCatalogueSave::failedWriteIsReportedAndNotAsSuccess_data()
{
    QTest::addColumn<int>("imWeg");
    QTest::newRow("a folder stands in the catalogue's place") << int(OrdnerStattDatei);
    QTest::newRow("the catalogue is a link to a folder") << int(VerknuepfungAufOrdner);
    QTest::newRow("the catalogue is a link to a pipe") << int(VerknuepfungAufPipe);
}

// None of these can be replaced by a file, and none may be.
void TestCatalogueSave::failedWriteIsReportedAndNotAsSuccess()
{
    QFETCH(int, imWeg);
    ProgramFixture programm(gewoehnlicherStart(katalogDatei(3)));
    // ziel is an entry of the folder that programm.path names; the last checks expect no file left
    // there either.
    const QString ziel = programm.path(QStringLiteral("ziel"));
    // The catalogue file is removed first, so that a folder or a link can take its name.
    QFile::remove(iniPfad(programm));
    switch (ImWeg(imWeg)) {
    case OrdnerStattDatei:
        QVERIFY(QDir().mkdir(iniPfad(programm)));
        break;
    case VerknuepfungAufOrdner:
        QVERIFY(QDir().mkdir(ziel));
        QVERIFY(QFile::link(ziel, iniPfad(programm)));
        break;
    case VerknuepfungAufPipe:
        QCOMPARE(::mkfifo(QFile::encodeName(ziel).constData(), 0600), 0);
        QVERIFY(QFile::link(ziel, iniPfad(programm)));
        break;
    }
    FrmADIF *fenster = katalogOeffnen(programm);
    klicken(fenster, "CbADIFv1");
    speichern(fenster);

    const QList<ShownBox> meldungen = programm.boxes.messages();
    QCOMPARE(meldungen.size(), 1);
    QCOMPARE(meldungen[0].icon, BoxIcon::Critical);
    QCOMPARE(meldungen[0].title, QStringLiteral("ADIF.ini speichern"));
    // The message names the file with native separators and says that the selectors were updated
    // anyway.
    QCOMPARE(meldungen[0].text.split(QStringLiteral("\r\n")),
             QStringList({"Die Datei", QDir::toNativeSeparators(iniPfad(programm)),
                          "konnte nicht geschrieben werden; sie blieb, wie sie war.",
                          "Bitte prüfen, ob die Datei und der Programmordner beschrieben werden dürfen.",
                          "Die Auswahl im Hauptformular wurde trotzdem aktualisiert."}));
    // What stood there still stands, and nothing was left beside it.
    QCOMPARE(QFileInfo(iniPfad(programm)).isSymbolicLink(), ImWeg(imWeg) != OrdnerStattDatei);
    // canonicalFilePath resolves the link, so dort is what finally stands there: a folder in two
    // cases, the pipe in the third, and a file in none.
    const QFileInfo dort(QFileInfo(iniPfad(programm)).canonicalFilePath());
    QVERIFY(dort.exists());
    QVERIFY(!dort.isFile());
    QCOMPARE(dort.isDir(), ImWeg(imWeg) != VerknuepfungAufPipe);
    // NoSymLinks keeps the link itself out of the listing, so any file found would be one the save
    // left behind.
    QCOMPARE(QDir(programm.programDir()).entryList(QDir::Files | QDir::NoSymLinks), QStringList());
    QCOMPARE(QDir(programm.path(QString())).entryList(QDir::Files), QStringList());
    // The catalogue and the selectors were taken over before the write.
    QCOMPARE(IniKatalog[42].Feldname, QStringLiteral("VE_PROV"));
    QCOMPARE(angeboten(selektor(programm, 1)).size(), 1 + 27);
}

// A closed main window is only hidden while the catalogue window stays open;
// a save there refills its selectors and leaves it hidden.
void TestCatalogueSave::savingAfterClosingTheMainWindow()
{
    ProgramFixture programm(gewoehnlicherStart(katalogDatei(3)));
    programm.window->show();
    FrmADIF *fenster = katalogOeffnen(programm);
    klicken(fenster, "CbADIFv1");
    QVERIFY(programm.window->close());
    QVERIFY(!programm.window->isVisible());
    speichern(fenster);

    QVERIFY(!programm.window->isVisible());
    QVERIFY(fenster->isVisible());
    // Exactly one FrmMain is among the top-level widgets: the save refilled the hidden window and
    // created no second one.
    int hauptfenster = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        hauptfenster += w->inherits("FrmMain") ? 1 : 0;
    QCOMPARE(hauptfenster, 1);
    QCOMPARE(IniKatalog[42].Feldname, QStringLiteral("VE_PROV"));
    QCOMPARE(dateiZeilen(programm).size(), 4 + 42);
    QCOMPARE(angeboten(selektor(programm, 15)), angehakt(IniKatalog));
    QCOMPARE(angeboten(selektor(programm, 15)).size(), 1 + 27);
    QCOMPARE(programm.boxes.messageTexts(), QStringList({Erfolg}));
}

void TestCatalogueSave::startWithoutRowZeroSavesAWholeCatalogue_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<bool>("warnung");

    // warnung says whether the start shows a box. Three comment lines with nothing after them
    // start without a warning, and each other content warns once.
    QTest::newRow("an empty file") << QByteArray() << true;
    QTest::newRow("a file of two comment lines") << QByteArray("[INI-DATEI FUER ADIF-FELDER]\r\n[zwei]\r\n") << true;
    QTest::newRow("three comment lines and nothing else") << KommentareGespeichert << false;
    QTest::newRow("a fixed line without commas") << KommentareGespeichert + "Diese Zeile muss so bleiben!\r\n"
                                                 << true;
}

// Row 0 is the fixed line when the file gave none, so the selectors keep their
// blank entry and a save writes it and every field after it.
void TestCatalogueSave::startWithoutRowZeroSavesAWholeCatalogue()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(bool, warnung);

    // The block ends the first program before the second one starts from the saved bytes.
    QByteArray gespeichert;
    {
        ProgramFixture programm(gewoehnlicherStart(inhalt));
        QCOMPARE(programm.boxes.messages().size(), warnung ? 1 : 0);
        QCOMPARE(angeboten(selektor(programm, 1)), QStringList({" "}));
        FrmADIF *fenster = katalogOeffnen(programm);
        klicken(fenster, "CbADIFv314");
        speichern(fenster);
        // The catalogue window is deleted inside the block, before its fixture goes.
        delete fenster;
        gespeichert = readFile(iniPfad(programm));
        QCOMPARE(programm.boxes.messageTexts().last(), Erfolg);
    }
    // The saved file has the fixed line even though the start read none, followed by the 165 rows
    // of ADIF 3.1.4.
    QVERIFY(gespeichert.startsWith(KommentareGespeichert + Festzeile + "0,ADDRESS,"));
    QCOMPARE(gespeichert.count("\r\n"), 4 + 165);

    // A restart from the saved file shows no warning and offers the 31 ticked fields in every
    // selector.
    ProgramFixture wieder(gewoehnlicherStart(gespeichert));
    QCOMPARE(wieder.boxes.messages().size(), 0);
    const QStringList erwartet = angeboten(selektor(wieder, 1));
    QCOMPARE(erwartet.size(), 1 + 31);
    QCOMPARE(erwartet.first(), QStringLiteral(" "));
    QCOMPARE(erwartet.at(1), QStringLiteral("BAND"));
    QCOMPARE(erwartet.last(), QStringLiteral("WWFF_REF"));
    for (int k = 2; k <= 15; ++k)
        QCOMPARE(angeboten(selektor(wieder, k)), erwartet);
}

void TestCatalogueSave::saveWithoutAFieldIsRefused_data()
{
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<QByteArray>("geladeneDatei");
    QTest::addColumn<int>("nachLinks");
    QTest::addColumn<bool>("ersterNameGeleert");

    // nachLinks is how often the page goes left, and ersterNameGeleert whether row 1's name is
    // then emptied; in each case the message says that the table's first row has no name.
    QTest::newRow("nothing loaded, paged left to the page from 150") << QString() << QByteArray() << 3 << false;
    QTest::newRow("nothing loaded, paged left to the page from 1") << QString() << QByteArray() << 9 << false;
    QTest::newRow("a loaded file of only the fixed line") << QString() << katalogDatei(0) << 0 << false;
    QTest::newRow("the first name of a loaded list emptied") << "CbADIFv1" << QByteArray() << 0 << true;
}

void TestCatalogueSave::saveWithoutAFieldIsRefused()
{
    QFETCH(QString, knopf);
    QFETCH(QByteArray, geladeneDatei);
    QFETCH(int, nachLinks);
    QFETCH(bool, ersterNameGeleert);

    const QByteArray datei = katalogDatei(5);
    ProgramFixture programm(gewoehnlicherStart(datei));
    const QStringList vorher = angeboten(selektor(programm, 1));
    FrmADIF *fenster = katalogOeffnen(programm);
    if (!knopf.isEmpty())
        klicken(fenster, qPrintable(knopf));
    // The file with only the fixed line is written beside the program and handed to the load
    // button.
    if (!geladeneDatei.isEmpty()) {
        writeFile(programm.path(QStringLiteral("leer.ini")), geladeneDatei);
        programm.boxes.chooseFile(programm.path(QStringLiteral("leer.ini")));
        klicken(fenster, "BtOriginalADIFladen");
    }
    for (int i = 0; i < nachLinks; ++i)
        klicken(fenster, "Cb25FelderNachLinks");
    if (ersterNameGeleert)
        tf(fenster, 0)->clear();
    // A copy to compare with afterwards, since the refusal must leave IniKatalog unchanged.
    const Katalog katalogVorher = IniKatalog;
    speichern(fenster);

    const QList<ShownBox> meldungen = programm.boxes.messages();
    QCOMPARE(meldungen.size(), 1);
    QCOMPARE(meldungen[0].icon, BoxIcon::Exclamation);
    QCOMPARE(meldungen[0].title, QStringLiteral("ADIF.ini speichern"));
    QCOMPARE(meldungen[0].text.split(QStringLiteral("\r\n")),
             QStringList({"In der ADIF.ini stünde danach kein einziges ADIF-Feld, denn die erste Zeile der "
                          "Tabelle hat keinen Feldnamen.",
                          "Bitte zuerst eine ADIF-Feldliste oder die ADIF.ini laden oder die erste Zeile "
                          "ausfüllen.",
                          "Es wurde nichts gespeichert."}));
    // The file keeps its five rows byte for byte.
    QCOMPARE(readFile(iniPfad(programm)), datei);
    for (std::size_t r = 0; r < katalogVorher.size(); ++r)
        QCOMPARE(IniKatalog[r].Feldname, katalogVorher[r].Feldname);
    for (int k = 1; k <= 15; ++k)
        QCOMPARE(angeboten(selektor(programm, k)), vorher);
}

void TestCatalogueSave::linkedCatalogueIsReplacedWhereItLeads_data()
{
    QTest::addColumn<QString>("verweis"); // empty: the target's absolute path
    QTest::addColumn<bool>("ueberEineZweite");

    QTest::newRow("a link to a file in another folder") << QString() << false;
    QTest::newRow("a relative link") << "work/ziel/ADIF.ini" << false;
    QTest::newRow("a link to a link") << QString() << true;
}

// The link stays a link, and the file it leads to is replaced as a whole.
void TestCatalogueSave::linkedCatalogueIsReplacedWhereItLeads()
{
    QFETCH(QString, verweis);
    QFETCH(bool, ueberEineZweite);

    QString linkZiel;
    // The fixture takes a function that prepares the program folder before the start: here, a
    // catalogue in work/ziel and a link in the catalogue's place.
    ProgramFixture programm([&](const QString &ordner) {
        const QString ziel = ordner + QStringLiteral("/work/ziel/ADIF.ini");
        writeFile(ziel, katalogDatei(3));
        // linkZiel is the link's text: either the target's absolute path or the row's relative
        // path.
        linkZiel = verweis.isEmpty() ? ziel : verweis;
        // The second link goes into the work folder, and the program's link points at it.
        if (ueberEineZweite) {
            QFile::link(ziel, ordner + QStringLiteral("/work/zwischen.ini"));
            linkZiel = ordner + QStringLiteral("/work/zwischen.ini");
        }
        QFile::link(linkZiel, ordner + QStringLiteral("/ADIF.ini"));
    });
    QCOMPARE(angeboten(selektor(programm, 1)), QStringList({" ", "F1", "F2", "F3"}));
    FrmADIF *fenster = katalogOeffnen(programm);
    klicken(fenster, "CbADIFv1");
    speichern(fenster);

    QCOMPARE(programm.boxes.messageTexts(), QStringList({Erfolg}));
    QVERIFY(QFileInfo(iniPfad(programm)).isSymbolicLink());
    // The link keeps its text, which for the relative row is resolved against the program folder.
    QCOMPARE(QFileInfo(iniPfad(programm)).symLinkTarget(),
             QDir(programm.programDir()).absoluteFilePath(linkZiel));
    if (ueberEineZweite)
        QVERIFY(QFileInfo(programm.path(QStringLiteral("zwischen.ini"))).isSymbolicLink());
    const QByteArray neu = readFile(programm.path(QStringLiteral("ziel/ADIF.ini")));
    // The file at the link's end now holds the 42 rows of ADIF 1.0.
    QVERIFY(neu.startsWith(KommentareGespeichert + Festzeile + "0,ADDRESS,As it will appear"));
    QCOMPARE(neu.count("\r\n"), 4 + 42);
    // Nothing is left beside the link or beside its file.
    QCOMPARE(QDir(programm.programDir()).entryList(QDir::Files | QDir::NoSymLinks), QStringList());
    QCOMPARE(QDir(programm.path(QStringLiteral("ziel"))).entryList(QDir::Files), QStringList({"ADIF.ini"}));
}

void TestCatalogueSave::pageReachingPastTheTable_data()
{
    QTest::addColumn<bool>("laden");
    QTest::addColumn<int>("rechts");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("meldung");

    const QString nichtsGeladen = QStringLiteral(
        "Seit dem Öffnen dieses Fensters wurde keine Feldliste geladen. Bitte zuerst eine ADIF-Feldliste "
        "oder die ADIF.ini laden.\r\nEs wurde nichts gespeichert.");
    const QString dahinter = QStringLiteral(
        "Auf dieser Seite stehen Einträge nach Zeile 225, der letzten Zeile der Tabelle. Bitte diese "
        "Einträge leeren.\r\nEs wurde nichts gespeichert.");
    // Without a load, the window's first page is refused with the message that nothing was loaded.
    QTest::newRow("the design's page from 225 is refused") << false << 0 << -1 << nichtsGeladen;
    // After the full 225-row catalogue is loaded, seven pages right is the page from 176, where
    // slot 49 is row 225 and slot 50 is row 226, past the table. Eight pages right gives the page
    // from 201, where slot 74 is row 275.
    QTest::newRow("the page from 176 leaves its empty slots out") << true << 7 << -1 << QString();
    QTest::newRow("a name typed in slot 50 of the page from 176 is refused") << true << 7 << 50 << dahinter;
    QTest::newRow("the page from 201 leaves its empty slots out") << true << 8 << -1 << QString();
    QTest::newRow("a name typed in slot 74 of the page from 201 is refused") << true << 8 << 74 << dahinter;
}

void TestCatalogueSave::pageReachingPastTheTable()
{
    QFETCH(bool, laden);
    QFETCH(int, rechts);
    QFETCH(int, slot);
    QFETCH(QString, meldung);

    const QByteArray datei = katalogDatei(225);
    ProgramFixture programm(gewoehnlicherStart(datei));
    FrmADIF *fenster = katalogOeffnen(programm);
    if (laden) {
        programm.boxes.chooseFile(iniPfad(programm));
        klicken(fenster, "BtOriginalADIFladen");
    }
    for (int i = 0; i < rechts; ++i)
        klicken(fenster, "Cb25FelderNachRechts");
    // A description in the page's first slot shows where a save went through.
    te(fenster, 0)->setText(QStringLiteral("auf der Seite"));
    if (slot >= 0)
        tf(fenster, slot)->setText(QStringLiteral("ZUVIEL"));
    const Katalog vorher = IniKatalog;
    speichern(fenster);

    // value(0) gives a default ShownBox when no box was shown.
    const ShownBox box = programm.boxes.messages().value(0);
    if (!meldung.isEmpty()) {
        QCOMPARE(programm.boxes.messageTexts(), QStringList({meldung}));
        QCOMPARE(box.icon, BoxIcon::Exclamation);
        QCOMPARE(readFile(iniPfad(programm)), datei);
        for (std::size_t r = 0; r < vorher.size(); ++r)
            QCOMPARE(IniKatalog[r].Erlaeuterung, vorher[r].Erlaeuterung);
        return;
    }
    QCOMPARE(box.text, Erfolg);
    // The page's first row is read from lblFFNr, so row 176 or row 201 must hold the typed
    // description.
    const int erste = teil<QLabel>(fenster, QStringLiteral("lblFFNr"))->text().toInt();
    QCOMPARE(IniKatalog[std::size_t(erste)].Erlaeuterung, QStringLiteral("auf der Seite"));
    // The empty slots past 225 were left out: row 225 is still F225, and the file has 225 rows.
    QCOMPARE(IniKatalog[225].Feldname, QStringLiteral("F225"));
    const QList<QByteArray> zeilen = dateiZeilen(programm);
    QCOMPARE(zeilen.size(), 4 + 225);
    QCOMPARE(zeilen.last(), QByteArray("1,F225,Feld 225"));
}

void TestCatalogueSave::rowThatWouldNotReadBackIsRefused_data()
{
    QTest::addColumn<int>("rechts");
    QTest::addColumn<Texte>("namen");
    QTest::addColumn<Texte>("erlaeuterungen");
    QTest::addColumn<QString>("grund"); // empty: the save goes ahead

    const QString zuLang = QStringLiteral(
        "Zeile 3 der Tabelle ergäbe in der ADIF.ini eine Zeile von %1 Zeichen; erlaubt sind höchstens 32767 "
        "Zeichen.");
    const QString umbruchImNamen = QStringLiteral(
        "Der Feldname in Zeile %1 der Tabelle enthält einen Zeilenumbruch, wie ihn eingefügter Text mitbringen "
        "kann.");
    const QString kommaImNamen = QStringLiteral(
        "Der Feldname in Zeile %1 der Tabelle enthält ein Komma; in der ADIF.ini trennt ein Komma den Feldnamen "
        "von der Erklärung.");
    const QString umbruchInErlaeuterung = QStringLiteral(
        "Die Erklärung in Zeile %1 der Tabelle enthält einen Zeilenumbruch, wie ihn eingefügter Text mitbringen "
        "kann.");

    // Row 3 is AGE: its line is "0,AGE," and the description.
    QTest::newRow("a description of 40000 characters")
        << 0 << Texte{} << Texte{{2, QString(40000, u'x')}} << zuLang.arg(40006);
    // "0,AGE," is six characters, so 40000 gives 40006 and 32762 gives 32768, one past the limit,
    // while 32761 gives exactly 32767 and saves.
    QTest::newRow("a line of 32768 characters")
        << 0 << Texte{} << Texte{{2, QString(32762, u'x')}} << zuLang.arg(32768);
    QTest::newRow("a line of 32767 characters saves")
        << 0 << Texte{} << Texte{{2, QString(32761, u'x')}} << QString();
    QTest::newRow("a line feed pasted into a name")
        << 0 << Texte{{2, "AGE\nX,Y"}} << Texte{} << umbruchImNamen.arg(3);
    // A lone CR counts as a line break, not as an empty name that would end the file.
    QTest::newRow("a name of only a line break, which is no empty name")
        << 0 << Texte{{2, "\r"}} << Texte{} << umbruchImNamen.arg(3);
    QTest::newRow("a line break pasted into a description")
        << 0 << Texte{} << Texte{{2, "AGE\r\nX,Y"}} << umbruchInErlaeuterung.arg(3);
    QTest::newRow("a name that begins with a comma")
        << 0 << Texte{{2, ",AGE"}} << Texte{} << kommaImNamen.arg(3);
    QTest::newRow("a comma inside a name") << 0 << Texte{{2, "A,B"}} << Texte{} << kommaImNamen.arg(3);
    // One page right puts slot 1 at row 27, and the message names 27.
    QTest::newRow("the row is named by its number in the table, not on the page")
        << 1 << Texte{{1, "X,Y"}} << Texte{} << kommaImNamen.arg(27);
    // Row 3's description is checked before row 5's name, so row 3 is the one named.
    QTest::newRow("of two such rows the first is named")
        << 0 << Texte{{4, "X,Y"}} << Texte{{2, "a\nb"}} << umbruchInErlaeuterung.arg(3);
    QTest::newRow("a description with commas saves")
        << 0 << Texte{} << Texte{{2, "Alter, in Jahren, 0 bis 120"}} << QString();
    // Emptying row 2's name ends the file at row 1, so row 3's line feed is never written and is
    // not checked.
    QTest::newRow("a row after the first row without a name is not written, so it cannot fail")
        << 0 << Texte{{1, ""}, {2, "AGE\nX,Y"}} << Texte{} << QString();
}

// A row whose line would not read back as that row would cost the catalogue
// every row from it on at the next start; the save is refused before anything
// changes, and the next start reads the file as it was.
void TestCatalogueSave::rowThatWouldNotReadBackIsRefused()
{
    QFETCH(int, rechts);
    QFETCH(Texte, namen);
    QFETCH(Texte, erlaeuterungen);
    QFETCH(QString, grund);

    const QByteArray datei = katalogDatei(5);
    QByteArray gespeichert;
    Katalog erwartet;
    QStringList angebotenVorher;
    {
        ProgramFixture programm(gewoehnlicherStart(datei));
        // A text in selector 1 that a refusal must leave in place.
        selektor(programm, 1)->setEditText(QStringLiteral("F2"));
        angebotenVorher = angeboten(selektor(programm, 1));
        FrmADIF *fenster = katalogOeffnen(programm);
        klicken(fenster, "CbADIFv314");
        for (int i = 0; i < rechts; ++i)
            klicken(fenster, "Cb25FelderNachRechts");
        for (auto [slot, name] : namen.asKeyValueRange())
            tf(fenster, slot)->setText(name);
        for (auto [slot, erlaeuterung] : erlaeuterungen.asKeyValueRange())
            te(fenster, slot)->setText(erlaeuterung);
        // vorher is taken after the slots are filled, since IniKatalog changes only on a save.
        const Katalog vorher = IniKatalog;
        speichern(fenster);
        delete fenster;
        gespeichert = readFile(iniPfad(programm));

        // An empty grund expects success, and the restart must then read what IniKatalog holds.
        // Otherwise the old file, IniKatalog, the offered lists and the selector text must all be
        // as before.
        if (grund.isEmpty()) {
            QCOMPARE(programm.boxes.messageTexts(), QStringList({Erfolg}));
            erwartet = IniKatalog;
        } else {
            const QList<ShownBox> meldungen = programm.boxes.messages();
            QCOMPARE(meldungen.size(), 1);
            QCOMPARE(meldungen[0].icon, BoxIcon::Exclamation);
            QCOMPARE(meldungen[0].title, QStringLiteral("ADIF.ini speichern"));
            QCOMPARE(meldungen[0].text.split(QStringLiteral("\r\n")),
                     QStringList({grund,
                                  "So gespeichert, ließe sich die ADIF.ini nicht mehr vollständig laden. Bitte "
                                  "die Zeile berichtigen.",
                                  "Es wurde nichts gespeichert."}));
            // The refused save leaves the file as it was and puts no second file in the program
            // folder.
            QCOMPARE(gespeichert, datei);
            QCOMPARE(QDir(programm.programDir()).entryList(QDir::Files), QStringList({"ADIF.ini"}));
            for (std::size_t r = 0; r < vorher.size(); ++r) {
                QCOMPARE(IniKatalog[r].Auswahl, vorher[r].Auswahl);
                QCOMPARE(IniKatalog[r].Feldname, vorher[r].Feldname);
                QCOMPARE(IniKatalog[r].Erlaeuterung, vorher[r].Erlaeuterung);
            }
            for (int k = 1; k <= 15; ++k)
                QCOMPARE(angeboten(selektor(programm, k)), angebotenVorher);
            QCOMPARE(selektor(programm, 1)->currentText(), QStringLiteral("F2"));
            erwartet = vorher;
        }
    }

    // The next start reads every row that was written, as it was, up to the
    // first row without a name, and nothing after it.
    ProgramFixture wieder(gewoehnlicherStart(gespeichert));
    QCOMPARE(wieder.boxes.messageTexts(), QStringList());
    bool geschrieben = true;
    for (std::size_t r = 0; r < erwartet.size(); ++r) {
        // geschrieben turns false at the first row after 0 without a name and stays false, so
        // every later row must read back as empty strings. In the last data row, row 2 is empty,
        // so rows from 2 on are expected empty.
        geschrieben = geschrieben && (r == 0 || !erwartet[r].Feldname.isEmpty());
        const QString zeile = QString::number(r);
        QCOMPARE(IniKatalog[r].Auswahl, geschrieben ? erwartet[r].Auswahl : QString());
        QVERIFY2(IniKatalog[r].Feldname == (geschrieben ? erwartet[r].Feldname : QString()), qPrintable(zeile));
        QVERIFY2(IniKatalog[r].Erlaeuterung == (geschrieben ? erwartet[r].Erlaeuterung : QString()),
                 qPrintable(zeile));
    }
    // After a refusal, the restarted program offers the list of the first start.
    if (!grund.isEmpty())
        QCOMPARE(angeboten(selektor(wieder, 1)), angebotenVorher);
}

QTEST_MAIN(TestCatalogueSave)
#include "test_cataloguesave.moc"
