#include "logfiles/TextLogWriter.h"

#include "platform/AnsiBytes.h"
#include "platform/AnsiText.h"
#include "platform/Dialogs.h"
#include "table/ModMain.h"

#include <algorithm>
#include <vector>

namespace {

const QString Titel = QStringLiteral("Log-Daten speichern");

// The extension of the path in upper case: the text after its last ".".
QString Erweiterung(const QString &datei)
{
    const qsizetype punkt = datei.lastIndexOf(QLatin1Char('.'));
    return punkt < 0 ? QString() : datei.mid(punkt + 1).toUpper();
}

// The text log has no quoting, so a "," inside a value becomes "." in the
// file and in LogTab; a row without one stays untouched. Only columns 1 to n
// change, and the row keeps its length.
void KommasErsetzen(int r, int n, std::vector<char> &zeile)
{
    QByteArrayView felder;
    LogTab.packedFields(r, n, felder);
    if (!felder.contains(','))
        return;
    const QByteArrayView gepackt = LogTab.packedRow(r);
    const qsizetype von = felder.data() - gepackt.data();
    zeile.assign(gepackt.begin(), gepackt.end());
    std::replace(zeile.begin() + von, zeile.begin() + von + felder.size(), ',', '.');
    LogTab.setPackedRow(r, QByteArrayView(zeile.data(), qsizetype(zeile.size())));
}

// A line end inside a value would split its record in two; the line keeps
// a blank in its place, one for a CR LF.
void OhneZeilenende(QByteArray &block, qsizetype von)
{
    const QByteArrayView zeile = QByteArrayView(block).sliced(von);
    if (!zeile.contains('\r') && !zeile.contains('\n'))
        return;
    const auto anfang = block.begin() + von;
    auto aus = anfang;
    for (auto ein = anfang; ein != block.end(); ++ein) {
        if (*ein == '\r' && ein + 1 != block.end() && ein[1] == '\n')
            ++ein;
        *aus++ = (*ein == '\r' || *ein == '\n') ? ' ' : *ein;
    }
    block.truncate(aus - block.begin());
}

// Appends the line of row r: columns 1 to n joined by ",". The row's fields
// are taken as they lie packed, their separators written as ",".
void ZeileAnhaengen(QByteArray &block, int r, int n, std::vector<char> &zeile)
{
    KommasErsetzen(r, n, zeile);
    QByteArrayView felder;
    const int anzahl = LogTab.packedFields(r, n, felder);
    const qsizetype von = block.size();
    appendAsAnsi(block, felder, ',');
    OhneZeilenende(block, von);
    // The columns the row does not keep are empty.
    block.append(std::max(n - std::max(anzahl, 1), 0), ',');
    block += "\r\n";
}

bool ZeilenSchreiben(AnsiWriter &ausgabe, qint32 letzterDS, int n)
{
    QByteArray block;
    block.reserve(AnsiWriter::BlockSize + 64 * 1024);
    std::vector<char> zeile;
    for (qint32 r = 0; r <= letzterDS; ++r) {
        ZeileAnhaengen(block, r, n, zeile);
        if (!ausgabe.writeWhenFull(block))
            return false;
    }
    return ausgabe.write(block);
}

void OeffnenFehlerMelden(const QString &datei)
{
    MsgBox(Zeilen({QStringLiteral("Die Datei"), datei, QStringLiteral("kann nicht zum Schreiben geöffnet werden."),
                   QStringLiteral("Vorgang wird abgebrochen.")}),
           BoxIcon::Critical, Titel);
}

void FehlerMelden(const QString &datei)
{
    MsgBox(Zeilen({QStringLiteral("Beim Speichern der Datei"), datei, QStringLiteral("trat ein Fehler auf.")}),
           BoxIcon::Critical, Titel);
}

// Both writers; they differ only in the first line of the success message.
void TextLogDateiSchreiben(const QString &datei, const QString &erfolgZeile1)
{
    // Kept within LogTab, whatever the labels say.
    const int n = std::clamp<int>(AnzahlSpaltenLesen(), 0, LogTable::LetzteSpalte);
    const qint32 letzterDS = std::min<qint32>(LetzterDSLesen(), LogTable::LetzteZeile);

    AnsiWriter ausgabe;
    if (!ausgabe.open(datei)) {
        OeffnenFehlerMelden(datei);
        return;
    }
    bool ok = ZeilenSchreiben(ausgabe, letzterDS, n);
    // Only a complete file takes the old one's place.
    ok = ausgabe.commit() && ok;
    if (!ok) {
        FehlerMelden(datei);
        return;
    }
    MsgBox(Zeilen({erfolgZeile1, datei, QStringLiteral("gespeichert.")}), BoxIcon::None, Titel);
}

} // namespace

void TextLogSchreiben(const QString &Datei)
{
    const QString erweiterung = Erweiterung(Datei);
    TextLogDateiSchreiben(Datei, QStringLiteral("Die ") + erweiterung
                                     + QStringLiteral("-Log-Daten wurden erfolgreich in der Datei"));
}

void ASCIIDateiSchreiben(const QString &Datei)
{
    TextLogDateiSchreiben(Datei, QStringLiteral("Die ASCII-Log-Daten wurden erfolgreich in der Datei"));
}
