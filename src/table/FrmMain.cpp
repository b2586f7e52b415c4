/*
 * Builds the fixed-size main window of the table editor: a header with the column-paging buttons
 * and fifteen field selectors, a page of fifteen rows by sixteen text cells with a row mark each,
 * a footer with the swap and column-delete buttons, and the Datei menu. Every position and size
 * goes through placeTwips, and each control's signal is forwarded to a handler together with its
 * index, so the indexes chosen here are the ones the handlers read. Cell edits reach txtZ_Change,
 * which marks them only while TabelleWirdGefuellt is false, so any code that writes cells itself
 * must set that flag first.
 */
#include "table/FrmMain.h"

#include "platform/Controls.h"
#include "platform/VbColor.h"
#include "table/HeaderRow.h"
#include "table/Farben.h"
#include "table/ModMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLayout>
#include <QMenuBar>

namespace {

// Colour codes in the platform's 0x00BBGGRR form, low byte red: Dunkelblau 0xC00000 is blue 0xC0
// with no red or green, and Hellgruen 0x80FF80 is red 0x80, green 0xFF, blue 0x80.
constexpr quint32 Dunkelblau = 0xC00000;
constexpr quint32 Hellgelb = 0x80FFFF;
constexpr quint32 Hellblau = 0xFFFF00;
constexpr quint32 Rosa = 0x8080FF;
constexpr quint32 Hellgruen = 0x80FF80;

// Left edge of page column k, 1 to 15; columns lie 1140 apart, so k = 1 gives 720 and k = 15 gives
// 720 + 1140 · 14 = 16680. The selectors, cells and footer frames all line up on it.
int seitenSpalteLinks(int k)
{
    return 720 + 1140 * (k - 1);
}

// Top edge of page row r, 1 to 15, with rows 300 apart: r = 1 gives 1200 and r = 15 gives 1200 +
// 300 · 14 = 5400.
int seitenZeileOben(int r)
{
    return 1200 + 300 * (r - 1);
}

// Object name of one element of a control array, in the form name(index): ("CbLM", 3) gives
// "CbLM(3)".
QString arrayName(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// The label is owned by parent, so Qt deletes it together with the window.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &caption, int left, int top,
                  int width, int height)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    placeTwips(label, left, top, width, height);
    return label;
}

// The background goes through setBackColor, so its code can be read back from the button with
// backColor.
QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption,
                        quint32 background, int left, int top, int width, int height)
{
    auto *button = new GraphicalButton(caption, parent);
    button->setObjectName(name);
    setBackColor(button, background);
    placeTwips(button, left, top, width, height);
    return button;
}

// Placement of one button in the tables below; the height is shared by all buttons of a table and
// is given where that table is read.
struct Knopf {
    const char *name;
    const char *caption;
    const char *toolTip;
    int left;
    int top;
    int width;
};

// The column-paging buttons by index: entry i is stored in the i-th member of spaltenKnoepfe and
// sends i to SpaltenBlaettern_Click, which applies the rule at the same index of SpaltenRegeln, so
// these three lists must keep one order.
const Knopf SpaltenBlaettern[] = {
    {"CbFirstSp", "<  Zur 1. Spalte", "", 720, 480, 1215},
    {"CbTab10Links", "<  10 Spalten nach links", "", 2040, 480, 1935},
    {"CbTab1Links", "<  1 Spalte nach links", "", 4080, 480, 1755},
    {"CbTab1Rechts", "1 Spalte nach rechts  >", "", 12240, 480, 1815},
    {"CbTab10Rechts", "10 Spalten nach rechts  >", "", 14160, 480, 1995},
    {"CbLastSp", "Zur letzten Spalte > ", "", 16260, 480, 1575},
};

