// Loads a catalogue file in the catalogue window with its button "Aktuelle
// ADIF.ini laden", the real windows and the scripted boxes; the input is the
// file. Before each input the window shows the built-in ADIF 1.0 list from
// its second page.
//
// Rules: a refused file leaves the working catalogue, the main catalogue, the
// page and the labels as they were; an accepted file stores every data line
// unchanged, one row each, and shows its first page; saving it to "ADIF.ini"
// gives a file that the next start reads back to the same catalogue. Then a
// row is typed into the first slot, the first comment line as its name and
// the third as its description, read as UTF-8: its save is refused, with one
// box naming row 1 and before anything changes, exactly when the name holds a
// comma or the line would be longer than the readers take; otherwise it, too,
// reads back at the next start.

#include "FuzzProgram.h"

#include "catalogue/AdifIni.h"
#include "catalogue/FrmADIF.h"
#include "catalogue/IniFormat.h"
#include "catalogue/Kataloge.h"
#include "platform/AnsiText.h"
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

enum class SaveOutcome { Saves, RefusedWithoutField, RefusedRow };

// With the page from row 1 on display: a catalogue without a single field
// would leave every later start without one, so its save is refused.
SaveOutcome savesWithAField(const FrmADIF &w)
{
    return w.TF[0]->text().isEmpty() ? SaveOutcome::RefusedWithoutField : SaveOutcome::Saves;
}

// The save of a row typed into the first slot. The comment lines it comes
// from hold no line end, and every other row was read from a file.
SaveOutcome typedRowOutcome(const FrmADIF &w)
{
    const QString name = w.TF[0]->text();
    const qsizetype lineLength = 3 + toAnsi(name).size() + toAnsi(w.TE[0]->text()).size();
    if (savesWithAField(w) == SaveOutcome::Saves && (name.contains(u',') || lineLength > MaxIniZeilenLaenge))
        return SaveOutcome::RefusedRow;
    return savesWithAField(w);
}

// A refused save shows one box and changes nothing. A save writes "ADIF.ini"
// from the main catalogue; the next start must read the same rows from it,
// up to the first row without a name.
void checkSaveReadsBack(FrmADIF &w, SaveOutcome expected)
{
    const QByteArray fileBefore = readBytes(iniPath());
    const QList<QStringList> iniBefore = catalogueRows(IniKatalog);
    freshBoxes();
    w.btINISpeichern->click();
    if (expected != SaveOutcome::Saves) {
        const bool oneBox = boxes().messages().size() == 1 &&
                            boxes().messages().constFirst().icon == BoxIcon::Exclamation &&
                            boxes().messageTitles() == QStringList{QStringLiteral("ADIF.ini speichern")};
        check(oneBox,
              expected == SaveOutcome::RefusedRow ? "a row that would not read back is refused with one box"
                                                  : "a catalogue without a field is refused with one box",
              boxes().messageTexts().join(u'\n'));
        if (expected == SaveOutcome::RefusedRow)
            check(boxes().messageTexts().constFirst().contains(QStringLiteral("Zeile 1 der Tabelle")),
                  "the refusal names the row", boxes().messageTexts().constFirst());
        check(readBytes(iniPath()) == fileBefore, "a refused save leaves ADIF.ini as it was");
        check(catalogueRows(IniKatalog) == iniBefore, "a refused save leaves the main catalogue as it was");
        return;
    }
    check(boxes().messageTitles() == QStringList{QStringLiteral("ADIF.ini aktualisiert")},
          "a catalogue whose rows read back saves", boxes().messageTexts().join(u'\n'));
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
        // also means not offered. A typed character that the code page lacks
        // is written as "?".
        QStringList want = saved[r].mid(1);
        if (want[0] == QLatin1String(","))
            want[0] = QStringLiteral("0");
        want[1] = toAnsiRepresentable(want[1]);
        want[2] = toAnsiRepresentable(want[2]);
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

    // Every row of a file that was accepted reads back as that row.
    checkSaveReadsBack(w, savesWithAField(w));

    const QList<QByteArray> comments = fileLines(file).mid(0, 3);
    w.TF[0]->setText(QString::fromUtf8(comments[0]));
    w.TE[0]->setText(QString::fromUtf8(comments[2]));
    checkSaveReadsBack(w, typedRowOutcome(w));
    return 0;
}
