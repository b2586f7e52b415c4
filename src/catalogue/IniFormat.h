#pragma once

#include "catalogue/KatalogZeile.h"
#include "platform/RegularFile.h"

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

// The longest data line a reader takes, in characters, which in the file are
// as many bytes: the positions of its commas are 16-bit numbers. A catalogue
// of field names comes nowhere near it, and a line of some hundred million
// characters would break the text boxes that show it.
inline constexpr qsizetype MaxIniZeilenLaenge = 32767;

// Reads one data line into a catalogue row with number r. False when the
// line holds fewer than two commas; the row is then left as it was.
bool IniZeileLesen(const QString &IniZeile, int r, KatalogZeile &zeile);

// The data line of a row.
QString IniZeileBilden(const KatalogZeile &zeile);

// Why the data line of a row would not read back as that row.
enum class IniZeilenFehler { Keiner, UmbruchImNamen, KommaImNamen, UmbruchInErlaeuterung, ZeileZuLang };

// The length of a row's data line in the file, in bytes of the code page.
qsizetype IniZeilenLaenge(const KatalogZeile &zeile);

// Tells whether the data line of a row reads back as the same name and
// description: a line end in either text would split the line, a comma in
// the name would move the rest of it into the description, and the readers
// refuse a line longer than MaxIniZeilenLaenge. The mark is not looked at: it
// is one character of a check box, a built-in list or a read line, none of
// them a line end, and "," is written as "0".
IniZeilenFehler IniZeilePruefen(const KatalogZeile &zeile);

// Why reading a catalogue file stopped before its end.
enum class IniFehler { Keiner, ZuWenigZeilen, ZuWenigKommas, ZuVieleZeilen, ZeileZuLang };

struct IniLeseErgebnis {
    int zeilen = 0;                       // rows filled, from row 0
    IniFehler fehler = IniFehler::Keiner;
    int dateiZeile = 0;                   // the faulty line of the file, from 1
};

// Reads the lines of a catalogue file, comment lines included, into rows 0
// on. It stops at the first line outside the format and keeps the rows read
// before it; rows after the last one read stay as they were. `zuLangeZeile`
// is the number (from 1) of the line after the last of `dateiZeilen` when
// that line is longer than MaxIniZeilenLaenge, 0 otherwise.
IniLeseErgebnis IniDateiLesen(const QStringList &dateiZeilen, Katalog &katalog, qsizetype zuLangeZeile = 0);

// The lines of a catalogue file as the readers need them.
struct IniDateiInhalt {
    FileFailure failure = FileFailure::None;
    // The first lines, no more than IniDateiGenugZeilen; the comment lines
    // are left empty, as no reader looks at them.
    QStringList zeilen;
    // The number (from 1) of the first data line longer than
    // MaxIniZeilenLaenge, where `zeilen` ends; 0 for none.
    qsizetype zuLangeZeile = 0;
};

// Reads a catalogue file a window at a time: the length of a data line is
// tested on its bytes, so a file of one huge line is refused in little memory.
IniDateiInhalt IniDateiInhaltLesen(const QString &pfad);

// Why a file stopped being readable, in German, naming its faulty line;
// empty when nothing was wrong.
QString IniFehlerGrund(const IniLeseErgebnis &ergebnis);

// The lines of a new "ADIF.ini" made from a loaded field list: the comment
// lines, the fixed line, then rows 1 on up to the first row without a name.
QStringList IniDateiNeu(const Katalog &liste);
