#include "testsupport.h"
#include "watermark.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// The keys of the settings file, each with the controls whose state it restores.
const QStringList formKeys = {
    "sourceFolder",
    "includeSubfolders",
    "destinationFolder",
    "logoFile",
    "watermark",
    "textPlacement",
    "text",
    "font",
    "fontSize",
    "bold",
    "italic",
    "underline",
    "textColor",
    "opacity",
    "position",
    "markSize",
    "markSizePercent",
    "margin",
    "angle",
    "tile",
    "tileSpacing",
    "outline",
    "shadow",
    "autoColor",
    "resize",
    "keepAspectRatio",
    "width",
    "height",
    "outputExtension",
    "outputQuality",
};

// The points box follows the mark's size as well, which the form's own tests cover.
const QStringList modeControls = { "selectImageForLabel", "watermarkLineEdit", "watermarkPushButton",
    "textLabel", "textLineEdit", "fontLabel", "fontComboBox", "colorBoxPushButton", "boldToolButton",
    "italicToolButton", "underlineToolButton", "sizeTextLabel", "textPlacementComboBox" };

// Unchecking a checkable QGroupBox disables its children, so these show whether the group's state
// really took effect and not just its check mark.
const QStringList resizeContents
    = { "aspectRationCheckBox", "widthLineEdit", "widthLabel", "heightLineEdit", "heightLabel" };

QString checkedText(bool isChecked)
{
    return isChecked ? QStringLiteral("checked") : QStringLiteral("unchecked");
}

// Keeps the order of the given names, so the joined result can be compared as text. Each name must
// belong to a widget in the window, because the found pointer is used at once.
QStringList enabledOf(Imprinta& window, const QStringList& names)
{
    QStringList enabled;
    for (const QString& name : names) {
        if (window.findChild<QWidget*>(name)->isEnabled())
            enabled.append(name);
    }
    return enabled;
}

// What the form shows for each key of the settings file, with the states that follow from it.
QMap<QString, QString> formByKey(Imprinta& window)
{
    const Ui_MainWindow& ui = ImprintaProbe::ui(window);
    const QColor color = ImprintaProbe::textColor(window);
    const QFont font = ui.fontComboBox->currentFont();
    QStringList checkedPositions;
    for (QRadioButton* button : ui.PositionGroupBox->findChildren<QRadioButton*>()) {
        if (button->isChecked())
            checkedPositions.append(button->objectName());
    }
    return {
        { "sourceFolder",
            ui.sourceLineEdit->text() + " listing " + ImprintaProbe::sourceFiles(window).join(", ") },
        { "includeSubfolders", checkedText(ui.includeSubfoldersCheckBox->isChecked()) },
        { "destinationFolder", ui.destinationLineEdit->text() },
        { "logoFile", ui.watermarkLineEdit->text() },
        { "watermark",
            QString("image %1, text %2, both %3, enabled %4")
                .arg(checkedText(ui.imageRadioButton->isChecked()),
                    checkedText(ui.textRadioButton->isChecked()),
                    checkedText(ui.bothRadioButton->isChecked()),
                    enabledOf(window, modeControls).join(" ")) },
        { "textPlacement", ui.textPlacementComboBox->currentText() },
        { "text", ui.textLineEdit->text() },
        { "font", font.family() + (font.bold() ? " bold" : " not bold") },
        { "fontSize", ui.sizeTextComboBox->currentText() },
        { "bold", checkedText(ui.boldToolButton->isChecked()) },
        { "italic", checkedText(ui.italicToolButton->isChecked()) },
        { "underline", checkedText(ui.underlineToolButton->isChecked()) },
        { "textColor", color.isValid() ? color.name(QColor::HexArgb) : QStringLiteral("unchosen") },
        { "opacity",
            QString("box %1, slider %2")
                .arg(ui.transparencySpinBox->value())
                .arg(ui.transparencyHorizontalSlider->value()) },
        { "position", checkedPositions.join(" ") },
        { "markSize",
            ui.markSizeComboBox->currentText() + ", percentage "
                + (ui.markSizeSpinBox->isEnabled() ? "enabled" : "disabled") },
        { "markSizePercent", QString::number(ui.markSizeSpinBox->value()) },
        { "margin", QString::number(ui.marginSpinBox->value()) },
        { "angle", QString::number(ui.angleSpinBox->value()) },
        { "tile",
            checkedText(ui.tileCheckBox->isChecked())
                + (ui.tileSpacingSpinBox->isEnabled() ? ", spacing enabled" : ", spacing disabled") },
        { "tileSpacing", QString::number(ui.tileSpacingSpinBox->value()) },
        { "outline", checkedText(ui.outlineCheckBox->isChecked()) },
        { "shadow", checkedText(ui.shadowCheckBox->isChecked()) },
        { "autoColor", checkedText(ui.autoColorCheckBox->isChecked()) },
        { "resize",
            checkedText(ui.resizeGroupBox->isChecked()) + ", enabled "
                + enabledOf(window, resizeContents).join(" ") },
        { "keepAspectRatio", checkedText(ui.aspectRationCheckBox->isChecked()) },
        { "width", ui.widthLineEdit->text() },
        { "height", ui.heightLineEdit->text() },
        { "outputExtension", ui.outputComboBox->currentText() },
        { "outputQuality", QString::number(ui.outputSpinBox->value()) },
    };
}

// Names every key on which two forms differ, with both sides.
QString differences(const QMap<QString, QString>& actual, const QMap<QString, QString>& expected)
{
    // Walks the known keys rather than the maps, so a key absent from a map counts as an empty
    // text, and a key that formKeys lacks is not compared at all. A new setting has to be added
    // there to be tested.
    QStringList lines;
    for (const QString& key : formKeys) {
        if (actual.value(key) != expected.value(key))
            lines.append(
                QString("%1: \"%2\", expected \"%3\"").arg(key, actual.value(key), expected.value(key)));
    }
    return lines.join("\n");
}

// This is a macro because QVERIFY2 returns from the function it stands in. Inside a helper
// function a mismatch would end only the helper, and the test would carry on.
#define COMPARE_FORMS(actual, expected)                                                                      \
    do {                                                                                                     \
        const QString found = differences(actual, expected);                                                 \
        QVERIFY2(found.isEmpty(), qPrintable("\n" + found));                                                 \
    } while (false)