// The record-paging buttons; as above, an entry's place is the index sent to
// DatensatzBlaettern_Click and has to match the order of datensatzKnoepfe.
const Knopf DatensatzBlaettern[] = {
    {"Cb1DS", "1.DS", "Zum 1. DS", 18300, 1200, 675},
    {"Cb100Z", "-100", "100 DS zurück", 18300, 1560, 675},
    {"Cb15Z", "-15", "15 DS zurück", 18300, 1920, 675},
    {"Cb1Z", "-1", "1 DS zurück", 18300, 2280, 675},
    {"Cb1W", "+1", "1 DS weiter", 18300, 4320, 675},
    {"Cb15W", "+15", "15 DS weiter", 18300, 4680, 675},
    {"Cb100W", "+100", "100 DS weiter", 18300, 5040, 675},
    {"CbLDS", "L. DS", "Zum letzten DS", 18300, 5400, 675},
};

const char *const TauschTipp0 = "Vertauscht die beiden Spalten miteinander, falls es eine vorherige Spalte gibt.";
const char *const TauschTipp1 = "Vertauscht die beiden Spalten miteinander";
const char *const TauschTippMitte = "Spalte um 1 Spalte nach rechts verschieben";
const char *const TauschTipp15 = "Vertauscht die beiden Spalten miteinander, falls es eine nächste Spalte gibt";

// Sixteen swap buttons: entry k sends k to CbV_Click, which pairs page column k with k + 1, so
// entry 0, left of page column 1, and entry 15, right of column 15, reach past the page.
const Knopf SpaltenTausch[] = {
    {"Cb0V1", "<", TauschTipp0, 780, 5760, 375},
    {"Cb1V2", "> <", TauschTipp1, 1440, 5760, 855},
    {"Cb2V3", "> <", TauschTippMitte, 2580, 5760, 915},
    {"Cb3V4", "> <", TauschTippMitte, 3720, 5760, 855},
    {"Cb4V5", "> <", TauschTippMitte, 4860, 5760, 855},
    {"Cb5V6", "> <", TauschTippMitte, 6000, 5760, 855},
    {"Cb6V7", "> <", TauschTippMitte, 7140, 5760, 855},
    {"Cb7V8", "> <", TauschTippMitte, 8280, 5760, 855},
    {"Cb8V9", "> <", TauschTippMitte, 9420, 5760, 855},
    {"Cb9V10", "> <", TauschTippMitte, 10560, 5760, 855},
    {"Cb10V11", "> <", TauschTippMitte, 11700, 5760, 855},
    {"Cb11V12", "> <", TauschTippMitte, 12840, 5760, 795},
    {"Cb12V13", "> <", TauschTippMitte, 13980, 5760, 855},
    {"Cb13V14", "> <", TauschTippMitte, 15120, 5760, 855},
    {"Cb14V15", "> <", TauschTippMitte, 16260, 5760, 795},
    {"Cb15V16", "     > ", TauschTipp15, 17340, 5760, 495},
};

// Texts for labels, buttons and tooltips; they hold UTF-8 and are read with QString::fromUtf8.
const char *const Kopfzeile =
    "Mindestens die ADIF-Felder QSO_DATE, CALL, BAND or FREQ, MODE, RST_RCVD, RST_SENT und TIME_ON "
    "sind erforderlich, um ein QSO eindeutig zu definieren.";
const char *const Grenzen =
    "Das QuellLog (TXT-/CSV-/ASCII-Log) darf maximal 65000 Logeinträge mit maximal 225 "
    "verschiedenen ADIF-Feldern haben!";
const char *const Speicherhinweis =
    "Das Ändern der Spaltenüberschriften (ADIF-Felder), das Ändern der Datenfelder sowie das "
    "Vertauschen von Spalten einchließlich das Löschen von Zeilen erfolgt zunächst nur  innerhalb "
    "der Anwendung! Um die Änderung der Quelldaten dauerhaft zu machen, muss die Quelldatei noch als "
    "ASCII-Datei (eine Text-Datei) gespeichert werden. So ist die Log-Datei zu einem späteren "
    "Zeitpunkt weiter zu bearbeiten und ins ADIF-Format zu transformieren.  ";
