// Files that are no files, and files far too large to be what they claim:
// every reader (the text log, the ADI file, the catalogue window's catalogue
// file, "ADIF.ini" at start-up) refuses them at once with a box, holds no more
// than the file's size while it does, and leaves what was loaded as it was.
// The same holds for a field or a line too long to show, and for a file that
// needs more memory than there is; a file of millions of field names loads in
// a small multiple of its size.

#include "catalogue/AdifIni.h"
#include "catalogue/KatalogZeile.h"
#include "catalogue/Kataloge.h"
#include "support/CatalogueWindow.h"
#include "support/ProgramFixture.h"
#include "support/SampleLog.h"
#include "table/ModMain.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <new>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

enum Art { Pipe, Geraet, Ordner };

const char *const ArtNamen[] = {"a pipe", "/dev/zero", "a folder"};

const QString KeineDatei =
    QStringLiteral("ist keine gewöhnliche Datei, sondern ein Ordner, ein Gerät oder eine Pipe.");

// Makes the thing the user chooses in place of a file.
QString ausgewaehlt(Art art, const QString &ordner)
{
    QDir().mkpath(ordner);
    switch (art) {
    case Pipe: {
        const QString pfad = ordner + QStringLiteral("/log.adi");
        if (::mkfifo(QFile::encodeName(pfad).constData(), 0600) != 0)
            return QString();
        return pfad;
    }
    case Geraet:
        return QStringLiteral("/dev/zero");
    case Ordner:
        return ordner;
    }
    return QString();
}