// The settings first, so that they outlive the window, which saves into them at each Start.
struct RestoredWindow {
    // What is done to the window before the restore shows whether the restore changed it.
    explicit RestoredWindow(const QString& file, const std::function<void(Imprinta&)>& beforeRestore = {})
        : settings(file, QSettings::IniFormat)
    {
        // An empty std::function converts to false, so callers that need no preparation can leave
        // the argument out.
        if (beforeRestore)
            beforeRestore(window);
        // The QVERIFY after this call can leave only the constructor. A listing that does not
        // finish marks the test as failed, but the test's own body still runs on.
        window.restoreSettings(settings);
        // The restored source folder is listed off the window's thread.
        QVERIFY(waitForSourceList(window));
    }
    QSettings settings;
    Imprinta window;
};

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Comparing the count catches a short write. The QFile closes itself on return, so the content
    // is on its way to disk before a caller reads the path again.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so callers for whom the difference matters have
    // to check for existence themselves.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file as written, one line each, without blank lines.
QStringList fileLines(const QString& path)
{
    // Splitting at newlines leaves an empty piece after the last one, which is removed with the
    // blank lines. A file saved by the window thus has one entry for its header and one for each
    // key.
    QStringList lines = QString::fromUtf8(readFile(path)).split('\n');
    lines.removeAll(QString());
    return lines;
}

// The content is no image, which is enough here because the source list goes by names and does not
// decode the files.
bool touch(const QString& path) { return writeFile(path, "fixture"); }

// A form with every control away from where the window starts.
void changeEveryControl(Imprinta& window, const QString& source, const QString& destination)
{
    Ui_MainWindow& ui = ImprintaProbe::ui(window);
    ui.includeSubfoldersCheckBox->setChecked(true);
    pickSourceFolder(window, source);
    ui.destinationLineEdit->setText(destination);
    ui.watermarkLineEdit->setText(destination + "/mark, ünï.png");
    ui.bothRadioButton->setChecked(true);
    ui.textPlacementComboBox->setCurrentIndex(1);
    ui.textLineEdit->setText("@Studio \"Nord\", {date:yyyy} ; #1 \\ ëß");
    // As the user picks a family: the box keeps the rest of its font, bold included.
    ui.fontComboBox->setCurrentIndex(ui.fontComboBox->findText("Liberation Serif"));
    ui.sizeTextComboBox->setCurrentText("10.5");
    ui.boldToolButton->setChecked(false);
    ui.italicToolButton->setChecked(true);
    ui.underlineToolButton->setChecked(true);
    ImprintaProbe::textColor(window) = QColor(0x20, 0x40, 0x60);
    ui.transparencyHorizontalSlider->setValue(37);
    ui.LRRadioButton->setChecked(true);
    ui.markSizeComboBox->setCurrentIndex(3);
    ui.markSizeSpinBox->setValue(35);
    ui.marginSpinBox->setValue(4);
    ui.angleSpinBox->setValue(-35);
    ui.tileCheckBox->setChecked(true);
    ui.tileSpacingSpinBox->setValue(120);
    ui.outlineCheckBox->setChecked(true);
    ui.shadowCheckBox->setChecked(true);
    ui.autoColorCheckBox->setChecked(true);
    ui.resizeGroupBox->setChecked(true);
    ui.aspectRationCheckBox->setChecked(true);
    ui.widthLineEdit->setText("640");
    ui.heightLineEdit->setText("480");
    ui.outputComboBox->setCurrentText(".png");
    ui.outputSpinBox->setValue(42);
}

} // namespace

// Qt Test calls initTestCase once, then init and cleanup around every row of every test, so rows
// share only the configuration folder and the recorded default form. A test that writes to the
// configuration folder has to remove its file again.
class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyKeyRoundTrips_data();
    void everyKeyRoundTrips();
    void everyPositionRoundTrips_data();
    void everyPositionRoundTrips();
    void fileHoldsReadableKeys();

    void restoredBoldDecidesTheStrokes_data();
    void restoredBoldDecidesTheStrokes();
    void restoredSourceIsListedAnew();
    void restoredSourceLocksStartUntilListed();
    void missingSourceLeavesSourceEmpty_data();
    void missingSourceLeavesSourceEmpty();

    void badValueKeepsDefault_data();
    void badValueKeepsDefault();
    void edgeValueIsTaken_data();
    void edgeValueIsTaken();
    void garbageFileStartsDefaultForm_data();
    void garbageFileStartsDefaultForm();
    void truncatedFileKeepsWholeLines_data();
    void truncatedFileKeepsWholeLines();
    void foreignKeysAreDroppedAtSave();

    void startSavesTheForm();
    void windowAloneNeitherReadsNorWrites();

private:
    QString path(const QString& name) const { return QDir(scratch->path()).filePath(name); }
    // A settings file with a good value for every key, as a person might have left it.
    QStringList goodLines() const;
    // Gives the form as the window shows it after reading goodLines. It has to be made by a
    // restore, since the shown states hold more than the file's text, such as the listed photos or
    // the enabled controls.
    QMap<QString, QString> goodForm();
    void writeSettingsFile(const QString& file, const QStringList& lines) const;

    // Lives as long as the test object and is shared by all tests, unlike the scratch folder
    // below.
    QTemporaryDir configHome;
    // Held by pointer so that each row can start with a new folder; resetting it deletes the old
    // one with its contents.
    std::unique_ptr<QTemporaryDir> scratch;
    // Filled once by initTestCase from a window that restored nothing, and only read afterwards.
    QMap<QString, QString> defaultForm;
};

void TestSettings::initTestCase()
{
    // Nothing here may reach the user's own configuration, not even when the test runs by hand.
    QVERIFY(configHome.isValid());
    // This has to come before the first QSettings is made, because Qt looks up the configuration
    // folder once and then remembers it.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    // QSettings without arguments builds its path from these two names: the organization gives the
    // folder and the application gives the file.
    QCoreApplication::setOrganizationName("Imprinta");
    QCoreApplication::setApplicationName("Imprinta");
    // Proves that the redirection took hold before anything is written. Without this check,
    // windowAloneNeitherReadsNorWrites could overwrite and then delete a person's real settings.
    QCOMPARE(QSettings().fileName(), configHome.path() + "/Imprinta/Imprinta.conf");

    Imprinta window;
    defaultForm = formByKey(window);
}

