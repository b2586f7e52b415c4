/*
 * Tests the ADI scanner below the reader. AdiTagSuche steps through tags, one naechstes call at a
 * time. ADIDatenAnfang finds where the records begin, and ADIDatensaetzeLesen walks them and
 * reports each field tag with its record number. ADISpalten assigns columns to names. The
 * table-driven tests compare helpers from support/AdiScan, which give tags, the data start, the
 * version or a summary of a text, with expected values. The randomised tests use fixed seeds, so a
 * failure repeats on every run, and compare the scanner against itself under byte substitution and
 * windowed reading, or against a plain model.
 */
#include "logfiles/AdiTags.h"
#include "support/AdiScan.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What a scan finds: every tag and every record's field tags, with their places.
QStringList gefunden(AdiBytes &bytes)
{
    QStringList liste;
    // Writes a tag as kind, name range, value range and its two flags, so that two scans compare
    // as plain string lists.
    const auto stelle = [](const AdiTagStelle &tag) {
        return QStringLiteral("%1 %2-%3 %4-%5 %6")
            .arg(int(tag.art))
            .arg(tag.nameVon)
            .arg(tag.nameBis)
            .arg(tag.wertVon)
            .arg(tag.wertBis)
            .arg(tag.mitLaenge)
            .arg(tag.zuKurz);
    };
    // Scans the whole buffer, from offset 0 to its size.
    AdiTagSuche suche(bytes, 0, bytes.size());
    // The loop stops at the Dateiende kind, which is not added to the list.
    for (AdiTagStelle tag = suche.naechstes(); tag.art != AdiTagStelle::Art::Dateiende; tag = suche.naechstes())
        liste << stelle(tag);
    // A negative start means no ADI file, as findsTheRecords shows, and only a non-negative start
    // has its records read.
    const qsizetype anfang = ADIDatenAnfang(bytes);
    liste << QStringLiteral("records from %1").arg(anfang);
    if (anfang >= 0) {
        // Adds each field tag reported during the record walk, prefixed with its record number.
        const auto feld = [&](qsizetype nummer, const AdiTagStelle &tag) {
            liste << QString::number(nummer) + QLatin1Char(' ') + stelle(tag);
        };
        const ADIDatensaetze datensaetze = ADIDatensaetzeLesen(bytes, anfang, feld);
        // A closing summary line, so record counts and both cut flags must agree too.
        liste << QStringLiteral("%1 records, the last cut %2, in a value %3")
                     .arg(datensaetze.anzahl)
                     .arg(datensaetze.letzterAbgeschnitten)
                     .arg(datensaetze.letzterWertZuKurz);
    }
    return liste;
}

// Markers for absent results, compared where a string is expected.
const QString KeineADIDatei = QStringLiteral("(no ADI file)");
const QString KeineVersion = QStringLiteral("(no version)");

} // namespace

// Qt Test class for the scanner; each x_data slot feeds rows to slot x.
class TestAdiTags : public QObject {
    Q_OBJECT
private slots:
    void readsTags_data();
    void readsTags();
    void findsTheRecords_data();
    void findsTheRecords();
    void readsTheVersion_data();
    void readsTheVersion();
    void collectsNamesAndCountsRecords_data();
    void collectsNamesAndCountsRecords();
    void everyScanEnds();
    void bytesOutsideAsciiSteerNoScan();
    void aFileReadAWindowAtATimeGivesTheSameTags();
    void columnsFollowTheFirstSightOfTheirNames();
};

