#include "logfiles/AdiReader.h"

#include "logfiles/AdiTags.h"
#include "logfiles/FileCommands.h"
#include "platform/AnsiText.h"
#include "platform/Dialogs.h"
#include "platform/RegularFile.h"
#include "table/FrmMain.h"
#include "table/ModMain.h"

#include <QLabel>

QStringList ADIFeldliste;

namespace {

const QString Abgebrochen = QStringLiteral("Laden der ADI-Datei abgebrochen");
const QString Unvollstaendig = QStringLiteral("ADI-Datei einlesen");

// Row 1 holds the names, so the records fill rows 2 to 65000.
constexpr qsizetype MaxDatensaetze = LogTable::LetzteZeile - 1;
constexpr int MaxNamen = LogTable::LetzteSpalte;
// The surplus names a message lists before it only counts the rest.
constexpr int GezeigteNamen = 10;

void Ablehnen(const QString &datei, const QString &grund)
{
    MsgBox(Zeilen({QStringLiteral("Die Datei"), datei, grund, QStringLiteral("Vorgang wird abgebrochen!")}),
           BoxIcon::Critical, Abgebrochen);
}

// Reads the file and refuses what is no ADI file, before anything of the
// loaded log changes. The whole file becomes one text, since tags and values
// may cross line ends and a length counts them; Windows-1252 gives one
// character per byte. The test whether it is an ADI file runs on the bytes
// first, so that a large file of something else is refused in the memory it
// takes. `anfang` is where the records begin.
bool ADIDateiLesen(const QString &datei, QString &text, qsizetype &anfang)
{
    FileBytes gelesen = readRegularFile(datei);
    if (gelesen.failure == FileFailure::NotARegularFile) {
        Ablehnen(datei, KeineGewoehnlicheDatei);
        return false;
    }
    if (gelesen.failure != FileFailure::None) {
        Ablehnen(datei, QStringLiteral("kann nicht geöffnet oder gelesen werden."));
        return false;
    }
    const QString keineADIDatei =
        QStringLiteral("ist keine ADI-Datei: sie enthält weder das Ende des Dateikopfs <EOH> noch ein ADIF-Feld.");
    if (ADIDatenAnfang(QLatin1StringView(gelesen.bytes)) < 0) {
        Ablehnen(datei, keineADIDatei);
        return false;
    }
    text = fromAnsi(gelesen.bytes);
    gelesen.bytes.clear();
    anfang = ADIDatenAnfang(text);
    if (anfang < 0) {
        Ablehnen(datei, keineADIDatei);
        return false;
    }
    return true;
}

void VersionZeigen(FrmMain &f, const std::optional<QString> &version)
{
    if (!version)
        return;
    f.LblADIFVer->setText(*version);
    f.LblADIFVer->show();
    f.LblADIFVerT->show();
}

void NamenEintragen(FrmMain &f)
{
    QStringList zeile{QString()};
    zeile << ADIFeldliste;
    LogTab.setRow(1, zeile);
    f.LblAnzSp->setText(QString::number(ADIFeldliste.size()));
}

// Each name stands once in the list, so its first column is its only one.
// Names beyond the table's columns have none.
QHash<QStringView, int> SpaltenDerNamen(qint16 anzahlSpalten)
{
    QHash<QStringView, int> spalten;
    for (qsizetype k = 0; k < ADIFeldliste.size() && k < anzahlSpalten; ++k)
        spalten.insert(ADIFeldliste.at(k), int(k + 1));
    return spalten;
}

// A record is collected whole and stored as one row; a log of 65000 records
// would otherwise rebuild every row once for each of its values.
void WerteEintragen(QStringView text, qsizetype anfang)
{
    const qint16 anzahlSpalten = AnzahlSpaltenLesen();
    const QHash<QStringView, int> spalten = SpaltenDerNamen(anzahlSpalten);
    QStringList datensatz;
    qsizetype nummer = 0;
    const auto ablegen = [&] {
        if (nummer >= 1 && nummer <= MaxDatensaetze)
            LogTab.setRow(int(nummer + 1), datensatz);
    };
    ADIDatensaetzeLesen(text, anfang, [&](qsizetype tagNummer, const AdiTag &tag) {
        if (tagNummer != nummer) {
            ablegen();
            nummer = tagNummer;
            datensatz = QStringList(anzahlSpalten + 1);
        }
        ADIWertEintragen(datensatz, spalten, tag.name, tag.wert);
    });
    ablegen();
}

QString NamenAufzaehlen(const QStringList &namen)
{
    QString text = namen.mid(0, GezeigteNamen).join(QLatin1String(", "));
    if (namen.size() > GezeigteNamen)
        text += QStringLiteral(" und %1 weitere").arg(namen.size() - GezeigteNamen);
    return text;
}

// What did not fit into LogTab, one sentence a line; empty when all did.
QStringList Kuerzungen(const ADIUebersicht &uebersicht)
{
    QStringList zeilen;
    if (!uebersicht.ohneSpalte.isEmpty())
        zeilen << QStringLiteral("Sie enthält %1 verschiedene Feldnamen, die Tabelle hat Platz für %2.")
                      .arg(uebersicht.namen.size() + uebersicht.ohneSpalte.size())
                      .arg(MaxNamen)
               << QStringLiteral("Nicht eingelesen wurden die Werte der Felder %1.")
                      .arg(NamenAufzaehlen(uebersicht.ohneSpalte));
    const qsizetype verworfen = uebersicht.datensaetze - MaxDatensaetze;
    if (verworfen > 0)
        zeilen << QStringLiteral("Sie enthält %1 Datensätze, die Tabelle hat Platz für %2.")
                      .arg(uebersicht.datensaetze)
                      .arg(MaxDatensaetze)
               << (verworfen == 1 ? QStringLiteral("Der letzte Datensatz wurde nicht eingelesen.")
                                  : QStringLiteral("Die letzten %1 Datensätze wurden nicht eingelesen.")
                                        .arg(verworfen));
    return zeilen;
}

// A log that lost data is not reported as read successfully.
void AbschlussMelden(const QString &datei, const ADIUebersicht &uebersicht)
{
    const QStringList kuerzungen = Kuerzungen(uebersicht);
    if (kuerzungen.isEmpty()) {
        MsgBox(QStringLiteral("Die ADI-Datei wurde erfolgreich eingelesen."));
        return;
    }
    MsgBox(Zeilen(QStringList{QStringLiteral("Die ADI-Datei"), datei,
                              QStringLiteral("wurde eingelesen, aber nicht vollständig:")}
                  + kuerzungen),
           BoxIcon::Exclamation, Unvollstaendig);
}

} // namespace

