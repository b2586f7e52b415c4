/*
 * Exercises the catalogue's INI line format with Qt Test, from a single line up to a whole file.
 * IniZeileLesen splits one line into a row, and IniZeileBilden writes a row back as a line.
 * IniZeilePruefen predicts whether that round trip holds. IniDateiInhaltLesen reads a file's lines
 * from disk, and IniDateiLesen turns them into rows. ADIFv314Laden fills the shared EditKatalog
 * from the built-in list, and IniDateiNeu writes a catalogue as a new file's lines. Several tests
 * write EditKatalog, so init resets the catalogues before each test run and no test sees rows left
 * by another.
 */
#include "catalogue/BuiltinLists.h"
#include "catalogue/FieldLists.h"
#include "catalogue/IniFormat.h"
#include "catalogue/Kataloge.h"
#include "platform/AnsiText.h"

#include <QtTest>

namespace {

// Builds a row from a built-in entry with an empty Nr, taking each text as Latin-1. It is compared
// with a row read back only after that row's Nr is cleared.
KatalogZeile zeileAus(const ListenEintrag &e)
{
    return {QString(), QString::fromLatin1(e.Auswahl), QString::fromLatin1(e.Feldname),
            QString::fromLatin1(e.Erlaeuterung)};
}

// Two rows are equal only when all four texts match, Nr included.
bool gleich(const KatalogZeile &a, const KatalogZeile &b)
{
    return a.Nr == b.Nr && a.Auswahl == b.Auswahl && a.Feldname == b.Feldname && a.Erlaeuterung == b.Erlaeuterung;
}

QStringList mitKommentaren(const QStringList &datenzeilen)
{
    return QStringList{"[eins]", "[zwei]", "[drei]"} + datenzeilen;
}

// Produces anzahl distinct data lines "1,F0,x", "1,F1,x" and so on, each with mark 1, a numbered
// name and description x.
QStringList nummerierteZeilen(int anzahl)
{
    QStringList zeilen;
    for (int i = 0; i < anzahl; ++i)
        zeilen << QStringLiteral("1,F%1,x").arg(i);
    return zeilen;
}

} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    // Resets the catalogues before each run, so an EditKatalog write in one test, such as row 166
    // in loaderLeavesRowsAfterTheListAlone, reaches no other.
    void init() { KatalogeZuruecksetzen(); }

    void lineIsReadIntoARow_data();
    void lineIsReadIntoARow();
    void everyBuiltInEntryReadsBackUnchanged();
    void writtenLineReadsBackAsTheSameField_data();
    void writtenLineReadsBackAsTheSameField();
    void rowIsCheckedToReadBack_data();
    void rowIsCheckedToReadBack();

    void fileIsReadUpToItsFirstFault_data();
    void fileIsReadUpToItsFirstFault();
    void rowsAfterTheFileStayAsTheyWere();
    void fileLinesEndBeforeALineTooLong_data();
    void fileLinesEndBeforeALineTooLong();

    void loaderFillsHeadingAndRows_data();
    void loaderFillsHeadingAndRows();
    void loaderHandsOnTheLastRow();
    void loadingTwiceLeavesWhatLoadingOnceLeaves();
    void loaderLeavesRowsAfterTheListAlone();

    void newFileHasCommentsFixedLineAndEveryField();
    void newFileStopsAtFirstRowWithoutName();
};

