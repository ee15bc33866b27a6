#include "allocationlimit.h"
#include "imagefiles.h"
#include "metadatalibrary.h"
#include "testsupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <cstdio>
#include <optional>

namespace {

// Full red and white differ by 255 in green and blue, so one pixel tells stamp from background
// even after a lossy format has shifted it a little.
const QColor paper(Qt::white);
const QColor ink(255, 0, 0);

// A source and a destination folder, a logo, and a window set up to stamp the one with the
// other into PNG files; each test changes what it is about.
class RunFixture {
public:
    // Leaves the form ready for a PNG run except for the source folder, which is not picked here
    // because tests add their files first. The logo is 10 x 10, a size that the pixel positions in
    // many tests are worked out from.
    RunFixture()
    {
        QDir(root.path()).mkdir(QStringLiteral("in"));
        QDir(root.path()).mkdir(QStringLiteral("out"));
        source = root.filePath(QStringLiteral("in"));
        destination = root.filePath(QStringLiteral("out"));
        logoPath = root.filePath(QStringLiteral("logo.png"));
        saveFixture(filledImage(10, 10, ink, QImage::Format_ARGB32), logoPath);
        ui().destinationLineEdit->setText(destination);
        ui().watermarkLineEdit->setText(logoPath);
        setExtension(QStringLiteral(".png"));
    }

    // Hands out the form by reference, so tests set and read its widgets directly.
    Ui_MainWindow& ui() { return ImprintaProbe::ui(window); }

    // The default picture is 60 x 40 and plain white. With the 10 x 10 logo this leaves plenty of
    // untouched background to compare against.
    void addSource(const QString& name, const QImage& image = filledImage(60, 40, paper))
    {
        saveFixture(image, QDir(source).filePath(name));
    }

    // Call this after the source files have been written, so that they are there when the folder
    // is picked.
    void pick() { pickSourceFolder(window, source); }

    void setExtension(const QString& extension)
    {
        // findText gives -1 for an extension the box does not offer. The QVERIFY then marks the
        // test as failed but returns from this helper only; the calling test carries on with the
        // extension that was selected before.
        const int index = ui().outputComboBox->findText(extension);
        QVERIFY(index >= 0);
        ui().outputComboBox->setCurrentIndex(index);
    }

    // Runs Start and fails the test if any source file changed or went away.
    QList<ShownMessage> run()
    {
        const auto before = folderDigest(source);
        const QList<ShownMessage> messages = runStart(window);
        const auto after = folderDigest(source);
        // Walks the files that were there before the run, so a new file in the source folder is
        // accepted; originalsAreNeverReplaced relies on that when it writes a.bmp there. A file
        // that went away has no entry in the second digest, and value() then gives a default value
        // that differs from the old one.
        for (auto file = before.cbegin(); file != before.cend(); ++file) {
            // qFail records the failure and lets the loop go on to the next file. The QFAIL macro
            // would not fit here, as it returns without a value from a function that has to return
            // the messages.
            if (after.value(file.key()) != file.value())
                QTest::qFail(
                    qPrintable(QStringLiteral("source %1 changed").arg(file.key())), __FILE__, __LINE__);
        }
        return messages;
    }

    // Gives a null image of size 0 x 0 when the file is missing or cannot be decoded, so a size
    // comparison on the result fails as it should.
    QImage output(const QString& name) const { return QImage(QDir(destination).filePath(name)); }
    // Hidden files are listed too, so a temporary file left behind by a save would show up in the
    // comparisons. QDir sorts by name without regard to case, which is why "B.png" stands between
    // "a.png" and "c.png".
    QStringList outputs() const { return QDir(destination).entryList(QDir::Files | QDir::Hidden); }

    // Declared before the window, so it is destroyed after it: the folder still exists while the
    // window is being taken down.
    QTemporaryDir root;
    QString source;
    QString destination;
    QString logoPath;
    Imprinta window;
};

// Title and text in the joined form that titlesAndTexts() returns. A run that got to the end of
// its list shows this last, even when single files failed on the way.
QString completed() { return QStringLiteral("Success: Processing Completed."); }

QString outputNameOf(const QString& name, const QString& extension)
{
    return name.left(name.lastIndexOf(QLatin1Char('.'))) + extension;
}

QByteArray fileContents(const QString& path)
{
    // An unreadable file and an empty one both give an empty array. Callers compare with contents
    // that are not empty, so a missing file still fails the test.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A photo with the smooth gradients and edges of a real one, which lossy formats keep well.
QImage scene(int width, int height)
{
    QImage image = filledImage(width, height, paper);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(40, 90, 200));
    sky.setColorAt(1, QColor(250, 200, 120));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(30, 120, 40));
    painter.setPen(Qt::NoPen);
    // The centre lies on the bottom edge, so just the upper half of the ellipse is visible, as a
    // hill. For 320 x 240 the centre is (106, 240) with radii 160 and 120, and the hilltop is at y
    // = 120.
    painter.drawEllipse(QPoint(width / 3, height), width / 2, height / 2);
    return image;
}

} // namespace

// Needed for the codec column of phonePhotosAreStampedUpright_data: test data is kept in QVariant,
// which takes a type of our own only once it is declared. The macro specialises a Qt template and
// so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(HeifCodec)

class TestBatch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pathChecksComeFirst_data();
    void pathChecksComeFirst();
    void runStampsEveryFile();
    void badTextIsRefusedBeforeAnythingIsWritten_data();
    void badTextIsRefusedBeforeAnythingIsWritten();
    void eachPhotoGetsItsOwnLine();
    void anchorFollowsTheForm_data();
    void anchorFollowsTheForm();
    void opacityFollowsTheForm();
    void textRunUsesFontAndColor();
    void textStyleFollowsTheForm_data();
    void textStyleFollowsTheForm();
    void resizeFollowsTheForm_data();
    void resizeFollowsTheForm();
    void missingSizeStopsBeforeWriting_data();
    void missingSizeStopsBeforeWriting();
    void emptyListCompletesAtOnce();
    void emptyTopFolderSaysWhereTheImagesAre();
    void unreadableFoldersAreListedToFitTheScreen();
    void resultsInADestinationWithinAreTold();
    void outputKeepsDotsOfTheName();
    void missingDestinationReportsEveryFile();
    void laterSourceWinsASharedOutputName_data();
    void laterSourceWinsASharedOutputName();
    void failedSaveSaysWhy_data();
    void failedSaveSaysWhy();
    void everyOutputFormatRoundTrips_data();
    void everyOutputFormatRoundTrips();
    void jpegQualityFollowsTheForm_data();
    void jpegQualityFollowsTheForm();
    void paletteImagesAreStamped();
    void unreadableLogoStopsTheRun();
    void unreadableSourceIsReported();
    void failureBoxesCanGiveWayToOneList_data();
    void failureBoxesCanGiveWayToOneList();
    void svgUnderAPhotoNameIsNotRead_data();
    void svgUnderAPhotoNameIsNotRead();
    void undecodableNameIsReported_data();
    void undecodableNameIsReported();
    void originalsAreNeverReplaced_data();
    void originalsAreNeverReplaced();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
    void orientationIsApplied();
    void phonePhotosAreStampedUpright_data();
    void phonePhotosAreStampedUpright();
    void webResultsHoldTheStampedPicture_data();
    void webResultsHoldTheStampedPicture();
    void largePhotoLoads();
};

// Qt Test calls this once, ahead of the other slots. The allocation limit has to be raised before
// largePhotoLoads, whose 8000 x 6000 picture takes 192 million bytes at four bytes per pixel.
void TestBatch::initTestCase()
{
    raiseImageAllocationLimit();
    prepareMetadataLibrary();
}

