#include "platform/Environment.h"
#include "table/FrmMain.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    installGermanTranslations();
    FrmMain window;
    window.show();
    return app.exec();
}
