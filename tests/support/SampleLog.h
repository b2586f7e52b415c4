#pragma once

// A sample log in LogTab, the main window's page of it, and the user's
// input on that page, for the tests of the table and the log files.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class FrmMain;
class ProgramFixture;
class QLineEdit;

// What a sample log fills beyond its names and values; see BeispielLogFuellen.
struct BeispielLogExtras {
    int vonSpalte = 1;      // first column filled (0: column 0 holds "F0" and "r/0" too)
    int bisSpalte = 0;      // last column filled; 0: the last counted column
    bool nummern = false;   // the record number in column 0, as a text import writes it
    int zeilenDanach = 0;   // rows past the last record, filled like records
};

// Fills LogTab with a sample log of `records` records and `columns` columns:
// the names "F1", "F2", ... in row 0 and "<r>/<c>" in record r, column c;
// LblAnzSp and LblLDSNr tell the counts. A fresh LogTab is assumed.
void BeispielLogFuellen(FrmMain &f, int records, int columns, const BeispielLogExtras &extras = {});

// Shows the page from record `ersterDS` and table column `ersteSpalte`, with
// Lbl1SpNr telling the column, as the program's paging does.
void SeiteZeigen(FrmMain &f, int ersterDS, int ersteSpalte);

// A sample log (see BeispielLogFuellen), shown from record `ersterDS` and
// table column `ersteSpalte`.
void BeispielLogZeigen(FrmMain &f, int records, int columns, int ersterDS = 1, int ersteSpalte = 1,
                       const BeispielLogExtras &extras = {});

// A sample log shown from record 1 and table column 1, as a loaded log is
// first shown, and then paged sideways to table column `ersteSpalte`. A page
// past the last column shows no column but keeps the record numbers of the
// first page, so the log still counts as shown.
void BeispielLogSeitwaertsZeigen(FrmMain &f, int records, int columns, int ersteSpalte,
                                 const BeispielLogExtras &extras = {});

// Puts the given rows into LogTab from row 0 on, and the counts into
// LblAnzSp and LblLDSNr.
void LogSetzen(ProgramFixture &program, const QList<QStringList> &zeilen, int anzahlSpalten, int letzterDS);

// Rows 0 to `bis` of LogTab, each up to its last non-empty cell.
QList<QStringList> logZeilen(int bis);

// Cells 0 to `spalten` of row r of LogTab, empty ones included.
QStringList logZeile(int r, int spalten);

// What the user sees of a loaded log, to show that a refusal changed nothing:
// rows 0 to 5 of LogTab and the labels of the file, the counts and the first
// column shown.
struct LogAnsicht {
    QList<QStringList> zeilen;
    QStringList labels;
    bool operator==(const LogAnsicht &) const = default;
};
LogAnsicht logAnsicht(const FrmMain &f);

// The first difference between the page, shown from record 1 and table
// column `ersteSpalte` of a log of `columns` columns, and LogTab; an empty
// text where they agree.
QString seitenAbweichung(const FrmMain &f, int ersteSpalte, int columns);

// Gives selector k a list of a blank and "CALL" and chooses "CALL" with the
// keyboard, unlocking the header row first where it is locked.
void chooseSecondName(FrmMain &f, int k);

// Replaces the text of a page cell (or a selector's edit) as the user does,
// with the keyboard; an empty text is the Delete key on the selected text.
void tippen(QLineEdit *zelle, const QString &text);

// Runs a table command (`klicken` clicks its buttons) while LogTab holds a
// record but no log is shown, with a cell of the empty page typed into, and
// checks that the command does nothing: no box, LogTab as it was, the typed
// text still there and still pending.
void verifyNoLogShownDoesNothing(ProgramFixture &program, const std::function<void()> &klicken);
