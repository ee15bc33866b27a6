#include "imagefiles.h"
#include "imprinta.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Imprinta"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.imprinta.Imprinta"));
    // The built-in icon serves when the program runs from outside an installed icon theme.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.imprinta.Imprinta"),
        QIcon(QStringLiteral(":/icons/hicolor/256x256/apps/org.imprinta.Imprinta.png"))));
    raiseImageAllocationLimit();
    Imprinta window;
    window.show();
    return app.exec();
}