void TestIniFile::lineIsReadIntoARow_data()
{
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<bool>("gelesen");
    QTest::addColumn<QString>("auswahl");
    QTest::addColumn<QString>("feldname");
    QTest::addColumn<QString>("erlaeuterung");

    // In every accepted case the mark is the line's first character, even when that is a blank or
    // a comma. Commas after the second one belong to the description.
    QTest::newRow("an ordinary line splits into three cells")
        << "1,BAND,QSO Band" << true << "1" << "BAND" << "QSO Band";
    QTest::newRow("a mark of two characters gives its first one")
        << "10,CALL,x" << true << "1" << "CALL" << "x";
    QTest::newRow("a leading blank becomes the mark")
        << " 0,CALL,x" << true << " " << "CALL" << "x";
    QTest::newRow("a leading comma becomes the mark and the name follows it")
        << ",CALL,x" << true << "," << "CALL" << "x";
    QTest::newRow("a line ending right after its second comma has no description")
        << "1,MODE," << true << "1" << "MODE" << "";
    QTest::newRow("the third and fourth comma belong to the description")
        << "0,ADDRESS,name, street, town" << true << "0" << "ADDRESS" << "name, street, town";
    QTest::newRow("nothing between the first two commas gives an empty name")
        << "1,,text" << true << "1" << "" << "text";
    QTest::newRow("a single blank name is kept as it is")
        << "1, ,Diese Zeile muss so bleiben!" << true << "1" << " " << "Diese Zeile muss so bleiben!";
    // 40000 characters is past 32767, the largest signed 16-bit value, and the name must still
    // come back whole.
    QTest::newRow("a name reaching past a 16-bit position is read whole")
        << "1," + QString(40000, u'A') + ",x" << true << "1" << QString(40000, u'A') << "x";
    // Lines with fewer than two commas, the empty line included, are refused.
    QTest::newRow("an empty line is no data line") << "" << false << "" << "" << "";
    QTest::newRow("a line with one comma is no data line") << "1,BAND" << false << "" << "" << "";
    QTest::newRow("a line without comma is no data line") << "BAND" << false << "" << "" << "";
}

void TestIniFile::lineIsReadIntoARow()
{
    QFETCH(QString, zeile);
    QFETCH(bool, gelesen);
    QFETCH(QString, auswahl);
    QFETCH(QString, feldname);
    QFETCH(QString, erlaeuterung);

    // Every field starts as "alt", so gleich can see any write made by a refused read.
    const KatalogZeile vorher{"alt", "alt", "alt", "alt"};
    KatalogZeile row = vorher;
    QCOMPARE(IniZeileLesen(zeile, 7, row), gelesen);
    if (!gelesen) {
        QVERIFY2(gleich(row, vorher), "a refused line must not change the row");
        return;
    }
    // Nr comes from the number passed, 7 here, never from the line.
    QCOMPARE(row.Nr, QStringLiteral("7"));
    QCOMPARE(row.Auswahl, auswahl);
    QCOMPARE(row.Feldname, feldname);
    QCOMPARE(row.Erlaeuterung, erlaeuterung);
}

void TestIniFile::everyBuiltInEntryReadsBackUnchanged()
{
    // Each entry of the built-in list must survive being written by IniZeileBilden and read back.
    // The entry's field name labels a failure.
    for (const ListenEintrag &e : ADIFListe314.Eintraege) {
        const KatalogZeile original = zeileAus(e);
        KatalogZeile gelesen;
        QVERIFY2(IniZeileLesen(IniZeileBilden(original), 0, gelesen), e.Feldname);
        // zeileAus leaves Nr empty while reading sets it to the passed 0, so Nr is cleared before
        // comparing.
        gelesen.Nr.clear();
        QVERIFY2(gleich(gelesen, original), e.Feldname);
    }
}

void TestIniFile::writtenLineReadsBackAsTheSameField_data()
{
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<QString>("auswahl");
    // The mark is kept as read, except that a comma mark comes back as 0 while the name is still
    // kept.
    QTest::newRow("an offered field keeps its mark") << "1,CALL,x" << "1";
    QTest::newRow("a greyed field keeps its mark") << "2,CALL,x" << "2";
    QTest::newRow("a leading blank stays the mark") << " 0,CALL,x" << " ";
    QTest::newRow("a leading comma is written as not offered, keeping the name") << ",CALL,x" << "0";
}

// Whatever a catalogue file held, the line the save writes for a row reads
// back as the same field, so no row can end the catalogue at the next start.
void TestIniFile::writtenLineReadsBackAsTheSameField()
{
    QFETCH(QString, zeile);
    QFETCH(QString, auswahl);
    KatalogZeile gelesen;
    QVERIFY(IniZeileLesen(zeile, 80, gelesen));
    KatalogZeile wieder;
    // The file's line is read into row 80, then the line written from that row is read again. Only
    // mark, name and description are compared.
    QVERIFY(IniZeileLesen(IniZeileBilden(gelesen), 80, wieder));
    QCOMPARE(wieder.Auswahl, auswahl);
    QCOMPARE(wieder.Feldname, QStringLiteral("CALL"));
    QCOMPARE(wieder.Erlaeuterung, QStringLiteral("x"));
}

