/*
 * Runs the modeless window that edits the shared EditKatalog through a page of 75 slots laid out
 * in three columns of 25. Each slot has a three-state mark and two text boxes. The constructor
 * builds the slots, labels and buttons from fixed tables in twips. lblFFNr holds the first row
 * shown and lblLDS the last row that paging may reach, and the paging handlers read both back as
 * numbers. Loading a built-in list or a file replaces EditKatalog, empties the page and refills it
 * from row 1.
 */
#include "catalogue/FrmADIF.h"

#include "catalogue/BuiltinLists.h"
#include "catalogue/IniFormat.h"
#include "catalogue/Kataloge.h"
#include "platform/AnsiText.h"
#include "platform/Controls.h"
#include "platform/ThreeStateCheckBox.h"
#include "platform/VbColor.h"
#include "table/FrmMain.h"
#include "table/ModMain.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>
#include <new>
#include <utility>

// One list button: its loader and the headline it sets after loading.
struct FeldListeKnopf {
    // Fills EditKatalog with a built-in list; it may also leave a last row in
    // EditKatalogLetzteZeile, which ListeLaden takes over for lblLDS.
    void (*laden)();
    const char *kopf;
    const char *adresse; // where the list is published
};

namespace {

// Turns null by itself once the window is deleted, which is how KatalogFenster reports nullptr and
// KatalogFensterZeigen knows to build a new one.
QPointer<FrmADIF> fenster;

// The design gives the outer size, 17580 x 10000; the frame takes 240 of the
// width and, without a menu bar, 580 of the height.
constexpr int ClientBreite = 17340;
// 10000 - 580 = 9420, as the width is 17580 - 240 = 17340.
constexpr int ClientHoehe = 9420;

// The design caption of both row labels: until something is loaded, the page starts at row 225 and
// a step to the right is refused, as 250 > 225.
constexpr char Entwurfszahl[] = "225";
constexpr quint32 Grau = 0x808080;
constexpr quint32 Blau = 0xC00000;

constexpr char MarkeTipp[] =
    "Wenn aktiviert, wird dieses ADIF-Feld in das Auswahlmenü des Hauptformulars übernommen";
constexpr char Hinweis[] =
    "In dieser Tabelle können maximal 225 verschiedene ADIF-Felder für QSOs zur Verfügung gestellt "
    "und editiert werden. Die Spezifikation z.B. der Version 3.1.4 kennt aber nur 165 ADIF-Felder!   "
    "Angemarkerte Felder werden in alphabetischer Reihenfolge in die DropDown-Felder des "
    "Hauptformulars eingetragen und in der ADIF.ini-Datei zur weiteren Verwendung in späteren "
    "Sitzungen gespeichert. ";
constexpr char LetzteSeite[] = "Sie sind beim letzten Datensatz angekommen.";
constexpr char ErsteSeite[] = "Sie sind beim 1. Datensatz angekommen.";
constexpr char DateiKopf[] = "Folgende ADIF-Felder stehen in der ADIF.ini für QSOs zur Verfügung:";

const FeldListeKnopf Liste10 = {
    ADIFv1Laden,
    "Folgende 42 ADIF-Felder (laut Spezifikation V1.0.0) stehen für QSOs zur Verfügung (vergl.: ",
    "https://www.adif.org/100/ADIF_100.htm"};
const FeldListeKnopf Liste227 = {
    ADIFv227Laden,
    "Folgende 113 ADIF-Felder (laut Spezifikation V2.2.7) stehen für QSOs zur Verfügung (vergl.: ",
    "https://www.adif.org/227/ADIF_227.htm"};
const FeldListeKnopf Liste314 = {
    ADIFv314Laden,
    "Folgende 165 ADIF-Felder (laut Spezifikation V3.1.4) stehen für QSOs zur Verfügung (vergl.: ",
    "https://www.adif.org/314/ADIF_314.htm"};

// Where the slots of one column of the page and their headings stand.
struct SlotSpalte {
    int cb1Links;
    int tfLinks;
    int tfBreite;
    int teLinks;
    int teBreite;
    int label2Links;
    int label3Links;
};
// One entry per page column, in twips. Slot s uses entry s / 25, so slots 0–24 fill the left
// column, 25–49 the middle one and 50–74 the right one.
constexpr SlotSpalte SlotSpalten[3] = {
    {60, 300, 1935, 2280, 3375, 360, 2280},
    {5820, 6060, 1935, 8040, 3435, 6120, 8040},
    {11640, 11880, 1935, 13860, 3375, 11880, 13860},
};

// Rows of a column stand 300 twips apart below a top of 720: slot 27 is the third row of the
// middle column, at 720 + 300 * 2 = 1320.
int slotOben(int s)
{
    return 720 + 300 * (s % FrmADIF::SlotsJeSpalte);
}

// Object names such as "Cb1(3)": the name, then the index in parentheses.
QString arrayName(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &caption, int left, int top,
                  int width, int height)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    placeTwips(label, left, top, width, height);
    return label;
}