void TestAdiTags::readsTags_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("erwartet");

    QTest::newRow("a record line as Velmarin writes it")
        << "<CALL:6>DL1ABC <QSO_DATE:8>20240315 <MODE:3>SSB <EOR>"
        << QStringList{"CALL=DL1ABC", "QSO_DATE=20240315", "MODE=SSB", "<EOR>"};
    // The length 11 covers "a<b>:c <EOR", so the brackets, the colon and even the <EOR inside are
    // value.
    QTest::newRow("a value holding <, > and : is read by its length")
        << "<COMMENT:11>a<b>:c <EOR <MODE:2>CW <EOR>" << QStringList{"COMMENT=a<b>:c <EOR", "MODE=CW", "<EOR>"};
    // Names keep their case, while end markers come back upper case.
    QTest::newRow("end markers in lower case, names keep their case")
        << "<call:3>abc<eor><Eoh>" << QStringList{"call=abc", "<EOR>", "<EOH>"};
    QTest::newRow("a type indicator after the length")
        << "<QSO_DATE:8:D>20230105<FREQ:6:N>14.200<EOR>" << QStringList{"QSO_DATE=20230105", "FREQ=14.200", "<EOR>"};
    QTest::newRow("a record spread over lines")
        << "<CALL:6>DL1ABC\r\n<MODE:3>SSB\r\n<EOR>\r\n" << QStringList{"CALL=DL1ABC", "MODE=SSB", "<EOR>"};
    QTest::newRow("a line end inside a value counts in its length")
        << "<NOTES:8>one\r\ntwo <EOR>" << QStringList{"NOTES=one\r\ntwo", "<EOR>"};
    // A < that is followed by neither stops the scan, so the trailing text yields nothing.
    QTest::newRow("a < with neither : nor > after it ends the scan")
        << "<CALL:3>ABC <EOR> a < b" << QStringList{"CALL=ABC", "<EOR>"};
    QTest::newRow("a < in the text before a tag is skipped") << "x < y <CALL:1>A<EOR>" << QStringList{"CALL=A", "<EOR>"};
    // "<CALL:" meets no > before "<MODE", so it is text and only MODE is a tag.
    QTest::newRow("<name: without > before the next tag is text")
        << "<CALL:<MODE:3>SSB<EOR>" << QStringList{"MODE=SSB", "<EOR>"};
    QTest::newRow("a name with a line end in it is text") << "<CALL\r\n:3>ABC<EOR>" << QStringList{"<EOR>"};
    QTest::newRow("names keep their blanks") << "<MY FIELD:2>ab<EOR>" << QStringList{"MY FIELD=ab", "<EOR>"};
    QTest::newRow("a tag without a value carries nothing")
        << "<APP_MARK><CALL:1>A<EOR>" << QStringList{"CALL=A", "<EOR>"};
    // Without a numeric length the value runs to the next tag, and the blank before it is not part
    // of the value.
    QTest::newRow("a length that is not a number takes the value up to the next tag")
        << "<CALL:six>DL1ABC <MODE:3>SSB<EOR>" << QStringList{"CALL=DL1ABC", "MODE=SSB", "<EOR>"};
    QTest::newRow("an empty length takes the value up to the next tag")
        << "<CALL:>DL1ABC\r\n<EOR>" << QStringList{"CALL=DL1ABC", "<EOR>"};
    QTest::newRow("length 0 gives the empty value") << "<CALL:0><MODE:3>SSB<EOR>" << QStringList{"CALL=", "MODE=SSB", "<EOR>"};
    // 20 exceeds the eight bytes left; the value takes the rest without the CR LF.
    QTest::newRow("a length beyond the end of the text takes the rest without its line end")
        << "<CALL:20>DL1ABC\r\n" << QStringList{"CALL=DL1ABC"};
    QTest::newRow("a length beyond the end of its record stops before the <EOR>")
        << "<CALL:20>DL1ABC <EOR>\r\n<CALL:6>OE3XYZ <EOR>" << QStringList{"CALL=DL1ABC", "<EOR>", "CALL=OE3XYZ", "<EOR>"};
    // Length 8 would run from "EPC" into <EOH>, so the value stops at EPC.
    QTest::newRow("a length that ends inside the <EOH> stops before it")
        << "<USERDEF1:8:N>EPC\r\n<EOH>" << QStringList{"USERDEF1=EPC", "<EOH>"};
    // A length larger than any 64-bit integer still takes the rest of the text.
    QTest::newRow("a length of twenty digits") << "<CALL:99999999999999999999>DL1ABC" << QStringList{"CALL=DL1ABC"};
    // Length 14 covers "see <EOR> here" exactly, so the <EOR> inside is value.
    QTest::newRow("a value holding <EOR> followed by the next tag keeps its length")
        << "<COMMENT:14>see <EOR> here <NAME:3>Udo <EOR>" << QStringList{"COMMENT=see <EOR> here", "NAME=Udo", "<EOR>"};
    QTest::newRow("a value holding <EOR> at the end of its record keeps its length")
        << "<COMMENT:14>see <EOR> here\r\n<EOR>" << QStringList{"COMMENT=see <EOR> here", "<EOR>"};
    QTest::newRow("a value holding a tag keeps its length up to the end of the text")
        << "<COMMENT:10>a <B:1>c d" << QStringList{"COMMENT=a <B:1>c d"};
    // 8 is two more than DL1ABC and would take " <", so the value ends before the <eor>.
    QTest::newRow("a length two more than the value stops before the <eor> it runs into")
        << "<call:8>DL1ABC <eor>\r\n<call:6>OE3XYZ <eor>"
        << QStringList{"call=DL1ABC", "<EOR>", "call=OE3XYZ", "<EOR>"};
    QTest::newRow("a length far beyond the end of the file stops before the next tag")
        << "<CALL:999999999999>DL1ABC <MODE:3>SSB <EOR>" << QStringList{"CALL=DL1ABC", "MODE=SSB", "<EOR>"};
    // After JO42SC, the rest up to <MY_NAME is skipped, not read as a field.
    QTest::newRow("text after a value that holds no tag is skipped")
        << "<MY_GRIDSQUARE:6>JO42SCOPERATOR:6DG7ACF<MY_NAME:3>pom<EOR>"
        << QStringList{"MY_GRIDSQUARE=JO42SC", "MY_NAME=pom", "<EOR>"};
    // "<b>" has no colon, so it is text; the length 4 gives "ab<b", and ">cd" is skipped.
    QTest::newRow("a tag without a value inside a value is text")
        << "<NOTES:4>ab<b>cd<EOR>" << QStringList{"NOTES=ab<b", "<EOR>"};
    QTest::newRow("an empty text") << "" << QStringList{};
    QTest::newRow("a lone <") << "<" << QStringList{};
}

