#include "allocationlimit.h"
#include "imprinta.h"
#include "metadatalibrary.h"
#include "translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QSettings>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Before the window exists, since its form takes its texts when it is built.
    installTranslations(
        QCoreApplication::applicationDirPath() + QStringLiteral("/" IMPRINTA_TRANSLATIONS_FROM_PROGRAM));
    QApplication::setOrganizationName(QStringLiteral("Imprinta"));
    QApplication::setApplicationName(QStringLiteral("Imprinta"));
    QApplication::setApplicationVersion(QStringLiteral(IMPRINTA_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.imprinta.Imprinta"));
    // Qt has taken its own options (-platform and the like) by now; --help and --version print and
    // end the program, and any other option is refused. The paths given, as a file manager passes
    // them, are the source to start with.
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "Imprinta", "Stamp a watermark onto every image of a folder, in a window; imprinta-cli does it without one."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("paths"),
        QCoreApplication::translate("Imprinta", "A folder to start with as the source, or photos to stamp."),
        QStringLiteral("[FOLDER | PHOTO...]"));
    parser.process(app);
    // The built-in icon serves when the program runs from outside an installed icon theme.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.imprinta.Imprinta"),
        QIcon(QStringLiteral(":/icons/hicolor/256x256/apps/org.imprinta.Imprinta.png"))));
    raiseImageAllocationLimit();
    prepareMetadataLibrary();
    // The form comes back as the last start left it, from ~/.config/Imprinta/Imprinta.conf.
    QSettings settings;
    Imprinta window;
    window.restoreSettings(settings);
    window.show();
    window.openPaths(parser.positionalArguments());
    const int status = app.exec();
    window.saveSettings(settings);
    return status;
}
