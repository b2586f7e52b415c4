#include "ProgramSteps.h"

#include "Floors.h"
#include "Measure.h"

#include "app/Programm.h"
#include "logfiles/AdiReader.h"
#include "logfiles/AdiWriter.h"
#include "logfiles/FileCommands.h"
#include "logfiles/TextLogReader.h"
#include "logfiles/TextLogWriter.h"
#include "platform/Dialogs.h"
#include "platform/Environment.h"
#include "table/FrmMain.h"
#include "table/ModMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include <sys/stat.h>

namespace {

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

// Counts the passes in which a window paints what changed in it: Qt gathers
// the changes of a command and paints them in one pass once the events are
// processed.
class PaintCounter : public QObject {
public:
    int passes = 0;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::UpdateRequest && object->isWidgetType()
            && static_cast<QWidget *>(object)->isWindow())
            ++passes;
        return false;
    }
};

// The program as a user starts it: its main window shown, no log loaded.
struct Program {
    Program(int &argc, char **argv) : app(argc, argv)
    {
        setProgramFolder(folder.path());
        setDialogs(&boxes);
        window = HauptfensterStarten();
        window->show();
        app.installEventFilter(&paints);
        untilPainted();
    }
    ~Program()
    {
        window.reset();
        setDialogs(nullptr);
    }

    // Processes what a command left pending, until a round paints nothing
    // more: the window then shows the command's result, which is what the
    // user waits for.
    void untilPainted()
    {
        for (;;) {
            const int before = paints.passes;
            QApplication::processEvents();
            if (paints.passes == before)
                return;
        }
    }

    QApplication app;
    QTemporaryDir folder;
    BenchDialogs boxes;
    PaintCounter paints;
    std::unique_ptr<FrmMain> window;
};

// Each table command: what is set up before the clock starts, the click that
// is timed, and a test that it did what it should.
struct TableCommand {
    const char *name;
    bool freshLog; // column deletes change the log for good: each run starts from the file
    std::function<void(FrmMain &)> prepare;
    std::function<void(FrmMain &)> run;
    std::function<bool(FrmMain &, const QStringList &before)> done;
};

void click(QPushButton *button)
{
    button->click();
}

int number(const QString &text)
{
    return text.toInt();
}

// What a command may change, to tell afterwards that it ran.
QStringList snapshot(FrmMain &f)
{
    return {f.LblLDSNr->text(), f.LblAnzSp->text(), f.txtZ[1][0]->text(), f.Lbl1SpNr->text(),
            LogTab.cell(0, 1), LogTab.cell(0, 2), LogTab.cell(0, AnzahlSpaltenLesen() - 1),
            LogTab.cell(0, AnzahlSpaltenLesen()), LogTab.cell(1, 1), LogTab.cell(1, AnzahlSpaltenLesen() - 1),
            LogTab.cell(1, AnzahlSpaltenLesen())};
}

void toFirstPage(FrmMain &f)
{
    if (f.txtZ[1][0]->text() != QLatin1String("1"))
        click(f.Cb1DS);
    if (f.Lbl1SpNr->text() != QLatin1String("1"))
        click(f.CbFirstSp);
}

void toLastColumn(FrmMain &f)
{
    toFirstPage(f);
    click(f.CbLastSp);
}

// The last two columns have changed places: in the header row and in record 1.
bool lastTwoSwapped(const QStringList &before)
{
    const int last = AnzahlSpaltenLesen();
    return LogTab.cell(0, last) == before[6] && LogTab.cell(0, last - 1) == before[7]
        && LogTab.cell(1, last) == before[9] && LogTab.cell(1, last - 1) == before[10];
}

const std::vector<TableCommand> TableCommands = {
    {"record paging, 15 on", false, toFirstPage, [](FrmMain &f) { click(f.Cb15W); },
     [](FrmMain &f, const QStringList &) { return f.txtZ[1][0]->text() == QLatin1String("16"); }},
    {"column paging, 1 right", false, toFirstPage, [](FrmMain &f) { click(f.CbTab1Rechts); },
     [](FrmMain &f, const QStringList &) { return f.Lbl1SpNr->text() == QLatin1String("2"); }},
    {"commit of one edited cell", false,
     [](FrmMain &f) {
         toFirstPage(f);
         f.txtZ[1][1]->setText(f.txtZ[1][1]->text() + QLatin1Char('1'));
     },
     [](FrmMain &f) { click(f.BtSpeichern); },
     [](FrmMain &, const QStringList &before) { return LogTab.cell(1, 1) == before[8] + QLatin1Char('1'); }},
    {"column swap, columns 1 and 2", false, toFirstPage, [](FrmMain &f) { click(f.CbSwap[1]); },
     [](FrmMain &, const QStringList &before) { return LogTab.cell(0, 1) == before[5]; }},
    {"column swap, last two columns", false, toLastColumn, [](FrmMain &f) { click(f.CbSwap[0]); },
     [](FrmMain &, const QStringList &before) { return lastTwoSwapped(before); }},
    {"record deletion, 1 marked at record 1", false,
     [](FrmMain &f) {
         toFirstPage(f);
         f.CbLM[1]->setChecked(true);
     },
     [](FrmMain &f) { click(f.BtDelZ); },
     [](FrmMain &f, const QStringList &before) { return number(f.LblLDSNr->text()) == number(before[0]) - 1; }},
    {"record deletion, 15 marked at record 1", false,
     [](FrmMain &f) {
         toFirstPage(f);
         for (int k = 1; k <= 15; ++k)
             f.CbLM[k]->setChecked(true);
     },
     [](FrmMain &f) { click(f.BtDelZ); },
     [](FrmMain &f, const QStringList &before) { return number(f.LblLDSNr->text()) == number(before[0]) - 15; }},
    {"column delete, first column", true, toFirstPage, [](FrmMain &f) { click(f.CbCsp[1]); },
     [](FrmMain &f, const QStringList &before) {
         return number(f.LblAnzSp->text()) == number(before[1]) - 1 && LogTab.cell(0, 1) == before[5];
     }},
    {"column delete, last column", true, toLastColumn, [](FrmMain &f) { click(f.CbCsp[1]); },
     [](FrmMain &f, const QStringList &before) { return number(f.LblAnzSp->text()) == number(before[1]) - 1; }},
};

