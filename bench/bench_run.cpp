// Prints speed and memory figures of whole runs over a folder of photographs, and of one run over
// many small files.
//
//   imprinta_bench CORPUS LOGO [--repeat N] [--only SCENARIO] [--scratch DIR]... [--threads N]
//                  [--budget-mib M] [--small-files N]
//
// CORPUS holds JPEG photos, or HEIC, AVIF or WebP ones (as tools/bench --formats gives it).
//
// Each run of each scenario happens in a process of its own, so that its memory peak is its own
// and no run inherits the heap of the one before. The figures are medians over the repetitions.
// Outputs go to the first --scratch folder (the system's temporary folder by default). The small
// files, made once in each --scratch folder, run in each, since what a file system costs per file
// shows there: give one in memory and one on disk to tell them apart.
//
// --threads and --budget-mib force the run's thread count and memory budget. The window has no
// such settings, so the stamped runs then go to the run's engine directly, with the settings the
// window would give it, on the benchmark's own event loop.
//
//   imprinta_bench --child SCENARIO INPUTS LOGO SCRATCH [THREADS BUDGET_MIB]
//
// is one such run; it prints "files megapixels wall_ms cpu_ms sys_ms peak_before_MiB peak_MiB
// picked_wall_ms stall_ms startup_stall_ms dialog_stall_ms pick_stall_ms digest", where wall_ms is
// Start alone, picked_wall_ms runs from picking the source folder (which lists it) to the end of
// Start, stall_ms is the longest time the window's event loop did not turn during Start,
// startup_stall_ms the same from restoring the settings, which lists the source folder as the
// program does at start-up, until the list is there, dialog_stall_ms while the source picker's
// folder dialog is answered, pick_stall_ms from the dialog's end until the folder's list is there
// (each -1 for the runs without a window), and digest names the outputs' bytes, so that runs that
// must agree byte for byte can be told apart, then first_picture_ms and slowest_change_ms (-1 but
// for the preview).
//
// The preview scenario opens the preview on the folder's first photo and changes the form, each
// change waited for until it shows: its row counts the pictures as files, the first photo's
// megapixels, and its stall is the window's longest through all of it; a line under the row adds
// the time to the first picture and the slowest change. With a 45-megapixel photo first, as in
// tools/bench --huge, it shows what the preview costs the window at worst.

#include "allocationlimit.h"
#include "batchrun.h"
#include "folderlisting.h"
#include "heifdecoder.h"
#include "imagefiles.h"
#include "imprinta.h"
#include "logoimage.h"
#include "memorybudget.h"
#include "metadatalibrary.h"
#include "phototext.h"
#include "previewwindow.h"
#include "runsettings.h"
#include "testsupport.h"
#include "translations.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Plain runs only read and write, without the window, so that the difference to the matching
// logo run is what the window and the stamp cost.
enum class Stamp { None, Logo, Text };

// Small files show what each file costs beyond its pixels: listing, opening, writing, renaming; in
// folders of their own, with the sub-folders included, what a photo archive's tree costs besides.
enum class Inputs { Photos, SmallFiles, FoldersOfSmallFiles };

// A run writes the stamped photos; the preview shows them one at a time while the form changes.
enum class Work { Run, Preview };

struct Scenario {
    const char* name;
    const char* description;
    Stamp stamp;
    Inputs inputs;
    const char* extension;
    int resizeWidth;
    Work work;
    // The mark's width in percent of the photo's shorter side, with a margin of 3%; 0 for the
    // mark's own size and no margin.
    int relativePercent = 0;
    // The text of a text mark; null for the usual fixed line.
    const char* text = nullptr;
    // The mark turned by so many degrees, and repeated across the photo with the form's gap of 50 %.
    int angleDegrees = 0;
    bool tiles = false;
    // The mark with its outline, its shadow and a colour chosen for each photo.
    bool readsEverywhere = false;
};

const Scenario scenarios[] = {
    { "plain-jpeg", "readImage + writeImage only, .jpeg q85", Stamp::None, Inputs::Photos, ".jpeg", -1,
        Work::Run },
    { "logo-jpeg", "logo lower right, opacity 50, .jpeg q85", Stamp::Logo, Inputs::Photos, ".jpeg", -1,
        Work::Run },
    { "text-jpeg", "48-pt bold white Liberation Sans lower right, opacity 50, .jpeg q85", Stamp::Text,
        Inputs::Photos, ".jpeg", -1, Work::Run },
    { "resize-jpeg", "as logo-jpeg, then keep aspect to width 1200", Stamp::Logo, Inputs::Photos, ".jpeg",
        1200, Work::Run },
    { "plain-png", "readImage + writeImage only, .png", Stamp::None, Inputs::Photos, ".png", -1, Work::Run },
    { "logo-png", "logo lower right, opacity 50, .png", Stamp::Logo, Inputs::Photos, ".png", -1, Work::Run },
    { "logo-webp", "logo lower right, opacity 50, .webp q85", Stamp::Logo, Inputs::Photos, ".webp", -1,
        Work::Run },
    { "logo-avif", "logo lower right, opacity 50, .avif q85", Stamp::Logo, Inputs::Photos, ".avif", -1,
        Work::Run },
    { "small-files", "as logo-jpeg on 5,000 JPEGs of 64x64, or --small-files N", Stamp::Logo,
        Inputs::SmallFiles, ".jpeg", -1, Work::Run },
    { "deep-files", "as small-files in folders of 100, sub-folders included", Stamp::Logo,
        Inputs::FoldersOfSmallFiles, ".jpeg", -1, Work::Run },
    { "preview", "as logo-jpeg in the preview of the first photo: 21 changes of the form, 100 %, size, next",
        Stamp::Logo, Inputs::Photos, ".jpeg", -1, Work::Preview },
    { "logo-share", "as logo-jpeg, 20% of the shorter side wide, margin 3%", Stamp::Logo, Inputs::Photos,
        ".jpeg", -1, Work::Run, 20 },
    { "text-share", "as text-jpeg, 20% of the shorter side wide, margin 3%", Stamp::Text, Inputs::Photos,
        ".jpeg", -1, Work::Run, 20 },
    // The corpus's lines "{name} {date}" are 33 characters long on average, as is the fixed one.
    { "text-fields", "as text-share, each photo's own line \"{name} {date}\"", Stamp::Text, Inputs::Photos,
        ".jpeg", -1, Work::Run, 20, "{name} {date}" },
    { "text-fixed33", "as text-share, a fixed line of 33 characters", Stamp::Text, Inputs::Photos, ".jpeg",
        -1, Work::Run, 20, "Shoot_by_Imprinta_Team 2024-05-31" },
    { "logo-turned", "as logo-share, turned 30 degrees", Stamp::Logo, Inputs::Photos, ".jpeg", -1, Work::Run,
        20, nullptr, 30 },
    { "logo-tiled-turned", "as logo-turned, repeated across the photo", Stamp::Logo, Inputs::Photos, ".jpeg",
        -1, Work::Run, 20, nullptr, 30, true },
    { "text-readable", "as text-jpeg, with outline, shadow and automatic colour", Stamp::Text, Inputs::Photos,
        ".jpeg", -1, Work::Run, 0, nullptr, 0, false, true },
};

