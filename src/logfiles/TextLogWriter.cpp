#include "logfiles/TextLogWriter.h"

void TextLogSchreiben(const QString &) {}
void ASCIIDateiSchreiben(const QString &) {}
