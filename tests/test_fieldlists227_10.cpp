/*
 * Checks the built-in ADIF field lists for 2.2.7 and 1.0 entry by entry, then the two ways they
 * reach the catalogue. The lists are read directly: counts, the "1"/"0" marks that feed the column
 * selectors, the names in exact order, and the wording of the descriptions. FeldListeEintragen,
 * IniDateiNeu and IniDateiLesen are chained to show that a list survives a trip through the
 * catalogue file. The loaders are run against the global EditKatalog to show which rows they
 * write. Because that catalogue is shared, init calls KatalogeZuruecksetzen before each test, and
 * one test first fills it with marker text of its own.
 */
#include "catalogue/BuiltinLists.h"
#include "catalogue/FieldLists.h"
#include "catalogue/IniFormat.h"
#include "catalogue/Kataloge.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QtTest>

namespace {

// The lists and their loaders by the ADIF version they carry, so that data
// rows can name them.
const FeldListe &liste(const QString &version)
{
    // Any text other than exactly "1.0" gives the 2.2.7 list, so "3.1.4" would give it as well;
    // every caller passes only "2.2.7" or "1.0" here, and the 3.1.4 list is reached only through
    // its loader.
    return version == QLatin1String("1.0") ? ADIFListe10 : ADIFListe227;
}

void laden(const QString &version)
{
    // Versions are matched as exact strings; anything that is neither "3.1.4" nor "2.2.7" falls
    // through to the 1.0 loader.
    if (version == QLatin1String("3.1.4"))
        ADIFv314Laden();
    else if (version == QLatin1String("2.2.7"))
        ADIFv227Laden();
    else
        ADIFv1Laden();
}

// The four cells in the order the catalogue file holds them, so that a catalogue row and a list
// entry can be compared as one QStringList.
QStringList zellen(const KatalogZeile &z)
{
    return {z.Nr, z.Auswahl, z.Feldname, z.Erlaeuterung};
}

// Builds the same four cells from a list entry, with nr standing in for the row number that only
// the catalogue carries; the entry's C strings are read as Latin-1.
QStringList zellen(int nr, const ListenEintrag &e)
{
    return {QString::number(nr), QString::fromLatin1(e.Auswahl), QString::fromLatin1(e.Feldname),
            QString::fromLatin1(e.Erlaeuterung)};
}

// Row numbers count from 1 as in the catalogue, where row 0 is the heading. Row 1 is Eintraege[0],
// so for the 2.2.7 list row 113 is index 112, its last entry.
const ListenEintrag &eintrag(const FeldListe &l, int zeile)
{
    return l.Eintraege[static_cast<std::size_t>(zeile - 1)];
}

// Exact byte comparison of the names, scanning the list in order; the first match is returned as a
// pointer into the list itself, and nullptr when no name matches.
const ListenEintrag *eintragVon(const FeldListe &l, const char *feldname)
{
    for (const ListenEintrag &e : l.Eintraege) {
        if (qstrcmp(e.Feldname, feldname) == 0)
            return &e;
    }
    return nullptr;
}

// Length in bytes of the description as stored, which equals its length in characters because
// descriptions227 allows only printable ASCII.
qsizetype laenge(const ListenEintrag &e)
{
    return QByteArray(e.Erlaeuterung).size();
}

// Every cell of every row holds a text no list writes, so that a row the
// loader leaves alone can be told from one it wrote.
void mitFremdemFuellen(Katalog &katalog)
{
    // The field name carries the row index, so row 225 reads FREMD_225. Every row then has a name,
    // so a reader that stops at the first unnamed row would run through all of them.
    for (std::size_t r = 0; r < katalog.size(); ++r)
        katalog[r] = {"fremd", "fremd", QStringLiteral("FREMD_%1").arg(r), "fremd"};
}

} // namespace

