#include "testsupport.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMetaMethod>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Object names that findChild looks up, so they must match the form. The order counts too: enabled
// controls are compared as whole lists, with this table first and the text table after it.
const QStringList imageModeControls = {
    QStringLiteral("selectImageForLabel"),
    QStringLiteral("watermarkLineEdit"),
    QStringLiteral("watermarkPushButton"),
};

const QStringList textModeControls = {
    QStringLiteral("textLabel"),
    QStringLiteral("textLineEdit"),
    QStringLiteral("fontLabel"),
    QStringLiteral("fontComboBox"),
    QStringLiteral("colorBoxPushButton"),
    QStringLiteral("boldToolButton"),
    QStringLiteral("italicToolButton"),
    QStringLiteral("underlineToolButton"),
    QStringLiteral("sizeTextComboBox"),
    QStringLiteral("sizeTextLabel"),
};

// Compared as one whole string with what the logo dialog offers, so a changed space or a reordered
// pattern fails the test. The two literals join without a gap; the space before *.heic belongs to
// the second one.
const QString logoFilter
    = QStringLiteral("Images (*.bmp *.gif *.jpg *.jpeg *.png *.pbm *.pgm *.ppm *.svg *.tiff *.xbm *.xpm "
                     "*.heic *.heif *.avif *.webp)");

// Names of the mode controls that are enabled, in table order; a missing control shows up by name.
QStringList enabledModeControls(Imprinta& window)
{
    QStringList enabled;
    for (const QString& name : imageModeControls + textModeControls) {
        const QWidget* control = window.findChild<QWidget*>(name);
        // isEnabled() is false as well when a parent is disabled, so this reports what the user
        // can really use and not just the control's own flag.
        if (!control)
            enabled.append(name + QStringLiteral(" is missing"));
        else if (control->isEnabled())
            enabled.append(name);
    }
    return enabled;
}

// What the user has set up for either kind of watermark, one readable line per setting.
QStringList watermarkContents(Imprinta& window)
{
    const Ui_MainWindow& ui = ImprintaProbe::ui(window);
    // A copy is enough here, since this helper only reads. Tests that set the colour write through
    // the same probe call.
    const QColor color = ImprintaProbe::textColor(window);
    const auto checked = [](const QAbstractButton* button) {
        return button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    };
    // Built from plain strings so that two snapshots can be compared with one QCOMPARE and a
    // difference names its setting. An invalid colour gets its own word, because its red, green
    // and blue are zero and it would otherwise read like black.
    return {
        QStringLiteral("logo: ") + ui.watermarkLineEdit->text(),
        QStringLiteral("text: ") + ui.textLineEdit->text(),
        QStringLiteral("font: ") + ui.fontComboBox->currentFont().toString(),
        QStringLiteral("size: ") + ui.sizeTextComboBox->currentText(),
        QStringLiteral("bold: ") + checked(ui.boldToolButton),
        QStringLiteral("italic: ") + checked(ui.italicToolButton),
        QStringLiteral("underline: ") + checked(ui.underlineToolButton),
        QStringLiteral("colour: ")
            + (color.isValid() ? color.name(QColor::HexArgb) : QStringLiteral("invalid")),
    };
}

// The order is shared with pathFields(): the index of a name here is the index of its line there,
// which pickerFillsItsFieldAlone() uses to swap a single expected line.
const QStringList pathFieldNames = {
    QStringLiteral("sourceLineEdit"),
    QStringLiteral("destinationLineEdit"),
    QStringLiteral("watermarkLineEdit"),
};

// Gives one "name: text" line per path field, so a comparison also catches a change in a field the
// test did not mean to touch. An empty field gives "name: " with nothing after the space.
QStringList pathFields(Imprinta& window)
{
    QStringList fields;
    for (const QString& name : pathFieldNames) {
        const QLineEdit* field = window.findChild<QLineEdit*>(name);
        fields.append(name + QStringLiteral(": ") + (field ? field->text() : QStringLiteral("missing")));
    }
    return fields;
}

// Looks for an active modal widget first, then for visible top-level dialogs, so a dialog that is
// not modal counts as well. Hidden dialogs that still exist do not count. Callers mostly wrap this
// in QTRY_VERIFY, which keeps events running until a closing dialog has gone.
bool noDialogLeftOpen()
{
    if (QApplication::activeModalWidget())
        return false;
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::none_of(windows.cbegin(), windows.cend(),
        [](const QWidget* window) { return window->isVisible() && qobject_cast<const QDialog*>(window); });
}

// Fills a folder: "name/" makes a folder, "name -> target" a symbolic link, anything else a small file.
// The listing goes by name alone, so the files need no image content.
bool populate(const QString& folder, const QStringList& entries)
{
    const QDir root(folder);
    for (const QString& entry : entries) {
        // Stays -1 for plain names. It is only looked at after the folder check, so an entry that
        // ends in a slash is a folder even if it holds an arrow.
        const qsizetype arrow = entry.indexOf(QStringLiteral(" -> "));
        if (entry.endsWith(QLatin1Char('/'))) {
            // Drops the slash: "f.gif/" makes a folder called "f.gif", which looks like an image
            // by name alone.
            if (!root.mkdir(entry.chopped(1)))
                return false;
        } else if (arrow >= 0) {
            // QFile::link takes the target first and the link name second, the reverse of how an
            // entry reads. For "copy.png -> target.png" the arrow is at 8, so left(8) is
            // "copy.png" and mid(12) is "target.png". The target need not exist, which is how a
            // dangling link is made.
            if (!QFile::link(root.filePath(entry.mid(arrow + 4)), root.filePath(entry.left(arrow))))
                return false;
        } else {
            QFile file(root.filePath(entry));
            // write() returns -1 on failure, so any other result passes. Opening for writing also
            // empties a file that is already there.
            if (!file.open(QIODevice::WriteOnly) || file.write("fixture") < 0)
                return false;
        }
    }
    return true;
}

} // namespace

