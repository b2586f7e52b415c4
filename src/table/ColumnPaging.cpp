#include "table/FrmMain.h"

#include "platform/Dialogs.h"
#include "table/LogTab.h"
#include "table/ModMain.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace {

const char *const Anfang = "Sie sind bereits in der 1. Spalte.";
const char *const Ende = "Sie sind bereits in der letzten Spalte.";

// S and A are the captions of Lbl1SpNr and LblAnzSp, compared as texts;
// s and a are their values.
struct Spaltenlage {
    QString S;
    QString A;
    int s;
    int a;
};

struct SpaltenRegel {
    bool (*verweigert)(const Spaltenlage &);
    const char *meldung;
    QString (*neueSpalte)(const Spaltenlage &);
};

QString Zahl(int wert)
{
    return QString::number(wert);
}

// The page goes no further left than table column 0, which holds the record
// numbers, and no further right than the table's last column; so it is never
// drawn from outside the table and the 16-bit column number cannot overflow.
const SpaltenRegel SpaltenRegeln[] = {
    // CbFirstSp
    {[](const Spaltenlage &l) { return l.S == QLatin1String("1"); }, Anfang,
     [](const Spaltenlage &) { return QStringLiteral("1"); }},
    // CbTab10Links
    {[](const Spaltenlage &l) { return l.S == QLatin1String("1"); }, Anfang,
     [](const Spaltenlage &l) { return Zahl(std::max(l.s - 10, 1)); }},
    // CbTab1Links
    {[](const Spaltenlage &l) { return l.S == QLatin1String("1") || l.s < 1; }, Anfang,
     [](const Spaltenlage &l) { return Zahl(l.s - 1); }},
    // CbTab1Rechts
    {[](const Spaltenlage &l) { return l.S == l.A || l.s >= LogTable::LetzteSpalte; }, Ende,
     [](const Spaltenlage &l) { return Zahl(l.s + 1); }},
    // CbTab10Rechts
    {[](const Spaltenlage &l) { return l.S == l.A; }, Ende,
     [](const Spaltenlage &l) { return Zahl(std::max(std::min(l.s + 10, l.a), 0)); }},
    // CbLastSp
    {[](const Spaltenlage &l) { return l.S == l.A; }, Ende,
     [](const Spaltenlage &l) { return Zahl(std::clamp(l.a, 0, LogTable::LetzteSpalte)); }},
};

} // namespace

void FrmMain::SpaltenBlaettern_Click(int knopf)
{
    const SpaltenRegel &regel = SpaltenRegeln[knopf];
    // The prompts come even when no log is shown.
    OffeneAenderungenAbfragen();
    if (ErsterDSText().isEmpty())
        return;

    const Spaltenlage lage{Lbl1SpNr->text(), LblAnzSp->text(), ErsteSpalteLesen(), AnzahlSpaltenLesen()};
    if (regel.verweigert(lage)) {
        MsgBox(QString::fromUtf8(regel.meldung), BoxIcon::Exclamation);
        return;
    }
    SpaltenkopfWirdGefuellt = true;
    Lbl1SpNr->setText(regel.neueSpalte(lage));
    TabelleAnzeigen(ErsterDSLesen(), ErsteSpalteLesen());
    SpaltenkopfWirdGefuellt = false;
}