// Each slot with a _data partner runs once per data row, so a failure names the version or row
// that broke.
class TestFieldLists227_10 : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void sizesAndMarks_data();
    void sizesAndMarks();
    void markedFieldsInRowOrder_data();
    void markedFieldsInRowOrder();
    void everyName227InOrder();
    void everyRowOf10_data();
    void everyRowOf10();
    void namesAreUniqueAndIniSafe_data();
    void namesAreUniqueAndIniSafe();

    void tellingRows227_data();
    void tellingRows227();
    void descriptions227();

    void catalogueFileGivesTheListBack_data();
    void catalogueFileGivesTheListBack();

    void loaderFillsRowsZeroToN_data();
    void loaderFillsRowsZeroToN();
    void loaderLeavesRowsAfterNAlone_data();
    void loaderLeavesRowsAfterNAlone();
};

// QtTest calls this before every test function and every data row, because the loaders write the
// global catalogue and mitFremdemFuellen overwrites it.
void TestFieldLists227_10::init()
{
    KatalogeZuruecksetzen();
}

void TestFieldLists227_10::sizesAndMarks_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("ueberschrift");
    QTest::addColumn<int>("felder");
    QTest::addColumn<int>("markiert");
    QTest::addColumn<int>("ohneErlaeuterung");

    // The heading of the 2.2.7 list reads "2.7.7", and the test pins that text as it is. 113
    // entries, 31 of them marked, none without a description.
    QTest::newRow("the 2.2.7 list is headed 2.7.7 and describes every field")
        << "2.2.7" << "2.7.7" << 113 << 31 << 0;
    // 42 entries and 27 marks; the ten empty descriptions are AGE, ARRL_SECT, CALL, NAME,
    // PROP_MODE, QSL_VIA, QTH, RST_RCVD, RST_SENT and TEN_TEN, as everyRowOf10 lists them.
    QTest::newRow("the 1.0 list leaves ten fields undescribed") << "1.0" << "1.0" << 42 << 27 << 10;
}

void TestFieldLists227_10::sizesAndMarks()
{
    QFETCH(QString, version);
    QFETCH(QString, ueberschrift);
    QFETCH(int, felder);
    QFETCH(int, markiert);
    QFETCH(int, ohneErlaeuterung);

    const FeldListe &l = liste(version);
    QCOMPARE(QString::fromLatin1(l.Version), ueberschrift);
    QCOMPARE(l.Eintraege.size(), std::size_t(felder));
    int eins = 0;
    int leer = 0;
    for (const ListenEintrag &e : l.Eintraege) {
        const QByteArray auswahl(e.Auswahl);
        // A mark must be exactly "1" or "0"; the field name as message points at the entry that
        // breaks this.
        QVERIFY2(auswahl == "1" || auswahl == "0", e.Feldname);
        // The bool comparison adds 0 or 1, so eins counts the marked entries and leer the empty
        // descriptions.
        eins += auswahl == "1";
        leer += QByteArray(e.Erlaeuterung).isEmpty();
    }
    QCOMPARE(eins, markiert);
    QCOMPARE(leer, ohneErlaeuterung);
}

void TestFieldLists227_10::markedFieldsInRowOrder_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("markiert");

    QTest::newRow("2.2.7 marks the receive band and frequency but not the QSO times") << "2.2.7"
        << QStringList{
               "BAND",
               "BAND_RX",
               "CALL",
               "COMMENT",
               "CONT",
               "COUNTRY",
               "CQZ",
               "DISTANCE",
               "DXCC",
               "FREQ",
               "FREQ_RX",
               "GRIDSQUARE",
               "IOTA",
               "IOTA_ISLAND_ID",
               "ITUZ",
               "MODE",
               "MY_GRIDSQUARE",
               "MY_RIG",
               "NAME",
               "NOTES",
               "QSL_RCVD",
               "QSL_SENT",
               "QSO_DATE",
               "QTH",
               "RST_RCVD",
               "RST_SENT",
               "SRX",
               "SRX_STRING",
               "STX",
               "STX_STRING",
               "TX_PWR",
           };
    QTest::newRow("1.0 marks the QSO date and both QSO times") << "1.0"
        << QStringList{
               "BAND",
               "CALL",
               "COMMENT",
               "CONT",
               "CQZ",
               "DXCC",
               "FREQ",
               "GRIDSQUARE",
               "IOTA",
               "ITUZ",
               "MODE",
               "NAME",
               "NOTES",
               "OPERATOR",
               "QSLSDATE",
               "QSL_RCVD",
               "QSL_SENT",
               "QSO_DATE",
               "QTH",
               "RST_RCVD",
               "RST_SENT",
               "RX_PWR",
               "SRX",
               "STX",
               "TIME_OFF",
               "TIME_ON",
               "TX_PWR",
           };
}

