#include "logfiles/TextLogFormat.h"

#include "platform/AnsiBytes.h"
#include "table/LogTab.h"

#include <cstring>

const std::array<TrennzeichenKandidat, 8> TrennzeichenKandidaten = {{
    {QLatin1Char(','), "Komma ,"},
    {QLatin1Char(';'), "Semikolon ;"},
    {QLatin1Char(':'), "Doppelpunkt :"},
    {QLatin1Char('/'), "Schrägstrich /"},
    {QLatin1Char('\\'), "Backslash \\"},
    {QLatin1Char('|'), "Senkrechter Strich |"},
    {QLatin1Char('#'), "#"},
    {QLatin1Char('\t'), "[TAB]"},
}};

namespace {
const char *const KopfzeilenNamen[] = {"CALL", "QSO_DATE", "MODE", "RST_SENT"};
}

QString TrennzeichenFinden(const QString &zeile1, const QString &zeile2)
{
    qsizetype hoechste = 0;
    int gewinner = -1;
    bool gleichstand = false;
    for (int i = 0; i < int(TrennzeichenKandidaten.size()); ++i) {
        const qsizetype anzahl = zeile1.count(TrennzeichenKandidaten[i].zeichen);
        if (anzahl > hoechste) {
            hoechste = anzahl;
            gewinner = i;
            gleichstand = false;
        } else if (anzahl == hoechste && anzahl > 0) {
            gleichstand = true;
        }
    }
    if (gewinner < 0 || gleichstand)
        return QString();
    const QChar zeichen = TrennzeichenKandidaten[gewinner].zeichen;
    // Line 2 only has to agree with line 1; a log whose second line splits
    // differently is not trusted to be split by this character.
    if (zeile2.count(zeichen) != hoechste)
        return QString();
    return QString(zeichen);
}

QString TrennzeichenAnzeige(const QString &trennzeichen)
{
    for (const TrennzeichenKandidat &kandidat : TrennzeichenKandidaten)
        if (trennzeichen == QString(kandidat.zeichen))
            return QString::fromUtf8(kandidat.anzeige);
    return QString();
}

bool IstKopfzeile(const QString &zeile1)
{
    for (const char *name : KopfzeilenNamen)
        if (!zeile1.contains(QLatin1String(name)))
            return false;
    return true;
}

int SpaltenZaehlen(const QString &zeile1, QChar trennzeichen)
{
    return int(zeile1.count(trennzeichen)) + 1;
}

void ZeilePacken(QByteArrayView zeile, char trennzeichen, int spalten, QByteArray &zellen)
{
    // The first spalten - 1 separators split the fields, and the rest of the
    // line is the last field; fields the line lacks are empty cells at the
    // end of the row, which LogTab does not keep.
    const qsizetype alt = zellen.size();
    zellen.resize(alt + 3 * zeile.size());
    const char *ende = ansiToUtf8Replacing(zeile, trennzeichen, spalten - 1, LogTable::Zelltrenner, zellen.data() + alt);
    zellen.truncate(ende - zellen.constData());
}

void Feldmesser::lesen(QByteArrayView stueck)
{
    qsizetype anfang = 0;
    while (m_trennungen > 0 && anfang < stueck.size()) {
        const void *treffer = std::memchr(stueck.data() + anfang, m_trennzeichen, size_t(stueck.size() - anfang));
        if (!treffer)
            break;
        const qsizetype ende = static_cast<const char *>(treffer) - stueck.data();
        m_laengstes = std::max(m_laengstes, m_feld + ende - anfang);
        m_feld = 0;
        --m_trennungen;
        anfang = ende + 1;
    }
    m_feld += stueck.size() - anfang;
}
