#pragma once

#include "catalogue/KatalogZeile.h"

#include <span>

// One entry of a built-in ADIF field list, as constant text.
struct ListenEintrag {
    const char *Auswahl;
    const char *Feldname;
    const char *Erlaeuterung;
};

struct FeldListe {
    const char *Version;
    std::span<const ListenEintrag> Eintraege;
};

extern const FeldListe ADIFListe314;
extern const FeldListe ADIFListe227;
extern const FeldListe ADIFListe10;