// What the column selectors will offer once the list is saved unchanged.
void TestFieldLists227_10::markedFieldsInRowOrder()
{
    QFETCH(QString, version);
    QFETCH(QStringList, markiert);

    QStringList gefunden;
    // Collects the marked names in list order, so the QStringList comparison fails on a wrong
    // order as well as on a wrong set.
    for (const ListenEintrag &e : liste(version).Eintraege) {
        if (QByteArray(e.Auswahl) == "1")
            gefunden << QString::fromLatin1(e.Feldname);
    }
    QCOMPARE(gefunden, markiert);
}

// Every row, so that two neighbours swapped anywhere, or an alphabetical
// sort ("A_INDEX" after "AGE", "CREDIT_SUBMITTED" before "CREDIT_GRANTED"),
// shows.
void TestFieldLists227_10::everyName227InOrder()
{
    static const char *const namen[] = {
        "ADDRESS", "ADIF_VER", "AGE", "A_INDEX", "ANT_AZ",
        "ANT_EL", "ANT_PATH", "ARRL_SECT", "BAND", "BAND_RX",
        "CALL", "CHECK", "CLASS", "CNTY", "COMMENT",
        "CONT", "CONTACTED_OP", "CONTEST_ID", "COUNTRY", "CQZ",
        "CREDIT_SUBMITTED", "CREDIT_GRANTED", "DISTANCE", "DXCC", "EMAIL",
        "EQ_CALL", "EQSL_QSLRDATE", "EQSL_QSLSDATE", "EQSL_QSL_RCVD", "EQSL_QSL_SENT",
        "FORCE_INIT", "FREQ", "FREQ_RX", "GRIDSQUARE", "GUEST_OP",
        "IOTA", "IOTA_ISLAND_ID", "ITUZ", "K_INDEX", "LAT",
        "LON", "LOTW_QSLRDATE", "LOTW_QSLSDATE", "LOTW_QSL_RCVD", "LOTW_QSL_SENT",
        "MAX_BURSTS", "MODE", "MS_SHOWER", "MY_CITY", "MY_CNTY",
        "MY_COUNTRY", "MY_CQ_ZONE", "MY_GRIDSQUARE", "MY_IOTA", "MY_IOTA_ISLAND_ID",
        "MY_ITU_ZONE", "MY_LAT", "MY_LON", "MY_NAME", "MY_POSTAL_CODE",
        "MY_RIG", "MY_SIG", "MY_SIG_INFO", "MY_STATE", "MY_STREET",
        "NAME", "NOTES", "NR_BURSTS", "NR_PINGS", "OPERATOR",
        "OWNER_CALLSIGN", "PFX", "PRECEDENCE", "PROGRAMID", "PROGRAMVERSION",
        "PROP_MODE", "PUBLIC_KEY", "QSLMSG", "QSLRDATE", "QSLSDATE",
        "QSL_RCVD", "QSL_RCVD_VIA", "QSL_SENT", "QSL_SENT_VIA", "QSL_VIA",
        "QSO_COMPLETE", "QSO_DATE", "QSO_DATE_OFF", "QSO_RANDOM", "QTH",
        "RIG", "RST_RCVD", "RST_SENT", "RX_PWR", "SAT_MODE",
        "SAT_NAME", "SFI", "SIG", "SIG_INFO", "SRX",
        "SRX_STRING", "STATE", "STATION_CALLSIGN", "STX", "STX_STRING",
        "SWL", "TEN_TEN", "TIME_OFF", "TIME_ON", "TX_PWR",
        "USERDEFn", "VE_PROV", "WEB",
    };
    // The count is compared first, so the loop below stays inside both arrays. With five names a
    // line the array holds 22 × 5 + 3 = 113 names.
    QCOMPARE(std::size(namen), ADIFListe227.Eintraege.size());
    for (std::size_t i = 0; i < std::size(namen); ++i)
        QCOMPARE(QString::fromLatin1(ADIFListe227.Eintraege[i].Feldname), QString::fromLatin1(namen[i]));
}

