#include "allocationlimit.h"
#include "decodebuffer.h"
#include "imagefiles.h"
#include "logoimage.h"
#include "metadatalibrary.h"
#include "photojob.h"
#include "photometadata.h"
#include "photorender.h"
#include "phototext.h"
#include "testsupport.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// Far enough apart that one pixel away from the stamp tells which photo is shown. Tests compare
// such a pixel exactly, so a new photo needs a colour of its own.
const QColor firstColor(30, 120, 60);
const QColor secondColor(200, 40, 90);
const QColor thirdColor(20, 60, 220);

// A window whose form stamps a half-transparent logo onto a folder of three photos of different
// colours, into PNG files, so that a run's outputs hold its pixels as they were before encoding.
class PreviewFixture {
public:
    PreviewFixture()
    {
        // The folders must exist before saveFixture writes into them and before the form is given
        // their paths.
        QDir(root.path()).mkdir(QStringLiteral("in"));
        QDir(root.path()).mkdir(QStringLiteral("out"));
        source = root.filePath(QStringLiteral("in"));
        destination = root.filePath(QStringLiteral("out"));
        logoPath = root.filePath(QStringLiteral("logo.png"));
        // The format needs an alpha channel, or the 128 set below would be lost. Columns 0 to 29
        // become half-transparent blue and columns 30 to 59 stay opaque red, so both blending and
        // plain covering show in the outputs.
        QImage logo = filledImage(60, 40, QColor(255, 0, 0), QImage::Format_ARGB32);
        for (int y = 0; y < logo.height(); ++y)
            for (int x = 0; x < logo.width() / 2; ++x)
                logo.setPixelColor(x, y, QColor(0, 0, 255, 128));
        saveFixture(logo, logoPath);
        // One wide, one tall and one square photo. The tests rely on the order of the names: a.png
        // is index 0, b.png index 1 and c.png index 2.
        saveFixture(filledImage(640, 400, firstColor), photoPath(QStringLiteral("a.png")));
        saveFixture(filledImage(400, 640, secondColor), photoPath(QStringLiteral("b.png")));
        saveFixture(filledImage(500, 500, thirdColor), photoPath(QStringLiteral("c.png")));
        ui().destinationLineEdit->setText(destination);
        ui().watermarkLineEdit->setText(logoPath);
        // The entry is looked up by its text, so the choice does not depend on its place in the
        // list. If the text were missing, findText would give -1 and the box would be left with no
        // choice.
        ui().outputComboBox->setCurrentIndex(ui().outputComboBox->findText(QStringLiteral(".png")));
        ui().transparencySpinBox->setValue(50);
        // Keeps the stamp away from pixel (5, 5), which several tests read as the photo's own
        // colour. It also has to differ from the anchor that followsTheForm switches to.
        ui().LRRadioButton->setChecked(true);
        window.show();
    }

    Ui_MainWindow& ui() { return ImprintaProbe::ui(window); }
    QString photoPath(const QString& name) const { return QDir(source).filePath(name); }
    void pick(const QString& folder) { pickSourceFolder(window, folder); }
    void pick() { pick(source); }

    // Opens the preview as the button does and waits for its first picture or reason.
    PreviewWindow* open()
    {
        // The wait below is for the window to be on screen, not for its picture, so a caller that
        // reads the picture goes through waitUntilUpToDate or fullPicture first. Null means that
        // there is no preview or that it was not exposed in time.
        QTest::mouseClick(ui().previewPushButton, Qt::LeftButton);
        PreviewWindow* preview = ImprintaProbe::preview(window);
        if (!preview)
            return nullptr;
        if (!QTest::qWaitForWindowExposed(preview))
            return nullptr;
        return preview;
    }

    // Members are destroyed in reverse order, so the window at the end goes first and the
    // temporary folder, which its destructor deletes with the photos in it, goes last. Keep root
    // first and window last.
    QTemporaryDir root;
    QString source;
    QString destination;
    QString logoPath;
    Imprinta window;
};

// The photo at the index as the run's own functions make it from the form, before encoding, decoded
// reduced where the run reduces it.
QImage runPicture(Imprinta& window, int index)
{
    PreviewForm form = ImprintaProbe::previewForm(window);
    RunSettings& settings = form.settings;
    if (showsLogo(settings.watermark)) {
        const LogoImage logo = readLogoImage(form.logoPath);
        settings.watermark.logo = logo.image;
        settings.watermark.logoSvg = logo.svg;
    }
    QImageReader reader(settings.inputPath(index));
    DecodeBuffer buffer;
    const PhotoPlan plan = photoPlanOf(reader, settings, QByteArray());
    QImage image = readPhoto(settings, reader, buffer, plan);
    const PhotoResult result = hasTextPerPhoto(settings)
        ? finishPhotoWithText(settings, image, plan, photoTextOf(settings, index, SourceMetadata()))
        : finishPhoto(settings, image, plan);
    if (result != PhotoResult::Saved)
        return QImage();
    return image;
}

// QImage treats images of different formats as unequal even if they look the same, so both sides
// are brought to one format first. Opaque 8-bit colours come through this conversion unchanged.
QImage comparable(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32_Premultiplied); }

// Waits for the preview to show the answer to its newest request.
bool waitUntilUpToDate(PreviewWindow& preview)
{
    // Lets queued events run first, so that a change just made can turn into a request. Otherwise
    // the preview could still count as up to date with the request before it.
    QApplication::processEvents();
    return QTest::qWaitFor([&] { return PreviewProbe::isUpToDate(preview); });
}

// The picture at 100 %, once it is the answer to the newest request.
QImage fullPicture(PreviewWindow& preview)
{
    Ui_PreviewWindow& ui = PreviewProbe::ui(preview);
    // Clicked just when it is not yet checked, since a click on a checked toggle could switch it
    // off. The preview stays at 100 % afterwards, so later reads through PreviewProbe::picture in
    // the same test are full size too.
    if (!ui.actualSizePushButton->isChecked())
        ui.actualSizePushButton->click();
    // Both the wait and the full size are needed: a picture still fitted to the window would have
    // the wrong size for a comparison with the run. The null image returned otherwise makes the
    // caller's checks fail.
    if (!waitUntilUpToDate(preview) || !ui.pictureCanvas->isAtFullSize())
        return QImage();
    return PreviewProbe::picture(preview);
}