QString joined(const std::vector<double> &values, int decimals)
{
    QStringList texts;
    for (const double value : values)
        texts << QString::number(value, 'f', decimals);
    return texts.join(QLatin1Char(' '));
}

int runTableCommands(Program &program, const QString &csv, int runs)
{
    FrmMain &f = *program.window;
    TextLogLaden(csv);
    program.untilPainted();
    for (const TableCommand &command : TableCommands) {
        std::vector<double> ms;
        std::vector<double> passes;
        // Run 0 warms up and is not counted. A virtual machine's host takes
        // back memory that has not been touched for a second or two, and the
        // next touch waits for it: on this kind of machine a pass over 31 MB
        // left alone for two seconds took 180-240 ms instead of 1.3 ms, in
        // any program. The log loaded before the commands would pay that in
        // the first command that reads every row.
        for (int run = 0; run <= runs; ++run) {
            if (command.freshLog && run > 0)
                TextLogLaden(csv);
            command.prepare(f);
            program.untilPainted();
            const QStringList before = snapshot(f);
            program.paints.passes = 0;
            const double time = timed([&] {
                command.run(f);
                program.untilPainted();
            });
            if (!command.done(f, before)) {
                std::fprintf(stderr, "%s did not do its work\n", command.name);
                return 1;
            }
            if (run > 0) {
                ms.push_back(time);
                passes.push_back(program.paints.passes);
            }
        }
        std::printf("%s\t%s\t%s\n", command.name, qPrintable(joined(ms, 3)), qPrintable(joined(passes, 0)));
    }
    return 0;
}

// A thousand swaps of the last two columns, as a user moves a column back
// and forth, and the table's memory before and after them.
int runSwaps(Program &program, const QString &csv)
{
    FrmMain &f = *program.window;
    TextLogLaden(csv);
    toLastColumn(f);
    program.untilPainted();
    const qint64 loaded = LogTab.memoryUsed();
    for (int swap = 0; swap < 1000; ++swap)
        click(f.CbSwap[0]);
    program.untilPainted();
    std::printf("%lld %lld\n", static_cast<long long>(loaded / 1024), static_cast<long long>(LogTab.memoryUsed() / 1024));
    return 0;
}

// Runs a load twice: the first from the idle program, the second with the
// first log still loaded, as a user opens the next file. The values kept by
// the first are told by their fingerprint, from row `firstRow` on.
void measureLoads(Program &program, int firstRow, const std::function<void()> &load)
{
    resetPeak();
    const long idle = statusKiB("VmRSS:");
    const double ms = timed([&] {
        load();
        program.untilPainted();
    });
    const long first = peakAboveKiB(idle);
    RowHash kept;
    for (int r = firstRow; r <= LetzterDSLesen(); ++r) {
        QByteArrayView fields;
        LogTab.packedFields(r, LogTable::LetzteSpalte, fields);
        kept.add(std::string_view(fields.data(), size_t(fields.size())));
    }
    resetPeak();
    load();
    program.untilPainted();
    std::printf("%.3f %ld %ld %llu\n", ms, first, peakAboveKiB(idle), kept.value());
}

ino_t inode(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

int runProgramStep(int &argc, char **argv, const ProgramStep &step)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Program program(argc, argv);
    if (step.name == QLatin1String("csv-load")) {
        measureLoads(program, 0, [&] { TextLogLaden(step.file); });
    } else if (step.name == QLatin1String("adi-load")) {
        measureLoads(program, 1, [&] { ADIDateiLaden(step.file); });
    } else if (step.name == QLatin1String("csv-save") || step.name == QLatin1String("adi-save")) {
        TextLogLaden(step.file);
        // The save sequence has emptied a chosen file that exists, or the
        // file is new; either way the writer finds an empty file or none.
        QFile target(step.out);
        if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 1;
        target.close();
        const ino_t before = inode(step.out);
        const bool csv = step.name == QLatin1String("csv-save");
        const double ms = timed([&] { csv ? TextLogSchreiben(step.out) : ADIDateiSchreiben(step.out); });
        std::printf("%.3f -1 %d\n", ms, inode(step.out) != before ? 1 : 0);
    } else if (step.name == QLatin1String("table")) {
        return runTableCommands(program, step.file, step.runs);
    } else if (step.name == QLatin1String("swaps")) {
        return runSwaps(program, step.file);
    } else {
        std::fprintf(stderr, "unknown step %s\n", qPrintable(step.name));
        return 2;
    }
    return 0;
}
