#include "table/ModMain.h"

bool SpaltenkopfGeaendertAbfrage()
{
    return false;
}

bool TabelleGeaendertAbfrage()
{
    return false;
}