void TestIniFile::rowIsCheckedToReadBack_data()
{
    QTest::addColumn<QString>("feldname");
    QTest::addColumn<QString>("erlaeuterung");
    QTest::addColumn<int>("fehler");

    // Keiner is cast to int so each case's expected fault fits the int column.
    const auto keiner = int(IniZeilenFehler::Keiner);
    // "1,N," and the description make the line.
    QTest::newRow("an ordinary row") << "CALL" << "the contacted station's callsign" << keiner;
    QTest::newRow("a description may hold commas") << "ADDRESS" << "name, street, town" << keiner;
    QTest::newRow("a line feed in a name") << "AGE\nX" << "x" << int(IniZeilenFehler::UmbruchImNamen);
    QTest::newRow("a carriage return alone in a name") << "AGE\r" << "x" << int(IniZeilenFehler::UmbruchImNamen);
    QTest::newRow("a comma in a name") << ",AGE" << "x" << int(IniZeilenFehler::KommaImNamen);
    QTest::newRow("a line break in a description")
        << "AGE" << "X\r\nY" << int(IniZeilenFehler::UmbruchInErlaeuterung);
    // The written line is "1,N," plus the description, 4 characters more. So 4 + 32763 = 32767
    // passes, while 4 + 32764 = 32768 is too long.
    QTest::newRow("a line of 32767 characters") << "N" << QString(32763, u'x') << keiner;
    QTest::newRow("a line of 32768 characters") << "N" << QString(32764, u'x') << int(IniZeilenFehler::ZeileZuLang);
    // 16382 characters outside 16 bits fill 32764 UTF-16 units. The check counts the file's bytes,
    // one per such character, so 4 + 16382 = 16386 bytes pass.
    QTest::newRow("a character beyond 16 bits is one byte in the file")
        << "N" << QString(32764 / 2, u'x').replace(u'x', QStringLiteral("\U0001F600")) << keiner;
    // Only carriage return and line feed count as breaks. The Unicode line and paragraph
    // separators, next line, vertical tab and form feed are all accepted.
    QTest::newRow("line separators of Unicode end no line in the file")
        << "A\u2028B\u0085C" << "D\u2029E\u000BF\u000CG" << keiner;
}

// A row passes exactly when its line, through the code page, reads back as
// the same name and description and within the readers' bound.
void TestIniFile::rowIsCheckedToReadBack()
{
    QFETCH(QString, feldname);
    QFETCH(QString, erlaeuterung);
    QFETCH(int, fehler);

    // Nr 9 and mark 1 are fixed, so only the name and description vary the line.
    const KatalogZeile zeile{"9", "1", feldname, erlaeuterung};
    QCOMPARE(int(IniZeilePruefen(zeile)), fehler);

    // Builds the real file bytes with toAnsi and judges them apart from IniZeilePruefen. They must
    // be within MaxIniZeilenLaenge, hold no CR or LF, read back, and give the code page's
    // representable form of both texts.
    const QByteArray datei = toAnsi(IniZeileBilden(zeile));
    KatalogZeile gelesen;
    const bool liestSichZurueck = datei.size() <= MaxIniZeilenLaenge && !datei.contains('\r') &&
                                  !datei.contains('\n') && IniZeileLesen(fromAnsi(datei), 9, gelesen) &&
                                  gelesen.Feldname == toAnsiRepresentable(feldname) &&
                                  gelesen.Erlaeuterung == toAnsiRepresentable(erlaeuterung);
    // The fault code must agree with this round trip only on pass or fail; which fault is named is
    // checked by the QCOMPARE above.
    QCOMPARE(liestSichZurueck, fehler == int(IniZeilenFehler::Keiner));
}