class TestHandlers : public QObject {
    Q_OBJECT

private slots:
    void sourcePickListsImages_data();
    void sourcePickListsImages();
    void sourcePickAgainListsAfresh();
    void typedSourceFolderKeepsPickedList();
    void cancelledSourcePickListsWorkingDirectory();
    void sourceListingLocksStartOnly();
    void sourcePickDuringStartUpListingOpensTheDialog();
    void tabDuringAListingGoesWhereItWould();
    void newerPickWinsOverAnOlderListing();
    void closingWhileListingLeavesNoThread();

    void pickerFillsItsFieldAlone_data();
    void pickerFillsItsFieldAlone();
    void logoDialogOffersOnlyImages();

    void colorIsStoredAsAccepted_data();
    void colorIsStoredAsAccepted();
    void colorDialogStartsWhiteAndCancelClears();

    void modeSwitchEnablesControls_data();
    void modeSwitchEnablesControls();
    void repetitionEnablesItsSpacing();
    void modeSwitchKeepsContents();
    void modeFollowsRadioButtons_data();
    void modeFollowsRadioButtons();
    void bothToggledSignalsLeaveFinalMode_data();
    void bothToggledSignalsLeaveFinalMode();

    void aboutBox();

    void closingEndsEventLoop_data();
    void closingEndsEventLoop();

    void slotsKeepTheirOrder();
};

// Each row lists the entries to create and the names the window must end up with, in order.
void TestHandlers::sourcePickListsImages_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("expected");

    // Suffixes match in either case. Left out are the hidden ".e.png", the folder "f.gif", and
    // "notes.tif", whose suffix is not among the accepted ones.
    QTest::newRow("mixed folder") << QStringList { "b.png", "A.JPG", "c.txt", "d.Jpeg", "notes.tif", ".e.png",
        "f.gif/" } << QStringList { "A.JPG", "b.png", "d.Jpeg" };
    // A plain comparison by character code would put the capitals first and give C.png, D.jpg,
    // a.PNG, b.png.
    QTest::newRow("order ignores case") << QStringList { "b.png", "C.png", "a.PNG", "D.jpg" }
                                        << QStringList { "a.PNG", "b.png", "C.png", "D.jpg" };
    // The seven entries missing from the expected list are the near misses: l.tif, m.jpe, n.svg,
    // o.png.bak, pngfile, t.hif and u.avifs. SVG is offered for a logo but is not listed as a
    // source image. The entries are mostly in reverse, so the expected order cannot come from the
    // order of creation.
    QTest::newRow("every pattern and near misses")
        << QStringList { "k.xpm", "j.xbm", "i.tiff", "h.ppm", "g.pgm", "f.pbm", "e.png", "d.jpeg", "c.jpg",
               "b.gif", "a.bmp", "l.tif", "m.jpe", "n.svg", "o.png.bak", "p.webp", "pngfile", "q.HEIC",
               "r.heif", "s.Avif", "t.hif", "u.avifs" }
        << QStringList { "a.bmp", "b.gif", "c.jpg", "d.jpeg", "e.png", "f.pbm", "g.pgm", "h.ppm", "i.tiff",
               "j.xbm", "k.xpm", "p.webp", "q.HEIC", "r.heif", "s.Avif" };
    // A link counts as what it points to: the one to a file is listed under its own name, while
    // the ones to a folder and to nothing are dropped.
    QTest::newRow("links") << QStringList { "target.png", "copy.png -> target.png", "album.png/",
        "shortcut.png -> album.png", "dangling.png -> gone.png" }
                           << QStringList { "copy.png", "target.png" };
    QTest::newRow("no images") << QStringList { "c.txt", "notes.tif", ".hidden.png", "pictures.jpg/" }
                               << QStringList {};
}

void TestHandlers::sourcePickListsImages()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, expected);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(populate(folder.path(), entries));
    Imprinta window;
    window.show();
    Ui_MainWindow& ui = ImprintaProbe::ui(window);
    // Gives the bar a value to lose, so that the reset made by the pick can be seen below.
    ui.totalProgressBar->setValue(40);

    ModalAnswerer answerer;
    answerer.answerFileDialog(folder.path());
    QTest::mouseClick(ui.sourcePushButton, Qt::LeftButton);

    // Retries, because the list arrives through the event loop after the click has returned.
    QTRY_COMPARE(ImprintaProbe::sourceFiles(window), expected);
    QCOMPARE(ui.sourceLineEdit->text(), folder.path());
    // QProgressBar::reset() leaves the value one below the minimum, here 0 - 1 = -1, and the bar
    // then has no text.
    QCOMPARE(ui.totalProgressBar->value(), -1);
    QCOMPARE(ui.totalProgressBar->text(), QString());
    QCOMPARE(answerer.fileDialogTitles, QStringList { "Open Source Directory" });
    QVERIFY(answerer.messages().isEmpty());
    QTRY_VERIFY(noDialogLeftOpen());
    QCOMPARE(answerer.pendingAnswers(), 0);
}