// The last row that a loader reported, taken over once: a window opened
// later starts again from its design caption.
QString LetzteZeileUebernehmen(const QString &sonst)
{
    if (EditKatalogLetzteZeile.isEmpty())
        return sonst;
    // The exchange hands back the stored row and empties it in one step, so any later call returns
    // `sonst` until a loader sets it again.
    return std::exchange(EditKatalogLetzteZeile, QString());
}

// A mark read as a number; a mark that a catalogue file may hold besides
// "0", "1" and "2" shows clear, as it offers nothing either.
int MarkeAlsZahl(const QString &Auswahl)
{
    if (Auswahl == QLatin1String("1"))
        return 1;
    if (Auswahl == QLatin1String("2"))
        return 2;
    // Any other text, including the empty mark of a row never filled, gives 0.
    return 0;
}

constexpr char Unlesbar[] = "Die Datei lässt sich nicht lesen.";
constexpr char KeineDatei[] = "Sie ist keine gewöhnliche Datei, sondern ein Ordner, ein Gerät oder eine Pipe.";
constexpr char ZuWenigSpeicher[] = "Dafür reicht der Arbeitsspeicher nicht aus.";
constexpr char NichtsGeladen[] = "Es wurde nichts geladen; die angezeigten ADIF-Felder bleiben unverändert.";
constexpr char LadenTitel[] = "ADIF.INI laden";

void LadefehlerMelden(const QString &datei, const QString &grund, BoxIcon symbol = BoxIcon::Exclamation)
{
    MsgBox(Zeilen({QStringLiteral("Die Datei"), QDir::toNativeSeparators(datei),
                   QStringLiteral("kann nicht geladen werden."), grund, text(NichtsGeladen)}),
           symbol, text(LadenTitel));
}

// Reads a catalogue file whole into a fresh catalogue. A file outside the
// format is refused with a message, so that no half of it ever replaces the
// catalogue being edited. The number of data lines, or -1.
int KatalogDateiLesen(const QString &datei, Katalog &katalog)
{
    const IniDateiInhalt gelesen = IniDateiInhaltLesen(datei);
    if (gelesen.failure != FileFailure::None) {
        // Only a path that is not a regular file gets its own reason; every other failure is
        // reported as unreadable, both with the critical icon.
        const bool keineDatei = gelesen.failure == FileFailure::NotARegularFile;
        LadefehlerMelden(datei, text(keineDatei ? KeineDatei : Unlesbar), BoxIcon::Critical);
        return -1;
    }
    const IniLeseErgebnis ergebnis = IniDateiLesen(gelesen.zeilen, katalog, gelesen.zuLangeZeile);
    if (ergebnis.fehler != IniFehler::Keiner) {
        // A line too long to show is no slip of hand editing.
        LadefehlerMelden(datei, IniFehlerGrund(ergebnis),
                         ergebnis.fehler == IniFehler::ZeileZuLang ? BoxIcon::Critical : BoxIcon::Exclamation);
        return -1;
    }
    // Rows 0 to zeilen - 1 are filled; the caller turns this count into the last row number.
    return ergebnis.zeilen;
}

} // namespace

void KatalogAnbinden(FrmMain &f)
{
    // The lambda drops the triggered flag, as KatalogFensterZeigen takes no argument.
    QObject::connect(f.menADIF_Feld, &QAction::triggered, &f, [] { KatalogFensterZeigen(); });
}

void KatalogFensterZeigen()
{
    // A closed window is discarded; one whose deletion is still pending
    // must not come back with its old page.
    if (fenster && !fenster->isVisible())
        delete fenster;
    // An open window, minimized or not, is restored and brought to the front instead of a second
    // one being opened.
    if (fenster) {
        fenster->setWindowState(fenster->windowState() & ~Qt::WindowMinimized);
        fenster->raise();
        fenster->activateWindow();
        return;
    }
    fenster = new FrmADIF;
    fenster->show();
}