void TestAdiTags::readsTags()
{
    QFETCH(QString, text);
    QFETCH(QStringList, erwartet);
    // adiTags gives each field as name=value and each end marker as <EOR> or <EOH>, as the
    // expected lists show.
    QCOMPARE(adiTags(text), erwartet);
}

// The rest of the text from where the records begin.
void TestAdiTags::findsTheRecords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("daten");

    // Data begins right after <EOH>, so the blank lines after it belong to the data.
    QTest::newRow("after the header that Velmarin writes")
        << "#ADIF-File generated with Velmarin.exe (Rel. 1.1) https://www.velmarin.de\r\n"
           "<CREATED_TIMESTAMP:15>20240315 183005\r\n<ADIF_Ver:5>3.1.4\r\n<EOH>\r\n\r\n<CALL:1>A <EOR>\r\n"
        << "\r\n\r\n<CALL:1>A <EOR>\r\n";
    QTest::newRow("after an <eoh> in lower case") << "Header\r\n<eoh>\r\n<CALL:1>A<EOR>" << "\r\n<CALL:1>A<EOR>";
    QTest::newRow("a record on the line of the <EOH>") << "Header <EOH><CALL:1>A<EOR>" << "<CALL:1>A<EOR>";
    QTest::newRow("a file without header starts with a tag") << "<CALL:1>A<EOR>" << "<CALL:1>A<EOR>";
    QTest::newRow("line ends before the first tag") << "\r\n <CALL:1>A<EOR>" << "\r\n <CALL:1>A<EOR>";
    // No <EOH> and no field tag make no ADI file.
    QTest::newRow("text without <EOH> is no ADI file") << "CALL,MODE\r\nDL1ABC,SSB\r\n" << KeineADIDatei;
    // Without <EOH>, data starts at offset 0, header-like lines included.
    QTest::newRow("without <EOH> a file with field tags has no header")
        << "Header\r\n<ADIF_VER:5>3.1.4\r\n<CALL:1>A<EOR>" << "Header\r\n<ADIF_VER:5>3.1.4\r\n<CALL:1>A<EOR>";
    QTest::newRow("an ADX file is no ADI file")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ADX>\r\n<HEADER><ADIF_VER>3.1.4</ADIF_VER></HEADER>\r\n"
           "<RECORDS><RECORD><CALL>DL1ABC</CALL><TIME_ON>12:30</TIME_ON></RECORD></RECORDS>\r\n</ADX>\r\n"
        << KeineADIDatei;
    QTest::newRow("an HTML page with links is no ADI file")
        << "<!DOCTYPE html>\n<html><head><link href=\"https://example.org/a.css\"></head>\n"
           "<body><a href=\"https://example.org\">Log</a> 12:30</body></html>\n"
        << KeineADIDatei;
    // Tags with a non-numeric length do not count as field tags for deciding whether a file is
    // ADI.
    QTest::newRow("tags whose length is no number make no ADI file") << "<CALL:six>DL1ABC <EOR>" << KeineADIDatei;
    QTest::newRow("an empty file is no ADI file") << "" << KeineADIDatei;
}

