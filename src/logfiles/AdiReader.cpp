#include "logfiles/AdiReader.h"

#include "logfiles/AdiTags.h"
#include "platform/AnsiBytes.h"
#include "platform/AnsiText.h"
#include "platform/RegularFile.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <optional>
#include <span>
#include <vector>

namespace {

const QString Abgebrochen = QStringLiteral("Laden der ADI-Datei abgebrochen");
const QString Unvollstaendig = QStringLiteral("ADI-Datei einlesen");

// Row 1 holds the names, so the records fill rows 2 to 65000.
constexpr qsizetype MaxDatensaetze = LogTable::LetzteZeile - 1;
constexpr int MaxNamen = LogTable::LetzteSpalte;
// The longest name or value a log may hold, in characters, which in the
// file are as many bytes. Real logs stay far below it, even with long notes
// over many lines; a text box breaks at some hundred million characters and
// is slow to draw long before. The text reader takes values as long.
constexpr qsizetype MaxLaenge = LogTable::MaxZellLaenge;

// The surplus names a message lists before it only counts the rest.
constexpr int GezeigteNamen = 10;
// A name longer than this is cut in a message: a box lays out its whole text,
// and ten names of a million characters would hold the program for a minute.
constexpr qsizetype GezeigteLaenge = 100;

LogGelesen Ablehnen(const QString &datei, const QString &grund)
{
    return Abgelehnt(datei, grund, Abgebrochen);
}

std::optional<QString> VersionLesen(AdiBytes &bytes, const std::optional<AdiTagStelle> &tag)
{
    if (!tag)
        return std::nullopt;
    QByteArray wert;
    bytes.appendTo(wert, tag->wertVon, tag->wertBis);
    return fromAnsi(wert);
}

QString UeberlaengeGrund(const QString &wo, const char *was)
{
    return QStringLiteral("enthält %1 %2 mit mehr als %3 Zeichen.")
        .arg(wo, QString::fromUtf8(was), ZahlImText(MaxLaenge));
}

// Bytes gathered for a row. A record has some hundred values, each a few
// bytes long, so room is made without the checks of a QByteArray; it is kept
// from one record to the next. Some spare bytes at the end let a value be
// copied a word at a time.
class Zeilenpuffer {
public:
    static constexpr qsizetype Reserve = 8;

    char *anhaengen(qsizetype anzahl)
    {
        if (m_groesse + anzahl + Reserve > qsizetype(m_bytes.size()))
            m_bytes.resize(size_t(std::max(m_groesse + anzahl + Reserve, 2 * qsizetype(m_bytes.size()))));
        char *platz = m_bytes.data() + m_groesse;
        m_groesse += anzahl;
        return platz;
    }
    // Gives back the end of the room last made, which was not needed.
    void zurueckgeben(qsizetype anzahl) { m_groesse -= anzahl; }
    const char *daten() const { return m_bytes.data(); }
    QByteArrayView bytes() const { return QByteArrayView(m_bytes.data(), m_groesse); }
    qsizetype groesse() const { return m_groesse; }
    void leeren() { m_groesse = 0; }

private:
    std::vector<char> m_bytes;
    qsizetype m_groesse = 0;
};

// Copies a short value a word at a time, into and out of a Zeilenpuffer,
// whose spare bytes take what goes past its end.
char *WortweiseKopieren(const char *von, qsizetype anzahl, char *nach)
{
    for (qsizetype i = 0; i < anzahl; i += 8)
        qToUnaligned(qFromUnaligned<quint64>(von + i), nach + i);
    return nach + anzahl;
}

// One record as its values arrive, in UTF-8. Records name their fields in
// the order of the columns, as a log written in its own column order does:
// then the bytes gathered are the packed row as LogTab keeps it, and only a
// value that comes out of that order makes the row be packed anew.
class ADIDatensatz {
public:
    // A later tag of the same name overwrites the earlier one; gives whether
    // there was one. Values in the order of the columns hold each field once.
    bool wert(int spalte, AdiBytes &bytes, const AdiTagStelle &tag)
    {
        bool schonDa = false;
        if (m_geordnet && spalte > m_letzte) {
            std::fill_n(m_bytes.anhaengen(spalte - m_letzte), spalte - m_letzte, LogTable::Zelltrenner);
        } else {
            m_geordnet = false;
            schonDa = m_zellen[spalte].laenge >= 0;
        }
        const qsizetype von = m_bytes.groesse();
        // Room for the longest UTF-8, three bytes a byte, saves counting first.
        for (qsizetype pos = tag.wertVon; pos < tag.wertBis;) {
            const QByteArrayView stueck = bytes.piece(pos, tag.wertBis);
            char *platz = m_bytes.anhaengen(3 * stueck.size());
            m_bytes.zurueckgeben(platz + 3 * stueck.size() - ansiToUtf8(stueck, platz));
            pos += stueck.size();
        }
        m_zellen[spalte] = {von, m_bytes.groesse() - von};
        m_letzte = std::max(m_letzte, spalte);
        return schonDa;
    }

