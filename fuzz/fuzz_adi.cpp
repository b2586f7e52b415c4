// Opens an ADI file through the menu command "*.ADI-Datei öffnen", with the
// real main window and the scripted boxes; the input is the file.
//
// Rules: a refused file leaves the loaded log, the labels and the page as they
// were, and shows no success box; the labels stay inside LogTab; an accepted
// file puts its field names, each once, into row 1 and leaves row 0 and
// column 0 empty; a file without header is loaded only for the tags it holds;
// the loaded log, its columns named as the user would name them, saves as
// ADI and CSV, and the ADI file reads back to the same table.

#include "FuzzProgram.h"

#include "table/FrmMain.h"
#include "table/ModMain.h"

#include <QAction>
#include <QLabel>
#include <QSet>

#include <cstddef>
#include <cstdint>

namespace {

const QString Success = QStringLiteral("Die ADI-Datei wurde erfolgreich eingelesen.");
const QString Incomplete = QStringLiteral("ADI-Datei einlesen");

bool succeeded()
{
    return anyMessage([](const ShownBox &box) { return box.text == Success || box.title == Incomplete; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView file(data, qsizetype(size));
    FrmMain &f = mainWindow();
    const QString path = scratchPath(QStringLiteral("log.adi"));
    writeBytes(path, file);
    const int rows = rowsToCompare(file);
    loadKnownLog(rows);
    const MainState before = mainState(rows);

    freshBoxes().chooseFile(path);
    f.menADI_open->trigger();
    checkLabelsInsideTable();
    check(boxes().unexpected == 0, "opening a file asks no question it has no answer for");

    if (anyMessage([](const ShownBox &box) { return box.icon == BoxIcon::Critical; })) {
        check(!succeeded(), "a refused ADI file shows no success box");
        const QString changed = difference(before, mainState(rows));
        check(changed.isEmpty(), "a refused ADI file leaves the loaded log as it was", changed);
        return 0;
    }
    check(succeeded() && boxes().messages().size() == 1, "an ADI load ends with one box that says how it went",
          boxes().messageTexts().join(u'\n'));
    check(f.LblLogfile->text() == path, "a load names its file");

    const int n = AnzahlSpaltenLesen();
    const int last = LetzterDSLesen();
    // Without "<EOH>" anywhere there is no header, and only tags make it an ADI file.
    if (!QByteArray(file.data(), file.size()).toLower().contains("<eoh>"))
        check(n > 0, "a file that holds no ADI tag is refused");

    const QStringList names = LogTab.row(1).mid(1);
    check(names.size() == n, "AnzahlSpalten counts the names in row 1",
          QStringLiteral("%1 names, AnzahlSpalten %2").arg(names.size()).arg(n));
    check(QSet<QString>(names.begin(), names.end()).size() == names.size() && !names.contains(QString()),
          "each field name has one column", names.join(QLatin1Char('|')));
    check(last >= 1, "LetzterDS counts the names row");
    check(LogTab.row(0).isEmpty(), "an ADI load leaves row 0 empty");
    for (int r = 1; r <= last; ++r) {
        const QStringList row = LogTab.row(r);
        check(row.value(0).isEmpty(), "an ADI load leaves column 0 empty", QStringLiteral("row %1").arg(r));
        check(row.size() <= n + 1, "a record fills no column beyond its names", QStringLiteral("row %1").arg(r));
    }
    checkPageAndRest(last, rows);

    // The user names each column after its field, which the names row offers.
    QStringList header{QString()};
    header << names;
    LogTab.setRow(0, header);
    checkWritersRoundTrip();
    return 0;
}