void TestFieldLists227_10::everyRowOf10_data()
{
    QTest::addColumn<int>("zeile");
    QTest::addColumn<QString>("auswahl");
    QTest::addColumn<QString>("feldname");
    QTest::addColumn<QString>("erlaeuterung");

    struct Zeile {
        const char *auswahl;
        const char *feldname;
        const char *erlaeuterung;
    };
    // The whole 1.0 list in its order, each row with its mark, name and exact description, empty
    // ones included.
    static const Zeile zeilen[] = {
        {"0", "ADDRESS", "As it will appear on the mailing label"},
        {"0", "AGE", ""},
        {"0", "ARRL_SECT", ""},
        {"1", "BAND", "160M, 80M, 40M, 30M, 20M, 17M, 15M, 12M, 10M, 6M, 2M, 70CM,23CM...see table below"},
        {"1", "CALL", ""},
        {"0", "CNTY", "US County in the format STATE,COUNTY. For example GA,BARROW. Use CQ County list"},
        {"1", "COMMENT", "Comment field for QSO"},
        {"1", "CONT", "Continent: NA,SA,EU,AF,OC,AS"},
        {"0", "CONTEST_ID", "Contest Indentifier -- SS, ARRLVHF, ARRLDX, etc."},
        {"1", "CQZ", "CQ Zone"},
        {"1", "DXCC", "Numeric identifiers from ARRL. See table below"},
        {"1", "FREQ", "in Megahertz"},
        {"1", "GRIDSQUARE", "4, 6, or 8 or however many characters"},
        {"1", "IOTA", "HYPHEN MUST BE INCLUDED. Example: NA-001 IOTA PROVIDES DISK IN THIS FORMAT"},
        {"1", "ITUZ", "ITU Zone"},
        {"1", "MODE", "SSB, CW, RTTY, TOR=AMTOR, PKT, AM, FM, SSTV, ATV, PAC=PACTOR,CLO=CLOVER"},
        {"1", "NAME", ""},
        {"1", "NOTES", "Long text for digital copy, third party traffic, etc."},
        {"1", "OPERATOR", "Callsign of person logging the QSO"},
        {"0", "PFX", "WPX prefix"},
        {"0", "PROP_MODE", ""},
        {"0", "QSLMSG", "Personal message to appear on qsl card"},
        {"0", "QSLRDATE", "QSL Rcvd Date"},
        {"1", "QSLSDATE", "QSL Sent Date"},
        {"1", "QSL_RCVD", "Y=Yes, N=No, R=Requested, I=Ignore or Invalid"},
        {"1", "QSL_SENT", "Y=Yes, N=No, R=Requested, I=Ignore or Invalid"},
        {"0", "QSL_VIA", ""},
        {"1", "QSO_DATE", "YYYYMMDD in UTC"},
        {"1", "QTH", ""},
        {"1", "RST_RCVD", ""},
        {"1", "RST_SENT", ""},
        {"1", "RX_PWR", "Power of other station in Watts"},
        {"0", "SAT_MODE", "Satellite Mode"},
        {"0", "SAT_NAME", "Name of satellite"},
        {"1", "SRX", "Received serial number for a contest QSO"},
        {"0", "STATE", "US state"},
        {"1", "STX", "Transmitted serial number for a contest QSO"},
        {"0", "TEN_TEN", ""},
        {"1", "TIME_OFF", "HHMM or HHMMSS in UTC"},
        {"1", "TIME_ON", "HHMM or HHMMSS in UTC"},
        {"1", "TX_PWR", "Power of this station in watts"},
        {"0", "VE_PROV", "2-letter abbreviations: AB, BC, MB, NB, NF, NS, NT, ON, PE, QC, SK, YT"},
    };
    // This runs while the data rows are built, so an entry added to or dropped from the list fails
    // here and is not left unchecked.
    QCOMPARE(std::size(zeilen), ADIFListe10.Eintraege.size());
    int nr = 0;
    for (const Zeile &z : zeilen) {
        ++nr;
        // *z.erlaeuterung tests the first byte, so an empty description gives a name such as "row
        // 2 AGE without a description"; the row number keeps every name unique.
        const QString fall = QStringLiteral("row %1 %2 %3").arg(nr).arg(QLatin1String(z.feldname),
            *z.erlaeuterung ? QStringLiteral("with its description") : QStringLiteral("without a description"));
        QTest::newRow(qPrintable(fall)) << nr << z.auswahl << z.feldname << z.erlaeuterung;
    }
}