// Gathers what the user sees of the place in the folder, with the buttons' states as words, so
// that a test can compare them as text or look up one by its key.
QMap<QString, QString> placeShown(PreviewWindow& preview)
{
    Ui_PreviewWindow& ui = PreviewProbe::ui(preview);
    return { { "name", ui.fileNameLabel->text() }, { "place", ui.positionLabel->text() },
        { "previous", ui.previousPushButton->isEnabled() ? "enabled" : "disabled" },
        { "next", ui.nextPushButton->isEnabled() ? "enabled" : "disabled" } };
}

// How many pixels of the image are not of the colour: the stamp's, on a photo of one colour.
int pixelsUnlike(const QImage& image, const QColor& color)
{
    // The comparison yields true or false, which adds 1 or 0. Zero means that no pixel differs
    // beyond what isCloseColor allows, so no visible stamp.
    int unlike = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            unlike += !isCloseColor(image.pixel(x, y), color.rgb());
    return unlike;
}

} // namespace

class TestPreview : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void showsWhatTheRunWrites_data();
    void showsWhatTheRunWrites();
    void fitsTheWindowFromTheSamePixels();
    void followsTheForm_data();
    void followsTheForm();
    void followsAFileSavedAgain_data();
    void followsAFileSavedAgain();
    void followsAResizeToAnotherReduction_data();
    void followsAResizeToAnotherReduction();
    void newestChangeWins();
    void everyControlOfTheFormIsFollowed();
    void followsANewSourceListing();
    void keepsItsPhotoWhileASourceIsListed_data();
    void keepsItsPhotoWhileASourceIsListed();
    void saysWhyThereIsNoPicture_data();
    void saysWhyThereIsNoPicture();
    void lateReasonNamesItsOwnPhoto();
    void svgUnderAPhotoNameIsNotRead_data();
    void svgUnderAPhotoNameIsNotRead();
    void stepsThroughTheFolder();
    void stepsThroughTheSubfolders();
    void staysOpenDuringARunAndAfter();
    void geometryIsRememberedWithTheForm();
    void badGeometryIsPassedOver_data();
    void badGeometryIsPassedOver();
};

// Runs ahead of all the tests, so both preparations are done before a fixture, a preview or a run
// reads its first image.
void TestPreview::initTestCase()
{
    raiseImageAllocationLimit();
    prepareMetadataLibrary();
}

void TestPreview::showsWhatTheRunWrites_data()
{
    QTest::addColumn<bool>("usesText");
    QTest::addColumn<bool>("resizes");
    QTest::addColumn<bool>("isSvgAtShare");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("literalText");
    QTest::addColumn<QString>("turnedOrBoth");
    QTest::newRow("logo") << false << false << false << QString() << QString() << QString();
    QTest::newRow("text") << true << false << false << QStringLiteral("Imprinta") << QStringLiteral("Imprinta")
                          << QString();
    QTest::newRow("logo, resized") << false << true << false << QString() << QString() << QString();
    QTest::newRow("text, resized") << true << true << false << QStringLiteral("Imprinta")
                                   << QStringLiteral("Imprinta") << QString();
    // Drawn from its document at eight times its own size, as sharp as the run draws it.
    QTest::newRow("SVG logo at a share") << false << false << true << QString() << QString() << QString();
    QTest::newRow("SVG logo at a share, resized") << false << true << true << QString() << QString() << QString();
    QTest::newRow("text of each photo") << true << false << false << QStringLiteral("{n}/{count} {file}")
                                        << QStringLiteral("2/3 b.png") << QString();
    QTest::newRow("SVG logo turned and repeated, resized")
        << false << true << true << QString() << QString() << QStringLiteral("turned");
    QTest::newRow("text of each photo turned and repeated") << true << false << false << QStringLiteral("{file}")
                                                            << QStringLiteral("b.png") << QStringLiteral("turned");
    QTest::newRow("logo with the text of each photo") << true << false << false << QStringLiteral("{n} {file}")
                                                      << QStringLiteral("2 b.png") << QStringLiteral("both");
    // The colour chosen for the photo shown, as the run chooses it for that photo.
    QTest::newRow("text with outline, shadow and its photo's colour, resized")
        << true << true << false << QStringLiteral("Imprinta") << QStringLiteral("Imprinta")
        << QStringLiteral("readable");
    QTest::newRow("logo with outline, shadow and its photo's colour, turned")
        << false << false << false << QString() << QString() << QStringLiteral("readable, turned");
}