void TestAdiTags::findsTheRecords()
{
    QFETCH(QString, text);
    QFETCH(QString, daten);
    const qsizetype anfang = adiDataStart(text);
    // A negative start maps to the marker, otherwise the text from that start is compared.
    QCOMPARE(anfang < 0 ? KeineADIDatei : text.mid(anfang), daten);
}

void TestAdiTags::readsTheVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("version");

    QTest::newRow("a version tag on its own line") << "Header\r\n<ADIF_VER:5>3.1.4\r\n<EOH>\r\n" << "3.1.4";
    // The name must match in case, so ADIF_Ver gives no version.
    QTest::newRow("the mixed case that Velmarin writes is no version tag")
        << "Header\r\n<ADIF_Ver:5>3.1.4\r\n<EOH>\r\n" << KeineVersion;
    QTest::newRow("a length of two digits") << "Header <ADIF_VER:11>3.1.4 draft\r\n<EOH>" << "3.1.4 draft";
    QTest::newRow("a time in a comment before the tag on its line")
        << "Exported 2023-01-05 12:30 <ADIF_VER:5>3.0.4\r\n<EOH>" << "3.0.4";
    QTest::newRow("on the line of the <EOH>") << "Header <ADIF_VER:5>3.1.2<EOH>" << "3.1.2";
    // Of two version tags the later one wins.
    QTest::newRow("the last of two") << "Header <ADIF_VER:5>2.2.7 <ADIF_VER:5>3.1.4 <EOH>" << "3.1.4";
    // Any name that starts with ADIF_VER counts.
    QTest::newRow("a name that starts with ADIF_VER") << "Header <ADIF_VERS:3>2.2\r\n<EOH>" << "2.2";
    QTest::newRow("a name in lower case is no version tag") << "Header <adif_ver:5>3.1.4\r\n<EOH>" << KeineVersion;
    QTest::newRow("a length of 0 gives the empty version") << "Header <ADIF_VER:0><EOH>" << "";
    // Only the header is searched; a version tag among the records is ignored.
    QTest::newRow("a version tag in a record is no version") << "Header <EOH><ADIF_VER:5>3.1.4<EOR>" << KeineVersion;
    QTest::newRow("a file without header has none") << "<ADIF_VER:5>3.1.4<CALL:1>A<EOR>" << KeineVersion;
}

void TestAdiTags::readsTheVersion()
{
    QFETCH(QString, text);
    QFETCH(QString, version);
    // adiVersion returns an optional; only absence maps to the marker, and an empty string stays a
    // found empty version, as the length-0 row expects.
    QCOMPARE(adiVersion(text).value_or(KeineVersion), version);
}

