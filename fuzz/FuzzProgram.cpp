/*
 * Starts the program once per process and gives every harness the same tools for checking the
 * rules that must hold for any input. LLVMFuzzerInitialize creates an offscreen QApplication and
 * two temporary folders, points the program at the first folder, fixes the clock and opens the
 * main window. These objects stay in file-scope pointers and are reused for every input. A harness
 * writes its input with writeBytes, calls loadKnownLog, takes a mainState snapshot, acts through
 * the window, and compares snapshots with difference. Calling freshBoxes before each action makes
 * boxes() and anyMessage see only that action's boxes; any failed check ends in ruleBroken, which
 * aborts.
 */
#include "FuzzProgram.h"

#include "app/Programm.h"
#include "catalogue/KatalogZeile.h"
#include "platform/AnsiText.h"
#include "platform/Environment.h"
#include "support/SampleLog.h"
#include "table/FrmMain.h"
#include "table/ModMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

// The application and its windows live until the process ends: taking them
// down in the exit handlers, after libFuzzer is done, only risks a crash.
QApplication *application = nullptr;
FrmMain *window = nullptr;
// The program's own folder, where iniPath puts ADIF.ini; inputs and saved files go to scratchDir
// instead.
std::unique_ptr<QTemporaryDir> programDir;
std::unique_ptr<QTemporaryDir> scratchDir;
// Empty until LLVMFuzzerInitialize calls freshBoxes; boxes() and anyMessage dereference it without
// a test.
std::optional<ScriptedDialogs> scripted;

// The three bytes of a UTF-8 byte-order mark, which fileLines drops from the start of a file.
const QByteArray ByteOrderMark = "\xEF\xBB\xBF";

// A folder in memory where there is one: every input writes and reads files.
QString tempRoot()
{
    // Falls back to Qt's temporary path when /dev/shm does not exist.
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
}

} // namespace

// libFuzzer calls this once, before the first input, in every harness.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Qt picks its platform plugin when QApplication is constructed, so this must be set before
    // the next line.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QApplication(*argc, *argv);
    // Qt replaces the XXXXXX in each template with unique characters, so the two folders never
    // clash.
    programDir = std::make_unique<QTemporaryDir>(tempRoot() + QStringLiteral("/velmarin-fuzz-XXXXXX"));
    scratchDir = std::make_unique<QTemporaryDir>(tempRoot() + QStringLiteral("/velmarin-fuzz-XXXXXX"));
    if (!programDir->isValid() || !scratchDir->isValid())
        ruleBroken("the harness needs two scratch folders");
    setProgramFolder(programDir->path());
    // With a fixed clock, any time the program stamps is the same for every input, so results can
    // be compared across runs.
    setClock([] { return QDateTime(QDate(2024, 3, 15), QTime(18, 30, 5)); });
    // Boxes must exist before the window starts, so that boxes shown during start-up have
    // somewhere to be recorded.
    freshBoxes();
    // The window is released and never deleted, as the note on these globals requires.
    window = HauptfensterStarten().release();
    return 0;
}

FrmMain &mainWindow()
{
    return *window;
}

ScriptedDialogs &freshBoxes()
{
    // emplace destroys the previous ScriptedDialogs, so queued answers and recorded boxes from an
    // earlier action do not carry over.
    scripted.emplace();
    return *scripted;
}

ScriptedDialogs &boxes()
{
    return *scripted;
}

bool anyMessage(const std::function<bool(const ShownBox &)> &matches)
{
    const QList<ShownBox> shown = scripted->messages();
    return std::any_of(shown.begin(), shown.end(), matches);
}

QString scratchPath(const QString &name)
{
    return scratchDir->filePath(name);
}

QString iniPath()
{
    return programDir->filePath(QStringLiteral("ADIF.ini"));
}

