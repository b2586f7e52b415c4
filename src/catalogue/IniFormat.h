#pragma once

#include "catalogue/KatalogZeile.h"

#include <QString>
#include <QStringList>
#include <array>

// The text format of "ADIF.ini": three comment lines, then one line per
// catalogue row, "Auswahl,Feldname,Erlaeuterung", nothing quoted.

// The comment lines, UTF-8 here, Windows-1252 in the file. A new file and a
// saved catalogue carry different wordings; readers skip either unread.
inline constexpr std::array<const char *, 3> KommentarzeilenAnlegen = {
    "[INI-DATEI FUER ADIF-FELDER]",
    "[Als Datensatztrenner muessen zwei Kommas stehen]",
    "[Die folgende Zeile   1, ,Diese Zeile muss so bleiben!   darf nicht geändert werden!]",
};
inline constexpr std::array<const char *, 3> KommentarzeilenSpeichern = {
    "[INI-DATEI FUER ADIF-FELDER]",
    "[Als Datensatztrenner müssen zwei Kommas stehen]",
    "[Die folgende Zeile    1, ,Diese Zeile muss so bleiben!    darf nicht geändert werden!]",
};
inline constexpr int AnzahlKommentarzeilen = 3;
// A reader needs no more lines than these: the comment lines, every row, and
// one line more to see that a file has too many.
inline constexpr int IniDateiGenugZeilen = AnzahlKommentarzeilen + KatalogLetzteZeile + 2;

// Row 0 of every catalogue file: its blank name gives each column selector
// an empty first entry.
inline constexpr char FesteZeile[] = "1, ,Diese Zeile muss so bleiben!";

// Reads one data line into a catalogue row with number r. False when the
// line holds fewer than two commas; the row is then left as it was.
bool IniZeileLesen(const QString &IniZeile, int r, KatalogZeile &zeile);

// The data line of a row.
QString IniZeileBilden(const KatalogZeile &zeile);

// Why reading a catalogue file stopped before its end.
enum class IniFehler { Keiner, ZuWenigZeilen, ZuWenigKommas, ZuVieleZeilen };

struct IniLeseErgebnis {
    int zeilen = 0;                       // rows filled, from row 0
    IniFehler fehler = IniFehler::Keiner;
    int dateiZeile = 0;                   // the faulty line of the file, from 1
};

// Reads the lines of a catalogue file, comment lines included, into rows 0
// on. It stops at the first line outside the format and keeps the rows read
// before it; rows after the last one read stay as they were.
IniLeseErgebnis IniDateiLesen(const QStringList &dateiZeilen, Katalog &katalog);

// Why a file stopped being readable, in German, naming its faulty line;
// empty when nothing was wrong.
QString IniFehlerGrund(const IniLeseErgebnis &ergebnis);

// The lines of a new "ADIF.ini" made from a loaded field list: the comment
// lines, the fixed line, then rows 1 on up to the first row without a name.
QStringList IniDateiNeu(const Katalog &liste);