// Picks the same folder twice with changes in between, to show that a second pick reads the folder
// again even though the path is unchanged.
void TestHandlers::sourcePickAgainListsAfresh()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(populate(folder.path(), { "b.png", "A.JPG" }));
    Imprinta window;
    window.show();
    Ui_MainWindow& ui = ImprintaProbe::ui(window);
    ModalAnswerer answerer;
    answerer.answerFileDialog(folder.path());
    QTest::mouseClick(ui.sourcePushButton, Qt::LeftButton);
    QTRY_COMPARE(ImprintaProbe::sourceFiles(window), (QStringList { "A.JPG", "b.png" }));

    QVERIFY(populate(folder.path(), { "c.gif" }));
    QVERIFY(QFile::remove(QDir(folder.path()).filePath("b.png")));
    // The folder has changed on disk, but the list must stay as it was until the next pick.
    QCOMPARE(ImprintaProbe::sourceFiles(window), (QStringList { "A.JPG", "b.png" }));
    // A minimum of 1 tells a real reset from a fixed -1: after the pick the value must be 1 - 1 =
    // 0.
    ui.totalProgressBar->setRange(1, 3);
    ui.totalProgressBar->setValue(3);

    answerer.answerFileDialog(folder.path());
    QTest::mouseClick(ui.sourcePushButton, Qt::LeftButton);

    QTRY_COMPARE(ImprintaProbe::sourceFiles(window), (QStringList { "A.JPG", "c.gif" }));
    QCOMPARE(ui.totalProgressBar->value(), ui.totalProgressBar->minimum() - 1);
    QCOMPARE(answerer.fileDialogTitles, (QStringList { "Open Source Directory", "Open Source Directory" }));
    QTRY_VERIFY(noDialogLeftOpen());
    QCOMPARE(answerer.pendingAnswers(), 0);
}

// The list belongs to the last pick, not to the text in the field. Typing another folder changes
// the text and leaves the list alone.
void TestHandlers::typedSourceFolderKeepsPickedList()
{
    QTemporaryDir picked;
    QTemporaryDir typed;
    QVERIFY(picked.isValid() && typed.isValid());
    QVERIFY(populate(picked.path(), { "a.png" }));
    QVERIFY(populate(typed.path(), { "y.jpg", "z.png" }));
    Imprinta window;
    window.show();
    Ui_MainWindow& ui = ImprintaProbe::ui(window);
    ModalAnswerer answerer;
    answerer.answerFileDialog(picked.path());
    QTest::mouseClick(ui.sourcePushButton, Qt::LeftButton);
    // Waits for the picked list before typing, so that a late arrival cannot be mistaken for an
    // effect of the typing.
    QTRY_VERIFY(!ImprintaProbe::isListingSource(window));

    // With everything selected the first key replaces the picked path; without this the typed path
    // would be mixed into it.
    ui.sourceLineEdit->selectAll();
    QTest::keyClicks(ui.sourceLineEdit, typed.path());

    QCOMPARE(ui.sourceLineEdit->text(), typed.path());
    QCOMPARE(ImprintaProbe::sourceFiles(window), QStringList { "a.png" });
    QTRY_VERIFY(noDialogLeftOpen());
    QCOMPARE(answerer.pendingAnswers(), 0);
}

// An empty answer stands for a cancelled dialog. It clears the field, and the listing then covers
// the process's working directory instead of keeping the earlier pick.
void TestHandlers::cancelledSourcePickListsWorkingDirectory()
{
    QTemporaryDir picked;
    QTemporaryDir working;
    QVERIFY(picked.isValid() && working.isValid());
    QVERIFY(populate(picked.path(), { "a.png" }));
    QVERIFY(populate(working.path(), { "Other.JPG", "cwd.png", "notes.txt" }));
    Imprinta window;
    window.show();
    Ui_MainWindow& ui = ImprintaProbe::ui(window);
    ModalAnswerer answerer;
    answerer.answerFileDialog(picked.path());
    QTest::mouseClick(ui.sourcePushButton, Qt::LeftButton);
    QCOMPARE(ui.sourceLineEdit->text(), picked.path());
    QTRY_VERIFY(!ImprintaProbe::isListingSource(window));
    // Set after the first pick has finished, so the -1 checked below can only come from the
    // cancelled one.
    ui.totalProgressBar->setValue(55);

    // Must be in force before the second click, since that click decides which folder an empty
    // path means. The folder's names differ from the picked one's, so the two lists cannot be
    // confused.
    const WorkingDirectory inWorking(working.path());
    QVERIFY(inWorking.entered());
    answerer.answerFileDialog(QString());
    QTest::mouseClick(ui.sourcePushButton, Qt::LeftButton);

    QCOMPARE(ui.sourceLineEdit->text(), QString());
    QTRY_COMPARE(ImprintaProbe::sourceFiles(window), (QStringList { "cwd.png", "Other.JPG" }));
    QCOMPARE(ui.totalProgressBar->value(), -1);
    QCOMPARE(answerer.fileDialogTitles, (QStringList { "Open Source Directory", "Open Source Directory" }));
    QTRY_VERIFY(noDialogLeftOpen());
    QCOMPARE(answerer.pendingAnswers(), 0);
}