FrmADIF *KatalogFenster()
{
    return fenster;
}

FrmADIF::FrmADIF(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmADIF"));
    // Closing deletes the window, which clears `fenster` so that the next call builds a fresh
    // page.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("   ADIF-Felder editieren"));
    setFont(vbFont(QStringLiteral("Arial"), 8.25));

    AufbauSeite();
    AufbauBeschriftung();
    AufbauKnoepfe();

    // The window keeps one size; a minimized window stays minimized.
    setFixedSize(twipsToPixels(ClientBreite), twipsToPixels(ClientHoehe));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

void FrmADIF::AufbauSeite()
{
    for (int s = 0; s < AnzahlSlots; ++s) {
        const SlotSpalte &spalte = SlotSpalten[s / SlotsJeSpalte];
        const int oben = slotOben(s);

        // The slot widgets are children of the window and go with it; the arrays only hold
        // pointers.
        Cb1[s] = new ThreeStateCheckBox(this);
        Cb1[s]->setObjectName(arrayName("Cb1", s));
        placeTwips(Cb1[s], spalte.cb1Links, oben, 195, 255);
        Cb1[s]->setToolTip(text(MarkeTipp));

        TF[s] = newTextBox(this);
        TF[s]->setObjectName(arrayName("TF", s));
        placeTwips(TF[s], spalte.tfLinks, oben, spalte.tfBreite, 285);

        TE[s] = newTextBox(this);
        TE[s]->setObjectName(arrayName("TE", s));
        placeTwips(TE[s], spalte.teLinks, oben, spalte.teBreite, 285);

        // Tool tips follow the boxes' texts as the mouse moves over them.
        for (QLineEdit *box : {TF[s], TE[s]}) {
            box->setMouseTracking(true);
            // The window sees their events first; eventFilter maps each mouse move back to the
            // slot's index.
            box->installEventFilter(this);
        }
    }
}

void FrmADIF::AufbauBeschriftung()
{
    const QFont ueberschrift = vbFont(QStringLiteral("Arial"), 9.75, true);
    for (int i = 0; i < 3; ++i) {
        const SlotSpalte &spalte = SlotSpalten[i];
        Label2[i] = makeLabel(this, arrayName("Label2", i), QStringLiteral("ADIF-Feld"),
                              spalte.label2Links, 420, spalte.tfBreite - 60, 255);
        Label3[i] = makeLabel(this, arrayName("Label3", i), QStringLiteral("Erklärung"),
                              spalte.label3Links, 420, spalte.teBreite, 255);
        Label2[i]->setFont(ueberschrift);
        Label3[i]->setFont(ueberschrift);
    }

    LblHeadline = makeLabel(this, QStringLiteral("LblHeadline"), QString(), 360, 60, 15015, 285);
    LblHeadline->setFont(ueberschrift);

    lblFFNr = makeLabel(this, QStringLiteral("lblFFNr"), text(Entwurfszahl), 60, 450, 315, 255);
    // lblLDS takes over a last row still pending from a loader, otherwise the design caption.
    lblLDS = makeLabel(this, QStringLiteral("lblLDS"), LetzteZeileUebernehmen(text(Entwurfszahl)), 0,
                       8340, 315, 255);
    for (QLabel *zahl : {lblFFNr, lblLDS}) {
        zahl->setFont(vbFont(QStringLiteral("Arial"), 8.25, true));
        setForeColor(zahl, Grau);
    }

    Label5 = makeLabel(this, QStringLiteral("Label5"), text(Hinweis), 120, 8640, 13335, 735);
    Label5->setFont(ueberschrift);
    Label5->setWordWrap(true);
    Label5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setForeColor(Label5, Blau);
}

namespace {

struct Knopf {
    const char *name;
    const char *caption;
    int left;
    int top;
    int width;
    int height;
    quint32 farbe;
    const char *schrift;
};

constexpr Knopf Knoepfe[] = {
    {"Cb25FelderNachLinks", "<   25 Felder weiter nach links", 360, 8280, 3375, 315, 0x80FFFF, "Arial"},
    {"CbADIFv1", "ADIF-V1.0  laden", 4260, 8280, 1935, 315, 0xFFC0FF, "Arial"},
    {"CbADIFv227", "ADIF-V2.2.7  laden", 6300, 8280, 1935, 315, 0xFF80FF, "Arial"},
    {"CbADIFv314", "ADIF-V3.1.4  laden", 8340, 8280, 1935, 315, 0xFF00FF, "Arial"},
    {"BtOriginalADIFladen", "Aktuelle ADIF.ini laden", 11040, 8280, 2415, 315, 0xFFC0C0, "Arial"},
    {"Cb25FelderNachRechts", "25 Felder weiter nach rechts   >", 13860, 8280, 3375, 315, 0x80FFFF, "Arial"},
    {"btINISpeichern", "Auswahl im Hauptformular aktualisieren und in der ADIF.ini speichern", 13860,
     8640, 3375, 675, 0x80FF80, "Arial Narrow"},
};

} // namespace

void FrmADIF::AufbauKnoepfe()
{
    // In the order of the table of buttons above.
    using Handler = void (FrmADIF::*)();
    // Row i must name the button and handler of row i of Knoepfe; the static_assert checks only
    // that both tables have the same count.
    const std::pair<QPushButton *FrmADIF::*, Handler> knoepfe[] = {
        {&FrmADIF::Cb25FelderNachLinks, &FrmADIF::Cb25FelderNachLinks_Click},
        {&FrmADIF::CbADIFv1, &FrmADIF::CbADIFv1_Click},
        {&FrmADIF::CbADIFv227, &FrmADIF::CbADIFv227_Click},
        {&FrmADIF::CbADIFv314, &FrmADIF::CbADIFv314_Click},
        {&FrmADIF::BtOriginalADIFladen, &FrmADIF::BtOriginalADIFladen_Click},
        {&FrmADIF::Cb25FelderNachRechts, &FrmADIF::Cb25FelderNachRechts_Click},
        {&FrmADIF::btINISpeichern, &FrmADIF::btINISpeichern_Click},
    };
    static_assert(std::size(knoepfe) == std::size(Knoepfe));

    for (std::size_t i = 0; i < std::size(Knoepfe); ++i) {
        const Knopf &k = Knoepfe[i];
        auto *knopf = new GraphicalButton(text(k.caption), this);
        knopf->setObjectName(QLatin1String(k.name));
        knopf->setFont(vbFont(QLatin1String(k.schrift), 9.75, true));
        setBackColor(knopf, k.farbe);
        placeTwips(knopf, k.left, k.top, k.width, k.height);
        // Stores the button in the member the table names, so other code can reach it by that
        // name.
        this->*knoepfe[i].first = knopf;
        const Handler klick = knoepfe[i].second;
        // The handler pointer is captured by value; with `this` as the context object, the
        // connection ends with the window.
        connect(knopf, &QPushButton::clicked, this, [this, klick] { (this->*klick)(); });
    }
}

void FrmADIF::SeiteAnzeigen(qint16 ErsteNr)
{
    // Rows are shown from here until the first row without a field name, so a gap in the catalogue
    // hides every row after it.
    lblFFNr->setText(QString::number(ErsteNr));
    // The table ends at row 225; slots past it stay as emptied.
    for (int s = 0; s < AnzahlSlots; ++s) {
        const int r = ErsteNr + s;
        // The range test comes first, so no row past 225 is ever indexed: from row 200, slots 0–25
        // show rows 200–225, and slot 26 would be row 226 and ends the loop.
        if (r > KatalogLetzteZeile || EditKatalog[std::size_t(r)].Feldname.isEmpty())
            break;
        const KatalogZeile &zeile = EditKatalog[std::size_t(r)];
        Cb1[s]->setValue(MarkeAlsZahl(zeile.Auswahl));
        TF[s]->setText(zeile.Feldname);
        TE[s]->setText(zeile.Erlaeuterung);
    }
}

void FrmADIF::SeiteLeeren()
{
    for (int s = 0; s < AnzahlSlots; ++s) {
        // Called before every refill, because SeiteAnzeigen writes only the slots it reaches and
        // would leave older texts in the rest.
        Cb1[s]->setValue(0);
        TF[s]->clear();
        TE[s]->clear();
    }
}

void FrmADIF::Cb25FelderNachRechts_Click()
{
    // Paging moves by one column of 25, not by a page of 75: from row 1 the page starts at 26 and
    // the old middle column moves to the left. The step is refused once the new first row would
    // pass lblLDS.
    const int n = alsInteger(lblFFNr->text()) + SlotsJeSpalte;
    if (n > alsInteger(lblLDS->text())) {
        MsgBox(text(LetzteSeite));
        return;
    }
    lblFFNr->setText(QString::number(n));
    SeiteLeeren();
    SeiteAnzeigen(qint16(n));
}

void FrmADIF::Cb25FelderNachLinks_Click()
{
    const int f = alsInteger(lblFFNr->text());
    // Only an exact 1 counts as the first page; other steps are clamped to 1, e.g. 10 goes to 1
    // and 51 to 26.
    if (f == 1) {
        MsgBox(text(ErsteSeite));
        return;
    }
    const int n = std::max(f - SlotsJeSpalte, 1);
    lblFFNr->setText(QString::number(n));
    SeiteLeeren();
    SeiteAnzeigen(qint16(n));
}

void FrmADIF::ListeLaden(const FeldListeKnopf &knopf)
{
    // Rows past the new list must not keep an older list's fields.
    EditKatalog = Katalog();
    SeiteLeeren();
    knopf.laden();
    // Keeps the previous last row when the loader left none.
    lblLDS->setText(LetzteZeileUebernehmen(lblLDS->text()));
    SeiteAnzeigen(1);
    // Closes the parenthesis that each list's headline text leaves open after its address.
    LblHeadline->setText(text(knopf.kopf) + QLatin1String(knopf.adresse) + QStringLiteral("):"));
    // From now on the page shows a catalogue instead of the design's rows.
    m_geladen = true;
}

void FrmADIF::CbADIFv1_Click()
{
    ListeLaden(Liste10);
}

void FrmADIF::CbADIFv227_Click()
{
    ListeLaden(Liste227);
}

void FrmADIF::CbADIFv314_Click()
{
    ListeLaden(Liste314);
}

void FrmADIF::BtOriginalADIFladen_Click()
{
    ComDialog.title = QStringLiteral("ADIF.INI laden");
    ComDialog.initialDir = AppPfad;
    ComDialog.filter = QStringLiteral("*.ini (INI-Datei)|*.ini|*.* (alle Dateien)|*.*");
    ComDialog.defaultExt = QStringLiteral("ini");
    ComDialog.fileName = QStringLiteral("ADIF.ini");
    // A cancelled dialog or an empty file name leaves everything as it was.
    if (!dialogs().openFile(ComDialog) || ComDialog.fileName.isEmpty())
        return;
    // The file is read before anything is emptied: a file that cannot be
    // loaded, not even for want of memory, leaves the catalogue and the page
    // as they were.
    Katalog gelesen;
    int zeilen = -1;
    try {
        zeilen = KatalogDateiLesen(ComDialog.fileName, gelesen);
    } catch (const std::bad_alloc &) {
        // Dropping the partly filled catalogue frees its memory before the message is shown;
        // zeilen stays -1, so the return below is taken.
        gelesen = Katalog();
        LadefehlerMelden(ComDialog.fileName, text(ZuWenigSpeicher), BoxIcon::Critical);
    }
    if (zeilen < 0)
        return;
    // The fresh catalogue is empty past the rows read.
    EditKatalog = gelesen;
    SeiteLeeren();
    // Rows 0 to zeilen - 1 were read, so a file whose data lines fill rows 0 to 165 gives 166 and
    // a last row of 165.
    lblLDS->setText(QString::number(zeilen - 1));
    SeiteAnzeigen(1);
    LblHeadline->setText(text(DateiKopf));
    m_geladen = true;
}

void FrmADIF::TF_MouseMove(int Index)
{
    // The tool tip is the box's current text, so a name or description that the box cuts off can
    // still be read in full.
    TF[Index]->setToolTip(TF[Index]->text());
}

void FrmADIF::TE_MouseMove(int Index)
{
    TE[Index]->setToolTip(TE[Index]->text());
}

bool FrmADIF::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        // Every slot is compared on each move; only the box that matches gets its tool tip
        // refreshed.
        for (int s = 0; s < AnzahlSlots; ++s) {
            if (watched == TF[s])
                TF_MouseMove(s);
            else if (watched == TE[s])
                TE_MouseMove(s);
        }
    }
    // The event is passed on, so the boxes still get their mouse moves.
    return QWidget::eventFilter(watched, event);
}