const int defaultQuality = 85;
const int opacityPercent = 50;
const QLatin1String textFontFamily("Liberation Sans");
const int defaultSmallFileCount = 5000;
const int relativeMarginPercent = 3;
const int smallFileSide = 64;
const int smallFilesPerFolder = 100;

QString textOf(const Scenario& scenario)
{
    return scenario.text ? QString::fromUtf8(scenario.text) : QStringLiteral("\u00a9 Imprinta 2024");
}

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
    double pickedWallMilliseconds = 0;
    double stallMilliseconds = -1;
    double startupStallMilliseconds = -1;
    double dialogStallMilliseconds = -1;
    double pickStallMilliseconds = -1;
    QByteArray digest;
    // The preview's: from opening it to its first picture, and the longest a change took to show;
    // -1 for the runs.
    double firstPictureMilliseconds = -1;
    double slowestChangeMilliseconds = -1;
};

const int figureCount = 15;

// What the run is forced to; 0 leaves the program's own choice.
struct RunLimits {
    int threadCount = 0;
    int budgetMebibytes = 0;

    bool forced() const { return threadCount > 0 || budgetMebibytes > 0; }
    int threads() const { return threadCount > 0 ? threadCount : QThread::idealThreadCount(); }
    qint64 budgetBytes() const
    {
        return budgetMebibytes > 0 ? qint64(budgetMebibytes) << 20 : memoryBudgetBytes(physicalMemoryBytes());
    }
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

    double wallMilliseconds() const { return clock.nsecsElapsed() / 1e6; }

    void stop(Figures& figures) const
    {
        figures.wallMilliseconds = wallMilliseconds();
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

// The longest time the event loop did not turn while it lived: the largest gap between the ticks of
// a short timer, counting from its start and up to the last reading. A loop that never turns reads
// the whole time; one that turns freely reads about the timer's interval.
class StallMeter {
public:
    StallMeter()
    {
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(tickMilliseconds);
        QObject::connect(&ticker, &QTimer::timeout, &ticker, [this] { tick(); });
        clock.start();
        ticker.start();
    }

    double longestMilliseconds()
    {
        tick();
        return longestNanoseconds / 1e6;
    }

    static const int tickMilliseconds = 1;

private:
    void tick()
    {
        const qint64 now = clock.nsecsElapsed();
        longestNanoseconds = std::max(longestNanoseconds, now - lastTickNanoseconds);
        lastTickNanoseconds = now;
    }

    QTimer ticker;
    QElapsedTimer clock;
    qint64 lastTickNanoseconds = 0;
    qint64 longestNanoseconds = 0;
};

// JPEG photos, or the same photos as HEIC, AVIF or WebP (tools/bench --formats).
QStringList photoNames(const QString& folder)
{
    QDir directory(folder);
    directory.setFilter(QDir::Files);
    directory.setNameFilters({ QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.heic"),
        QStringLiteral("*.avif"), QStringLiteral("*.webp") });
    return directory.entryList();
}

// From the file's header alone, so that counting decodes nothing.
QSize photoSize(const QString& path)
{
    QFile file(path);
    if (holdsHeif(&file))
        return heifImageInfo(&file).size;
    return QImageReader(path).size();
}

double totalMegapixels(const QString& folder, const QStringList& names)
{
    double pixels = 0;
    for (const QString& name : names) {
        const QSize size = photoSize(QDir(folder).filePath(name));
        pixels += double(size.width()) * size.height();
    }
    return pixels / 1e6;
}

// The program holds an image as 32-bit pixels.
double decodedMebibytes(const QString& path)
{
    const QSize size = photoSize(path);
    return double(size.width()) * size.height() * 4 / (1024.0 * 1024.0);
}

// What a run needs at most beyond the idle window: the largest input and the logo decoded, with
// 30% for what the codecs and the painter hold on the side.
double memoryBoundMebibytes(const Scenario& scenario, const QString& inputs, const QString& logo)
{
    double largest = 0;
    for (const QString& name : photoNames(inputs))
        largest = std::max(largest, decodedMebibytes(QDir(inputs).filePath(name)));
    const double logoSize = scenario.stamp == Stamp::Logo ? decodedMebibytes(logo) : 0;
    return 1.3 * (largest + logoSize);
}

// Each file differs from the others, so that no encoder meets the same pixels twice.
QImage smallFileImage(int index)
{
    QImage image(smallFileSide, smallFileSide, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x * 4 + index) & 0xff, (y * 4 + index / 256) & 0xff, (x * y + index * 7) & 0xff);
    }
    return image;
}

