/*
 * Builds the result a reader gives for a refused file, and the texts its messages use.
 */
#include "logfiles/LogGelesen.h"

#include <QLocale>

LogGelesen Abgelehnt(const QString &datei, const QString &grund, const QString &titel)
{
    LogGelesen gelesen;
    gelesen.meldung = Meldung{
        Zeilen({QStringLiteral("Die Datei"), datei, grund, QStringLiteral("Vorgang wird abgebrochen!")}),
        BoxIcon::Critical, titel};
    return gelesen;
}

QString OeffnenFehlerGrund(FileFailure failure)
{
    // Any failure other than NotARegularFile is reported as unreadable.
    return failure == FileFailure::NotARegularFile ? KeineGewoehnlicheDatei : NichtLesbar;
}

QString ZahlImText(qsizetype zahl)
{
    // German grouping puts dots between thousands: 1234567 becomes "1.234.567".
    return QLocale(QLocale::German).toString(zahl);
}