// The rows also fix the order of the checks. "nothing set" must complain about the source and "no
// destination", which lacks a logo as well, must complain about the destination, so the order is
// source, destination, logo.
void TestBatch::pathChecksComeFirst_data()
{
    QTest::addColumn<bool>("hasSource");
    QTest::addColumn<bool>("hasDestination");
    QTest::addColumn<bool>("hasLogo");
    QTest::addColumn<bool>("usesText");
    QTest::addColumn<QString>("shown");

    QTest::newRow("nothing set") << false << false << false << false
                                 << "Empty Path: Please enter a path to load images.";
    QTest::newRow("no source") << false << true << true << false
                               << "Empty Path: Please enter a path to load images.";
    QTest::newRow("no destination") << true << false << false << false
                                    << "Empty Path: Please enter a path to save images.";
    QTest::newRow("no logo") << true << true << false << false
                             << "Empty Path: Please enter a path for the watermark image.";
    QTest::newRow("text needs no logo") << true << true << false << true << completed();
}

// Starts from a complete form and empties the fields that the row leaves out, so a refusal can
// come from nothing but the empty field.
void TestBatch::pathChecksComeFirst()
{
    QFETCH(bool, hasSource);
    QFETCH(bool, hasDestination);
    QFETCH(bool, hasLogo);
    QFETCH(bool, usesText);
    QFETCH(QString, shown);

    RunFixture fixture;
    fixture.addSource(QStringLiteral("a.png"));
    fixture.pick();
    // A marker that a run over one file would not leave behind. A refused run must not touch the
    // bar, so 42 has to be still there afterwards.
    fixture.ui().totalProgressBar->setValue(42);
    // Cleared after pick(), so the run is refused for its empty path even though a folder had been
    // picked.
    if (!hasSource)
        fixture.ui().sourceLineEdit->clear();
    if (!hasDestination)
        fixture.ui().destinationLineEdit->clear();
    if (!hasLogo)
        fixture.ui().watermarkLineEdit->clear();
    fixture.ui().textRadioButton->setChecked(usesText);

    QCOMPARE(titlesAndTexts(fixture.run()), QStringList { shown });
    // The expected message decides the rest: a completed run leaves one output and the bar at 1, a
    // refused one leaves no output and the bar at 42.
    const bool ran = shown == completed();
    QCOMPARE(fixture.outputs().size(), ran ? 1 : 0);
    QCOMPARE(fixture.ui().totalProgressBar->value(), ran ? 1 : 42);
}

void TestBatch::badTextIsRefusedBeforeAnythingIsWritten_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("unknown name") << QStringLiteral("© {autor}")
                                  << QStringLiteral("Text: “{autor}” in the text is not a variable.");
    QTest::newRow("bad format")
        << QStringLiteral("{date:foo}")
        << QStringLiteral(
               "Text: “{date:foo}” in the text: “foo” is not a date or time format, such as yyyy-MM-dd.");
    QTest::newRow("lone brace") << QStringLiteral(
        "a } b") << QStringLiteral("Text: The text has a “}” without its “{”; write }} for a brace.");
}

void TestBatch::badTextIsRefusedBeforeAnythingIsWritten()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    RunFixture fixture;
    fixture.addSource(QStringLiteral("a.png"));
    fixture.pick();
    fixture.ui().textRadioButton->setChecked(true);
    fixture.ui().textLineEdit->setText(text);
    QCOMPARE(titlesAndTexts(fixture.run()), QStringList { shown });
    QCOMPARE(fixture.outputs(), QStringList());
}

// The window stamps each photo with its own line, as it would stamp that line written out.
void TestBatch::eachPhotoGetsItsOwnLine()
{
    RunFixture fixture;
    fixture.addSource(QStringLiteral("a.png"), filledImage(200, 60, paper));
    fixture.addSource(QStringLiteral("b.png"), filledImage(200, 60, paper));
    fixture.pick();
    fixture.ui().textRadioButton->setChecked(true);
    fixture.ui().markSizeComboBox->setCurrentIndex(int(MarkSizeMode::PercentOfWidth));
    fixture.ui().markSizeSpinBox->setValue(80);
    fixture.ui().textLineEdit->setText(QStringLiteral("{n:2} {{{name}}}"));
    QCOMPARE(titlesAndTexts(fixture.run()), QStringList { completed() });
    const QImage first = fixture.output(QStringLiteral("a.png"));
    const QImage second = fixture.output(QStringLiteral("b.png"));
    QVERIFY(!first.isNull() && first != second);

    fixture.ui().textLineEdit->setText(QStringLiteral("02 {{b}}"));
    QCOMPARE(titlesAndTexts(fixture.run()), QStringList { completed() });
    QCOMPARE(fixture.output(QStringLiteral("b.png")), second);
    fixture.ui().textLineEdit->setText(QStringLiteral("01 {{a}}"));
    QCOMPARE(titlesAndTexts(fixture.run()), QStringList { completed() });
    QCOMPARE(fixture.output(QStringLiteral("a.png")), first);
}

void TestBatch::runStampsEveryFile()
{
    RunFixture fixture;
    // The capital letters in "B.JPG" check that the suffix is recognised in either case and that
    // the base name keeps its case in "B.png".
    const QStringList names = { QStringLiteral("a.png"), QStringLiteral("B.JPG"), QStringLiteral("c.bmp") };
    for (const QString& name : names)
        fixture.addSource(name);
    fixture.pick();
    // Attached before the run, because the bar's final value alone would not show skipped or
    // repeated steps.
    QSignalSpy progress(fixture.ui().totalProgressBar, &QProgressBar::valueChanged);
    QVERIFY(progress.isValid());

    const QList<ShownMessage> messages = fixture.run();
    QCOMPARE(titlesAndTexts(messages), QStringList { completed() });
    QCOMPARE(messages.first().kind, QStringLiteral("information"));
    QCOMPARE(fixture.outputs(), QStringList({ "a.png", "B.png", "c.png" }));
    for (const QString& name : fixture.outputs()) {
        const QImage image = fixture.output(name);
        QCOMPARE(image.size(), QSize(60, 40));
        // Anchor and opacity are left as the form starts out, which puts the logo in the upper
        // left corner at full strength. It covers pixels 0 to 9, so (9, 9) is its last pixel and
        // (10, 10) the first one of the background.
        QCOMPARE(image.pixelColor(9, 9), ink);
        QCOMPARE(image.pixelColor(10, 10), paper);
    }
    // The range starts at 1 and ends at the number of files, so finishing file n sets the bar to
    // n.
    QCOMPARE(fixture.ui().totalProgressBar->minimum(), 1);
    QCOMPARE(fixture.ui().totalProgressBar->maximum(), 3);
    QList<int> values;
    for (const QList<QVariant>& change : progress)
        values.append(change.first().toInt());
    QCOMPARE(values, QList<int>({ 1, 2, 3 }));
}

void TestBatch::anchorFollowsTheForm_data()
{
    QTest::addColumn<QString>("button");
    // The top left pixel of the expected stamp.
    QTest::addColumn<QPoint>("corner");

    // A 60 x 40 image and a 10 x 10 logo.
    QTest::newRow("upper left") << "ULRadioButton" << QPoint(0, 0);
    // Centred positions are (60 - 10) / 2 = 25 across and (40 - 10) / 2 = 15 down. At the right
    // and lower edges the logo starts at 60 - 10 = 50 and 40 - 10 = 30.
    QTest::newRow("upper center") << "UCRadioButton" << QPoint(25, 0);
    QTest::newRow("upper right") << "URRadioButton" << QPoint(50, 0);
    QTest::newRow("center left") << "CLRadioButton" << QPoint(0, 15);
    QTest::newRow("center") << "CCRadioButton" << QPoint(25, 15);
    QTest::newRow("center right") << "CRRadioButton" << QPoint(50, 15);
    QTest::newRow("lower left") << "LLRadioButton" << QPoint(0, 30);
    QTest::newRow("lower center") << "LCRadioButton" << QPoint(25, 30);
    QTest::newRow("lower right") << "LRRadioButton" << QPoint(50, 30);
}