void TestSettings::init()
{
    scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(scratch->isValid());
    QVERIFY(QDir(scratch->path()).mkpath("photos"));
    QVERIFY(QDir(scratch->path()).mkpath("stamped"));
    // The three files cover the listing rules: a photo, a photo with a capital suffix, and a text
    // file that must not be listed.
    QVERIFY(touch(path("photos/b.png")));
    QVERIFY(touch(path("photos/A.JPG")));
    QVERIFY(touch(path("photos/notes.txt")));
}

// Runs after a failed row as well, so no folder is left behind for the next one.
void TestSettings::cleanup() { scratch.reset(); }

QStringList TestSettings::goodLines() const
{
    return {
        "sourceFolder=" + path("photos"),
        "includeSubfolders=true",
        "destinationFolder=" + path("stamped"),
        "logoFile=" + path("logo.png"),
        "watermark=both",
        "textPlacement=beside",
        "text=Studio Nord",
        "font=Liberation Serif",
        "fontSize=10.5",
        "bold=false",
        "italic=true",
        "underline=true",
        "textColor=#ff204060",
        "opacity=37",
        "position=lower-right",
        "markSize=shorter",
        "markSizePercent=35",
        "margin=4",
        "angle=-35",
        "tile=true",
        "tileSpacing=120",
        "outline=true",
        "shadow=true",
        "autoColor=true",
        "resize=true",
        "keepAspectRatio=true",
        "width=640",
        "height=480",
        "outputExtension=.png",
        "outputQuality=42",
    };
}

void TestSettings::writeSettingsFile(const QString& file, const QStringList& lines) const
{
    // A failed write is recorded as a test failure, but it only leaves this helper and not the
    // calling test.
    QVERIFY(writeFile(file, ("[Form]\n" + lines.join('\n') + '\n').toUtf8()));
}

QMap<QString, QString> TestSettings::goodForm()
{
    // Has a name of its own so that it does not overwrite the file under test, which lies in the
    // same folder.
    const QString file = path("good.conf");
    writeSettingsFile(file, goodLines());
    RestoredWindow restored(file);
    return formByKey(restored.window);
}

void TestSettings::everyKeyRoundTrips_data()
{
    QTest::addColumn<QString>("sourceName");
    QTest::addColumn<QStringList>("leftAtDefault");

    QTest::newRow("text mode, colour chosen") << "photos" << QStringList();
    QTest::newRow("folder with comma, blanks and accents") << "Fotos, Sommer é" << QStringList();
    QTest::newRow("colour cancelled, height cleared") << "photos" << QStringList { "textColor", "height" };
    // Switches that differ from each other, so that one saved or restored from another shows.
    QTest::newRow("italic and resize off") << "photos" << QStringList { "italic", "resize" };
    QTest::newRow("bold pressed, underline and aspect off")
        << "photos" << QStringList { "bold", "underline", "keepAspectRatio" };
    QTest::newRow("sub-folders left out") << "photos" << QStringList { "includeSubfolders" };
}

void TestSettings::everyKeyRoundTrips()
{
    QFETCH(QString, sourceName);
    QFETCH(QStringList, leftAtDefault);
    QVERIFY(QDir(scratch->path()).mkpath(sourceName));
    QVERIFY(touch(path(sourceName + "/c.gif")));
    QVERIFY(touch(path(sourceName + "/D.tiff")));
    // Listed only with the sub-folders, so that the restore shows which way it listed.
    QVERIFY(QDir(path(sourceName)).mkpath("2026"));
    QVERIFY(touch(path(sourceName + "/2026/e.png")));
    const QString file = path("roundtrip.conf");
    Imprinta saved;
    changeEveryControl(saved, path(sourceName), path("stamped"));
    if (leftAtDefault.contains("textColor"))
        ImprintaProbe::textColor(saved) = QColor();
    if (leftAtDefault.contains("height"))
        ImprintaProbe::ui(saved).heightLineEdit->clear();
    const Ui_MainWindow& ui = ImprintaProbe::ui(saved);
    const QList<std::pair<QString, QAbstractButton*>> switches
        = { { "bold", ui.boldToolButton }, { "italic", ui.italicToolButton },
              { "underline", ui.underlineToolButton }, { "keepAspectRatio", ui.aspectRationCheckBox } };
    for (const auto& [key, button] : switches) {
        if (leftAtDefault.contains(key))
            button->setChecked(defaultForm.value(key) == checkedText(true));
    }
    if (leftAtDefault.contains("resize"))
        ui.resizeGroupBox->setChecked(false);
    if (leftAtDefault.contains("includeSubfolders")) {
        ImprintaProbe::ui(saved).includeSubfoldersCheckBox->setChecked(false);
        QTRY_VERIFY(!ImprintaProbe::isListingSource(saved));
    }
    QSettings settings(file, QSettings::IniFormat);
    saved.saveSettings(settings);

    RestoredWindow restored(file);

    const QMap<QString, QString> savedForm = formByKey(saved);
    for (const QString& key : formKeys)
        QVERIFY2((savedForm.value(key) == defaultForm.value(key)) == leftAtDefault.contains(key),
            qPrintable(key + " is not set up as the row says"));
    COMPARE_FORMS(formByKey(restored.window), savedForm);
    QCOMPARE(ImprintaProbe::textColor(restored.window).isValid(), !leftAtDefault.contains("textColor"));
}

void TestSettings::everyPositionRoundTrips_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("savedName");

    QTest::newRow("upper left") << "ULRadioButton"
                                << "upper-left";
    QTest::newRow("upper center") << "UCRadioButton"
                                  << "upper-center";
    QTest::newRow("upper right") << "URRadioButton"
                                 << "upper-right";
    QTest::newRow("center left") << "CLRadioButton"
                                 << "center-left";
    QTest::newRow("center") << "CCRadioButton"
                            << "center";
    QTest::newRow("center right") << "CRRadioButton"
                                  << "center-right";
    QTest::newRow("lower left") << "LLRadioButton"
                                << "lower-left";
    QTest::newRow("lower center") << "LCRadioButton"
                                  << "lower-center";
    QTest::newRow("lower right") << "LRRadioButton"
                                 << "lower-right";
}