// The preview at 100 % holds exactly the pixels of the run's PNG output of the same photo.
void TestPreview::showsWhatTheRunWrites()
{
    QFETCH(bool, usesText);
    QFETCH(bool, resizes);
    QFETCH(bool, isSvgAtShare);
    QFETCH(QString, text);
    QFETCH(QString, literalText);
    QFETCH(QString, turnedOrBoth);
    PreviewFixture fixture;
    fixture.pick();
    if (isSvgAtShare) {
        const QString svgPath = fixture.root.filePath(QStringLiteral("logo.svg"));
        QFile svg(svgPath);
        QVERIFY(svg.open(QIODevice::WriteOnly)
            && svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='40' height='16'>"
                         "<circle cx='8' cy='8' r='7' fill='#0000ff'/>"
                         "<rect x='18' y='2' width='20' height='12' fill='#ff0000'/></svg>")
                > 0);
        svg.close();
        fixture.ui().watermarkLineEdit->setText(svgPath);
        fixture.ui().markSizeComboBox->setCurrentIndex(int(MarkSizeMode::PercentOfWidth));
        fixture.ui().markSizeSpinBox->setValue(80);
    }
    if (usesText) {
        fixture.ui().textRadioButton->setChecked(true);
        fixture.ui().textLineEdit->setText(text);
        fixture.ui().sizeTextComboBox->setCurrentText(QStringLiteral("48"));
        ImprintaProbe::textColor(fixture.window) = QColor(250, 250, 20);
    }
    if (resizes) {
        fixture.ui().resizeGroupBox->setChecked(true);
        fixture.ui().aspectRationCheckBox->setChecked(true);
        fixture.ui().widthLineEdit->setText(QStringLiteral("300"));
    }
    if (turnedOrBoth.startsWith(QLatin1String("readable"))) {
        fixture.ui().outlineCheckBox->setChecked(true);
        fixture.ui().shadowCheckBox->setChecked(true);
        fixture.ui().autoColorCheckBox->setChecked(true);
        fixture.ui().angleSpinBox->setValue(turnedOrBoth.endsWith(QLatin1String("turned")) ? 25 : 0);
    } else if (turnedOrBoth == QLatin1String("turned")) {
        fixture.ui().angleSpinBox->setValue(-30);
        fixture.ui().tileCheckBox->setChecked(true);
        fixture.ui().tileSpacingSpinBox->setValue(40);
    } else if (turnedOrBoth == QLatin1String("both")) {
        fixture.ui().bothRadioButton->setChecked(true);
        fixture.ui().textPlacementComboBox->setCurrentIndex(int(TextPlacement::BesideLogo));
        fixture.ui().angleSpinBox->setValue(60);
    }
    PreviewWindow* preview = fixture.open();
    QVERIFY(preview);
    PreviewProbe::ui(*preview).nextPushButton->click();
    const QImage shown = fullPicture(*preview);
    QVERIFY(!shown.isNull());

    QCOMPARE(titlesAndTexts(runStart(fixture.window)), QStringList { "Success: Processing Completed." });
    const QImage written = readImage(QDir(fixture.destination).filePath(QStringLiteral("b.png")));
    QCOMPARE(written.size(), resizes ? QSize(300, 480) : QSize(400, 640));
    QCOMPARE(comparable(shown), comparable(written));
    QCOMPARE(comparable(shown), comparable(runPicture(fixture.window, 1)));
    QVERIFY(pixelsUnlike(shown, secondColor) > 0);
    if (!usesText)
        return;
    // The photo's own line is the text it shows.
    fixture.ui().textLineEdit->setText(literalText);
    QVERIFY(waitUntilUpToDate(*preview));
    QCOMPARE(comparable(fullPicture(*preview)), comparable(shown));
}

// Fitted to a window smaller than the photo, the picture is the run's, scaled down smoothly.
void TestPreview::fitsTheWindowFromTheSamePixels()
{
    PreviewFixture fixture;
    fixture.pick();
    PreviewWindow* preview = fixture.open();
    QVERIFY(preview);
    // Smaller than the 640x400 of a.png, so that the picture has to be scaled down to fit.
    preview->resize(400, 300);
    QVERIFY(waitUntilUpToDate(*preview));
    const QImage shown = PreviewProbe::picture(*preview);
    const QSize room = PreviewProbe::ui(*preview).pictureScrollArea->viewport()->size();
    QVERIFY2(shown.width() <= room.width() && shown.height() <= room.height(),
        qPrintable(QStringLiteral("%1x%2 in %3x%4")
                       .arg(shown.width())
                       .arg(shown.height())
                       .arg(room.width())
                       .arg(room.height())));
    // One side must fill the viewport, or the picture would be smaller than it needs to be. In a
    // viewport of 320x240 the scales are 320/640 = 0.5 and 240/400 = 0.6; the smaller one wins and
    // gives 320x200, which touches the full width.
    QVERIFY(shown.width() == room.width() || shown.height() == room.height());
    // A lambda, because the opacity changes below and the picture must be made again each time.
    // The size is taken from what is shown, with the aspect ratio ignored, so that rounding cannot
    // make the two differ by a pixel.
    const auto expected = [&] {
        return runPicture(fixture.window, 0)
            .scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    QCOMPARE(comparable(shown), comparable(expected()));

    // Each stamp now goes into the memory of the one before, which nothing else holds.
    for (const int opacity : { 90, 20, 100 }) {
        // The step from 90 down to 20 matters most: if a stamp were drawn over the one before
        // instead of over the bare photo, traces of the stronger one would remain.
        fixture.ui().transparencySpinBox->setValue(opacity);
        QVERIFY(waitUntilUpToDate(*preview));
        QCOMPARE(comparable(PreviewProbe::picture(*preview)), comparable(expected()));
    }
}

// The strings select a branch in followsTheForm, and one that is not named there ends up in the
// resize branch.
void TestPreview::followsTheForm_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("opacity") << "opacity";
    QTest::newRow("anchor") << "anchor";
    QTest::newRow("resize") << "resize";
    QTest::newRow("opacity while closed") << "closed";
}

// A change of the form shows, once made, as the run would write the photo with it.
void TestPreview::followsTheForm()
{
    QFETCH(QString, change);
    PreviewFixture fixture;
    fixture.pick();
    PreviewWindow* preview = fixture.open();
    QVERIFY(preview);
    const QImage before = fullPicture(*preview);
    QCOMPARE(comparable(before), comparable(runPicture(fixture.window, 0)));

    // The change is made while the preview is hidden, so opening it again has to bring it up to
    // date. Comparing the pointers shows that the same window is reused, not a second one made.
    if (change == QLatin1String("closed")) {
        preview->close();
        fixture.ui().transparencyHorizontalSlider->setValue(90);
        QCOMPARE(fixture.open(), preview);
    } else if (change == QLatin1String("opacity")) {
        fixture.ui().transparencyHorizontalSlider->setValue(90);
    } else if (change == QLatin1String("anchor")) {
        fixture.ui().ULRadioButton->setChecked(true);
    } else {
        fixture.ui().resizeGroupBox->setChecked(true);
        fixture.ui().widthLineEdit->setText(QStringLiteral("320"));
        fixture.ui().heightLineEdit->setText(QStringLiteral("100"));
    }
    QVERIFY(waitUntilUpToDate(*preview));

    const QImage after = PreviewProbe::picture(*preview);
    // Checked along with the equality below, so that a change without any effect on the picture
    // cannot pass as followed.
    QVERIFY(comparable(after) != comparable(before));
    QCOMPARE(comparable(after), comparable(runPicture(fixture.window, 0)));
    // Keeping the proportions of 640x400 at a width of 320 would give a height of 200. The 100
    // shows that both numbers are taken as entered.
    if (change == QLatin1String("resize"))
        QCOMPARE(after.size(), QSize(320, 100));
}