void TestAdiTags::collectsNamesAndCountsRecords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxNamen");
    QTest::addColumn<int>("maxDatensaetze");
    QTest::addColumn<QStringList>("namen");
    QTest::addColumn<QStringList>("ohneSpalte"); // the first two
    QTest::addColumn<int>("weitere");            // how many there are
    QTest::addColumn<int>("datensaetze");
    QTest::addColumn<bool>("abgeschnitten"); // the file ends inside its last record

    QTest::newRow("names in order of first appearance, each once")
        << "<EOH><CALL:1>A<MODE:2>CW<EOR><QSO_DATE:1>1<CALL:1>B<EOR>" << 225 << 64999
        << QStringList{"CALL", "MODE", "QSO_DATE"} << QStringList{} << 0 << 2 << false;
    QTest::newRow("CALL and Call are two names")
        << "<EOH><CALL:1>A<EOR><Call:1>B<EOR>" << 225 << 64999 << QStringList{"CALL", "Call"} << QStringList{} << 0
        << 2 << false;
    QTest::newRow("an <EOR> alone is a record") << "<EOH><EOR><CALL:1>A<EOR>" << 225 << 64999 << QStringList{"CALL"}
                                               << QStringList{} << 0 << 2 << false;
    // Tags after the last <EOR> form one more record and set the cut flag.
    QTest::newRow("tags after the last <EOR> make one more record, which the end of the file cut")
        << "<EOH><CALL:1>A<EOR><CALL:1>B" << 225 << 64999 << QStringList{"CALL"} << QStringList{} << 0 << 2 << true;
    // Plain text after the last <EOR> forms no record.
    QTest::newRow("text after the last <EOR> makes none")
        << "<EOH><CALL:1>A<EOR>\r\n  end of log\r\n" << 225 << 64999 << QStringList{"CALL"} << QStringList{} << 0
        << 1 << false;
    QTest::newRow("a header without records") << "Header\r\n<EOH>\r\n\r\n" << 225 << 64999 << QStringList{}
                                             << QStringList{} << 0 << 0 << false;
    // Three lines carry field tags and become records; the blank lines and the "end" line do not.
    QTest::newRow("records without <EOR>, one on each line with a field tag")
        << "Header <EOH>\r\n<CALL:1>A <MODE:2>CW\r\n\r\n   \r\n<CALL:1>B\r\nend\r\n<MODE:3>SSB" << 225 << 64999
        << QStringList{"CALL", "MODE"} << QStringList{} << 0 << 3 << false;
    QTest::newRow("records without <EOR> and without header")
        << "<CALL:1>A\n<CALL:1>B\n" << 225 << 64999 << QStringList{"CALL"} << QStringList{} << 0 << 2 << false;
    // With a limit of 2, A and B get columns; the repeated A counts once, and C and D go without.
    QTest::newRow("names beyond the limit find no column")
        << "<EOH><A:1>1<B:1>2<C:1>3<A:1>4<D:1>5<EOR>" << 2 << 64999 << QStringList{"A", "B"}
        << QStringList{"C", "D"} << 2 << 1 << false;
    // With a limit of 1, B, C, D and E lack a column: four counted, the first two kept by name.
    QTest::newRow("of the further names the first two are kept and each is counted once")
        << "<EOH><A:1>1<B:1>2<C:1>3<EOR><D:1>4<C:1>5<E:1>6<B:1>7<EOR>" << 1 << 64999 << QStringList{"A"}
        << QStringList{"B", "C"} << 4 << 2 << false;
    // With a record limit of 1, only record 1's names are collected, yet all three records are
    // counted.
    QTest::newRow("names of records beyond the limit are not collected, the records are counted")
        << "<EOH><A:1>1<EOR><B:1>2<EOR><C:1>3<EOR>" << 225 << 1 << QStringList{"A"} << QStringList{} << 0 << 3
        << false;
    // NOTES:20 finds only nine bytes left, "half a no", so the last record is cut.
    QTest::newRow("a value shorter than its length at the end, after records with <EOR>, cuts the last record")
        << "<EOH><CALL:1>A<EOR><CALL:1>B <NOTES:20>half a no" << 225 << 64999 << QStringList{"CALL", "NOTES"}
        << QStringList{} << 0 << 2 << true;
    QTest::newRow("a last record without <EOR> is cut, though its values are whole")
        << "<EOH><CALL:1>A<EOR><CALL:1>B <NOTES:4>note\r\n" << 225 << 64999 << QStringList{"CALL", "NOTES"}
        << QStringList{} << 0 << 2 << true;
    QTest::newRow("a file cut inside a tag cuts its last record")
        << "<EOH><CALL:1>A<EOR><CALL:1>B <MO" << 225 << 64999 << QStringList{"CALL"} << QStringList{} << 0 << 2
        << true;
    // CALL:20 stops at <MODE, so nothing runs off the end and nothing is cut.
    QTest::newRow("a length beyond the end that runs into a tag cuts nothing")
        << "<EOH><CALL:20>A <MODE:2>CW<EOR>" << 225 << 64999 << QStringList{"CALL", "MODE"} << QStringList{} << 0
        << 1 << false;
    // Records without <EOR> are never marked cut, even by a short last value.
    QTest::newRow("records without <EOR> are not cut by a value shorter than its length")
        << "<EOH>\r\n<CALL:1>A\r\n<CALL:1>B <NOTES:20>half a no" << 225 << 64999 << QStringList{"CALL", "NOTES"}
        << QStringList{} << 0 << 2 << false;
}

