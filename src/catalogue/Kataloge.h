#pragma once

#include "catalogue/KatalogZeile.h"

#include <QString>
#include <QStringList>

// The program's two catalogues, alive and empty from start-up to the end of
// the program: the one read from "ADIF.ini", which the column selectors
// offer, and the catalogue window's own.
extern Katalog IniKatalog;
extern Katalog EditKatalog;

// The names a column selector offers: the Feldname of every row whose
// Auswahl is "1" exactly, in catalogue order, an empty name too. Row 0, the
// fixed line, gives the blank first entry.
QStringList AngeboteneFelder(const Katalog &katalog);

// Empties both catalogues, as at start-up (used between tests).
void KatalogeZuruecksetzen();