void ADIWertEintragen(QStringList &datensatz, const QHash<QStringView, int> &spalten, QStringView Feld,
                      QStringView Wert)
{
    // A later tag of the same name overwrites the earlier one.
    const auto spalte = spalten.constFind(Feld);
    if (spalte != spalten.cend())
        datensatz[*spalte] = Wert.toString();
}

void ADIDateiLaden(const QString &Datei)
{
    QString text;
    qsizetype anfang = 0;
    if (!ADIDateiLesen(Datei, text, anfang))
        return;

    FrmMain &f = Hauptfenster();
    f.LblLogfile->setText(Datei);
    LogTab.clear();
    ADIFeldliste.clear();
    VersionZeigen(f, ADIVersion(text, anfang));
    // Only the names of the records that fit into LogTab get a column.
    const ADIUebersicht uebersicht = ADIUebersichtLesen(text, anfang, MaxNamen, MaxDatensaetze);
    ADIFeldliste = uebersicht.namen;
    NamenEintragen(f);
    f.Lbl1SpNr->setText(QStringLiteral("1"));
    TabelleAnzeigen(1, 1);
    WerteEintragen(text, anfang);
    // LetzterDS stays within LogTab.
    f.LblLDSNr->setText(QString::number(std::min(uebersicht.datensaetze, MaxDatensaetze) + 1));
    TabelleWirdGefuellt = true;
    TabelleAnzeigen(1, 1);
    TabelleWirdGefuellt = false;
    AbschlussMelden(Datei, uebersicht);
}
