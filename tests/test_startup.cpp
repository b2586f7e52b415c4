/*
 * Checks what start-up does with "ADIF.ini" in the program folder: a first start writes it from
 * the built-in list, a later start reads it byte for byte as it is, a malformed file gives the
 * rows before the fault and one warning, and an unusable file falls back to the built-in list with
 * one message. Each test builds a ProgramFixture, in most cases with a callback that prepares the
 * folder before start-up. It then checks the 15 selectors, the arrays IniKatalog and EditKatalog,
 * the boxes shown, and the file's bytes, which show that an existing file is left as it was.
 */
#include "catalogue/BuiltinLists.h"
#include "catalogue/Kataloge.h"
#include "support/ProgramFixture.h"
#include "table/ModMain.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

#include <unistd.h>

namespace {

// The three comment lines a first start writes at the head of the file; a reader skips the first
// three lines of any file.
const QByteArray Kommentare = "[INI-DATEI FUER ADIF-FELDER]\r\n"
                              "[Als Datensatztrenner muessen zwei Kommas stehen]\r\n"
                              "[Die folgende Zeile   1, ,Diese Zeile muss so bleiben!   darf nicht ge\xe4ndert werden!]\r\n";
// The fixed first row, which becomes IniKatalog[0] with the blank field name.
const QByteArray Festzeile = "1, ,Diese Zeile muss so bleiben!\r\n";

// What every selector offers after a first start: the blank entry and the 31
// marked fields of ADIF 3.1.4, in list order.
const QStringList Angebot314 = {
    " ",        "BAND",     "CALL",     "COMMENT",  "CONT",     "COUNTRY",  "CQZ",
    "DARC_DOK", "DXCC",     "FREQ",     "GRIDSQUARE", "IOTA_ISLAND_ID", "ITUZ", "MODE",
    "NAME",     "NOTES",    "OPERATOR", "POTA_REF", "PROP_MODE", "QSL_RCVD", "QSL_SENT",
    "QSO_DATE", "QTH",      "RST_RCVD", "RST_SENT", "SOTA_REF", "SRX",      "STX",
    "SUBMODE",  "TIME_OFF", "TIME_ON",  "WWFF_REF",
};

QString iniPfad(const QString &ordner)
{
    return ordner + QStringLiteral("/ADIF.ini");
}

// Every one of the 15 selectors must offer the same list, and none may show a
// text of its own after start-up.
void alleSelektorenPruefen(const ProgramFixture &programm, const QStringList &erwartet)
{
    // The selectors are named CbSp1(1) to CbSp1(15); each must match the list and show an empty
    // current text.
    for (int k = 1; k <= 15; ++k) {
        const auto *selektor = programm.control<QComboBox>(QStringLiteral("CbSp1(%1)").arg(k));
        QCOMPARE(angeboten(selektor), erwartet);
        QCOMPARE(selektor->currentText(), QString());
    }
}

// For example anzahl 2 gives "1,F1,x\r\n1,F2,x\r\n", every row marked "1" so every one is offered.
QByteArray nummerierteZeilen(int anzahl)
{
    QByteArray zeilen;
    for (int i = 1; i <= anzahl; ++i)
        zeilen += "1,F" + QByteArray::number(i) + ",x\r\n";
    return zeilen;
}

QStringList nummerierteNamen(int anzahl)
{
    QStringList namen;
    for (int i = 1; i <= anzahl; ++i)
        namen << QStringLiteral("F%1").arg(i);
    return namen;
}

// Writing the file before start-up makes the fixture a later start rather than a first one.
auto dateiAnlegen(const QByteArray &inhalt)
{
    return [inhalt](const QString &ordner) { writeFile(iniPfad(ordner), inhalt); };
}

// Gives back the rights a test took away, so the temporary folder can go.
struct RechteZurueck {
    QString pfad;
    QFileDevice::Permissions rechte;
    // Runs even when a failed QCOMPARE returns early, so the folder can still be removed.
    ~RechteZurueck() { QFile::setPermissions(pfad, rechte); }
};

// For DateiUnlesbar the file is valid and holds NUR_HIER; if it were read after all, the selectors
// would differ from Angebot314.
enum Sperre { OrdnerImWeg, OrdnerNurLesbar, DateiUnlesbar };

void sperren(Sperre sperre, const QString &ordner)
{
    // Owner read and enter but not write: nothing can be created in the folder.
    const QFileDevice::Permissions nurLesen = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    switch (sperre) {
    case OrdnerImWeg:
        // A folder at the file's path can be neither read as the catalogue nor replaced by a new
        // file.
        QDir(ordner).mkdir(QStringLiteral("ADIF.ini"));
        break;
    case OrdnerNurLesbar:
        QFile::setPermissions(ordner, nurLesen);
        break;
    case DateiUnlesbar:
        writeFile(iniPfad(ordner), Kommentare + Festzeile + "1,NUR_HIER,x\r\n");
        // An empty set takes even the owner's read right.
        QFile::setPermissions(iniPfad(ordner), QFileDevice::Permissions());
        break;
    }
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void firstStartWritesTheCatalogueFile();
    void firstStartOffersTheMarkedFields();
    void laterStartReadsTheFileAsItIs();
    void malformedFileStartsWithTheRowsBeforeTheFault_data();
    void malformedFileStartsWithTheRowsBeforeTheFault();
    void unusableFileFallsBackToTheBuiltInList_data();
    void unusableFileFallsBackToTheBuiltInList();
};

void TestStartup::firstStartWritesTheCatalogueFile()
{
    ProgramFixture programm;
    const QByteArray datei = readFile(iniPfad(programm.programDir()));

    // 169 lines are 3 comments, the fixed row and 165 field rows; equal counts of "\r\n", '\n' and
    // '\r' rule out any lone CR or LF.
    QCOMPARE(datei.count("\r\n"), 169);
    QCOMPARE(datei.count('\n'), 169);
    QCOMPARE(datei.count('\r'), 169);
    QVERIFY(datei.endsWith("\r\n"));
    QVERIFY(datei.startsWith(Kommentare + Festzeile +
                             "0,ADDRESS,the contacted station's complete mailing address: full name\r\n"));
    QVERIFY(datei.endsWith("\r\n1,WWFF_REF,the contacted station's WWFF (World Wildlife Flora & Fauna) reference\r\n"));
    QCOMPARE(programm.boxes.shown.size(), 0);

    // The new file is what start-up read.
    QCOMPARE(IniKatalog[0].Feldname, QStringLiteral(" "));
    QCOMPARE(IniKatalog[0].Erlaeuterung, QStringLiteral("Diese Zeile muss so bleiben!"));
    QCOMPARE(IniKatalog[165].Nr, QStringLiteral("165"));
    QCOMPARE(IniKatalog[165].Feldname, QStringLiteral("WWFF_REF"));
    // Entries past the last row read stay empty.
    QVERIFY(IniKatalog[166].Nr.isEmpty());
    // The loaded list stays for the catalogue window.
    QCOMPARE(EditKatalog[0].Auswahl, QStringLiteral("3.1.4"));
    QCOMPARE(EditKatalogLetzteZeile, QStringLiteral("165"));
}

void TestStartup::firstStartOffersTheMarkedFields()
{
    ProgramFixture programm;
    alleSelektorenPruefen(programm, Angebot314);
}

// Only a first character "1" offers a row; the file is neither repaired nor
// rewritten, and no list is loaded.
void TestStartup::laterStartReadsTheFileAsItIs()
{
    // The first three lines are skipped, so rows run [0] fixed row, [1] CALL, [2] NAME, [3] QTH,
    // [4] MODE, [5] BAND, [6] QTH_LAENGE, [7] CALL. All of them are stored, but only those whose
    // first character is "1" are offered; "10" counts, " 1" does not, and the last line is read
    // without a line end.
    const QByteArray inhalt = "[irgendwas]\r\n"
                              "1,FAKE,a comment line is never read\r\n"
                              "\r\n"
                              "1, ,Diese Zeile muss so bleiben!\r\n"
                              "1,CALL,Rufzeichen\r\n"
                              "0,NAME,nicht angeboten\r\n"
                              "2,QTH,nicht angeboten\r\n"
                              "10,MODE,zwei Zeichen\r\n"
                              " 1,BAND,Blank vorn\r\n"
                              "1,QTH_LAENGE,L\xe4nge, mit Komma\r\n"
                              "1,CALL,zweimal markiert";
    ProgramFixture programm(dateiAnlegen(inhalt));

    alleSelektorenPruefen(programm, {" ", "CALL", "MODE", "QTH_LAENGE", "CALL"});
    // Everything after the second comma is the explanation, commas included; the byte E4 comes
    // back as ä.
    QCOMPARE(IniKatalog[6].Erlaeuterung, QString::fromUtf8("Länge, mit Komma"));
    QCOMPARE(IniKatalog[7].Erlaeuterung, QStringLiteral("zweimal markiert"));
    QCOMPARE(programm.boxes.shown.size(), 0);
    QCOMPARE(readFile(iniPfad(programm.programDir())), inhalt);
    // A later start loads no list for the catalogue window.
    QVERIFY(EditKatalog[1].Feldname.isEmpty());
    QVERIFY(EditKatalogLetzteZeile.isEmpty());
}

void TestStartup::malformedFileStartsWithTheRowsBeforeTheFault_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QStringList>("erwartet");
    QTest::addColumn<int>("zeile");

