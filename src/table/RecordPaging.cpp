#include "table/FrmMain.h"

#include "platform/Dialogs.h"
#include "table/ModMain.h"

#include <QLineEdit>
#include <algorithm>

namespace {

const char *const Anfang = "Sie sind bereits im 1. Datensatz!";
const char *const Ende = "Sie sind bereits im letzten Datensatz!";

// E is the record in the top page row, L the last record. The arithmetic is
// done in 64 bits, so that no rule can overflow whatever the labels hold.
struct DatensatzRegel {
    bool (*verweigert)(qint64 E, qint64 L);
    const char *meldung;
    qint64 (*neuerDS)(qint64 E, qint64 L);
};

// One row per button, in the order Cb1DS, Cb100Z, Cb15Z, Cb1Z, Cb1W, Cb15W, Cb100W, CbLDS.
const DatensatzRegel DatensatzRegeln[] = {
    {[](qint64 E, qint64) { return E == 1; }, Anfang, [](qint64, qint64) -> qint64 { return 1; }},
    {[](qint64 E, qint64) { return E == 1; }, Anfang, [](qint64 E, qint64) { return std::max<qint64>(E - 100, 1); }},
    {[](qint64 E, qint64) { return E == 1; }, Anfang, [](qint64 E, qint64) { return std::max<qint64>(E - 15, 1); }},
    {[](qint64 E, qint64) { return E - 1 < 1; }, Anfang, [](qint64 E, qint64) { return E - 1; }},
    {[](qint64 E, qint64 L) { return E + 1 > L; }, Ende, [](qint64 E, qint64) { return E + 1; }},
    {[](qint64 E, qint64 L) { return E == L; }, Ende, [](qint64 E, qint64 L) { return std::min(E + 15, L); }},
    {[](qint64 E, qint64 L) { return E == L; }, Ende, [](qint64 E, qint64 L) { return std::min(E + 100, L); }},
    {[](qint64 E, qint64 L) { return E == L; }, Ende, [](qint64, qint64 L) { return L; }},
};

} // namespace

void FrmMain::DatensatzBlaettern_Click(int knopf)
{
    const DatensatzRegel &regel = DatensatzRegeln[knopf];
    if (ErsterDSText().isEmpty())
        return; // no log shown
    if (TabelleGeaendert)
        TabelleGeaendertAbfrage();
    LoeschMarkenZuruecksetzen();

    const qint64 E = ErsterDSLesen();
    const qint64 L = LetzterDSLesen();
    if (regel.verweigert(E, L)) {
        MsgBox(QString::fromUtf8(regel.meldung), BoxIcon::Exclamation);
        return;
    }
    TabelleWirdGefuellt = true;
    txtZ[1][0]->setText(QString::number(regel.neuerDS(E, L)));
    TabelleAnzeigen(ErsterDSLesen(), ErsteSpalteLesen());
    TabelleWirdGefuellt = false;
}