void TestBatch::anchorFollowsTheForm()
{
    QFETCH(QString, button);
    QFETCH(QPoint, corner);

    RunFixture fixture;
    fixture.addSource(QStringLiteral("a.png"));
    fixture.pick();
    // Looked up by object name, because a data row holds the button as a string. The result is
    // null if the form has no radio button of that name.
    auto* anchor = fixture.window.findChild<QRadioButton*>(button);
    QVERIFY(anchor);
    anchor->setChecked(true);

    QCOMPARE(titlesAndTexts(fixture.run()), QStringList { completed() });
    const QImage image = fixture.output(QStringLiteral("a.png"));
    QCOMPARE(image.pixelColor(corner), ink);
    QCOMPARE(image.pixelColor(corner + QPoint(9, 9)), ink);
    // The bottom right of a QRect is its last pixel, not the one after it. For the centre anchor
    // the stamp runs from (25, 15) to (34, 24), so the points just outside are (24, 14) and (35,
    // 25).
    const QRect stamp(corner, QSize(10, 10));
    for (const QPoint& outside : { stamp.topLeft() - QPoint(1, 1), stamp.bottomRight() + QPoint(1, 1) }) {
        // A stamp at the edge has neighbours that lie off the picture, such as (-1, -1) for the
        // upper left one; those are skipped.
        if (image.rect().contains(outside))
            QCOMPARE(image.pixelColor(outside), paper);
    }
}

void TestBatch::opacityFollowsTheForm()
{
    RunFixture fixture;
    fixture.addSource(QStringLiteral("a.png"));
    fixture.pick();
    // Red (255, 0, 0) at half strength over white keeps red at 255 and brings green and blue to
    // about 127.5. The comparison allows a small difference, as the blend may round either way.
    fixture.ui().transparencyHorizontalSlider->setValue(50);

    QCOMPARE(titlesAndTexts(fixture.run()), QStringList { completed() });
    const QRgb pixel = fixture.output(QStringLiteral("a.png")).pixel(5, 5);
    QVERIFY2(isCloseColor(pixel, qRgb(255, 128, 128)), qPrintable(QColor(pixel).name()));
}

// Uses the full block character, which is a solid rectangle: its bounding box gives the size and
// place of the text, and the centre of the box is sure to be painted.
void TestBatch::textRunUsesFontAndColor()
{
    RunFixture fixture;
    fixture.addSource(QStringLiteral("a.png"), filledImage(300, 100, paper));
    fixture.pick();
    fixture.ui().textRadioButton->setChecked(true);
    fixture.ui().textLineEdit->setText(QStringLiteral("█"));
    fixture.ui().sizeTextComboBox->setCurrentIndex(
        fixture.ui().sizeTextComboBox->findText(QStringLiteral("40")));
    fixture.ui().LRRadioButton->setChecked(true);
    ImprintaProbe::textColor(fixture.window) = QColor(0, 0, 255);

    QCOMPARE(titlesAndTexts(fixture.run()), QStringList { completed() });
    const QImage image = fixture.output(QStringLiteral("a.png"));
    // Grows to the box around every pixel that is not background. If no text was painted it stays
    // empty with left() at 0, and the next check fails.
    QRect inked;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != paper)
                inked |= QRect(x, y, 1, 1);
        }
    }
    // Lower right on a 300 x 100 picture: the block has to start beyond x = 150 and reach down to
    // row 88 or further, which leaves a little room below the glyph.
    QVERIFY(inked.left() > image.width() / 2);
    QVERIFY(inked.bottom() >= image.height() - 12);
    // 40 points on a 72 dpi image: the block is about 40 pixels tall.
    QVERIFY2(inked.height() > 30 && inked.height() < 50, qPrintable(QString::number(inked.height())));
    QCOMPARE(image.pixelColor(inked.center()), QColor(0, 0, 255));
}

// Covers all eight combinations of the three flags, so a style that switches another one off is
// noticed as well.
void TestBatch::textStyleFollowsTheForm_data()
{
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");

    QTest::newRow("plain") << false << false << false;
    QTest::newRow("bold") << true << false << false;
    QTest::newRow("italic") << false << true << false;
    QTest::newRow("underline") << false << false << true;
    QTest::newRow("bold italic") << true << true << false;
    QTest::newRow("bold underline") << true << false << true;
    QTest::newRow("italic underline") << false << true << true;
    QTest::newRow("bold italic underline") << true << true << true;
}

// The output is compared pixel for pixel with the text painted here, in a font styled directly.
void TestBatch::textStyleFollowsTheForm()
{
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);

    const QString text = QStringLiteral("Styled");
    const QColor blue(0, 0, 255);
    const QImage canvas = filledImage(300, 100, paper);
    // Paints on a copy. QImage shares its pixels until one side is written to, so the canvas stays
    // blank for the next call and for the source file. Family and point size must match what is
    // chosen in the form below.
    const auto paintedHere = [&](bool isBold, bool isItalic, bool isUnderlined) {
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPointSize(36);
        font.setBold(isBold);
        font.setItalic(isItalic);
        font.setUnderline(isUnderlined);
        QImage image = canvas;
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(blue);
        painter.drawText(image.rect(), Qt::AlignHCenter | Qt::AlignVCenter, text);
        return image;
    };
    const QImage expected = paintedHere(bold, italic, underline);
    // Makes sure the row can fail. In a font without a visible bold or italic, a run that ignored
    // the button would produce the same pixels and pass.
    if (bold || italic || underline)
        QVERIFY2(expected != paintedHere(false, false, false), "the style changes nothing in this font");

    RunFixture fixture;
    fixture.addSource(QStringLiteral("a.png"), canvas);
    fixture.pick();
    fixture.ui().textRadioButton->setChecked(true);
    fixture.ui().textLineEdit->setText(text);
    // Picked as the user picks a family, so the box keeps its bold font: only the Bold button
    // decides whether the text is bold.
    fixture.ui().fontComboBox->setCurrentIndex(
        fixture.ui().fontComboBox->findText(QStringLiteral("Liberation Serif")));
    // Stops here if the box could not switch to the family, for instance because it is not
    // installed, instead of failing later with an unexplained pixel difference.
    QCOMPARE(fixture.ui().fontComboBox->currentFont().family(), QStringLiteral("Liberation Serif"));
    QVERIFY(fixture.ui().fontComboBox->currentFont().bold());
    fixture.ui().sizeTextComboBox->setCurrentIndex(
        fixture.ui().sizeTextComboBox->findText(QStringLiteral("36")));
    fixture.ui().boldToolButton->setChecked(bold);
    fixture.ui().italicToolButton->setChecked(italic);
    fixture.ui().underlineToolButton->setChecked(underline);
    fixture.ui().CCRadioButton->setChecked(true);
    // Full strength, since the expected picture is painted without blending.
    fixture.ui().transparencySpinBox->setValue(100);
    ImprintaProbe::textColor(fixture.window) = blue;

    QCOMPARE(titlesAndTexts(fixture.run()), QStringList { completed() });
    // QImage treats pictures of different pixel formats as unequal, and a PNG need not load in the
    // format it was painted in, so both sides are brought to the same one.
    QCOMPARE(fixture.output(QStringLiteral("a.png")).convertToFormat(QImage::Format_RGB32),
        expected.convertToFormat(QImage::Format_RGB32));
}

void TestBatch::resizeFollowsTheForm_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QString>("width");
    // An empty width or height means that the field is left blank.
    QTest::addColumn<QString>("height");
    QTest::addColumn<QSize>("result");

    // Every row halves the picture, so the 100-pixel logo always ends up 50 pixels wide.
    QTest::newRow("landscape, width") << QSize(400, 300) << "200"
                                      << "" << QSize(200, 150);
    QTest::newRow("landscape, height") << QSize(400, 300) << ""
                                       << "150" << QSize(200, 150);
    QTest::newRow("portrait, width") << QSize(300, 400) << "150"
                                     << "" << QSize(150, 200);
    QTest::newRow("portrait, height") << QSize(300, 400) << ""
                                      << "200" << QSize(150, 200);
    // Both fields are set, and the smaller factor has to win: 400 / 300 would enlarge the picture,
    // 200 / 400 halves it, so 300 x 400 becomes 150 x 200 and fits the box.
    QTest::newRow("portrait, in a wide box") << QSize(300, 400) << "400"
                                             << "200" << QSize(150, 200);
}