// The pick returns to the event loop before the folder is listed; until its list is there, Start
// is locked, and the source picker stays free for a newer pick.
void TestHandlers::sourceListingLocksStartOnly()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(populate(folder.path(), { "b.png", "A.JPG" }));
    Imprinta window;
    ListingGate gate(folder.path());
    ImprintaProbe::listSourceFoldersWith(window, gate.lister());
    window.show();
    Ui_MainWindow& ui = ImprintaProbe::ui(window);
    ModalAnswerer answerer;
    answerer.answerFileDialog(folder.path());
    QTest::mouseClick(ui.sourcePushButton, Qt::LeftButton);

    QCOMPARE(ui.sourceLineEdit->text(), folder.path());
    QVERIFY(ImprintaProbe::isListingSource(window));
    QTRY_COMPARE(folderListingThreadCount(), 1);
    QCOMPARE(ImprintaProbe::sourceFiles(window), QStringList());
    QVERIFY(!ui.startPushButton->isEnabled());
    QVERIFY(ui.sourcePushButton->isEnabled());
    // Started anyway, the run would ask for a destination folder.
    QTest::mouseClick(ui.startPushButton, Qt::LeftButton);
    window.doWatermark();
    QCOMPARE(answerer.messages().size(), 0);

    gate.open();
    QTRY_COMPARE(ImprintaProbe::sourceFiles(window), (QStringList { "A.JPG", "b.png" }));
    QVERIFY(!ImprintaProbe::isListingSource(window));
    QVERIFY(ui.startPushButton->isEnabled());
    QVERIFY(ui.sourcePushButton->isEnabled());
    QCOMPARE(window.focusWidget(), ui.sourcePushButton);
    QTRY_COMPARE(folderListingThreadCount(), 0);
    QCOMPARE(answerer.fileDialogTitles, QStringList { "Open Source Directory" });
    QTRY_VERIFY(noDialogLeftOpen());
    QCOMPARE(answerer.pendingAnswers(), 0);
}

