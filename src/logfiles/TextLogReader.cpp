#include "logfiles/TextLogReader.h"

#include "logfiles/TextLogFormat.h"
#include "platform/AnsiBytes.h"
#include "platform/AnsiText.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <new>
#include <optional>

namespace {

const QString LadenAbgebrochen = QStringLiteral("Laden der Rohdaten abgebrochen");

// Rows 0 to 65000, and one line more.
constexpr qsizetype GenugZeilen = LogTable::LetzteZeile + 2;

LogGelesen Ablehnen(const QString &datei, const QString &grund, const QString &titel = LadenAbgebrochen)
{
    return Abgelehnt(datei, grund, titel);
}

// What the first pass over the file finds out. Empty lines are no records
// and are not counted; no more lines are counted than fill LogTab with one
// to spare, which tells that the log does not fit. Only lines 1 and 2 are
// kept, so a log is never held whole beside the table it fills.
struct TextLogUebersicht {
    qsizetype anzahl = 0;
    qsizetype nummer1 = 0; // the number in the file of line 1, after empty lines
    QByteArray zeile1;
    QByteArray zeile2;
    bool kopfzeile = false;
    // How many of the lines fit into LogTab, from row 0 or 1 to row 65000.
    qsizetype platz = 0;
    // The number in the file of the first line that is too long, among
    // those that fit; 0 for none.
    qsizetype zuLang = 0;
};

void ZeileAnsehen(FileWindow &datei, qint64 start, qint64 laenge, qsizetype nummer, TextLogUebersicht &u)
{
    const qsizetype i = u.anzahl++;
    const bool zuLang = laenge > MaxZeilenLaenge;
    if (i == 0) {
        u.nummer1 = nummer;
        // Too long a line 1 is refused before it becomes text.
        if (!zuLang) {
            u.zeile1 = datei.range(start, start + laenge).toByteArray();
            u.kopfzeile = IstKopfzeile(fromAnsi(u.zeile1));
        }
        u.platz = LogTable::LetzteZeile + (u.kopfzeile ? 1 : 0);
    } else if (i == 1 && !zuLang) {
        u.zeile2 = datei.range(start, start + laenge).toByteArray();
    }
    if (zuLang && u.zuLang == 0 && i < u.platz)
        u.zuLang = nummer;
}

// Reads the file once and refuses what cannot become a log, before anything
// of the loaded log changes. Lengths are tested on the bytes, before a line
// becomes text: a file of one huge line is refused in the memory of a window.
std::optional<LogGelesen> TextLogPruefen(const QString &pfad, FileWindow &datei, TextLogUebersicht &u)
{
    if (!datei.open(pfad))
        return Ablehnen(pfad, OeffnenFehlerGrund(datei.failure()));
    qsizetype nummer = 0;
    qint64 gesehen = 0;
    forEachLine(datei, [&](qint64 start, qint64 laenge) {
        ++nummer;
        gesehen = start + laenge;
        if (laenge > 0)
            ZeileAnsehen(datei, start, laenge, nummer, u);
        return u.anzahl < GenugZeilen;
    });
    // The lines past those that fit are read as well, so that a file that
    // cannot be read to its end is refused as a whole.
    for (qint64 pos = gesehen; pos < datei.size() && datei.failure() == FileFailure::None;)
        pos += datei.piece(pos, datei.size()).size();

    if (datei.failure() != FileFailure::None)
        return Ablehnen(pfad, NichtLesbar);
    if (u.anzahl == 0)
        return Ablehnen(pfad, QStringLiteral("enthält keine Datensätze."));
    if (u.zuLang > 0)
        return Ablehnen(pfad,
                        QStringLiteral("enthält in Zeile %1 mehr als %2 Zeichen.").arg(u.zuLang).arg(ZahlImText(MaxZeilenLaenge)));
    return std::nullopt;
}

std::optional<LogGelesen> TrennzeichenPruefen(const QString &datei, const QString &trennzeichen)
{
    if (trennzeichen.isEmpty()) {
        LogGelesen gelesen;
        gelesen.meldung = Meldung{
            Zeilen({QStringLiteral("Sorry, kein Trennzeichen erkannt."), QStringLiteral("Vorgang wird abgebrochen!")}),
            BoxIcon::Critical, TrennzeichenTitel};
        return gelesen;
    }
    // A longer separator would be counted one way in line 1 and searched
    // another way in the records; such a log cannot be split sensibly.
    if (trennzeichen.size() > 1)
        return Ablehnen(datei,
                        QStringLiteral("wird nicht geladen: das Trennzeichen \"%1\" ist länger als ein Zeichen.")
                            .arg(trennzeichen),
                        TrennzeichenTitel);
    return std::nullopt;
}

Meldung Rekordgrenze()
{
    return {Zeilen({QStringLiteral("Die maximale Anzahl von 65000 Datensätze"),
                    QStringLiteral("wurde geladen. Weitere Datensätze können"),
                    QStringLiteral("nicht mehr verarbeitet werden und werden"),
                    QStringLiteral("daher abgeschnitten!")}),
            BoxIcon::Critical, LadenAbgebrochen};
}

// The longest field of a line, read a window at a time, so that a line
// with a value too long is refused without being held.
qsizetype LaengstesFeld(FileWindow &datei, qint64 von, qint64 bis, char trennzeichen, int spalten)
{
    Feldmesser messer(trennzeichen, spalten);
    while (von < bis) {
        const QByteArrayView stueck = datei.piece(von, bis);
        messer.lesen(stueck);
        von += stueck.size();
    }
    return messer.laengstes();
}

// What filling the table found.
struct Eintragung {
    bool wieGelesen = true; // the file is still what the first pass read
    // The number in the file of the first line with a value longer than
    // MaxWertLaenge; 0 for none.
    qsizetype wertZuLang = 0;
};

// Fills `tabelle` from row `ersteZeile` on with the first `anzahl` lines,
// which become rows straight from their bytes. A value too long ends the
// filling, as the file will be refused.
Eintragung ZeilenEintragen(FileWindow &datei, char trennzeichen, int spalten, int ersteZeile, qsizetype anzahl,
                           LogTable &tabelle)
{
    const qsizetype letzte = ersteZeile + anzahl - 1;
    QByteArray zeile;
    qsizetype r = ersteZeile;
    qsizetype nummer = 0;
    Eintragung e;
    forEachLine(datei, [&](qint64 start, qint64 laenge) {
        ++nummer;
        if (laenge == 0)
            return true;
        if (laenge > MaxZeilenLaenge) {
            e.wieGelesen = false;
            return false;
        }
        // Only a line longer than a value can hold one too long.
        if (laenge > MaxWertLaenge
            && LaengstesFeld(datei, start, start + laenge, trennzeichen, spalten) > MaxWertLaenge) {
            e.wertZuLang = nummer;
            return false;
        }
        zeile.setNum(r);
        zeile += LogTable::Zelltrenner;
        ZeilePacken(datei.range(start, start + laenge), trennzeichen, spalten, zeile);
        tabelle.setPackedRow(int(r), zeile);
        return ++r <= letzte;
    });
    e.wieGelesen = e.wieGelesen && datei.failure() == FileFailure::None && (e.wertZuLang > 0 || r == letzte + 1);
    return e;
}

LogGelesen TextLogEinlesen(const QString &datei, const TrennzeichenWahl &trennzeichenWaehlen)
{
    FileWindow file;
    TextLogUebersicht uebersicht;
    if (std::optional<LogGelesen> abgelehnt = TextLogPruefen(datei, file, uebersicht))
        return std::move(*abgelehnt);

    // A log of one line is compared with itself.
    const QString zeile1 = fromAnsi(uebersicht.zeile1);
    const QString zeile2 = uebersicht.anzahl > 1 ? fromAnsi(uebersicht.zeile2) : zeile1;
    const QString trennzeichen = trennzeichenWaehlen(zeile1, zeile2);
    if (std::optional<LogGelesen> abgelehnt = TrennzeichenPruefen(datei, trennzeichen))
        return std::move(*abgelehnt);
    const QChar zeichen = trennzeichen.at(0);
    const int spalten = SpaltenZaehlen(zeile1, zeichen);
    if (spalten > MaxSpalten)
        return Ablehnen(datei, QStringLiteral("hat in Zeile %1 %2 Spalten; erlaubt sind höchstens %3.")
                                   .arg(uebersicht.nummer1)
                                   .arg(spalten)
                                   .arg(MaxSpalten));

    // The log is read into a table of its own, which takes the place of the
    // loaded log only when the whole file has been read. A separator that the
    // code page lacks is in no line, and then a line is one field.
    const int ersteZeile = uebersicht.kopfzeile ? 0 : 1;
    const qsizetype anzahl = std::min(uebersicht.anzahl, uebersicht.platz);
    const int byte = ansiByteOf(zeichen.unicode());
    LogGelesen gelesen;
    gelesen.tabelle = std::make_unique<LogTable>();
    const Eintragung eintragung =
        ZeilenEintragen(file, byte < 0 ? '\0' : char(byte), spalten, ersteZeile, anzahl, *gelesen.tabelle);
    if (!eintragung.wieGelesen)
        return Ablehnen(datei, NichtLesbar);
    if (eintragung.wertZuLang > 0)
        return Ablehnen(datei, QStringLiteral("enthält in Zeile %1 einen Feldwert mit mehr als %2 Zeichen.")
                                   .arg(eintragung.wertZuLang)
                                   .arg(ZahlImText(MaxWertLaenge)));

    gelesen.anzahlSpalten = qint16(spalten);
    gelesen.letzterDS = qint32(ersteZeile + anzahl - 1);
    // Only a log that really loses records hears about the cap.
    if (anzahl < uebersicht.anzahl)
        gelesen.meldung = Rekordgrenze();
    return gelesen;
}

} // namespace

LogGelesen TextLogLesen(const QString &datei, const TrennzeichenWahl &trennzeichenWaehlen)
{
    // The loaded log stays in memory while the file fills a table of its own;
    // a file too large for both is refused like any other, and the table
    // half filled is gone before the box.
    try {
        return TextLogEinlesen(datei, trennzeichenWaehlen);
    } catch (const std::bad_alloc &) {
        return Ablehnen(datei, ZuWenigSpeicher);
    }
}