void TestBatch::resizeFollowsTheForm()
{
    QFETCH(QSize, source);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QSize, result);

    RunFixture fixture;
    fixture.addSource(QStringLiteral("a.png"), filledImage(source.width(), source.height(), paper));
    fixture.pick();
    QImage bigLogo = filledImage(100, 100, ink, QImage::Format_ARGB32);
    // Overwrites the fixture's small logo under the same path, so the form needs no change.
    saveFixture(bigLogo, fixture.logoPath);
    fixture.ui().resizeGroupBox->setChecked(true);
    fixture.ui().aspectRationCheckBox->setChecked(true);
    fixture.ui().widthLineEdit->setText(width);
    fixture.ui().heightLineEdit->setText(height);

    QCOMPARE(titlesAndTexts(fixture.run()), QStringList { completed() });
    const QImage image = fixture.output(QStringLiteral("a.png"));
    QCOMPARE(image.size(), result);
    // The stamp was painted before scaling, so it shrank with the picture.
    QCOMPARE(image.pixelColor(45, 45), ink);
    // The halved logo ends at pixel 49. Samples at 45 and 55 stay clear of that edge, where smooth
    // scaling may mix the colours. A logo stamped after scaling would still be 100 pixels wide and
    // would cover (55, 55).
    QCOMPARE(image.pixelColor(55, 55), paper);
}

// An exact size needs both fields, while a kept aspect ratio needs at least one. The height is
// left blank in both rows.
void TestBatch::missingSizeStopsBeforeWriting_data()
{
    QTest::addColumn<bool>("keepsAspect");
    QTest::addColumn<QString>("width");

    QTest::newRow("exact size without height") << false << "640";
    QTest::newRow("aspect kept without any size") << true << "";
}

void TestBatch::missingSizeStopsBeforeWriting()
{
    QFETCH(bool, keepsAspect);
    QFETCH(QString, width);

    RunFixture fixture;
    // Three files, so that a message repeated for each file could not be taken for a single one.
    for (const char* name : { "a.png", "b.png", "c.png" })
        fixture.addSource(QLatin1String(name));
    fixture.pick();
    fixture.ui().resizeGroupBox->setChecked(true);
    fixture.ui().aspectRationCheckBox->setChecked(keepsAspect);
    fixture.ui().widthLineEdit->setText(width);

    // The completion message must be missing: the run is broken off, not finished.
    QCOMPARE(titlesAndTexts(fixture.run()),
        QStringList { QStringLiteral("Empty Field: Set a width and a height for the output images.") });
    QVERIFY(fixture.outputs().isEmpty());
    // The range was already set for three files when the run stopped, but no file was counted. A
    // value below the minimum is how QProgressBar stands before its first step.
    QCOMPARE(fixture.ui().totalProgressBar->maximum(), 3);
    QVERIFY(fixture.ui().totalProgressBar->value() < fixture.ui().totalProgressBar->minimum());
}

void TestBatch::emptyListCompletesAtOnce()
{
    RunFixture fixture;
    fixture.pick();
    fixture.ui().resizeGroupBox->setChecked(true);
    fixture.ui().widthLineEdit->setText(QStringLiteral("640"));

    QCOMPARE(titlesAndTexts(fixture.run()), QStringList { completed() });
    // At rest: a range of 0 to 0 would show a busy bar, as if the run went on.
    QVERIFY(fixture.ui().totalProgressBar->maximum() > 0);
    QVERIFY(fixture.ui().totalProgressBar->value() < fixture.ui().totalProgressBar->minimum());
}

// With no image of its own and the sub-folders not included, the run says how many they hold and
// what takes them, and the progress bar comes to rest.
void TestBatch::emptyTopFolderSaysWhereTheImagesAre()
{
    RunFixture fixture;
    for (const char* name : { "2025/a.png", "2026/b.png", "2026/deep/c.png" }) {
        QVERIFY(QDir(fixture.source).mkpath(QFileInfo(QLatin1String(name)).path()));
        fixture.addSource(QLatin1String(name));
    }
    fixture.pick();

    QCOMPARE(titlesAndTexts(fixture.run()),
        QStringList { QStringLiteral("No Images: No images in '%1'. Images in its sub-folders: 3. "
                                     "\"Include sub-folders\" takes them.")
                          .arg(fixture.source) });
    QVERIFY(fixture.outputs().isEmpty());
    QVERIFY(fixture.ui().totalProgressBar->maximum() > 0);
    QVERIFY(fixture.ui().totalProgressBar->value() < fixture.ui().totalProgressBar->minimum());

    fixture.ui().includeSubfoldersCheckBox->setChecked(true);
    QVERIFY(waitForSourceList(fixture.window));
    QCOMPARE(titlesAndTexts(fixture.run()), QStringList { completed() });
    QCOMPARE(QDir(fixture.destination).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({ "2025", "2026" }));
}