void TestPreview::followsAFileSavedAgain_data()
{
    QTest::addColumn<bool>("isLogo");
    QTest::newRow("logo") << true;
    QTest::newRow("photo") << false;
}

// A logo or photo saved again under its name shows as it is now at the next change of the form.
void TestPreview::followsAFileSavedAgain()
{
    QFETCH(bool, isLogo);
    PreviewFixture fixture;
    fixture.pick();
    PreviewWindow* preview = fixture.open();
    QVERIFY(preview);
    const QImage before = fullPicture(*preview);
    QCOMPARE(comparable(before), comparable(runPicture(fixture.window, 0)));

    // Of the same size in pixels, so that nothing but the file tells the two apart, and with a
    // strip of grain, so that its length differs even within one tick of the file system's clock.
    const QColor savedAgain(250, 230, 0);
    const QString path = isLogo ? fixture.logoPath : fixture.photoPath(QStringLiteral("a.png"));
    const QSize size = isLogo ? QSize(60, 40) : QSize(640, 400);
    QImage again = filledImage(size.width(), size.height(), savedAgain);
    QPainter(&again).drawImage(0, 0, noiseImage(again.width(), 4));
    const qint64 lengthBefore = QFileInfo(path).size();
    saveFixture(again, path);
    QVERIFY(QFileInfo(path).size() != lengthBefore);
    fixture.ui().transparencySpinBox->setValue(100);
    QVERIFY(waitUntilUpToDate(*preview));

    const QImage after = PreviewProbe::picture(*preview);
    QCOMPARE(after.size(), QSize(640, 400));
    QCOMPARE(comparable(after), comparable(runPicture(fixture.window, 0)));
    const QPoint inTheMark(after.width() - 10, after.height() - 10);
    const QPoint besideIt(after.width() / 2, after.height() / 2);
    QCOMPARE(after.pixelColor(isLogo ? inTheMark : besideIt), savedAgain);
}

void TestPreview::followsAResizeToAnotherReduction_data()
{
    QTest::addColumn<int>("firstWidth");
    QTest::addColumn<int>("thenWidth");
    // 0 for a photo not resized; a JPEG 1600 wide is decoded at 1/4 for 400, at 1/2 for 800.
    QTest::newRow("a quarter, then a half") << 400 << 800;
    QTest::newRow("a quarter, then its own size") << 400 << 0;
    QTest::newRow("its own size, then a quarter") << 0 << 400;
}

// A resize that decodes the photo at another reduction decodes it anew: the picture is the
// run's, not one scaled from the photo as it was decoded for the resize before.
void TestPreview::followsAResizeToAnotherReduction()
{
    QFETCH(int, firstWidth);
    QFETCH(int, thenWidth);
    PreviewFixture fixture;
    const QString folder = fixture.root.filePath(QStringLiteral("jpeg"));
    QVERIFY(QDir().mkpath(folder));
    QFile photo(QDir(folder).filePath(QStringLiteral("large.jpg")));
    QVERIFY(photo.open(QIODevice::WriteOnly) && photo.write(jpegWrittenByQt(noiseImage(1600, 1200), 90)) > 0);
    photo.close();
    fixture.pick(folder);
    fixture.ui().aspectRationCheckBox->setChecked(true);
    const auto resizeTo = [&](int width) {
        fixture.ui().resizeGroupBox->setChecked(width > 0);
        if (width > 0)
            fixture.ui().widthLineEdit->setText(QString::number(width));
    };
    resizeTo(firstWidth);
    PreviewWindow* preview = fixture.open();
    QVERIFY(preview);
    const QImage first = fullPicture(*preview);
    QCOMPARE(first.width(), firstWidth > 0 ? firstWidth : 1600);
    QCOMPARE(comparable(first), comparable(runPicture(fixture.window, 0)));

    resizeTo(thenWidth);
    QVERIFY(waitUntilUpToDate(*preview));
    const QImage then = PreviewProbe::picture(*preview);
    QCOMPARE(then.width(), thenWidth > 0 ? thenWidth : 1600);
    QCOMPARE(comparable(then), comparable(runPicture(fixture.window, 0)));
    QCOMPARE(titlesAndTexts(runStart(fixture.window)), QStringList { "Success: Processing Completed." });
    QCOMPARE(comparable(then),
        comparable(readImage(QDir(fixture.destination).filePath(QStringLiteral("large.png")))));
}

// Changes faster than pictures are made end on the picture of the last one.
void TestPreview::newestChangeWins()
{
    PreviewFixture fixture;
    fixture.pick();
    PreviewWindow* preview = fixture.open();
    QVERIFY(preview);
    QVERIFY(!fullPicture(*preview).isNull());
    const quint64 before = PreviewProbe::requestedGeneration(*preview);
    // Takes 21 values, 0 to 100, handling events after each so that the preview can react without
    // being given time to finish. The picture is not waited for inside the loop.
    for (int opacity = 0; opacity <= 100; opacity += 5) {
        fixture.ui().transparencySpinBox->setValue(opacity);
        QApplication::processEvents();
    }
    // Differs from the loop's last value, 100, since setting a spin box to the value it already
    // holds signals no change.
    fixture.ui().transparencySpinBox->setValue(70);
    QVERIFY(waitUntilUpToDate(*preview));
    // The loop and the last step make 22 changes. More than ten requests prove that they really
    // piled up, while leaving room for some to be merged.
    QVERIFY(PreviewProbe::requestedGeneration(*preview) > before + 10);
    QCOMPARE(comparable(PreviewProbe::picture(*preview)), comparable(runPicture(fixture.window, 0)));
}