const char *const Herstellerzeile = "Velmarin Rel. 1.1";

const char *const SelektorTipp = "ADIF-Feld auswählen. Wenn das Feld leer ist, wird die Spalte nicht konvertiert!";
const char *const MarkeTipp = "Wenn aktiviert, kann gesamter Datensatz (die ganze Zeile) gelöscht werden";
const char *const SpalteLoeschenTipp = "Diese Spalte löschen";
const char *const SpalteLoeschenTipp1 =
    "Diese Spalte löschen, die weiter rechts liegenden Spalten werden um eine Spalte nach links verschoben.";
const char *const SpeichernTipp =
    "Geänderte Tabelleneinträge und getauschte/gelöschte Spalten werden intern speichern. Für "
    "dauerhaftes Speichern benutzen Sie anschließend das ASCII-Dateiformat über den Menüeintrag Datei!";

} // namespace

FrmMain::FrmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("   Velmarin"));
    setHauptfenster(this);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    // Every child that sets no font of its own inherits this one, so only the controls that differ
    // set a font.
    client->setFont(vbFont(QStringLiteral("Arial"), 8.25));
    setCentralWidget(client);
    // The client area keeps one size, 19080 by 7260 before conversion; with the size constraint
    // below, the window wraps it exactly.
    client->setFixedSize(twipsToPixels(19080), twipsToPixels(7260));

    // Header, page and footer are built in this order; the footer frames are lowered afterwards,
    // so they sit beneath every control.
    AufbauKopf(client);
    AufbauSeite(client);
    AufbauFuss(client);
    AufbauMenue();

    // The window keeps one size; a minimized window stays minimized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

FrmMain::~FrmMain()
{
    // Clears the registration the constructor made, with the same call.
    setHauptfenster(nullptr);
}