void TestFieldLists227_10::everyRowOf10()
{
    QFETCH(int, zeile);
    QFETCH(QString, auswahl);
    QFETCH(QString, feldname);
    QFETCH(QString, erlaeuterung);

    const ListenEintrag &e = eintrag(ADIFListe10, zeile);
    QCOMPARE(QString::fromLatin1(e.Auswahl), auswahl);
    QCOMPARE(QString::fromLatin1(e.Feldname), feldname);
    QCOMPARE(QString::fromLatin1(e.Erlaeuterung), erlaeuterung);
}

void TestFieldLists227_10::namesAreUniqueAndIniSafe_data()
{
    QTest::addColumn<QString>("version");

    QTest::newRow("2.2.7") << "2.2.7";
    QTest::newRow("1.0") << "1.0";
}

void TestFieldLists227_10::namesAreUniqueAndIniSafe()
{
    QFETCH(QString, version);

    QSet<QString> gesehen;
    for (const ListenEintrag &e : liste(version).Eintraege) {
        const QString name = QString::fromLatin1(e.Feldname);
        // The name may not hold a comma because the catalogue file splits a line at its commas;
        // the description alone takes everything after the second comma.
        QVERIFY2(!name.isEmpty(), "a field without a name would end a scan of the catalogue");
        QVERIFY2(!name.contains(u','), qPrintable(name));
        // The QSet catches a name that appears twice anywhere in the list, and the message names
        // it.
        QVERIFY2(!gesehen.contains(name), qPrintable(name + " twice"));
        gesehen.insert(name);
    }
}