// Whatever a control of the form's groups is, changing it asks for a new picture: the preview
// finds the controls by walking the form, not from a list of names.
void TestPreview::everyControlOfTheFormIsFollowed()
{
    PreviewFixture fixture;
    fixture.pick();
    PreviewWindow* preview = fixture.open();
    QVERIFY(preview);
    QStringList unfollowed;
    const auto check = [&](QWidget* control, const std::function<void()>& changeIt) {
        QVERIFY(waitUntilUpToDate(*preview));
        const quint64 before = PreviewProbe::requestedGeneration(*preview);
        changeIt();
        // The sub-folders' check box lists the folder anew, and the preview follows its list.
        QTRY_VERIFY(!ImprintaProbe::isListingSource(fixture.window));
        QApplication::processEvents();
        if (PreviewProbe::requestedGeneration(*preview) == before)
            unfollowed.append(control->objectName());
    };
    int checked = 0;
    for (QGroupBox* group : fixture.ui().centralwidget->findChildren<QGroupBox*>()) {
        if (group == fixture.ui().progressGroupBox)
            continue;
        if (group->isCheckable()) {
            check(group, [group] { group->setChecked(!group->isChecked()); });
            ++checked;
        }
        for (QWidget* control : group->findChildren<QWidget*>()) {
            // The form's own controls, not the parts Qt builds them from.
            if (control->objectName().isEmpty() || control->objectName().startsWith(QLatin1String("qt_")))
                continue;
            if (auto* spinBox = qobject_cast<QSpinBox*>(control))
                check(control, [spinBox] {
                    spinBox->setValue(
                        spinBox->value() == spinBox->minimum() ? spinBox->maximum() : spinBox->minimum());
                });
            else if (auto* comboBox = qobject_cast<QComboBox*>(control))
                check(control, [comboBox] {
                    comboBox->setCurrentIndex(comboBox->currentIndex() == 0 ? comboBox->count() - 1 : 0);
                });
            else if (auto* lineEdit = qobject_cast<QLineEdit*>(control))
                check(control, [lineEdit] { lineEdit->setText(lineEdit->text() + QLatin1Char('1')); });
            else if (auto* slider = qobject_cast<QAbstractSlider*>(control))
                check(control, [slider] { slider->setValue(slider->value() == 0 ? 1 : 0); });
            // A checked button of an exclusive group cannot be unchecked by itself; it changes when
            // another of its group is checked.
            else if (auto* button = qobject_cast<QAbstractButton*>(control);
                     button && button->isCheckable() && !(button->autoExclusive() && button->isChecked()))
                check(control, [button] { button->setChecked(!button->isChecked()); });
            else
                continue;
            ++checked;
        }
    }
    QVERIFY(checked >= 20);
    QVERIFY2(unfollowed.isEmpty(), qPrintable(unfollowed.join(QLatin1String(", "))));
}

// A source folder listed anew, however late, shows its photos.
void TestPreview::followsANewSourceListing()
{
    PreviewFixture fixture;
    // Opened before a folder is picked, so the preview starts with a reason in place of a picture
    // and has to replace it by itself once the listing arrives.
    PreviewWindow* preview = fixture.open();
    QVERIFY(preview);
    QVERIFY(waitUntilUpToDate(*preview));
    QVERIFY(!PreviewProbe::reason(*preview).isEmpty());

    fixture.pick();
    QVERIFY(waitUntilUpToDate(*preview));
    QCOMPARE(PreviewProbe::reason(*preview), QString());
    QCOMPARE(placeShown(*preview).value("place"), QStringLiteral("1 of 3"));

    const QString other = fixture.root.filePath(QStringLiteral("other"));
    QVERIFY(QDir().mkpath(other));
    saveFixture(filledImage(300, 200, thirdColor), QDir(other).filePath(QStringLiteral("z.png")));
    fixture.pick(other);
    QVERIFY(waitUntilUpToDate(*preview));
    QCOMPARE(placeShown(*preview).value("name"), QStringLiteral("z.png"));
    QCOMPARE(placeShown(*preview).value("place"), QStringLiteral("1 of 1"));
    // The photo is smaller than the window and keeps its own size, so fitting does not enlarge it.
    QCOMPARE(PreviewProbe::picture(*preview).size(), QSize(300, 200));
}

// The same folder has to stay on its second photo, while another folder starts at its first.
void TestPreview::keepsItsPhotoWhileASourceIsListed_data()
{
    QTest::addColumn<bool>("sameFolder");
    QTest::addColumn<QString>("placeAfter");
    QTest::addColumn<QColor>("colorAfter");
    QTest::newRow("the same folder") << true << "b.png 2 of 3" << secondColor;
    QTest::newRow("another folder") << false << "z.png 1 of 1" << thirdColor;
}

// Until a folder picked anew is listed, the preview keeps the photo it shows, rather than saying
// the folder holds no images; picked again, the same folder stays on the same photo.
void TestPreview::keepsItsPhotoWhileASourceIsListed()
{
    QFETCH(bool, sameFolder);
    QFETCH(QString, placeAfter);
    QFETCH(QColor, colorAfter);
    PreviewFixture fixture;
    fixture.pick();
    PreviewWindow* preview = fixture.open();
    QVERIFY(preview);
    // Leaves the first photo, so that staying in place can be told from starting over at index 0.
    PreviewProbe::ui(*preview).nextPushButton->click();
    QVERIFY(waitUntilUpToDate(*preview));
    const QImage before = PreviewProbe::picture(*preview);
    QVERIFY(!before.isNull());
    QString folder = fixture.source;
    if (!sameFolder) {
        folder = fixture.root.filePath(QStringLiteral("other"));
        QVERIFY(QDir().mkpath(folder));
        saveFixture(filledImage(300, 200, thirdColor), QDir(folder).filePath(QStringLiteral("z.png")));
    }
    const auto place = [&] {
        const QMap<QString, QString> shown = placeShown(*preview);
        return shown.value("name") + QLatin1Char(' ') + shown.value("place");
    };

    // Holds the listing back until gate.open(), which gives the test a stretch in which the folder
    // is picked but not yet listed. The lister is installed after the first pick, so that one is
    // not held up.
    ListingGate gate(folder);
    ImprintaProbe::listSourceFoldersWith(fixture.window, gate.lister());
    {
        // The answer is set up before the click, because a modal dialog keeps the click from
        // returning until something answers it.
        ModalAnswerer answerer;
        answerer.answerFileDialog(folder);
        QTest::mouseClick(fixture.ui().sourcePushButton, Qt::LeftButton);
    }
    QVERIFY(ImprintaProbe::isListingSource(fixture.window));
    QApplication::processEvents();
    QVERIFY(waitUntilUpToDate(*preview));
    QCOMPARE(PreviewProbe::reason(*preview), QString());
    // Equal cache keys mean the very same image data, so this also rules out a picture that was
    // made again with equal pixels.
    QCOMPARE(PreviewProbe::picture(*preview).cacheKey(), before.cacheKey());
    QCOMPARE(place(), QStringLiteral("b.png 2 of 3"));

    gate.open();
    QVERIFY(waitForSourceList(fixture.window));
    QVERIFY(waitUntilUpToDate(*preview));
    QCOMPARE(PreviewProbe::reason(*preview), QString());
    QCOMPARE(place(), placeAfter);
    QCOMPARE(PreviewProbe::picture(*preview).pixelColor(5, 5), colorAfter);
}