// However many sub-folders cannot be read, they are named in one list that scrolls, on the screen.
void TestBatch::unreadableFoldersAreListedToFitTheScreen()
{
    RunFixture fixture;
    fixture.addSource(QStringLiteral("a.png"));
    QStringList folders;
    for (int number = 0; number < 200; ++number) {
        const QString folder = QStringLiteral("locked %1").arg(number, 3, 10, QLatin1Char('0'));
        QVERIFY(QDir(fixture.source).mkdir(folder));
        QVERIFY(QFile::setPermissions(QDir(fixture.source).filePath(folder), QFileDevice::Permissions()));
        folders.append(folder);
    }
    fixture.ui().includeSubfoldersCheckBox->setChecked(true);
    {
        const FolderPermissionsKept keptAsAnyUser;
        fixture.pick();
    }
    for (const QString& folder : folders)
        QFile::setPermissions(QDir(fixture.source).filePath(folder), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    const QList<ShownMessage> messages = fixture.run();
    QCOMPARE(titlesAndTexts(messages),
        QStringList({ "Error: These sub-folders could not be read, so their images are left out:\n"
                + folders.join(QLatin1Char('\n')),
            completed() }));
    QCOMPARE(messages.first().kind, QStringLiteral("list"));
    QVERIFY(messages.first().fitsScreen);
    QCOMPARE(fixture.outputs(), QStringList { QStringLiteral("a.png") });
}

// A destination within the source holds results, which are not stamped again: one box says how
// many, and why.
void TestBatch::resultsInADestinationWithinAreTold()
{
    RunFixture fixture;
    QVERIFY(QDir(fixture.source).mkdir(QStringLiteral("2024")));
    for (const char* name : { "a.png", "2024/b.png", "2024/c.png" })
        fixture.addSource(QLatin1String(name));
    fixture.ui().includeSubfoldersCheckBox->setChecked(true);
    fixture.pick();
    fixture.destination = QDir(fixture.source).filePath(QStringLiteral("2024"));
    fixture.ui().destinationLineEdit->setText(fixture.destination);

    const QList<ShownMessage> messages = fixture.run();
    QCOMPARE(titlesAndTexts(messages),
        QStringList({ "Destination: The destination folder '2024' lies within the source folder: its images (2) "
                      "are results, so they are left out.",
            completed() }));
    QCOMPARE(messages.first().kind, QStringLiteral("information"));
    QCOMPARE(fixture.outputs(), QStringList({ "a.png", "b.png", "c.png" }));
}

void TestBatch::outputKeepsDotsOfTheName()
{
    RunFixture fixture;
    fixture.addSource(QStringLiteral("photo.old.jpg"));
    fixture.pick();

    QCOMPARE(titlesAndTexts(fixture.run()), QStringList { completed() });
    // The last suffix alone is replaced. Cutting at the first dot would give "photo.png" and make
    // different photos share an output name.
    QCOMPARE(fixture.outputs(), QStringList { QStringLiteral("photo.old.png") });
}

// The path is not blank, so the run starts, and each save then fails by itself. Failed saves give
// one warning per file in list order, still count on the progress bar, and must not create the
// folder.
void TestBatch::missingDestinationReportsEveryFile()
{
    RunFixture fixture;
    fixture.addSource(QStringLiteral("photo.old.jpg"));
    fixture.addSource(QStringLiteral("z.png"));
    fixture.pick();
    fixture.ui().destinationLineEdit->setText(fixture.root.filePath(QStringLiteral("missing")));

    const QList<ShownMessage> messages = fixture.run();
    QCOMPARE(titlesAndTexts(messages),
        QStringList({ "Error: An error occurred while saving the image 'photo.old.png'",
            "Error: An error occurred while saving the image 'z.png'", completed() }));
    QCOMPARE(messages.first().kind, QStringLiteral("warning"));
    QCOMPARE(fixture.ui().totalProgressBar->value(), 2);
    QVERIFY(!QFileInfo::exists(fixture.root.filePath(QStringLiteral("missing"))));
}

void TestBatch::laterSourceWinsASharedOutputName_data()
{
    QTest::addColumn<QString>("earlier");
    QTest::addColumn<QString>("later");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("ticksTheBox");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("a.jpg and a.png")
        << "a.jpg"
        << "a.png"
        << ".png" << false
        << QStringList { "Error: The image 'a.jpg' has no result of its own: 'a.png' is also written as 'a.png'.",
               completed() };
    QTest::newRow("a phone's HEIC beside its JPEG")
        << "IMG_1234.HEIC"
        << "IMG_1234.JPG"
        << ".jpg" << false
        << QStringList { "Error: The image 'IMG_1234.HEIC' has no result of its own: 'IMG_1234.JPG' is also "
                         "written as 'IMG_1234.jpg'.",
               completed() };
    QTest::newRow("boxes given up: in the end list")
        << "a.jpg"
        << "a.png"
        << ".png" << true
        << QStringList { "Error: The image 'a.jpg' has no result of its own: 'a.png' is also written as 'a.png'.",
               "Error: These images got no result:\na.jpg: 'a.png' is also written as 'a.png'", completed() };
}

// The later of two photos of one output name is the one that remains, and the earlier one, which
// then has no result of its own, is named.
void TestBatch::laterSourceWinsASharedOutputName()
{
    QFETCH(QString, earlier);
    QFETCH(QString, later);
    QFETCH(QString, extension);
    QFETCH(bool, ticksTheBox);
    QFETCH(QStringList, shown);

    RunFixture fixture;
    if (earlier.endsWith(QLatin1String(".HEIC")))
        saveHeifFixture(filledImage(30, 30, paper), QDir(fixture.source).filePath(earlier), HeifCodec::Hevc);
    else
        fixture.addSource(earlier, filledImage(30, 30, paper));
    fixture.addSource(later, filledImage(50, 50, paper));
    fixture.pick();
    fixture.setExtension(extension);

    prepareMetadataLibrary();
    ModalAnswerer answerer;
    if (ticksTheBox)
        answerer.tickCheckBoxOfMessage(0);
    fixture.window.doWatermark();

    QCOMPARE(titlesAndTexts(answerer.messages()), shown);
    const QString output = outputNameOf(later, extension);
    QCOMPARE(fixture.outputs(), QStringList { output });
    QCOMPARE(fixture.output(output).size(), QSize(50, 50));
}

void TestBatch::failedSaveSaysWhy_data() { addFailedSaveRows(); }

// The box keeps its sentence, with a long name shortened in its middle so that its extension shows,
// and says why in the system's words; the end list gives the reason too.
void TestBatch::failedSaveSaysWhy()
{
    QFETCH(QString, name);
    QFETCH(QString, blocker);
    QFETCH(QString, reason);

    RunFixture fixture;
    QVERIFY(QDir(fixture.source).mkpath(QFileInfo(name).path()));
    fixture.addSource(name);
    fixture.ui().includeSubfoldersCheckBox->setChecked(name.contains(QLatin1Char('/')));
    fixture.pick();
    fixture.setExtension(QStringLiteral(".jpeg"));
    std::optional<FullFileSystem> fullDisk;
    QString skipReason;
    const QString destination = blockSaving(blocker, fixture.destination, fullDisk, skipReason);
    if (destination.isEmpty())
        QSKIP(qPrintable(skipReason));
    fixture.ui().destinationLineEdit->setText(destination);

    QList<ShownMessage> messages;
    {
        // Root writes into any folder whatever its permissions; the run's workers, started from
        // here, keep to them as any other user does.
        const FolderPermissionsKept keptAsAnyUser;
        prepareMetadataLibrary();
        ModalAnswerer answerer;
        answerer.tickCheckBoxOfMessage(0);
        fixture.window.doWatermark();
        messages = answerer.messages();
    }
    QFile::setPermissions(fixture.destination, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString shownName = shortenedForMessage(outputNameOf(name, QStringLiteral(".jpeg")));
    QCOMPARE(titlesAndTexts(messages),
        QStringList({ QStringLiteral("Error: An error occurred while saving the image '%1'").arg(shownName),
            QStringLiteral("Error: These images got no result:\n%1: %2").arg(name, reason), completed() }));
    QCOMPARE(messages.first().informativeText, reason + QLatin1Char('.'));
}

void TestBatch::everyOutputFormatRoundTrips_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<int>("tolerance"); // -1: two-colour format, compared by lightness

    QTest::newRow("bmp") << ".bmp" << 0;
    QTest::newRow("jpg") << ".jpg" << 40;
    QTest::newRow("jpeg") << ".jpeg" << 40;
    QTest::newRow("png") << ".png" << 0;
    QTest::newRow("ppm") << ".ppm" << 0;
    QTest::newRow("tiff") << ".tiff" << 0;
    QTest::newRow("xbm") << ".xbm" << -1;
    QTest::newRow("xpm") << ".xpm" << 0;
}

void TestBatch::everyOutputFormatRoundTrips()
{
    QFETCH(QString, extension);
    QFETCH(int, tolerance);

    // mid(1) drops the dot, as Qt lists its formats without one. A missing plug-in is named here
    // rather than showing up as a failed save.
    QVERIFY2(QImageWriter::supportedImageFormats().contains(extension.mid(1).toLatin1()),
        "the image-format plug-in for this extension is not installed");
    RunFixture fixture;
    fixture.addSource(QStringLiteral("a.png"), filledImage(64, 48, paper));
    fixture.pick();
    fixture.setExtension(extension);
    // The centred logo covers x 27 to 36 and y 19 to 28, since (64 - 10) / 2 = 27 and (48 - 10) /
    // 2 = 19. That puts (32, 24) well inside it, and (2, 2) far enough away that JPEG noise around
    // the stamp does not reach it.
    fixture.ui().CCRadioButton->setChecked(true);

    QCOMPARE(titlesAndTexts(fixture.run()), QStringList { completed() });
    const QImage image = fixture.output(QStringLiteral("a") + extension);
    QCOMPARE(image.size(), QSize(64, 48));
    const QRgb stamp = image.pixel(32, 24);
    const QRgb background = image.pixel(2, 2);
    if (tolerance < 0) {
        // The red stamp must come out dark and the paper light: qGray gives 255 * 11 / 32 = 87 for
        // full red and 255 for white, on either side of 128.
        QVERIFY(qGray(stamp) < 128 && qGray(background) > 128);
    } else {
        QVERIFY2(isCloseColor(stamp, ink.rgb(), tolerance), qPrintable(QColor(stamp).name()));
        QVERIFY2(isCloseColor(background, paper.rgb(), tolerance), qPrintable(QColor(background).name()));
    }
}

void TestBatch::jpegQualityFollowsTheForm_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<int>("quality");

    // None of them the form's initial 85, so a quality that never arrives shows.
    QTest::newRow(".jpg at 10") << ".jpg" << 10;
    QTest::newRow(".jpeg at 60") << ".jpeg" << 60;
    QTest::newRow(".jpg at 100") << ".jpg" << 100;
}

