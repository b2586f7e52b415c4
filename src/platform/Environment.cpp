/*
 * Keeps the program folder and the clock as overrides that a test can set; while they are unset,
 * the folder is the application's directory and the clock the system's local time. Also loads Qt's
 * German translations and cuts the folders off a path.
 */
#include "platform/Environment.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {
QString folderOverride;
std::function<QDateTime()> clockOverride;
}

QString programFolder()
{
    // An empty override counts as none.
    return folderOverride.isEmpty() ? QCoreApplication::applicationDirPath() : folderOverride;
}

void setProgramFolder(const QString &folder)
{
    folderOverride = folder;
}

QDateTime localNow()
{
    return clockOverride ? clockOverride() : QDateTime::currentDateTime();
}

void setClock(std::function<QDateTime()> clock)
{
    clockOverride = std::move(clock);
}

void installGermanTranslations()
{
    // Static, because an installed translator must outlive its installation; when loading fails
    // nothing is installed and Qt's own texts stay.
    static QTranslator translator;
    if (translator.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
}

QString bareFileName(const QString &path)
{
    // Without a "/", lastIndexOf gives -1 and the whole path comes back; only "/" separates
    // folders here.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}
