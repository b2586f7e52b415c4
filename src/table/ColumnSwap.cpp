#include "platform/Dialogs.h"
#include "table/FrmMain.h"
#include "table/ModMain.h"

namespace {

const QString TauschTitel = QStringLiteral("Spaltentausch");

void TauschAbweisen(const QString &grund)
{
    MsgBox(Zeilen({grund, QStringLiteral("Der Vorgang wird abgebrochen.")}), BoxIcon::Exclamation,
           TauschTitel);
}

void LinksAbweisen()
{
    TauschAbweisen(QStringLiteral("Es gibt keine Datenspalte links von der 1. Spalte."));
}

void RechtsAbweisen()
{
    TauschAbweisen(QStringLiteral("Es gibt keine Datenspalte rechts von dieser Spalte."));
}

} // namespace

// Button k stands between page columns k and k + 1: button 0 pairs page
// column 1 with the column left of the page, button 15 pairs page column 15
// with the column right of it.
void FrmMain::CbV_Click(int k)
{
    // No log shown.
    if (ErsterDSText().isEmpty())
        return;

    // Pending edits are settled before the view state is read.
    OffeneAenderungenAbfragen();

    // The pair of table columns; in int, so that a page far to the right cannot overflow.
    const int a = ErsteSpalteLesen() + k - 1;
    const int b = a + 1;

    // Buttons 1 to 15 stop at the last used column, button 0 at column 1.
    // Column 0 holds the record numbers and is no data column, so it never
    // takes part; nor does anything past the table's last column.
    if (k >= 1 && b > AnzahlSpaltenLesen()) {
        RechtsAbweisen();
        return;
    }
    if (a < 1) {
        LinksAbweisen();
        return;
    }
    if (b > LogTable::LetzteSpalte) {
        RechtsAbweisen();
        return;
    }

    // The page stays on its record and column and shows the exchanged columns.
    TabelleWirdGefuellt = true;
    SpaltenTauschen(qint16(a), qint16(b));
    TabelleAnzeigen(ErsterDSLesen(), ErsteSpalteLesen());
    TabelleWirdGefuellt = false;
}

// Exchanges two columns in every row up to the last record, the header row
// included, so that each column keeps its field name.
void FrmMain::SpaltenTauschen(qint16 Spalte1, qint16 Spalte2)
{
    const auto inTabelle = [](int spalte) { return spalte >= 0 && spalte <= LogTable::LetzteSpalte; };
    if (!inTabelle(Spalte1) || !inTabelle(Spalte2))
        return;

    LogTab.swapColumns(Spalte1, Spalte2, qMin<qint32>(LetzterDSLesen(), LogTable::LetzteZeile));
}