void TestPreview::saysWhyThereIsNoPicture_data()
{
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no source folder") << "none"
                                      << "Choose a source folder to see its photos here.";
    QTest::newRow("no image in it") << "empty folder"
                                    << "The source folder holds no images.";
    QTest::newRow("a photo that cannot be read") << "broken photo"
                                                 << "The image 'a.png' could not be read.";
    const QString cutShort = QStringLiteral("The image 'a.png' could not be read: it ends before its last row.");
    QTest::newRow("a baseline JPEG cut short") << "baseline JPEG, 90 %" << cutShort;
    QTest::newRow("a progressive JPEG cut short") << "progressive JPEG, 90 %" << cutShort;
    QTest::newRow("a JPEG cut short, reduced") << "baseline JPEG, 50 %, reduced" << cutShort;
    QTest::newRow("a PNG cut short") << "PNG, 99 %" << cutShort;
    QTest::newRow("a logo that cannot be read") << "broken logo"
                                                << "The watermark image '%1' could not be read.";
    QTest::newRow("no logo chosen") << "no logo"
                                    << "Choose the watermark image.";
    QTest::newRow("an empty text") << "empty text"
                                   << "Enter the text to stamp.";
    QTest::newRow("a text naming no variable") << "unknown variable"
                                               << "“{autor}” in the text is not a variable.";
    QTest::newRow("a resize without its sizes") << "no sizes"
                                                << "Set a width and a height for the output images.";
}

void TestPreview::saysWhyThereIsNoPicture()
{
    QFETCH(QString, setUp);
    QFETCH(QString, reason);
    PreviewFixture fixture;
    if (setUp == QLatin1String("empty folder")) {
        const QString empty = fixture.root.filePath(QStringLiteral("empty"));
        QVERIFY(QDir().mkpath(empty));
        fixture.pick(empty);
    } else if (setUp != QLatin1String("none")) {
        fixture.pick();
    }
    if (setUp.contains(QLatin1String(" %"))) {
        // In place of the first photo, whose name stays: the content tells the format.
        const bool isReduced = setUp.endsWith(QLatin1String(", reduced"));
        const QString cutName = isReduced ? setUp.chopped(9) : setUp;
        const QList<CutPhoto> cut = cutPhotos();
        const auto photo = std::find_if(
            cut.begin(), cut.end(), [&](const CutPhoto& each) { return each.name.startsWith(cutName + '.'); });
        QVERIFY(photo != cut.end());
        QFile file(fixture.photoPath(QStringLiteral("a.png")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(photo->contents) > 0);
        if (isReduced) {
            fixture.ui().resizeGroupBox->setChecked(true);
            fixture.ui().aspectRationCheckBox->setChecked(true);
            fixture.ui().widthLineEdit->setText(QStringLiteral("40"));
        }
    } else if (setUp == QLatin1String("broken photo")) {
        QFile broken(fixture.photoPath(QStringLiteral("a.png")));
        QVERIFY(
            broken.open(QIODevice::WriteOnly | QIODevice::Truncate) && broken.write("\x89PNG\r\n\x1a\n") > 0);
    } else if (setUp == QLatin1String("broken logo")) {
        QFile broken(fixture.logoPath);
        QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate) && broken.write("not an image") > 0);
        reason = reason.arg(fixture.logoPath);
    } else if (setUp == QLatin1String("no logo")) {
        fixture.ui().watermarkLineEdit->clear();
    } else if (setUp == QLatin1String("empty text")) {
        fixture.ui().textRadioButton->setChecked(true);
        fixture.ui().textLineEdit->clear();
    } else if (setUp == QLatin1String("unknown variable")) {
        fixture.ui().textRadioButton->setChecked(true);
        fixture.ui().textLineEdit->setText(QStringLiteral("© {autor}"));
    } else if (setUp == QLatin1String("no sizes")) {
        fixture.ui().resizeGroupBox->setChecked(true);
        fixture.ui().aspectRationCheckBox->setChecked(false);
        fixture.ui().widthLineEdit->setText(QStringLiteral("200"));
    }

    PreviewWindow* preview = fixture.open();
    QVERIFY(preview);
    QVERIFY(waitUntilUpToDate(*preview));
    QCOMPARE(PreviewProbe::reason(*preview), reason);
    QVERIFY(PreviewProbe::picture(*preview).isNull());
    QVERIFY(PreviewProbe::ui(*preview).problemLabel->isVisible());
}

// A reason that comes after the user stepped on names the photo it is about, not the one shown.
void TestPreview::lateReasonNamesItsOwnPhoto()
{
    PreviewFixture fixture;
    fixture.pick();
    QFile broken(fixture.photoPath(QStringLiteral("a.png")));
    QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate) && broken.write("\x89PNG\r\n\x1a\n") > 0);
    // Closed by hand because the object lives to the end of the test, and bytes still in its
    // buffer would not be in the file when the preview reads it.
    broken.close();
    PreviewWindow* preview = fixture.open();
    QVERIFY(preview);
    QVERIFY(waitUntilUpToDate(*preview));
    const QString reason = QStringLiteral("The image 'a.png' could not be read.");
    QCOMPARE(PreviewProbe::reason(*preview), reason);
    // The result is made here by calling the renderer directly, so that the test holds it and can
    // hand it over at a moment of its choosing, after the step to b.png.
    PreviewRequest request;
    request.form = ImprintaProbe::previewForm(fixture.window);
    request.photoIndex = 0;
    const PreviewResult late = PhotoPreviewer().render(request, PreviewProbe::requestedGeneration(*preview));
    QCOMPARE(late.problem, PreviewProblem::UnreadablePhoto);

    PreviewProbe::ui(*preview).nextPushButton->click();
    QVERIFY(waitUntilUpToDate(*preview));
    QCOMPARE(PreviewProbe::reason(*preview), QString());
    // The reason must still say a.png while the label says b.png, so the name has to come from the
    // result and not from the photo now shown.
    PreviewProbe::showResult(*preview, late);
    QCOMPARE(PreviewProbe::reason(*preview), reason);
    QCOMPARE(placeShown(*preview).value("name"), QStringLiteral("b.png"));
}

