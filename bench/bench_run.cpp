// Prints speed and memory figures of whole runs over a folder of photographs.
//
//   imprinta_bench CORPUS LOGO [--repeat N] [--only SCENARIO] [--scratch DIR]
//
// Each run of each scenario happens in a process of its own, so that its memory peak is its own
// and no run inherits the heap of the one before. The figures are medians over the repetitions.

#include "imagefiles.h"
#include "imprinta.h"
#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Plain runs only read and write, without the window, so that the difference to the matching
// logo run is what the window and the stamp cost.
enum class Stamp { None, Logo, Text };

struct Scenario {
    const char* name;
    const char* description;
    Stamp stamp;
    const char* extension;
    int resizeWidth;
};

const Scenario scenarios[] = {
    { "plain-jpeg", "readImage + writeImage only, .jpeg q85", Stamp::None, ".jpeg", -1 },
    { "logo-jpeg", "logo lower right, .jpeg q85 (the defaults)", Stamp::Logo, ".jpeg", -1 },
    { "plain-png", "readImage + writeImage only, .png", Stamp::None, ".png", -1 },
    { "logo-png", "logo lower right, .png", Stamp::Logo, ".png", -1 },
    { "text-jpeg", "48-pt bold white text lower right, .jpeg q85", Stamp::Text, ".jpeg", -1 },
    { "resize-jpeg", "logo lower right, keep aspect to width 1920, .jpeg q85", Stamp::Logo, ".jpeg", 1920 },
};

const int defaultQuality = 85;

const Scenario* findScenario(const QString& name)
{
    for (const Scenario& scenario : scenarios) {
        if (name == QLatin1String(scenario.name))
            return &scenario;
    }
    return nullptr;
}

// What one run measured. The child process reports it as one line of numbers in this order.
struct Figures {
    int files = 0;
    double megapixels = 0;
    double wallMilliseconds = 0;
    double cpuMilliseconds = 0;
    double systemMilliseconds = 0;
    double peakBeforeMebibytes = 0;
    double peakMebibytes = 0;
};

double milliseconds(const timeval& time) { return time.tv_sec * 1000.0 + time.tv_usec / 1000.0; }