// The folder of the last session is still being listed when the user presses the source picker:
// the dialog opens, and the folder picked there is the one kept, however late the other's list.
void TestHandlers::sourcePickDuringStartUpListingOpensTheDialog()
{
    QTemporaryDir restored;
    QTemporaryDir picked;
    QTemporaryDir config;
    QVERIFY(restored.isValid() && picked.isValid() && config.isValid());
    QVERIFY(populate(restored.path(), { "restored.png" }));
    QVERIFY(populate(picked.path(), { "picked.jpg" }));
    QSettings settings(QDir(config.path()).filePath(QStringLiteral("Imprinta.conf")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Form/sourceFolder"), restored.path());
    Imprinta window;
    ListingGate gate(restored.path());
    ImprintaProbe::listSourceFoldersWith(window, gate.lister());
    window.restoreSettings(settings);
    window.show();
    Ui_MainWindow& ui = ImprintaProbe::ui(window);
    QVERIFY(ImprintaProbe::isListingSource(window));
    QTRY_COMPARE(folderListingThreadCount(), 1);

    ModalAnswerer answerer;
    answerer.answerFileDialog(picked.path());
    QTest::mouseClick(ui.sourcePushButton, Qt::LeftButton);

    QCOMPARE(answerer.fileDialogTitles, QStringList { "Open Source Directory" });
    QCOMPARE(answerer.pendingAnswers(), 0);
    QCOMPARE(ui.sourceLineEdit->text(), picked.path());
    QTRY_COMPARE(ImprintaProbe::sourceFiles(window), QStringList { "picked.jpg" });
    QVERIFY(ui.startPushButton->isEnabled());
    gate.open();
    QTRY_COMPARE(folderListingThreadCount(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(ImprintaProbe::sourceFiles(window), QStringList { "picked.jpg" });
    QCOMPARE(ui.sourceLineEdit->text(), picked.path());
    QVERIFY(!ImprintaProbe::isListingSource(window));
    QTRY_VERIFY(noDialogLeftOpen());
}

// A keyboard user goes on from the picker while the folder is listed: Tab reaches the sub-folders'
// check box, the destination field and then its picker, as without the lock, and the list's
// arrival leaves the focus there.
void TestHandlers::tabDuringAListingGoesWhereItWould()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(populate(folder.path(), { "a.png" }));
    Imprinta window;
    ListingGate gate(folder.path());
    ImprintaProbe::listSourceFoldersWith(window, gate.lister());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Ui_MainWindow& ui = ImprintaProbe::ui(window);
    ui.sourcePushButton->setFocus();
    ModalAnswerer answerer;
    answerer.answerFileDialog(folder.path());
    QTest::keyClick(ui.sourcePushButton, Qt::Key_Space);
    QVERIFY(ImprintaProbe::isListingSource(window));

    QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
    QCOMPARE(window.focusWidget(), ui.includeSubfoldersCheckBox);
    QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
    QCOMPARE(window.focusWidget(), ui.destinationLineEdit);
    QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
    QCOMPARE(window.focusWidget(), ui.destinationPushButton);
    gate.open();
    QTRY_VERIFY(!ImprintaProbe::isListingSource(window));
    QCOMPARE(window.focusWidget(), ui.destinationPushButton);
    QCOMPARE(answerer.fileDialogTitles, QStringList { "Open Source Directory" });
    QTRY_VERIFY(noDialogLeftOpen());
}

// The older folder's list comes last, yet the newer pick's list is the one the window keeps.
void TestHandlers::newerPickWinsOverAnOlderListing()
{
    QTemporaryDir older;
    QTemporaryDir newer;
    QVERIFY(older.isValid() && newer.isValid());
    QVERIFY(populate(older.path(), { "old.png", "older.jpg" }));
    QVERIFY(populate(newer.path(), { "new.png" }));
    Imprinta window;
    // Only the older folder is held back. The newer one is listed straight away, which makes the
    // lists arrive in the reverse order of the picks.
    ListingGate gate(older.path());
    ImprintaProbe::listSourceFoldersWith(window, gate.lister());
    Ui_MainWindow& ui = ImprintaProbe::ui(window);
    {
        ModalAnswerer answerer;
        answerer.answerFileDialog(older.path());
        answerer.answerFileDialog(newer.path());
        // Through the slot, since the picker is locked while the older folder is listed.
        window.selectSourceFolder();
        window.selectSourceFolder();
        QCOMPARE(answerer.pendingAnswers(), 0);
    }

    QTRY_COMPARE(ImprintaProbe::sourceFiles(window), QStringList { "new.png" });
    // The one thread left is the older listing, still at the gate. The window must not count as
    // listing because of it: the lock follows the newest pick alone.
    QTRY_COMPARE(folderListingThreadCount(), 1);
    QVERIFY(!ImprintaProbe::isListingSource(window));
    QVERIFY(ui.startPushButton->isEnabled());
    QVERIFY(ui.sourcePushButton->isEnabled());

    gate.open();
    QTRY_COMPARE(folderListingThreadCount(), 0);
    // The older listing handed its list over before its thread ended.
    QCoreApplication::processEvents();
    // The late list of old.png and older.jpg has been delivered by now and must have been dropped.
    QCOMPARE(ImprintaProbe::sourceFiles(window), QStringList { "new.png" });
    QCOMPARE(ui.sourceLineEdit->text(), newer.path());
    QVERIFY(!ImprintaProbe::isListingSource(window));
    QVERIFY(ui.startPushButton->isEnabled());
}

// The list comes while the window ends: the window waits for the listing, and no thread is left.
void TestHandlers::closingWhileListingLeavesNoThread()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(populate(folder.path(), { "a.png" }));
    // Held by pointer so that the test can choose the moment of destruction, which is the step
    // under test.
    auto window = std::make_unique<Imprinta>();
    ListingGate gate(folder.path());
    ImprintaProbe::listSourceFoldersWith(*window, gate.lister());
    window->show();
    {
        ModalAnswerer answerer;
        answerer.answerFileDialog(folder.path());
        window->selectSourceFolder();
    }
    QVERIFY(ImprintaProbe::isListingSource(*window));
    QTRY_COMPARE(folderListingThreadCount(), 1);

    window->close();
    // Must come before reset(). Destroying the window waits for its listing, so with the gate
    // still shut the test would hang there.
    gate.open();
    window.reset();

    QTRY_COMPARE(folderListingThreadCount(), 0);
}

void TestHandlers::pickerFillsItsFieldAlone_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("picksFile");

    QTest::newRow("destination") << "destinationPushButton"
                                 << "destinationLineEdit"
                                 << "Open Destination Directory" << false;
    QTest::newRow("logo") << "watermarkPushButton"
                          << "watermarkLineEdit"
                          << "Select File" << true;
}

// Runs for the destination and the logo picker. It checks both a pick and a cancel, and after each
// compares all three path fields, so a picker that writes to a neighbour's field fails.
void TestHandlers::pickerFillsItsFieldAlone()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, title);
    QFETCH(bool, picksFile);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString logoPath = QDir(folder.path()).filePath("mark.png");
    saveFixture(filledImage(8, 8, Qt::red), logoPath);
    const QString answer = picksFile ? logoPath : folder.path();

    Imprinta window;
    window.show();
    Ui_MainWindow& ui = ImprintaProbe::ui(window);
    // Each field gets its own text, and the list and the progress bar get values too, so that any
    // side effect shows as a change.
    ui.sourceLineEdit->setText("typed source");
    ui.destinationLineEdit->setText("typed destination");
    ui.watermarkLineEdit->setText("typed logo");
    ImprintaProbe::sourceFiles(window) = QStringList { "kept.png" };
    ui.totalProgressBar->setValue(30);
    auto* pushButton = window.findChild<QPushButton*>(button);
    QVERIFY(pushButton);
    // Taken after the fields are filled and before the pick. From here on just one line is
    // replaced: for the logo, index 2 becomes "watermarkLineEdit: " plus the path.
    QStringList expectedFields = pathFields(window);
    const qsizetype fieldIndex = pathFieldNames.indexOf(field);
    QVERIFY(fieldIndex >= 0);

    ModalAnswerer answerer;
    answerer.answerFileDialog(answer);
    QTest::mouseClick(pushButton, Qt::LeftButton);
    expectedFields[fieldIndex] = field + ": " + answer;
    QCOMPARE(pathFields(window), expectedFields);

    // Cancelling empties the field; it does not bring back or keep the path picked before.
    answerer.answerFileDialog(QString());
    QTest::mouseClick(pushButton, Qt::LeftButton);
    expectedFields[fieldIndex] = field + ": ";
    QCOMPARE(pathFields(window), expectedFields);

    QCOMPARE(ImprintaProbe::sourceFiles(window), QStringList { "kept.png" });
    QCOMPARE(ui.totalProgressBar->value(), 30);
    QCOMPARE(answerer.fileDialogTitles, (QStringList { title, title }));
    QVERIFY(answerer.messages().isEmpty());
    QTRY_VERIFY(noDialogLeftOpen());
    QCOMPARE(answerer.pendingAnswers(), 0);
}

