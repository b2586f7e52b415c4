#pragma once

#include "platform/Controls.h"

#include <QMainWindow>
#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The main window: a 15 x 15 page of LogTab, the header row of column
// selectors, the paging, delete and swap buttons, and the menu bar.
// Module code works on its controls directly, as the page view does.
class FrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmMain(QWidget *parent = nullptr);
    ~FrmMain() override;

    // The window's public operations.
    void BtADIFNamenSpeichern_Click();
    void BtSpeichern_Click();
    void AlleFelderWeiss();

    // Page row r (1 to 15) is txtZ[r]; element 0 is the record-number cell.
    std::array<std::array<QLineEdit *, 16>, 16> txtZ{};
    std::array<LockableComboBox *, 16> CbSp1{}; // 1 to 15
    std::array<QCheckBox *, 16> CbLM{};         // 1 to 15
    std::array<QPushButton *, 16> CbCsp{};      // 1 to 15
    std::array<QPushButton *, 16> CbSwap{};     // Cb0V1 to Cb15V16
    std::array<QLabel *, 15> Label4{};

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *LblLogfile = nullptr;
    QLabel *Lbl1SpNr = nullptr;
    QLabel *LblAnzSp = nullptr;
    QLabel *LblLDSNr = nullptr;
    QLabel *LblADIFVerT = nullptr;
    QLabel *LblADIFVer = nullptr;
    QComboBox *CbTrenn = nullptr;
    QPushButton *BtADIFZeileSperrenFrei = nullptr;
    QPushButton *BtADIFNamenSpeichern = nullptr;
    QPushButton *BtSpeichern = nullptr;
    QPushButton *BtDelZ = nullptr;
    ClickableLabel *btLMS = nullptr;

    QPushButton *CbFirstSp = nullptr;
    QPushButton *CbTab10Links = nullptr;
    QPushButton *CbTab1Links = nullptr;
    QPushButton *CbTab1Rechts = nullptr;
    QPushButton *CbTab10Rechts = nullptr;
    QPushButton *CbLastSp = nullptr;
    QPushButton *Cb1DS = nullptr;
    QPushButton *Cb100Z = nullptr;
    QPushButton *Cb15Z = nullptr;
    QPushButton *Cb1Z = nullptr;
    QPushButton *Cb1W = nullptr;
    QPushButton *Cb15W = nullptr;
    QPushButton *Cb100W = nullptr;
    QPushButton *CbLDS = nullptr;

    QAction *menADI_open = nullptr;
    QAction *menASCII_open = nullptr;
    QAction *menCSV_open = nullptr;
    QAction *menTXT_open = nullptr;
    QAction *menADISpeichern = nullptr;
    QAction *menASCIIspeichern = nullptr;
    QAction *menCSVSpeichern = nullptr;
    QAction *menTXTspeichern = nullptr;
    QAction *menADIF_Feld = nullptr;

private:
    void AufbauKopf(QWidget *client);
    void AufbauSeite(QWidget *client);
    void AufbauFuss(QWidget *client);
    void AufbauMenue();

    void txtZ_Change(int zeile, int index);
    void CbSp1_Click(int index);
    void BtADIFZeileSperrenFrei_Click();

    // Row marks and record deletion (RowMarks.cpp).
    void CbLM_Click(int index);
    void ZeileRot(int index);
    void ZeileWeiss(int index);
    void btLMS_Click();
    void BtDelZ_Click();

    // Record paging (RecordPaging.cpp); knopf 0 to 7 in the order Cb1DS ... CbLDS.
    void DatensatzBlaettern_Click(int knopf);

    // Column paging (ColumnPaging.cpp); knopf 0 to 5 in the order CbFirstSp ... CbLastSp.
    void SpaltenBlaettern_Click(int knopf);

    // Column swap (ColumnSwap.cpp); k 0 to 15 for Cb0V1 ... Cb15V16.
    void CbV_Click(int k);
    void SpaltenTauschen(qint16 Spalte1, qint16 Spalte2);

    // Column delete (ColumnDelete.cpp).
    void CbCsp_Click(int index);
    void SpalteRot(int index);
    void SpalteWeiss(int index);
};
