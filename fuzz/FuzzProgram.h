#pragma once

// What the fuzz harnesses share: the program, started once with its real
// windows and the scripted boxes; a small known log loaded before every
// input, so that a refusal can be seen to leave it as it was; and the rules
// that must hold whatever a file holds. A rule that does not hold stops the
// fuzzer with the rule's text, and libFuzzer keeps the input.

#include "support/ScriptedDialogs.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class FrmMain;
struct KatalogZeile;

// LLVMFuzzerInitialize, shared by every harness, starts the program as a
// first start does, in a folder of its own.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
FrmMain &mainWindow();

// Boxes for one input: nothing queued, nothing recorded yet.
ScriptedDialogs &freshBoxes();
ScriptedDialogs &boxes();
bool anyMessage(const std::function<bool(const ShownBox &)> &matches);

// Files of the harness: its scratch folder and the program's own folder.
QString scratchPath(const QString &name);
QString iniPath();
void writeBytes(const QString &path, QByteArrayView bytes);
QByteArray readBytes(const QString &path);

// The lines of a file as every reader is to see them: a UTF-8 byte-order mark
// at the very start is no text, CR LF, LF and CR each end a line, and an
// empty tail after the last line end is no line.
QList<QByteArray> fileLines(QByteArrayView bytes);
bool startsWithByteOrderMark(QByteArrayView bytes);

[[noreturn]] void ruleBroken(const char *rule, const QString &detail = QString());
inline void check(bool holds, const char *rule, const QString &detail = QString())
{
    if (!holds)
        ruleBroken(rule, detail);
}

// The state of the main window that a refused file must leave alone: LogTab
// rows 0 to `rows`, the view-state labels, the version labels and the page.
struct MainState {
    QList<QStringList> rows;
    QStringList labels;
    QStringList page;
    bool operator==(const MainState &other) const = default;
};
MainState mainState(int rows);
QString difference(const MainState &before, const MainState &after);

// Loads the known log: 3 records of 3 named columns, shown from column 2.
// Only rows 0 to `rows` are emptied first: no input fills more.
void loadKnownLog(int rows);
// The rows a harness compares: beyond the known log and every line of the input.
int rowsToCompare(QByteArrayView input);

// The view-state labels name rows and columns of LogTab, never beyond them.
void checkLabelsInsideTable();
// After a load: the page shows the log from record 1 and column 1, and
// LogTab holds nothing after row `lastRow` up to row `rows`.
void checkPageAndRest(int lastRow, int rows);

// Saves the loaded log with the ADI writer and the CSV writer, each through
// its menu command, reads the ADI file back through the open command and
// compares what was read with the log it was written from. The columns must
// be named (row 0) before.
void checkWritersRoundTrip();

// The data lines of a catalogue file, after its three comment lines, as text.
QStringList catalogueDataLines(QByteArrayView bytes);
// A data line is stored unchanged in catalogue row r: its first character is
// the mark, the text after its first comma is the name, a comma and the
// description.
void checkCatalogueRow(const QString &line, const KatalogZeile &row, int r);
// The catalogue's rows as texts, for comparing.
QList<QStringList> catalogueRows(const std::array<KatalogZeile, 226> &katalog);