void TestHandlers::logoDialogOffersOnlyImages()
{
    Imprinta window;
    window.show();
    ModalAnswerer answerer;
    answerer.answerFileDialog(QString());
    QTest::mouseClick(ImprintaProbe::ui(window).watermarkPushButton, Qt::LeftButton);

    // One dialog was shown, and it had exactly one name filter, so there is no "all files" choice
    // beside it.
    QCOMPARE(answerer.fileDialogFilters, QList<QStringList> { QStringList { logoFilter } });
    QTRY_VERIFY(noDialogLeftOpen());
    QCOMPARE(answerer.pendingAnswers(), 0);
}

void TestHandlers::colorIsStoredAsAccepted_data()
{
    QTest::addColumn<QColor>("chosen");

    QTest::newRow("teal") << QColor(0, 128, 128);
    QTest::newRow("black") << QColor(Qt::black);
    // White is also the colour the dialog starts with. Accepting it unchanged must still store a
    // valid white and not be taken for a cancel.
    QTest::newRow("white as offered") << QColor(Qt::white);
}

void TestHandlers::colorIsStoredAsAccepted()
{
    QFETCH(QColor, chosen);
    Imprinta window;
    window.show();
    Ui_MainWindow& ui = ImprintaProbe::ui(window);
    // The colour button is disabled in image mode and would ignore the click.
    ui.textRadioButton->click();

    ModalAnswerer answerer;
    answerer.answerColorDialog(chosen);
    QTest::mouseClick(ui.colorBoxPushButton, Qt::LeftButton);

    QCOMPARE(ImprintaProbe::textColor(window), chosen);
    QCOMPARE(answerer.colorDialogInitialColors, QList<QColor> { QColor(Qt::white) });
    QTRY_VERIFY(noDialogLeftOpen());
    QCOMPARE(answerer.pendingAnswers(), 0);
}

// Opens the dialog three times on one window. It must start with white each time, not with the
// colour chosen last, and a cancel must clear the stored colour.
void TestHandlers::colorDialogStartsWhiteAndCancelClears()
{
    Imprinta window;
    window.show();
    Ui_MainWindow& ui = ImprintaProbe::ui(window);
    ui.textRadioButton->click();
    ModalAnswerer answerer;

    answerer.answerColorDialog(QColor(200, 20, 40));
    QTest::mouseClick(ui.colorBoxPushButton, Qt::LeftButton);
    QCOMPARE(ImprintaProbe::textColor(window), QColor(200, 20, 40));

    answerer.answerColorDialog(QColor(10, 30, 220));
    QTest::mouseClick(ui.colorBoxPushButton, Qt::LeftButton);
    QCOMPARE(ImprintaProbe::textColor(window), QColor(10, 30, 220));

    // An invalid colour is what QColorDialog gives on cancel. The stored (10, 30, 220) must be
    // replaced by it, not kept.
    answerer.answerColorDialog(QColor());
    QTest::mouseClick(ui.colorBoxPushButton, Qt::LeftButton);
    QVERIFY(!ImprintaProbe::textColor(window).isValid());

    const QColor white(Qt::white);
    QCOMPARE(answerer.colorDialogInitialColors, (QList<QColor> { white, white, white }));
    QTRY_VERIFY(noDialogLeftOpen());
    QCOMPARE(answerer.pendingAnswers(), 0);
}

void TestHandlers::modeSwitchEnablesControls_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("enabledForImage");
    QTest::addColumn<bool>("enabledForText");
    QTest::addColumn<bool>("enabledForBoth");

    for (const QString& name : imageModeControls)
        QTest::newRow(qPrintable(name)) << name << true << false << true;
    for (const QString& name : textModeControls)
        QTest::newRow(qPrintable(name)) << name << false << true << true;
    QTest::newRow("textPlacementComboBox") << QStringLiteral("textPlacementComboBox") << false << false << true;
    // The switch itself and the controls all kinds share stay usable.
    for (const char* name : { "imageRadioButton", "textRadioButton", "bothRadioButton",
             "transparencyHorizontalSlider", "angleSpinBox", "tileCheckBox", "outlineCheckBox", "shadowCheckBox",
             "autoColorCheckBox", "startPushButton" })
        QTest::newRow(name) << QString::fromLatin1(name) << true << true << true;
}

void TestHandlers::modeSwitchEnablesControls()
{
    QFETCH(QString, control);
    QFETCH(bool, enabledForImage);
    QFETCH(bool, enabledForText);
    QFETCH(bool, enabledForBoth);
    Imprinta window;
    window.show();
    Ui_MainWindow& ui = ImprintaProbe::ui(window);
    const QWidget* widget = window.findChild<QWidget*>(control);
    QVERIFY(widget);

    ui.bothRadioButton->click();
    QVERIFY(ui.bothRadioButton->isChecked());
    QCOMPARE(widget->isEnabled(), enabledForBoth);

    ui.textRadioButton->click();
    QVERIFY(ui.textRadioButton->isChecked());
    QCOMPARE(widget->isEnabled(), enabledForText);

    ui.imageRadioButton->click();
    QVERIFY(ui.imageRadioButton->isChecked());
    QCOMPARE(widget->isEnabled(), enabledForImage);

    ui.textRadioButton->click();
    QCOMPARE(widget->isEnabled(), enabledForText);

    ui.bothRadioButton->click();
    QCOMPARE(widget->isEnabled(), enabledForBoth);
}

