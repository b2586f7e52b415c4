#include "catalogue/FrmADIF.h"

void KatalogFensterZeigen() {}