// Watches a pipe for a reader. Opening it for writing without waiting works
// only while something has it open for reading, and it also releases a
// reader that waits in its open, so a faulty reader fails the test instead of
// hanging it.
class PipenWaechter {
public:
    explicit PipenWaechter(const QString &pfad) : m_pfad(QFile::encodeName(pfad)), m_thread([this] { wachen(); }) {}
    ~PipenWaechter()
    {
        m_stop = true;
        m_thread.join();
    }
    bool geoeffnet() const { return m_geoeffnet; }

private:
    void wachen()
    {
        while (!m_stop) {
            const int fd = ::open(m_pfad.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                m_geoeffnet = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    QByteArray m_pfad;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_geoeffnet{false};
    std::thread m_thread; // last, so that it starts when all it uses is there
};

// Holds a pipe open for reading and drains it, so that a writer that opens it
// never waits; what arrives shows whether anything was written.
class PipenLeser {
public:
    explicit PipenLeser(const QString &pfad)
        : m_fd(::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_NONBLOCK)), m_thread([this] { lesen(); })
    {
    }
    ~PipenLeser()
    {
        m_stop = true;
        m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool offen() const { return m_fd >= 0; }
    qint64 empfangen() const { return m_empfangen; }

private:
    void lesen()
    {
        char puffer[4096];
        while (!m_stop) {
            const ssize_t n = m_fd >= 0 ? ::read(m_fd, puffer, sizeof puffer) : 0;
            if (n > 0)
                m_empfangen += n;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    int m_fd;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_empfangen{0};
    std::thread m_thread; // last, so that it starts when all it uses is there
};

// The address space the process may use while the object lives: what it uses
// now and `zusaetzlich` bytes more. An allocation beyond it fails at once.
class Adressraum {
public:
    explicit Adressraum(qint64 zusaetzlich)
    {
        ::getrlimit(RLIMIT_AS, &m_vorher);
        rlimit grenze = m_vorher;
        grenze.rlim_cur = rlim_t(belegt() + zusaetzlich);
        ::setrlimit(RLIMIT_AS, &grenze);
    }
    ~Adressraum() { ::setrlimit(RLIMIT_AS, &m_vorher); }

    static qint64 belegt()
    {
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            return -1;
        return statm.readAll().split(' ').value(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
    }

private:
    rlimit m_vorher{};
};

#ifdef __GLIBC__
// Set before main, before any thread starts: every larger block gets memory
// of its own from the system, so that an address-space limit makes it fail at
// once, and all threads share one heap. Otherwise memory that an earlier test
// gave back, or the room reserved for another thread's heap, could serve an
// allocation within the limit.
[[maybe_unused]] const bool HaldeEingerichtet = mallopt(M_MMAP_THRESHOLD, 32 * 1024) && mallopt(M_ARENA_MAX, 1);
#endif

// Runs `befehl` while the process may take only `zusaetzlich` bytes more;
// true when an allocation failed and the failure escaped the command.
bool speicherGehtAus(qint64 zusaetzlich, const std::function<void()> &befehl)
{
    const Adressraum grenze(zusaetzlich);
    try {
        befehl();
    } catch (const std::bad_alloc &) {
        return true;
    }
    return false;
}

// Starts the program with an "ADIF.ini" that `anlegen` writes, while the
// process may take only `zusaetzlich` bytes more than before the start-up
// reads the file; `ausgegangen` tells whether an allocation failed and the
// failure escaped the start-up.
std::unique_ptr<ProgramFixture> startenUnterGrenze(qint64 zusaetzlich, bool &ausgegangen,
                                                   const std::function<bool(const QString &)> &anlegen)
{
    std::optional<Adressraum> grenze;
    std::unique_ptr<ProgramFixture> programm;
    ausgegangen = false;
    try {
        programm = std::make_unique<ProgramFixture>([&](const QString &ordner) {
            QVERIFY(anlegen(ordner + QStringLiteral("/ADIF.ini")));
            grenze.emplace(zusaetzlich);
        });
    } catch (const std::bad_alloc &) {
        ausgegangen = true;
    }
    return programm;
}

// A file of one line, without a single line end: holes in a sparse file read as zero bytes.
constexpr qint64 GrosseDatei = 256LL * 1024 * 1024;
// What the program may take beside the file's bytes while it refuses it.
constexpr qint64 Spielraum = 128LL * 1024 * 1024;

bool grosseDateiAnlegen(const QString &pfad)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile datei(pfad);
    return datei.open(QIODevice::WriteOnly) && datei.resize(GrosseDatei);
}

// What the catalogue window shows of the catalogue it holds.
QStringList katalogAnsicht(FrmADIF *fenster)
{
    return {beschriftung(fenster, "lblLDS"), beschriftung(fenster, "LblHeadline"), tf(fenster, 0)->text(),
            EditKatalog[113].Feldname};
}

const QString Textlog = QStringLiteral(FIXTURES_DIR "/textlog/header-line-comma.csv");

// AddressSanitizer reserves terabytes of address space at start, so no limit
// on it can be set. GCC says so by __SANITIZE_ADDRESS__, clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
#define UNTER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNTER_ADDRESS_SANITIZER 1
#endif
#endif

bool adressraumPruefbar()
{
#if defined(UNTER_ADDRESS_SANITIZER)
    return false;
#else
    return Adressraum::belegt() > 0;
#endif
}

// A file of `davor`, then `loch` zero bytes and then `danach`; the zero bytes
// are a hole, which takes no disk space.
bool dateiMitLoch(const QString &pfad, const QByteArray &davor, qint64 loch, const QByteArray &danach)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile datei(pfad);
    return datei.open(QIODevice::WriteOnly | QIODevice::Truncate) && datei.write(davor) == davor.size()
           && datei.resize(davor.size() + loch) && datei.seek(davor.size() + loch)
           && datei.write(danach) == danach.size();
}

// A name or a line of this length used to break the text boxes that show it.
constexpr qint64 RiesigesFeld = 150LL * 1000 * 1000;

// `anzahl` times the bytes made for each number from 1 on.
template <typename Machen>
bool dateiSchreiben(const QString &pfad, const QByteArray &kopf, int anzahl, Machen machen)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate) || datei.write(kopf) != kopf.size())
        return false;
    for (int i = 1; i <= anzahl; ++i) {
        const QByteArray bytes = machen(i);
        if (datei.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

enum Leser { TextLeser, AdiLeser, KatalogLeser };

} // namespace

class TestHostileFiles : public QObject {
    Q_OBJECT
private slots:
    void logReadersRefuseWhatIsNoFile_data();
    void logReadersRefuseWhatIsNoFile();
    void catalogueWindowRefusesWhatIsNoFile_data();
    void catalogueWindowRefusesWhatIsNoFile();
    void startupRefusesAnAdifIniThatIsNoFile_data();
    void startupRefusesAnAdifIniThatIsNoFile();
    void hugeOneLineFileIsRefusedInItsOwnSize_data();
    void hugeOneLineFileIsRefusedInItsOwnSize();
    void hugeOneLineAdifIniStartsInItsOwnSize();
    void largeLogLoadsInTheMemoryOfItsTable_data();
    void largeLogLoadsInTheMemoryOfItsTable();
    void saveCommandsRefuseAPipe_data();
    void saveCommandsRefuseAPipe();
    void distinctSurplusNamesAreCountedInLittleMemory();
    void hugeFieldOrLineIsRefusedInLittleMemory_data();
    void hugeFieldOrLineIsRefusedInLittleMemory();
    void hugeAdifIniLineStartsWithTheRowsBeforeIt();
    void readerOutOfMemoryKeepsWhatWasLoaded_data();
    void readerOutOfMemoryKeepsWhatWasLoaded();
    void startupOutOfMemoryGoesOnWithTheBuiltInList();
    void writersSaveValuesAsLongAsAnyLogMayHold();
};

void TestHostileFiles::logReadersRefuseWhatIsNoFile_data()
{
    QTest::addColumn<QString>("menue");
    QTest::addColumn<QString>("titel");
    QTest::addColumn<int>("art");

    const struct {
        const char *leser;
        const char *menue;
        const char *titel;
    } leserliste[] = {
        {"text log", "menCSV_open", "Laden der Rohdaten abgebrochen"},
        {"ADI file", "menADI_open", "Laden der ADI-Datei abgebrochen"},
    };
    for (const auto &leser : leserliste)
        for (const Art art : {Pipe, Geraet, Ordner})
            QTest::addRow("%s chosen as %s is refused at once", ArtNamen[art], leser.leser)
                << leser.menue << leser.titel << int(art);
}

void TestHostileFiles::logReadersRefuseWhatIsNoFile()
{
    QFETCH(QString, menue);
    QFETCH(QString, titel);
    QFETCH(int, art);

    ProgramFixture p;
    mitDateiAusfuehren(p, QStringLiteral("menCSV_open"), Textlog);
    const LogAnsicht vorher = logAnsicht(*p.window);
    p.boxes.shown.clear();
    const QString pfad = ausgewaehlt(Art(art), p.path(QStringLiteral("auswahl")));
    QVERIFY(!pfad.isEmpty());
    std::optional<PipenWaechter> waechter;
    if (art == Pipe)
        waechter.emplace(pfad);

    mitDateiAusfuehren(p, menue, pfad);

    QCOMPARE(p.boxes.unexpected, 0);
    QCOMPARE(p.boxes.messages().size(), 1);
    const ShownBox box = p.boxes.messages().constFirst();
    QCOMPARE(box.icon, BoxIcon::Critical);
    QCOMPARE(box.title, titel);
    QCOMPARE(box.text, Zeilen({"Die Datei", pfad, KeineDatei, "Vorgang wird abgebrochen!"}));
    QVERIFY(logAnsicht(*p.window) == vorher);
    if (waechter)
        QVERIFY2(!waechter->geoeffnet(), "the reader opened the pipe");
}

void TestHostileFiles::catalogueWindowRefusesWhatIsNoFile_data()
{
    QTest::addColumn<int>("art");
    for (const Art art : {Pipe, Geraet, Ordner})
        QTest::addRow("%s chosen as catalogue file is refused at once", ArtNamen[art]) << int(art);
}

void TestHostileFiles::catalogueWindowRefusesWhatIsNoFile()
{
    QFETCH(int, art);

    ProgramFixture programm(gewoehnlicherStart());
    FrmADIF *fenster = katalogOeffnen(programm);
    klicken(fenster, "CbADIFv227");
    const QStringList vorher = katalogAnsicht(fenster);
    const QString pfad = ausgewaehlt(Art(art), programm.path(QStringLiteral("auswahl")));
    QVERIFY(!pfad.isEmpty());
    std::optional<PipenWaechter> waechter;
    if (art == Pipe)
        waechter.emplace(pfad);

    programm.boxes.chooseFile(pfad);
    klicken(fenster, "BtOriginalADIFladen");

    const QList<ShownBox> meldungen = programm.boxes.messages();
    QCOMPARE(meldungen.size(), 1);
    QCOMPARE(meldungen[0].icon, BoxIcon::Critical);
    QCOMPARE(meldungen[0].title, QStringLiteral("ADIF.INI laden"));
    QCOMPARE(meldungen[0].text,
             Zeilen({"Die Datei", QDir::toNativeSeparators(pfad), "kann nicht geladen werden.", "Sie " + KeineDatei,
                     "Es wurde nichts geladen; die angezeigten ADIF-Felder bleiben unverändert."}));
    QCOMPARE(katalogAnsicht(fenster), vorher);
    if (waechter)
        QVERIFY2(!waechter->geoeffnet(), "the catalogue window opened the pipe");
}

void TestHostileFiles::startupRefusesAnAdifIniThatIsNoFile_data()
{
    QTest::addColumn<int>("art");
    // A folder of that name is no file to the start-up, which then tries to
    // create the file; the start-up tests cover that.
    QTest::newRow("a pipe named ADIF.ini") << int(Pipe);
    QTest::newRow("ADIF.ini linked to /dev/zero") << int(Geraet);
}

// Start-up goes on with the built-in list, as for a file it cannot read, and
// leaves the thing in the program folder alone.
void TestHostileFiles::startupRefusesAnAdifIniThatIsNoFile()
{
    QFETCH(int, art);

    std::optional<PipenWaechter> waechter;
    QString ini;
    ProgramFixture programm([&](const QString &ordner) {
        ini = ordner + QStringLiteral("/ADIF.ini");
        if (art == Pipe) {
            QVERIFY(::mkfifo(QFile::encodeName(ini).constData(), 0600) == 0);
            waechter.emplace(ini);
        } else {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), ini));
        }
    });