// With filesPerFolder, each run of that many files goes into a sub-folder of its own.
bool makeSmallFiles(const QString& folder, int count, int filesPerFolder = 0)
{
    for (int index = 0; index < count; ++index) {
        QString name = QStringLiteral("small-%1.jpg").arg(index, 6, 10, QLatin1Char('0'));
        if (filesPerFolder > 0) {
            const QString subfolder
                = QStringLiteral("folder-%1").arg(index / filesPerFolder, 4, 10, QLatin1Char('0'));
            if (index % filesPerFolder == 0 && !QDir(folder).mkdir(subfolder))
                return false;
            name = subfolder + QLatin1Char('/') + name;
        }
        const QString path = QDir(folder).filePath(name);
        QImageWriter writer(path, "jpeg");
        writer.setQuality(90);
        if (!writer.write(smallFileImage(index))) {
            QTextStream(stderr) << "imprinta_bench: cannot write " << path << ": " << writer.errorString()
                                << '\n';
            return false;
        }
    }
    return true;
}

// Sets the form up as a user would, through the pickers and the colour dialog where there is one,
// all but the source folder, which the timed part picks.
bool setUpWindow(Imprinta& window, const Scenario& scenario, const QString& logo, const QString& destination)
{
    Ui_MainWindow& ui = ImprintaProbe::ui(window);
    ModalAnswerer answerer;
    answerer.answerFileDialog(destination);
    window.selectDestinationFolder();
    ui.outputComboBox->setCurrentIndex(ui.outputComboBox->findText(QLatin1String(scenario.extension)));
    ui.outputSpinBox->setValue(defaultQuality);
    ui.transparencySpinBox->setValue(opacityPercent);
    ui.LRRadioButton->setChecked(true);
    if (scenario.stamp == Stamp::Text) {
        ui.textRadioButton->setChecked(true);
        ui.textLineEdit->setText(textOf(scenario));
        ui.fontComboBox->setCurrentFont(QFont(textFontFamily));
        ui.sizeTextComboBox->setCurrentIndex(ui.sizeTextComboBox->findText(QStringLiteral("48")));
        ui.boldToolButton->setChecked(true);
        answerer.answerColorDialog(Qt::white);
        window.showColorDialog();
        // Another family would make the text's figures incomparable with other tools' runs.
        if (QFontInfo(ui.fontComboBox->currentFont()).family() != textFontFamily) {
            QTextStream(stderr) << "imprinta_bench: the font " << textFontFamily
                                << " is missing; install fonts-liberation\n";
            return false;
        }
    } else {
        answerer.answerFileDialog(logo);
        window.selectLogo();
    }
    if (scenario.relativePercent > 0) {
        ui.markSizeComboBox->setCurrentIndex(int(MarkSizeMode::PercentOfShorterSide));
        ui.markSizeSpinBox->setValue(scenario.relativePercent);
        ui.marginSpinBox->setValue(relativeMarginPercent);
    }
    ui.angleSpinBox->setValue(scenario.angleDegrees);
    ui.tileCheckBox->setChecked(scenario.tiles);
    ui.outlineCheckBox->setChecked(scenario.readsEverywhere);
    ui.shadowCheckBox->setChecked(scenario.readsEverywhere);
    ui.autoColorCheckBox->setChecked(scenario.readsEverywhere);
    if (scenario.resizeWidth > 0) {
        ui.resizeGroupBox->setChecked(true);
        ui.aspectRationCheckBox->setChecked(true);
        ui.widthLineEdit->setText(QString::number(scenario.resizeWidth));
    }
    return true;
}

// What the program does at start-up: the window comes back with the source folder of the settings,
// and lists it.
bool restoreSourceFolder(
    Imprinta& window, QSettings& settings, const QString& inputs, bool includesSubfolders, Figures& figures)
{
    settings.setValue(QStringLiteral("Form/sourceFolder"), inputs);
    settings.setValue(QStringLiteral("Form/includeSubfolders"), includesSubfolders);
    settings.sync();
    StallMeter stalls;
    window.restoreSettings(settings);
    const bool isListed = waitForSourceList(window);
    figures.startupStallMilliseconds = stalls.longestMilliseconds();
    if (!isListed)
        QTextStream(stderr) << "imprinta_bench: the restored source folder was not listed\n";
    return isListed;
}

