#include "logfiles/AdiFormat.h"

#include "platform/AnsiBytes.h"
#include "platform/AnsiText.h"

#include <algorithm>
#include <charconv>

namespace {

const QString ProgrammZeile = QStringLiteral("#ADIF-File generated with Velmarin.exe (Rel. 1.1) ");
const QString Webadresse = QStringLiteral("https://www.velmarin.de");
const QString Zeitformat = QStringLiteral("yyyyMMdd hhmmss");

// The selector's blank first entry stores " ": such a column is meant to stay
// unconverted, and "< :3>" would not be ADIF anyway.
bool istBenannt(const QString &name)
{
    return std::any_of(name.cbegin(), name.cend(), [](QChar c) { return !c.isSpace(); });
}

// The length in a tag counts bytes of the file, with the characters that the
// code page lacks already replaced: one byte a character. A full log has
// millions of tags, so each is written into room made once.
void TagAnhaengen(QByteArray &zeile, const QByteArray &anfang, QByteArrayView wert)
{
    constexpr qsizetype Ziffern = 20;
    const qsizetype vorher = zeile.size();
    zeile.resize(vorher + anfang.size() + Ziffern + 1 + wert.size() + 1);
    char *aus = std::copy(anfang.cbegin(), anfang.cend(), zeile.data() + vorher);
    aus = std::to_chars(aus, aus + Ziffern, ansiSize(wert)).ptr;
    *aus++ = '>';
    aus = utf8ToAnsi(wert, aus);
    *aus++ = ' ';
    zeile.truncate(aus - zeile.constData());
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

QList<QByteArray> ADITagAnfaenge(const QStringList &namen)
{
    QList<QByteArray> anfaenge;
    anfaenge.reserve(namen.size());
    for (const QString &name : namen)
        anfaenge << (istBenannt(name) ? '<' + toAnsi(name) + ':' : QByteArray());
    return anfaenge;
}

void ADIDatensatzAnhaengen(QByteArray &zeile, const QList<QByteArray> &tagAnfaenge,
                           std::span<const QByteArrayView> werte, int anzahlSpalten)
{
    const int letzte = std::min<int>(anzahlSpalten, int(werte.size()) - 1);
    for (int j = 1; j <= letzte; ++j) {
        if (werte[j].isEmpty() || j >= tagAnfaenge.size() || tagAnfaenge.at(j).isEmpty())
            continue;
        TagAnhaengen(zeile, tagAnfaenge.at(j), werte[j]);
    }
    zeile += "<EOR>";
}