    const QList<ShownBox> meldungen = programm.boxes.messages();
    QCOMPARE(meldungen.size(), 1);
    QCOMPARE(meldungen[0].icon, BoxIcon::Critical);
    QCOMPARE(meldungen[0].text,
             Zeilen({"Die Datei", QDir::toNativeSeparators(ini), KeineDatei,
                     "Bitte sie entfernen; beim nächsten Start wird sie neu angelegt.",
                     "Für diesen Start werden die eingebauten ADIF-Felder der Version 3.1.4 verwendet."}));
    QCOMPARE(IniKatalog[165].Feldname, QStringLiteral("WWFF_REF"));
    QCOMPARE(programm.control<QComboBox>(QStringLiteral("CbSp1(1)"))->count(), 32);
    QVERIFY(!QFileInfo(ini).isFile());
    if (waechter)
        QVERIFY2(!waechter->geoeffnet(), "the start-up opened the pipe");
}

void TestHostileFiles::hugeOneLineFileIsRefusedInItsOwnSize_data()
{
    QTest::addColumn<QString>("menue"); // empty: the catalogue window's file load
    QTest::addColumn<QString>("grund");

    QTest::newRow("a text log") << "menCSV_open" << "enthält in Zeile 1 mehr als 225.000.224 Zeichen.";
    QTest::newRow("an ADI file") << "menADI_open"
                                 << "ist keine ADI-Datei: sie enthält weder das Ende des Dateikopfs <EOH> "
                                    "noch ein ADIF-Feld.";
    QTest::newRow("a catalogue file") << ""
                                      << "Die Datei endet vor Zeile 2; vor den ADIF-Feldern müssen drei "
                                         "Kommentarzeilen stehen.";
}