bool runStamped(const Scenario& scenario, const QString& inputs, const QString& logo,
    const QString& destination, const QString& settingsFile, Figures& figures)
{
    QSettings settings(settingsFile, QSettings::IniFormat);
    Imprinta window;
    const bool includesSubfolders = scenario.inputs == Inputs::FoldersOfSmallFiles;
    if (!restoreSourceFolder(window, settings, inputs, includesSubfolders, figures)
        || !setUpWindow(window, scenario, logo, destination))
        return false;
    // The idle window, set up as its user left it, is the base the run's peak is measured above.
    figures.peakBeforeMebibytes = peakResidentMebibytes();

    const Stopwatch fromPick;
    {
        StallMeter dialogStalls;
        ModalAnswerer answerer;
        answerer.answerFileDialog(inputs);
        window.selectSourceFolder();
        figures.dialogStallMilliseconds = dialogStalls.longestMilliseconds();
    }
    StallMeter pickStalls;
    if (!waitForSourceList(window)) {
        QTextStream(stderr) << "imprinta_bench: the picked source folder was not listed\n";
        return false;
    }
    figures.pickStallMilliseconds = pickStalls.longestMilliseconds();
    // Made after the pick: its empty queue of answers would cancel the folder dialog.
    ModalAnswerer answerer;
    const Stopwatch stopwatch;
    StallMeter stalls;
    window.doWatermark();
    figures.stallMilliseconds = stalls.longestMilliseconds();
    stopwatch.stop(figures);
    figures.pickedWallMilliseconds = fromPick.wallMilliseconds();

    figures.files = ImprintaProbe::sourceFiles(window).size();
    figures.megapixels = totalMegapixels(inputs, ImprintaProbe::sourceFiles(window));
    const QStringList messages = answerer.messageTexts();
    if (messages != QStringList { QStringLiteral("Processing Completed.") }) {
        QTextStream(stderr) << "imprinta_bench: " << scenario.name
                            << " showed: " << messages.join(QStringLiteral(" | ")) << '\n';
        return false;
    }
    return true;
}

// The settings the window gives the run for this scenario, as setUpWindow sets the form up.
RunSettings engineSettings(
    const Scenario& scenario, const QString& inputs, const QString& logo, const QString& destination)
{
    RunSettings settings;
    settings.sourceFolder = inputs;
    settings.destinationFolder = destination;
    if (scenario.inputs == Inputs::FoldersOfSmallFiles) {
        for (const ListedFile& file : listImages({ inputs, true }, imageNamePatterns).files)
            settings.fileNames.append(file.name);
    } else {
        settings.fileNames = photoNames(inputs);
    }
    settings.extension = QLatin1String(scenario.extension);
    settings.quality = defaultQuality;
    settings.watermark.anchor = Anchor::LowerRight;
    settings.watermark.opacityPercent = opacityPercent;
    settings.watermark.usesText = scenario.stamp == Stamp::Text;
    if (settings.watermark.usesText) {
        TextStyle style;
        style.baseFont = QFont(textFontFamily);
        style.bold = true;
        style.pointSize = QStringLiteral("48");
        settings.watermark.font = textWatermarkFont(style);
        settings.watermark.color = Qt::white;
        settings.watermark.text = textOf(scenario);
    } else {
        const LogoImage logoImage = readLogoImage(logo);
        settings.watermark.logo = logoImage.image;
        settings.watermark.logoSvg = logoImage.svg;
    }
    if (scenario.relativePercent > 0) {
        settings.watermark.size = { MarkSizeMode::PercentOfShorterSide, scenario.relativePercent };
        settings.watermark.marginPercent = relativeMarginPercent;
    }
    settings.watermark.angleDegrees = scenario.angleDegrees;
    settings.watermark.tiles = scenario.tiles;
    settings.watermark.hasOutline = scenario.readsEverywhere;
    settings.watermark.hasShadow = scenario.readsEverywhere;
    settings.watermark.choosesColour = scenario.readsEverywhere;
    if (scenario.resizeWidth > 0)
        settings.resize = { true, true, scenario.resizeWidth, -1 };
    takeRunText(settings, settings.watermark.text, translationLocale());
    return settings;
}

bool runEngine(const Scenario& scenario, const QString& inputs, const QString& logo,
    const QString& destination, const RunLimits& limits, Figures& figures)
{
    const RunSettings settings = engineSettings(scenario, inputs, logo, destination);
    figures.peakBeforeMebibytes = peakResidentMebibytes();
    const Stopwatch stopwatch;
    StallMeter stalls;
    BatchRun batch(settings, limits.threads(), limits.budgetBytes());
    int saved = 0;
    QObject::connect(&batch, &BatchRun::photoFinished,
        [&](int, PhotoResult result) { saved += result == PhotoResult::Saved; });
    QEventLoop loop;
    QObject::connect(&batch, &BatchRun::finished, &loop, &QEventLoop::quit);
    batch.start();
    if (!batch.isFinished())
        loop.exec();
    figures.stallMilliseconds = stalls.longestMilliseconds();
    stopwatch.stop(figures);
    figures.pickedWallMilliseconds = figures.wallMilliseconds;
    figures.files = settings.fileNames.size();
    figures.megapixels = totalMegapixels(inputs, settings.fileNames);
    if (saved != figures.files) {
        QTextStream(stderr) << "imprinta_bench: " << scenario.name << " saved " << saved << " of "
                            << figures.files << " photos\n";
        return false;
    }
    return true;
}

// The outputs, in sub-folders too, by their paths in the folder, in name order.
QStringList outputNames(const QString& folder)
{
    QStringList names;
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        names.append(QDir(folder).relativeFilePath(files.next()));
    names.sort();
    return names;
}

// The outputs' names and bytes, hashed in name order.
QByteArray outputsDigest(const QString& folder)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& name : outputNames(folder)) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray("unreadable");
        hash.addData(name.toUtf8());
        hash.addData(&file);
    }
    return hash.result().toHex().left(12);
}

// Turns the event loop until the preview shows the answer to its newest request, as the window's
// own loop would: no sleeping between turns, which the stall meter would count.
bool waitForPicture(PreviewWindow& preview)
{
    QEventLoop loop;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (PreviewProbe::isUpToDate(preview))
            loop.quit();
    });
    QTimer::singleShot(120000, &loop, [&] { loop.exit(1); });
    poll.start(1);
    return loop.exec() == 0;
}

