/*
 * Manages the header row of column selectors above the page. A change to a selector marks the
 * header as changed, colours that selector and shows the save button, but is ignored while
 * SpaltenkopfWirdGefuellt is set. Saving writes the names of the 15 selectors into row 0 of LogTab
 * at the page's table columns, raises the shown column count and locks the row again. The lock
 * button toggles the selectors between locked and open.
 */
#include "table/HeaderRow.h"

#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/VbColor.h"
#include "table/Farben.h"
#include "table/FrmMain.h"
#include "table/ModMain.h"

#include <QComboBox>
#include <QPushButton>

namespace {
// Names can go into the header row up to this table column only.
constexpr int LetzteBenennbareSpalte = 51;
}

QString KopfGesperrtTippStart()
{
    return QStringLiteral("Die ADIF-Felder der obersten Zeile sind  jetzt gesperrt. Zum Entsperren Klicken.");
}

QString KopfGesperrtTipp()
{
    return Zeilen({QStringLiteral("Die ADIF-Felder der obersten Zeile sind  jetzt gesperrt."),
                   QStringLiteral("Zum entsperren Klicken.")});
}

QString KopfOffenTipp()
{
    return Zeilen({QStringLiteral("Die ADIF-Felder der obersten Zeile können jetzt geändert werden."),
                   QStringLiteral("Die Änderungen müssen gespeichert werden um wirksam zu sein!")});
}

void SelektorFuellen(LockableComboBox *selektor, const QStringList &namen)
{
    const QString text = selektor->currentText();
    selektor->clear();
    selektor->addItems(namen);
    // Adding to an empty list would show the first entry as the text.
    selektor->setText(text);
}

void KopfzeileSperren(FrmMain &f)
{
    f.BtADIFNamenSpeichern->hide();
    for (int k = 1; k <= 15; ++k)
        f.CbSp1[k]->setLocked(true);
    setBackColor(f.BtADIFZeileSperrenFrei, KopfGesperrtFarbe);
    f.BtADIFZeileSperrenFrei->setToolTip(KopfGesperrtTipp());
}

void FrmMain::CbSp1_Click(int index)
{
    if (SpaltenkopfWirdGefuellt)
        return;
    SpaltenkopfGeaendert = true;
    setBackColor(CbSp1[index], GeaendertFarbe);
    BtADIFNamenSpeichern->show();
}

void FrmMain::BtADIFNamenSpeichern_Click()
{
    // vorSeite is the table column just before the page. For example, a first column of 40 puts
    // selector k at column 39 + k, so k = 13 reaches 52: the message appears, and selectors 13 to
    // 15 are neither saved nor recoloured.
    const int vorSeite = ErsteSpalteLesen() - 1;
    int anzahl = AnzahlSpaltenLesen();

    for (int k = 1; k <= 15; ++k) {
        const int spalte = vorSeite + k;
        if (spalte > LetzteBenennbareSpalte) {
            MsgBox(Zeilen({QStringLiteral("Sie können keine neue Spalte dem Log hinzu fügen,"),
                           QStringLiteral("da die maximale Spaltenzahl von 51 bereits erreicht"),
                           QStringLiteral("wurde. Der Vorgang wird hier abgebrochen.")}),
                   BoxIcon::Exclamation, QStringLiteral("Neue Spalte hinzufügen"));
            break;
        }
        const QString name = CbSp1[k]->currentText();
        // A non-empty name beyond the counted columns raises the count by one. An empty name is
        // still written, which empties that header cell.
        if (!name.isEmpty() && spalte > anzahl) {
            ++anzahl;
            LblAnzSp->setText(QString::number(anzahl));
        }
        LogTab.setCell(0, spalte, name);
        setBackColor(CbSp1[k], vbWindowBackground);
    }

    SpaltenkopfGeaendert = false;
    KopfzeileSperren(*this);
}

void FrmMain::BtADIFZeileSperrenFrei_Click()
{
    // Selector 1's lock state stands for all 15, since this file locks and unlocks them together.
    if (CbSp1[1]->isLocked()) {
        for (int k = 1; k <= 15; ++k)
            CbSp1[k]->setLocked(false);
        setBackColor(BtADIFZeileSperrenFrei, KopfOffenFarbe);
        BtADIFZeileSperrenFrei->setToolTip(KopfOffenTipp());
        BtADIFNamenSpeichern->show();
        return;
    }
    KopfzeileSperren(*this);
    SpaltenkopfGeaendert = false;
}