// Builds everything above the page: title and file labels, column paging, the separator choice,
// the selectors and the header-row buttons.
void FrmMain::AufbauKopf(QWidget *client)
{
    Label3 = makeLabel(client, "Label3", QString::fromUtf8(Kopfzeile), 60, 0, 18795, 285);
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label3->setFont(vbFont(QStringLiteral("Arial"), 9.75, true));
    setForeColor(Label3, Dunkelblau);

    Label1 = makeLabel(client, "Label1", QString::fromUtf8(Herstellerzeile), 16740, 0, 2235, 255);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label1->setFont(vbFont(QStringLiteral("Arial Narrow"), 8.25));
    setForeColor(Label1, 0x404040);

    Label6 = makeLabel(client, "Label6", QStringLiteral("Geladene Log-Datei:"), 60, 240, 1755, 195);
    LblLogfile = makeLabel(client, "LblLogfile", QString(), 1800, 240, 16095, 195);
    for (QLabel *label : {Label6, LblLogfile}) {
        label->setFont(vbFont(QStringLiteral("Arial"), 8.25, true));
        setForeColor(label, Dunkelblau);
    }

    // Addresses of the member pointers, so that the loop stores each new button in its own member.
    std::array<QPushButton **, 6> spaltenKnoepfe = {&CbFirstSp, &CbTab10Links, &CbTab1Links,
                                                     &CbTab1Rechts, &CbTab10Rechts, &CbLastSp};
    for (size_t i = 0; i < spaltenKnoepfe.size(); ++i) {
        const Knopf &k = SpaltenBlaettern[i];
        *spaltenKnoepfe[i] = makeButton(client, QLatin1String(k.name), QString::fromUtf8(k.caption),
                                        Hellgelb, k.left, k.top, k.width, 315);
        // The lambda captures i by value, so each button sends its own index.
        connect(*spaltenKnoepfe[i], &QPushButton::clicked, this, [this, i] { SpaltenBlaettern_Click(int(i)); });
    }

    Label2 = makeLabel(client, "Label2", QStringLiteral("Vorhandenen Datensatztrenner auswählen:"),
                       6360, 540, 3675, 195);
    Label2->setFont(vbFont(QStringLiteral("Arial"), 8.25, true));
    setForeColor(Label2, Dunkelblau);

    // NoInsert keeps text typed into the box out of its list of items.
    CbTrenn = newComboBox(client);
    CbTrenn->setObjectName(QStringLiteral("CbTrenn"));
    CbTrenn->setInsertPolicy(QComboBox::NoInsert);
    placeTwips(CbTrenn, 10020, 480, 1815, 315);
    CbTrenn->setFont(vbFont(QStringLiteral("Arial"), 8.25, true));
    setForeColor(CbTrenn, Dunkelblau);
    setBackColor(CbTrenn, 0xFFC0C0);

    // Lbl1SpNr shows the table column in page column 1 and LblAnzSp the column count; the paging
    // rules compare these two captions as texts, so both start as plain numbers.
    Lbl1SpNr = makeLabel(client, "Lbl1SpNr", QStringLiteral("1"), 360, 600, 255, 195);
    Lbl1SpNr->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Lbl1SpNr->setToolTip(QStringLiteral("SpaltenNr in der 1. Spalte"));
    LblAnzSp = makeLabel(client, "LblAnzSp", QStringLiteral("39"), 17940, 600, 255, 195);
    LblAnzSp->setToolTip(QStringLiteral("Anzahl Spalten in Quelldatei"));

    LblADIFVerT = makeLabel(client, "LblADIFVerT", QStringLiteral("ADIF-Ver.:"), 60, 780, 675, 195);
    // Arial is wider here than the font the label was laid out for; the
    // narrow face of the selectors beside it shows the whole caption.
    LblADIFVerT->setFont(vbFont(QStringLiteral("Arial Narrow"), 8.25));
    LblADIFVerT->hide();
    LblADIFVer = makeLabel(client, "LblADIFVer", QString(), 60, 960, 615, 195);
    LblADIFVer->setFont(vbFont(QStringLiteral("Arial"), 8.25, true));
    setForeColor(LblADIFVer, Dunkelblau);
    LblADIFVer->setToolTip(QStringLiteral("Die ADIF-version der momentan geladenen ADI-Datei."));
    LblADIFVer->hide();

    // The selectors fill slots 1 to 15 of CbSp1, one per page column; slot 0 is not set here.
    for (int k = 1; k <= 15; ++k) {
        auto *selektor = new LockableComboBox(client);
        selektor->setObjectName(arrayName("CbSp1", k));
        placeTwips(selektor, seitenSpalteLinks(k), 840, 1215, 345);
        selektor->setFont(vbFont(QStringLiteral("Arial Narrow"), 8.25));
        selektor->setToolTip(QString::fromUtf8(SelektorTipp) + (k == 1 ? QStringLiteral(" ") : QString()));
        setBackColor(selektor, vbWindowBackground);
        selektor->setLocked(true);
        // A selector takes no longer a name than a cell takes text, under the same LogTable limit.
        selektor->lineEdit()->setMaxLength(int(LogTable::MaxZellLaenge));
        // activated is emitted only for a choice made by the user, so filling a selector from code
        // does not call CbSp1_Click.
        connect(selektor, &QComboBox::activated, this, [this, k] { CbSp1_Click(k); });
        CbSp1[k] = selektor;
    }

    // The header-lock button starts in its locked colour with its locked tooltip, matching the
    // selectors, which start locked.
    BtADIFZeileSperrenFrei = makeButton(client, QStringLiteral("BtADIFZeileSperrenFrei"),
                                        QStringLiteral("ADIF-Namen"), KopfGesperrtFarbe, 17940, 840,
                                        1035, 315);
    BtADIFZeileSperrenFrei->setToolTip(KopfGesperrtTippStart());
    connect(BtADIFZeileSperrenFrei, &QPushButton::clicked, this, [this] { BtADIFZeileSperrenFrei_Click(); });

    BtADIFNamenSpeichern = makeButton(client, QStringLiteral("BtADIFNamenSpeichern"),
                                      QStringLiteral("ADIF-N speichern"), Hellgruen, 18240, 300, 735, 495);
    BtADIFNamenSpeichern->setFont(vbFont(QStringLiteral("Arial Narrow"), 8.25));
    BtADIFNamenSpeichern->setToolTip(QStringLiteral("Spaltennamen (ADIF-Namen) speichern"));
    BtADIFNamenSpeichern->hide();
    connect(BtADIFNamenSpeichern, &QPushButton::clicked, this, [this] { BtADIFNamenSpeichern_Click(); });
}