QByteArray imageDigest(const QImage& image)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int y = 0; y < image.height(); ++y)
        hash.addData(
            QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), image.bytesPerLine()));
    return hash.result().toHex().left(12);
}

// Opens the preview on the folder's first photo and changes the form as a user trying settings
// out would, each change waited for until it shows; the window's event loop turns throughout.
bool runPreview(const Scenario& scenario, const QString& inputs, const QString& logo,
    const QString& destination, Figures& figures)
{
    Imprinta window;
    if (!setUpWindow(window, scenario, logo, destination))
        return false;
    window.show();
    if (!pickSourceFolder(window, inputs))
        return false;
    Ui_MainWindow& ui = ImprintaProbe::ui(window);
    figures.peakBeforeMebibytes = peakResidentMebibytes();

    const Stopwatch stopwatch;
    StallMeter stalls;
    window.openPreview();
    PreviewWindow* preview = ImprintaProbe::preview(window);
    if (!preview || !waitForPicture(*preview))
        return false;
    figures.firstPictureMilliseconds = stopwatch.wallMilliseconds();
    Ui_PreviewWindow& previewUi = PreviewProbe::ui(*preview);
    const std::vector<std::function<void()>> changes = {
        [&] { ui.transparencyHorizontalSlider->setValue(20); },
        [&] { ui.transparencyHorizontalSlider->setValue(40); },
        [&] { ui.transparencySpinBox->setValue(60); },
        [&] { ui.transparencySpinBox->setValue(80); },
        [&] { ui.transparencySpinBox->setValue(100); },
        [&] { ui.ULRadioButton->click(); },
        [&] { ui.UCRadioButton->click(); },
        [&] { ui.URRadioButton->click(); },
        [&] { ui.CLRadioButton->click(); },
        [&] { ui.CCRadioButton->click(); },
        [&] { ui.CRRadioButton->click(); },
        [&] { ui.LLRadioButton->click(); },
        [&] { ui.LCRadioButton->click(); },
        [&] { ui.LRRadioButton->click(); },
        [&] { previewUi.actualSizePushButton->click(); },
        [&] {
            // At 100 %, to the middle of the photo, which is painted from the full image.
            QScrollBar* across = previewUi.pictureScrollArea->horizontalScrollBar();
            QScrollBar* down = previewUi.pictureScrollArea->verticalScrollBar();
            across->setValue(across->maximum() / 2);
            down->setValue(down->maximum() / 2);
            preview->repaint();
        },
        // A new stamp while at 100 %, whose whole photo replaces the one shown.
        [&] { ui.transparencySpinBox->setValue(70); },
        [&] { previewUi.actualSizePushButton->click(); },
        [&] { preview->resize(preview->width() + 200, preview->height() + 100); },
        [&] { previewUi.nextPushButton->click(); },
        [&] { previewUi.previousPushButton->click(); },
    };
    for (const std::function<void()>& change : changes) {
        const Stopwatch changeTime;
        change();
        if (!waitForPicture(*preview))
            return false;
        figures.slowestChangeMilliseconds
            = std::max(figures.slowestChangeMilliseconds, changeTime.wallMilliseconds());
    }
    figures.stallMilliseconds = stalls.longestMilliseconds();
    stopwatch.stop(figures);
    figures.pickedWallMilliseconds = figures.wallMilliseconds;
    figures.files = int(changes.size()) + 1;
    const QStringList names = ImprintaProbe::sourceFiles(window).mid(0, 1);
    figures.megapixels = totalMegapixels(inputs, names);
    figures.digest = imageDigest(PreviewProbe::picture(*preview));
    return true;
}

bool runPlain(const Scenario& scenario, const QString& inputs, const QString& destination, Figures& figures)
{
    figures.peakBeforeMebibytes = peakResidentMebibytes();
    const Stopwatch fromListing;
    const QStringList names = photoNames(inputs);
    const Stopwatch stopwatch;
    for (const QString& name : names) {
        const QImage image = readImage(QDir(inputs).filePath(name));
        const QString output = QFileInfo(name).completeBaseName() + QLatin1String(scenario.extension);
        if (!writeImage(image, QDir(destination).filePath(output), defaultQuality)) {
            QTextStream(stderr) << "imprinta_bench: could not write " << output << '\n';
            return false;
        }
    }
    stopwatch.stop(figures);
    figures.pickedWallMilliseconds = fromListing.wallMilliseconds();
    figures.files = names.size();
    figures.megapixels = totalMegapixels(inputs, names);
    return true;
}