// Tests the two directions apart from each other: the button must be saved under the expected
// name, and a file written by hand with that name must select the button. A plain round trip would
// also pass if saving and restoring shared the same wrong name.
void TestSettings::everyPositionRoundTrips()
{
    QFETCH(QString, button);
    QFETCH(QString, savedName);
    const QString file = path("position.conf");
    Imprinta saved;
    // Away from the chosen button first, so that a restore that changes nothing cannot pass.
    ImprintaProbe::ui(saved).CCRadioButton->setChecked(true);
    saved.findChild<QRadioButton*>(button)->setChecked(true);
    QSettings settings(file, QSettings::IniFormat);
    saved.saveSettings(settings);
    // The settings object is still alive and no event loop has run, so the line can only be there
    // if saveSettings wrote the file itself.
    QVERIFY(fileLines(file).contains("position=" + savedName));

    // Holds a single key; all other controls stay at their defaults, which shows that a file need
    // not be complete.
    writeSettingsFile(path("by-name.conf"), { "position=" + savedName });
    RestoredWindow restored(path("by-name.conf"));

    QCOMPARE(formByKey(restored.window).value("position"), button);
}

void TestSettings::fileHoldsReadableKeys()
{
    const QString file = path("readable.conf");
    Imprinta saved;
    changeEveryControl(saved, path("photos"), path("stamped"));
    ImprintaProbe::ui(saved).heightLineEdit->clear();
    QSettings settings(file, QSettings::IniFormat);
    saved.saveSettings(settings);

    QStringList expected = {
        "[Form]",
        "sourceFolder=" + path("photos"),
        "includeSubfolders=true",
        "destinationFolder=" + path("stamped"),
        "logoFile=\"" + path("stamped") + "/mark, ünï.png\"",
        "watermark=both",
        "textPlacement=beside",
        "text=\"@@Studio \\\"Nord\\\", {date:yyyy} ; #1 \\\\ ëß\"",
        "font=Liberation Serif",
        "fontSize=10.5",
        "bold=false",
        "italic=true",
        "underline=true",
        "textColor=#ff204060",
        "opacity=37",
        "position=lower-right",
        "markSize=shorter",
        "markSizePercent=35",
        "margin=4",
        "angle=-35",
        "tile=true",
        "tileSpacing=120",
        "outline=true",
        "shadow=true",
        "autoColor=true",
        "resize=true",
        "keepAspectRatio=true",
        "width=640",
        "height=",
        "outputExtension=.png",
        "outputQuality=42",
    };
    QStringList written = fileLines(file);
    expected.sort();
    written.sort();
    QCOMPARE(written, expected);
}

void TestSettings::restoredBoldDecidesTheStrokes_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("weight");
    QTest::newRow("bold=false") << "bold=false" << int(QFont::Normal);
    QTest::newRow("bold=true") << "bold=true" << int(QFont::Bold);
}

// The restored text is drawn in the family's regular or bold weight as the file says, whatever
// the weight of the font box's font.
void TestSettings::restoredBoldDecidesTheStrokes()
{
    QFETCH(QString, line);
    QFETCH(int, weight);
    QStringList lines = goodLines();
    lines[formKeys.indexOf("bold")] = line;
    lines[formKeys.indexOf("fontSize")] = "fontSize=48";
    lines[formKeys.indexOf("markSize")] = "markSize=own";
    lines[formKeys.indexOf("margin")] = "margin=0";
    lines[formKeys.indexOf("watermark")] = "watermark=text";
    lines[formKeys.indexOf("angle")] = "angle=0";
    lines[formKeys.indexOf("tile")] = "tile=false";
    lines[formKeys.indexOf("outline")] = "outline=false";
    lines[formKeys.indexOf("shadow")] = "shadow=false";
    lines[formKeys.indexOf("autoColor")] = "autoColor=false";
    const QString file = path("bold.conf");
    writeSettingsFile(file, lines);
    RestoredWindow restored(file);
    QVERIFY(ImprintaProbe::ui(restored.window).fontComboBox->currentFont().bold());

    const QImage canvas = filledImage(400, 120, Qt::white);
    QImage fromForm = canvas;
    QVERIFY(ImprintaProbe::stampImage(restored.window, fromForm, QImage(), "Studio Nord"));
    const auto drawnAt = [&](int fontWeight) {
        Watermark watermark;
        watermark.anchor = Anchor::LowerRight;
        watermark.opacityPercent = 37;
        watermark.usesText = true;
        watermark.text = "Studio Nord";
        watermark.color = QColor(0x20, 0x40, 0x60);
        watermark.font = QFont("Liberation Serif");
        watermark.font.setWeight(QFont::Weight(fontWeight));
        watermark.font.setItalic(true);
        watermark.font.setUnderline(true);
        watermark.font.setPointSizeF(48);
        QImage image = canvas;
        QPainter painter;
        return paintWatermark(painter, image, watermark) ? image : QImage();
    };
    const QImage expected = drawnAt(weight);
    QVERIFY(expected != drawnAt(weight == QFont::Bold ? QFont::Normal : QFont::Bold));
    QCOMPARE(fromForm, expected);
}