    void ablegen(LogTable &tabelle, int zeile)
    {
        if (m_geordnet) {
            tabelle.setPackedRow(zeile, m_bytes.bytes());
        } else {
            m_gepackt.leeren();
            char *aus = m_gepackt.anhaengen(m_bytes.groesse() + m_letzte);
            for (int k = 0; k <= m_letzte; ++k) {
                if (k > 0)
                    *aus++ = LogTable::Zelltrenner;
                aus = WortweiseKopieren(m_bytes.daten() + m_zellen[k].von, std::max<qsizetype>(m_zellen[k].laenge, 0),
                                        aus);
            }
            m_gepackt.zurueckgeben(m_gepackt.daten() + m_gepackt.groesse() - aus);
            tabelle.setPackedRow(zeile, m_gepackt.bytes());
        }
        std::fill(m_zellen.begin(), m_zellen.begin() + m_letzte + 1, Zelle());
        m_letzte = 0;
        m_geordnet = true;
        m_bytes.leeren();
    }

private:
    struct Zelle {
        qsizetype von = 0;
        qsizetype laenge = -1; // -1: no value in this record
    };
    Zeilenpuffer m_bytes;
    Zeilenpuffer m_gepackt;
    std::array<Zelle, LogTable::LetzteSpalte + 1> m_zellen{};
    int m_letzte = 0;
    bool m_geordnet = true;
};

// The records that hold a field more than once. The later value wins, but a
// record that ran into the next one when its <EOR> was lost looks just so,
// and the user is told.
struct Mehrfachfelder {
    qsizetype datensaetze = 0; // how many records hold a field more than once
    qsizetype erster = 0;      // the first of them
    int ersteSpalte = 0;       // the column of the field it held twice first

