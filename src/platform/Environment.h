#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

// The program's own folder: where "ADIF.ini" lives and where the file
// dialogs open. Tests point it at a folder of their own.
QString programFolder();
void setProgramFolder(const QString &folder);

// The name of a file without its folders: the text of a path after its last "/".
QString bareFileName(const QString &path);

// The local date and time; tests set a fixed clock.
QDateTime localNow();
void setClock(std::function<QDateTime()> clock);

// Loads Qt's German texts, so that standard buttons and dialogs speak German.
void installGermanTranslations();