double peakResidentMebibytes()
{
    struct rusage usage { };
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Wall time, processor time of all threads (user and kernel) and the kernel's part, from start.
class Stopwatch {
public:
    Stopwatch()
    {
        getrusage(RUSAGE_SELF, &start);
        clock.start();
    }

    void stop(Figures& figures) const
    {
        figures.wallMilliseconds = clock.nsecsElapsed() / 1e6;
        struct rusage end { };
        getrusage(RUSAGE_SELF, &end);
        figures.systemMilliseconds = milliseconds(end.ru_stime) - milliseconds(start.ru_stime);
        figures.cpuMilliseconds
            = milliseconds(end.ru_utime) - milliseconds(start.ru_utime) + figures.systemMilliseconds;
        figures.peakMebibytes = peakResidentMebibytes();
    }

private:
    struct rusage start { };
    QElapsedTimer clock;
};

QStringList photoNames(const QString& folder)
{
    QDir directory(folder);
    directory.setFilter(QDir::Files);
    directory.setNameFilters({ QStringLiteral("*.jpg"), QStringLiteral("*.jpeg") });
    return directory.entryList();
}

// From the files' headers alone, so that counting decodes nothing.
double totalMegapixels(const QString& folder, const QStringList& names)
{
    double pixels = 0;
    for (const QString& name : names) {
        const QSize size = QImageReader(QDir(folder).filePath(name)).size();
        pixels += double(size.width()) * size.height();
    }
    return pixels / 1e6;
}

// Sets the form up as a user would, through the pickers and the colour dialog where there is one.
void setUpWindow(Imprinta& window, const Scenario& scenario, const QString& corpus, const QString& logo,
    const QString& destination)
{
    pickSourceFolder(window, corpus);
    Ui_MainWindow& ui = ImprintaProbe::ui(window);
    ModalAnswerer answerer;
    answerer.answerFileDialog(destination);
    window.selectDestinationFolder();
    ui.outputComboBox->setCurrentIndex(ui.outputComboBox->findText(QLatin1String(scenario.extension)));
    ui.outputSpinBox->setValue(defaultQuality);
    ui.LRRadioButton->setChecked(true);
    if (scenario.stamp == Stamp::Text) {
        ui.textRadioButton->setChecked(true);
        ui.textLineEdit->setText(QStringLiteral("\u00a9 Imprinta 2024"));
        ui.sizeTextComboBox->setCurrentIndex(ui.sizeTextComboBox->findText(QStringLiteral("48")));
        ui.boldToolButton->setChecked(true);
        answerer.answerColorDialog(Qt::white);
        window.showColorDialog();
    } else {
        answerer.answerFileDialog(logo);
        window.selectLogo();
    }
    if (scenario.resizeWidth > 0) {
        ui.resizeGroupBox->setChecked(true);
        ui.aspectRationCheckBox->setChecked(true);
        ui.widthLineEdit->setText(QString::number(scenario.resizeWidth));
    }
}

bool runStamped(const Scenario& scenario, const QString& corpus, const QString& logo,
    const QString& destination, Figures& figures)
{
    Imprinta window;
    setUpWindow(window, scenario, corpus, logo, destination);
    figures.files = ImprintaProbe::sourceFiles(window).size();
    figures.megapixels = totalMegapixels(corpus, ImprintaProbe::sourceFiles(window));
    figures.peakBeforeMebibytes = peakResidentMebibytes();

    ModalAnswerer answerer;
    const Stopwatch stopwatch;
    window.doWatermark();
    stopwatch.stop(figures);

    const QStringList messages = answerer.messageTexts();
    if (messages != QStringList { QStringLiteral("Processing Completed.") }) {
        QTextStream(stderr) << "imprinta_bench: " << scenario.name
                            << " showed: " << messages.join(QStringLiteral(" | ")) << '\n';
        return false;
    }
    return true;
}

bool runPlain(const Scenario& scenario, const QString& corpus, const QString& destination, Figures& figures)
{
    const QStringList names = photoNames(corpus);
    figures.files = names.size();
    figures.megapixels = totalMegapixels(corpus, names);
    figures.peakBeforeMebibytes = peakResidentMebibytes();

    const Stopwatch stopwatch;
    for (const QString& name : names) {
        const QImage image = readImage(QDir(corpus).filePath(name));
        const QString output = QFileInfo(name).completeBaseName() + QLatin1String(scenario.extension);
        if (!writeImage(image, QDir(destination).filePath(output), defaultQuality)) {
            QTextStream(stderr) << "imprinta_bench: could not write " << output << '\n';
            return false;
        }
    }
    stopwatch.stop(figures);
    return true;
}

// The child's side: one run of one scenario, reported on one line of standard output.
int runOnce(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const Scenario* scenario = arguments.size() == 6 ? findScenario(arguments.at(2)) : nullptr;
    if (!scenario) {
        QTextStream(stderr) << "imprinta_bench: bad child arguments\n";
        return 2;
    }
    raiseImageAllocationLimit();
    const QString corpus = arguments.at(3);
    const QString logo = arguments.at(4);
    QTemporaryDir destination(arguments.at(5) + QStringLiteral("/run-XXXXXX"));
    if (!destination.isValid()) {
        QTextStream(stderr) << "imprinta_bench: cannot make a folder in " << arguments.at(5) << '\n';
        return 2;
    }

    Figures figures;
    const bool ran = scenario->stamp == Stamp::None
        ? runPlain(*scenario, corpus, destination.path(), figures)
        : runStamped(*scenario, corpus, logo, destination.path(), figures);
    if (!ran)
        return 1;
    const int written = QDir(destination.path()).entryList(QDir::Files).size();
    if (written != figures.files) {
        QTextStream(stderr) << "imprinta_bench: " << scenario->name << " wrote " << written << " of "
                            << figures.files << " files\n";
        return 1;
    }
    std::printf("%d %.4f %.3f %.3f %.3f %.2f %.2f\n", figures.files, figures.megapixels,
        figures.wallMilliseconds, figures.cpuMilliseconds, figures.systemMilliseconds,
        figures.peakBeforeMebibytes, figures.peakMebibytes);
    return 0;
}

bool runInChild(const Scenario& scenario, const QStringList& childArguments, Figures& figures)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
        QStringList { QStringLiteral("--child"), QLatin1String(scenario.name) } + childArguments);
    // Qt's warnings of a good run (offscreen window hints, libpng's notes on colour profiles) would
    // only break up the table, so the child's errors are shown when it fails.
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fputs(child.readAllStandardError().constData(), stderr);
        return false;
    }
    const QStringList fields = QString::fromLatin1(child.readAllStandardOutput()).simplified().split(u' ');
    if (fields.size() != 7)
        return false;
    figures.files = fields.at(0).toInt();
    figures.megapixels = fields.at(1).toDouble();
    figures.wallMilliseconds = fields.at(2).toDouble();
    figures.cpuMilliseconds = fields.at(3).toDouble();
    figures.systemMilliseconds = fields.at(4).toDouble();
    figures.peakBeforeMebibytes = fields.at(5).toDouble();
    figures.peakMebibytes = fields.at(6).toDouble();
    return true;
}

