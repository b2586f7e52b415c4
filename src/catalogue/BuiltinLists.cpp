/*
 * Fills catalogue rows from the built-in ADIF field lists: FeldListeEintragen writes a list's
 * heading into row 0 and its entries into the rows after it, and FeldListeLaden does this into
 * EditKatalog and keeps the last row as text.
 */
#include "catalogue/BuiltinLists.h"

#include "catalogue/Kataloge.h"

QString EditKatalogLetzteZeile;

int FeldListeEintragen(const FeldListe &liste, Katalog &katalog)
{
    // Row 0 takes the heading, so a list may hold 225 entries at most.
    Q_ASSERT(liste.Eintraege.size() <= std::size_t(KatalogLetzteZeile));
    katalog[0] = {QStringLiteral("0"), QString::fromUtf8(liste.Version), QStringLiteral("ADIF-Feld"),
                  QStringLiteral("Erlaeuterung")};
    std::size_t k = 0;
    for (const ListenEintrag &eintrag : liste.Eintraege) {
        // k is raised before use, so entry i lands in row i; the 42 entries of list 1.0 fill rows
        // 1 to 42, and 42 is returned.
        ++k;
        katalog[k] = {QString::number(k), QString::fromUtf8(eintrag.Auswahl),
                      QString::fromUtf8(eintrag.Feldname), QString::fromUtf8(eintrag.Erlaeuterung)};
    }
    return static_cast<int>(k);
}

void FeldListeLaden(const FeldListe &liste)
{
    EditKatalogLetzteZeile = QString::number(FeldListeEintragen(liste, EditKatalog));
}

void ADIFv314Laden()
{
    FeldListeLaden(ADIFListe314);
}

void ADIFv227Laden()
{
    FeldListeLaden(ADIFListe227);
}

void ADIFv1Laden()
{
    FeldListeLaden(ADIFListe10);
}