void TestFieldLists227_10::tellingRows227_data()
{
    QTest::addColumn<int>("zeile");
    QTest::addColumn<QString>("auswahl");
    QTest::addColumn<QString>("feldname");
    QTest::addColumn<QString>("erlaeuterung");

    QTest::newRow("the first row is the mailing address") << 1 << "0" << "ADDRESS"
        << "the contacted station's mailing address";
    QTest::newRow("a header field stands among the record fields") << 2 << "0" << "ADIF_VER"
        << "identifies the version of the ADIF used in this file";
    // Row 74 sits between OWNER_CALLSIGN and PRECEDENCE in the 2.2.7 order, so this row also pins
    // the position of the header fields.
    QTest::newRow("a header field keeps the commas of its text") << 74 << "0" << "PROGRAMID"
        << "identifies the name of the logger, converter, or utility that created or processed this ADIF file";
    QTest::newRow("the program version follows the program id") << 75 << "0" << "PROGRAMVERSION"
        << "identifies the version of the logger, converter, or utility that created or processed this ADIF file";
    QTest::newRow("a header field name ends in a lower-case n") << 111 << "0" << "USERDEFn"
        << "specifies the name of the nth user-defined field, where n is a positive integer";
    QTest::newRow("band in the style of the common fields") << 9 << "1" << "BAND" << "QSO Band";
    QTest::newRow("call with its capital C") << 11 << "1" << "CALL" << "the contacted station's Callsign";
    QTest::newRow("frequency in megahertz") << 32 << "1" << "FREQ" << "QSO frequency in Megahertz";
    QTest::newRow("mode in the style of the common fields") << 47 << "1" << "MODE" << "QSO Mode";
    QTest::newRow("the QSO date is marked") << 87 << "1" << "QSO_DATE" << "date on which the QSO started";
    // Unlike the 1.0 list, 2.2.7 leaves TIME_ON and TIME_OFF unmarked, and markedFieldsInRowOrder
    // expects this too.
    QTest::newRow("time on is a format and unmarked") << 109 << "0" << "TIME_ON" << "HHMM or HHMMSS in UTC";
    QTest::newRow("time off runs a note on after the format, angle brackets and all") << 108 << "0" << "TIME_OFF"
        << "HHMM or HHMMSS in UTC in the absence of <QSO_DATE_OFF>, the QSO duration is less than 24 hours";
    QTest::newRow("a deprecated field with a colon") << 35 << "0" << "GUEST_OP" << "deprecated: use OPERATOR instead";
    QTest::newRow("a deprecated field with a semicolon") << 112 << "0" << "VE_PROV" << "deprecated; use State instead";
    QTest::newRow("the shortest description") << 31 << "0" << "FORCE_INIT" << "new EME";
    QTest::newRow("the last row is the web address") << 113 << "0" << "WEB" << "the contacted station's URL";
}

void TestFieldLists227_10::tellingRows227()
{
    QFETCH(int, zeile);
    QFETCH(QString, auswahl);
    QFETCH(QString, feldname);
    QFETCH(QString, erlaeuterung);

    const ListenEintrag &e = eintrag(ADIFListe227, zeile);
    QCOMPARE(QString::fromLatin1(e.Auswahl), auswahl);
    QCOMPARE(QString::fromLatin1(e.Feldname), feldname);
    QCOMPARE(QString::fromLatin1(e.Erlaeuterung), erlaeuterung);
}

// The catalogue file is Windows-1252 and one line per row, so the texts stay
// printable ASCII; they carry the 2.2.7 wording, which had no import-only
// fields and no closing full stops.
void TestFieldLists227_10::descriptions227()
{
    // Both extremes start at the first entry. The strict > and < keep the earlier entry on a tie,
    // so the names compared below are the first longest and the first shortest.
    const ListenEintrag *laengste = &ADIFListe227.Eintraege.front();
    const ListenEintrag *kuerzeste = laengste;
    int mitKomma = 0;
    for (const ListenEintrag &e : ADIFListe227.Eintraege) {
        const QByteArray text(e.Erlaeuterung);
        QVERIFY2(!text.isEmpty(), e.Feldname);
        for (const char c : text)
            QVERIFY2(c >= 0x20 && c <= 0x7e, e.Feldname);
        QVERIFY2(!text.endsWith('.'), e.Feldname);
        QVERIFY2(!text.contains("import-only"), e.Feldname);
        mitKomma += text.contains(',');
        // laengste and kuerzeste point into the list itself, so laenge reads their current lengths
        // on every step.
        if (text.size() > laenge(*laengste))
            laengste = &e;
        if (text.size() < laenge(*kuerzeste))
            kuerzeste = &e;
    }
    QCOMPARE(QByteArray(laengste->Feldname), QByteArray("STX_STRING"));
    // STX_STRING is the longest at 274 bytes; FORCE_INIT ("new EME", 7 bytes) is the shortest.
    QCOMPARE(laenge(*laengste), qsizetype(274));
    QCOMPARE(QByteArray(kuerzeste->Feldname), QByteArray("FORCE_INIT"));
    QVERIFY2(mitKomma > 10, "commas in descriptions are the point of the round trip below");

    // The eQSL rows name the service by its web host, all four the same way.
    for (const char *name : {"EQSL_QSLRDATE", "EQSL_QSLSDATE", "EQSL_QSL_RCVD", "EQSL_QSL_SENT"}) {
        const ListenEintrag *e = eintragVon(ADIFListe227, name);
        // The && stops before e is used when the name is missing, so a lost eQSL row fails with
        // its name and does not crash.
        QVERIFY2(e && QByteArray(e->Erlaeuterung).contains("eQSL.cc"), name);
    }
}

