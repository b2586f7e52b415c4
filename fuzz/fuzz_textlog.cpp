// Opens a text log through the menu command "*.CSV-Datei öffnen", with the
// real main window and the scripted boxes. The first byte of the input says
// what the user types when the input box asks for the separator: nothing,
// one character or two (byte value modulo 3), taken from the bytes after it;
// the rest of the input is the file.
//
// Rules: a refused file leaves the loaded log, the labels and the page as they
// were; the labels stay inside LogTab; every line of an accepted file is stored
// unchanged, split at its separators; the loaded log saves as ADI and CSV, and
// the ADI file reads back to the same table.

#include "FuzzProgram.h"

#include "logfiles/FileCommands.h"
#include "platform/AnsiText.h"
#include "table/FrmMain.h"
#include "table/ModMain.h"

#include <QAction>
#include <QLabel>

#include <cstddef>
#include <cstdint>

namespace {

const QString LoadAborted = QStringLiteral("Laden der Rohdaten abgebrochen");
const QString RecordCap = QStringLiteral("Die maximale Anzahl von 65000 Datensätze");

// The one critical box that comes with a load: the log was cut at 65000 records.
bool refused()
{
    return anyMessage([](const ShownBox &box) {
        return box.icon == BoxIcon::Critical && !(box.title == LoadAborted && box.text.startsWith(RecordCap));
    });
}

bool isHeaderLine(const QString &line)
{
    for (const char *name : {"CALL", "QSO_DATE", "MODE", "RST_SENT"})
        if (!line.contains(QLatin1String(name)))
            return false;
    return true;
}

// A line is stored unchanged when its cells, joined by the separator, give
// the line again, and the cells it has no text for stay empty.
void checkStoredUnchanged(const QString &line, const QStringList &cells, QChar separator, int n, int row)
{
    const int filled = std::min<int>(n, int(line.count(separator)) + 1);
    QStringList fields;
    for (int k = 1; k <= n; ++k)
        fields << cells.value(k);
    const QString detail = QStringLiteral("row %1: [%2] stored as [%3]")
                               .arg(row)
                               .arg(line, fields.join(QLatin1Char('|')));
    check(cells.size() <= n + 1, "a line fills no column beyond the log's", detail);
    check(fields.mid(0, filled).join(separator) == line, "every line of a text log is stored unchanged", detail);
    for (int k = filled; k < n; ++k)
        check(fields[k].isEmpty(), "a short line leaves its missing fields empty", detail);
    check(cells.value(0) == QString::number(row), "a text log's row holds its number in column 0", detail);
}

// A column whose name the ADI tag grammar cannot carry is left unnamed before
// the save: names are written as given, and the README says so.
bool writableName(const QString &name)
{
    for (const QChar c : {u':', u'<', u'>', u'\r', u'\n'})
        if (name.contains(c))
            return false;
    return true;
}

void nameColumnsForSave(int n, bool header)
{
    for (int k = 1; k <= n; ++k) {
        const QString name = LogTab.cell(0, k);
        if (!header)
            LogTab.setCell(0, k, QStringLiteral("F%1").arg(k));
        else if (!writableName(name))
            LogTab.setCell(0, k, QString());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype typedLength = data[0] % 3;
    if (size < size_t(1 + typedLength))
        return 0;
    const QString typed = fromAnsi(QByteArrayView(data + 1, typedLength));
    const QByteArrayView file(data + 1 + typedLength, qsizetype(size) - 1 - typedLength);

    FrmMain &f = mainWindow();
    const QString path = scratchPath(QStringLiteral("log.csv"));
    writeBytes(path, file);
    const int rows = rowsToCompare(file);
    loadKnownLog(rows);
    const MainState before = mainState(rows);

    ScriptedDialogs &b = freshBoxes();
    b.chooseFile(path);
    b.type(typed);
    f.menCSV_open->trigger();
    checkLabelsInsideTable();
    check(boxes().unexpected == 0, "opening a file asks no question it has no answer for");

    if (refused()) {
        const QString changed = difference(before, mainState(rows));
        check(changed.isEmpty(), "a refused text log leaves the loaded log as it was", changed);
        return 0;
    }

    // Only the mark at the very start is dropped; a second one right after it is text.
    if (startsWithByteOrderMark(file) && !startsWithByteOrderMark(file.sliced(3))) {
        const QString mark = fromAnsi("\xEF\xBB\xBF");
        const bool kept = LogTab.cell(0, 1).startsWith(mark) || LogTab.cell(1, 1).startsWith(mark);
        check(!kept, "a byte-order mark is no part of the first field");
    }

    QList<QByteArray> lines = fileLines(file);
    lines.removeAll(QByteArray());
    check(!lines.isEmpty(), "a text log without records is refused");
    check(Trennzeichen.size() == 1, "a text log is split by one character", Trennzeichen);
    check(f.LblLogfile->text() == path, "a load names its file");

    const QChar separator = Trennzeichen.at(0);
    const QString line1 = fromAnsi(lines.first());
    const int n = int(line1.count(separator)) + 1;
    check(n <= LogTable::LetzteSpalte, "a text log of more than 225 columns is refused");
    check(AnzahlSpaltenLesen() == n, "AnzahlSpalten counts the separators of line 1, plus one");
    const bool header = isHeaderLine(line1);
    const int first = header ? 0 : 1;
    const int last = std::min<int>(first + int(lines.size()) - 1, LogTable::LetzteZeile);
    check(LetzterDSLesen() == last, "LetzterDS is the last row filled",
          QStringLiteral("%1, not %2").arg(LetzterDSLesen()).arg(last));

    for (int r = first; r <= last; ++r) {
        const QByteArray &bytes = lines.at(r - first);
        const QString line = fromAnsi(bytes);
        // One byte of the file is one character of the text, both ways.
        check(toAnsi(line) == bytes, "a line's text writes back to the line's bytes");
        checkStoredUnchanged(line, LogTab.row(r), separator, n, r);
    }
    if (!header)
        check(LogTab.row(0).isEmpty(), "a log without header line leaves row 0 empty");
    checkPageAndRest(last, rows);

    nameColumnsForSave(n, header);
    checkWritersRoundTrip();
    return 0;
}