void TestIniFile::fileIsReadUpToItsFirstFault_data()
{
    QTest::addColumn<QStringList>("dateiZeilen");
    QTest::addColumn<int>("zeilen");
    QTest::addColumn<int>("fehler");
    QTest::addColumn<int>("dateiZeile");

    const auto keiner = int(IniFehler::Keiner);
    QTest::newRow("comment lines that look like data are skipped unread")
        << QStringList{"1,A,x", "", "1"} + QStringList{"1, ,fest", "1,CALL,x"} << 2 << keiner << 0;
    QTest::newRow("three comment lines and nothing else give no rows")
        << mitKommentaren({}) << 0 << keiner << 0;
    QTest::newRow("exactly 226 data lines fill every row")
        << mitKommentaren(nummerierteZeilen(226)) << 226 << keiner << 0;
    QTest::newRow("an empty file ends before its first line")
        << QStringList{} << 0 << int(IniFehler::ZuWenigZeilen) << 1;
    QTest::newRow("two lines end before the third comment line")
        << QStringList{"[eins]", "[zwei]"} << 0 << int(IniFehler::ZuWenigZeilen) << 3;
    QTest::newRow("a blank last line stops reading with the rows before it")
        << mitKommentaren({"1, ,fest", "1,CALL,x", ""}) << 2 << int(IniFehler::ZuWenigKommas) << 6;
    QTest::newRow("a line with one comma stops reading; later lines are not read")
        << mitKommentaren({"1, ,fest", "1,BAND", "1,CALL,x"}) << 1 << int(IniFehler::ZuWenigKommas) << 5;
    QTest::newRow("a faulty fixed line leaves no rows")
        << mitKommentaren({"1 Diese Zeile muss so bleiben!"}) << 0 << int(IniFehler::ZuWenigKommas) << 4;
    QTest::newRow("a 227th data line is one too many")
        << mitKommentaren(nummerierteZeilen(227)) << 226 << int(IniFehler::ZuVieleZeilen) << 230;
}

void TestIniFile::fileIsReadUpToItsFirstFault()
{
    QFETCH(QStringList, dateiZeilen);
    QFETCH(int, zeilen);
    QFETCH(int, fehler);
    QFETCH(int, dateiZeile);

    Katalog katalog;
    const IniLeseErgebnis ergebnis = IniDateiLesen(dateiZeilen, katalog);
    QCOMPARE(ergebnis.zeilen, zeilen);
    QCOMPARE(int(ergebnis.fehler), fehler);
    QCOMPARE(ergebnis.dateiZeile, dateiZeile);
    // Row r must carry Nr r, so rows are numbered from 0 in file order.
    for (int r = 0; r < zeilen; ++r)
        QCOMPARE(katalog[std::size_t(r)].Nr, QString::number(r));
    // The row just past the last one read must stay empty. The guard skips this when zeilen is
    // past KatalogLetzteZeile.
    if (zeilen <= KatalogLetzteZeile)
        QVERIFY(katalog[std::size_t(zeilen)].Nr.isEmpty());
}

void TestIniFile::rowsAfterTheFileStayAsTheyWere()
{
    Katalog katalog;
    // Row 2 is set before reading a file that gives only rows 0 and 1, and the read must not empty
    // it.
    katalog[2] = {"2", "1", "OLD", "kept"};
    IniDateiLesen(mitKommentaren({"1, ,fest", "1,CALL,x"}), katalog);
    QCOMPARE(katalog[1].Feldname, QStringLiteral("CALL"));
    QCOMPARE(katalog[2].Feldname, QStringLiteral("OLD"));
}

