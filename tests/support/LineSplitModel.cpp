#include "support/LineSplitModel.h"

QStringList ZeileTeilen(const QString &zeile, QChar trennzeichen, int spalten)
{
    QStringList felder;
    qsizetype anfang = 0;
    for (int k = 1; k < spalten; ++k) {
        if (anfang > zeile.size()) {
            felder << QString();
            continue;
        }
        qsizetype ende = zeile.indexOf(trennzeichen, anfang);
        if (ende < 0)
            ende = zeile.size();
        felder << zeile.mid(anfang, ende - anfang);
        anfang = ende + 1;
    }
    // The last field takes the rest of the line, surplus separators included.
    felder << (anfang > zeile.size() ? QString() : zeile.mid(anfang));
    return felder;
}