// Builds the page: fifteen rows of sixteen cells with a row mark each, the mark-all control, the
// row-delete button, the record-paging buttons and the last-record label.
void FrmMain::AufbauSeite(QWidget *client)
{
    // Cell txtZ[r][k] is page row r, 1 to 15, in page column k, 0 to 15; row slot 0 of txtZ is not
    // set.
    for (int r = 1; r <= 15; ++r) {
        for (int k = 0; k <= 15; ++k) {
            auto *zelle = newTextBox(client);
            // Names read as txtZ3(0) for row 3, column 0.
            zelle->setObjectName(arrayName(qPrintable(QStringLiteral("txtZ%1").arg(r)), k));
            zelle->setFrame(true);
            if (k == 0) {
                // Column 0 shows the record number: right-aligned, read-only and unable to take
                // focus, so the user cannot edit it.
                placeTwips(zelle, 60, seitenZeileOben(r), 615, 285);
                setBackColor(zelle, vbButtonFace);
                zelle->setAlignment(Qt::AlignRight);
                zelle->setReadOnly(true);
                zelle->setFocusPolicy(Qt::NoFocus);
            } else {
                placeTwips(zelle, seitenSpalteLinks(k), seitenZeileOben(r), 1155, 285);
                setBackColor(zelle, vbWindowBackground);
                // Data cells take text only up to the LogTable cell limit.
                zelle->setMaxLength(int(LogTable::MaxZellLaenge));
            }
            // textChanged, unlike textEdited, also reports the program's own writes.
            connect(zelle, &QLineEdit::textChanged, this, [this, r, k] { txtZ_Change(r, k); });
            txtZ[r][k] = zelle;
        }

        auto *marke = new QCheckBox(client);
        marke->setObjectName(arrayName("CbLM", r));
        // The mark sits at left 17940, in line with LblAnzSp and the header-lock button.
        placeTwips(marke, 17940, seitenZeileOben(r), 255, 255);
        marke->setToolTip(QString::fromUtf8(MarkeTipp));
        setBackColor(marke, vbButtonFace);
        // toggled, unlike clicked, also reports the program's own changes.
        connect(marke, &QCheckBox::toggled, this, [this, r] { CbLM_Click(r); });
        CbLM[r] = marke;
    }

    // The mark-all control is a ClickableLabel under the column of row marks, at the footer's top
    // 5760.
    btLMS = new ClickableLabel(client);
    btLMS->setObjectName(QStringLiteral("btLMS"));
    placeTwips(btLMS, 17940, 5760, 255, 255);
    btLMS->setToolTip(QStringLiteral("Alle Löschmarkierungen setzten/entfernen"));
    setBackColor(btLMS, Rosa);
    connect(btLMS, &ClickableLabel::clicked, this, [this] { btLMS_Click(); });

    // The row-delete button starts hidden.
    BtDelZ = makeButton(client, QStringLiteral("BtDelZ"), QStringLiteral("C"), Rosa, 18300, 3180, 675, 495);
    BtDelZ->setToolTip(QStringLiteral("Markierte Zeilen löschen"));
    BtDelZ->hide();
    connect(BtDelZ, &QPushButton::clicked, this, [this] { BtDelZ_Click(); });

    // Same order as DatensatzBlaettern; each lambda sends its button's index.
    std::array<QPushButton **, 8> datensatzKnoepfe = {&Cb1DS, &Cb100Z, &Cb15Z, &Cb1Z,
                                                      &Cb1W, &Cb15W, &Cb100W, &CbLDS};
    for (size_t i = 0; i < datensatzKnoepfe.size(); ++i) {
        const Knopf &k = DatensatzBlaettern[i];
        *datensatzKnoepfe[i] = makeButton(client, QLatin1String(k.name), QString::fromUtf8(k.caption),
                                          Hellblau, k.left, k.top, k.width, 255);
        (*datensatzKnoepfe[i])->setToolTip(QString::fromUtf8(k.toolTip));
        connect(*datensatzKnoepfe[i], &QPushButton::clicked, this, [this, i] { DatensatzBlaettern_Click(int(i)); });
    }

    // Starts at 0 before any log; saving a page raises it when rows past the last record are
    // stored.
    LblLDSNr = makeLabel(client, "LblLDSNr", QStringLiteral("0"), 60, 5760, 615, 195);
    LblLDSNr->setAlignment(Qt::AlignRight | Qt::AlignTop);
    LblLDSNr->setToolTip(QStringLiteral("Nr des letzten DS"));
}

