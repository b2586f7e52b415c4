#include "logfiles/AdiReader.h"

void ADIDateiLaden(const QString &) {}
