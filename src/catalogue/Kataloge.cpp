/*
 * Holds the two program-wide catalogues, lists the field names marked exactly "1" in row order,
 * and empties both catalogues together with the pending last-row note.
 */
#include "catalogue/Kataloge.h"

#include "catalogue/BuiltinLists.h"

Katalog IniKatalog;
Katalog EditKatalog;

QStringList AngeboteneFelder(const Katalog &katalog)
{
    QStringList namen;
    for (const KatalogZeile &zeile : katalog)
        if (zeile.Auswahl == QLatin1String("1"))
            namen << zeile.Feldname;
    return namen;
}

void KatalogeZuruecksetzen()
{
    IniKatalog = Katalog();
    EditKatalog = Katalog();
    EditKatalogLetzteZeile.clear();
}
