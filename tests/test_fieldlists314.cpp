/*
 * Checks the ADIFListe314 table against fixed expectations: its version and size, the name on each
 * row and the order of the names, which rows carry Auswahl "1", and the form and wording of each
 * Erlaeuterung. The helpers in the anonymous namespace translate between 1-based catalogue rows
 * and vector indices, so test data can quote rows as the catalogue numbers them. Data-driven slots
 * probe single telling rows, while the remaining slots loop over every entry to check counts and
 * properties that no single row could show. All slots only read the table, so their order does not
 * matter.
 */
#include "catalogue/FieldLists.h"

#include <QSet>
#include <QString>
#include <QtTest>

namespace {

// Maps a catalogue row to its entry by subtracting one: row 1 reads Eintraege[0] and row 165 reads
// Eintraege[164]. The row must lie between 1 and the entry count, because the subscript is not
// checked.
const ListenEintrag &eintrag(int zeile)
{
    return ADIFListe314.Eintraege[static_cast<std::size_t>(zeile - 1)];
}

// Row 1 is the first entry, as in the catalogue; 0 if the name is missing.
int zeileVon(const QString &feldname)
{
    // A linear scan in table order in which the first equal name wins; namesAreUniqueAndIniSafe
    // makes sure there is at most one match.
    for (std::size_t i = 0; i < ADIFListe314.Eintraege.size(); ++i) {
        if (feldname == QLatin1String(ADIFListe314.Eintraege[i].Feldname))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// Yields a null QString for an unknown name, so two unknown names would compare equal;
// pairsShareDescriptions and intlFieldsShareTheirTwinsDescription therefore confirm each row with
// zeileVon first.
QString erlaeuterungVon(const QString &feldname)
{
    const int zeile = zeileVon(feldname);
    return zeile == 0 ? QString() : QString::fromLatin1(eintrag(zeile).Erlaeuterung);
}

} // namespace

// QtTest runs these private slots in declaration order, and each X_data slot feeds its rows to the
// slot X of the same name.
class TestFieldLists314 : public QObject
{
    Q_OBJECT

private slots:
    void versionAndSize();

    void namesSitAtTheirRows_data();
    void namesSitAtTheirRows();
    void everyNameInOrder();
    void namesAreUniqueAndIniSafe();

    void markedEntries_data();
    void markedEntries();
    void onlyThe31AreMarked();

    void tellingRows_data();
    void tellingRows();

    void everyDescriptionIsShortPlainText();
    void onlyWholeSentencesEndWithFullStop();
    void intlFieldsShareTheirTwinsDescription();
    void pairsShareDescriptions_data();
    void pairsShareDescriptions();
    void serviceWordings_data();
    void serviceWordings();
};

void TestFieldLists314::versionAndSize()
{
    // Version is a plain char string, converted so that the comparison and any failure message
    // work on QString.
    QCOMPARE(QString::fromLatin1(ADIFListe314.Version), QStringLiteral("3.1.4"));
    QCOMPARE(ADIFListe314.Eintraege.size(), std::size_t(165));
    // Row 0 of the catalogue holds the heading, so the fields must fit rows 1 on.
    QVERIFY(ADIFListe314.Eintraege.size() <= std::size_t(KatalogLetzteZeile));
}

// The order is the ADIF table's, which is not alphabetical; these rows are
// where an alphabetical sort or a missing or extra field would show.
void TestFieldLists314::namesSitAtTheirRows_data()
{
    QTest::addColumn<int>("zeile");
    QTest::addColumn<QString>("feldname");

    QTest::newRow("first row") << 1 << "ADDRESS";
    QTest::newRow("submitted before granted") << 9 << "AWARD_SUBMITTED";
    QTest::newRow("granted after submitted") << 10 << "AWARD_GRANTED";
    QTest::newRow("A_INDEX after both awards") << 11 << "A_INDEX";
    QTest::newRow("EQ_CALL before the eQSL fields") << 34 << "EQ_CALL";
    QTest::newRow("EQSL_QSLRDATE after EQ_CALL") << 35 << "EQSL_QSLRDATE";
    QTest::newRow("MY_SIG_INTL before MY_SIG_INFO") << 93 << "MY_SIG_INTL";
    QTest::newRow("MY_SIG_INFO after MY_SIG_INTL") << 94 << "MY_SIG_INFO";
    QTest::newRow("OPERATOR") << 109 << "OPERATOR";
    QTest::newRow("PFX right after OPERATOR") << 110 << "PFX";
    // Row 28 is listed after row 110; the order of the newRow calls only sets the order of the
    // report, not what is checked.
    QTest::newRow("CREDIT_SUBMITTED before CREDIT_GRANTED") << 28 << "CREDIT_SUBMITTED";
    QTest::newRow("last row") << 165 << "WWFF_REF";
}

// Every row, so that two neighbours swapped anywhere in the list show.
void TestFieldLists314::everyNameInOrder()
{
    // All 165 names, five per source line, so source line k of this array holds rows 5k-4 to 5k:
    // the second line ends with row 10, AWARD_GRANTED, as namesSitAtTheirRows also expects.
    static const char *const namen[] = {
    "ADDRESS", "ADDRESS_INTL", "AGE", "ALTITUDE", "ANT_AZ",
    "ANT_EL", "ANT_PATH", "ARRL_SECT", "AWARD_SUBMITTED", "AWARD_GRANTED",
    "A_INDEX", "BAND", "BAND_RX", "CALL", "CHECK",
    "CLASS", "CLUBLOG_QSO_UPLOAD_DATE", "CLUBLOG_QSO_UPLOAD_STATUS", "CNTY", "COMMENT",
    "COMMENT_INTL", "CONT", "CONTACTED_OP", "CONTEST_ID", "COUNTRY",
    "COUNTRY_INTL", "CQZ", "CREDIT_SUBMITTED", "CREDIT_GRANTED", "DARC_DOK",
    "DISTANCE", "DXCC", "EMAIL", "EQ_CALL", "EQSL_QSLRDATE",
    "EQSL_QSLSDATE", "EQSL_QSL_RCVD", "EQSL_QSL_SENT", "FISTS", "FISTS_CC",
    "FORCE_INIT", "FREQ", "FREQ_RX", "GRIDSQUARE", "GRIDSQUARE_EXT",
    "GUEST_OP", "HAMLOGEU_QSO_UPLOAD_DATE", "HAMLOGEU_QSO_UPLOAD_STATUS", "HAMQTH_QSO_UPLOAD_DATE", "HAMQTH_QSO_UPLOAD_STATUS",
    "HRDLOG_QSO_UPLOAD_DATE", "HRDLOG_QSO_UPLOAD_STATUS", "IOTA", "IOTA_ISLAND_ID", "ITUZ",
    "K_INDEX", "LAT", "LON", "LOTW_QSLRDATE", "LOTW_QSLSDATE",
    "LOTW_QSL_RCVD", "LOTW_QSL_SENT", "MAX_BURSTS", "MODE", "MS_SHOWER",
    "MY_ALTITUDE", "MY_ANTENNA", "MY_ANTENNA_INTL", "MY_ARRL_SECT", "MY_CITY",
    "MY_CITY_INTL", "MY_CNTY", "MY_COUNTRY", "MY_COUNTRY_INTL", "MY_CQ_ZONE",
    "MY_DXCC", "MY_FISTS", "MY_GRIDSQUARE", "MY_GRIDSQUARE_EXT", "MY_IOTA",
    "MY_IOTA_ISLAND_ID", "MY_ITU_ZONE", "MY_LAT", "MY_LON", "MY_NAME",
    "MY_NAME_INTL", "MY_POSTAL_CODE", "MY_POSTAL_CODE_INTL", "MY_POTA_REF", "MY_RIG",
    "MY_RIG_INTL", "MY_SIG", "MY_SIG_INTL", "MY_SIG_INFO", "MY_SIG_INFO_INTL",
    "MY_SOTA_REF", "MY_STATE", "MY_STREET", "MY_STREET_INTL", "MY_USACA_COUNTIES",
    "MY_VUCC_GRIDS", "MY_WWFF_REF", "NAME", "NAME_INTL", "NOTES",
    "NOTES_INTL", "NR_BURSTS", "NR_PINGS", "OPERATOR", "PFX",
    "POTA_REF", "PRECEDENCE", "PROP_MODE", "PUBLIC_KEY", "QRZCOM_QSO_UPLOAD_DATE",
    "QRZCOM_QSO_UPLOAD_STATUS", "QSLMSG", "QSLMSG_INTL", "QSLRDATE", "QSLSDATE",
    "QSL_RCVD", "QSL_RCVD_VIA", "QSL_SENT", "QSL_SENT_VIA", "QSL_VIA",
    "QSO_COMPLETE", "QSO_DATE", "QSO_DATE_OFF", "QSO_RANDOM", "QTH",
    "QTH_INTL", "REGION", "RIG", "RIG_INTL", "RST_RCVD",
    "RST_SENT", "RX_PWR", "SAT_MODE", "SAT_NAME", "SFI",
    "SIG", "SIG_INTL", "SIG_INFO", "SIG_INFO_INTL", "SILENT_KEY",
    "SKCC", "SOTA_REF", "SRX", "SRX_STRING", "STATE",
    "STATION_CALLSIGN", "STX", "STX_STRING", "SUBMODE", "SWL",
    "TEN_TEN", "TIME_OFF", "TIME_ON", "TX_PWR", "UKSMG",
    "USACA_COUNTIES", "VE_PROV", "VUCC_GRIDS", "WEB", "WWFF_REF",
    };
    // Compares the counts first; if they differ, QCOMPARE returns from the slot before the loop
    // can index past the shorter array.
    QCOMPARE(std::size(namen), ADIFListe314.Eintraege.size());
    for (std::size_t i = 0; i < std::size(namen); ++i)
        QCOMPARE(QString::fromLatin1(ADIFListe314.Eintraege[i].Feldname), QString::fromLatin1(namen[i]));
}

void TestFieldLists314::namesSitAtTheirRows()
{
    QFETCH(int, zeile);
    QFETCH(QString, feldname);

    QCOMPARE(QString::fromLatin1(eintrag(zeile).Feldname), feldname);
}

void TestFieldLists314::namesAreUniqueAndIniSafe()
{
    QSet<QString> gesehen;
    for (const ListenEintrag &e : ADIFListe314.Eintraege) {
        const QString name = QString::fromLatin1(e.Feldname);
        QVERIFY2(!name.isEmpty(), "a field without a name would end a scan of the catalogue");
        // A comma inside a name would split the row where ADIF.ini stores it as one
        // comma-separated line.
        QVERIFY2(!name.contains(u','), qPrintable(name));
        // The set holds every name seen so far, so the second occurrence of any name fails with
        // that name in the message.
        QVERIFY2(!gesehen.contains(name), qPrintable(name + " twice"));
        gesehen.insert(name);
    }
    // A name absent from the table must give row 0, the value the other tests' lookups rely on to
    // notice a missing field.
    QCOMPARE(zeileVon(QStringLiteral("OWNER_CALLSIGN")), 0);
}

void TestFieldLists314::markedEntries_data()
{
    QTest::addColumn<int>("zeile");
    QTest::addColumn<QString>("feldname");

    // The 31 rows expected to be marked, each given with its name so that every row checks both
    // the position and the mark. The numbers agree with the order in everyNameInOrder: for
    // example, row 12 is BAND, right after A_INDEX at row 11.
    const QList<std::pair<int, const char *>> markiert = {
        {12, "BAND"},        {14, "CALL"},      {20, "COMMENT"},   {22, "CONT"},
        {25, "COUNTRY"},     {27, "CQZ"},       {30, "DARC_DOK"},  {32, "DXCC"},
        {42, "FREQ"},        {44, "GRIDSQUARE"}, {54, "IOTA_ISLAND_ID"}, {55, "ITUZ"},
        {64, "MODE"},        {103, "NAME"},     {105, "NOTES"},    {109, "OPERATOR"},
        {111, "POTA_REF"},   {113, "PROP_MODE"}, {121, "QSL_RCVD"}, {123, "QSL_SENT"},
        {127, "QSO_DATE"},   {130, "QTH"},      {135, "RST_RCVD"}, {136, "RST_SENT"},
        {147, "SOTA_REF"},   {148, "SRX"},      {152, "STX"},      {154, "SUBMODE"},
        {157, "TIME_OFF"},   {158, "TIME_ON"},  {165, "WWFF_REF"},
    };
    // Each field name doubles as the row's tag in the test report.
    for (const auto &[zeile, name] : markiert)
        QTest::newRow(name) << zeile << QString::fromLatin1(name);
}

void TestFieldLists314::markedEntries()
{
    QFETCH(int, zeile);
    QFETCH(QString, feldname);

    QCOMPARE(QString::fromLatin1(eintrag(zeile).Feldname), feldname);
    // Auswahl is stored as text, so the mark is compared as the string "1", not as a number.
    QCOMPARE(QString::fromLatin1(eintrag(zeile).Auswahl), QStringLiteral("1"));
}

// With every row of markedEntries marked, a count of 31 leaves no room for
// any other marked row.
void TestFieldLists314::onlyThe31AreMarked()
{
    int markiert = 0;
    for (const ListenEintrag &e : ADIFListe314.Eintraege) {
        const QString auswahl = QString::fromLatin1(e.Auswahl);
        // Any value other than exactly "1" or "0", including an empty string, fails and names the
        // field.
        QVERIFY2(auswahl == QLatin1String("1") || auswahl == QLatin1String("0"), e.Feldname);
        if (auswahl == QLatin1String("1"))
            ++markiert;
    }
    QCOMPARE(markiert, 31);
}

void TestFieldLists314::tellingRows_data()
{
    QTest::addColumn<int>("zeile");
    QTest::addColumn<QString>("feldname");
    QTest::addColumn<QString>("erlaeuterung");

    // Each row names one rule of how the descriptions were cut or kept. The text is compared
    // verbatim, so a single changed character in the table shows here.
    QTest::newRow("cut before first comma; colon stays") << 1 << "ADDRESS"
        << "the contacted station's complete mailing address: full name";
    QTest::newRow("split QSO band") << 13 << "BAND_RX" << "in a split frequency QSO";
    QTest::newRow("split QSO frequency") << 43 << "FREQ_RX" << "in a split frequency QSO";
    QTest::newRow("whole text with semicolons: CNTY") << 19 << "CNTY"
        << "the contacted station's Secondary Administrative Subdivision (e.g. US county; JA Gun); in the specified format";
    QTest::newRow("whole text with semicolons: MY_CNTY") << 72 << "MY_CNTY"
        << "the logging station's Secondary Administrative Subdivision (e.g. US county; JA Gun); in the specified format";
    QTest::newRow("whole text with semicolons: MY_STATE") << 97 << "MY_STATE"
        << "the code for the logging station's Primary Administrative Subdivision (e.g. US State; JA Island; VE Province)";
    QTest::newRow("whole text with semicolons: STATE") << 150 << "STATE"
        << "the code for the contacted station's Primary Administrative Subdivision (e.g. US State; JA Island; VE Province)";
    // At 150 characters, this is also the maximum that everyDescriptionIsShortPlainText allows and
    // expects to find.
    QTest::newRow("longest description") << 31 << "DISTANCE"
        << "the distance between the logging station and the contacted station in kilometers via the specified signal path with a value greater than or equal to 0";
    QTest::newRow("no quotation marks") << 41 << "FORCE_INIT" << "new EME initial";
    QTest::newRow("cut inside an enumeration") << 44 << "GRIDSQUARE" << "the contacted station's 2-character";
    QTest::newRow("cut inside an enumeration: own station") << 78 << "MY_GRIDSQUARE"
        << "the logging station's 2-character";
    QTest::newRow("import-only GUEST_OP") << 46 << "GUEST_OP" << "import-only: use OPERATOR instead";
    QTest::newRow("import-only VE_PROV") << 162 << "VE_PROV" << "import-only: use STATE instead";
    QTest::newRow("no validity note: received") << 59 << "LOTW_QSLRDATE"
        << "date QSL received from ARRL Logbook of the World";
    QTest::newRow("no validity note: sent") << 60 << "LOTW_QSLSDATE"
        << "date QSL sent to ARRL Logbook of the World";
    QTest::newRow("capital first letter kept") << 65 << "MS_SHOWER" << "For Meteor Scatter QSOs";
    QTest::newRow("note after the phrase left out") << 109 << "OPERATOR" << "the logging operator's callsign";
    QTest::newRow("PFX") << 110 << "PFX" << "the contacted station's WPX prefix";
    QTest::newRow("apostrophes kept: received via") << 122 << "QSL_RCVD_VIA" << "if QSL_RCVD is set to 'Y' or 'V'";
    QTest::newRow("apostrophes kept: sent via") << 124 << "QSL_SENT_VIA" << "if QSL_SENT is set to 'Y'";
    QTest::newRow("first sentence with its full stop") << 132 << "REGION"
        << "the contacted station's WAE or CQ entity contained within a DXCC entity.";
    QTest::newRow("begins with an apostrophe") << 145 << "SILENT_KEY"
        << "'Y' indicates that the contacted station's operator is now a Silent Key.";
    QTest::newRow("time off") << 157 << "TIME_OFF" << "HHMM or HHMMSS in UTC";
    QTest::newRow("time on") << 158 << "TIME_ON" << "HHMM or HHMMSS in UTC";
    QTest::newRow("ampersand kept") << 165 << "WWFF_REF"
        << "the contacted station's WWFF (World Wildlife Flora & Fauna) reference";
}

void TestFieldLists314::tellingRows()
{
    QFETCH(int, zeile);
    QFETCH(QString, feldname);
    QFETCH(QString, erlaeuterung);

    QCOMPARE(QString::fromLatin1(eintrag(zeile).Feldname), feldname);
    // The field name is checked first, so that a shifted table fails on the name rather than on an
    // unrelated description.
    QCOMPARE(QString::fromLatin1(eintrag(zeile).Erlaeuterung), erlaeuterung);
}

// "ADIF.ini" stores a catalogue row as one comma-separated line, and the
// catalogue window's cell has room for 150 characters.
void TestFieldLists314::everyDescriptionIsShortPlainText()
{
    // laengste and laengsteBei track the longest description and the field holding it, to prove
    // that the 150 limit is reached and not only respected.
    qsizetype laengste = 0;
    QString laengsteBei;
    for (const ListenEintrag &e : ADIFListe314.Eintraege) {
        const QByteArray text(e.Erlaeuterung);
        QVERIFY2(!text.isEmpty(), e.Feldname);
        QVERIFY2(text.size() <= 150, e.Feldname);
        QVERIFY2(!text.contains(','), e.Feldname);
        // Each byte must be printable ASCII, from space to tilde. Bytes above 0x7e also fail where
        // char is signed, since they read as negative and miss the lower bound.
        for (const char c : text)
            QVERIFY2(c >= 0x20 && c <= 0x7e, e.Feldname);
        // The strict comparison keeps the first of equally long texts: if any row before DISTANCE
        // (row 31) also had 150 characters, laengsteBei would name that row and the check below
        // would fail.
        if (text.size() > laengste) {
            laengste = text.size();
            laengsteBei = QString::fromLatin1(e.Feldname);
        }
    }
    QCOMPARE(laengsteBei, QStringLiteral("DISTANCE"));
    QCOMPARE(laengste, qsizetype(150));
}

void TestFieldLists314::onlyWholeSentencesEndWithFullStop()
{
    // The 14 fields whose description is expected to end with a full stop.
    const QSet<QString> mitPunkt = {
        "ALTITUDE", "AWARD_SUBMITTED", "AWARD_GRANTED", "FISTS", "FISTS_CC",
        "MY_ALTITUDE", "MY_FISTS", "MY_POTA_REF", "MY_SOTA_REF", "POTA_REF",
        "REGION", "SFI", "SILENT_KEY", "SOTA_REF",
    };
    for (const ListenEintrag &e : ADIFListe314.Eintraege) {
        const QString name = QString::fromLatin1(e.Feldname);
        // Compares the two booleans, so a listed field without the full stop fails just as an
        // unlisted field with one does.
        QCOMPARE(QByteArray(e.Erlaeuterung).endsWith('.'), mitPunkt.contains(name));
    }
}

void TestFieldLists314::intlFieldsShareTheirTwinsDescription()
{
    int intlFelder = 0;
    for (const ListenEintrag &e : ADIFListe314.Eintraege) {
        QString name = QString::fromLatin1(e.Feldname);
        if (!name.endsWith(QLatin1String("_INTL")))
            continue;
        ++intlFelder;
        // Removing the five characters of "_INTL" gives the twin; for example, ADDRESS_INTL
        // becomes ADDRESS at row 1.
        name.chop(5);
        // Checked separately because a missing twin would otherwise only show as a mismatch
        // against a null description, without naming the twin.
        QVERIFY2(zeileVon(name) != 0, qPrintable(name + " missing"));
        QCOMPARE(QString::fromLatin1(e.Erlaeuterung), erlaeuterungVon(name));
    }
    // The number of _INTL names in the table, so that a renamed or lost _INTL field fails here
    // even though the loop would simply pass over it.
    QCOMPARE(intlFelder, 19);
}

void TestFieldLists314::pairsShareDescriptions_data()
{
    QTest::addColumn<QString>("erstes");
    QTest::addColumn<QString>("zweites");

    QTest::newRow("receive band and frequency") << "BAND_RX" << "FREQ_RX";
    QTest::newRow("VUCC grids") << "MY_VUCC_GRIDS" << "VUCC_GRIDS";
    QTest::newRow("QSO times") << "TIME_OFF" << "TIME_ON";
}

void TestFieldLists314::pairsShareDescriptions()
{
    QFETCH(QString, erstes);
    QFETCH(QString, zweites);

    // Both rows must exist, because erlaeuterungVon gives equal null strings for two unknown names
    // and the comparison below would then pass.
    QVERIFY(zeileVon(erstes) != 0 && zeileVon(zweites) != 0);
    QCOMPARE(erlaeuterungVon(erstes), erlaeuterungVon(zweites));
}

// Each online service is named by its web host, in the same wording for all.
void TestFieldLists314::serviceWordings_data()
{
    QTest::addColumn<QString>("feldname");
    QTest::addColumn<QString>("erlaeuterung");

    // Each service prefix yields two rows, an upload date and an upload status, ten in all. The
    // four eQSL rows below use a different wording and are listed one by one.
    const QList<std::pair<const char *, const char *>> dienste = {
        {"CLUBLOG", "Club Log"}, {"HAMLOGEU", "hamlog.eu"}, {"HAMQTH", "hamqth.com"},
        {"HRDLOG", "hrdlog.net"}, {"QRZCOM", "qrz.com"},
    };
    for (const auto &[praefix, dienst] : dienste) {
        const QString p = QString::fromLatin1(praefix);
        const QString d = QString::fromLatin1(dienst);
        // For example, the prefix HAMQTH with hamqth.com expects HAMQTH_QSO_UPLOAD_DATE to read
        // "the date the QSO was last uploaded to the hamqth.com online service".
        QTest::newRow(qPrintable(p + " upload date")) << p + "_QSO_UPLOAD_DATE"
            << "the date the QSO was last uploaded to the " + d + " online service";
        QTest::newRow(qPrintable(p + " upload status")) << p + "_QSO_UPLOAD_STATUS"
            << "the upload status of the QSO on the " + d + " online service";
    }
    QTest::newRow("eQSL received date") << "EQSL_QSLRDATE" << "date QSL received from eqsl.cc";
    QTest::newRow("eQSL sent date") << "EQSL_QSLSDATE" << "date QSL sent to eqsl.cc";
    QTest::newRow("eQSL received status") << "EQSL_QSL_RCVD" << "eqsl.cc QSL received status";
    QTest::newRow("eQSL sent status") << "EQSL_QSL_SENT" << "eqsl.cc QSL sent status";
}

void TestFieldLists314::serviceWordings()
{
    QFETCH(QString, feldname);
    QFETCH(QString, erlaeuterung);

    // Looks the field up by name, so an unknown field gives a null string and fails against the
    // expected text.
    QCOMPARE(erlaeuterungVon(feldname), erlaeuterung);
}

// No application object is created; these slots only read constant data and need neither widgets
// nor an event loop.
QTEST_APPLESS_MAIN(TestFieldLists314)

#include "test_fieldlists314.moc"