void TestFieldLists227_10::catalogueFileGivesTheListBack_data()
{
    QTest::addColumn<QString>("version");

    QTest::newRow("2.2.7, commas inside descriptions included") << "2.2.7";
    QTest::newRow("1.0, empty descriptions included") << "1.0";
}

// Written into "ADIF.ini" the way a new file is made and read back the way a
// start reads it, every row comes back cell for cell: a description is all
// of its line after the second comma, so its own commas stay in it.
void TestFieldLists227_10::catalogueFileGivesTheListBack()
{
    QFETCH(QString, version);

    // FeldListeEintragen returns n, the number of rows it wrote after the heading. The chain then
    // writes the catalogue as file contents and parses them back into a second catalogue.
    const FeldListe &l = liste(version);
    Katalog geladen;
    const int n = FeldListeEintragen(l, geladen);
    Katalog gelesen;
    const IniLeseErgebnis ergebnis = IniDateiLesen(IniDateiNeu(geladen), gelesen);
    QCOMPARE(int(ergebnis.fehler), int(IniFehler::Keiner));
    // n + 1 lines are expected: the heading row 0 and one per entry, 114 for 2.2.7. Row 0 itself
    // is not compared below.
    QCOMPARE(ergebnis.zeilen, n + 1);
    for (int r = 1; r <= n; ++r)
        QCOMPARE(zellen(gelesen[std::size_t(r)]), zellen(r, eintrag(l, r)));
}

void TestFieldLists227_10::loaderFillsRowsZeroToN_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("zeile0");
    QTest::addColumn<QStringList>("ersteZeile");
    QTest::addColumn<QStringList>("letzteZeile");

    QTest::newRow("2.2.7 loader, headed 2.7.7, ends at row 113") << "2.2.7"
        << QStringList{"0", "2.7.7", "ADIF-Feld", "Erlaeuterung"}
        << QStringList{"1", "0", "ADDRESS", "the contacted station's mailing address"}
        << QStringList{"113", "0", "WEB", "the contacted station's URL"};
    QTest::newRow("1.0 loader, headed 1.0, ends at row 42") << "1.0"
        << QStringList{"0", "1.0", "ADIF-Feld", "Erlaeuterung"}
        << QStringList{"1", "0", "ADDRESS", "As it will appear on the mailing label"}
        << QStringList{"42", "0", "VE_PROV", "2-letter abbreviations: AB, BC, MB, NB, NF, NS, NT, ON, PE, QC, SK, YT"};
}

