/*
 * Joins box lines with CR LF, which forDisplay turns into line breaks.
 */
#include "platform/Meldung.h"

QString Zeilen(const QStringList &lines)
{
    return lines.join(QLatin1String("\r\n"));
}