// The child's side: one run of one scenario, reported on one line of standard output.
int runOnce(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const bool hasLimits = arguments.size() == 8;
    const Scenario* scenario = arguments.size() == 6 || hasLimits ? findScenario(arguments.at(2)) : nullptr;
    RunLimits limits;
    if (hasLimits)
        limits = { arguments.at(6).toInt(), arguments.at(7).toInt() };
    if (!scenario) {
        QTextStream(stderr) << "imprinta_bench: bad child arguments\n";
        return 2;
    }
    raiseImageAllocationLimit();
    prepareMetadataLibrary();
    // The file dialogs look a relative name up in their own folder, not in the current one.
    const QString inputs = QFileInfo(arguments.at(3)).absoluteFilePath();
    const QString logo = QFileInfo(arguments.at(4)).absoluteFilePath();
    const QString scratch = QFileInfo(arguments.at(5)).absoluteFilePath();
    QTemporaryDir destination(scratch + QStringLiteral("/run-XXXXXX"));
    QTemporaryDir configuration(scratch + QStringLiteral("/settings-XXXXXX"));
    if (!destination.isValid() || !configuration.isValid()) {
        QTextStream(stderr) << "imprinta_bench: cannot make a folder in " << scratch << '\n';
        return 2;
    }

    Figures figures;
    bool ran = false;
    if (scenario->work == Work::Preview)
        ran = runPreview(*scenario, inputs, logo, destination.path(), figures);
    else if (scenario->stamp == Stamp::None)
        ran = runPlain(*scenario, inputs, destination.path(), figures);
    else if (limits.forced())
        ran = runEngine(*scenario, inputs, logo, destination.path(), limits, figures);
    else
        ran = runStamped(*scenario, inputs, logo, destination.path(),
            configuration.filePath(QStringLiteral("Imprinta.conf")), figures);
    if (!ran)
        return 1;
    const int written = int(outputNames(destination.path()).size());
    if (scenario->work == Work::Run && (written != figures.files || written == 0)) {
        QTextStream(stderr) << "imprinta_bench: " << scenario->name << " wrote " << written << " of "
                            << figures.files << " files\n";
        return 1;
    }
    if (figures.digest.isEmpty())
        figures.digest = outputsDigest(destination.path());
    std::printf("%d %.4f %.3f %.3f %.3f %.2f %.2f %.3f %.3f %.3f %.3f %.3f %s %.3f %.3f\n", figures.files,
        figures.megapixels, figures.wallMilliseconds, figures.cpuMilliseconds, figures.systemMilliseconds,
        figures.peakBeforeMebibytes, figures.peakMebibytes, figures.pickedWallMilliseconds,
        figures.stallMilliseconds, figures.startupStallMilliseconds, figures.dialogStallMilliseconds,
        figures.pickStallMilliseconds, figures.digest.constData(), figures.firstPictureMilliseconds,
        figures.slowestChangeMilliseconds);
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
    if (fields.size() != figureCount)
        return false;
    figures.files = fields.at(0).toInt();
    figures.megapixels = fields.at(1).toDouble();
    figures.wallMilliseconds = fields.at(2).toDouble();
    figures.cpuMilliseconds = fields.at(3).toDouble();
    figures.systemMilliseconds = fields.at(4).toDouble();
    figures.peakBeforeMebibytes = fields.at(5).toDouble();
    figures.peakMebibytes = fields.at(6).toDouble();
    figures.pickedWallMilliseconds = fields.at(7).toDouble();
    figures.stallMilliseconds = fields.at(8).toDouble();
    figures.startupStallMilliseconds = fields.at(9).toDouble();
    figures.dialogStallMilliseconds = fields.at(10).toDouble();
    figures.pickStallMilliseconds = fields.at(11).toDouble();
    figures.digest = fields.at(12).toLatin1();
    figures.firstPictureMilliseconds = fields.at(13).toDouble();
    figures.slowestChangeMilliseconds = fields.at(14).toDouble();
    return true;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 == 1 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

double median(const QList<Figures>& runs, double Figures::*field)
{
    QList<double> values;
    for (const Figures& run : runs)
        values.append(run.*field);
    return median(values);
}

double longest(const QList<Figures>& runs, double Figures::*field)
{
    double longestValue = runs.first().*field;
    for (const Figures& run : runs)
        longestValue = std::max(longestValue, run.*field);
    return longestValue;
}

double medianPeakAboveBase(const QList<Figures>& runs)
{
    QList<double> values;
    for (const Figures& run : runs)
        values.append(run.peakMebibytes - run.peakBeforeMebibytes);
    return median(values);
}

// A --scratch folder: its name as given, for the table, and the small files made in it.
struct Location {
    QString name;
    QString path;
    std::unique_ptr<QTemporaryDir> smallFiles;
    std::unique_ptr<QTemporaryDir> foldersOfSmallFiles;
};

void printHeader(int whereWidth)
{
    std::printf(
        "%-11s %-*s %5s %6s %7s %11s %8s %9s %8s %7s %8s %9s %7s %7s %6s %6s %5s %5s %6s %6s %6s %12s  %s\n",
        "scenario", whereWidth, "outputs in", "files", "MP", "wall s", "range s", "ms/file", "ms/f+pick",
        "stall ms", "max ms", "start ms", "dialog ms", "pick ms", "MP/s", "CPU s", "sys s", "base", "peak",
        "+peak", "bound", "budget", "digest", "what");
}

// The plain runs have no window, so no event loop to stall.
QByteArray stallCell(double milliseconds)
{
    return milliseconds < 0 ? QByteArray("-") : QByteArray::number(milliseconds, 'f', 1);
}

QString limitsNote(const RunLimits& limits)
{
    if (!limits.forced())
        return QString();
    return QStringLiteral("; the engine alone, threads %1, budget %2 MiB")
        .arg(limits.threads())
        .arg(limits.budgetBytes() >> 20);
}

// The outputs' digest, the same in every run, or "varies".
QByteArray digestCell(const QList<Figures>& runs)
{
    for (const Figures& run : runs) {
        if (run.digest != runs.first().digest)
            return QByteArray("varies");
    }
    return runs.first().digest;
}

void printRow(const Scenario& scenario, const QString& where, int whereWidth, const QList<Figures>& runs,
    double boundMebibytes, const RunLimits& limits)
{
    const auto byWallTime
        = [](const Figures& a, const Figures& b) { return a.wallMilliseconds < b.wallMilliseconds; };
    const double fastest = std::min_element(runs.begin(), runs.end(), byWallTime)->wallMilliseconds;
    const double slowest = std::max_element(runs.begin(), runs.end(), byWallTime)->wallMilliseconds;
    const QByteArray range
        = QByteArray::number(fastest / 1000, 'f', 2) + '-' + QByteArray::number(slowest / 1000, 'f', 2);
    const double wall = median(runs, &Figures::wallMilliseconds);
    const auto byStall
        = [](const Figures& a, const Figures& b) { return a.stallMilliseconds < b.stallMilliseconds; };
    const double longestStall = std::max_element(runs.begin(), runs.end(), byStall)->stallMilliseconds;
    const Figures& first = runs.first();
    std::printf(
        "%-11s %-*s %5d %6.1f %7.2f %11s %8.2f %9.2f %8s %7s %8s %9s %7s %7.1f %6.2f %6.2f %5.0f %5.0f "
        "%6.1f %6.1f %6lld %12s  %s%s\n",
        scenario.name, whereWidth, qPrintable(where), first.files, first.megapixels, wall / 1000,
        range.constData(), wall / first.files, median(runs, &Figures::pickedWallMilliseconds) / first.files,
        stallCell(median(runs, &Figures::stallMilliseconds)).constData(), stallCell(longestStall).constData(),
        stallCell(longest(runs, &Figures::startupStallMilliseconds)).constData(),
        stallCell(longest(runs, &Figures::dialogStallMilliseconds)).constData(),
        stallCell(longest(runs, &Figures::pickStallMilliseconds)).constData(),
        first.megapixels / (wall / 1000), median(runs, &Figures::cpuMilliseconds) / 1000,
        median(runs, &Figures::systemMilliseconds) / 1000, median(runs, &Figures::peakBeforeMebibytes),
        median(runs, &Figures::peakMebibytes), medianPeakAboveBase(runs), boundMebibytes,
        limits.budgetBytes() >> 20, digestCell(runs).constData(), scenario.description,
        qPrintable(limitsNote(limits)));
    std::fflush(stdout);
}

// The preview's row counts its pictures as files, the first photo's megapixels, and the time from
// opening it to its last picture; this line adds its own figures.
void printPreviewNote(const QList<Figures>& runs)
{
    double slowest = 0;
    for (const Figures& run : runs)
        slowest = std::max(slowest, run.slowestChangeMilliseconds);
    std::printf(
        "%-11s a %.1f-MP photo: its first picture after %.0f ms; the slowest change shown after %.0f ms\n"
        "            (median of the runs; %.0f ms in the slowest run); the window's longest stall %s ms\n"
        "            (median), %s ms (the longest of all runs)\n",
        "", runs.first().megapixels, median(runs, &Figures::firstPictureMilliseconds),
        median(runs, &Figures::slowestChangeMilliseconds), slowest,
        stallCell(median(runs, &Figures::stallMilliseconds)).constData(),
        stallCell(
            std::max_element(runs.begin(), runs.end(),
                [](const Figures& a, const Figures& b) { return a.stallMilliseconds < b.stallMilliseconds; })
                ->stallMilliseconds)
            .constData());
    std::fflush(stdout);
}

void printFootnotes()
{
    std::printf(
        "wall s: median time of the run itself (the window's Start, or the plain loop); range s: fastest\n"
        "and slowest run. ms/file: wall s per file; ms/f+pick: the same from picking the source folder,\n"
        "which lists it, to the end of Start. stall ms: the longest time the window's event loop did not\n"
        "turn during Start (the largest gap between the ticks of a %d-ms timer, or from the last tick to\n"
        "the end of Start), median of the runs; max ms: the longest of all runs. start ms: the longest\n"
        "such stall of all runs from restoring the settings, which lists the source folder as the\n"
        "program does at start-up, until the list is there; dialog ms: the same while the source\n"
        "picker's folder dialog is answered (Qt's dialog reads the folder it is set to); pick ms: the\n"
        "same from the dialog's end until the folder's list is there. CPU s counts all threads: above\n"
        "wall s, work ran on helper threads. sys s: the kernel's part of CPU s (page faults of fresh\n"
        "buffers, file writes).\n"
        "Memory in MiB: base, the peak resident size before the run (Qt, the window, the dialogs); peak,\n"
        "after it; +peak, peak above base; bound, 1.3 x (largest input + the logo if one is stamped),\n"
        "each counted as 4 bytes a pixel, which holds for one photo at a time; budget, the run's memory\n"
        "budget, which +peak should keep within 200 MiB on all cores. digest: of the outputs' names and\n"
        "bytes, the same for runs that agree byte for byte (\"varies\" when the repeats disagree).\n",
        StallMeter::tickMilliseconds);
}

int usage()
{
    QTextStream error(stderr);
    error << "usage: imprinta_bench CORPUS LOGO [--repeat N] [--only SCENARIO] [--scratch DIR]... "
             "[--threads N] [--budget-mib M] [--small-files N]\n"
             "scenarios:";
    for (const Scenario& scenario : scenarios)
        error << ' ' << scenario.name;
    error << '\n';
    return 2;
}

bool wants(const Scenario& scenario, const QString& only)
{
    return only.isEmpty() || only == QLatin1String(scenario.name);
}

bool prepareLocation(Location& location, bool needsSmallFiles, bool needsFolders, int smallFileCount)
{
    if (!QDir().mkpath(location.path)) {
        QTextStream(stderr) << "imprinta_bench: cannot make " << location.path << '\n';
        return false;
    }
    if (needsSmallFiles) {
        location.smallFiles
            = std::make_unique<QTemporaryDir>(location.path + QStringLiteral("/small-files-XXXXXX"));
        if (!location.smallFiles->isValid() || !makeSmallFiles(location.smallFiles->path(), smallFileCount))
            return false;
    }
    if (needsFolders) {
        location.foldersOfSmallFiles
            = std::make_unique<QTemporaryDir>(location.path + QStringLiteral("/deep-files-XXXXXX"));
        if (!location.foldersOfSmallFiles->isValid()
            || !makeSmallFiles(location.foldersOfSmallFiles->path(), smallFileCount, smallFilesPerFolder))
            return false;
    }
    return true;
}

QString inputsOf(const Scenario& scenario, const Location& location, const QString& corpus)
{
    switch (scenario.inputs) {
    case Inputs::SmallFiles:
        return location.smallFiles->path();
    case Inputs::FoldersOfSmallFiles:
        return location.foldersOfSmallFiles->path();
    case Inputs::Photos:
        break;
    }
    return corpus;
}

// How long the listing of a tree takes alone, off any window: what Start waits for after a pick.
void printListingNote(const QString& inputs, int repeat)
{
    QList<double> milliseconds;
    FolderListing listing;
    for (int run = 0; run < repeat; ++run) {
        QElapsedTimer timer;
        timer.start();
        listing = listImages({ inputs, true }, imageNamePatterns);
        milliseconds.append(timer.nsecsElapsed() / 1e6);
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    QSet<QString> folders;
    for (const ListedFile& file : listing.files)
        folders.insert(file.name.section(QLatin1Char('/'), 0, -2));
    std::printf("  listing the tree alone: %lld files in %lld folders, %.0f ms (median of %d)\n",
        qint64(listing.files.size()), qint64(folders.size()), milliseconds.at(milliseconds.size() / 2), repeat);
}

bool runScenario(const Scenario& scenario, const Location& location, int whereWidth, const QString& corpus,
    const QString& logo, int repeat, const RunLimits& limits)
{
    const QString inputs = inputsOf(scenario, location, corpus);
    QStringList childArguments { inputs, logo, location.path };
    if (limits.forced())
        childArguments << QString::number(limits.threadCount) << QString::number(limits.budgetMebibytes);
    QList<Figures> runs;
    for (int run = 0; run < repeat; ++run) {
        Figures figures;
        if (!runInChild(scenario, childArguments, figures)) {
            QTextStream(stderr) << "imprinta_bench: scenario " << scenario.name << " failed in "
                                << location.path << '\n';
            return false;
        }
        runs.append(figures);
    }
    printRow(scenario, location.name, whereWidth, runs, memoryBoundMebibytes(scenario, inputs, logo), limits);
    if (scenario.inputs == Inputs::FoldersOfSmallFiles)
        printListingNote(inputs, repeat);
    if (scenario.work == Work::Preview)
        printPreviewNote(runs);
    return true;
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
    RunLimits limits;
    int smallFileCount = defaultSmallFileCount;
    std::vector<Location> locations;
    QStringList folders;
    while (!arguments.isEmpty()) {
        const QString argument = arguments.takeFirst();
        if (argument == QLatin1String("--repeat") && !arguments.isEmpty())
            repeat = arguments.takeFirst().toInt();
        else if (argument == QLatin1String("--only") && !arguments.isEmpty())
            only = arguments.takeFirst();
        else if (argument == QLatin1String("--small-files") && !arguments.isEmpty())
            smallFileCount = arguments.takeFirst().toInt();
        else if (argument == QLatin1String("--threads") && !arguments.isEmpty())
            limits.threadCount = arguments.takeFirst().toInt();
        else if (argument == QLatin1String("--budget-mib") && !arguments.isEmpty())
            limits.budgetMebibytes = arguments.takeFirst().toInt();
        else if (argument == QLatin1String("--scratch") && !arguments.isEmpty())
            locations.push_back(
                { arguments.first(), QFileInfo(arguments.takeFirst()).absoluteFilePath(), {}, {} });
        else
            folders.append(argument);
    }
    if (folders.size() != 2 || repeat < 1 || (!only.isEmpty() && !findScenario(only))
        || limits.threadCount < 0 || limits.budgetMebibytes < 0 || smallFileCount < 1)
        return usage();
    if (locations.empty())
        locations.push_back({ QDir::tempPath(), QDir::tempPath(), {}, {} });
    const QString corpus = QFileInfo(folders.at(0)).absoluteFilePath();
    const QString logo = QFileInfo(folders.at(1)).absoluteFilePath();
    if (photoNames(corpus).isEmpty() || !QFileInfo(logo).isFile()) {
        QTextStream(stderr) << "imprinta_bench: no photographs in " << corpus << " or no logo " << logo
                            << '\n';
        return 2;
    }

    const bool needsSmallFiles = wants(*findScenario(QStringLiteral("small-files")), only);
    const bool needsFolders = wants(*findScenario(QStringLiteral("deep-files")), only);
    int whereWidth = 10;
    for (Location& location : locations) {
        if (!prepareLocation(location, needsSmallFiles, needsFolders, smallFileCount))
            return 1;
        whereWidth = std::max(whereWidth, int(location.name.size()));
    }

    std::printf("Qt %s, %s build, median of %d runs, each in a fresh process\n", qVersion(),
#ifdef NDEBUG
        "release",
#else
        "debug (figures not representative)",
#endif
        repeat);
    printHeader(whereWidth);
    for (const Scenario& scenario : scenarios) {
        if (!wants(scenario, only))
            continue;
        const size_t locationCount = scenario.inputs == Inputs::Photos ? 1 : locations.size();
        for (size_t index = 0; index < locationCount; ++index) {
            if (!runScenario(scenario, locations[index], whereWidth, corpus, logo, repeat, limits))
                return 1;
        }
    }
    printFootnotes();
    return 0;
}