// Shows that the folder is remembered but not its list. The folder changes between saving and
// restoring, and the restored window must list what is there now, just as a fresh pick does.
void TestSettings::restoredSourceIsListedAnew()
{
    const QString folder = path("photos");
    // The added entries probe the filter: a suffix in mixed case is listed, while an unlisted
    // suffix, a hidden file and a folder named like a photo are left out.
    QVERIFY(touch(path("photos/d.Jpeg")));
    QVERIFY(touch(path("photos/notes.tif")));
    QVERIFY(touch(path("photos/.e.png")));
    QVERIFY(QDir(folder).mkdir("f.gif"));
    const QString file = path("source.conf");
    Imprinta saved;
    pickSourceFolder(saved, folder);
    // Capital and small letters sort together; by character code b.png would not follow A.JPG in
    // the same way once C.bmp joins them below.
    QCOMPARE(ImprintaProbe::sourceFiles(saved), (QStringList { "A.JPG", "b.png", "d.Jpeg" }));
    QSettings settings(file, QSettings::IniFormat);
    saved.saveSettings(settings);
    // One photo comes and one goes after the save, so a list taken from the file would be wrong in
    // both respects.
    QVERIFY(touch(path("photos/C.bmp")));
    QVERIFY(QFile::remove(path("photos/b.png")));

    RestoredWindow restored(file);
    Imprinta picked;
    pickSourceFolder(picked, folder);

    QCOMPARE(ImprintaProbe::ui(restored.window).sourceLineEdit->text(), folder);
    QCOMPARE(ImprintaProbe::sourceFiles(restored.window), (QStringList { "A.JPG", "C.bmp", "d.Jpeg" }));
    QCOMPARE(ImprintaProbe::sourceFiles(restored.window), ImprintaProbe::sourceFiles(picked));
    QCOMPARE(ImprintaProbe::ui(restored.window).totalProgressBar->value(), 0);
}

// At start-up as after a pick, the folder is listed off the window's thread, and Start waits for
// its list; the source picker does not.
void TestSettings::restoredSourceLocksStartUntilListed()
{
    const QString file = path("listing.conf");
    writeSettingsFile(file, { "sourceFolder=" + path("photos") });
    QSettings settings(file, QSettings::IniFormat);
    Imprinta window;
    ListingGate gate(path("photos"));
    ImprintaProbe::listSourceFoldersWith(window, gate.lister());
    const Ui_MainWindow& ui = ImprintaProbe::ui(window);

    window.restoreSettings(settings);

    QCOMPARE(ui.sourceLineEdit->text(), path("photos"));
    QVERIFY(ImprintaProbe::isListingSource(window));
    QCOMPARE(ImprintaProbe::sourceFiles(window), QStringList());
    QVERIFY(!ui.startPushButton->isEnabled());
    QVERIFY(ui.sourcePushButton->isEnabled());
    gate.open();
    QTRY_COMPARE(ImprintaProbe::sourceFiles(window), (QStringList { "A.JPG", "b.png" }));
    QVERIFY(ui.startPushButton->isEnabled());
    QVERIFY(ui.sourcePushButton->isEnabled());
}

void TestSettings::missingSourceLeavesSourceEmpty_data()
{
    QTest::addColumn<QString>("gone");

    QTest::newRow("folder removed") << "removed";
    QTest::newRow("a file in its place") << "file";
    QTest::newRow("never chosen") << "never";
}

// A remembered source that is no longer a folder must leave both the field and the list empty, and
// Start must then ask for a folder.
void TestSettings::missingSourceLeavesSourceEmpty()
{
    QFETCH(QString, gone);
    const QString folder = path("photos");
    const QString file = path("gone.conf");
    Imprinta saved;
    if (gone != "never")
        pickSourceFolder(saved, folder);
    // The folder is still there when the form is saved and goes only afterwards, so the file holds
    // a path that was valid once.
    QSettings settings(file, QSettings::IniFormat);
    saved.saveSettings(settings);
    if (gone != "never")
        QVERIFY(QDir(folder).removeRecursively());
    if (gone == "file")
        QVERIFY(touch(folder));
    // An empty source must not stand for the working folder, as an empty pick would.
    const QString previous = QDir::currentPath();
    // In the row without a source the working folder is the one with photos. If an empty path were
    // taken for the working folder, they would appear in the list and the test would fail.
    QVERIFY(QDir::setCurrent(gone == "never" ? folder : scratch->path()));

    RestoredWindow restored(file);
    // Goes back before the checks, since a failing check returns at once and would leave later
    // tests in a folder that cleanup deletes.
    QDir::setCurrent(previous);

    QCOMPARE(ImprintaProbe::ui(restored.window).sourceLineEdit->text(), QString());
    QCOMPARE(ImprintaProbe::sourceFiles(restored.window), QStringList());
    // Exactly one message is expected, so Start has to stop at the empty source without going on
    // to further complaints.
    const QList<ShownMessage> shown = runStart(restored.window);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().text, QString("Please enter a path to load images."));
}