    void merken(qsizetype nummer, int spalte)
    {
        if (gezaehlt == nummer)
            return;
        gezaehlt = nummer;
        if (datensaetze++ == 0) {
            erster = nummer;
            ersteSpalte = spalte;
        }
    }

private:
    qsizetype gezaehlt = 0; // the last record counted
};

// Stores the value of a field tag in the column of its name; nothing when
// the name has no column.
void ADIWertEintragen(ADIDatensatz &datensatz, ADISpalten &spalten, qsizetype nummer, AdiBytes &bytes,
                      const AdiTagStelle &tag, Mehrfachfelder &mehrfach)
{
    const int spalte = spalten.spalte(nummer, bytes.range(tag.nameVon, tag.nameBis));
    if (spalte > 0 && datensatz.wert(spalte, bytes, tag))
        mehrfach.merken(nummer, spalte);
}

// What reading the records found besides their values.
struct Befund {
    qsizetype datensaetze = 0; // every record of the file, also those beyond the table
    bool feldGelesen = false;  // whether the records hold a field tag at all
    // The first record with a name or a value longer than MaxLaenge; 0 for none.
    qsizetype ueberlang = 0;
    bool ueberlangerName = false;
    Mehrfachfelder mehrfach;
    // The record the file ends inside of, cut short; 0 for none.
    qsizetype abgeschnitten = 0;
    bool wertZuKurz = false; // its last value too

};

// Reads the records into `tabelle`, record n into row n + 1, and gives each
// name its column on first sight. After a name or a value that is too long
// nothing more is stored, as the file will be refused.
Befund WerteEintragen(AdiBytes &bytes, qsizetype anfang, ADISpalten &spalten, LogTable &tabelle)
{
    Befund befund;
    ADIDatensatz datensatz;
    qsizetype aktuell = 0;
    const auto ablegen = [&] {
        if (aktuell >= 1 && aktuell <= MaxDatensaetze && befund.ueberlang == 0)
            datensatz.ablegen(tabelle, int(aktuell + 1));
    };
    const ADIDatensaetze gelesen = ADIDatensaetzeLesen(bytes, anfang, [&](qsizetype nummer, const AdiTagStelle &tag) {
        befund.feldGelesen = true;
        if (befund.ueberlang > 0)
            return;
        // Tested on the bytes, before anything is copied.
        const bool nameZuLang = tag.nameBis - tag.nameVon > MaxLaenge;
        if (nameZuLang || tag.wertBis - tag.wertVon > MaxLaenge) {
            befund.ueberlang = nummer;
            befund.ueberlangerName = nameZuLang;
            return;
        }
        // Records beyond the table are only counted.
        if (nummer > MaxDatensaetze)
            return;
        if (nummer != aktuell) {
            ablegen();
            aktuell = nummer;
        }
        ADIWertEintragen(datensatz, spalten, nummer, bytes, tag, befund.mehrfach);
    });
    ablegen();
    befund.datensaetze = gelesen.anzahl;
    // A cut record beyond the table was not kept, and is told of as such.
    if (gelesen.letzterAbgeschnitten && gelesen.anzahl <= MaxDatensaetze) {
        befund.abgeschnitten = gelesen.anzahl;
        befund.wertZuKurz = gelesen.letzterWertZuKurz;
    }
    return befund;
}

// The names row, row 1, is known only once the last record has been read.
void NamenEintragen(LogTable &tabelle, const ADISpalten &spalten)
{
    LogTable::PackedCells zellen;
    zellen[0] = QByteArrayView();
    const qsizetype anzahl = spalten.namen().size();
    for (qsizetype k = 0; k < anzahl; ++k)
        zellen[k + 1] = spalten.namen().at(k);
    tabelle.setAnsiRow(1, std::span(zellen.data(), size_t(anzahl + 1)));
}

QStringList AlsText(const QList<QByteArray> &namen)
{
    QStringList text;
    text.reserve(namen.size());
    for (const QByteArray &name : namen)
        text << fromAnsi(name);
    return text;
}

// A name cut to a length a box can show.
QString Gezeigt(const QString &name)
{
    return name.size() > GezeigteLaenge ? name.left(GezeigteLaenge) + QChar(0x2026) : name;
}

// The names listed, each cut to a length a box can show, and how many more
// there are.
QString NamenAufzaehlen(const QStringList &genannt, qsizetype anzahl)
{
    QStringList namen;
    for (const QString &name : genannt)
        namen << Gezeigt(name);
    QString text = namen.join(QLatin1String(", "));
    if (anzahl > genannt.size())
        text += QStringLiteral(" und %1 weitere").arg(anzahl - genannt.size());
    return text;
}

// Values that a later one of the same field replaced.
QStringList MehrfachfelderNennen(const ADISpalten &spalten, const Mehrfachfelder &mehrfach)
{
    if (mehrfach.datensaetze == 0)
        return {};
    const QString feld = Gezeigt(fromAnsi(spalten.namen().at(mehrfach.ersteSpalte - 1)));
    const QString fehlendesEnde = QStringLiteral("Fehlt dort ein <EOR>, sind zwei Datensätze zu einem geworden.");
    if (mehrfach.datensaetze == 1)
        return {QStringLiteral("Sie enthält in Datensatz %1 das Feld %2 mehrfach.").arg(mehrfach.erster).arg(feld),
                QStringLiteral("Eingelesen wurde nur sein letzter Wert."), fehlendesEnde};
    return {QStringLiteral("Sie enthält in %1 Datensätzen ein Feld mehrfach, zuerst in Datensatz %2 das Feld %3.")
                .arg(mehrfach.datensaetze)
                .arg(mehrfach.erster)
                .arg(feld),
            QStringLiteral("Eingelesen wurde jeweils nur der letzte Wert."), fehlendesEnde};
}

// What did not fit into LogTab, or did not come whole, one sentence a line;
// empty when all did.
QStringList Kuerzungen(const ADISpalten &spalten, const Befund &befund)
{
    const qsizetype datensaetze = befund.datensaetze;
    QStringList zeilen;
    if (spalten.anzahlOhneSpalte() > 0)
        zeilen << QStringLiteral("Sie enthält %1 verschiedene Feldnamen, die Tabelle hat Platz für %2.")
                      .arg(spalten.namen().size() + spalten.anzahlOhneSpalte())
                      .arg(MaxNamen)
               << QStringLiteral("Nicht eingelesen wurden die Werte der Felder %1.")
                      .arg(NamenAufzaehlen(AlsText(spalten.ohneSpalte()), spalten.anzahlOhneSpalte()));
    const qsizetype verworfen = datensaetze - MaxDatensaetze;
    if (verworfen > 0)
        zeilen << QStringLiteral("Sie enthält %1 Datensätze, die Tabelle hat Platz für %2.")
                      .arg(datensaetze)
                      .arg(MaxDatensaetze)
               << (verworfen == 1 ? QStringLiteral("Der letzte Datensatz wurde nicht eingelesen.")
                                  : QStringLiteral("Die letzten %1 Datensätze wurden nicht eingelesen.")
                                        .arg(verworfen));
    zeilen << MehrfachfelderNennen(spalten, befund.mehrfach);
    if (befund.abgeschnitten > 0)
        zeilen << (befund.wertZuKurz ? QStringLiteral("Sie endet mitten in Datensatz %1: sein letzter Wert ist "
                                                      "kürzer als angegeben, und sein <EOR> fehlt.")
                                     : QStringLiteral("Sie endet mitten in Datensatz %1: sein <EOR> fehlt."))
                      .arg(befund.abgeschnitten)
               << QStringLiteral("Die Datei ist wohl abgeschnitten; eingelesen wurde, was von Datensatz %1 da ist.")
                      .arg(befund.abgeschnitten);
    return zeilen;
}

// A log that lost data is not reported as read successfully.
Meldung Abschluss(const QString &datei, const ADISpalten &spalten, const Befund &befund)
{
    const QStringList kuerzungen = Kuerzungen(spalten, befund);
    if (kuerzungen.isEmpty())
        return {QStringLiteral("Die ADI-Datei wurde erfolgreich eingelesen."), BoxIcon::None, QString()};
    return {Zeilen(QStringList{QStringLiteral("Die ADI-Datei"), datei,
                               QStringLiteral("wurde eingelesen, aber nicht vollständig:")}
                   + kuerzungen),
            BoxIcon::Exclamation, Unvollstaendig};
}

LogGelesen ADIDateiEinlesen(const QString &Datei)
{
    const QString keineADIDatei =
        QStringLiteral("ist keine ADI-Datei: sie enthält weder das Ende des Dateikopfs <EOH> noch ein ADIF-Feld.");
    FileWindow datei;
    if (!datei.open(Datei))
        return Ablehnen(Datei, OeffnenFehlerGrund(datei.failure()));
    AdiBytes bytes(datei);
    // What is no ADI file is refused before its records are read.
    const qsizetype anfang = ADIDatenAnfang(bytes);
    // A read that failed on the way leaves bytes that are no file's.
    if (datei.failure() != FileFailure::None)
        return Ablehnen(Datei, NichtLesbar);
    if (anfang < 0)
        return Ablehnen(Datei, keineADIDatei);
    const std::optional<AdiTagStelle> versionsTag = ADIVersionsTag(bytes, anfang);
    if (versionsTag && versionsTag->wertBis - versionsTag->wertVon > MaxLaenge)
        return Ablehnen(Datei, UeberlaengeGrund(QStringLiteral("im Dateikopf"), "eine ADIF-Version"));

    // The log is read into a table of its own, which takes the place of the
    // loaded log only when the whole file has been read.
    LogGelesen gelesen;
    gelesen.version = VersionLesen(bytes, versionsTag);
    gelesen.tabelle = std::make_unique<LogTable>();
    ADISpalten spalten(MaxNamen, MaxDatensaetze, GezeigteNamen);
    const Befund befund = WerteEintragen(bytes, anfang, spalten, *gelesen.tabelle);
    if (datei.failure() != FileFailure::None)
        return Ablehnen(Datei, NichtLesbar);
    if (befund.ueberlang > 0)
        return Ablehnen(Datei, UeberlaengeGrund(QStringLiteral("in Datensatz %1").arg(befund.ueberlang),
                                                befund.ueberlangerName ? "einen Feldnamen" : "einen Feldwert"));
    // A file without a header passed as an ADI file because a field tag was
    // found somewhere in it. Without <EOR>, though, its records are read one
    // per line, and a tag that runs across a line end then counts for
    // nothing. When no field tag was read at all, it is no ADI file.
    if (anfang == 0 && !befund.feldGelesen)
        return Ablehnen(Datei, keineADIDatei);
    NamenEintragen(*gelesen.tabelle, spalten);

    gelesen.anzahlSpalten = qint16(spalten.namen().size());
    // LetzterDS stays within LogTab: the names row and the records that fit.
    gelesen.letzterDS = qint32(std::min(befund.datensaetze, MaxDatensaetze) + 1);
    gelesen.meldung = Abschluss(Datei, spalten, befund);
    return gelesen;
}

} // namespace

LogGelesen ADIDateiLesen(const QString &Datei)
{
    // The loaded log stays in memory while the file fills a table of its own;
    // a file too large for both is refused like any other, and the table
    // half filled is gone before the box.
    try {
        return ADIDateiEinlesen(Datei);
    } catch (const std::bad_alloc &) {
        return Ablehnen(Datei, ZuWenigSpeicher);
    }
}
