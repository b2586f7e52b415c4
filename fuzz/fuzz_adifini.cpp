// Starts the program on an "ADIF.ini" that holds the input: the start-up
// load `ADIFIniLaden` and the filling of the column selectors, as the main
// window's load handler runs them, with the scripted boxes.
//
// Rules: the file is read, never rewritten; a file in the format is read
// without a word, every data line stored unchanged, one row each; a file
// outside the format is reported, and the rows kept are lines of the file
// stored unchanged; the selectors offer exactly the marked names; the loaded
// log is not touched.

#include "FuzzProgram.h"

#include "catalogue/AdifIni.h"
#include "catalogue/IniFormat.h"
#include "catalogue/Kataloge.h"
#include "table/FrmMain.h"
#include "table/HeaderRow.h"
#include "table/ModMain.h"

#include <cstddef>
#include <cstdint>

namespace {

bool inFormat(const QList<QByteArray> &lines, const QStringList &data)
{
    if (lines.size() < 3 || data.size() > KatalogLetzteZeile + 1)
        return false;
    return std::all_of(data.begin(), data.end(), [](const QString &line) { return line.count(QLatin1Char(',')) >= 2; });
}

QStringList offered(const LockableComboBox *selector)
{
    QStringList items;
    for (int i = 0; i < selector->count(); ++i)
        items << selector->itemText(i);
    return items;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView file(data, qsizetype(size));
    FrmMain &f = mainWindow();
    writeBytes(iniPath(), file);
    loadKnownLog(3);
    const MainState before = mainState(3);

    // The catalogue is empty at start-up.
    IniKatalog = Katalog();
    freshBoxes();
    ADIFIniLaden();
    for (int k = 1; k <= 15; ++k)
        SelektorFuellen(f.CbSp1[k], AngeboteneFelder(IniKatalog));

    check(readBytes(iniPath()) == file, "start-up reads ADIF.ini and never rewrites it");
    const QString changed = difference(before, mainState(3));
    check(changed.isEmpty(), "reading ADIF.ini leaves the log alone", changed);

    const QStringList lines = catalogueDataLines(file);
    const bool format = inFormat(fileLines(file), lines);
    const qsizetype reported = boxes().messages().size();
    check(reported == (format ? 0 : 1), format ? "ADIF.ini in the format is read without a word"
                                               : "a faulty ADIF.ini is reported once",
          boxes().messageTexts().join(u'\n'));
    // A faulty file keeps the rows before its first fault.
    int rowsRead = 0;
    if (fileLines(file).size() >= 3)
        while (rowsRead < lines.size() && rowsRead <= KatalogLetzteZeile
               && lines[rowsRead].count(QLatin1Char(',')) >= 2)
            ++rowsRead;
    for (int r = 0; r <= KatalogLetzteZeile; ++r) {
        const KatalogZeile &row = IniKatalog[std::size_t(r)];
        if (r < rowsRead)
            checkCatalogueRow(lines[r], row, r);
        else if (r == 0)
            // A file that gave no row 0 still gets the fixed line, the selectors' blank entry.
            checkCatalogueRow(QString::fromUtf8(FesteZeile), row, 0);
        else
            check(row.Nr.isEmpty() && row.Auswahl.isEmpty() && row.Feldname.isEmpty() && row.Erlaeuterung.isEmpty(),
                  "rows past the lines read stay empty", QStringLiteral("row %1").arg(r));
    }

    QStringList marked;
    for (const KatalogZeile &row : IniKatalog)
        if (row.Auswahl == QLatin1String("1"))
            marked << row.Feldname;
    check(offered(f.CbSp1[1]) == marked && offered(f.CbSp1[15]) == marked,
          "the selectors offer exactly the marked names");
    return 0;
}