void TestSettings::badValueKeepsDefault_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("line");

    QTest::newRow("source: a list") << "sourceFolder"
                                    << "sourceFolder=/tmp, /home";
    QTest::newRow("source: a byte array") << "sourceFolder"
                                          << "sourceFolder=@ByteArray(/tmp)";
    QTest::newRow("destination: a list") << "destinationFolder"
                                         << "destinationFolder=a, b";
    QTest::newRow("destination: a number variant") << "destinationFolder"
                                                   << "destinationFolder=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\a)";
    QTest::newRow("logo: a list") << "logoFile"
                                  << "logoFile=a, b, c";
    QTest::newRow("mode: unknown") << "watermark"
                                   << "watermark=picture";
    QTest::newRow("mode: other case") << "watermark"
                                      << "watermark=Text";
    QTest::newRow("mode: a number") << "watermark"
                                    << "watermark=1";
    QTest::newRow("mode: empty") << "watermark"
                                 << "watermark=";
    QTest::newRow("text: a list") << "text"
                                  << "text=one, two";
    QTest::newRow("font: not installed") << "font"
                                         << "font=No Such Family Anywhere";
    QTest::newRow("font: empty") << "font"
                                 << "font=";
    QTest::newRow("size: not offered") << "fontSize"
                                       << "fontSize=13.5";
    QTest::newRow("size: written otherwise") << "fontSize"
                                             << "fontSize=12.0";
    QTest::newRow("size: a word") << "fontSize"
                                  << "fontSize=twelve";
    QTest::newRow("size: empty") << "fontSize"
                                 << "fontSize=";
    QTest::newRow("sub-folders: a word") << "includeSubfolders"
                                         << "includeSubfolders=all";
    QTest::newRow("bold: a word") << "bold"
                                  << "bold=maybe";
    QTest::newRow("bold: a number") << "bold"
                                    << "bold=1";
    QTest::newRow("italic: yes") << "italic"
                                 << "italic=yes";
    QTest::newRow("underline: capitals") << "underline"
                                         << "underline=TRUE";
    QTest::newRow("colour: too short") << "textColor"
                                       << "textColor=#12345";
    QTest::newRow("colour: too long") << "textColor"
                                      << "textColor=#ff2040601";
    QTest::newRow("colour: not hexadecimal") << "textColor"
                                             << "textColor=#gg0000";
    QTest::newRow("colour: a name") << "textColor"
                                    << "textColor=red";
    QTest::newRow("opacity: above range") << "opacity"
                                          << "opacity=101";
    QTest::newRow("opacity: below range") << "opacity"
                                          << "opacity=-1";
    QTest::newRow("opacity: a word") << "opacity"
                                     << "opacity=half";
    QTest::newRow("opacity: a fraction") << "opacity"
                                         << "opacity=40.5";
    QTest::newRow("opacity: exponent") << "opacity"
                                       << "opacity=1e2";
    QTest::newRow("opacity: empty") << "opacity"
                                    << "opacity=";
    QTest::newRow("position: unknown name") << "position"
                                            << "position=middle";
    QTest::newRow("position: other case") << "position"
                                          << "position=Lower-Right";
    QTest::newRow("position: a button name") << "position"
                                             << "position=LRRadioButton";
    QTest::newRow("position: an index") << "position"
                                        << "position=8";
    QTest::newRow("mark size: not a side") << "markSize"
                                           << "markSize=diagonal";
    QTest::newRow("mark size: capitals") << "markSize"
                                         << "markSize=Shorter";
    QTest::newRow("mark size: the box's place") << "markSize"
                                                << "markSize=3";
    QTest::newRow("mark size percent: zero") << "markSizePercent"
                                             << "markSizePercent=0";
    QTest::newRow("mark size percent: above range") << "markSizePercent"
                                                    << "markSizePercent=101";
    QTest::newRow("mark size percent: with a sign") << "markSizePercent"
                                                    << "markSizePercent=35%";
    QTest::newRow("margin: above range") << "margin"
                                         << "margin=26";
    QTest::newRow("margin: negative") << "margin"
                                      << "margin=-1";
    QTest::newRow("margin: fractional") << "margin"
                                        << "margin=2.5";
    QTest::newRow("mode: not offered") << "watermark"
                                       << "watermark=logo";
    QTest::newRow("text place: not offered") << "textPlacement"
                                             << "textPlacement=above";
    QTest::newRow("angle: above range") << "angle"
                                        << "angle=181";
    QTest::newRow("angle: a fraction") << "angle"
                                       << "angle=12.5";
    QTest::newRow("tile: a word") << "tile"
                                  << "tile=yes";
    QTest::newRow("tile spacing: below range") << "tileSpacing"
                                               << "tileSpacing=9";
    QTest::newRow("tile spacing: above range") << "tileSpacing"
                                               << "tileSpacing=401";
    QTest::newRow("outline: a number") << "outline"
                                       << "outline=1";
    QTest::newRow("automatic colour: a word") << "autoColor"
                                              << "autoColor=on";
    QTest::newRow("resize: a word") << "resize"
                                    << "resize=on";
    QTest::newRow("aspect: a word") << "keepAspectRatio"
                                    << "keepAspectRatio=maybe";
    QTest::newRow("width: above range") << "width"
                                        << "width=10000";
    QTest::newRow("width: negative") << "width"
                                     << "width=-5";
    QTest::newRow("width: with unit") << "width"
                                      << "width=12px";
    QTest::newRow("width: a list") << "width"
                                   << "width=1, 2";
    QTest::newRow("height: overflows") << "height"
                                       << "height=99999999999999999999";
    QTest::newRow("height: hexadecimal") << "height"
                                         << "height=0x10";
    QTest::newRow("extension: not offered") << "outputExtension"
                                            << "outputExtension=.gif";
    QTest::newRow("extension: no dot") << "outputExtension"
                                       << "outputExtension=png";
    QTest::newRow("extension: capitals") << "outputExtension"
                                         << "outputExtension=.PNG";
    QTest::newRow("extension: empty") << "outputExtension"
                                      << "outputExtension=";
    QTest::newRow("quality: above range") << "outputQuality"
                                          << "outputQuality=101";
    QTest::newRow("quality: below range") << "outputQuality"
                                          << "outputQuality=-1";
    QTest::newRow("quality: a word") << "outputQuality"
                                     << "outputQuality=high";
    for (const QString& key : formKeys)
        QTest::addRow("%s: missing", qPrintable(key)) << key << QString();
}

// One bad line must cost just its own setting: the form has to equal the good one in every other
// key and the default in this one.
void TestSettings::badValueKeepsDefault()
{
    QFETCH(QString, key);
    QFETCH(QString, line);
    QStringList lines = goodLines();
    const qsizetype index = formKeys.indexOf(key);
    // Guards the pairing of goodLines with formKeys. If the two orders drifted apart, the row
    // would damage a different key than it names.
    QVERIFY(lines.at(index).startsWith(key + '='));
    if (line.isEmpty())
        lines.removeAt(index);
    else
        lines[index] = line;
    const QString file = path("bad.conf");
    writeSettingsFile(file, lines);
    QMap<QString, QString> expected = goodForm();
    // If the good value equalled the default, a window that took the bad line for a good one could
    // not be told apart from one that refused it.
    QVERIFY2(expected.value(key) != defaultForm.value(key), "the good value must differ from the default");
    expected[key] = defaultForm.value(key);

    RestoredWindow restored(file);

    COMPARE_FORMS(formByKey(restored.window), expected);
}

