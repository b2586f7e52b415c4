// The benchmark of loads, saves and table commands on full-size logs.
//
// Run: build/bench/velmarin_bench [--runs N] [--records N] [--columns 39,225]
// One step alone, e.g. under a profiler:
//   velmarin_bench --step sample --file log.csv --columns 225
//   velmarin_bench --step adi-save --file log.csv --out log.adi
//   velmarin_bench --step adi-load --file log.adi
//
// It writes Windows-1252 sample logs (65000 x 39 and 65000 x 225 by default),
// then runs every step as a child process of its own (this program again,
// with --step), so that each load's peak memory is its own: the child resets
// the high-water mark once the program is idle, and the peak above that is
// what the load costs. Loads and saves go through the program's real
// commands, table commands through the real buttons of the main window, and
// the floor programs (plain C++, see Floors.h) run in the same run, so each
// load and save is shown with its ratio to the floor. Times are of the step
// itself, without the start of the process; each is the median of the runs,
// with the fastest and the slowest run beside it.

#include "Floors.h"
#include "SampleLogs.h"

#include "logfiles/AdiReader.h"
#include "logfiles/AdiWriter.h"
#include "logfiles/FileCommands.h"
#include "logfiles/TextLogReader.h"
#include "logfiles/TextLogWriter.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Environment.h"
#include "table/FrmMain.h"
#include "table/ModMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>

namespace {

// ---- Measuring inside a step ----

double elapsedMs(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

template <typename Step>
double timed(Step step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return elapsedMs(start);
}

long statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').first().toLong();
    return -1;
}

// Lowers the high-water mark to what the process holds now. Where the kernel
// refuses, the mark keeps the start-up's peak, which lies below any load of
// a full log.
void resetPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

// Runs a load and prints its time and the peak memory above the idle process.
template <typename Load>
void measureLoad(Load load)
{
    resetPeak();
    const long idle = statusKiB("VmRSS:");
    const double ms = timed(load);
    std::printf("%.3f %ld\n", ms, statusKiB("VmHWM:") - idle);
}

// ---- The program in a child process ----

// Answers every box at once: Yes to every question (the column delete asks
// one), OK to every message; input boxes and file dialogs are not used.
class BenchDialogs : public Dialogs {
public:
    BoxAnswer messageBox(const QString &, BoxIcon, BoxButtons buttons, BoxAnswer, const QString &) override
    {
        return buttons == BoxButtons::YesNo ? BoxAnswer::Yes : BoxAnswer::Ok;
    }
    QString inputBox(const QString &, const QString &, const QString &) override { return QString(); }
    bool openFile(FileDialogSettings &) override { return false; }
    bool saveFile(FileDialogSettings &) override { return false; }
};

// The program as a user starts it: its main window shown, no log loaded.
struct Program {
    Program(int &argc, char **argv) : app(argc, argv)
    {
        setProgramFolder(folder.path());
        setDialogs(&boxes);
        window.emplace();
        window->show();
        QApplication::processEvents();
    }
    ~Program()
    {
        window.reset();
        setDialogs(nullptr);
    }