// The gap between copies counts only while the mark is repeated.
void TestHandlers::repetitionEnablesItsSpacing()
{
    Imprinta window;
    window.show();
    Ui_MainWindow& ui = ImprintaProbe::ui(window);
    QVERIFY(!ui.tileSpacingSpinBox->isEnabled());
    ui.tileCheckBox->click();
    QVERIFY(ui.tileSpacingSpinBox->isEnabled());
    ui.tileCheckBox->click();
    QVERIFY(!ui.tileSpacingSpinBox->isEnabled());
}

void TestHandlers::modeSwitchKeepsContents()
{
    Imprinta window;
    window.show();
    Ui_MainWindow& ui = ImprintaProbe::ui(window);
    // Typed while image mode is on, since the field is disabled in text mode. The text settings
    // below need the opposite mode for the same reason.
    QTest::keyClicks(ui.watermarkLineEdit, "/srv/logos/mark.png");
    ui.textRadioButton->click();
    QTest::keyClicks(ui.textLineEdit, "Draft copy");
    // With one font there is nothing to change to. Otherwise the index moves on by one and wraps
    // at the end: with 5 fonts, 4 becomes 0.
    if (ui.fontComboBox->count() > 1)
        ui.fontComboBox->setCurrentIndex((ui.fontComboBox->currentIndex() + 1) % ui.fontComboBox->count());
    ui.sizeTextComboBox->setCurrentIndex(12);
    QTest::mouseClick(ui.boldToolButton, Qt::LeftButton);
    QTest::mouseClick(ui.underlineToolButton, Qt::LeftButton);
    ImprintaProbe::textColor(window) = QColor(200, 30, 90);
    // The checks that follow prove that the input above reached the controls. Without them the
    // loop could pass by comparing default values with themselves.
    const QStringList contents = watermarkContents(window);
    QVERIFY(contents.contains("text: Draft copy"));
    // Bold starts pressed, so the click unpresses it.
    QVERIFY(contents.contains("bold: unchecked"));
    QVERIFY(contents.contains("underline: checked"));
    QVERIFY(contents.contains("size: 18"));

    // Text mode is on at this point, so starting with image makes all four clicks real switches.
    for (QRadioButton* mode :
        { ui.imageRadioButton, ui.textRadioButton, ui.imageRadioButton, ui.textRadioButton }) {
        mode->click();
        QVERIFY(mode->isChecked());
        QCOMPARE(watermarkContents(window), contents);
    }
}

// Covers all four combinations of the two buttons. With both checked, text wins; with neither, the
// handler leaves every control as it found it.
void TestHandlers::modeFollowsRadioButtons_data()
{
    QTest::addColumn<bool>("imageChecked");
    QTest::addColumn<bool>("textChecked");
    QTest::addColumn<QStringList>("expectedEnabled");

    QTest::newRow("neither checked leaves everything")
        << false << false << imageModeControls + textModeControls;
    QTest::newRow("both checked means text") << true << true << textModeControls;
    QTest::newRow("image") << true << false << imageModeControls;
    QTest::newRow("text") << false << true << textModeControls;
}

void TestHandlers::modeFollowsRadioButtons()
{
    QFETCH(bool, imageChecked);
    QFETCH(bool, textChecked);
    QFETCH(QStringList, expectedEnabled);
    Imprinta window;
    window.show();
    Ui_MainWindow& ui = ImprintaProbe::ui(window);
    // Only code can reach these states: the form keeps exactly one of the two checked.
    ui.imageRadioButton->setAutoExclusive(false);
    ui.textRadioButton->setAutoExclusive(false);
    // A mix no mode produces, so that leaving a control alone shows.
    for (const QString& name : imageModeControls + textModeControls) {
        QWidget* control = window.findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        control->setEnabled(true);
    }

    // A change of checked state runs the handler through toggled; one more run must not alter the outcome.
    ui.textRadioButton->setChecked(textChecked);
    ui.imageRadioButton->setChecked(imageChecked);
    // Needed for the image row above all: image is already checked and text already unchecked, so
    // neither call above changes anything or emits toggled, and this call alone disables the text
    // controls.
    window.imageTextChange();

    QCOMPARE(enabledModeControls(window), expectedEnabled);
    QCOMPARE(ui.imageRadioButton->isChecked(), imageChecked);
    QCOMPARE(ui.textRadioButton->isChecked(), textChecked);
}

void TestHandlers::bothToggledSignalsLeaveFinalMode_data()
{
    QTest::addColumn<bool>("toText");

    QTest::newRow("image to text") << true;
    QTest::newRow("text to image") << false;
}

