// Loads a catalogue file in the catalogue window with its button "Aktuelle
// ADIF.ini laden", the real windows and the scripted boxes; the input is the
// file. Before each input the window shows the built-in ADIF 1.0 list from
// its second page.
//
// Rules: a refused file leaves the working catalogue, the main catalogue, the
// page and the labels as they were; an accepted file stores every data line
// unchanged, one row each, and shows its first page; saving it to "ADIF.ini"
// gives a file that the next start reads back to the same catalogue.

#include "FuzzProgram.h"

#include "catalogue/AdifIni.h"
#include "catalogue/FrmADIF.h"
#include "platform/ThreeStateCheckBox.h"
#include "table/FrmMain.h"
#include "table/ModMain.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstddef>
#include <cstdint>

namespace {

const QString FileHeadline = QStringLiteral("Folgende ADIF-Felder stehen in der ADIF.ini für QSOs zur Verfügung:");

struct CatalogueState {
    QList<QStringList> edit;
    QList<QStringList> ini;
    QStringList labels;
    QStringList page;
    bool operator==(const CatalogueState &other) const = default;
};

CatalogueState catalogueState(const FrmADIF &w)
{
    CatalogueState state{catalogueRows(EditKatalog), catalogueRows(IniKatalog),
                         {w.lblFFNr->text(), w.lblLDS->text(), w.LblHeadline->text()}, {}};
    for (int s = 0; s < FrmADIF::AnzahlSlots; ++s)
        state.page << QString::number(w.Cb1[s]->value()) << w.TF[s]->text() << w.TE[s]->text();
    return state;
}

int markAsNumber(const QString &mark)
{
    return mark == QLatin1String("1") ? 1 : mark == QLatin1String("2") ? 2 : 0;
}

// Slot s shows row 1 + s up to the first row without a name; the rest is empty.
void checkFirstPage(const FrmADIF &w)
{
    bool shown = true;
    for (int s = 0; s < FrmADIF::AnzahlSlots; ++s) {
        const KatalogZeile &row = EditKatalog[std::size_t(1 + s)];
        shown = shown && !row.Feldname.isEmpty();
        const QString detail = QStringLiteral("slot %1").arg(s);
        check(w.TF[s]->text() == (shown ? row.Feldname : QString()), "the page shows the names from row 1", detail);
        check(w.TE[s]->text() == (shown ? row.Erlaeuterung : QString()), "the page shows the descriptions", detail);
        check(w.Cb1[s]->value() == (shown ? markAsNumber(row.Auswahl) : 0), "the page shows the marks", detail);
    }
}

// The save writes "ADIF.ini" from the main catalogue; the next start must
// read the same rows from it, up to the first row without a name.
void checkSaveReadsBack(FrmADIF &w)
{
    const QByteArray fileBefore = readBytes(iniPath());
    const bool withoutField = EditKatalog[1].Feldname.isEmpty();
    freshBoxes();
    w.btINISpeichern->click();
    if (withoutField) {
        // A catalogue without a single field would leave every later start without one.
        check(boxes().messages().size() == 1 && boxes().messages().constFirst().icon == BoxIcon::Exclamation,
              "a catalogue without a field is refused with one box", boxes().messageTexts().join(u'\n'));
        check(readBytes(iniPath()) == fileBefore, "a refused save leaves ADIF.ini as it was");
        return;
    }
    check(boxes().messageTitles() == QStringList{QStringLiteral("ADIF.ini aktualisiert")},
          "a loaded catalogue saves", boxes().messageTexts().join(u'\n'));
    const QList<QStringList> saved = catalogueRows(IniKatalog);

    IniKatalog = Katalog();
    freshBoxes();
    ADIFIniLaden();
    const QList<QStringList> read = catalogueRows(IniKatalog);
    // Put back what the program holds after the save, whatever was read.
    for (std::size_t r = 0; r < IniKatalog.size(); ++r)
        IniKatalog[r] = {saved[int(r)][0], saved[int(r)][1], saved[int(r)][2], saved[int(r)][3]};

    int r = 0;
    for (; r < saved.size() && !saved[r][2].isEmpty(); ++r) {
        // Nothing reads a row's number, and the save keeps the old ones. A
        // mark "," cannot be written as it is; it is saved as "0", which
        // also means not offered.
        QStringList want = saved[r].mid(1);
        if (want[0] == QLatin1String(","))
            want[0] = QStringLiteral("0");
        check(read[r].mid(1) == want, "a saved catalogue reads back at the next start",
              QStringLiteral("row %1: [%2] read back as [%3]")
                  .arg(r)
                  .arg(saved[r].join(QLatin1Char('|')), read[r].join(QLatin1Char('|'))));
    }
    for (; r < read.size(); ++r)
        check(read[r] == QStringList(4), "the saved catalogue ends at the first row without a name",
              QStringLiteral("row %1").arg(r));
    check(boxes().messages().isEmpty(), "a saved catalogue reads back without a word",
          boxes().messageTexts().join(u'\n'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView file(data, qsizetype(size));
    if (!KatalogFenster())
        mainWindow().menADIF_Feld->trigger();
    FrmADIF &w = *KatalogFenster();
    const QString path = scratchPath(QStringLiteral("katalog.ini"));
    writeBytes(path, file);

    freshBoxes();
    w.CbADIFv1->click();
    w.Cb25FelderNachRechts->click();
    const CatalogueState before = catalogueState(w);

    freshBoxes().chooseFile(path);
    w.BtOriginalADIFladen->click();
    check(boxes().unexpected == 0, "opening a file asks no question it has no answer for");

    if (!boxes().messages().isEmpty()) {
        check(catalogueState(w) == before, "a refused catalogue file leaves the catalogues and the page as they were");
        return 0;
    }

    const QStringList lines = catalogueDataLines(file);
    check(fileLines(file).size() >= 3, "a catalogue file without its three comment lines is refused");
    check(lines.size() <= KatalogLetzteZeile + 1, "a catalogue file of more than 226 data lines is refused");
    for (int r = 0; r < lines.size(); ++r)
        checkCatalogueRow(lines[r], EditKatalog[std::size_t(r)], r);
    const QList<QStringList> edit = catalogueRows(EditKatalog);
    for (int r = int(lines.size()); r < edit.size(); ++r)
        check(edit[r] == QStringList(4), "a load leaves nothing of the catalogue before it",
              QStringLiteral("row %1").arg(r));
    check(catalogueRows(IniKatalog) == before.ini, "a catalogue file load leaves the main catalogue alone");
    check(w.lblLDS->text() == QString::number(lines.size() - 1), "lblLDS names the last row read");
    check(w.lblFFNr->text() == QLatin1String("1"), "a load shows the page from row 1");
    check(w.LblHeadline->text() == FileHeadline, "the headline names the file load");
    checkFirstPage(w);

    checkSaveReadsBack(w);
    return 0;
}