    QApplication app;
    QTemporaryDir folder;
    BenchDialogs boxes;
    std::optional<FrmMain> window;
};

void click(QPushButton *button)
{
    button->click();
}

QString text(QLabel *label)
{
    return label->text();
}

// Each table command: what is set up before the clock starts, the click that
// is timed, and a test that it did what it should.
struct TableCommand {
    const char *name;
    bool freshLog; // column deletes change the log for good: each run starts from the file
    std::function<void(FrmMain &)> prepare;
    std::function<void(FrmMain &)> run;
    std::function<bool(FrmMain &, const QStringList &before)> done;
};

// What a command may change, to tell afterwards that it ran.
QStringList snapshot(FrmMain &f)
{
    return {text(f.LblLDSNr), text(f.LblAnzSp), f.txtZ[1][0]->text(), text(f.Lbl1SpNr),
            LogTab.cell(0, 1), LogTab.cell(0, 2), LogTab.cell(0, AnzahlSpaltenLesen() - 1),
            LogTab.cell(0, AnzahlSpaltenLesen()), LogTab.cell(1, 1)};
}

void toFirstPage(FrmMain &f)
{
    if (f.txtZ[1][0]->text() != QLatin1String("1"))
        click(f.Cb1DS);
    if (text(f.Lbl1SpNr) != QLatin1String("1"))
        click(f.CbFirstSp);
}

void toLastColumn(FrmMain &f)
{
    toFirstPage(f);
    click(f.CbLastSp);
}

int number(const QString &text)
{
    return text.toInt();
}

const std::vector<TableCommand> TableCommands = {
    {"record paging, 15 on", false, toFirstPage, [](FrmMain &f) { click(f.Cb15W); },
     [](FrmMain &f, const QStringList &) { return f.txtZ[1][0]->text() == QLatin1String("16"); }},
    {"column paging, 1 right", false, toFirstPage, [](FrmMain &f) { click(f.CbTab1Rechts); },
     [](FrmMain &f, const QStringList &) { return text(f.Lbl1SpNr) == QLatin1String("2"); }},
    {"commit of an edited page", false,
     [](FrmMain &f) {
         toFirstPage(f);
         f.txtZ[1][1]->setText(f.txtZ[1][1]->text() + QLatin1Char('1'));
     },
     [](FrmMain &f) { click(f.BtSpeichern); },
     [](FrmMain &, const QStringList &before) { return LogTab.cell(1, 1) == before[8] + QLatin1Char('1'); }},
    {"column swap, columns 1 and 2", false, toFirstPage, [](FrmMain &f) { click(f.CbSwap[1]); },
     [](FrmMain &, const QStringList &before) { return LogTab.cell(0, 1) == before[5]; }},
    {"column swap, last two columns", false, toLastColumn, [](FrmMain &f) { click(f.CbSwap[0]); },
     [](FrmMain &, const QStringList &before) { return LogTab.cell(0, AnzahlSpaltenLesen()) == before[6]; }},
    {"record deletion, 1 marked at record 1", false,
     [](FrmMain &f) {
         toFirstPage(f);
         f.CbLM[1]->setChecked(true);
     },
     [](FrmMain &f) { click(f.BtDelZ); },
     [](FrmMain &f, const QStringList &before) { return number(text(f.LblLDSNr)) == number(before[0]) - 1; }},
    {"record deletion, 15 marked at record 1", false,
     [](FrmMain &f) {
         toFirstPage(f);
         for (int k = 1; k <= 15; ++k)
             f.CbLM[k]->setChecked(true);
     },
     [](FrmMain &f) { click(f.BtDelZ); },
     [](FrmMain &f, const QStringList &before) { return number(text(f.LblLDSNr)) == number(before[0]) - 15; }},
    {"column delete, first column", true, toFirstPage, [](FrmMain &f) { click(f.CbCsp[1]); },
     [](FrmMain &f, const QStringList &before) {
         return number(text(f.LblAnzSp)) == number(before[1]) - 1 && LogTab.cell(0, 1) == before[5];
     }},
    {"column delete, last column", true, toLastColumn, [](FrmMain &f) { click(f.CbCsp[1]); },
     [](FrmMain &f, const QStringList &before) { return number(text(f.LblAnzSp)) == number(before[1]) - 1; }},
};

int runTableCommands(Program &program, const QString &csv, int runs)
{
    FrmMain &f = *program.window;
    TextLogLaden(csv);
    for (const TableCommand &command : TableCommands) {
        std::printf("%s", command.name);
        for (int run = 0; run < runs; ++run) {
            if (command.freshLog && run > 0)
                TextLogLaden(csv);
            command.prepare(f);
            const QStringList before = snapshot(f);
            const double ms = timed([&] { command.run(f); });
            if (!command.done(f, before)) {
                std::fprintf(stderr, "\n%s did not do its work\n", command.name);
                return 1;
            }
            std::printf("\t%.3f", ms);
        }
        std::printf("\n");
    }
    return 0;
}

// Runs one step and prints what it measured.
int runStep(int argc, char **argv, const QString &step, const QString &file, const QString &out, int runs)
{
    const std::string path = file.toStdString();
    const std::string outPath = out.toStdString();

    // The floor programs run without Qt.
    if (step == QLatin1String("floor-csv-load")) {
        std::vector<std::string> rows;
        measureLoad([&] { floorCsvLoad(path, rows); });
        return 0;
    }
    if (step == QLatin1String("floor-adi-load")) {
        measureLoad([&] { floorAdiLoad(path); });
        return 0;
    }
    if (step == QLatin1String("floor-csv-save") || step == QLatin1String("floor-adi-save")) {
        const std::string bytes = readWholeFile(path);
        const FloorTable table = floorTable(bytes);
        const bool csv = step == QLatin1String("floor-csv-save");
        bool ok = false;
        const double ms = timed([&] { ok = csv ? floorCsvSave(table, outPath) : floorAdiSave(table, outPath); });
        std::printf("%.3f -1\n", ms);
        return ok ? 0 : 1;
    }

    qputenv("QT_QPA_PLATFORM", "offscreen");
    Program program(argc, argv);
    if (step == QLatin1String("csv-load")) {
        measureLoad([&] { TextLogLaden(file); });
    } else if (step == QLatin1String("adi-load")) {
        measureLoad([&] { ADIDateiLaden(file); });
    } else if (step == QLatin1String("csv-save") || step == QLatin1String("adi-save")) {
        TextLogLaden(file);
        QFile::remove(out); // the writers append, as after the save dialog's emptying
        const bool csv = step == QLatin1String("csv-save");
        const double ms = timed([&] { csv ? TextLogSchreiben(out) : ADIDateiSchreiben(out); });
        std::printf("%.3f -1\n", ms);
    } else if (step == QLatin1String("table")) {
        return runTableCommands(program, file, runs);
    } else {
        std::fprintf(stderr, "unknown step %s\n", qPrintable(step));
        return 2;
    }
    return 0;
}

// ---- The run of the whole benchmark ----

struct Figures {
    std::vector<double> ms;
    std::vector<double> peakKiB;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

QString spread(const std::vector<double> &ms)
{
    const auto [low, high] = std::minmax_element(ms.begin(), ms.end());
    const int decimals = median(ms) < 100 ? 1 : 0;
    return QStringLiteral("%1 (%2-%3)")
        .arg(median(ms), 0, 'f', decimals)
        .arg(*low, 0, 'f', decimals)
        .arg(*high, 0, 'f', decimals);
}

class Bench {
public:
    explicit Bench(QString self) : m_self(std::move(self)) {}