double median(const QList<Figures>& runs, double Figures::*field)
{
    QList<double> values;
    for (const Figures& run : runs)
        values.append(run.*field);
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 == 1 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

void printHeader()
{
    std::printf("%-11s %5s %6s %7s %11s %8s %6s %6s %6s %8s %8s  %s\n", "scenario", "files", "MP", "wall s",
        "range s", "ms/photo", "MP/s", "CPU s", "sys s", "base MiB", "peak MiB", "what");
}

void printRow(const Scenario& scenario, const QList<Figures>& runs)
{
    const auto byWallTime
        = [](const Figures& a, const Figures& b) { return a.wallMilliseconds < b.wallMilliseconds; };
    const double fastest = std::min_element(runs.begin(), runs.end(), byWallTime)->wallMilliseconds;
    const double slowest = std::max_element(runs.begin(), runs.end(), byWallTime)->wallMilliseconds;
    const QByteArray range
        = QByteArray::number(fastest / 1000, 'f', 2) + '-' + QByteArray::number(slowest / 1000, 'f', 2);
    const double wall = median(runs, &Figures::wallMilliseconds);
    const Figures& first = runs.first();
    std::printf("%-11s %5d %6.1f %7.2f %11s %8.1f %6.1f %6.2f %6.2f %8.0f %8.0f  %s\n", scenario.name,
        first.files, first.megapixels, wall / 1000, range.constData(), wall / first.files,
        first.megapixels / (wall / 1000), median(runs, &Figures::cpuMilliseconds) / 1000,
        median(runs, &Figures::systemMilliseconds) / 1000, median(runs, &Figures::peakBeforeMebibytes),
        median(runs, &Figures::peakMebibytes), scenario.description);
    std::fflush(stdout);
}

void printFootnotes()
{
    std::printf(
        "wall s: median time of the run itself (the window's Start, or the plain loop); range s: fastest\n"
        "and slowest run. CPU s counts all threads: above wall s, Qt's image code used helper threads.\n"
        "sys s: the kernel's part of CPU s (page faults of fresh image buffers, file writes).\n"
        "base MiB: peak resident size before the run (Qt, the window, the dialogs); peak MiB: after it.\n");
}

int usage()
{
    QTextStream error(stderr);
    error << "usage: imprinta_bench CORPUS LOGO [--repeat N] [--only SCENARIO] [--scratch DIR]\nscenarios:";
    for (const Scenario& scenario : scenarios)
        error << ' ' << scenario.name;
    error << '\n';
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0)
        return runOnce(argc, argv);

    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    int repeat = 5;
    QString only;
    QString scratch = QDir::tempPath();
    QStringList folders;
    while (!arguments.isEmpty()) {
        const QString argument = arguments.takeFirst();
        if (argument == QLatin1String("--repeat") && !arguments.isEmpty())
            repeat = arguments.takeFirst().toInt();
        else if (argument == QLatin1String("--only") && !arguments.isEmpty())
            only = arguments.takeFirst();
        else if (argument == QLatin1String("--scratch") && !arguments.isEmpty())
            scratch = arguments.takeFirst();
        else
            folders.append(argument);
    }
    if (folders.size() != 2 || repeat < 1 || (!only.isEmpty() && !findScenario(only)))
        return usage();
    const QString corpus = QFileInfo(folders.at(0)).absoluteFilePath();
    const QString logo = QFileInfo(folders.at(1)).absoluteFilePath();
    if (photoNames(corpus).isEmpty() || !QFileInfo(logo).isFile()) {
        QTextStream(stderr) << "imprinta_bench: no photographs in " << corpus << " or no logo " << logo
                            << '\n';
        return 2;
    }

    std::printf("Qt %s, %s build, median of %d runs, each in a fresh process; outputs in %s\n", qVersion(),
#ifdef NDEBUG
        "release",
#else
        "debug (figures not representative)",
#endif
        repeat, qPrintable(QFileInfo(scratch).absoluteFilePath()));
    printHeader();
    const QStringList childArguments { corpus, logo, QFileInfo(scratch).absoluteFilePath() };
    for (const Scenario& scenario : scenarios) {
        if (!only.isEmpty() && only != QLatin1String(scenario.name))
            continue;
        QList<Figures> runs;
        for (int run = 0; run < repeat; ++run) {
            Figures figures;
            if (!runInChild(scenario, childArguments, figures)) {
                QTextStream(stderr) << "imprinta_bench: scenario " << scenario.name << " failed\n";
                return 1;
            }
            runs.append(figures);
        }
        printRow(scenario, runs);
    }
    printFootnotes();
    return 0;
}
