#pragma once

#include <QString>

// The program's side of the benchmark. Each step runs in a child process of
// its own, the program started as a user starts it (its main window shown,
// offscreen), and prints what it measured on one line, or one line a command.
//
// Steps and what they print:
// - csv-load, adi-load: "<ms> <peak KiB> <peak KiB of a second load> <hash>":
//   the load of the file, timed until the window has painted, the peak memory
//   above the idle program of it and of a second load of the same file, and a
//   fingerprint of the values it kept (RowHash in Floors.h).
// - csv-save, adi-save: "<ms> -1 <replaced>": the save of the loaded text log
//   into `out`, which exists empty as the save sequence leaves a chosen file;
//   <replaced> is 1 when the save put a new file in its place, 0 when it wrote
//   into it.
// - table: per table command "<name>\t<ms of each run>\t<paint passes of each
//   run>", each run timed from the click until the window has painted, after
//   one run that warms up and is not counted.
// - swaps: "<KiB> <KiB>": the table's memory after the load and after 1000
//   swaps of the log's last two columns.
struct ProgramStep {
    QString name;
    QString file;
    QString out;
    int runs = 30;
};

int runProgramStep(int &argc, char **argv, const ProgramStep &step);
