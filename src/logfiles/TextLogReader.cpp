#include "logfiles/TextLogReader.h"

void TextLogLaden(const QString &) {}
