#include "logfiles/AdiFormat.h"

#include "platform/AnsiText.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace {

const QString ProgrammZeile = QStringLiteral("#ADIF-File generated with Velmarin.exe (Rel. 1.1) ");
const QString Webadresse = QStringLiteral("https://www.velmarin.de");
const QString Zeitformat = QStringLiteral("yyyyMMdd hhmmss");

QString spalte(const QStringList &zeile, int j)
{
    return j < zeile.size() ? zeile.at(j) : QString();
}

// The selector's blank first entry stores " ": such a column is meant to stay
// unconverted, and "< :3>" would not be ADIF anyway.
bool istBenannt(const QString &name)
{
    return std::any_of(name.cbegin(), name.cend(), [](QChar c) { return !c.isSpace(); });
}

// A full log has millions of tags, so the number goes in without a QString of its own.
void ZahlAnhaengen(QString &zeile, qsizetype zahl)
{
    char ziffern[24];
    const auto ergebnis = std::to_chars(std::begin(ziffern), std::end(ziffern), zahl);
    zeile += QLatin1StringView(ziffern, ergebnis.ptr - ziffern);
}

// The length in a tag counts bytes of the file; with the characters that the
// code page lacks already replaced, that is the number of characters.
void TagAnhaengen(QString &zeile, const QString &name, const QString &wert)
{
    const QString geschrieben = toAnsiRepresentable(wert);
    zeile += QLatin1Char('<');
    zeile += toAnsiRepresentable(name);
    zeile += QLatin1Char(':');
    ZahlAnhaengen(zeile, geschrieben.size());
    zeile += QLatin1Char('>');
    zeile += geschrieben;
    zeile += QLatin1Char(' ');
}

} // namespace

QStringList ADIKopfZeilen(const QDateTime &erstellt)
{
    return {ProgrammZeile + Webadresse,
            QStringLiteral("<CREATED_TIMESTAMP:15>") + erstellt.toString(Zeitformat),
            QStringLiteral("<ADIF_Ver:5>3.1.4"),
            QStringLiteral("<EOH>"),
            QString()};
}

QString ADIDatensatzZeile(const QStringList &namen, const QStringList &werte, int anzahlSpalten)
{
    QString zeile;
    zeile.reserve(512);
    const int letzte = std::min<int>(anzahlSpalten, int(werte.size()) - 1);
    for (int j = 1; j <= letzte; ++j) {
        const QString &wert = werte.at(j);
        const QString name = spalte(namen, j);
        if (!wert.isEmpty() && istBenannt(name))
            TagAnhaengen(zeile, name, wert);
    }
    zeile += QLatin1String("<EOR>");
    return zeile;
}
