#pragma once

#include "table/LogTab.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>

#include <algorithm>
#include <array>

// The text log format: one record per line, fields split by one separator
// character, no quoting. Free of widgets, so it can be tested and fuzzed alone.

struct TrennzeichenKandidat {
    QChar zeichen;
    const char *anzeige; // the entry of the separator selector (UTF-8)
};

// The eight separators the reader recognises, in the order of the selector's list.
extern const std::array<TrennzeichenKandidat, 8> TrennzeichenKandidaten;

// The columns of LogTab, and the longest value a log may hold, in
// characters: as long as the ADI reader takes one, so that every value read
// from either kind of file can be saved as the other and read back.
constexpr int MaxSpalten = 225;
constexpr qsizetype MaxWertLaenge = LogTable::MaxZellLaenge;
// The longest line of a text log: the values of all columns, each as long
// as a value may be, with a separator between each two. The text writers
// write no longer line from a table within these limits, so what they write
// the reader takes back. Lines are measured on the bytes of the file, a
// character a byte, before any of them is held.
constexpr qsizetype MaxZeilenLaenge = MaxSpalten * MaxWertLaenge + (MaxSpalten - 1);

// The separator that line 1 holds most often and line 2 exactly as often;
// empty when there is a tie, none at all, or line 2 disagrees.
QString TrennzeichenFinden(const QString &zeile1, const QString &zeile2);

// The selector entry for a separator, empty for a separator not in the list.
QString TrennzeichenAnzeige(const QString &trennzeichen);

// A first line that names its fields holds CALL, QSO_DATE, MODE and RST_SENT.
bool IstKopfzeile(const QString &zeile1);

// The number of columns: the separators in line 1, plus one.
int SpaltenZaehlen(const QString &zeile1, QChar trennzeichen);

// Splits the Windows-1252 bytes of a line at the separator's byte into
// exactly `spalten` fields, appended to `zellen` as LogTab keeps the cells of
// a row: in UTF-8, separated by LogTable::Zelltrenner. A line with fewer
// separators leaves its missing fields empty; the surplus of a line with more
// stays in the last field. A line of a large log so becomes a row in one pass.
void ZeilePacken(QByteArrayView zeile, char trennzeichen, int spalten, QByteArray &zellen);

// Measures the `spalten` fields that ZeilePacken makes of a line, the
// surplus of a line with more separators in its last field, from the pieces
// of the line in order: a line too long to hold is measured all the same.
class Feldmesser {
public:
    Feldmesser(char trennzeichen, int spalten) : m_trennzeichen(trennzeichen), m_trennungen(spalten - 1) {}
    void lesen(QByteArrayView stueck);
    // The length of the longest field so far.
    qsizetype laengstes() const { return std::max(m_laengstes, m_feld); }

private:
    char m_trennzeichen;
    int m_trennungen; // the separators still to split at
    qsizetype m_feld = 0; // the length of the field being read
    qsizetype m_laengstes = 0;
};