// Builds the footer: frames around the swap and delete buttons, those buttons, the limits note,
// the save button and the save note.
void FrmMain::AufbauFuss(QWidget *client)
{
    // Label4 is filled from 0 to 14, unlike the other arrays; frame i stands under page column i +
    // 1 and spans 5700 to 6375, enclosing the swap row at 5760 and the delete row at 6060.
    for (int i = 0; i < 15; ++i) {
        auto *rahmen = new QLabel(client);
        rahmen->setObjectName(arrayName("Label4", i));
        rahmen->setFrameShape(QFrame::Box);
        placeTwips(rahmen, seitenSpalteLinks(i + 1), 5700, 1155, 675);
        // lower() puts each frame beneath all its siblings, so the buttons inside it stay visible
        // and clickable.
        rahmen->lower();
        Label4[i] = rahmen;
    }

    // All sixteen entries, 0 to 15, since the swap buttons include the two outer ones.
    for (int k = 0; k <= 15; ++k) {
        const Knopf &t = SpaltenTausch[k];
        CbSwap[k] = makeButton(client, QLatin1String(t.name), QString::fromUtf8(t.caption), Hellgelb,
                               t.left, t.top, t.width, 255);
        CbSwap[k]->setToolTip(QString::fromUtf8(t.toolTip));
        connect(CbSwap[k], &QPushButton::clicked, this, [this, k] { CbV_Click(k); });
    }

    // Delete buttons for page columns 1 to 15; the left edge 1140 + 1140 · (k − 1) is
    // seitenSpalteLinks(k) + 420, so k = 1 sits at 1140, inside the frame of column 1.
    for (int k = 1; k <= 15; ++k) {
        CbCsp[k] = makeButton(client, arrayName("CbCsp", k), QStringLiteral("C"), Rosa,
                              1140 + 1140 * (k - 1), 6060, 315, 255);
        CbCsp[k]->setToolTip(QString::fromUtf8(k == 1 ? SpalteLoeschenTipp1 : SpalteLoeschenTipp));
        connect(CbCsp[k], &QPushButton::clicked, this, [this, k] { CbCsp_Click(k); });
    }

    Label5 = makeLabel(client, "Label5", QString::fromUtf8(Grenzen), 720, 6420, 16215, 255);
    Label5->setFont(vbFont(QStringLiteral("Arial"), 9.75, true));
    setForeColor(Label5, Dunkelblau);

    // The save button stays hidden until txtZ_Change shows it after an edit; BtSpeichern_Click
    // hides it again.
    BtSpeichern = makeButton(client, QStringLiteral("BtSpeichern"),
                             QStringLiteral("Tabelleninhalt wird nur intern gespeichert"), Hellgruen,
                             17820, 6480, 1155, 675);
    BtSpeichern->setToolTip(QString::fromUtf8(SpeichernTipp));
    BtSpeichern->hide();
    connect(BtSpeichern, &QPushButton::clicked, this, [this] { BtSpeichern_Click(); });

    Label7 = makeLabel(client, "Label7", QString::fromUtf8(Speicherhinweis), 60, 6660, 17715, 555);
    Label7->setFont(vbFont(QStringLiteral("Arial Narrow"), 9.75, true));
    Label7->setWordWrap(true);
    Label7->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // 0xC0 in 0x00BBGGRR form is red 0xC0 with no green or blue.
    setForeColor(Label7, 0xC0);
}