// Builds the expected file here by stamping the same source and encoding it at the same quality,
// then compares byte for byte. Extra bytes in the output, such as added metadata, would fail the
// test too.
void TestBatch::jpegQualityFollowsTheForm()
{
    QFETCH(QString, extension);
    QFETCH(int, quality);

    RunFixture fixture;
    // Noise makes the encoded bytes depend strongly on the quality, which a plain picture would
    // hardly do.
    fixture.addSource(QStringLiteral("a.png"), noiseImage(64, 48));
    fixture.pick();
    fixture.setExtension(extension);
    fixture.ui().outputSpinBox->setValue(quality);
    fixture.ui().ULRadioButton->setChecked(true);
    fixture.ui().transparencySpinBox->setValue(100);
    // Read back from the source file, so that the reference starts from the same pixels as the
    // run.
    QImage expected(QDir(fixture.source).filePath(QStringLiteral("a.png")));
    // The painter is a temporary and ends with this statement, so the stamp is finished before the
    // picture is encoded.
    QPainter(&expected).drawImage(0, 0, QImage(fixture.logoPath));
    QCOMPARE(expected.format(), QImage::Format_RGB32);
    const QByteArray expectedBytes = jpegWrittenByQt(expected, quality);
    // If the initial quality gave the same bytes, the comparison below could not tell whether the
    // form's value was used.
    QVERIFY(expectedBytes != jpegWrittenByQt(expected, 85));

    QCOMPARE(titlesAndTexts(fixture.run()), QStringList { completed() });
    QCOMPARE(
        fileContents(QDir(fixture.destination).filePath(QStringLiteral("a") + extension)), expectedBytes);
}

void TestBatch::paletteImagesAreStamped()
{
    RunFixture fixture;
    QImage palette(40, 40, QImage::Format_Indexed8);
    palette.setColorTable({ qRgb(0, 128, 0), paper.rgb() });
    palette.fill(0);
    fixture.addSource(QStringLiteral("palette.png"), palette);
    fixture.addSource(QStringLiteral("palette-bmp.bmp"), palette);
    fixture.setExtension(QStringLiteral(".tiff"));
    fixture.pick();
    QCOMPARE(QImage(QDir(fixture.source).filePath(QStringLiteral("palette.png"))).format(),
        QImage::Format_Indexed8);

    QCOMPARE(titlesAndTexts(fixture.run()), QStringList { completed() });
    QCOMPARE(fixture.outputs(), QStringList({ "palette-bmp.tiff", "palette.tiff" }));
    for (const QString& name : fixture.outputs()) {
        const QImage image = fixture.output(name);
        QCOMPARE(image.pixelColor(5, 5), ink);
        QCOMPARE(image.pixelColor(20, 20), QColor(0, 128, 0));
    }
}

void TestBatch::unreadableLogoStopsTheRun()
{
    RunFixture fixture;
    fixture.addSource(QStringLiteral("a.png"));
    fixture.pick();
    // The logo is spoiled after the form was filled in: its path is still set and the file exists,
    // so the path checks pass and the failure comes from decoding.
    QFile logo(fixture.logoPath);
    QVERIFY(logo.open(QIODevice::WriteOnly | QIODevice::Truncate) && logo.write("not an image") > 0);
    logo.close();

    const QList<ShownMessage> messages = fixture.run();
    QCOMPARE(titlesAndTexts(messages),
        QStringList {
            QStringLiteral("Error: The watermark image '%1' could not be read.").arg(fixture.logoPath) });
    QCOMPARE(messages.first().kind, QStringLiteral("warning"));
    QVERIFY(fixture.outputs().isEmpty());
    // 100 is QProgressBar's own default maximum. It shows that the run stopped before setting the
    // range for its list.
    QCOMPARE(fixture.ui().totalProgressBar->maximum(), 100);
}

void TestBatch::unreadableSourceIsReported()
{
    RunFixture fixture;
    fixture.addSource(QStringLiteral("a.png"));
    fixture.addSource(QStringLiteral("c.png"));
    QFile broken(QDir(fixture.source).filePath(QStringLiteral("b.png")));
    // Begins with the PNG signature, so the file is taken for a PNG and fails while being decoded.
    QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("\x89PNG\r\n\x1a\n broken") > 0);
    broken.close();
    fixture.pick();
    QSignalSpy progress(fixture.ui().totalProgressBar, &QProgressBar::valueChanged);
    QVERIFY(progress.isValid());

    const QList<ShownMessage> messages = fixture.run();
    QCOMPARE(titlesAndTexts(messages),
        QStringList({ "Error: The image 'b.png' could not be read.", completed() }));
    QCOMPARE(messages.first().kind, QStringLiteral("warning"));
    QCOMPARE(fixture.outputs(), QStringList({ "a.png", "c.png" }));
    // The bar goes from 1 straight to 3: a file that cannot be read does not move it, and the next
    // one sets its own position in the list. A failed save, by contrast, does count, as
    // missingDestinationReportsEveryFile shows.
    QCOMPARE(progress.size(), 2);
    QCOMPARE(progress.at(0).first().toInt(), 1);
    QCOMPARE(progress.at(1).first().toInt(), 3);
}

void TestBatch::failureBoxesCanGiveWayToOneList_data()
{
    QTest::addColumn<int>("tickedBox");
    QTest::addColumn<QStringList>("shown");

    const QString unreadable = QStringLiteral("Error: The image '%1' could not be read.");
    const QString list = QStringLiteral("Error: These images got no result:\nb.png\nc.png\ne.png");
    QTest::newRow("never ticked: a box each") << -1
                                              << QStringList { unreadable.arg("b.png"), unreadable.arg("c.png"),
                                                     unreadable.arg("e.png"), completed() };
    QTest::newRow("ticked on the first: one list at the end")
        << 0 << QStringList { unreadable.arg("b.png"), list, completed() };
    QTest::newRow("ticked on the second") << 1
                                          << QStringList { unreadable.arg("b.png"), unreadable.arg("c.png"), list,
                                                 completed() };
}

// Each failure box offers to show no more during the run; once ticked, the run goes on without
// them and lists every image of the run that got no result before it completes.
void TestBatch::failureBoxesCanGiveWayToOneList()
{
    QFETCH(int, tickedBox);
    QFETCH(QStringList, shown);
    RunFixture fixture;
    for (const char* name : { "a.png", "d.png", "f.png" })
        fixture.addSource(QLatin1String(name));
    for (const char* name : { "b.png", "c.png", "e.png" }) {
        QFile broken(QDir(fixture.source).filePath(QLatin1String(name)));
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("\x89PNG\r\n\x1a\n broken") > 0);
    }
    fixture.pick();

    prepareMetadataLibrary();
    ModalAnswerer answerer;
    if (tickedBox >= 0)
        answerer.tickCheckBoxOfMessage(tickedBox);
    fixture.window.doWatermark();

    QCOMPARE(titlesAndTexts(answerer.messages()), shown);
    QCOMPARE(answerer.messages().first().checkBoxText, QStringLiteral("Don't show this again during this run"));
    QCOMPARE(fixture.outputs(), QStringList({ "a.png", "d.png", "f.png" }));
    QCOMPARE(fixture.ui().totalProgressBar->value(), 6);
}

void TestBatch::svgUnderAPhotoNameIsNotRead_data() { addSvgUnderPhotoNameRows(); }

// A document that would draw other files of the disk is no photo, whatever its name says: it is
// named as any unreadable file, nothing is written for it, and the photos beside it are stamped.
void TestBatch::svgUnderAPhotoNameIsNotRead()
{
    QFETCH(QString, name);
    QFETCH(SvgLink, link);
    RunFixture fixture;
    saveSvgDrawingLime(QDir(fixture.source).filePath(name), link, fixture.root.path());
    QStringList expectedOutputs;
    for (const QString& photo : saveRasterPhotos(fixture.source))
        expectedOutputs.append(QFileInfo(photo).completeBaseName() + QStringLiteral(".png"));
    fixture.pick();

    QCOMPARE(titlesAndTexts(fixture.run()),
        QStringList({ QStringLiteral("Error: The image '%1' could not be read.").arg(name), completed() }));
    QCOMPARE(fixture.outputs(), expectedOutputs);
    for (const QString& output : expectedOutputs) {
        const QImage image = fixture.output(output);
        QCOMPARE(image.size(), QSize(60, 40));
        QCOMPARE(image.pixelColor(5, 5), ink);
        QCOMPARE(limePixels(image), 0);
    }
}

