#include "logfiles/AdiWriter.h"

#include "logfiles/AdiFormat.h"
#include "logfiles/FileCommands.h"
#include "platform/AnsiText.h"
#include "platform/Dialogs.h"
#include "platform/Environment.h"
#include "table/ModMain.h"

#include <algorithm>
#include <span>

namespace {

const QString Titel = QStringLiteral("ADI-Datei speichern");

bool KopfSchreiben(AnsiWriter &ausgabe)
{
    for (const QString &zeile : ADIKopfZeilen(localNow()))
        if (!ausgabe.writeLine(zeile))
            return false;
    return true;
}

// Writes the records from row 1 on and gives the row at which the export
// stopped: the first row whose column 1 is empty, or one past the table.
// A failed write ends the loop at once; `ok` tells.
int DatensaetzeSchreiben(AnsiWriter &ausgabe, qint16 anzahlSpalten, bool &ok)
{
    const QList<QByteArray> tagAnfaenge = ADITagAnfaenge(LogTab.row(0));
    LogTable::PackedCells werte;
    QByteArray block;
    block.reserve(AnsiWriter::BlockSize + 64 * 1024);
    int zeile = 1;
    for (; zeile <= LogTable::LetzteZeile; ++zeile) {
        const int anzahl = LogTab.packedCells(zeile, werte);
        if (anzahl < 2 || werte[1].isEmpty())
            break;
        ADIDatensatzAnhaengen(block, tagAnfaenge, std::span(werte.data(), size_t(anzahl)), anzahlSpalten);
        block += "\r\n\r\n";
        ok = ausgabe.writeWhenFull(block);
        if (!ok)
            return zeile;
    }
    ok = ausgabe.write(block);
    return zeile;
}

bool hatDaten(int zeile, qint16 anzahlSpalten)
{
    LogTable::PackedCells werte;
    const int letzte = std::min<int>(anzahlSpalten, LogTab.packedCells(zeile, werte) - 1);
    for (int j = 1; j <= letzte; ++j)
        if (!werte[j].isEmpty())
            return true;
    return false;
}

// Records from the stop row up to LetzterDS that still hold data: the export
// ends at the first empty column 1, and these would vanish without a word.
int NichtGeschriebeneZaehlen(int stopZeile, qint16 anzahlSpalten)
{
    const int letzterDS = std::min<qint32>(LetzterDSLesen(), LogTable::LetzteZeile);
    int anzahl = 0;
    for (int zeile = stopZeile; zeile <= letzterDS; ++zeile)
        if (hatDaten(zeile, anzahlSpalten))
            ++anzahl;
    return anzahl;
}

// Whether any column that is written carries a name, blanks not counted.
bool SpalteBenannt(qint16 anzahlSpalten)
{
    const QList<QByteArray> tagAnfaenge = ADITagAnfaenge(LogTab.row(0));
    const int letzte = std::min<int>(anzahlSpalten, int(tagAnfaenge.size()) - 1);
    for (int j = 1; j <= letzte; ++j)
        if (!tagAnfaenge.at(j).isEmpty())
            return true;
    return false;
}

void KeineNamenMelden(const QString &name)
{
    MsgBox(Zeilen({QStringLiteral("Die Logdaten wurden nicht in der Datei"), name,
                   QStringLiteral("gespeichert, denn keine Spalte trägt einen ADIF-Feldnamen."),
                   QStringLiteral("Bitte zuerst die Kopfzeile mit \"ADIF-Namen\" entsperren,"),
                   QStringLiteral("jeder Spalte ihren ADIF-Feldnamen zuweisen"),
                   QStringLiteral("und die Namen mit \"ADIF-N speichern\" übernehmen.")}),
           BoxIcon::Exclamation, Titel);
}

void ErfolgMelden(const QString &name)
{
    MsgBox(Zeilen({QStringLiteral("Die Logdaten wurden erfolgreich in der Datei"), name,
                   QStringLiteral("gespeichert.")}),
           BoxIcon::Information, Titel);
}

void UnvollstaendigMelden(const QString &name, int anzahl, int stopZeile)
{
    const QString wieviele = anzahl == 1
                                 ? QStringLiteral("1 Datensatz wurde nicht geschrieben, weil die Ausgabe")
                                 : QStringLiteral("%1 Datensätze wurden nicht geschrieben, weil die Ausgabe")
                                       .arg(anzahl);
    MsgBox(Zeilen({QStringLiteral("Die Logdaten wurden in der Datei"), name,
                   QStringLiteral("gespeichert, aber nicht vollständig:"), wieviele,
                   QStringLiteral("bei Datensatz %1 endet, denn seine erste Spalte ist leer.").arg(stopZeile)}),
           BoxIcon::Exclamation, Titel);
}

void FehlerMelden(const QString &name)
{
    MsgBox(Zeilen({QStringLiteral("Beim Speichern der Datei"), name, QStringLiteral("trat ein Fehler auf.")}),
           BoxIcon::Critical, Titel);
}

void OeffnenFehlerMelden(const QString &name)
{
    MsgBox(Zeilen({QStringLiteral("Die Datei"), name, QStringLiteral("kann nicht zum Schreiben geöffnet werden."),
                   QStringLiteral("Vorgang wird abgebrochen.")}),
           BoxIcon::Critical, Titel);
}

} // namespace

void ADIDateiSchreiben(const QString &datei)
{
    const QString name = bareFileName(datei);

    // AnzahlSpalten once, before anything is written.
    const qint16 anzahlSpalten = AnzahlSpaltenLesen();

    // A log without a single named column would give a file of bare <EOR>
    // lines; the old file is better kept.
    if (!SpalteBenannt(anzahlSpalten)) {
        KeineNamenMelden(name);
        return;
    }

    AnsiWriter ausgabe;
    if (!ausgabe.open(datei)) {
        OeffnenFehlerMelden(name);
        return;
    }

    // The first failed write ends the writing.
    bool ok = KopfSchreiben(ausgabe);
    int stopZeile = 1;
    if (ok)
        stopZeile = DatensaetzeSchreiben(ausgabe, anzahlSpalten, ok);

    // Only a complete file takes the old one's place.
    ok = ausgabe.commit() && ok;
    if (!ok) {
        FehlerMelden(name);
        return;
    }

    // The closing box warns when records after the stop still held data.
    const int nichtGeschrieben = NichtGeschriebeneZaehlen(stopZeile, anzahlSpalten);
    if (nichtGeschrieben > 0)
        UnvollstaendigMelden(name, nichtGeschrieben, stopZeile);
    else
        ErfolgMelden(name);
}