    // The missing third line is the one the warning names.
    QTest::newRow("a file of fewer than three lines offers only the blank entry")
        << QByteArray("[INI-DATEI FUER ADIF-FELDER]\r\n[zwei]\r\n") << QStringList{" "} << 3;
    QTest::newRow("a blank last line left by hand editing")
        << Kommentare + Festzeile + "1,CALL,x\r\n\r\n" << QStringList{" ", "CALL"} << 6;
    QTest::newRow("a line with one comma hides the lines after it")
        << Kommentare + Festzeile + "1,CALL,x\r\n1,BAND\r\n1,MODE,x\r\n" << QStringList{" ", "CALL"} << 6;
    // "1,NOTES," plus 32760 characters makes 32768, one past the limit.
    QTest::newRow("a line longer than 32767 characters hides the lines after it")
        << Kommentare + Festzeile + "1,CALL,x\r\n1,NOTES," + QByteArray(32760, 'x') + "\r\n1,MODE,x\r\n"
        << QStringList{" ", "CALL"} << 6;
    QTest::newRow("230 data lines keep the first 226")
        << Kommentare + Festzeile + nummerierteZeilen(229) << QStringList{" "} + nummerierteNamen(225) << 230;
}

void TestStartup::malformedFileStartsWithTheRowsBeforeTheFault()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(QStringList, erwartet);
    QFETCH(int, zeile);

    ProgramFixture programm(dateiAnlegen(inhalt));

    alleSelektorenPruefen(programm, erwartet);
    QCOMPARE(programm.boxes.shown.size(), 1);
    const ShownBox warnung = programm.boxes.shown.first();
    QCOMPARE(warnung.icon, BoxIcon::Exclamation);
    QVERIFY2(warnung.text.contains(QDir::toNativeSeparators(iniPfad(programm.programDir()))), qPrintable(warnung.text));
    // The \b keeps, say, "Zeile 6" from matching "Zeile 60".
    QVERIFY2(warnung.text.contains(QRegularExpression(QStringLiteral("Zeile %1\\b").arg(zeile))), qPrintable(warnung.text));
    QCOMPARE(readFile(iniPfad(programm.programDir())), inhalt);
}

