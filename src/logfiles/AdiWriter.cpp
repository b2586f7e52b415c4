#include "logfiles/AdiWriter.h"

void ADIDateiSchreiben(const QString &) {}