void TestSettings::edgeValueIsTaken_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("shown");

    QTest::newRow("opacity 0") << "opacity=0"
                               << "opacity"
                               << "box 0, slider 0";
    QTest::newRow("opacity 100") << "opacity=100"
                                 << "opacity"
                                 << "box 100, slider 100";
    QTest::newRow("angle -180") << "angle=-180"
                                << "angle"
                                << "-180";
    QTest::newRow("angle 180") << "angle=180"
                               << "angle"
                               << "180";
    QTest::newRow("tile spacing 10") << "tileSpacing=10"
                                     << "tileSpacing"
                                     << "10";
    QTest::newRow("tile spacing 400") << "tileSpacing=400"
                                      << "tileSpacing"
                                      << "400";
    QTest::newRow("quality 0") << "outputQuality=0"
                               << "outputQuality"
                               << "0";
    QTest::newRow("quality 100") << "outputQuality=100"
                                 << "outputQuality"
                                 << "100";
    QTest::newRow("width 0") << "width=0"
                             << "width"
                             << "0";
    QTest::newRow("width 9999") << "width=9999"
                                << "width"
                                << "9999";
    QTest::newRow("width empty") << "width="
                                 << "width"
                                 << "";
    QTest::newRow("height with leading zeros") << "height=0009"
                                               << "height"
                                               << "9";
    QTest::newRow("colour never chosen") << "textColor="
                                         << "textColor"
                                         << "unchosen";
    QTest::newRow("colour without alpha") << "textColor=#A0B0C0"
                                          << "textColor"
                                          << "#ffa0b0c0";
    QTest::newRow("translucent colour") << "textColor=#80204060"
                                        << "textColor"
                                        << "#80204060";
    QTest::newRow("smallest size") << "fontSize=6"
                                   << "fontSize"
                                   << "6";
    QTest::newRow("largest size") << "fontSize=96"
                                  << "fontSize"
                                  << "96";
    QTest::newRow("first extension") << "outputExtension=.bmp"
                                     << "outputExtension"
                                     << ".bmp";
    QTest::newRow("last extension") << "outputExtension=.xpm"
                                    << "outputExtension"
                                    << ".xpm";
    QTest::newRow("bold on") << "bold=true"
                             << "bold"
                             << "checked";
    QTest::newRow("empty text") << "text="
                                << "text"
                                << "";
    QTest::newRow("image mode")
        << "watermark=image"
        << "watermark"
        << "image checked, text unchecked, both unchecked, enabled selectImageForLabel "
           "watermarkLineEdit watermarkPushButton";
    QTest::newRow("own size") << "markSize=own"
                              << "markSize"
                              << "Own size, percentage disabled";
    QTest::newRow("longer side") << "markSize=longer"
                                 << "markSize"
                                 << "% of the longer side, percentage enabled";
    QTest::newRow("smallest mark size") << "markSizePercent=1"
                                        << "markSizePercent"
                                        << "1";
    QTest::newRow("largest mark size") << "markSizePercent=100"
                                       << "markSizePercent"
                                       << "100";
    QTest::newRow("no margin") << "margin=0"
                               << "margin"
                               << "0";
    QTest::newRow("largest margin") << "margin=25"
                                    << "margin"
                                    << "25";
    QTest::newRow("resize off") << "resize=false"
                                << "resize"
                                << "unchecked, enabled ";
}

void TestSettings::edgeValueIsTaken()
{
    QFETCH(QString, line);
    QFETCH(QString, key);
    QFETCH(QString, shown);
    QStringList lines = goodLines();
    lines[formKeys.indexOf(key)] = line;
    const QString file = path("edge.conf");
    writeSettingsFile(file, lines);
    // Starting from the good form also shows that the edge value leaves the other keys alone.
    QMap<QString, QString> expected = goodForm();
    expected[key] = shown;

    // Away from the edges and from the window's own start (opacity 100), so that a value left
    // untaken shows.
    RestoredWindow restored(file, [](Imprinta& window) {
        ImprintaProbe::ui(window).transparencySpinBox->setValue(50);
        ImprintaProbe::ui(window).outputSpinBox->setValue(50);
    });

    COMPARE_FORMS(formByKey(restored.window), expected);
}

void TestSettings::garbageFileStartsDefaultForm_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // The fixed seeds give the same bytes on every run, so a failure can be repeated. Each byte is
    // drawn from 0 to 255, which includes newlines, quotes and zero bytes.
    const auto randomBytes = [](quint32 seed, int size) {
        QRandomGenerator generator(seed);
        QByteArray bytes(size, '\0');
        for (char& byte : bytes)
            byte = char(generator.bounded(256));
        return bytes;
    };
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one random byte") << randomBytes(1, 1);
    QTest::newRow("100 random bytes") << randomBytes(2, 100);
    QTest::newRow("4 KiB of random bytes") << randomBytes(3, 4096);
    QTest::newRow("64 KiB of random bytes") << randomBytes(4, 65536);
    QTest::newRow("zero bytes") << QByteArray(1000, '\0');
    QTest::newRow("random bytes under the form's header") << "[Form]\n" + randomBytes(5, 4096);
    // The empty opacity is a bad value as well, so the row stays at the defaults although it has a
    // readable key before the noise.
    QTest::newRow("random bytes after keys") << "[Form]\nopacity=\n" + randomBytes(6, 2048);
    // Both quotes stay open, so the parser has to cope with a quoted value that finds no end on
    // its line.
    QTest::newRow("open quote") << QByteArray("[Form]\nopacity=\"40 per cent\nwidth=\"12\n");
    QTest::newRow("open bracket") << QByteArray("[Form\nwidth=12px\n]]]]\n[[[[\n");
    QTest::newRow("broken variant") << QByteArray("[Form]\nopacity=@Variant(\\0\\0\\0\\x7f\\xff)\n"
                                                  "textColor=@Variant(\\0\\0\\0\\x43\\x1)\n");
    QTest::newRow("no equals signs") << QByteArray("[Form]\nopacity\nwidth\n\\\\\\\n");
}

// Unreadable content must lead to the default form, and the next save must replace the file
// completely, with nothing of the old bytes left over.
void TestSettings::garbageFileStartsDefaultForm()
{
    QFETCH(QByteArray, bytes);
    const QString file = path("garbage.conf");
    QVERIFY(writeFile(file, bytes));

    RestoredWindow restored(file);
    COMPARE_FORMS(formByKey(restored.window), defaultForm);

    // A value that is not the default shows that the save wrote the current form.
    ImprintaProbe::ui(restored.window).outputSpinBox->setValue(61);
    restored.window.saveSettings(restored.settings);
    QStringList written = fileLines(file);
    // One header and one line for each key. Any remainder of the garbage would raise the count.
    QCOMPARE(written.size(), formKeys.size() + 1);
    QCOMPARE(written.takeFirst(), QString("[Form]"));
    QStringList writtenKeys;
    for (const QString& line : written)
        writtenKeys.append(line.section('=', 0, 0));
    QStringList expectedKeys = formKeys;
    expectedKeys.sort();
    // Only the expected names are sorted, so the file itself has to list its keys in alphabetical
    // order.
    QCOMPARE(writtenKeys, expectedKeys);
    QVERIFY(written.contains("outputQuality=61"));
}