void TestAdiTags::collectsNamesAndCountsRecords()
{
    QFETCH(QString, text);
    QFETCH(int, maxNamen);
    QFETCH(int, maxDatensaetze);
    QFETCH(QStringList, namen);
    QFETCH(QStringList, ohneSpalte);
    QFETCH(int, weitere);
    QFETCH(int, datensaetze);
    QFETCH(bool, abgeschnitten);

    // The last argument, 2, is how many names without a column are kept by name.
    const ADIUebersicht uebersicht = adiSummary(text, maxNamen, maxDatensaetze, 2);
    QCOMPARE(uebersicht.namen, namen);
    QCOMPARE(uebersicht.ohneSpalte, ohneSpalte);
    QCOMPARE(uebersicht.anzahlOhneSpalte, qsizetype(weitere));
    QCOMPARE(uebersicht.datensaetze, qsizetype(datensaetze));
    QCOMPARE(uebersicht.letzterAbgeschnitten, abgeschnitten);
}

// Files made of the bytes that steer the scan, in every order: each call
// moves on, and the scan reaches the end.
void TestAdiTags::everyScanEnds()
{
    // Only bytes the scan reacts to, so random files hit tag edge cases often.
    const QByteArray zeichen = QByteArrayLiteral("<>:09 \r\nEORHeorh");
    // A fixed seed repeats the same 5000 files on every run.
    QRandomGenerator zufall(2024);
    for (int versuch = 0; versuch < 5000; ++versuch) {
        QByteArray datei;
        const int laenge = int(zufall.bounded(60));
        for (int i = 0; i < laenge; ++i)
            datei += zeichen.at(zufall.bounded(zeichen.size()));
        AdiBytes bytes(datei);
        AdiTagSuche suche(bytes, 0, bytes.size());
        // Starts at -1, so the first step from offset 0 passes the progress check.
        qsizetype vorher = -1;
        int aufrufe = 0;
        for (AdiTagStelle tag = suche.naechstes();; tag = suche.naechstes()) {
            // The position must move forward on every call until the end kind comes.
            QVERIFY2(suche.position() > vorher || tag.art == AdiTagStelle::Art::Dateiende, datei.constData());
            QVERIFY(suche.position() <= datei.size());
            QVERIFY(tag.wertVon <= tag.wertBis && tag.wertBis <= datei.size());
            // At most one call per byte plus the end call; more would mean the scan does not move
            // on.
            QVERIFY2(++aufrufe <= datei.size() + 1, datei.constData());
            if (tag.art == AdiTagStelle::Art::Dateiende)
                break;
            vorher = suche.position();
        }
        // The data start must lie within the file; negative, meaning no ADI file, is allowed.
        QVERIFY(ADIDatenAnfang(bytes) <= datei.size());
    }
}

// Only ASCII steers the scan: a byte outside it, whatever character it
// stands for, is read as any other would be.
void TestAdiTags::bytesOutsideAsciiSteerNoScan()
{
    // The pool mixes the ASCII bytes that steer a scan with bytes at or above 0x80.
    const QByteArray zeichen = QByteArrayLiteral("<<>>::09 \t\r\nEORHeorhX\x80\x85\x9F\xA0\xE4");
    QRandomGenerator zufall(1252);
    for (int versuch = 0; versuch < 20000; ++versuch) {
        QByteArray datei;
        const int laenge = int(zufall.bounded(40));
        for (int i = 0; i < laenge; ++i)
            datei += zeichen.at(zufall.bounded(zeichen.size()));
        QByteArray anders = datei;
        // Each byte at or above 0x80 becomes one fixed byte; if such bytes steered the scan, the
        // two results would differ.
        for (char &c : anders)
            if (uchar(c) >= 0x80)
                c = '\x81';
        AdiBytes bytes(datei);
        AdiBytes andereBytes(anders);
        // The failure message shows the file in hex, since its bytes may not print.
        QVERIFY2(gefunden(bytes) == gefunden(andereBytes), datei.toHex().constData());
    }
}

