// The benchmark of loads, saves and table commands on full-size logs.
//
// Run: build/bench/velmarin_bench [--runs N] [--table-runs N] [--records N] [--columns 39,225]
// One step alone, e.g. under a profiler:
//   velmarin_bench --step sample --file log.csv --columns 225 [--separator-ended 1]
//   velmarin_bench --step adi-save --file log.csv --out log.adi
//   velmarin_bench --step adi-load --file log.adi
//
// It writes Windows-1252 sample logs (65000 x 39 and 65000 x 225 by default,
// each also with every line ending in a separator), then runs every step as
// a child process of its own (this program again, with --step), so that each
// load's peak memory is its own. Loads and saves go through the program's
// real commands, table commands through the real buttons of the main window,
// and the floor programs (plain C++, see Floors.h) run in the same run, their
// runs taking turns with the program's, so each load and save is shown with
// its ratio to the floor. A load or a table command is timed until the window
// has painted its result, with the pending events processed; a save until its
// file is closed. Each figure is the median of the runs, with the slowest run
// beside it; a table command runs once more before them, not counted.

#include "Floors.h"
#include "Measure.h"
#include "ProgramSteps.h"
#include "SampleLogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// ---- The floors in a child process ----

// Runs a floor step and prints what it measured, as the program's steps do.
int runFloorStep(const QString &step, const std::string &file, const std::string &out, SaveTarget target)
{
    if (step == QLatin1String("floor-csv-load") || step == QLatin1String("floor-adi-load")) {
        const bool csv = step == QLatin1String("floor-csv-load");
        FloorLog log;
        resetPeak();
        const long idle = statusKiB("VmRSS:");
        bool ok = false;
        // The program's table holds 64999 records of an ADI file, row 1 its names.
        const double ms = timed([&] { ok = csv ? floorCsvLoad(file, log) : floorAdiLoad(file, log, 64999); });
        const long peakKiB = peakAboveKiB(idle);
        // The values in the order the program keeps them: the ADI names first.
        RowHash hash;
        if (!csv && log.rows() > 0)
            hash.add(log.row(log.rows() - 1));
        for (size_t r = 0; r < log.rows() - (csv ? 0 : 1); ++r)
            hash.add(log.row(r));
        std::printf("%.3f %ld -1 %llu\n", ms, peakKiB, hash.value());
        return ok ? 0 : 1;
    }
    // A save writes the log as the floor's load keeps it, to a target that
    // exists empty, as the program's save finds it.
    FloorLog log;
    if (!floorCsvLoad(file, log) || !QFile(QString::fromStdString(out)).open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    const bool csv = step == QLatin1String("floor-csv-save");
    bool ok = false;
    const double ms = timed([&] { ok = csv ? floorCsvSave(log, out, target) : floorAdiSave(log, out, target); });
    std::printf("%.3f -1 -1\n", ms);
    return ok ? 0 : 1;
}

// ---- Figures ----

struct Figures {
    std::vector<double> ms;
    std::vector<double> peakKiB;
    std::vector<double> secondPeakKiB;
    QByteArray kept; // a load's fingerprint of the values it kept
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

double worst(const std::vector<double> &values)
{
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

QString ms(double value)
{
    return QString::number(value, 'f', value < 100 ? 1 : 0);
}

QString megabytes(double bytes)
{
    return QString::number(bytes / 1e6, 'f', 1) + QStringLiteral(" MB");
}

QString peak(const std::vector<double> &kib, qint64 fileBytes)
{
    const double value = median(kib);
    if (value < 0 || fileBytes <= 0)
        return QString();
    return QStringLiteral("%1 x file (%2)").arg(value * 1024.0 / double(fileBytes), 0, 'f', 2).arg(megabytes(value * 1024.0));
}

// ---- The run of the whole benchmark ----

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

    // A load or save step: its time, its peaks and, for a save, whether it
    // put a new file in the place of the target.
    bool step(const QString &name, const QString &file, const QString &out, Figures &figures, bool *replaced = nullptr)
    {
        const auto output = child({QStringLiteral("--step"), name, QStringLiteral("--file"), file, QStringLiteral("--out"),
                                   out, QStringLiteral("--target"), m_renamed ? QStringLiteral("renamed") : QStringLiteral("into")});
        if (!output)
            return false;
        const QList<QByteArray> values = output->trimmed().split(' ');
        figures.ms.push_back(values.value(0).toDouble());
        figures.peakKiB.push_back(values.value(1).toDouble());
        figures.secondPeakKiB.push_back(values.value(2).toDouble());
        figures.kept = values.value(3);
        if (replaced)
            *replaced = values.value(2) == "1";
        return true;
    }

    // The floor saves to the kind of target the program's save used.
    void saveAsTheProgram(bool renamed) { m_renamed = renamed; }
    bool renamed() const { return m_renamed; }

private:
    QString m_self;
    bool m_renamed = false;
};

struct Row {
    QString name;
    Figures floor;
    Figures program;
    qint64 fileBytes = 0; // for the loads: the size of the file read
};

void printFileRows(const std::vector<Row> &rows)
{
    std::printf("  %-9s %-15s %-15s %-6s %-42s %s\n", "step", "floor ms", "Velmarin ms", "ratio",
                "peak above idle: 1st load / 2nd load", "(floor's)");
    std::printf("  %-9s %-15s %-15s\n", "", "median  worst", "median  worst");
    for (const Row &row : rows) {
        const double ratio = median(row.program.ms) / std::max(median(row.floor.ms), 1e-6);
        QString peaks;
        if (row.fileBytes > 0)
            peaks = peak(row.program.peakKiB, row.fileBytes) + QStringLiteral(" / ") + peak(row.program.secondPeakKiB, row.fileBytes);
        std::printf("  %-9s %6s %7s  %6s %7s  %-6s %-42s %s\n", qPrintable(row.name), qPrintable(ms(median(row.floor.ms))),
                    qPrintable(ms(worst(row.floor.ms))), qPrintable(ms(median(row.program.ms))),
                    qPrintable(ms(worst(row.program.ms))), qPrintable(QString::number(ratio, 'f', 2) + QLatin1Char('x')),
                    qPrintable(peaks), qPrintable(peak(row.floor.peakKiB, row.fileBytes)));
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

std::vector<double> numbers(const QByteArray &text)
{
    std::vector<double> values;
    for (const QByteArray &field : text.split(' '))
        values.push_back(field.toDouble());
    return values;
}

// Loads and saves of a log, each against its floor.
bool runFileSteps(Bench &bench, QTemporaryDir &dir, const QString &csv, const QString &adi, int runs)
{
    const qint64 csvBytes = QFileInfo(csv).size();
    const qint64 adiBytes = QFileInfo(adi).size();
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
                return false;
        }
    }
    printFileRows(rows);
    const auto sameValues = [](const Row &row) { return !row.floor.kept.isEmpty() && row.floor.kept == row.program.kept; };
    std::printf("  the floor kept the same values as the program: CSV %s, ADI %s\n", sameValues(rows[0]) ? "yes" : "NO",
                sameValues(rows[1]) ? "yes" : "NO");
    const bool csvSame = readFile(steps[2].out) == readFile(steps[2].out + QStringLiteral(".floor"));
    const bool adiSame = afterHeader(readFile(steps[3].out)) == afterHeader(readFile(steps[3].out + QStringLiteral(".floor")));
    std::printf("  the floor wrote the same bytes as the program: CSV %s, ADI %s (after its header)\n",
                csvSame ? "yes" : "NO", adiSame ? "yes" : "NO");
    std::printf("  both saves %s\n", bench.renamed()
                                         ? "wrote a new file beside the target, flushed it to disk and renamed it over the target"
                                         : "wrote into the target, emptied as the save sequence leaves it, and closed it without a flush to disk");
    return true;
}

bool runTableCommands(Bench &bench, const QString &csv, int tableRuns)
{
    const auto output = bench.child({QStringLiteral("--step"), QStringLiteral("table"), QStringLiteral("--file"), csv,
                                     QStringLiteral("--table-runs"), QString::number(tableRuns)});
    if (!output)
        return false;
    std::printf("  %-40s %7s %7s %9s\n", qPrintable(QStringLiteral("table command (%1 runs)").arg(tableRuns)), "median",
                "worst", "repaints");
    for (const QByteArray &line : output->trimmed().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        const std::vector<double> times = numbers(fields.value(1));
        std::printf("  %-40s %7s %7s %9.0f\n", fields.value(0).constData(), qPrintable(ms(median(times))),
                    qPrintable(ms(worst(times))), worst(numbers(fields.value(2))));
    }
    return true;
}

bool runSwaps(Bench &bench, const QString &csv)
{
    const auto output = bench.child({QStringLiteral("--step"), QStringLiteral("swaps"), QStringLiteral("--file"), csv});
    if (!output)
        return false;
    const std::vector<double> kib = numbers(output->trimmed());
    std::printf("  the table's memory after 1000 swaps of the last two columns: %.2fx its memory after the load (%s)\n",
                kib.at(1) / std::max(kib.at(0), 1.0), qPrintable(megabytes(kib.at(0) * 1024.0)));
    return true;
}

int runBenchmark(const QString &self, int runs, int tableRuns, int records, const QList<int> &columnCounts)
{
    QTemporaryDir dir;
    Bench bench(self);
    std::printf("Velmarin benchmark: loads and saves %d runs each, table commands %d runs each. Times in ms, the\n"
                "median and the slowest run; a load or a table command until the window has painted its result.\n",
                runs, tableRuns);
    for (const int columns : columnCounts) {
        const QString csv = dir.filePath(QStringLiteral("log%1.csv").arg(columns));
        const QString ended = dir.filePath(QStringLiteral("log%1-ended.csv").arg(columns));
        const QString adi = dir.filePath(QStringLiteral("log%1.adi").arg(columns));
        if (!writeSampleLog(csv.toStdString(), records, columns) || !writeSampleLog(ended.toStdString(), records, columns, true)) {
            std::fprintf(stderr, "cannot write the sample logs in %s\n", qPrintable(dir.path()));
            return 1;
        }
        // The ADI file to read is the one the program writes from the text
        // log; how it writes tells the floor how to save.
        Figures unused;
        bool renamed = false;
        if (!bench.step(QStringLiteral("adi-save"), csv, adi, unused, &renamed))
            return 1;
        bench.saveAsTheProgram(renamed);

        std::printf("\nlog of %d records x %d columns, Windows-1252: CSV %s, ADI %s\n", records, columns,
                    qPrintable(megabytes(double(QFileInfo(csv).size()))), qPrintable(megabytes(double(QFileInfo(adi).size()))));
        std::fflush(stdout);
        if (!runFileSteps(bench, dir, csv, adi, runs) || !runTableCommands(bench, csv, tableRuns))
            return 1;

        std::printf("\nthe same log with every line ending in a separator, so that the last column is empty: CSV %s\n",
                    qPrintable(megabytes(double(QFileInfo(ended).size()))));
        std::fflush(stdout);
        if (!runTableCommands(bench, ended, tableRuns) || !runSwaps(bench, ended))
            return 1;
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    ProgramStep step;
    int runs = 5;
    int tableRuns = 30;
    int records = 65000;
    bool separatorEnded = false;
    SaveTarget target = SaveTarget::IntoFile;
    QList<int> columns = {39, 225};
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString option = QString::fromLocal8Bit(argv[i]);
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (option == QLatin1String("--step"))
            step.name = value;
        else if (option == QLatin1String("--file"))
            step.file = value;
        else if (option == QLatin1String("--out"))
            step.out = value;
        else if (option == QLatin1String("--target"))
            target = value == QLatin1String("renamed") ? SaveTarget::NewFileRenamed : SaveTarget::IntoFile;
        else if (option == QLatin1String("--runs"))
            runs = std::max(1, value.toInt());
        else if (option == QLatin1String("--table-runs"))
            tableRuns = std::max(1, value.toInt());
        else if (option == QLatin1String("--records"))
            records = std::clamp(value.toInt(), 1, 65000);
        else if (option == QLatin1String("--separator-ended"))
            separatorEnded = value.toInt() != 0;
        else if (option == QLatin1String("--columns")) {
            columns.clear();
            for (const QString &count : value.split(QLatin1Char(',')))
                columns << std::clamp(count.toInt(), 39, 225);
        }
    }
    // A sample log alone, to look at one step with a profiler.
    if (step.name == QLatin1String("sample"))
        return writeSampleLog(step.file.toStdString(), records, columns.first(), separatorEnded) ? 0 : 1;
    // The floors run without Qt's application.
    if (step.name.startsWith(QLatin1String("floor-")))
        return runFloorStep(step.name, step.file.toStdString(), step.out.toStdString(), target);
    if (!step.name.isEmpty()) {
        step.runs = tableRuns;
        return runProgramStep(argc, argv, step);
    }

    QCoreApplication app(argc, argv);
    return runBenchmark(QCoreApplication::applicationFilePath(), runs, tableRuns, records, columns);
}
