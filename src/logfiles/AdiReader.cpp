#include "logfiles/AdiReader.h"

#include "logfiles/AdiTags.h"
#include "platform/AnsiText.h"
#include "platform/Dialogs.h"
#include "table/FrmMain.h"
#include "table/ModMain.h"

#include <QFile>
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

// The whole file as one text: tags and values may cross line ends, and the
// length of a value counts them. Windows-1252 gives one character per byte.
bool TextLesen(const QString &datei, QString &text)
{
    QFile file(datei);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    text = fromAnsi(bytes);
    return true;
}

// Reads the file and refuses what is no ADI file, before anything of the
// loaded log changes. `anfang` is where the records begin.
bool ADIDateiLesen(const QString &datei, QString &text, qsizetype &anfang)
{
    if (!TextLesen(datei, text)) {
        Ablehnen(datei, QStringLiteral("kann nicht geöffnet oder gelesen werden."));
        return false;
    }
    anfang = ADIDatenAnfang(text);
    if (anfang < 0) {
        Ablehnen(datei, QStringLiteral("ist keine ADI-Datei: das Ende des Dateikopfs <EOH> fehlt."));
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
    // 1.
    f.LblLogfile->setText(Datei);
    // 2.
    LogTab.clear();
    ADIFeldliste.clear();
    // 3. The header, for its version.
    VersionZeigen(f, ADIVersion(text, anfang));
    // 4. The names of the records that fit into LogTab.
    const ADIUebersicht uebersicht = ADIUebersichtLesen(text, anfang, MaxNamen, MaxDatensaetze);
    ADIFeldliste = uebersicht.namen;
    // 5.
    NamenEintragen(f);
    // 6.
    f.Lbl1SpNr->setText(QStringLiteral("1"));
    TabelleAnzeigen(1, 1);
    // 7.
    WerteEintragen(text, anfang);
    // 8. LetzterDS stays within LogTab.
    f.LblLDSNr->setText(QString::number(std::min(uebersicht.datensaetze, MaxDatensaetze) + 1));
    // 9.
    TabelleWirdGefuellt = true;
    TabelleAnzeigen(1, 1);
    TabelleWirdGefuellt = false;
    // 10.
    AbschlussMelden(Datei, uebersicht);
}