// One click changes both buttons and so runs the handler twice. The controls must fit the final
// mode after each run, with no half-way state in between.
void TestHandlers::bothToggledSignalsLeaveFinalMode()
{
    QFETCH(bool, toText);
    Imprinta window;
    window.show();
    Ui_MainWindow& ui = ImprintaProbe::ui(window);
    // The window starts in image mode, so the way back needs this switch first. It is done before
    // the spies exist and is therefore not counted.
    if (!toText)
        ui.textRadioButton->click();
    QSignalSpy imageToggled(ui.imageRadioButton, &QRadioButton::toggled);
    QSignalSpy textToggled(ui.textRadioButton, &QRadioButton::toggled);
    QVERIFY(imageToggled.isValid());
    QVERIFY(textToggled.isValid());
    // Connected after the window's own connections, so each sees the controls as that signal's run left them.
    QStringList afterImageToggled;
    QStringList afterTextToggled;
    connect(ui.imageRadioButton, &QRadioButton::toggled, this,
        [&] { afterImageToggled = enabledModeControls(window); });
    connect(ui.textRadioButton, &QRadioButton::toggled, this,
        [&] { afterTextToggled = enabledModeControls(window); });

    (toText ? ui.textRadioButton : ui.imageRadioButton)->click();

    QCOMPARE(imageToggled.count(), 1);
    QCOMPARE(textToggled.count(), 1);
    // The first argument is the new checked state: going to text, image reports false and text
    // reports true.
    QCOMPARE(imageToggled.at(0).at(0).toBool(), !toText);
    QCOMPARE(textToggled.at(0).at(0).toBool(), toText);
    const QStringList expected = toText ? textModeControls : imageModeControls;
    QCOMPARE(afterImageToggled, expected);
    QCOMPARE(afterTextToggled, expected);
    QCOMPARE(enabledModeControls(window), expected);
}

void TestHandlers::aboutBox()
{
    Imprinta window;
    window.show();
    ModalAnswerer answerer;
    ImprintaProbe::ui(window).actionAbout->trigger();

    // Comes before first(), which must not be called on an empty list; a failed QCOMPARE leaves
    // the test here.
    QCOMPARE(answerer.messages().size(), 1);
    const ShownMessage& box = answerer.messages().first();
    QCOMPARE(box.title, QStringLiteral("About Imprinta"));
    QCOMPARE(
        box.text, QStringLiteral("<b>Imprinta:</b> a simple program to impress text or logo over images."));
    QCOMPARE(box.kind, QStringLiteral("about"));
    // The box shows its text in the automatic format, so this decides whether the name comes out bold.
    QVERIFY(Qt::mightBeRichText(box.text));
    QTRY_VERIFY(noDialogLeftOpen());
    QCOMPARE(answerer.pendingAnswers(), 0);
}

void TestHandlers::closingEndsEventLoop_data()
{
    QTest::addColumn<bool>("byQuit");

    QTest::newRow("quit action") << true;
    QTest::newRow("window close") << false;
}

// Runs a real event loop and expects it to end with code 0, once through the quit action and once
// by closing the window.
void TestHandlers::closingEndsEventLoop()
{
    QFETCH(bool, byQuit);
    Imprinta window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The loop ends when the last visible window closes, so a dialog left over from an earlier
    // test would keep it running.
    QVERIFY(noDialogLeftOpen());
    // Runs as the first thing inside the loop. Closing before exec() would be too early, as there
    // would be no loop yet to end.
    QTimer::singleShot(0, &window, [&window, byQuit] {
        if (byQuit)
            ImprintaProbe::ui(window).actionQuit->trigger();
        else
            window.close();
    });
    // Only a broken close reaches this: it turns a hang into a failure.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Exit code 1 makes the comparison with 0 below fail.
    connect(&watchdog, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
    watchdog.start(10000);

    const int result = QApplication::exec();

    QCOMPARE(result, 0);
    QVERIFY(!window.isVisible());
}

// Pins down the window's own meta-object: class name, base class, and the exact slots in their
// order. Adding, renaming or moving a slot, or adding a signal, property or enum to it, fails
// here.
void TestHandlers::slotsKeepTheirOrder()
{
    const QMetaObject& meta = Imprinta::staticMetaObject;
    QCOMPARE(meta.className(), "Imprinta");
    QCOMPARE(meta.superClass(), &QMainWindow::staticMetaObject);
    QStringList slotNames;
    // Starting at methodOffset() skips what is inherited from QMainWindow and its bases.
    for (int index = meta.methodOffset(); index < meta.methodCount(); ++index) {
        const QMetaMethod method = meta.method(index);
        QCOMPARE(method.methodType(), QMetaMethod::Slot);
        QCOMPARE(method.access(), QMetaMethod::Public);
        QCOMPARE(method.parameterCount(), 0);
        slotNames.append(QString::fromLatin1(method.methodSignature()));
    }
    QCOMPARE(slotNames,
        QStringList({ "selectSourceFolder()", "selectDestinationFolder()", "selectLogo()",
            "imageTextChange()", "showColorDialog()", "doWatermark()", "about()" }));
    // The count includes inherited properties and the offset is where the class's own begin, so
    // equal numbers mean it adds none. The same holds for the enums below.
    QCOMPARE(meta.propertyCount(), meta.propertyOffset());
    QCOMPARE(meta.enumeratorCount(), meta.enumeratorOffset());
}

// Creates the QApplication that the windows need and runs the tests. The generated code included
// after it must stay below the class, because it needs the full definition.
QTEST_MAIN(TestHandlers)
#include "tst_handlers.moc"
