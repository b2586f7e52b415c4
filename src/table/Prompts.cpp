#include "table/ModMain.h"

#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/VbColor.h"
#include "table/FrmMain.h"
#include "table/HeaderRow.h"

#include <QPushButton>

namespace {

bool JaGeantwortet(const QStringList &zeilen, const QString &titel)
{
    return MsgBoxJaNein(Zeilen(zeilen), BoxIcon::Exclamation, BoxAnswer::Yes, titel) == BoxAnswer::Yes;
}

// Draws the page from the table at its record and column. With no log shown
// there is no record to draw from: the page is emptied as a drawing without
// columns would do, so the discarded typing goes and still no log is shown.
void SeiteNeuZeichnen()
{
    if (!ErsterDSText().isEmpty()) {
        TabelleAnzeigen(ErsterDSLesen(), ErsteSpalteLesen());
        return;
    }
    TabelleWirdGefuellt = true;
    SpaltenkopfWirdGefuellt = true;
    TabelleLeeren();
    TabelleWirdGefuellt = false;
    SpaltenkopfWirdGefuellt = false;
}

} // namespace

bool SpaltenkopfGeaendertAbfrage()
{
    FrmMain &f = Hauptfenster();
    const bool ja = JaGeantwortet({QStringLiteral("Mindestens eine Spaltenüberschrift"),
                                   QStringLiteral("wurde geändert. Sollen die Änderungen"),
                                   QStringLiteral("gespeichert werden. Nicht gespeicherte"),
                                   QStringLiteral("Änderungen gehen sonst verloren. JA/NEIN")},
                                  QStringLiteral("Spaltenüberschrift wurde geändert"));
    if (ja)
        f.BtADIFNamenSpeichern_Click();
    // On either answer the choices are no longer marked and the row is locked.
    for (int k = 1; k <= 15; ++k)
        setBackColor(f.CbSp1[k], vbWindowBackground);
    KopfzeileSperren(f);
    SpaltenkopfGeaendert = false;
    return ja;
}

bool TabelleGeaendertAbfrage()
{
    FrmMain &f = Hauptfenster();
    const bool ja = JaGeantwortet({QStringLiteral("Mindestens ein Datensatz in der Tabelle"),
                                   QStringLiteral("wurde geändert. Sollen die Änderungen"),
                                   QStringLiteral("gespeichert werden. Nicht gespeicherte"),
                                   QStringLiteral("Änderungen gehen sonst verloren. JA/NEIN")},
                                  QStringLiteral("Tabelleninhalt wurde geändert"));
    if (ja)
        f.BtSpeichern_Click();
    // On either answer the page shows the table again.
    f.BtSpeichern->hide();
    f.AlleFelderWeiss();
    SeiteNeuZeichnen();
    TabelleGeaendert = false;
    return ja;
}

void OffeneAenderungenAbfragen()
{
    if (SpaltenkopfGeaendert)
        SpaltenkopfGeaendertAbfrage();
    if (TabelleGeaendert)
        TabelleGeaendertAbfrage();
}