void TestBatch::undecodableNameIsReported_data()
{
    QTest::addColumn<bool>("hasLookAlike");
    QTest::newRow("alone") << false;
    // A file whose valid name is exactly how the undecodable one is shown must not be read for it.
    QTest::newRow("beside a look-alike") << true;
}

void TestBatch::undecodableNameIsReported()
{
    QFETCH(bool, hasLookAlike);
    RunFixture fixture;
    fixture.addSource(QStringLiteral("a.png"));
    fixture.addSource(QStringLiteral("c.png"));
    // The bytes 0xFF and 0xFE cannot occur in UTF-8, so each of them is shown as one replacement
    // character U+FFFD.
    const QString shown = QStringLiteral("bad\uFFFD\uFFFDname.png");
    if (hasLookAlike)
        fixture.addSource(shown, filledImage(33, 22, paper));
    // Put together as raw bytes, because a QString cannot carry these two. The escape \xfe ends
    // where it should because the letter n after it is not a hexadecimal digit.
    const QByteArray rawPath = QFile::encodeName(fixture.source) + "/bad\xff\xfename.png";
    // Encoded in memory first: QImage::save takes its file name as a QString and so could not
    // write to this path.
    const QByteArray pngBytes = [] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        filledImage(60, 40, paper).save(&buffer, "PNG");
        return bytes;
    }();
    FILE* raw = std::fopen(rawPath.constData(), "wb");
    QVERIFY(raw);
    QCOMPARE(std::fwrite(pngBytes.constData(), 1, size_t(pngBytes.size()), raw), size_t(pngBytes.size()));
    // Closing writes out what the stream still holds in its buffer, so the picture is complete on
    // disk before the folder is picked.
    std::fclose(raw);
    // QTemporaryDir cannot see the name to remove it.
    const auto removeRaw = qScopeGuard([&] { std::remove(rawPath.constData()); });
    fixture.pick();

    QCOMPARE(titlesAndTexts(fixture.run()),
        QStringList({ QStringLiteral("Error: The image '%1' could not be read.").arg(shown), completed() }));
    QStringList outputs { QStringLiteral("a.png"), QStringLiteral("c.png") };
    // The look-alike is a proper source and gets its own output, which sorts between a.png and
    // c.png.
    if (hasLookAlike)
        outputs.insert(1, shown);
    QCOMPARE(fixture.outputs(), outputs);
    // The look-alike is 33 x 22 and the undecodable file 60 x 40, so the size shows whose picture
    // was written under the name.
    if (hasLookAlike)
        QCOMPARE(fixture.output(shown).size(), QSize(33, 22));
}

void TestBatch::originalsAreNeverReplaced_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("refused");

    QTest::newRow("same folder, same format") << "in"
                                              << ".png" << true;
    QTest::newRow("same folder typed with a slash") << "in/"
                                                    << ".png" << true;
    QTest::newRow("link to the source folder") << "link"
                                               << ".png" << true;
    // a.png would be written as a.jpg, which is the other source, so the run must be refused even
    // though the format changes.
    QTest::newRow("one output is another source") << "in"
                                                  << ".jpg" << true;
    QTest::newRow("same folder, new names") << "in"
                                            << ".bmp" << false;
}

void TestBatch::originalsAreNeverReplaced()
{
    QFETCH(QString, destination);
    QFETCH(QString, extension);
    QFETCH(bool, refused);

    RunFixture fixture;
    fixture.addSource(QStringLiteral("a.png"));
    fixture.addSource(QStringLiteral("a.jpg"));
    fixture.pick();
    QVERIFY(QFile::link(fixture.source, fixture.root.filePath(QStringLiteral("link"))));
    fixture.ui().destinationLineEdit->setText(fixture.root.filePath(destination));
    fixture.setExtension(extension);
    const auto before = folderDigest(fixture.source);

    const QStringList shown = titlesAndTexts(fixture.run());
    if (refused) {
        QCOMPARE(shown,
            QStringList { QStringLiteral("Destination: The output files would replace the source images. "
                                         "Choose another destination folder or output format.") });
        QCOMPARE(folderDigest(fixture.source), before);
        QCOMPARE(fixture.ui().totalProgressBar->maximum(), 100);
    } else {
        QCOMPARE(shown,
            QStringList({ "Error: The image 'a.jpg' has no result of its own: 'a.png' is also written as 'a.bmp'.",
                completed() }));
        QCOMPARE(QDir(fixture.source).entryList(QDir::Files), QStringList({ "a.bmp", "a.jpg", "a.png" }));
    }
}

void TestBatch::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QImage>("source");
    QTest::addColumn<QString>("width"); // for a resize keeping the aspect ratio; empty: none
    QTest::addColumn<int>("fileSizeLimit"); // 0: none

    // A width of 0 gives an empty picture, which no writer takes: the save fails before it opens
    // any file.
    QTest::newRow("empty picture") << ".png" << filledImage(60, 40, paper) << "0" << 0;
    // Noise encodes to far more than the limit, so the disk refuses the file partway through.
    QTest::newRow("disk refuses the png midway") << ".png" << noiseImage(256, 256) << "" << 16384;
    QTest::newRow("disk refuses the jpeg midway") << ".jpg" << noiseImage(256, 256) << "" << 16384;
}

void TestBatch::failedSaveKeepsOldFile()
{
    QFETCH(QString, extension);
    QFETCH(QImage, source);
    QFETCH(QString, width);
    QFETCH(int, fileSizeLimit);

    RunFixture fixture;
    fixture.addSource(QStringLiteral("a.png"), source);
    fixture.pick();
    fixture.setExtension(extension);
    const QString outputName = QStringLiteral("a") + extension;
    // An older output is already in place; a save that fails, early or halfway, has to leave its
    // bytes as they are.
    QFile old(QDir(fixture.destination).filePath(outputName));
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("an earlier output") > 0);
    old.close();
    if (!width.isEmpty()) {
        fixture.ui().resizeGroupBox->setChecked(true);
        fixture.ui().aspectRationCheckBox->setChecked(true);
        fixture.ui().widthLineEdit->setText(width);
    }

    // An optional lets the limit begin right before the run and end right after it, so the files
    // written while preparing the test and the steps after the run are not affected by it.
    std::optional<FileSizeLimit> limit;
    if (fileSizeLimit > 0)
        limit.emplace(fileSizeLimit);
    const QList<ShownMessage> messages = fixture.run();
    limit.reset();
    QCOMPARE(titlesAndTexts(messages),
        QStringList({ QStringLiteral("Error: An error occurred while saving the image '%1'").arg(outputName),
            completed() }));
    QCOMPARE(fileContents(old.fileName()), QByteArray("an earlier output"));
    // The complete listing, hidden files included, shows that no half-written file stays behind.
    QCOMPARE(fixture.outputs(), QStringList { outputName });
}

void TestBatch::orientationIsApplied()
{
    RunFixture fixture;
    // Stored 60 x 40 with the tag "turn 90 degrees clockwise": viewers show it 40 x 60.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && filledImage(60, 40, paper).save(&buffer, "JPEG", 95));
    QFile photo(QDir(fixture.source).filePath(QStringLiteral("portrait.jpg")));
    QVERIFY(photo.open(QIODevice::WriteOnly) && photo.write(withExifOrientation(jpeg, 6)) > 0);
    photo.close();
    QImage wideLogo = filledImage(20, 10, ink, QImage::Format_ARGB32);
    // The photo is already on disk, so its array can serve again. It has to be emptied first:
    // opening a QBuffer for writing does not shorten it, and a smaller logo would keep the end of
    // the photo behind it.
    jpeg.clear();
    QBuffer logoBuffer(&jpeg);
    QVERIFY(logoBuffer.open(QIODevice::WriteOnly) && wideLogo.save(&logoBuffer, "JPEG", 100));
    fixture.logoPath = fixture.root.filePath(QStringLiteral("logo.jpg"));
    QFile logo(fixture.logoPath);
    QVERIFY(logo.open(QIODevice::WriteOnly) && logo.write(withExifOrientation(jpeg, 6)) > 0);
    logo.close();
    // The constructor entered the path of the PNG logo, so the new path has to be set in the form
    // as well.
    fixture.ui().watermarkLineEdit->setText(fixture.logoPath);
    fixture.ui().LRRadioButton->setChecked(true);
    fixture.pick();

    QCOMPARE(titlesAndTexts(fixture.run()), QStringList { completed() });
    const QImage image = fixture.output(QStringLiteral("portrait.png"));
    QCOMPARE(image.size(), QSize(40, 60));
    // The logo turned too: 10 wide and 20 tall in the lower-right corner.
    QVERIFY(isCloseColor(image.pixel(31, 41), ink.rgb(), 40));
    // The turned logo covers x 30 to 39 and y 40 to 59, and these two samples lie two pixels
    // outside it. Left unturned it would cover x 20 to 39 and y 50 to 59, and the sample at (31,
    // 41) would be white. The tolerance of 40 absorbs JPEG losses.
    QVERIFY(isCloseColor(image.pixel(28, 41), paper.rgb(), 40));
    QVERIFY(isCloseColor(image.pixel(31, 38), paper.rgb(), 40));
}