void TestIniFile::fileLinesEndBeforeALineTooLong_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<int>("dateiZeilen"); // the lines handed on
    QTest::addColumn<int>("zuLang");      // the line too long, 0 for none
    QTest::addColumn<int>("zeilen");      // the rows read from them
    QTest::addColumn<int>("fehler");
    QTest::addColumn<int>("fehlerZeile");

    // kopf holds three comment lines, the fixed line and one field line, 5 lines in all.
    const QByteArray kopf = "[a]\r\n[b]\r\n[c]\r\n1, ,fest\r\n1,CALL,x\r\n";
    // "1,NOTES," is 8 characters, so the notes line is exactly laenge bytes. With the MODE line
    // after it, 7 lines result when all are kept.
    const auto mitNotiz = [&](qsizetype laenge) {
        return kopf + "1,NOTES," + QByteArray(laenge - 8, 'x') + "\r\n1,MODE,x\r\n";
    };
    // Three comment lines plus 226 field lines make 229 lines, which fill every row.
    QByteArray voll = "[a]\r\n[b]\r\n[c]\r\n";
    for (int i = 0; i < 226; ++i)
        voll += "1,F" + QByteArray::number(i) + ",x\r\n";

    QTest::newRow("a field line of 32767 characters is read")
        << mitNotiz(32767) << 7 << 0 << 4 << int(IniFehler::Keiner) << 0;
    QTest::newRow("a field line of 32768 characters ends the lines before it")
        << mitNotiz(32768) << 5 << 6 << 2 << int(IniFehler::ZeileZuLang) << 6;
    QTest::newRow("a comment line of any length is skipped unread")
        << "[" + QByteArray(100000, 'x') + "]\r\n" + kopf.mid(5) << 5 << 0 << 2 << int(IniFehler::Keiner) << 0;
    QTest::newRow("a long line after 226 field lines is one line too many")
        << voll + QByteArray(40000, 'x') + "\r\n" << 229 << 230 << 226 << int(IniFehler::ZuVieleZeilen) << 230;
}

// The length of a line is tested on the file's bytes; what comes back are
// the lines before the first line too long, and its number.
void TestIniFile::fileLinesEndBeforeALineTooLong()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(int, dateiZeilen);
    QFETCH(int, zuLang);
    QFETCH(int, zeilen);
    QFETCH(int, fehler);
    QFETCH(int, fehlerZeile);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("ADIF.ini"));
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write(inhalt);
    datei.close();

    // Reads a real file, so lengths are measured on the bytes written above.
    const IniDateiInhalt gelesen = IniDateiInhaltLesen(pfad);
    QCOMPARE(gelesen.failure, FileFailure::None);
    QCOMPARE(gelesen.zeilen.size(), dateiZeilen);
    QCOMPARE(gelesen.zuLangeZeile, zuLang);
    // The three comment lines are handed on as empty strings, however long they were.
    QCOMPARE(gelesen.zeilen.mid(0, 3), QStringList(3, QString()));

    Katalog katalog;
    // Passing zuLangeZeile lets reading report the too-long line where the lines handed on run
    // out.
    const IniLeseErgebnis ergebnis = IniDateiLesen(gelesen.zeilen, katalog, gelesen.zuLangeZeile);
    QCOMPARE(ergebnis.zeilen, zeilen);
    QCOMPARE(int(ergebnis.fehler), fehler);
    QCOMPARE(ergebnis.dateiZeile, fehlerZeile);
}

void TestIniFile::loaderFillsHeadingAndRows_data()
{
    QTest::addColumn<int>("r");
    QTest::addColumn<QString>("nr");
    QTest::addColumn<QString>("auswahl");
    QTest::addColumn<QString>("feldname");
    QTest::addColumn<QString>("erlaeuterung");

    // Row 0 is the heading, with the list's version in Auswahl. Fields fill rows 1 to 165, each
    // with Nr equal to its row.
    QTest::newRow("row 0 is the list's heading") << 0 << "0" << "3.1.4" << "ADIF-Feld" << "Erlaeuterung";
    QTest::newRow("row 1 is the first field") << 1 << "1" << "0" << "ADDRESS"
        << "the contacted station's complete mailing address: full name";
    QTest::newRow("row 60") << 60 << "60" << "0" << "LOTW_QSLSDATE" << "date QSL sent to ARRL Logbook of the World";
    QTest::newRow("row 110") << 110 << "110" << "0" << "PFX" << "the contacted station's WPX prefix";
    QTest::newRow("row 165 is the last field") << 165 << "165" << "1" << "WWFF_REF"
        << "the contacted station's WWFF (World Wildlife Flora & Fauna) reference";
    QTest::newRow("row 166 stays empty") << 166 << "" << "" << "" << "";
}

