#include "logfiles/LogGelesen.h"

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
    return failure == FileFailure::NotARegularFile ? KeineGewoehnlicheDatei : NichtLesbar;
}
