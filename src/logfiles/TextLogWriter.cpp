#include "logfiles/TextLogWriter.h"

#include "platform/AnsiText.h"
#include "platform/Dialogs.h"
#include "table/ModMain.h"

#include <algorithm>

namespace {

const QString Titel = QStringLiteral("Log-Daten speichern");

// The extension of the path in upper case: the text after its last ".".
QString Erweiterung(const QString &datei)
{
    const qsizetype punkt = datei.lastIndexOf(QLatin1Char('.'));
    return punkt < 0 ? QString() : datei.mid(punkt + 1).toUpper();
}

// A line end inside a value would split its record in two; the line keeps
// a blank in its place.
QString OhneZeilenende(QString zeile)
{
    zeile.replace(QLatin1String("\r\n"), QLatin1String(" "));
    zeile.replace(QLatin1Char('\r'), QLatin1Char(' '));
    zeile.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return zeile;
}

// The line of row r: columns 1 to n joined by ",". The text log has no
// quoting, so a "," inside a value becomes "." in the file and in LogTab.
QString ZeileBilden(int r, int n)
{
    QStringList zellen = LogTab.row(r);
    bool geaendert = false;
    QStringList werte;
    for (int j = 1; j <= n; ++j) {
        if (j >= zellen.size()) {
            werte << QString();
            continue;
        }
        if (zellen[j].contains(QLatin1Char(','))) {
            zellen[j].replace(QLatin1Char(','), QLatin1Char('.'));
            geaendert = true;
        }
        werte << zellen[j];
    }
    if (geaendert)
        LogTab.setRow(r, zellen);
    return OhneZeilenende(werte.join(QLatin1Char(',')));
}

bool ZeilenSchreiben(AnsiWriter &ausgabe, qint32 letzterDS, int n)
{
    for (qint32 r = 0; r <= letzterDS; ++r)
        if (!ausgabe.writeLine(ZeileBilden(r, n)))
            return false;
    return true;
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

    // Append: the save sequence has already emptied a confirmed file.
    AnsiWriter ausgabe;
    if (!ausgabe.open(datei, AnsiWriter::Mode::Append)) {
        OeffnenFehlerMelden(datei);
        return;
    }
    bool ok = ZeilenSchreiben(ausgabe, letzterDS, n);
    // The close flushes the last lines, so it can fail too.
    ok = ausgabe.close() && ok;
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