// A reader takes a file a window at a time. Wherever a window ends, in a
// tag, a value or a line end, the scan finds what it finds in the whole file.
void TestAdiTags::aFileReadAWindowAtATimeGivesTheSameTags()
{
    QList<QByteArray> inhalte;
    const QDir fixtures(QStringLiteral(FIXTURES_DIR "/adi"));
    // Every fixture file in the adi folder is checked, together with random content below.
    for (const QString &name : fixtures.entryList(QDir::Files)) {
        QFile datei(fixtures.filePath(name));
        QVERIFY(datei.open(QIODevice::ReadOnly));
        inhalte << datei.readAll();
    }
    const QByteArray zeichen = QByteArrayLiteral("<<<>>::0129 \r\nEORHeorhX\xE4");
    QRandomGenerator zufall(3141);
    for (int versuch = 0; versuch < 300; ++versuch) {
        QByteArray bytes;
        const int laenge = int(zufall.bounded(80));
        for (int i = 0; i < laenge; ++i)
            bytes += zeichen.at(zufall.bounded(zeichen.size()));
        inhalte << bytes;
    }

    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("log.adi"));
    for (const QByteArray &inhalt : inhalte) {
        QFile datei(pfad);
        // Truncate keeps a shorter content from keeping the tail of a longer one written before.
        QVERIFY(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write(inhalt);
        datei.close();
        // Without a byte-order mark the file's bytes and the text's agree.
        const QByteArray ohneMarke = inhalt.startsWith("\xEF\xBB\xBF") ? inhalt.mid(3) : inhalt;
        AdiBytes imSpeicher(ohneMarke);
        const QStringList erwartet = gefunden(imSpeicher);
        // Windows from one byte up, so across the sizes a window ends at every position in the
        // file.
        for (const qint64 fenster : {1, 2, 3, 7, 16}) {
            // Reads the file fenster bytes at a time.
            FileWindow file(fenster);
            QVERIFY(file.open(pfad));
            // The scan over this AdiBytes reads through the window instead of one buffer.
            AdiBytes stueckweise(file);
            QCOMPARE(gefunden(stueckweise), erwartet);
        }
    }
}

// The columns against a plain model: a list of every name in order of first
// sight. Names share their length and their first and last eight bytes, and
// records name their fields in any order, some twice.
void TestAdiTags::columnsFollowTheFirstSightOfTheirNames()
{
    // Pool of names for random records, including names that differ only in embedded NUL bytes and
    // length.
    const QList<QByteArray> vorrat = {
        "CALL", "Call", "MODE", "A", "QSO_DATE", "STATION_CALLSIGN", "APP_LOG_100", "APP_LOG_101", "APP_LOG_110",
        "APP_N1MM_EXCHANGE_1_X", "APP_N1MM_EXCHANGE_2_X", "APP_N1MM_EXCHANGE_12_X", "APP_N1MM_EXCHANGE_21_X",
        "\xE4\xF6\xFC", QByteArray("A\0", 2), QByteArray("A\0\0", 3)};
    QRandomGenerator zufall(4711);
    for (int versuch = 0; versuch < 50; ++versuch) {
        // Name limit 1 to 12, record limit 1 to 30, and 0 to 5 names kept without a column.
        const int maxNamen = 1 + int(zufall.bounded(12));
        const qsizetype maxDatensaetze = 1 + zufall.bounded(30);
        const int genannt = int(zufall.bounded(6));
        ADISpalten spalten(maxNamen, maxDatensaetze, genannt);
        QList<QByteArray> modell;
        // 40 records with 0 to 7 tags each, so most runs pass both limits.
        for (qsizetype nummer = 1; nummer <= 40; ++nummer) {
            const int tags = int(zufall.bounded(8));
            for (int t = 0; t < tags; ++t) {
                const QByteArray name = vorrat.at(zufall.bounded(vorrat.size()));
                int erwartet = 0;
                // Records beyond the record limit expect column 0 and add nothing to the model.
                if (nummer <= maxDatensaetze) {
                    if (!modell.contains(name))
                        modell << name;
                    const int index = int(modell.indexOf(name));
                    // The column is the name's place in first-sight order plus one within the name
                    // limit, otherwise 0; e.g. the third new name with a limit of 2 gets 0.
                    erwartet = index < maxNamen ? index + 1 : 0;
                }
                QCOMPARE(spalten.spalte(nummer, name), erwartet);
            }
        }
        // The first maxNamen names have columns, the next genannt are kept by name, and all the
        // others are only counted.
        QCOMPARE(spalten.namen(), modell.mid(0, maxNamen));
        QCOMPARE(spalten.ohneSpalte(), modell.mid(maxNamen, genannt));
        QCOMPARE(spalten.anzahlOhneSpalte(), std::max<qsizetype>(modell.size() - maxNamen, 0));
    }
}

// Creates the application and runs every slot; the moc include is needed because a Q_OBJECT class
// is declared in this source file.
QTEST_MAIN(TestAdiTags)
#include "test_aditags.moc"