void TestPreview::svgUnderAPhotoNameIsNotRead_data() { addSvgUnderPhotoNameRows(); }

// A document that would draw other files of the disk is no photo, whatever its name says: the
// preview says it cannot be read, and shows the photos beside it stamped.
void TestPreview::svgUnderAPhotoNameIsNotRead()
{
    QFETCH(QString, name);
    QFETCH(SvgLink, link);
    PreviewFixture fixture;
    const QString received = fixture.root.filePath(QStringLiteral("received"));
    QVERIFY(QDir().mkpath(received));
    saveSvgDrawingLime(QDir(received).filePath(name), link, fixture.root.path());
    QStringList photos = saveRasterPhotos(received);
    fixture.pick(received);
    PreviewWindow* preview = fixture.open();
    QVERIFY(preview);

    QStringList shown;
    for (int step = 0; step <= photos.size(); ++step) {
        if (step > 0)
            PreviewProbe::ui(*preview).nextPushButton->click();
        QVERIFY(waitUntilUpToDate(*preview));
        const QImage picture = PreviewProbe::picture(*preview);
        const QString photo = placeShown(*preview).value("name");
        QCOMPARE(limePixels(picture), 0);
        if (picture.isNull()) {
            QCOMPARE(PreviewProbe::reason(*preview),
                QStringLiteral("The image '%1' could not be read.").arg(photo));
            shown.append(photo + QStringLiteral(": could not be read"));
        } else {
            QCOMPARE(picture.size(), QSize(60, 40));
            QVERIFY(pixelsUnlike(picture, Qt::white) > 0);
            shown.append(photo + QStringLiteral(": stamped"));
        }
    }
    QStringList expected;
    photos.append(name);
    std::sort(photos.begin(), photos.end());
    for (const QString& photo : std::as_const(photos))
        expected.append(
            photo + (photo == name ? QStringLiteral(": could not be read") : QStringLiteral(": stamped")));
    QCOMPARE(shown, expected);
}

// Previous and Next, and the arrow keys, go through the folder's photos in its order, and stop
// at either end.
void TestPreview::stepsThroughTheFolder()
{
    PreviewFixture fixture;
    fixture.pick();
    PreviewWindow* preview = fixture.open();
    QVERIFY(preview);
    // Qt triggers a window's shortcuts only while that window is active, so the test waits for
    // this before it sends arrow keys.
    preview->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(preview));
    Ui_PreviewWindow& ui = PreviewProbe::ui(*preview);
    // Puts name, place, colour and button states into one line, so that a single comparison covers
    // them all and a failure prints the whole state.
    const auto shows = [&](const QColor& color) {
        if (!waitUntilUpToDate(*preview))
            return QStringLiteral("no picture came");
        const QImage picture = PreviewProbe::picture(*preview);
        const QMap<QString, QString> shown = placeShown(*preview);
        // The four texts are passed in one call, so a percent sign in a file name is not taken for
        // a later placeholder.
        return QStringLiteral("%1 %2 %3 previous %4 next %5")
            .arg(shown.value("name"), shown.value("place"),
                picture.pixelColor(5, 5) == color ? QStringLiteral("its colour")
                                                  : QStringLiteral("another colour"),
                shown.value("previous"), shown.value("next"));
    };

    QCOMPARE(shows(firstColor), QStringLiteral("a.png 1 of 3 its colour previous disabled next enabled"));
    ui.nextPushButton->click();
    QCOMPARE(shows(secondColor), QStringLiteral("b.png 2 of 3 its colour previous enabled next enabled"));
    QTest::keyClick(preview, Qt::Key_Right);
    QCOMPARE(shows(thirdColor), QStringLiteral("c.png 3 of 3 its colour previous enabled next disabled"));
    // Already at the last photo, so the key must change nothing. The index is read at once, as no
    // new picture is due.
    QTest::keyClick(preview, Qt::Key_Right);
    QCOMPARE(PreviewProbe::photoIndex(*preview), 2);
    QTest::keyClick(preview, Qt::Key_Left);
    QCOMPARE(shows(secondColor), QStringLiteral("b.png 2 of 3 its colour previous enabled next enabled"));
    ui.previousPushButton->click();
    QCOMPARE(shows(firstColor), QStringLiteral("a.png 1 of 3 its colour previous disabled next enabled"));
    QTest::keyClick(preview, Qt::Key_Left);
    QCOMPARE(PreviewProbe::photoIndex(*preview), 0);
}

// With the sub-folders included, Next goes on into them after the folder's own photos, each shown
// as the run writes it under its folder; the results in a destination within the source are not
// among them.
void TestPreview::stepsThroughTheSubfolders()
{
    PreviewFixture fixture;
    const QColor deepColor(240, 200, 40);
    QDir source(fixture.source);
    QVERIFY(source.mkpath(QStringLiteral("2026/.hidden")) && source.mkpath(QStringLiteral("web")));
    saveFixture(filledImage(320, 240, deepColor), fixture.photoPath(QStringLiteral("2026/a.jpg")));
    saveFixture(filledImage(64, 64, firstColor), fixture.photoPath(QStringLiteral("2026/.hidden/h.png")));
    saveFixture(filledImage(64, 64, firstColor), fixture.photoPath(QStringLiteral("web/old.png")));
    fixture.ui().destinationLineEdit->setText(source.filePath(QStringLiteral("web")));
    fixture.ui().includeSubfoldersCheckBox->setChecked(true);
    fixture.pick();
    PreviewWindow* preview = fixture.open();
    QVERIFY(preview);
    QVERIFY(waitUntilUpToDate(*preview));
    QCOMPARE(placeShown(*preview).value("place"), QStringLiteral("1 of 4"));
    Ui_PreviewWindow& ui = PreviewProbe::ui(*preview);
    for (int step = 0; step < 3; ++step)
        ui.nextPushButton->click();
    const QImage shown = fullPicture(*preview);
    QVERIFY(!shown.isNull());
    QCOMPARE(placeShown(*preview),
        (QMap<QString, QString> { { "name", "2026/a.jpg" }, { "place", "4 of 4" }, { "previous", "enabled" },
            { "next", "disabled" } }));

    QCOMPARE(titlesAndTexts(runStart(fixture.window)),
        QStringList({ "Destination: The destination folder 'web' lies within the source folder: its images (1) "
                      "are results, so they are left out.",
            "Success: Processing Completed." }));
    const QImage written = readImage(source.filePath(QStringLiteral("web/2026/a.png")));
    QCOMPARE(written.size(), QSize(320, 240));
    QCOMPARE(comparable(shown), comparable(written));
    QVERIFY(pixelsUnlike(shown, deepColor) > 0);
    QVERIFY(!QFileInfo::exists(source.filePath(QStringLiteral("web/web"))));
}