// The old reader held the bytes and, before it tested the length, line 1 as
// text at two bytes a character: three times the file.
void TestHostileFiles::hugeOneLineFileIsRefusedInItsOwnSize()
{
    QFETCH(QString, menue);
    QFETCH(QString, grund);
    if (!adressraumPruefbar())
        QSKIP("the address space cannot be limited here");

    ProgramFixture programm(gewoehnlicherStart());
    const QString pfad = programm.path(QStringLiteral("gross.txt"));
    QVERIFY(grosseDateiAnlegen(pfad));
    FrmADIF *fenster = menue.isEmpty() ? katalogOeffnen(programm) : nullptr;
    programm.boxes.chooseFile(pfad);
    const bool ausgegangen = speicherGehtAus(GrosseDatei + Spielraum, [&] {
        if (fenster)
            klicken(fenster, "BtOriginalADIFladen");
        else
            programm.control<QAction>(menue)->trigger();
    });

    QVERIFY2(!ausgegangen, "refusing the file needed more memory than its size");
    QCOMPARE(programm.boxes.messages().size(), 1);
    QVERIFY2(programm.boxes.messages().constFirst().text.contains(grund),
             qPrintable(programm.boxes.messages().constFirst().text));
}

void TestHostileFiles::hugeOneLineAdifIniStartsInItsOwnSize()
{
    if (!adressraumPruefbar())
        QSKIP("the address space cannot be limited here");

    bool ausgegangen = false;
    const std::unique_ptr<ProgramFixture> programm =
        startenUnterGrenze(GrosseDatei + Spielraum, ausgegangen, [](const QString &adifIni) {
            return grosseDateiAnlegen(adifIni);
        });

    QVERIFY2(!ausgegangen, "reading ADIF.ini needed more memory than its size");
    QCOMPARE(programm->boxes.messages().size(), 1);
    QVERIFY(programm->boxes.messages().constFirst().text.contains(
        QStringLiteral("Es werden keine ADIF-Felder zur Auswahl angeboten.")));
    // Only the blank entry of the fixed line, no field.
    QCOMPARE(programm->control<QComboBox>(QStringLiteral("CbSp1(1)"))->count(), 1);
}