// As the window's button uses it: an emptied catalogue, then the loader.
void TestFieldLists227_10::loaderFillsRowsZeroToN()
{
    QFETCH(QString, version);
    QFETCH(QStringList, zeile0);
    QFETCH(QStringList, ersteZeile);
    QFETCH(QStringList, letzteZeile);

    laden(version);
    const FeldListe &l = liste(version);
    const int n = int(l.Eintraege.size());
    // EditKatalogLetzteZeile holds the last row number as text, "113" or "42", which is the first
    // cell of the last row.
    QCOMPARE(EditKatalogLetzteZeile, letzteZeile.first());
    QCOMPARE(zellen(EditKatalog[0]), zeile0);
    QCOMPARE(zellen(EditKatalog[1]), ersteZeile);
    QCOMPARE(zellen(EditKatalog[std::size_t(n)]), letzteZeile);
    for (int r = 1; r <= n; ++r)
        QCOMPARE(zellen(EditKatalog[std::size_t(r)]), zellen(r, eintrag(l, r)));

    // Every reader of the catalogue stops at the first row without a name.
    int gefunden = 0;
    // Counts the way a reader does, up to the first empty name or KatalogLetzteZeile. This must
    // land on n, so no entry has an empty name and row n + 1 is empty.
    while (gefunden < KatalogLetzteZeile && !EditKatalog[std::size_t(gefunden + 1)].Feldname.isEmpty())
        ++gefunden;
    QCOMPARE(gefunden, n);
    // After the reset in init, QStringList(4) is four empty cells: every row past the list is
    // still blank after loading.
    for (int r = n + 1; r <= KatalogLetzteZeile; ++r)
        QCOMPARE(zellen(EditKatalog[std::size_t(r)]), QStringList(4));

    // A second load must give the same catalogue as the first, every row from 0 to the end.
    const Katalog einmal = EditKatalog;
    laden(version);
    for (std::size_t r = 0; r < einmal.size(); ++r)
        QCOMPARE(zellen(EditKatalog[r]), zellen(einmal[r]));
}

void TestFieldLists227_10::loaderLeavesRowsAfterNAlone_data()
{
    QTest::addColumn<QString>("zuerst");
    QTest::addColumn<QString>("danach");

    QTest::newRow("2.2.7 over 3.1.4 leaves rows 114 to 165 of 3.1.4") << "3.1.4" << "2.2.7";
    QTest::newRow("1.0 over 3.1.4 leaves rows 43 to 165 of 3.1.4") << "3.1.4" << "1.0";
    QTest::newRow("1.0 over 2.2.7 leaves rows 43 to 113 of 2.2.7") << "2.2.7" << "1.0";
}

// Only the window's button empties the catalogue first; the loader alone
// writes rows 0 to N and nothing after them.
void TestFieldLists227_10::loaderLeavesRowsAfterNAlone()
{
    QFETCH(QString, zuerst);
    QFETCH(QString, danach);

    // The marker text sets these rows apart from any the loaders write, so the rows past both
    // lists stay recognisable.
    mitFremdemFuellen(EditKatalog);
    laden(zuerst);
    const Katalog vorher = EditKatalog;
    // With 1.0 over 2.2.7, n is 42, and row 43 must still hold LOTW_QSLSDATE, the 43rd name of the
    // 2.2.7 list.
    laden(danach);

    const int n = int(liste(danach).Eintraege.size());
    // The shorter list resets the last row number to its own count, for example "42", even though
    // rows past it still hold names.
    QCOMPARE(EditKatalogLetzteZeile, QString::number(n));
    QCOMPARE(EditKatalog[std::size_t(n)].Feldname, QString::fromLatin1(eintrag(liste(danach), n).Feldname));
    for (int r = n + 1; r <= KatalogLetzteZeile; ++r)
        QCOMPARE(zellen(EditKatalog[std::size_t(r)]), zellen(vorher[std::size_t(r)]));
    // The earlier list really reached past N, so the rows above are its own.
    QVERIFY(!EditKatalog[std::size_t(n + 1)].Feldname.startsWith(QLatin1String("FREMD_")));
    // The last row still holds the filler, so even the longer first list did not reach it; rows
    // after 165 are never written.
    QCOMPARE(EditKatalog[std::size_t(KatalogLetzteZeile)].Feldname, QStringLiteral("FREMD_225"));
}

// No application object is created; these tests work only on lists and catalogues.
QTEST_APPLESS_MAIN(TestFieldLists227_10)

#include "test_fieldlists227_10.moc"
