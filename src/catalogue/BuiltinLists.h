#pragma once

#include "catalogue/FieldLists.h"
#include "catalogue/KatalogZeile.h"

#include <QString>

// The last row of the list loaded last into EditKatalog, as decimal text. The
// catalogue window shows it in lblLDS; it may not exist yet when a list is
// loaded at a first start, so the number waits here.
extern QString EditKatalogLetzteZeile;

// Writes a built-in list into rows 0 to N of a catalogue: row 0 its heading,
// rows 1 to N its entries. Rows after N are not touched. Returns N.
int FeldListeEintragen(const FeldListe &liste, Katalog &katalog);

// Loads a built-in list into EditKatalog and hands its last row on.
void FeldListeLaden(const FeldListe &liste);

void ADIFv314Laden();
void ADIFv227Laden();
void ADIFv1Laden();
