#include "logfiles/TextLogReader.h"

#include "logfiles/FileCommands.h"
#include "logfiles/TextLogFormat.h"
#include "platform/AnsiText.h"
#include "platform/Dialogs.h"
#include "table/FrmMain.h"
#include "table/ModMain.h"

#include <QComboBox>
#include <QLabel>

namespace {

const QString LadenAbgebrochen = QStringLiteral("Laden der Rohdaten abgebrochen");
const QString TrennzeichenTitel = QStringLiteral("Datensatz-Trennzeichen");

// The lines of a text log that hold records. Empty lines are no record and
// are left out, and no more lines are kept than fill LogTab with one to
// spare, which tells that the log does not fit. The lines stay bytes until
// they are split, so a full log is held only once beside the table it fills.
struct TextLogInhalt {
    AnsiLines datei;

    qsizetype anzahl() const { return datei.count(); }
    QString zeile(qsizetype i) const { return datei.line(i); }
    qsizetype laenge(qsizetype i) const { return datei.length(i); }
    int nummer(qsizetype i) const { return int(datei.number(i)); }
};
// Rows 0 to 65000, and one line more.
constexpr qsizetype GenugZeilen = LogTable::LetzteZeile + 2;

void Ablehnen(const QString &datei, const QString &grund, const QString &titel = LadenAbgebrochen)
{
    MsgBox(Zeilen({QStringLiteral("Die Datei"), datei, grund, QStringLiteral("Vorgang wird abgebrochen!")}),
           BoxIcon::Critical, titel);
}

// How many of the lines fit into LogTab, from row 0 or 1 to row 65000.
qsizetype PlatzInLogTab(const TextLogInhalt &inhalt, int ersteZeile)
{
    return qMin<qsizetype>(inhalt.anzahl(), LogTable::LetzteZeile + 1 - ersteZeile);
}

bool ZeileZuLang(const QString &datei, const TextLogInhalt &inhalt, qsizetype i)
{
    if (inhalt.laenge(i) <= MaxZeilenLaenge)
        return false;
    Ablehnen(datei, QStringLiteral("enthält in Zeile %1 mehr als %2 Zeichen.")
                        .arg(inhalt.nummer(i))
                        .arg(MaxZeilenLaenge));
    return true;
}

// Reads the file and refuses what cannot become a log, before anything of
// the loaded log changes. Lengths are tested on the bytes, before a line
// becomes text: a file of one huge line is refused in the memory it takes.
bool TextLogLesen(const QString &datei, TextLogInhalt &inhalt)
{
    if (!inhalt.datei.read(datei, GenugZeilen, AnsiLines::EmptyLines::Skip)) {
        Ablehnen(datei, inhalt.datei.failure() == FileFailure::NotARegularFile
                            ? KeineGewoehnlicheDatei
                            : QStringLiteral("kann nicht geöffnet oder gelesen werden."));
        return false;
    }
    if (inhalt.anzahl() == 0) {
        Ablehnen(datei, QStringLiteral("enthält keine Datensätze."));
        return false;
    }
    if (ZeileZuLang(datei, inhalt, 0))
        return false;
    const qsizetype gelesenBis = PlatzInLogTab(inhalt, IstKopfzeile(inhalt.zeile(0)) ? 0 : 1);
    for (qsizetype i = 1; i < gelesenBis; ++i)
        if (ZeileZuLang(datei, inhalt, i))
            return false;
    return true;
}

QString TrennzeichenErfragen()
{
    QComboBox *CbTrenn = Hauptfenster().CbTrenn;
    CbTrenn->setEditText(QString());
    CbTrenn->setFocus();
    return InputBox(QStringLiteral("Bitte geben Sie den aktuellen Datensatztrenner in das hellblaue Feld ein."),
                    TrennzeichenTitel, QString());
}

bool TrennzeichenPruefen(const QString &datei)
{
    if (Trennzeichen.isEmpty()) {
        MsgBox(Zeilen({QStringLiteral("Sorry, kein Trennzeichen erkannt."), QStringLiteral("Vorgang wird abgebrochen!")}),
               BoxIcon::Critical, TrennzeichenTitel);
        return false;
    }
    // A longer separator would be counted one way in line 1 and searched
    // another way in the records; such a log cannot be split sensibly.
    if (Trennzeichen.size() > 1) {
        Ablehnen(datei, QStringLiteral("wird nicht geladen: das Trennzeichen \"%1\" ist länger als ein Zeichen.")
                            .arg(Trennzeichen),
                 TrennzeichenTitel);
        return false;
    }
    return true;
}

void RekordgrenzeMelden()
{
    MsgBox(Zeilen({QStringLiteral("Die maximale Anzahl von 65000 Datensätze"),
                   QStringLiteral("wurde geladen. Weitere Datensätze können"),
                   QStringLiteral("nicht mehr verarbeitet werden und werden"),
                   QStringLiteral("daher abgeschnitten!")}),
           BoxIcon::Critical, LadenAbgebrochen);
}

// Fills LogTab from row `ersteZeile` on; the number of the last row filled.
int ZeilenEintragen(const TextLogInhalt &inhalt, QChar zeichen, int spalten, int ersteZeile)
{
    const qsizetype anzahl = PlatzInLogTab(inhalt, ersteZeile);
    int r = ersteZeile;
    for (qsizetype i = 0; i < anzahl; ++i, ++r) {
        QStringList zellen = ZeileTeilen(inhalt.zeile(i), zeichen, spalten);
        zellen.prepend(QString::number(r));
        LogTab.setRow(r, zellen);
    }
    // Only a log that really loses records hears about the cap.
    if (anzahl < inhalt.anzahl())
        RekordgrenzeMelden();
    return r - 1;
}

} // namespace

QString TrennzeichenErmitteln(const QString &Zeile1, const QString &Zeile2)
{
    Trennzeichen = TrennzeichenFinden(Zeile1, Zeile2);
    Hauptfenster().CbTrenn->setEditText(TrennzeichenAnzeige(Trennzeichen));
    return Trennzeichen;
}

void TextLogLaden(const QString &datei)
{
    TextLogInhalt inhalt;
    if (!TextLogLesen(datei, inhalt))
        return;

    // A log of one line is compared with itself.
    const QString zeile1 = inhalt.zeile(0);
    const QString zeile2 = inhalt.anzahl() > 1 ? inhalt.zeile(1) : zeile1;
    Trennzeichen = TrennzeichenErmitteln(zeile1, zeile2);
    if (Trennzeichen.isEmpty())
        Trennzeichen = TrennzeichenErfragen();
    if (!TrennzeichenPruefen(datei))
        return;
    const QChar zeichen = Trennzeichen.at(0);
    const int spalten = SpaltenZaehlen(zeile1, zeichen);
    if (spalten > MaxSpalten) {
        Ablehnen(datei, QStringLiteral("hat in Zeile %1 %2 Spalten; erlaubt sind höchstens %3.")
                            .arg(inhalt.nummer(0)).arg(spalten).arg(MaxSpalten));
        return;
    }

    FrmMain &f = Hauptfenster();
    f.LblLogfile->setText(datei);
    f.LblAnzSp->setText(QString::number(spalten));
    LogTab.clear();
    const int ersteZeile = IstKopfzeile(zeile1) ? 0 : 1;
    const int letzteZeile = ZeilenEintragen(inhalt, zeichen, spalten, ersteZeile);
    f.LblLDSNr->setText(QString::number(letzteZeile));
    f.Lbl1SpNr->setText(QStringLiteral("1"));
    TabelleAnzeigen(1, 1);
}
