#include "logfiles/TextLogReader.h"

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

// The lines of a text log that hold records, with their line numbers in the
// file for the messages. Empty lines are no record and are left out. The
// lines stay bytes until they are split, so a full log is held only once
// beside the table it fills.
struct TextLogInhalt {
    AnsiLines datei;
    QList<qsizetype> zeilenDerDatei; // index of each record line in the file

    qsizetype anzahl() const { return zeilenDerDatei.size(); }
    QString zeile(qsizetype i) const { return datei.line(zeilenDerDatei.at(i)); }
    qsizetype laenge(qsizetype i) const { return datei.length(zeilenDerDatei.at(i)); }
    int nummer(qsizetype i) const { return int(zeilenDerDatei.at(i) + 1); }
};

void Ablehnen(const QString &datei, const QString &grund, const QString &titel = LadenAbgebrochen)
{
    MsgBox(Zeilen({QStringLiteral("Die Datei"), datei, grund, QStringLiteral("Vorgang wird abgebrochen!")}),
           BoxIcon::Critical, titel);
}

void DatensatzZeilenSuchen(TextLogInhalt &inhalt)
{
    for (qsizetype i = 0; i < inhalt.datei.count(); ++i)
        if (inhalt.datei.length(i) > 0)
            inhalt.zeilenDerDatei << i;
}

// How many of the lines fit into LogTab, from row 0 or 1 to row 65000.
qsizetype PlatzInLogTab(const TextLogInhalt &inhalt, int ersteZeile)
{
    return qMin<qsizetype>(inhalt.anzahl(), LogTable::LetzteZeile + 1 - ersteZeile);
}

// Reads the file and refuses what cannot become a log, before anything of
// the loaded log changes.
bool TextLogLesen(const QString &datei, TextLogInhalt &inhalt)
{
    if (!inhalt.datei.read(datei)) {
        Ablehnen(datei, QStringLiteral("kann nicht geöffnet oder gelesen werden."));
        return false;
    }
    DatensatzZeilenSuchen(inhalt);
    if (inhalt.anzahl() == 0) {
        Ablehnen(datei, QStringLiteral("enthält keine Datensätze."));
        return false;
    }
    const qsizetype gelesenBis = PlatzInLogTab(inhalt, IstKopfzeile(inhalt.zeile(0)) ? 0 : 1);
    for (qsizetype i = 0; i < gelesenBis; ++i) {
        if (inhalt.laenge(i) > MaxZeilenLaenge) {
            Ablehnen(datei, QStringLiteral("enthält in Zeile %1 mehr als %2 Zeichen.")
                                .arg(inhalt.nummer(i)).arg(MaxZeilenLaenge));
            return false;
        }
    }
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

    // 1. The first two lines; a log of one line is compared with itself.
    const QString zeile1 = inhalt.zeile(0);
    const QString zeile2 = inhalt.anzahl() > 1 ? inhalt.zeile(1) : zeile1;

    // 2.
    Trennzeichen = TrennzeichenErmitteln(zeile1, zeile2);

    // 3.
    if (Trennzeichen.isEmpty())
        Trennzeichen = TrennzeichenErfragen();

    // 4.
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
    // 5.
    f.LblLogfile->setText(datei);
    // 6.
    f.LblAnzSp->setText(QString::number(spalten));
    // 7.
    LogTab.clear();
    // 8.
    const int ersteZeile = IstKopfzeile(zeile1) ? 0 : 1;
    // 9.
    const int letzteZeile = ZeilenEintragen(inhalt, zeichen, spalten, ersteZeile);
    // 10.
    f.LblLDSNr->setText(QString::number(letzteZeile));
    // 11.
    f.Lbl1SpNr->setText(QStringLiteral("1"));
    // 12.
    TabelleAnzeigen(1, 1);
}
