#pragma once

#include "catalogue/KatalogZeile.h"
#include "platform/Dialogs.h"

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class ThreeStateCheckBox;
class FrmMain;
struct FeldListeKnopf;

// The catalogue window: edits EditKatalog one page of 75 rows at a time, loads
// a built-in field list or a catalogue file into it, and saves the result to
// the main window's selectors and "ADIF.ini".
class FrmADIF : public QWidget {
    Q_OBJECT
public:
    static constexpr int AnzahlSlots = 75;
    static constexpr int SlotsJeSpalte = 25;

    explicit FrmADIF(QWidget *parent = nullptr);

    // The page: slot s shows EditKatalog row lblFFNr + s.
    std::array<ThreeStateCheckBox *, AnzahlSlots> Cb1{};
    std::array<QLineEdit *, AnzahlSlots> TF{};
    std::array<QLineEdit *, AnzahlSlots> TE{};
    std::array<QLabel *, 3> Label2{};
    std::array<QLabel *, 3> Label3{};

    QLabel *lblFFNr = nullptr;
    QLabel *lblLDS = nullptr;
    QLabel *LblHeadline = nullptr;
    QLabel *Label5 = nullptr;

    QPushButton *Cb25FelderNachLinks = nullptr;
    QPushButton *CbADIFv1 = nullptr;
    QPushButton *CbADIFv227 = nullptr;
    QPushButton *CbADIFv314 = nullptr;
    QPushButton *BtOriginalADIFladen = nullptr;
    QPushButton *Cb25FelderNachRechts = nullptr;
    QPushButton *btINISpeichern = nullptr;

    // The window's own file dialog.
    FileDialogSettings ComDialog;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void AufbauSeite();
    void AufbauKnoepfe();
    void AufbauBeschriftung();

    void SeiteAnzeigen(qint16 ErsteNr);
    void SeiteLeeren();
    void ListeLaden(const FeldListeKnopf &knopf);

    void Cb25FelderNachRechts_Click();
    void Cb25FelderNachLinks_Click();
    void CbADIFv1_Click();
    void CbADIFv227_Click();
    void CbADIFv314_Click();
    void BtOriginalADIFladen_Click();
    void btINISpeichern_Click(); // CatalogueSave.cpp
    void TF_MouseMove(int Index);
    void TE_MouseMove(int Index);

    // Catalogue save (CatalogueSave.cpp).
    bool SeiteSpeicherbar();
    void KatalogUebernehmen(Katalog &katalog) const;

    // Something was loaded since the window opened; until then the page and
    // its first row are the design's, not a catalogue's.
    bool m_geladen = false;
};

// Opens the catalogue window, modeless and without an owner; creates it when
// it is first needed.
void KatalogFensterZeigen();
// Joins the main window's menu entry "ADIF-Felder editieren" to the catalogue window.
void KatalogAnbinden(FrmMain &f);

// The catalogue window while it exists, otherwise nullptr.
FrmADIF *KatalogFenster();