// The file is tried once; start-up goes on with the list a new file would have
// held, and says so once.
void TestStartup::unusableFileFallsBackToTheBuiltInList_data()
{
    QTest::addColumn<int>("sperre");
    QTest::addColumn<QString>("meldung");

    QTest::newRow("a folder named ADIF.ini is in the way") << int(OrdnerImWeg) << "konnte nicht angelegt werden";
    QTest::newRow("the program folder is read-only") << int(OrdnerNurLesbar) << "konnte nicht angelegt werden";
    QTest::newRow("the file may not be read") << int(DateiUnlesbar) << "konnte nicht gelesen werden";
}

void TestStartup::unusableFileFallsBackToTheBuiltInList()
{
    QFETCH(int, sperre);
    QFETCH(QString, meldung);
    // A folder in the way still blocks root, so only that case runs as root.
    if (sperre != OrdnerImWeg && geteuid() == 0)
        QSKIP("root reads and writes past file rights");

    std::unique_ptr<RechteZurueck> rechte;
    ProgramFixture programm([&](const QString &ordner) {
        sperren(Sperre(sperre), ordner);
        // For the unreadable file the file's rights are restored, otherwise the folder's, with the
        // owner's read, write and enter rights added so the fixture can remove them.
        const QString gesperrt = sperre == DateiUnlesbar ? iniPfad(ordner) : ordner;
        rechte.reset(new RechteZurueck{gesperrt, QFile::permissions(gesperrt) | QFileDevice::ReadOwner |
                                                     QFileDevice::WriteOwner | QFileDevice::ExeOwner});
    });
    // Rights come back before the fixture removes its folder.
    const std::unique_ptr<RechteZurueck> zurueck = std::move(rechte);

    alleSelektorenPruefen(programm, Angebot314);
    QCOMPARE(IniKatalog[0].Feldname, QStringLiteral(" "));
    QCOMPARE(IniKatalog[0].Erlaeuterung, QStringLiteral("Diese Zeile muss so bleiben!"));
    QCOMPARE(IniKatalog[165].Feldname, QStringLiteral("WWFF_REF"));
    QCOMPARE(programm.boxes.shown.size(), 1);
    QCOMPARE(programm.boxes.shown.first().icon, BoxIcon::Exclamation);
    QVERIFY2(programm.boxes.shown.first().text.contains(meldung), qPrintable(programm.boxes.shown.first().text));
    // The folder in the way is left standing; in the other cases no folder is there.
    QVERIFY(QFileInfo(iniPfad(programm.programDir())).isDir() == (sperre == OrdnerImWeg));
}

QTEST_MAIN(TestStartup)

#include "test_startup.moc"