void TestHostileFiles::largeLogLoadsInTheMemoryOfItsTable_data()
{
    QTest::addColumn<QString>("menue");
    QTest::addColumn<QByteArray>("davor");   // the bytes before the long stretch of zero bytes
    QTest::addColumn<QByteArray>("danach");  // and after it
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QStringList>("zeile2"); // row 2 of LogTab afterwards

    QByteArray datensaetze;
    for (int i = 1; i <= 65001; ++i)
        datensaetze += "R" + QByteArray::number(i) + ",SSB\r\n";
    QTest::newRow("a text log whose lines after its records make a huge last line")
        << "menCSV_open" << datensaetze << QByteArray()
        << "Die maximale Anzahl von 65000 Datensätze\r\nwurde geladen. Weitere Datensätze können\r\n"
           "nicht mehr verarbeitet werden und werden\r\ndaher abgeschnitten!"
        << QStringList{"2", "R2", "SSB"};
    QTest::newRow("an ADI file with a huge header")
        << "menADI_open" << QByteArray("Exported by a test\r\n")
        << QByteArray("\r\n<EOH>\r\n<CALL:6>DL1ABC <MODE:3>SSB <EOR>\r\n") << "Die ADI-Datei wurde erfolgreich eingelesen."
        << QStringList{"", "DL1ABC", "SSB"};
}

// A log is read a window at a time and never held whole: what it takes
// beside the table it fills does not grow with the file.
void TestHostileFiles::largeLogLoadsInTheMemoryOfItsTable()
{
    QFETCH(QString, menue);
    QFETCH(QByteArray, davor);
    QFETCH(QByteArray, danach);
    QFETCH(QString, meldung);
    QFETCH(QStringList, zeile2);
    if (!adressraumPruefbar())
        QSKIP("the address space cannot be limited here");

    ProgramFixture programm(gewoehnlicherStart());
    const QString pfad = programm.path(QStringLiteral("gross.log"));
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    {
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(davor);
        QVERIFY(datei.resize(davor.size() + GrosseDatei)); // a hole reads as zero bytes
        QVERIFY(datei.seek(davor.size() + GrosseDatei));
        datei.write(danach);
    }
    programm.boxes.chooseFile(pfad);
    const bool ausgegangen = speicherGehtAus(Spielraum, [&] {
        programm.control<QAction>(menue)->trigger();
    });

    QVERIFY2(!ausgegangen, "the log was held whole");
    QCOMPARE(programm.boxes.messageTexts(), QStringList{meldung});
    QCOMPARE(logZeile(2, 2), zeile2);
}

void TestHostileFiles::saveCommandsRefuseAPipe_data()
{
    QTest::addColumn<QString>("menue");
    QTest::addColumn<QString>("titel");
    QTest::newRow("ADI save") << "menADISpeichern" << "Daten als ADI-Log-Datei speichern";
    QTest::newRow("ASCII save") << "menASCIIspeichern" << "*.ASCII-Log-Datei speichern";
    QTest::newRow("CSV save") << "menCSVSpeichern" << "*.CSV-Log-Datei speichern";
    QTest::newRow("TXT save") << "menTXTspeichern" << "*.TXT-Log-Datei speichern";
}

// A pipe chosen in the save dialog would hold the program in its open until
// another program reads it, and what it took would be reported as saved.
void TestHostileFiles::saveCommandsRefuseAPipe()
{
    QFETCH(QString, menue);
    QFETCH(QString, titel);

    ProgramFixture p;
    mitDateiAusfuehren(p, QStringLiteral("menCSV_open"), Textlog);
    const LogAnsicht vorher = logAnsicht(*p.window);
    p.boxes.shown.clear();
    const QString pfad = ausgewaehlt(Pipe, p.path(QStringLiteral("auswahl")));
    QVERIFY(!pfad.isEmpty());
    PipenLeser leser(pfad);
    QVERIFY(leser.offen());

    p.boxes.answer(BoxAnswer::Yes); // it exists, so the overwrite question comes first
    mitDateiAusfuehren(p, menue, pfad);

    QCOMPARE(p.boxes.unexpected, 0);
    const QList<ShownBox> meldungen = p.boxes.messages();
    QCOMPARE(meldungen.size(), 2);
    QCOMPARE(meldungen.last().icon, BoxIcon::Critical);
    QCOMPARE(meldungen.last().title, titel);
    QCOMPARE(meldungen.last().text, Zeilen({"Die Datei ", "log.adi", "kann nicht überschrieben werden.",
                                            "Vorgang wird abgebrochen."}));
    QCOMPARE(leser.empfangen(), 0);
    QVERIFY(logAnsicht(*p.window) == vorher);
}