void writeBytes(const QString &path, QByteArrayView bytes)
{
    QFile file(path);
    // Truncate keeps the tail of a longer earlier input out of the file; a short write counts as a
    // failure, the same as a failed open.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes.data(), bytes.size()) != bytes.size())
        ruleBroken("the harness writes its input file", path);
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool startsWithByteOrderMark(QByteArrayView bytes)
{
    return bytes.startsWith(ByteOrderMark);
}

// For example, "a\r\nb\rc\n\n" gives "a", "b", "c" and one empty line; the final LF ends that
// empty line, and no line follows it.
QList<QByteArray> fileLines(QByteArrayView bytes)
{
    if (startsWithByteOrderMark(bytes))
        bytes = bytes.sliced(ByteOrderMark.size());
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines << bytes.sliced(start, i - start).toByteArray();
        // Skips the LF of a CR LF pair, so the pair ends only one line.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // The last line counts even when no line end follows it.
    if (start < bytes.size())
        lines << bytes.sliced(start).toByteArray();
    return lines;
}

void ruleBroken(const char *rule, const QString &detail)
{
    std::fprintf(stderr, "\nvelmarin fuzz: rule broken: %s\n", rule);
    if (!detail.isEmpty())
        std::fprintf(stderr, "  %s\n", qPrintable(detail.left(2000)));
    std::fflush(stderr);
    // The abort skips the exit handlers that would remove the folders.
    programDir.reset();
    scratchDir.reset();
    std::abort();
}

MainState mainState(int rows)
{
    const FrmMain &f = *window;
    MainState state;
    // Rows 0 to rows inclusive, so the snapshot holds rows + 1 entries.
    for (int r = 0; r <= rows; ++r)
        state.rows << LogTab.row(r);
    // The version labels' hidden state is recorded as "hidden" or empty, so showing or hiding a
    // label counts as a change.
    state.labels = {f.LblLogfile->text(), f.Lbl1SpNr->text(), f.LblLDSNr->text(), f.LblAnzSp->text(),
                    f.LblADIFVer->text(), f.LblADIFVer->isHidden() ? QStringLiteral("hidden") : QString(),
                    f.LblADIFVerT->isHidden() ? QStringLiteral("hidden") : QString()};
    // The 15 selectors plus a 15 by 16 grid of text fields give 255 page entries, compared in a
    // fixed order.
    for (int k = 1; k <= 15; ++k)
        state.page << f.CbSp1[k]->currentText();
    for (int r = 1; r <= 15; ++r)
        for (int k = 0; k <= 15; ++k)
            state.page << f.txtZ[r][k]->text();
    return state;
}

QString difference(const MainState &before, const MainState &after)
{
    // Reports the first differing row, with its cells joined by "|", then the labels, then the
    // page without detail; an empty result means no difference was found.
    for (int r = 0; r < std::min(before.rows.size(), after.rows.size()); ++r)
        if (before.rows[r] != after.rows[r])
            return QStringLiteral("LogTab row %1: [%2] became [%3]")
                .arg(r)
                .arg(before.rows[r].join(QLatin1Char('|')), after.rows[r].join(QLatin1Char('|')));
    if (before.labels != after.labels)
        return QStringLiteral("labels [%1] became [%2]")
            .arg(before.labels.join(QLatin1Char('|')), after.labels.join(QLatin1Char('|')));
    if (before.page != after.page)
        return QStringLiteral("the page changed");
    return QString();
}

void loadKnownLog(int rows)
{
    // Emptying all of LogTab would cost more than the rest of an input: the
    // rows that an earlier input may have filled are emptied instead.
    static int rowsFilled = LogTable::LetzteZeile;
    FrmMain &f = *window;
    for (int r = 0; r <= std::max(rows, rowsFilled); ++r)
        LogTab.clearRow(r);
    rowsFilled = rows;
    // Row 0 holds the column names and rows 1 to 3 the records; column 0 holds each row's number.
    const QList<QStringList> known = {
        {QStringLiteral("0"), QStringLiteral("CALL"), QStringLiteral("QSO_DATE"), QStringLiteral("MODE")},
        {QStringLiteral("1"), QStringLiteral("DL1ABC"), QStringLiteral("20240315"), QStringLiteral("SSB")},
        {QStringLiteral("2"), QStringLiteral("OE3XYZ"), QStringLiteral("20240316"), QStringLiteral("CW")},
        {QStringLiteral("3"), QStringLiteral("HB9QQ"), QStringLiteral("20240317"), QStringLiteral("FT8")},
    };
    for (int r = 0; r < known.size(); ++r)
        LogTab.setRow(r, known[r]);
    f.LblLogfile->setText(QStringLiteral("/known/log.csv"));
    f.LblAnzSp->setText(QStringLiteral("3"));
    f.LblLDSNr->setText(QStringLiteral("3"));
    f.LblADIFVer->setText(QStringLiteral("9.9"));
    f.LblADIFVer->show();
    f.LblADIFVerT->show();
    // The page starts at column 2, so a load that goes back to column 1 is visible to
    // checkPageAndRest.
    SeiteZeigen(f, 1, 2);
}

int rowsToCompare(QByteArrayView input)
{
    // A CR LF pair counts twice, so the estimate can only be too high. For example, 10 CR LF lines
    // give 20 + 3 = 23 rows, and an empty input gives max(0, 3) + 3 = 6; the result never exceeds
    // LetzteZeile.
    const qsizetype lineEnds = std::count(input.begin(), input.end(), '\n') + std::count(input.begin(), input.end(), '\r');
    return int(std::min<qsizetype>(LogTable::LetzteZeile, std::max<qsizetype>(lineEnds, 3) + 3));
}

void checkLabelsInsideTable()
{
    const qint32 letzterDS = LetzterDSLesen();
    const qint16 anzahlSpalten = AnzahlSpaltenLesen();
    check(letzterDS >= 0 && letzterDS <= LogTable::LetzteZeile, "LetzterDS stays inside LogTab",
          window->LblLDSNr->text());
    check(anzahlSpalten >= 0 && anzahlSpalten <= LogTable::LetzteSpalte, "AnzahlSpalten stays inside LogTab",
          window->LblAnzSp->text());
}

void checkPageAndRest(int lastRow, int rows)
{
    check(window->Lbl1SpNr->text() == QLatin1String("1"), "a load shows the log from column 1");
    // A non-empty result from seitenAbweichung is the difference that gets reported.
    const QString page = seitenAbweichung(*window, 1, AnzahlSpaltenLesen());
    check(page.isEmpty(), "a load shows LogTab's first page", page);
    // Rows between the last loaded record and the compared limit must be empty again.
    for (int r = lastRow + 1; r <= rows; ++r)
        check(LogTab.row(r).isEmpty(), "a load leaves nothing of the log before it",
              QStringLiteral("row %1").arg(r));
}

namespace {

// A column is converted when its name holds more than blanks.
bool named(const QString &name)
{
    // An empty name is not named.
    return std::any_of(name.begin(), name.end(), [](QChar c) { return !c.isSpace(); });
}

// What an ADI reader must find in a file the ADI writer wrote: every record
// from row 1 up to the first one whose column 1 is empty, each with the
// values of its named columns; a later column of the same name wins, and the
// reader tells of the records that held a name twice.
struct Expected {
    QStringList names; // in order of first appearance
    QList<QHash<QString, QString>> records;
    int repeated = 0;       // records that hold a name twice
    int firstRepeated = 0;  // the first of them, counted from 1
    QString repeatedName;   // and its name
};

Expected expectedFromLogTab()
{
    Expected expected;
    const int n = AnzahlSpaltenLesen();
    const QStringList names = LogTab.row(0);
    // The records end at the first row whose column 1 is missing or empty.
    for (int r = 1; r <= LogTable::LetzteZeile; ++r) {
        const QStringList row = LogTab.row(r);
        if (row.size() < 2 || row.at(1).isEmpty())
            break;
        QHash<QString, QString> record;
        QString firstTwice;
        // Column 0 is skipped, and the loop stops at AnzahlSpalten or at the row's last cell,
        // whichever comes first.
        for (int j = 1; j <= std::min<int>(n, int(row.size()) - 1); ++j) {
            // Names and values pass through toAnsiRepresentable, so the expectation is the text
            // the file can carry.
            const QString name = toAnsiRepresentable(names.value(j));
            if (row.at(j).isEmpty() || !named(name))
                continue;
            if (!expected.names.contains(name))
                expected.names << name;
            // Only the first name seen twice in a record is kept, but insert overwrites, so the
            // later value wins. For example, CALL=A and then CALL=B give CALL=B and firstTwice
            // "CALL".
            if (record.contains(name) && firstTwice.isEmpty())
                firstTwice = name;
            record.insert(name, toAnsiRepresentable(row.at(j)));
        }
        expected.records << record;
        // The post-increment compares the old count, so only the first record with a repeat sets
        // firstRepeated and repeatedName. Records start at row 1, so r is also the record's number
        // counted from 1.
        if (!firstTwice.isEmpty() && expected.repeated++ == 0) {
            expected.firstRepeated = r;
            expected.repeatedName = firstTwice;
        }
    }
    return expected;
}

// Whether any column the writers write carries a name.
bool anyColumnNamed()
{
    const QStringList names = LogTab.row(0);
    // Checks the same range of columns that expectedFromLogTab reads.
    for (int j = 1; j <= std::min<int>(AnzahlSpaltenLesen(), int(names.size()) - 1); ++j)
        if (named(names.at(j)))
            return true;
    return false;
}

bool shownWithIcon(BoxIcon icon)
{
    return anyMessage([icon](const ShownBox &box) { return box.icon == icon; });
}

void save(QAction *command, const QString &path)
{
    // Removing the file first means the writer finds nothing to overwrite and asks no question.
    QFile::remove(path); // no overwrite question
    freshBoxes().chooseFile(path);
    command->trigger();
    check(!shownWithIcon(BoxIcon::Critical), "a writer writes a loaded log", boxes().messageTexts().join(u'\n'));
    check(boxes().messages().size() == 1 && boxes().unexpected == 0, "a writer into a new file asks nothing and reports once",
          boxes().messageTexts().join(u'\n'));
}

// One line per row 0 to LetzterDS, each ended by CR LF, none inside a value.
void checkCsvLines(const QString &path)
{
    const QByteArray csv = readBytes(path);
    // Rows 0 to LetzterDS are LetzterDS + 1 lines, each ended by one CR LF pair.
    const qsizetype crlf = csv.count("\r\n");
    check(crlf == LetzterDSLesen() + 1, "the CSV writer writes rows 0 to LetzterDS, one line each",
          QStringLiteral("%1 lines for LetzterDS %2").arg(crlf).arg(LetzterDSLesen()));
    // When the CR and LF counts both equal the pair count, every CR and every LF belongs to a
    // pair.
    check(csv.count('\r') == crlf && csv.count('\n') == crlf, "a CSV line holds no line end of its own");
}

} // namespace

void checkWritersRoundTrip()
{
    FrmMain &f = *window;
    const Expected expected = expectedFromLogTab();
    if (expected.records.size() >= LogTable::LetzteZeile - 1)
        return; // beyond what an ADI import keeps

    const QString adi = scratchPath(QStringLiteral("saved.adi"));
    const QString csv = scratchPath(QStringLiteral("saved.csv"));
    // The CSV save changes "," in LogTab, so it comes after the ADI save.
    if (!anyColumnNamed()) {
        // With no named column, the ADI save must show a single Exclamation box and leave no file;
        // the CSV save still runs.
        QFile::remove(adi);
        freshBoxes().chooseFile(adi);
        f.menADISpeichern->trigger();
        check(boxes().messageIcons() == QList<BoxIcon>{BoxIcon::Exclamation} && !QFile::exists(adi),
              "an ADI save without a named column writes nothing and says why", boxes().messageTexts().join(u'\n'));
        save(f.menCSVSpeichern, csv);
        checkCsvLines(csv);
        return;
    }
    save(f.menADISpeichern, adi);
    save(f.menCSVSpeichern, csv);
    checkCsvLines(csv);

    // Opening the saved ADI file replaces LogTab, so expected must be computed before this point.
    freshBoxes().chooseFile(adi);
    f.menADI_open->trigger();
    checkLabelsInsideTable();

    if (expected.repeated == 0) {
        check(boxes().messageTexts() == QStringList{QStringLiteral("Die ADI-Datei wurde erfolgreich eingelesen.")},
              "an ADI file of the program reads back without a word", boxes().messageTexts().join(u'\n'));
    } else {
        // For example, with repeated 2 and firstRepeated 4 the prefix reads "...in 2 Datensätzen
        // ein Feld mehrfach, zuerst in Datensatz 4 das Feld ", followed by up to 100 characters of
        // the name.
        const QString named = expected.repeated == 1
                                  ? QStringLiteral("Sie enthält in Datensatz %1 das Feld ").arg(expected.firstRepeated)
                                  : QStringLiteral("Sie enthält in %1 Datensätzen ein Feld mehrfach, zuerst in "
                                                   "Datensatz %2 das Feld ")
                                        .arg(expected.repeated)
                                        .arg(expected.firstRepeated);
        const QList<ShownBox> shown = boxes().messages();
        check(shown.size() == 1 && shown[0].icon == BoxIcon::Exclamation
                  && shown[0].text.contains(named + expected.repeatedName.left(100)),
              "an ADI file of the program that names a field twice in a record reads back with a warning that "
              "names the first such record",
              boxes().messageTexts().join(u'\n'));
    }
    // An ADI load puts the names in row 1 from column 1 and the records from row 2 on, so
    // LetzterDS should be the record count plus 1.
    check(AnzahlSpaltenLesen() == expected.names.size() && LogTab.row(1).mid(1) == expected.names,
          "an ADI file of the program reads back with the names it was written with",
          QStringLiteral("[%1] read as [%2]")
              .arg(expected.names.join(QLatin1Char('|')), LogTab.row(1).mid(1).join(QLatin1Char('|'))));
    check(LetzterDSLesen() == expected.records.size() + 1,
          "an ADI file of the program reads back with as many records as were written",
          QStringLiteral("%1 written, LetzterDS %2").arg(expected.records.size()).arg(LetzterDSLesen()));
    for (int i = 0; i < expected.records.size(); ++i) {
        const QStringList row = LogTab.row(i + 2);
        for (int k = 0; k < expected.names.size(); ++k) {
            // value() returns an empty string for a name missing from a record, so that field must
            // read back empty.
            const QString want = expected.records[i].value(expected.names[k]);
            const QString got = row.value(k + 1);
            check(got == want, "an ADI file of the program reads back to the table it was written from",
                  QStringLiteral("record %1, %2: [%3] read as [%4]").arg(i + 1).arg(expected.names[k], want, got));
        }
    }
}

QStringList catalogueDataLines(QByteArrayView bytes)
{
    QStringList lines;
    const QList<QByteArray> all = fileLines(bytes);
    // Starts at index 3, after the three comment lines, and converts each line with fromAnsi.
    for (qsizetype i = 3; i < all.size(); ++i)
        lines << fromAnsi(all[i]);
    return lines;
}

void checkCatalogueRow(const QString &line, const KatalogZeile &row, int r)
{
    const QString detail = QStringLiteral("row %1: [%2] stored as [%3|%4|%5|%6]")
                               .arg(r)
                               .arg(line, row.Nr, row.Auswahl, row.Feldname, row.Erlaeuterung);
    check(row.Nr == QString::number(r), "a catalogue row holds its number", detail);
    check(row.Auswahl == line.left(1), "a catalogue line's first character is its mark", detail);
    check(!row.Feldname.contains(QLatin1Char(',')), "a field name ends at the second comma", detail);
    // section(',', 1) is everything after the first comma. For example, "1,CALL,Rufzeichen,
    // Gegenstation" must store the mark "1", the name "CALL" and the description "Rufzeichen,
    // Gegenstation".
    check(line.section(QLatin1Char(','), 1) == row.Feldname + QLatin1Char(',') + row.Erlaeuterung,
          "every catalogue line is stored unchanged", detail);
}

QList<QStringList> catalogueRows(const std::array<KatalogZeile, 226> &katalog)
{
    QList<QStringList> rows;
    for (const KatalogZeile &row : katalog)
        rows << QStringList{row.Nr, row.Auswahl, row.Feldname, row.Erlaeuterung};
    return rows;
}

// Fontconfig keeps its caches until the process ends, which LeakSanitizer
// reports at exit; they are none of the program's.
extern "C" const char *__lsan_default_suppressions()
{
    // One suppression per line, matched against the library that made the allocation.
    return "leak:libfontconfig.so\n";
}