void TestIniFile::loaderFillsHeadingAndRows()
{
    QFETCH(int, r);
    QFETCH(QString, nr);
    QFETCH(QString, auswahl);
    QFETCH(QString, feldname);
    QFETCH(QString, erlaeuterung);

    // ADIFv314Laden writes the shared EditKatalog, which init has just reset.
    ADIFv314Laden();
    const KatalogZeile &zeile = EditKatalog[std::size_t(r)];
    QCOMPARE(zeile.Nr, nr);
    QCOMPARE(zeile.Auswahl, auswahl);
    QCOMPARE(zeile.Feldname, feldname);
    QCOMPARE(zeile.Erlaeuterung, erlaeuterung);
}

void TestIniFile::loaderHandsOnTheLastRow()
{
    ADIFv314Laden();
    // EditKatalogLetzteZeile holds the last field row as text.
    QCOMPARE(EditKatalogLetzteZeile, QStringLiteral("165"));

    int felder = 0;
    // Counts rows from 1 up to the first empty name, bounded by KatalogLetzteZeile so the index
    // stays in range. A count of 165 means the fields are contiguous.
    while (felder < KatalogLetzteZeile && !EditKatalog[std::size_t(felder + 1)].Feldname.isEmpty())
        ++felder;
    QCOMPARE(felder, 165);
}

void TestIniFile::loadingTwiceLeavesWhatLoadingOnceLeaves()
{
    ADIFv314Laden();
    // The copy is taken after the first load. A second load over the filled catalogue must match
    // it row by row, and the row number labels a failure.
    const Katalog einmal = EditKatalog;
    ADIFv314Laden();
    for (std::size_t r = 0; r < EditKatalog.size(); ++r)
        QVERIFY2(gleich(EditKatalog[r], einmal[r]), qPrintable(QString::number(r)));
    QCOMPARE(EditKatalogLetzteZeile, QStringLiteral("165"));
}

// Emptying the catalogue is the caller's job; the loader writes only its rows.
void TestIniFile::loaderLeavesRowsAfterTheListAlone()
{
    // 166 is the first row past the list's 165 fields, and the loader must not touch it.
    EditKatalog[166] = {"166", "1", "LEFTOVER", "from a longer catalogue"};
    ADIFv314Laden();
    QCOMPARE(EditKatalog[166].Feldname, QStringLiteral("LEFTOVER"));
}

void TestIniFile::newFileHasCommentsFixedLineAndEveryField()
{
    ADIFv314Laden();
    // 169 lines are 3 comment lines, the fixed line at index 3 and 165 field lines. Row 1,
    // ADDRESS, is at index 4 and row 165 at index 168.
    const QStringList zeilen = IniDateiNeu(EditKatalog);
    QCOMPARE(zeilen.size(), 169);
    QCOMPARE(zeilen.at(3), QStringLiteral("1, ,Diese Zeile muss so bleiben!"));
    QCOMPARE(zeilen.at(4), QStringLiteral("0,ADDRESS,the contacted station's complete mailing address: full name"));
    QCOMPARE(zeilen.at(168),
             QStringLiteral("1,WWFF_REF,the contacted station's WWFF (World Wildlife Flora & Fauna) reference"));
}

void TestIniFile::newFileStopsAtFirstRowWithoutName()
{
    Katalog liste;
    // Row 2 has no name, so writing ends after row 1 and row 3 is never written. The fixed line
    // comes out as usual although row 0 holds version 9.9.
    liste[0] = {"0", "9.9", "ADIF-Feld", "Erlaeuterung"};
    liste[1] = {"1", "1", "CALL", "x"};
    liste[2] = {"2", "1", "", "a row without name ends the list"};
    liste[3] = {"3", "1", "MODE", "never written"};
    const QStringList zeilen = IniDateiNeu(liste);
    // mid(3) skips the three comment lines, whose text is not checked here.
    QCOMPARE(zeilen.mid(3), (QStringList{"1, ,Diese Zeile muss so bleiben!", "1,CALL,x"}));
}

QTEST_APPLESS_MAIN(TestIniFile)

#include "test_inifile.moc"
