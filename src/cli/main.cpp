#include "allocationlimit.h"
#include "commandlineoptions.h"
#include "commandlinerun.h"
#include "metadatalibrary.h"
#include "translations.h"

#include <QFile>
#include <QGuiApplication>

#include <cstring>

#include <unistd.h>

namespace {

QtMessageHandler defaultMessageHandler = nullptr;

// No display is needed: Qt's offscreen platform serves, unless the user chose a platform.
void useOffscreenPlatformUnlessChosen(int argc, char* argv[])
{
    for (int index = 1; index < argc; ++index) {
        if (std::strcmp(argv[index], "-platform") == 0 || std::strcmp(argv[index], "--platform") == 0)
            return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Standard error carries one line per image that failed and nothing else on success, so the
// libraries' notes (the offscreen platform's on a missing runtime folder, libpng's on colour
// profiles) are left out; only their errors get through.
void writeOnlyErrors(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        defaultMessageHandler(type, context, message);
}

QStringList argumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    return arguments;
}

// The run, once the application of its kind is made.
int runInApplication()
{
    // Before the options and messages are made, so that they come in the user's language.
    installTranslations(
        QCoreApplication::applicationDirPath() + QStringLiteral("/" IMPRINTA_TRANSLATIONS_FROM_PROGRAM));
    QCoreApplication::setApplicationName(QStringLiteral("imprinta-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(IMPRINTA_VERSION));
    raiseImageAllocationLimit();
    prepareMetadataLibrary();
    QFile output;
    QFile errors;
    output.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered);
    errors.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return runCommandLine(QCoreApplication::arguments(), output, errors, ::isatty(STDERR_FILENO));
}

} // namespace

int main(int argc, char* argv[])
{
    useOffscreenPlatformUnlessChosen(argc, argv);
    defaultMessageHandler = qInstallMessageHandler(writeOnlyErrors);
    // Qt's platform and font database take longer to set up than a small photo takes to stamp:
    // a run that lays out no text goes without them.
    if (mayNeedFonts(argumentsOf(argc, argv))) {
        QGuiApplication app(argc, argv);
        return runInApplication();
    }
    // An image that carries no density gets Qt's default one, which is the screen's, 96 dpi on the
    // offscreen platform, and 100 without a platform: results are written at 96 either way.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QCoreApplication app(argc, argv);
    return runInApplication();
}