    // Runs this program with a step; its standard output, or nothing on failure.
    std::optional<QByteArray> child(const QStringList &arguments)
    {
        QProcess process;
        process.start(m_self, arguments);
        // What a step says on its error channel matters only when it fails.
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            std::fprintf(stderr, "step failed: %s\n%s", qPrintable(arguments.join(QLatin1Char(' '))),
                         process.readAllStandardError().constData());
            return std::nullopt;
        }
        return process.readAllStandardOutput();
    }

    bool step(const QString &name, const QString &file, const QString &out, Figures &figures)
    {
        const auto output = child({QStringLiteral("--step"), name, QStringLiteral("--file"), file,
                                   QStringLiteral("--out"), out});
        if (!output)
            return false;
        const QList<QByteArray> values = output->trimmed().split(' ');
        figures.ms.push_back(values.value(0).toDouble());
        figures.peakKiB.push_back(values.value(1).toDouble());
        return true;
    }

private:
    QString m_self;
};

struct Row {
    QString name;
    Figures floor;
    Figures program;
    qint64 fileBytes = 0; // for the loads: the size of the file read
};

QString megabytes(double bytes)
{
    return QString::number(bytes / 1e6, 'f', 1) + QStringLiteral(" MB");
}

QString peak(const Figures &figures, qint64 fileBytes)
{
    const double kib = median(figures.peakKiB);
    if (kib < 0 || fileBytes <= 0)
        return QString();
    return QStringLiteral("%1 x file (%2)").arg(kib * 1024.0 / double(fileBytes), 0, 'f', 2).arg(megabytes(kib * 1024.0));
}

void printRows(const std::vector<Row> &rows)
{
    std::printf("  %-10s %-22s %-22s %-7s %-26s %s\n", "step", "floor ms", "Velmarin ms", "ratio",
                "peak above idle", "(floor's peak)");
    for (const Row &row : rows) {
        const double ratio = median(row.program.ms) / std::max(median(row.floor.ms), 1e-6);
        std::printf("  %-10s %-22s %-22s %-7s %-26s %s\n", qPrintable(row.name), qPrintable(spread(row.floor.ms)),
                    qPrintable(spread(row.program.ms)), qPrintable(QString::number(ratio, 'f', 1) + QLatin1Char('x')),
                    qPrintable(peak(row.program, row.fileBytes)), qPrintable(peak(row.floor, row.fileBytes)));
    }
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray afterHeader(const QByteArray &adi)
{
    const qsizetype eoh = adi.indexOf("<EOH>");
    return eoh < 0 ? adi : adi.mid(eoh);
}

int runBenchmark(const QString &self, int runs, int records, const QList<int> &columnCounts)
{
    QTemporaryDir dir;
    Bench bench(self);
    std::printf("Velmarin benchmark: %d runs a step; times in ms: median (fastest-slowest)\n", runs);
    for (const int columns : columnCounts) {
        const QString csv = dir.filePath(QStringLiteral("log%1.csv").arg(columns));
        const QString adi = dir.filePath(QStringLiteral("log%1.adi").arg(columns));
        if (!writeSampleLog(csv.toStdString(), records, columns)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(csv));
            return 1;
        }
        // The ADI file to read is the one the program writes from the text log.
        Figures unused;
        if (!bench.step(QStringLiteral("adi-save"), csv, adi, unused))
            return 1;
        const qint64 csvBytes = QFileInfo(csv).size();
        const qint64 adiBytes = QFileInfo(adi).size();
        std::printf("\nlog of %d records x %d columns, Windows-1252: CSV %s, ADI %s\n", records, columns,
                    qPrintable(megabytes(double(csvBytes))), qPrintable(megabytes(double(adiBytes))));
        std::fflush(stdout);

        std::vector<Row> rows = {{QStringLiteral("CSV load"), {}, {}, csvBytes},
                                 {QStringLiteral("ADI load"), {}, {}, adiBytes},
                                 {QStringLiteral("CSV save"), {}, {}, 0},
                                 {QStringLiteral("ADI save"), {}, {}, 0}};
        const struct {
            const char *floor;
            const char *program;
            QString in;
            QString out;
        } steps[] = {{"floor-csv-load", "csv-load", csv, QString()},
                     {"floor-adi-load", "adi-load", adi, QString()},
                     {"floor-csv-save", "csv-save", csv, dir.filePath(QStringLiteral("out.csv"))},
                     {"floor-adi-save", "adi-save", csv, dir.filePath(QStringLiteral("out.adi"))}};
        // The runs take turns, so that a slow moment of the machine hits both alike.
        for (int run = 0; run < runs; ++run) {
            for (size_t s = 0; s < std::size(steps); ++s) {
                const QString floorOut = steps[s].out.isEmpty() ? QString() : steps[s].out + QStringLiteral(".floor");
                if (!bench.step(QLatin1String(steps[s].floor), steps[s].in, floorOut, rows[s].floor)
                    || !bench.step(QLatin1String(steps[s].program), steps[s].in, steps[s].out, rows[s].program))
                    return 1;
            }
        }
        printRows(rows);
        const bool csvSame = readFile(steps[2].out) == readFile(steps[2].out + QStringLiteral(".floor"));
        const bool adiSame = afterHeader(readFile(steps[3].out)) == afterHeader(readFile(steps[3].out + QStringLiteral(".floor")));
        std::printf("  the floor wrote the same bytes as the program: CSV %s, ADI %s (after its header)\n",
                    csvSame ? "yes" : "NO", adiSame ? "yes" : "NO");

        const auto output = bench.child({QStringLiteral("--step"), QStringLiteral("table"), QStringLiteral("--file"), csv,
                                         QStringLiteral("--runs"), QString::number(runs)});
        if (!output)
            return 1;
        std::printf("  %-40s %s\n", "table command", "ms");
        for (const QByteArray &line : output->trimmed().split('\n')) {
            QList<QByteArray> fields = line.split('\t');
            const QByteArray name = fields.takeFirst();
            std::vector<double> ms;
            for (const QByteArray &field : fields)
                ms.push_back(field.toDouble());
            std::printf("  %-40s %s\n", name.constData(), qPrintable(spread(ms)));
        }
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QString step;
    QString file;
    QString out;
    int runs = 5;
    int records = 65000;
    QList<int> columns = {39, 225};
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString option = QString::fromLocal8Bit(argv[i]);
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (option == QLatin1String("--step"))
            step = value;
        else if (option == QLatin1String("--file"))
            file = value;
        else if (option == QLatin1String("--out"))
            out = value;
        else if (option == QLatin1String("--runs"))
            runs = std::max(1, value.toInt());
        else if (option == QLatin1String("--records"))
            records = std::clamp(value.toInt(), 1, 65000);
        else if (option == QLatin1String("--columns")) {
            columns.clear();
            for (const QString &count : value.split(QLatin1Char(',')))
                columns << std::clamp(count.toInt(), 39, 225);
        }
    }
    // A sample log alone, to look at one step with a profiler.
    if (step == QLatin1String("sample"))
        return writeSampleLog(file.toStdString(), records, columns.first()) ? 0 : 1;
    if (!step.isEmpty())
        return runStep(argc, argv, step, file, out, runs);

    QCoreApplication app(argc, argv);
    return runBenchmark(QCoreApplication::applicationFilePath(), runs, records, columns);
}