// Every distinct name past column 225 was held twice and listed whole, only
// for a message that names ten of them: some 25 bytes for each byte of such
// a file. Counted, they take a small multiple of the file.
void TestHostileFiles::distinctSurplusNamesAreCountedInLittleMemory()
{
    if (!adressraumPruefbar())
        QSKIP("the address space cannot be limited here");

    constexpr int Namen = 3000000;
    const auto name = [](int i) { return "N" + QByteArray::number(i).rightJustified(7, '0'); };
    ProgramFixture programm;
    const QString pfad = programm.path(QStringLiteral("namen.adi"));
    QByteArray inhalt = "<EOH>\r\n";
    for (int i = 0; i < Namen; ++i)
        inhalt += "<" + name(i) + ":0>";
    // The second record names some of them again; each counts once.
    inhalt += "<EOR>\r\n";
    for (int i = 0; i < 1000; ++i)
        inhalt += "<" + name(i * 7) + ":1>x";
    inhalt += "<EOR>\r\n";
    writeFile(pfad, inhalt);
    const qint64 dateigroesse = inhalt.size();
    inhalt = QByteArray();

    programm.boxes.chooseFile(pfad);
    const bool ausgegangen = speicherGehtAus(2 * dateigroesse, [&] {
        programm.control<QAction>(QStringLiteral("menADI_open"))->trigger();
    });

    QVERIFY2(!ausgegangen, "the surplus names took more than twice the file's size");
    QStringList genannt;
    for (int i = 225; i < 235; ++i)
        genannt << QString::fromLatin1(name(i));
    QCOMPARE(programm.boxes.messageTexts(),
             QStringList{Zeilen({"Die ADI-Datei", pfad, "wurde eingelesen, aber nicht vollständig:",
                                 "Sie enthält 3000000 verschiedene Feldnamen, die Tabelle hat Platz für 225.",
                                 "Nicht eingelesen wurden die Werte der Felder " + genannt.join(QStringLiteral(", "))
                                     + " und 2999765 weitere."})});
    QCOMPARE(LogTab.cell(1, 225), QStringLiteral("N0000224"));
    QCOMPARE(LogTab.cell(3, 8), QStringLiteral("x"));
}

void TestHostileFiles::hugeFieldOrLineIsRefusedInLittleMemory_data()
{
    QTest::addColumn<QString>("menue"); // empty: the catalogue window's file load
    QTest::addColumn<QByteArray>("davor");
    QTest::addColumn<QByteArray>("danach");
    QTest::addColumn<QString>("grund");

    QTest::newRow("an ADI value") << "menADI_open" << QByteArray("<EOH>\r\n<CALL:6>DL1ABC <NOTES:150000000>")
                                  << QByteArray(" <EOR>\r\n")
                                  << "enthält in Datensatz 1 einen Feldwert mit mehr als 1.000.000 Zeichen.";
    QTest::newRow("an ADI field name") << "menADI_open" << QByteArray("<EOH>\r\n<CALL:6>DL1ABC <EOR>\r\n<")
                                       << QByteArray(":3>abc <EOR>\r\n")
                                       << "enthält in Datensatz 2 einen Feldnamen mit mehr als 1.000.000 Zeichen.";
    QTest::newRow("a text log value") << "menCSV_open" << QByteArray("CALL,NOTES\r\nDL1ABC,73\r\nOE3XYZ,")
                                      << QByteArray("\r\nF5ABC,55\r\n")
                                      << "enthält in Zeile 3 einen Feldwert mit mehr als 1.000.000 Zeichen.";
    QTest::newRow("a data line of a catalogue file")
        << "" << KatalogKopf + "1,CALL,x\r\n1,NOTES," << QByteArray("\r\n1,MODE,x\r\n")
        << "Zeile 6 ist länger als die erlaubten 32767 Zeichen.";
}

// A value, a name or a catalogue line of 150 M characters broke the text box
// that showed it; it is refused on its bytes, before it becomes text.
void TestHostileFiles::hugeFieldOrLineIsRefusedInLittleMemory()
{
    QFETCH(QString, menue);
    QFETCH(QByteArray, davor);
    QFETCH(QByteArray, danach);
    QFETCH(QString, grund);
    if (!adressraumPruefbar())
        QSKIP("the address space cannot be limited here");

    ProgramFixture programm(gewoehnlicherStart());
    mitDateiAusfuehren(programm, QStringLiteral("menCSV_open"), Textlog);
    FrmADIF *fenster = menue.isEmpty() ? katalogOeffnen(programm) : nullptr;
    if (fenster)
        klicken(fenster, "CbADIFv227");
    const LogAnsicht vorher = logAnsicht(*programm.window);
    const QStringList katalogVorher = fenster ? katalogAnsicht(fenster) : QStringList();
    programm.boxes.shown.clear();
    const QString pfad = programm.path(QStringLiteral("riesig.txt"));
    QVERIFY(dateiMitLoch(pfad, davor, RiesigesFeld, danach));

    programm.boxes.chooseFile(pfad);
    const bool ausgegangen = speicherGehtAus(Spielraum, [&] {
        if (fenster)
            klicken(fenster, "BtOriginalADIFladen");
        else
            programm.control<QAction>(menue)->trigger();
    });

    QVERIFY2(!ausgegangen, "the huge field was read");
    QCOMPARE(programm.boxes.messages().size(), 1);
    const ShownBox box = programm.boxes.messages().constFirst();
    QCOMPARE(box.icon, BoxIcon::Critical);
    QVERIFY2(box.text.split(QStringLiteral("\r\n")).contains(grund), qPrintable(box.text));
    QVERIFY(logAnsicht(*programm.window) == vorher);
    if (fenster)
        QCOMPARE(katalogAnsicht(fenster), katalogVorher);
}