void TestSettings::truncatedFileKeepsWholeLines_data()
{
    QTest::addColumn<QString>("cutAfter");

    QTest::newRow("inside the header") << "[Fo";
    QTest::newRow("inside the extension") << "outputExtension=.p";
    QTest::newRow("inside the colour") << "textColor=#ff20";
    QTest::newRow("inside the position") << "position=lower-";
    QTest::newRow("inside the mode") << "watermark=bo";
    QTest::newRow("inside the size") << "fontSize=10.";
    QTest::newRow("inside the source folder") << "/photo";
}

// Cuts a saved file in the middle of a line and expects every whole line before the cut to be
// restored, with defaults for the cut key and all keys after it.
void TestSettings::truncatedFileKeepsWholeLines()
{
    QFETCH(QString, cutAfter);
    const QString file = path("whole.conf");
    // The file is first written by hand and then saved over by a window, since the order of lines
    // decides which keys survive the cut.
    writeSettingsFile(file, goodLines());
    {
        // The writer's own order, which is what a crash or a full disk would cut into.
        RestoredWindow restored(file);
        restored.window.saveSettings(restored.settings);
    }
    const QByteArray whole = readFile(file);
    // Without this check a changed file format would give -1, and the cut would fall at an
    // arbitrary place near the start.
    const qsizetype cut = whole.indexOf(cutAfter.toUtf8());
    QVERIFY2(cut >= 0, qPrintable("the file holds no " + cutAfter));
    const QByteArray truncated = whole.left(cut + cutAfter.toUtf8().size());
    const QString truncatedFile = path("truncated.conf");
    QVERIFY(writeFile(truncatedFile, truncated));

    const QMap<QString, QString> good = goodForm();
    QMap<QString, QString> expected = defaultForm;
    // Splitting n newlines gives n + 1 pieces, of which the first is the header and the last is
    // the cut one, so n - 1 whole lines lie between. A text of [Form], bold=false and watermark=te
    // has two newlines and leaves just bold=false. A cut inside the header leaves one piece, and
    // nothing is taken from it.
    for (const QString& line : QString::fromUtf8(truncated).split('\n').mid(1, truncated.count('\n') - 1))
        expected[line.section('=', 0, 0)] = good.value(line.section('=', 0, 0));
    RestoredWindow restored(truncatedFile);

    COMPARE_FORMS(formByKey(restored.window), expected);
}

// Keys and sections that the form does not know must not disturb a restore, and the next save must
// remove them, so the file ends up with the form's own keys and nothing else.
void TestSettings::foreignKeysAreDroppedAtSave()
{
    const QString file = path("older.conf");
    // The first extra line still falls under the form's header, while the others open sections of
    // their own, so both kinds of leftover are covered.
    writeSettingsFile(file,
        goodLines()
            + QStringList {
                "transparency=12", "[General]", "version=7", "[Window]", "geometry=@ByteArray(xyz)" });

    RestoredWindow restored(file);
    COMPARE_FORMS(formByKey(restored.window), goodForm());
    restored.window.saveSettings(restored.settings);

    const QStringList written = fileLines(file);
    QCOMPARE(written.size(), formKeys.size() + 1);
    QCOMPARE(written.first(), QString("[Form]"));
    // Searches the whole text and not just the start of lines, so a leftover inside another value
    // would be found as well.
    const QString text = QString::fromUtf8(readFile(file));
    for (const QString& foreign :
        QStringList { "transparency", "version", "geometry", "[General]", "[Window]" })
        QVERIFY2(!text.contains(foreign), qPrintable(foreign));
}

void TestSettings::startSavesTheForm()
{
    const QString file = path("start.conf");
    RestoredWindow restored(file);
    Ui_MainWindow& ui = ImprintaProbe::ui(restored.window);
    ui.transparencySpinBox->setValue(33);
    ui.textLineEdit->setText("saved at Start");
    // Restoring and editing alone must not create the file; only then does its presence below
    // prove that Start wrote it.
    QVERIFY(!QFile::exists(file));

    // Without a source folder Start stops at its first message. The form must be saved all the
    // same, so saving has to come before that check.
    const QList<ShownMessage> shown = runStart(restored.window);

    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().text, QString("Please enter a path to load images."));
    // Read while the window is still open, so the lines cannot come from a save at closing.
    const QStringList written = fileLines(file);
    QVERIFY2(written.contains("opacity=33"), qPrintable(written.join('\n')));
    QVERIFY2(written.contains("text=saved at Start"), qPrintable(written.join('\n')));
}

// A window touches settings only when told to through restoreSettings. A full file lies at the
// default place here, and a new window must neither show its values nor change it at Start.
void TestSettings::windowAloneNeitherReadsNorWrites()
{
    Imprinta before;
    changeEveryControl(before, path("photos"), path("stamped"));
    // Without arguments this opens the file in the redirected configuration folder.
    QSettings userSettings;
    before.saveSettings(userSettings);
    QVERIFY(QFile::exists(userSettings.fileName()));
    const QByteArray saved = readFile(userSettings.fileName());

    Imprinta window;
    COMPARE_FORMS(formByKey(window), defaultForm);
    // Makes the form differ from the saved file, so that an unwanted save at Start would change
    // its bytes.
    ImprintaProbe::ui(window).outputSpinBox->setValue(12);
    runStart(window);
    QCOMPARE(readFile(userSettings.fileName()), saved);
    // The configuration folder is shared by all tests, so the file must not stay behind for
    // another one to find.
    QVERIFY(QFile::remove(userSettings.fileName()));
}

// The window is made of widgets, so this needs a full application object and not just a core one.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