namespace {

// The menu "Datei": its entries with their captions, in menu order. What
// each one does, the file commands join to it.
struct MenueEintrag {
    // Pointer to the FrmMain member that receives the action, so one loop fills all eight members.
    QAction *FrmMain::*eintrag;
    const char *name;
    const char *caption;
};
const MenueEintrag DateiMenue[] = {
    {&FrmMain::menADI_open, "menADI_open", "*.ADI-Datei öffnen"},
    {&FrmMain::menASCII_open, "menASCII_open", "*.ASCII-Datei öffnen                      "},
    {&FrmMain::menCSV_open, "menCSV_open", "*.CSV-Datei öffnen"},
    {&FrmMain::menTXT_open, "menTXT_open", "*.TXT-Datei öffnen"},
    {&FrmMain::menADISpeichern, "menADISpeichern", "Daten als ADI-Log abspeichern"},
    {&FrmMain::menASCIIspeichern, "menASCIIspeichern", "Daten als ASCII-Datei abspeichern"},
    {&FrmMain::menCSVSpeichern, "menCSVSpeichern", "Daten als CSV-Log abspeichern"},
    {&FrmMain::menTXTspeichern, "menTXTspeichern", "Daten als TXT-Log abspeichern"},
};

} // namespace

void FrmMain::AufbauMenue()
{
    QMenu *menDatei = menuBar()->addMenu(QStringLiteral("Datei"));
    menDatei->setObjectName(QStringLiteral("menDatei"));
    for (const MenueEintrag &e : DateiMenue) {
        QAction *action = menDatei->addAction(QString::fromUtf8(e.caption));
        action->setObjectName(QLatin1String(e.name));
        // addAction leaves the action owned by the menu; reparenting makes the window own it and
        // delete it.
        action->setParent(this);
        // Stores the action in the member named by the table entry.
        this->*e.eintrag = action;
    }

    // This action sits in the menu bar itself with no menu under it, so a click triggers it
    // directly.
    menADIF_Feld = menuBar()->addAction(QStringLiteral("ADIF-Felder editieren"));
    menADIF_Feld->setObjectName(QStringLiteral("menADIF_Feld"));
    menADIF_Feld->setParent(this);
}

// Marks a cell edit by colouring the cell, setting TabelleGeaendert and showing the save button.
// Drawing code sets TabelleWirdGefuellt around its writes, as BtSpeichern_Click and the column
// commands do, so those writes return here at once; without the flag every redraw would mark the
// whole page as edited.
void FrmMain::txtZ_Change(int zeile, int index)
{
    if (TabelleWirdGefuellt)
        return;
    TabelleGeaendert = true;
    // The cell keeps GeaendertFarbe until a save repaints the page through AlleFelderWeiss.
    setBackColor(txtZ[zeile][index], GeaendertFarbe);
    BtSpeichern->show();
}
