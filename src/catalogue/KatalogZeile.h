#pragma once

#include <QString>
#include <array>

// One row of a field catalogue: its number, the mark ("1" offers the field in
// the column selectors), the ADIF field name and a description.
struct KatalogZeile {
    QString Nr;
    QString Auswahl;
    QString Feldname;
    QString Erlaeuterung;
};

constexpr int KatalogLetzteZeile = 225;
using Katalog = std::array<KatalogZeile, KatalogLetzteZeile + 1>;
