/*
 * Sets up the Qt application with the Fusion style and German translations, shows the main window
 * and runs the event loop.
 */
#include "app/Programm.h"
#include "platform/Environment.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    installGermanTranslations();
    // The pointer owns the window, so the window lives until the event loop returns.
    const std::unique_ptr<FrmMain> window = HauptfensterStarten();
    window->show();
    return app.exec();
}