void TestHostileFiles::hugeAdifIniLineStartsWithTheRowsBeforeIt()
{
    if (!adressraumPruefbar())
        QSKIP("the address space cannot be limited here");

    bool ausgegangen = false;
    const std::unique_ptr<ProgramFixture> programm =
        startenUnterGrenze(Spielraum, ausgegangen, [](const QString &adifIni) {
            return dateiMitLoch(adifIni, KatalogKopf + "1,CALL,x\r\n1,NOTES,",
                                 RiesigesFeld, "\r\n1,MODE,x\r\n");
        });

    QVERIFY2(!ausgegangen, "the huge line of ADIF.ini was read");
    QCOMPARE(programm->boxes.messages().size(), 1);
    const ShownBox box = programm->boxes.messages().constFirst();
    QCOMPARE(box.icon, BoxIcon::Exclamation);
    QVERIFY2(box.text.contains(QStringLiteral("Zeile 6 ist länger als die erlaubten 32767 Zeichen.")),
             qPrintable(box.text));
    QVERIFY2(box.text.contains(QStringLiteral("Es werden nur die Zeilen vor Zeile 6 verwendet.")),
             qPrintable(box.text));
    const auto *selektor = programm->control<QComboBox>(QStringLiteral("CbSp1(1)"));
    QCOMPARE(selektor->count(), 2);
    QCOMPARE(selektor->itemText(1), QStringLiteral("CALL"));
}

void TestHostileFiles::readerOutOfMemoryKeepsWhatWasLoaded_data()
{
    QTest::addColumn<int>("leser");
    QTest::addColumn<qint64>("grenze"); // what the reader may take
    QTest::newRow("a text log") << int(TextLeser) << qint64(16) * 1024 * 1024;
    QTest::newRow("an ADI file") << int(AdiLeser) << qint64(16) * 1024 * 1024;
    QTest::newRow("a catalogue file") << int(KatalogLeser) << qint64(2) * 1024 * 1024;
}

// A reader fills a table of its own beside the loaded log; when memory runs
// out on the way, the file is refused and the loaded log or catalogue stays.
void TestHostileFiles::readerOutOfMemoryKeepsWhatWasLoaded()
{
    QFETCH(int, leser);
    QFETCH(qint64, grenze);
    if (!adressraumPruefbar())
        QSKIP("the address space cannot be limited here");

    ProgramFixture programm(gewoehnlicherStart());
    mitDateiAusfuehren(programm, QStringLiteral("menCSV_open"), Textlog);
    FrmADIF *fenster = leser == KatalogLeser ? katalogOeffnen(programm) : nullptr;
    if (fenster)
        klicken(fenster, "CbADIFv227");
    const LogAnsicht vorher = logAnsicht(*programm.window);
    const QStringList katalogVorher = fenster ? katalogAnsicht(fenster) : QStringList();
    programm.boxes.shown.clear();

    // Some 64 MB of log, or 7 MB of catalogue that take 30 MB as text.
    const QString pfad = programm.path(QStringLiteral("gross.log"));
    const QByteArray lang(32000, 'x');
    const QByteArray megabyte(1000000, 'x');
    switch (Leser(leser)) {
    case TextLeser:
        QVERIFY(dateiSchreiben(pfad, "CALL,NOTES\r\n", 2000,
                               [&](int i) { return "R" + QByteArray::number(i) + "," + lang + "\r\n"; }));
        break;
    case AdiLeser:
        QVERIFY(dateiSchreiben(pfad, "<EOH>\r\n", 64,
                               [&](int) { return "<CALL:6>DL1ABC <NOTES:1000000>" + megabyte + " <EOR>\r\n"; }));
        break;
    case KatalogLeser:
        QVERIFY(dateiSchreiben(pfad, KatalogKopf, 225,
                               [&](int i) { return "1,F" + QByteArray::number(i) + "," + lang + "\r\n"; }));
        break;
    }

    programm.boxes.chooseFile(pfad);
    const bool ausgegangen = speicherGehtAus(grenze, [&] {
        if (fenster)
            klicken(fenster, "BtOriginalADIFladen");
        else
            programm.control<QAction>(leser == AdiLeser ? QStringLiteral("menADI_open")
                                                        : QStringLiteral("menCSV_open"))
                ->trigger();
    });

    QVERIFY2(!ausgegangen, "running out of memory ended the command");
    QCOMPARE(programm.boxes.messages().size(), 1);
    const ShownBox box = programm.boxes.messages().constFirst();
    QCOMPARE(box.icon, BoxIcon::Critical);
    if (fenster) {
        QCOMPARE(box.text, Zeilen({"Die Datei", QDir::toNativeSeparators(pfad), "kann nicht geladen werden.",
                                   "Dafür reicht der Arbeitsspeicher nicht aus.",
                                   "Es wurde nichts geladen; die angezeigten ADIF-Felder bleiben unverändert."}));
        QCOMPARE(katalogAnsicht(fenster), katalogVorher);
    } else {
        QCOMPARE(box.text, Zeilen({"Die Datei", pfad,
                                   "kann nicht eingelesen werden: dafür reicht der Arbeitsspeicher nicht aus.",
                                   "Vorgang wird abgebrochen!"}));
    }
    QVERIFY(logAnsicht(*programm.window) == vorher);
}