void TestBatch::phonePhotosAreStampedUpright_data()
{
    QTest::addColumn<HeifCodec>("codec");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("HEIC") << HeifCodec::Hevc << QStringLiteral(".heic");
    // The suffix in capitals checks that such files are listed regardless of case.
    QTest::newRow("AVIF") << HeifCodec::Av1 << QStringLiteral(".AVIF");
}

// A folder from a phone: its photos are listed, stamped as they are shown (turned by their boxes),
// and the damaged one is reported like any other.
void TestBatch::phonePhotosAreStampedUpright()
{
    QFETCH(HeifCodec, codec);
    QFETCH(QString, suffix);
    RunFixture fixture;
    // Stored 60 x 40 with the boxes of "turn 90 degrees clockwise": shown 40 x 60.
    saveHeifFixture(filledImage(60, 40, paper), QDir(fixture.source).filePath("portrait" + suffix), codec, 6);
    // Without an orientation argument the picture is shown as it is stored.
    saveHeifFixture(filledImage(60, 40, paper), QDir(fixture.source).filePath("wide" + suffix), codec);
    QFile broken(QDir(fixture.source).filePath("broken" + suffix));
    // A well-formed file type box, followed below by bytes that form no picture. Its first four
    // bytes give its length, 0x18 = 24. The length is also passed to QByteArray, which would
    // otherwise stop at the first zero. The literal is split because the f of "ftyp" would be read
    // as part of the escape \x18.
    const QByteArray fileTypeBox("\0\0\0\x18"
                                 "ftypheic\0\0\0\0mif1heic",
        24);
    QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write(fileTypeBox + QByteArray(64, '\x7f')) > 0);
    broken.close();
    fixture.ui().LRRadioButton->setChecked(true);
    fixture.pick();
    // The damaged file is listed too, as the listing does not depend on whether a picture can be
    // decoded.
    QCOMPARE(ImprintaProbe::sourceFiles(fixture.window),
        QStringList({ "broken" + suffix, "portrait" + suffix, "wide" + suffix }));

    QCOMPARE(titlesAndTexts(fixture.run()),
        QStringList({ "Error: The image 'broken" + suffix + "' could not be read.", completed() }));
    QCOMPARE(fixture.outputs(), QStringList({ "portrait.png", "wide.png" }));
    // The damaged file is first in the list; the last good one still brings the bar to 3.
    QCOMPARE(fixture.ui().totalProgressBar->value(), 3);
    const QImage portrait = fixture.output(QStringLiteral("portrait.png"));
    QCOMPARE(portrait.size(), QSize(40, 60));
    // The 10 x 10 logo in the lower-right corner of the upright picture.
    QVERIFY(isCloseColor(portrait.pixel(35, 55), ink.rgb(), 40));
    QVERIFY(isCloseColor(portrait.pixel(28, 55), paper.rgb(), 40));
    QVERIFY(isCloseColor(portrait.pixel(35, 48), paper.rgb(), 40));
    const QImage wide = fixture.output(QStringLiteral("wide.png"));
    QCOMPARE(wide.size(), QSize(60, 40));
    // In the 60 x 40 picture the logo covers x 50 to 59 and y 30 to 39, so (55, 35) is inside and
    // (48, 35) just left of it.
    QVERIFY(isCloseColor(wide.pixel(55, 35), ink.rgb(), 40));
    QVERIFY(isCloseColor(wide.pixel(48, 35), paper.rgb(), 40));
}

void TestBatch::webResultsHoldTheStampedPicture_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<int>("quality");
    // Lowest accepted likeness to the stamped picture in decibels; higher means closer. The bar of
    // 100 for the lossless row depends on psnrOf() giving at least that for equal pictures.
    QTest::addColumn<double>("leastPsnr");
    QTest::newRow("webp at 85") << ".webp" << 85 << 35.0;
    // Quality 100 makes WebP lossless.
    QTest::newRow("webp at 100") << ".webp" << 100 << 100.0;
    QTest::newRow("avif at 85") << ".avif" << 85 << 35.0;
}

// The same run written as PNG at quality 100 is the stamped picture; a WebP or AVIF result decodes
// to it within what a lossy format loses.
void TestBatch::webResultsHoldTheStampedPicture()
{
    QFETCH(QString, extension);
    QFETCH(int, quality);
    QFETCH(double, leastPsnr);
    RunFixture fixture;
    fixture.addSource(QStringLiteral("view.jpg"), scene(320, 240));
    fixture.ui().textRadioButton->setChecked(true);
    fixture.ui().textLineEdit->setText(QStringLiteral("Imprinta"));
    fixture.ui().CCRadioButton->setChecked(true);
    fixture.pick();
    // The first of two runs in one fixture. The outputs have different suffixes, so the second run
    // leaves the PNG in place, and the source and the text stay the same for both.
    fixture.ui().outputSpinBox->setValue(100);
    QCOMPARE(titlesAndTexts(fixture.run()), QStringList { completed() });
    const QImage stamped = readImage(QDir(fixture.destination).filePath(QStringLiteral("view.png")));
    fixture.setExtension(extension);
    fixture.ui().outputSpinBox->setValue(quality);
    QCOMPARE(titlesAndTexts(fixture.run()), QStringList { completed() });

    const QImage result = readImage(QDir(fixture.destination).filePath("view" + extension));
    QCOMPARE(result.size(), QSize(320, 240));
    const double psnr = psnrOf(result, stamped);
    // The measured value is kept for the next check, where the unstamped photo has to score more
    // than 5 decibels lower. A result without the text would be about as close to the photo as to
    // the stamped picture.
    QVERIFY2(psnr >= leastPsnr, qPrintable(QString::number(psnr)));
    // The text is there: the stamped picture differs from the photo by much more than the loss.
    QVERIFY(psnrOf(result, readImage(QDir(fixture.source).filePath(QStringLiteral("view.jpg")))) < psnr - 5);
}

void TestBatch::largePhotoLoads()
{
    // 48 megapixels: more than Qt reads by default, as today's cameras take.
    RunFixture fixture;
    fixture.addSource(QStringLiteral("camera.jpg"), filledImage(8000, 6000, paper));
    fixture.pick();
    fixture.setExtension(QStringLiteral(".jpg"));
    fixture.ui().resizeGroupBox->setChecked(true);
    fixture.ui().aspectRationCheckBox->setChecked(true);
    // A tenth of the width, so the height follows as 6000 / 10 = 600. The small output keeps the
    // check quick to read back, while the source still has to be decoded in full.
    fixture.ui().widthLineEdit->setText(QStringLiteral("800"));

    QCOMPARE(titlesAndTexts(fixture.run()), QStringList { completed() });
    QCOMPARE(fixture.output(QStringLiteral("camera.jpg")).size(), QSize(800, 600));
}

// Supplies main() with the application object that the window's widgets need. The moc file is
// included after it because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(TestBatch)
#include "tst_batch.moc"