// The preview stays usable while a run is on, and follows the form once it is over.
void TestPreview::staysOpenDuringARunAndAfter()
{
    PreviewFixture fixture;
    fixture.pick();
    PreviewWindow* preview = fixture.open();
    QVERIFY(preview);
    QVERIFY(waitUntilUpToDate(*preview));
    bool wasShownDuringRun = false;
    bool couldStepDuringRun = false;
    QTimer duringRun;
    // The timer fires on every pass of the event loop, also before and after the run, so the start
    // button's text is used to tell when the run is on. Flags are set here and checked later,
    // because a failed QVERIFY would leave only the lambda.
    connect(&duringRun, &QTimer::timeout, this, [&] {
        if (!fixture.ui().startPushButton->text().contains(QLatin1String("Stop")))
            return;
        wasShownDuringRun = wasShownDuringRun || preview->isVisible();
        if (PreviewProbe::ui(*preview).nextPushButton->isEnabled()) {
            PreviewProbe::ui(*preview).nextPushButton->click();
            couldStepDuringRun = true;
        }
    });
    // Started before runStart, which comes back with the messages of a run that is already over.
    duringRun.start(0);
    QCOMPARE(titlesAndTexts(runStart(fixture.window)), QStringList { "Success: Processing Completed." });
    duringRun.stop();
    QVERIFY(wasShownDuringRun);
    QVERIFY(couldStepDuringRun);
    QVERIFY(preview->isVisible());

    PreviewProbe::ui(*preview).previousPushButton->click();
    fixture.ui().transparencySpinBox->setValue(20);
    QVERIFY(waitUntilUpToDate(*preview));
    const QImage shown = fullPicture(*preview);
    // How far the timer stepped depends on how often it fired during the run, so the index is
    // asked for. Two steps lead to index 2 and back to 1; one step leads to 1 and back to 0.
    QCOMPARE(comparable(shown), comparable(runPicture(fixture.window, PreviewProbe::photoIndex(*preview))));
}

// The preview's size and place are saved with the form and come back at the next start.
void TestPreview::geometryIsRememberedWithTheForm()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Imprinta.conf"));
    QRect placed;
    {
        // The block ends the first window and its QSettings before the file is read again; the
        // destructor of QSettings writes out what is still pending.
        PreviewFixture fixture;
        PreviewWindow* preview = fixture.open();
        QVERIFY(preview);
        preview->setGeometry(70, 60, 420, 330);
        // A window system may apply a new geometry late and may shift the window, so the size is
        // waited for and the place is read back, not assumed to be 70, 60.
        QTRY_COMPARE(preview->geometry().size(), QSize(420, 330));
        placed = preview->geometry();
        preview->close();
        QSettings settings(file, QSettings::IniFormat);
        fixture.window.saveSettings(settings);
    }
    QSettings written(file, QSettings::IniFormat);
    // The value is stored as bytes, not as readable numbers, which is the form that QWidget's
    // saveGeometry and restoreGeometry work with.
    QVERIFY(written.value(QStringLiteral("Form/previewGeometry")).typeId() == QMetaType::QByteArray);

    // A bare window instead of a fixture, whose constructor would set the form itself. The
    // settings are restored before the preview is opened, so that it can come up at the saved
    // place.
    Imprinta restored;
    QSettings settings(file, QSettings::IniFormat);
    restored.restoreSettings(settings);
    restored.show();
    restored.openPreview();
    PreviewWindow* preview = ImprintaProbe::preview(restored);
    QVERIFY(preview);
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    QCOMPARE(preview->geometry(), placed);
}

// QSettings reads the first row as a list of strings, because of its commas, and the second as a
// byte array that lacks the header restoreGeometry looks for. The third has a key but no value.
void TestPreview::badGeometryIsPassedOver_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("not bytes") << "previewGeometry=70,60,420,330";
    QTest::newRow("bytes of no geometry") << "previewGeometry=@ByteArray(not a geometry)";
    QTest::newRow("empty") << "previewGeometry=";
}

// A value Qt cannot take back leaves the preview where it starts, and the rest of the form as the
// file has it.
void TestPreview::badGeometryIsPassedOver()
{
    QFETCH(QString, line);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Imprinta.conf"));
    QFile written(file);
    QVERIFY(written.open(QIODevice::WriteOnly));
    // The opacity stands in the same group as the bad line, so reading it back as 33 below shows
    // that the bad value does not stop the rest from being restored.
    QVERIFY(written.write(("[Form]\nopacity=33\n" + line + "\n").toUtf8()) > 0);
    written.close();

    Imprinta restored;
    QSettings settings(file, QSettings::IniFormat);
    restored.restoreSettings(settings);
    restored.show();
    restored.openPreview();
    PreviewWindow* preview = ImprintaProbe::preview(restored);
    QVERIFY(preview);
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    // The size the preview has when no geometry is applied; this number has to follow if that
    // starting size changes.
    QCOMPARE(preview->size(), QSize(800, 600));
    QCOMPARE(ImprintaProbe::ui(restored).transparencySpinBox->value(), 33);
}

// Makes the application object and runs the slots. The moc file is included after it because a
// class with Q_OBJECT defined in a source file needs its generated code in the same file.
QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