void TestHostileFiles::startupOutOfMemoryGoesOnWithTheBuiltInList()
{
    if (!adressraumPruefbar())
        QSKIP("the address space cannot be limited here");

    ProgramFixture programm(gewoehnlicherStart());
    const QString ini = programm.programDir() + QStringLiteral("/ADIF.ini");
    const QByteArray lang(32000, 'x');
    QVERIFY(dateiSchreiben(ini, KatalogKopf, 225,
                           [&](int i) { return "1,F" + QByteArray::number(i) + "," + lang + "\r\n"; }));
    programm.boxes.shown.clear();
    IniKatalog = Katalog();

    const bool ausgegangen = speicherGehtAus(2 * 1024 * 1024, [&] {
        ADIFIniLaden();
    });

    QVERIFY2(!ausgegangen, "running out of memory ended the start-up");
    const QList<ShownBox> meldungen = programm.boxes.messages();
    QCOMPARE(meldungen.size(), 1);
    QCOMPARE(meldungen[0].icon, BoxIcon::Critical);
    QCOMPARE(meldungen[0].text,
             Zeilen({"Die Datei", QDir::toNativeSeparators(ini),
                     "konnte nicht gelesen werden: dafür reicht der Arbeitsspeicher nicht aus.",
                     "Bitte andere Programme schließen und das Programm neu starten.",
                     "Für diesen Start werden die eingebauten ADIF-Felder der Version 3.1.4 verwendet."}));
    QCOMPARE(IniKatalog[165].Feldname, QStringLiteral("WWFF_REF"));
    QVERIFY(IniKatalog[166].Feldname.isEmpty());
}

// Values as long as the ADI reader takes, umlauts among them, go out through
// the ADI and the CSV writer byte for byte as they came in.
void TestHostileFiles::writersSaveValuesAsLongAsAnyLogMayHold()
{
    ProgramFixture programm;
    QByteArray call;
    while (call.size() < 1000000)
        call += "Gr\xFC\xDF" "e ";
    call.truncate(1000000);
    const QByteArray notiz(1000000, 'n');
    const QString pfad = programm.path(QStringLiteral("lang.adi"));
    writeFile(pfad, "<EOH>\r\n<CALL:1000000>" + call + " <NOTES:1000000>" + notiz + " <EOR>\r\n");
    mitDateiAusfuehren(programm, QStringLiteral("menADI_open"), pfad);
    QCOMPARE(programm.boxes.messageTexts(), QStringList{"Die ADI-Datei wurde erfolgreich eingelesen."});
    // The columns named as the user names them in the header row.
    LogTab.setCell(0, 1, QStringLiteral("CALL"));
    LogTab.setCell(0, 2, QStringLiteral("NOTES"));

    const QString adi = programm.path(QStringLiteral("aus.adi"));
    const QString csv = programm.path(QStringLiteral("aus.csv"));
    mitDateiAusfuehren(programm, QStringLiteral("menADISpeichern"), adi);
    mitDateiAusfuehren(programm, QStringLiteral("menCSVSpeichern"), csv);

    QVERIFY(!programm.boxes.messageIcons().contains(BoxIcon::Critical));
    QVERIFY(readFile(adi).contains("<CALL:1000000>" + call + " <NOTES:1000000>" + notiz + " <EOR>\r\n"));
    QVERIFY(readFile(csv).endsWith("\r\n" + call + "," + notiz + "\r\n"));
}

QTEST_MAIN(TestHostileFiles)
#include "test_hostilefiles.moc"
