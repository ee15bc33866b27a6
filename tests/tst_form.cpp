#include "imprinta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <memory>

class tst_Form : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around every data row, not once per test function, so a
    // table of fifty rows builds fifty windows.
    void init();
    void cleanup();

    void objectTree_data();
    void objectTree();
    void layoutPlaces_data();
    void layoutPlaces();
    void windowFrame();
    void windowCannotShrinkBelowMinimum();
    void initialProperties_data();
    void initialProperties();
    void alignmentsAndLook();
    void texts_data();
    void texts();
    void onlyToolButtonsHaveToolTips();
    void itemLists_data();
    void itemLists();
    void menus();
    void quitClosesWindow();
    void opacityCoupling_data();
    void opacityCoupling();
    void sizeFieldTyping_data();
    void sizeFieldTyping();
    void sizeValidator_data();
    void sizeValidator();
    void resizeCheckBoxTogglesContents();
    void positionsAreExclusive_data();
    void positionsAreExclusive();
    void imageAndTextAreExclusive();
    void fontStaysBoldAfterAnotherFamily();
    void variablesMenuInsertsAtTheCursor();
    void markSizeEnablesItsControls_data();
    void markSizeEnablesItsControls();

private:
    // Finds any object by name, the window itself included, and returns null if nothing matches.
    // Use it where the target may be a layout, an action or the window as well as a widget.
    QObject* object(const QString& name) const;
    // Matches on type as well as name and searches the whole tree below the window. A base class
    // is enough, so find<QWidget> also returns a slider. The result is null when the name is
    // absent or belongs to an object of another type, which is why callers check it before use.
    template <typename T> T* find(const QString& name) const { return window->findChild<T*>(name); }

    // Owns the window and, through Qt parenthood, the objects inside it. Pointers returned by
    // find() and object() are therefore good only until cleanup() resets this.
    std::unique_ptr<Imprinta> window;
};

namespace {

// The widgets that follow the title check box of resizeGroupBox. Both the start-up table and the
// toggle test read this list, so a widget added to that box needs its name here to be covered by
// them.
const QStringList resizeContents = {
    QStringLiteral("aspectRationCheckBox"),
    QStringLiteral("widthLineEdit"),
    QStringLiteral("widthLabel"),
    QStringLiteral("heightLineEdit"),
    QStringLiteral("heightLabel"),
};

// Listed column by column: the entry at index i sits in grid column i / 3 and row i % 3.
// LCRadioButton at index 5, for instance, is in column 1, row 2, as layoutPlaces_data() also
// states. The tests use only the names, not the order.
const QStringList positionButtons = {
    QStringLiteral("ULRadioButton"),
    QStringLiteral("CLRadioButton"),
    QStringLiteral("LLRadioButton"),
    QStringLiteral("UCRadioButton"),
    QStringLiteral("CCRadioButton"),
    QStringLiteral("LCRadioButton"),
    QStringLiteral("URRadioButton"),
    QStringLiteral("CRRadioButton"),
    QStringLiteral("LRRadioButton"),
};

// Space on a checkable group box ticks or clears its title check box, as a user does from the keyboard.
void toggleTitleCheckBox(QGroupBox* box) { QTest::keyClick(box, Qt::Key_Space); }

// A radio button takes clicks only on its indicator and label, which a wide button's centre can miss.
void clickIndicator(QRadioButton* button)
{
    // The style decides how wide the indicator is, so it is asked instead of assuming a number.
    // The click lands in the middle of the indicator at the button's left edge: with an indicator
    // 16 wide and a button 24 high, that is the point (8, 12).
    const int indicatorWidth
        = button->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(indicatorWidth / 2, button->height() / 2));
}

} // namespace

void tst_Form::init()
{
    // The window must be shown before a test starts: windowCannotShrinkBelowMinimum() needs the
    // native window handle that showing creates, and quitClosesWindow() begins from a visible
    // window.
    window = std::make_unique<Imprinta>();
    window->show();
    // A failed check here makes Qt Test skip the test body for that row, so no test works on a
    // window that never appeared.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

// Runs after a failed test too. Without it, the assignment in init() would build the new window
// while the old one was still alive, since unique_ptr releases its old object only after the new
// one exists.
void tst_Form::cleanup() { window.reset(); }

QObject* tst_Form::object(const QString& name) const
{
    // findChild() looks only below the object it is called on, so the window would never find
    // itself. The "MainWindow" row of texts_data() depends on this branch.
    if (name == window->objectName())
        return window.get();
    return window->findChild<QObject*>(name);
}

void tst_Form::objectTree_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parentName");

    const auto row = [](const char* name, const char* className, const char* parentName) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(className)
                            << QString::fromLatin1(parentName);
    };
    row("actionPreview", "QAction", "MainWindow");
    row("actionQuit", "QAction", "MainWindow");
    row("actionAbout", "QAction", "MainWindow");
    row("centralwidget", "QWidget", "MainWindow");
    row("centralWidgetLayout", "QGridLayout", "centralwidget");
    row("mainLayout", "QHBoxLayout", "centralWidgetLayout");
    row("sxLayout", "QVBoxLayout", "mainLayout");
    row("sourceGroupBox", "QGroupBox", "centralwidget");
    row("horizontalLayout", "QHBoxLayout", "sourceGroupBox");
    row("sourceLineEdit", "QLineEdit", "sourceGroupBox");
    row("sourcePushButton", "QPushButton", "sourceGroupBox");
    row("desinationGroupBox", "QGroupBox", "centralwidget");
    row("horizontalLayout_3", "QHBoxLayout", "desinationGroupBox");
    row("destinationLineEdit", "QLineEdit", "desinationGroupBox");
    row("destinationPushButton", "QPushButton", "desinationGroupBox");
    row("resizeGroupBox", "QGroupBox", "centralwidget");
    row("horizontalLayout_2", "QHBoxLayout", "resizeGroupBox");
    row("aspectRationCheckBox", "QCheckBox", "resizeGroupBox");
    row("widthLineEdit", "QLineEdit", "resizeGroupBox");
    row("widthLabel", "QLabel", "resizeGroupBox");
    row("heightLineEdit", "QLineEdit", "resizeGroupBox");
    row("heightLabel", "QLabel", "resizeGroupBox");
    row("PositionGroupBox", "QGroupBox", "centralwidget");
    row("positionGroupBoxLayout", "QGridLayout", "PositionGroupBox");
    for (const QString& button : positionButtons)
        row(qPrintable(button), "QRadioButton", "PositionGroupBox");
    row("marginLabel", "QLabel", "PositionGroupBox");
    row("marginSpinBox", "QSpinBox", "PositionGroupBox");
    row("dxLayout", "QVBoxLayout", "mainLayout");
    row("usingGroupBox", "QGroupBox", "centralwidget");
    row("gridLayout_2", "QGridLayout", "usingGroupBox");
    row("opacityHorizontalLayout", "QHBoxLayout", "gridLayout_2");
    row("transparencyLabel", "QLabel", "usingGroupBox");
    row("transparencyHorizontalSlider", "QSlider", "usingGroupBox");
    row("transparencySpinBox", "QSpinBox", "usingGroupBox");
    row("markSizeLayout", "QHBoxLayout", "gridLayout_2");
    row("markSizeComboBox", "QComboBox", "usingGroupBox");
    row("markSizeSpinBox", "QSpinBox", "usingGroupBox");
    row("useImageGridLayout", "QGridLayout", "gridLayout_2");
    row("imageRadioButton", "QRadioButton", "usingGroupBox");
    row("selectImageForLabel", "QLabel", "usingGroupBox");
    row("watermarkLineEdit", "QLineEdit", "usingGroupBox");
    row("watermarkPushButton", "QPushButton", "usingGroupBox");
    row("useTextGridLayout", "QGridLayout", "gridLayout_2");
    row("textLabel", "QLabel", "usingGroupBox");
    row("textLineEdit", "QLineEdit", "usingGroupBox");
    row("textVariablesToolButton", "QToolButton", "usingGroupBox");
    row("textRadioButton", "QRadioButton", "usingGroupBox");
    row("fontOptionsLayout", "QGridLayout", "gridLayout_2");
    row("sizeTextComboBox", "QComboBox", "usingGroupBox");
    row("fontComboBox", "QFontComboBox", "usingGroupBox");
    row("boldToolButton", "QToolButton", "usingGroupBox");
    row("italicToolButton", "QToolButton", "usingGroupBox");
    row("colorBoxPushButton", "QPushButton", "usingGroupBox");
    row("underlineToolButton", "QToolButton", "usingGroupBox");
    row("sizeTextLabel", "QLabel", "usingGroupBox");
    row("fontLabel", "QLabel", "usingGroupBox");
    row("OutputFormatGroupBox", "QGroupBox", "centralwidget");
    row("horizontalLayout_7", "QHBoxLayout", "OutputFormatGroupBox");
    row("outputComboBox", "QComboBox", "OutputFormatGroupBox");
    row("outputLabel", "QLabel", "OutputFormatGroupBox");
    row("outputSpinBox", "QSpinBox", "OutputFormatGroupBox");
    row("progressGroupBox", "QGroupBox", "centralwidget");
    row("gridLayout", "QGridLayout", "progressGroupBox");
    row("totalProgressBar", "QProgressBar", "progressGroupBox");
    row("startPushButton", "QPushButton", "progressGroupBox");
    row("previewPushButton", "QPushButton", "progressGroupBox");
    row("menubar", "QMenuBar", "MainWindow");
    row("menuFile", "QMenu", "menubar");
    row("menuHelp", "QMenu", "menubar");
}

void tst_Form::objectTree()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, parentName);

    // Asking for all matches catches a missing object (size 0) and a duplicated name (size 2) in
    // one check. The other tests rely on this uniqueness, because findChild() returns just one
    // match and would hide a second object of the same name.
    const QList<QObject*> namesakes = window->findChildren<QObject*>(name);
    QCOMPARE(namesakes.size(), 1);
    QObject* found = namesakes.first();
    // The meta-object reports the exact class, whereas a cast would also accept a subclass. A
    // plain QComboBox in place of the QFontComboBox fails here, and so does the reverse.
    QCOMPARE(QString::fromLatin1(found->metaObject()->className()), className);
    QVERIFY(found->parent());
    QCOMPARE(found->parent()->objectName(), parentName);

    // A layout whose parent is a widget must be that widget's layout, not merely owned by it.
    if (auto* layout = qobject_cast<QLayout*>(found)) {
        // Layouts nested in other layouts skip this check: the parent of mainLayout is
        // centralWidgetLayout, which is no widget, so the cast gives null. For horizontalLayout
        // the parent is sourceGroupBox, and its layout() must be that very object.
        if (auto* owner = qobject_cast<QWidget*>(found->parent()))
            QCOMPARE(owner->layout(), layout);
    }
}

void tst_Form::layoutPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("layoutName");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("stretch");

    // In a box layout "row" is the item index and "column" is -1; grid cells carry no stretch (-1).
    const auto box = [](const char* name, const char* layout, int index, int stretch = 0) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(layout) << index << -1
                            << stretch;
    };
    const auto cell = [](const char* name, const char* layout, int row, int column) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(layout) << row << column
                            << -1;
    };
    cell("mainLayout", "centralWidgetLayout", 0, 0);
    box("sxLayout", "mainLayout", 0);
    box("dxLayout", "mainLayout", 1);
    box("sourceGroupBox", "sxLayout", 0);
    box("desinationGroupBox", "sxLayout", 1);
    box("resizeGroupBox", "sxLayout", 2);
    box("PositionGroupBox", "sxLayout", 3);
    box("sourceLineEdit", "horizontalLayout", 0);
    box("sourcePushButton", "horizontalLayout", 1);
    box("destinationLineEdit", "horizontalLayout_3", 0);
    box("destinationPushButton", "horizontalLayout_3", 1);
    box("aspectRationCheckBox", "horizontalLayout_2", 0);
    box("widthLineEdit", "horizontalLayout_2", 1);
    box("widthLabel", "horizontalLayout_2", 2);
    box("heightLineEdit", "horizontalLayout_2", 3);
    box("heightLabel", "horizontalLayout_2", 4);
    cell("ULRadioButton", "positionGroupBoxLayout", 0, 0);
    cell("CLRadioButton", "positionGroupBoxLayout", 1, 0);
    cell("LLRadioButton", "positionGroupBoxLayout", 2, 0);
    cell("UCRadioButton", "positionGroupBoxLayout", 0, 1);
    cell("CCRadioButton", "positionGroupBoxLayout", 1, 1);
    cell("LCRadioButton", "positionGroupBoxLayout", 2, 1);
    cell("URRadioButton", "positionGroupBoxLayout", 0, 2);
    cell("CRRadioButton", "positionGroupBoxLayout", 1, 2);
    cell("LRRadioButton", "positionGroupBoxLayout", 2, 2);
    cell("marginLabel", "positionGroupBoxLayout", 3, 0);
    cell("marginSpinBox", "positionGroupBoxLayout", 3, 1);
    box("usingGroupBox", "dxLayout", 0);
    box("OutputFormatGroupBox", "dxLayout", 1);
    box("progressGroupBox", "dxLayout", 2);
    cell("opacityHorizontalLayout", "gridLayout_2", 1, 0);
    cell("markSizeLayout", "gridLayout_2", 1, 1);
    box("markSizeComboBox", "markSizeLayout", 0, 10);
    box("markSizeSpinBox", "markSizeLayout", 1);
    cell("useImageGridLayout", "gridLayout_2", 2, 0);
    cell("useTextGridLayout", "gridLayout_2", 2, 1);
    cell("fontOptionsLayout", "gridLayout_2", 3, 1);
    box("transparencyLabel", "opacityHorizontalLayout", 0);
    box("transparencyHorizontalSlider", "opacityHorizontalLayout", 1, 10);
    box("transparencySpinBox", "opacityHorizontalLayout", 2);
    cell("imageRadioButton", "useImageGridLayout", 0, 0);
    cell("selectImageForLabel", "useImageGridLayout", 1, 0);
    cell("watermarkLineEdit", "useImageGridLayout", 2, 0);
    cell("watermarkPushButton", "useImageGridLayout", 2, 1);
    cell("textRadioButton", "useTextGridLayout", 0, 0);
    cell("textLabel", "useTextGridLayout", 1, 0);
    cell("textLineEdit", "useTextGridLayout", 2, 0);
    cell("textVariablesToolButton", "useTextGridLayout", 2, 1);
    cell("fontLabel", "fontOptionsLayout", 0, 2);
    cell("fontComboBox", "fontOptionsLayout", 1, 2);
    cell("boldToolButton", "fontOptionsLayout", 1, 3);
    cell("italicToolButton", "fontOptionsLayout", 1, 4);
    cell("underlineToolButton", "fontOptionsLayout", 1, 5);
    cell("colorBoxPushButton", "fontOptionsLayout", 1, 6);
    cell("sizeTextLabel", "fontOptionsLayout", 2, 5);
    cell("sizeTextComboBox", "fontOptionsLayout", 2, 6);
    box("outputComboBox", "horizontalLayout_7", 0);
    box("outputLabel", "horizontalLayout_7", 1);
    box("outputSpinBox", "horizontalLayout_7", 2);
    cell("totalProgressBar", "gridLayout", 3, 2);
    cell("startPushButton", "gridLayout", 3, 3);
    cell("previewPushButton", "gridLayout", 3, 4);
}

void tst_Form::layoutPlaces()
{
    QFETCH(QString, name);
    QFETCH(QString, layoutName);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, stretch);

    auto* layout = find<QLayout>(layoutName);
    QVERIFY(layout);
    // object() is used instead of find() because the placed item may be a widget or another
    // layout, and both are compared below as plain QObject pointers.
    QObject* placed = object(name);
    QVERIFY(placed);

    int index = -1;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        // A layout item holds either a widget or a nested layout, and the other accessor returns
        // null. A spacer returns null for both, so the earlier check that placed is not null also
        // keeps a spacer from counting as a match.
        if (item->widget() == placed || item->layout() == placed)
            index = i;
    }
    QVERIFY2(index >= 0, "not an item of this layout");
    // An empty alignment means the item fills its cell instead of being pushed to one side of it.
    QCOMPARE(layout->itemAt(index)->alignment(), Qt::Alignment());

    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        // getItemPosition() takes the item's index in the layout, found by the loop above, and
        // writes the cell and spans into these variables. The starting values match no valid cell
        // or span, so a call that wrote nothing would fail the comparisons.
        int gridRow = -1, gridColumn = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(index, &gridRow, &gridColumn, &rowSpan, &columnSpan);
        QCOMPARE(gridRow, row);
        QCOMPARE(gridColumn, column);
        QCOMPARE(rowSpan, 1);
        QCOMPARE(columnSpan, 1);
    } else {
        auto* boxLayout = qobject_cast<QBoxLayout*>(layout);
        QVERIFY(boxLayout);
        // Catches a table row built with the wrong helper: cell() always stores a real column,
        // which cannot equal -1. The opposite mistake, box() for a grid, fails above, where the
        // grid column is compared with -1.
        QCOMPARE(column, -1);
        QCOMPARE(index, row);
        QCOMPARE(boxLayout->stretch(index), stretch);
    }
}

void tst_Form::windowFrame()
{
    // The start size and the minimum size are the same, so the window opens as small as it can
    // get. The central widget's own minimum is lower, at 1090 by 437, so it is the window's
    // minimum that sets the limit.
    QCOMPARE(window->objectName(), QStringLiteral("MainWindow"));
    QCOMPARE(window->size(), QSize(1254, 482));
    QCOMPARE(window->minimumSize(), QSize(1254, 482));
    QCOMPARE(window->centralWidget(), find<QWidget>(QStringLiteral("centralwidget")));
    QCOMPARE(window->centralWidget()->minimumSize(), QSize(1090, 437));
    QCOMPARE(window->menuBar(), find<QMenuBar>(QStringLiteral("menubar")));
    // The bars are searched for among the children instead of calling statusBar(), because
    // QMainWindow creates a status bar on that call when there is none, and the test would then
    // cause the very thing it rules out.
    QVERIFY(window->findChildren<QStatusBar*>().isEmpty());
    QVERIFY(window->findChildren<QToolBar*>().isEmpty());
    QVERIFY(window->findChildren<QDockWidget*>().isEmpty());
}

void tst_Form::windowCannotShrinkBelowMinimum()
{
    const QSize minimum(1254, 482);
    // The handle exists only once the widget has a native window, which show() in init() provides.
    // Its minimum is the one passed on to the window system, so it is checked apart from the
    // widget's own minimum.
    QVERIFY(window->windowHandle());
    QCOMPARE(window->windowHandle()->minimumSize(), minimum);

    window->resize(600, 200);
    QCOMPARE(window->size(), minimum);
    // One pixel under the limit in both directions, to test the boundary itself and not just a
    // size far below it.
    window->resize(1253, 481);
    QCOMPARE(window->size(), minimum);

    // Growing must still work, which shows that the window has a minimum and not a fixed size. The
    // next resize mixes both cases: width 1000 is raised to 1254 while height 700 is kept, so each
    // direction is limited on its own.
    window->resize(1400, 600);
    QCOMPARE(window->size(), QSize(1400, 600));
    window->resize(1000, 700);
    QCOMPARE(window->size(), QSize(1254, 700));
}

void tst_Form::initialProperties_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("expected");

    const auto row = [](const char* name, const char* property, const QVariant& expected) {
        QTest::addRow("%s %s", name, property)
            << QString::fromLatin1(name) << QByteArray(property) << expected;
    };
    const QVariant empty = QString();

    row("sourceGroupBox", "minimumSize", QSize(377, 0));
    row("sourceGroupBox", "checkable", false);
    row("sourceLineEdit", "text", empty);
    row("sourcePushButton", "enabled", true);
    row("desinationGroupBox", "checkable", false);
    row("destinationLineEdit", "text", empty);
    row("destinationPushButton", "enabled", true);

    row("resizeGroupBox", "checkable", true);
    row("resizeGroupBox", "checked", false);
    row("aspectRationCheckBox", "checked", false);
    for (const QString& name : resizeContents)
        row(qPrintable(name), "enabled", false);
    row("widthLineEdit", "text", empty);
    row("heightLineEdit", "text", empty);

    row("PositionGroupBox", "checkable", false);
    for (const QString& name : positionButtons) {
        row(qPrintable(name), "checked", name == QLatin1String("ULRadioButton"));
        row(qPrintable(name), "enabled", true);
    }

    row("marginSpinBox", "minimum", 0);
    row("marginSpinBox", "maximum", 25);
    row("marginSpinBox", "value", 0);
    row("marginSpinBox", "suffix", QStringLiteral(" %"));
    row("marginSpinBox", "enabled", true);

    row("usingGroupBox", "checkable", false);
    row("markSizeComboBox", "enabled", true);
    row("markSizeComboBox", "editable", false);
    row("markSizeSpinBox", "minimum", 1);
    row("markSizeSpinBox", "maximum", 100);
    row("markSizeSpinBox", "value", 20);
    row("markSizeSpinBox", "suffix", QStringLiteral(" %"));
    row("markSizeSpinBox", "enabled", false);
    row("transparencyHorizontalSlider", "minimum", 0);
    row("transparencyHorizontalSlider", "maximum", 100);
    row("transparencyHorizontalSlider", "value", 100);
    row("transparencySpinBox", "minimum", 0);
    row("transparencySpinBox", "maximum", 100);
    row("transparencySpinBox", "value", 100);

    row("imageRadioButton", "checked", true);
    row("imageRadioButton", "enabled", true);
    row("selectImageForLabel", "enabled", true);
    row("watermarkLineEdit", "enabled", true);
    row("watermarkLineEdit", "text", empty);
    row("watermarkPushButton", "enabled", true);

    row("textRadioButton", "checked", false);
    row("textRadioButton", "enabled", true);
    row("textLabel", "enabled", false);
    row("textLineEdit", "enabled", false);
    row("textLineEdit", "text", empty);
    row("textVariablesToolButton", "enabled", false);

    row("fontLabel", "enabled", false);
    row("fontComboBox", "enabled", false);
    row("sizeTextLabel", "enabled", false);
    row("sizeTextComboBox", "enabled", false);
    row("sizeTextComboBox", "editable", false);
    row("colorBoxPushButton", "enabled", false);
    for (const char* button : { "boldToolButton", "italicToolButton", "underlineToolButton" }) {
        row(button, "enabled", false);
        row(button, "checkable", true);
    }
    // Bold starts pressed, since the font box's font is bold.
    row("boldToolButton", "checked", true);
    row("italicToolButton", "checked", false);
    row("underlineToolButton", "checked", false);

    row("OutputFormatGroupBox", "checkable", false);
    row("outputComboBox", "enabled", true);
    row("outputComboBox", "editable", false);
    row("outputSpinBox", "minimum", 0);
    row("outputSpinBox", "maximum", 100);
    row("outputSpinBox", "value", 85);

    row("progressGroupBox", "checkable", false);
    row("totalProgressBar", "minimum", 0);
    row("totalProgressBar", "maximum", 100);
    row("totalProgressBar", "value", 0);
    row("startPushButton", "enabled", true);
}

void tst_Form::initialProperties()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);

    QObject* found = object(name);
    QVERIFY(found);
    // The property is read by name through the meta-object, which gives an invalid QVariant for an
    // unknown name. Checking that first separates a misspelt property in the table from a wrong
    // value.
    const QVariant actual = found->property(property.constData());
    QVERIFY2(actual.isValid(), "no such property");
    QCOMPARE(actual, expected);
}

void tst_Form::alignmentsAndLook()
{
    const Qt::Alignment centred = Qt::AlignCenter;
    QCOMPARE(find<QLabel>(QStringLiteral("widthLabel"))->alignment(), centred);
    QCOMPARE(find<QLabel>(QStringLiteral("heightLabel"))->alignment(), centred);
    // A QLabel is left-aligned unless told otherwise, so both flags are compared as one value: a
    // label centred vertically but still on the left fails.
    QCOMPARE(find<QLabel>(QStringLiteral("outputLabel"))->alignment(), Qt::AlignRight | Qt::AlignVCenter);

    auto* slider = find<QSlider>(QStringLiteral("transparencyHorizontalSlider"));
    QCOMPARE(slider->orientation(), Qt::Horizontal);
    // This is the stretch in the widget's own size policy, which stays 0. The stretch of 10 that
    // layoutPlaces() expects for the slider is stored in its box layout, so the two tests do not
    // contradict each other.
    const QSizePolicy policy = slider->sizePolicy();
    QCOMPARE(policy.horizontalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(policy.verticalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(policy.horizontalStretch(), 0);
    QCOMPARE(policy.verticalStretch(), 0);
    QVERIFY(!policy.hasHeightForWidth());

    // The font checks below can hold only on a machine that has this family. Testing for it first
    // makes a missing font package fail with a clear message instead of a puzzling family
    // mismatch.
    QVERIFY2(QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")), "install fonts-liberation");
    const QFont font = find<QFontComboBox>(QStringLiteral("fontComboBox"))->currentFont();
    QCOMPARE(font.family(), QStringLiteral("Liberation Sans"));
    QVERIFY(font.bold());
    // bold() is true for any weight above medium, so a semi-bold font would pass it. Comparing the
    // weight pins the font to exactly Bold.
    QCOMPARE(font.weight(), QFont::Bold);
    QVERIFY(!font.italic());
    QVERIFY(!font.underline());
}

void tst_Form::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("text");

    const auto row = [](const char* name, const char* property, const char* text) {
        QTest::addRow("%s %s", name, property)
            << QString::fromLatin1(name) << QByteArray(property) << QString::fromUtf8(text);
    };
    row("MainWindow", "windowTitle", "Imprinta");
    row("actionQuit", "text", "Quit");
    row("actionAbout", "text", "About");
    row("sourceGroupBox", "title", "Source");
    row("sourcePushButton", "text", "Select");
    row("desinationGroupBox", "title", "Destination");
    row("destinationPushButton", "text", "Select");
    row("resizeGroupBox", "title", "Resize");
    row("aspectRationCheckBox", "text", "Keep AspectRatio");
    row("widthLabel", "text", "Width");
    row("heightLabel", "text", "Height");
    row("PositionGroupBox", "title", "Position");
    row("ULRadioButton", "text", "Upper Left");
    row("CLRadioButton", "text", "Center Left");
    row("LLRadioButton", "text", "Lower Left");
    row("UCRadioButton", "text", "Upper Center");
    row("CCRadioButton", "text", "Center");
    row("LCRadioButton", "text", "Lower Center");
    row("URRadioButton", "text", "Upper Right");
    row("CRRadioButton", "text", "Center Right");
    row("LRRadioButton", "text", "Lower Right");
    row("marginLabel", "text", "Margin");
    row("usingGroupBox", "title", "Watermark Using");
    row("transparencyLabel", "text", "Opacity");
    row("imageRadioButton", "text", "Use Image");
    row("selectImageForLabel", "text", "Select image used for watermarking");
    row("watermarkPushButton", "text", "Select");
    row("textLabel", "text", "Enter text used for watermarking");
    row("textRadioButton", "text", "Use Text");
    row("boldToolButton", "toolTip", "Bold");
    row("textVariablesToolButton", "toolTip",
        "Insert a value of each photo, such as its name or the day it was taken");
    row("boldToolButton", "text", "B");
    row("italicToolButton", "toolTip", "Italic");
    row("italicToolButton", "text", "I");
    row("colorBoxPushButton", "text", "Text Color");
    row("underlineToolButton", "toolTip", "Underline");
    row("underlineToolButton", "text", "U");
    row("sizeTextLabel", "text", "Size");
    row("fontLabel", "text", "Select font");
    row("OutputFormatGroupBox", "title", "Output Format");
    row("outputLabel", "text", "Output Quality (0 - 100)");
    row("progressGroupBox", "title", "Progress");
    row("startPushButton", "text", "Start");
    row("previewPushButton", "text", "Preview");
    row("menuFile", "title", "&File");
    row("menuHelp", "title", "Help");
}

void tst_Form::texts()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, property);
    QFETCH(QString, text);

    QObject* found = object(name);
    QVERIFY(found);
    const QVariant actual = found->property(property.constData());
    // An invalid variant turns into an empty string, so without this check a wrong property name
    // would look like a missing text.
    QVERIFY2(actual.isValid(), "no such property");
    QCOMPARE(actual.toString(), text);
}

void tst_Form::onlyToolButtonsHaveToolTips()
{
    const QStringList withToolTip = { QStringLiteral("boldToolButton"), QStringLiteral("italicToolButton"),
        QStringLiteral("underlineToolButton"), QStringLiteral("textVariablesToolButton") };
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    QVERIFY(!widgets.isEmpty());
    for (const QWidget* widget : widgets) {
        if (withToolTip.contains(widget->objectName()))
            continue;
        QVERIFY2(widget->toolTip().isEmpty(), qPrintable(widget->objectName()));
    }
}

void tst_Form::itemLists_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("currentIndex");
    QTest::addColumn<QString>("currentText");

    // Indices count from 0, and "10.5" takes a place of its own: 6, 7, 8, 9, 10, 10.5 and 11 fill
    // 0 to 6, which puts "12" at index 7. Inserting a size before it shifts the expected index.
    QTest::newRow("font sizes") << QStringLiteral("sizeTextComboBox")
                                << QStringList { "6", "7", "8", "9", "10", "10.5", "11", "12", "13", "14",
                                       "15", "16", "18", "20", "22", "24", "26", "28", "32", "36", "40", "44",
                                       "48", "54", "60", "66", "72", "80", "88", "96" }
                                << 7 << QStringLiteral("12");
    QTest::newRow("output formats") << QStringLiteral("outputComboBox")
                                    << QStringList { ".bmp", ".jpg", ".jpeg", ".png", ".ppm", ".tiff", ".xbm",
                                           ".xpm", ".webp", ".avif" }
                                    << 2 << QStringLiteral(".jpeg");
    // Index 0 is the mark's own size and indices 1 to 4 are the relative sizes.
    // markSizeEnablesItsControls_data() refers to these entries by number, so reordering them
    // affects that table as well.
    QTest::newRow("mark sizes") << QStringLiteral("markSizeComboBox")
                                << QStringList { "Own size", "% of the width", "% of the height",
                                       "% of the shorter side", "% of the longer side" }
                                << 0 << QStringLiteral("Own size");
}

void tst_Form::itemLists()
{
    QFETCH(QString, name);
    QFETCH(QStringList, items);
    QFETCH(int, currentIndex);
    QFETCH(QString, currentText);

    auto* box = find<QComboBox>(name);
    QVERIFY(box);
    QStringList shown;
    for (int i = 0; i < box->count(); ++i) {
        shown << box->itemText(i);
        // The entries carry text only and no user data, so a choice can be told apart by its index
        // or its text but not through itemData().
        QVERIFY(!box->itemData(i, Qt::UserRole).isValid());
    }
    QCOMPARE(shown, items);
    QCOMPARE(box->currentIndex(), currentIndex);
    QCOMPARE(box->currentText(), currentText);
}

void tst_Form::menus()
{
    auto* menuBar = find<QMenuBar>(QStringLiteral("menubar"));
    auto* menuFile = find<QMenu>(QStringLiteral("menuFile"));
    auto* menuHelp = find<QMenu>(QStringLiteral("menuHelp"));
    auto* actionPreview = find<QAction>(QStringLiteral("actionPreview"));
    auto* actionQuit = find<QAction>(QStringLiteral("actionQuit"));
    auto* actionAbout = find<QAction>(QStringLiteral("actionAbout"));
    // One check covers the six lookups before any of them is dereferenced; a failed QVERIFY leaves
    // the test function at once.
    QVERIFY(menuBar && menuFile && menuHelp && actionPreview && actionQuit && actionAbout);

    // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
    // a third macro argument. The list with a single action further down has no comma and does
    // without them. Comparing whole lists fixes the order of the menus and rules out additional
    // ones.
    QCOMPARE(menuBar->actions(), (QList<QAction*> { menuFile->menuAction(), menuHelp->menuAction() }));
    QCOMPARE(menuFile->menuAction()->text(), QStringLiteral("&File"));
    QCOMPARE(menuHelp->menuAction()->text(), QStringLiteral("Help"));
    QCOMPARE(menuFile->actions(), (QList<QAction*> { actionPreview, actionQuit }));
    QCOMPARE(actionPreview->text(), QStringLiteral("Preview"));
    QCOMPARE(actionPreview->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    QCOMPARE(menuHelp->actions(), QList<QAction*> { actionAbout });

    // actionPreview is left out because it does have a shortcut, checked above.
    for (const QAction* action : { actionQuit, actionAbout }) {
        QVERIFY(action->shortcut().isEmpty());
        QVERIFY(action->icon().isNull());
        QVERIFY(!action->isCheckable());
    }
}

void tst_Form::quitClosesWindow()
{
    auto* actionQuit = find<QAction>(QStringLiteral("actionQuit"));
    QVERIFY(actionQuit);
    QVERIFY(window->isVisible());
    // trigger() runs directly connected slots before it returns, so the next line can read the
    // result without waiting. Closing may only hide the window: the unique_ptr still owns it, and
    // a window that deleted itself on close would be destroyed a second time in cleanup().
    actionQuit->trigger();
    QVERIFY(!window->isVisible());
}

void tst_Form::opacityCoupling_data()
{
    QTest::addColumn<QString>("moved");
    QTest::addColumn<QTestEventList>("events");
    QTest::addColumn<int>("expected");
    // The number of valueChanged signals expected from each of the two widgets, not their sum.
    QTest::addColumn<int>("changes");

    const QString slider = QStringLiteral("transparencyHorizontalSlider");
    const QString spinBox = QStringLiteral("transparencySpinBox");
    QTestEventList left, home, sliderPageDown, right, down, spinPageDown, typed, up;
    left.addKeyClick(Qt::Key_Left);
    home.addKeyClick(Qt::Key_Home);
    sliderPageDown.addKeyClick(Qt::Key_PageDown);
    right.addKeyClick(Qt::Key_Right);
    down.addKeyClick(Qt::Key_Down);
    spinPageDown.addKeyClick(Qt::Key_PageDown);
    // Ctrl+A selects the old number so that the digit replaces 100 instead of being added to it. A
    // single digit gives a single change; typing 42 would pass through 4 and emit twice, because a
    // spin box reports each keystroke by default.
    typed.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    typed.addKeyClicks(QStringLiteral("7"));
    up.addKeyClick(Qt::Key_Up);

    QTest::newRow("slider one step left") << slider << left << 99 << 1;
    QTest::newRow("slider to its start") << slider << home << 0 << 1;
    // A page is 10 steps in both widgets, so one page down from 100 gives 90. The spin box row
    // further down expects the same.
    QTest::newRow("slider one page down") << slider << sliderPageDown << 90 << 1;
    // The value is already at the maximum, so the key changes nothing and neither widget may emit
    // a signal.
    QTest::newRow("slider already at its end") << slider << right << 100 << 0;
    QTest::newRow("spin box one step down") << spinBox << down << 99 << 1;
    QTest::newRow("spin box one page down") << spinBox << spinPageDown << 90 << 1;
    QTest::newRow("spin box typed over") << spinBox << typed << 7 << 1;
    QTest::newRow("spin box already at its top") << spinBox << up << 100 << 0;
}

void tst_Form::opacityCoupling()
{
    QFETCH(QString, moved);
    QFETCH(QTestEventList, events);
    QFETCH(int, expected);
    QFETCH(int, changes);

    auto* slider = find<QSlider>(QStringLiteral("transparencyHorizontalSlider"));
    auto* spinBox = find<QSpinBox>(QStringLiteral("transparencySpinBox"));
    QVERIFY(slider && spinBox);
    // The spies are attached before the keys are sent, so they count only what this row causes and
    // nothing from building the window.
    QSignalSpy sliderSpy(slider, &QSlider::valueChanged);
    QSignalSpy spinBoxSpy(spinBox, &QSpinBox::valueChanged);
    QVERIFY(sliderSpy.isValid());
    QVERIFY(spinBoxSpy.isValid());

    auto* movedWidget = find<QWidget>(moved);
    QVERIFY(movedWidget);
    events.simulate(movedWidget);

    QCOMPARE(slider->value(), expected);
    QCOMPARE(spinBox->value(), expected);
    // Both counts must match exactly, which shows that the coupling does not echo. When the slider
    // moves to 99 the spin box follows with one signal; setting the slider to 99 again is no
    // change and emits nothing, so the exchange ends there.
    QCOMPARE(sliderSpy.count(), changes);
    QCOMPARE(spinBoxSpy.count(), changes);
    // With no change expected the spies are empty, and first() must not be called on an empty
    // list.
    if (changes) {
        QCOMPARE(sliderSpy.first().first().toInt(), expected);
        QCOMPARE(spinBoxSpy.first().first().toInt(), expected);
    }
}

void tst_Form::sizeFieldTyping_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    for (const char* field : { "widthLineEdit", "heightLineEdit" }) {
        const QString name = QString::fromLatin1(field);
        QTest::addRow("%s minus sign", field) << name << QStringLiteral("-") << QString();
        QTest::addRow("%s minus before digits", field)
            << name << QStringLiteral("-12") << QStringLiteral("12");
        QTest::addRow("%s letters", field) << name << QStringLiteral("abc") << QString();
        QTest::addRow("%s letter between digits", field)
            << name << QStringLiteral("12a3") << QStringLiteral("123");
        // The digits arrive one at a time: 1, 10, 100 and 1000 are accepted, but the fifth key
        // would make 10000, above the top of 9999, so it is refused and 1000 remains. The other
        // rows work the same way: in "12a3" just the letter is dropped, which leaves 123.
        QTest::addRow("%s past the top", field) << name << QStringLiteral("10000") << QStringLiteral("1000");
        QTest::addRow("%s zero", field) << name << QStringLiteral("0") << QStringLiteral("0");
        QTest::addRow("%s top", field) << name << QStringLiteral("9999") << QStringLiteral("9999");
    }
}

void tst_Form::sizeFieldTyping()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    auto* resizeGroupBox = find<QGroupBox>(QStringLiteral("resizeGroupBox"));
    auto* lineEdit = find<QLineEdit>(field);
    QVERIFY(resizeGroupBox && lineEdit);
    // The size fields are disabled until the box is ticked, and a disabled field ignores keys. The
    // check that follows matters most for rows that expect an empty result, since they would also
    // pass on a field that took no input at all.
    toggleTitleCheckBox(resizeGroupBox);
    QVERIFY(lineEdit->isEnabled());

    QTest::keyClicks(lineEdit, typed);
    QCOMPARE(lineEdit->text(), kept);
}

void tst_Form::sizeValidator_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QValidator::State>("state");

    // Intermediate means not acceptable yet but still allowed while editing, which is what lets
    // the user clear a field. Invalid results are the ones a line edit refuses as they are typed,
    // so "10000" being Invalid explains the 1000 kept in sizeFieldTyping_data().
    QTest::newRow("empty") << QString() << QValidator::Intermediate;
    QTest::newRow("zero") << QStringLiteral("0") << QValidator::Acceptable;
    QTest::newRow("top") << QStringLiteral("9999") << QValidator::Acceptable;
    QTest::newRow("middle") << QStringLiteral("640") << QValidator::Acceptable;
    QTest::newRow("minus sign") << QStringLiteral("-") << QValidator::Invalid;
    QTest::newRow("negative") << QStringLiteral("-1") << QValidator::Invalid;
    QTest::newRow("letters") << QStringLiteral("abc") << QValidator::Invalid;
    QTest::newRow("digits and letter") << QStringLiteral("12a") << QValidator::Invalid;
    QTest::newRow("past the top") << QStringLiteral("10000") << QValidator::Invalid;
    QTest::newRow("fraction") << QStringLiteral("1.5") << QValidator::Invalid;
}

void tst_Form::sizeValidator()
{
    QFETCH(QString, input);
    QFETCH(QValidator::State, state);

    auto* widthLineEdit = find<QLineEdit>(QStringLiteral("widthLineEdit"));
    auto* heightLineEdit = find<QLineEdit>(QStringLiteral("heightLineEdit"));
    QVERIFY(widthLineEdit && heightLineEdit);
    const QValidator* validator = widthLineEdit->validator();
    QVERIFY(validator);
    // Both fields share one validator object, so testing it through the width field covers the
    // height field as well. Its parent is the window and not either field, which ties its lifetime
    // to the window.
    QCOMPARE(heightLineEdit->validator(), validator);
    QCOMPARE(validator->parent(), window.get());

    // validate() takes both arguments by non-const reference and may change them, so it needs a
    // real variable for the cursor position, and input must not be const.
    int position = 0;
    QCOMPARE(validator->validate(input, position), state);
}

void tst_Form::resizeCheckBoxTogglesContents()
{
    auto* resizeGroupBox = find<QGroupBox>(QStringLiteral("resizeGroupBox"));
    auto* widthLineEdit = find<QLineEdit>(QStringLiteral("widthLineEdit"));
    QVERIFY(resizeGroupBox && widthLineEdit);
    QList<QWidget*> contents;
    for (const QString& name : resizeContents) {
        contents << find<QWidget>(name);
        QVERIFY2(contents.last(), qPrintable(name));
    }
    // Reads the live state at each call, so the same helper serves before and after every toggle.
    // Expecting 0 or the full size means the five widgets must switch together; three enabled
    // widgets, for example, would fail either way.
    const auto enabledCount = [&contents] {
        return std::count_if(contents.cbegin(), contents.cend(), [](QWidget* w) { return w->isEnabled(); });
    };

    QCOMPARE(enabledCount(), 0);
    // Keys sent while the field is disabled must leave no trace. This also shows that the "12"
    // typed after the toggle is the only source of the text checked there.
    QTest::keyClicks(widthLineEdit, QStringLiteral("12"));
    QCOMPARE(widthLineEdit->text(), QString());

    toggleTitleCheckBox(resizeGroupBox);
    QVERIFY(resizeGroupBox->isChecked());
    QCOMPARE(enabledCount(), contents.size());
    QTest::keyClicks(widthLineEdit, QStringLiteral("12"));
    QCOMPARE(widthLineEdit->text(), QStringLiteral("12"));

    toggleTitleCheckBox(resizeGroupBox);
    QVERIFY(!resizeGroupBox->isChecked());
    QCOMPARE(enabledCount(), 0);
    // Clearing the check box disables the fields but does not empty them, so the "12" is still
    // there when the box is ticked again.
    QCOMPARE(widthLineEdit->text(), QStringLiteral("12"));
}

void tst_Form::positionsAreExclusive_data()
{
    QTest::addColumn<QString>("clicked");
    for (const QString& button : positionButtons)
        QTest::newRow(qPrintable(button)) << button;
}

void tst_Form::positionsAreExclusive()
{
    QFETCH(QString, clicked);

    // Start from another position than the one clicked, so that every click moves the choice.
    const QString start = clicked == QLatin1String("LRRadioButton") ? QStringLiteral("CCRadioButton")
                                                                    : QStringLiteral("LRRadioButton");
    auto* startButton = find<QRadioButton>(start);
    auto* clickedButton = find<QRadioButton>(clicked);
    QVERIFY(startButton && clickedButton);
    // ULRadioButton is checked when the window opens, so without this first click its row would
    // pass even if clicking did nothing.
    clickIndicator(startButton);
    QVERIFY(startButton->isChecked());
    clickIndicator(clickedButton);

    QStringList checked;
    for (const QString& name : positionButtons) {
        auto* button = find<QRadioButton>(name);
        QVERIFY(button);
        if (button->isChecked())
            checked << name;
    }
    // Collecting the checked names and comparing the whole list catches no choice, a wrong choice
    // and two choices at once.
    QCOMPARE(checked, QStringList { clicked });
    // Radio buttons exclude each other only among siblings with the same parent. The positions
    // live in PositionGroupBox and the two modes in usingGroupBox, so choosing a position must
    // leave the mode alone.
    QVERIFY(find<QRadioButton>(QStringLiteral("imageRadioButton"))->isChecked());
    QVERIFY(!find<QRadioButton>(QStringLiteral("textRadioButton"))->isChecked());
}

void tst_Form::imageAndTextAreExclusive()
{
    auto* imageRadioButton = find<QRadioButton>(QStringLiteral("imageRadioButton"));
    auto* textRadioButton = find<QRadioButton>(QStringLiteral("textRadioButton"));
    auto* ULRadioButton = find<QRadioButton>(QStringLiteral("ULRadioButton"));
    QVERIFY(imageRadioButton && textRadioButton && ULRadioButton);

    clickIndicator(textRadioButton);
    QVERIFY(textRadioButton->isChecked());
    QVERIFY(!imageRadioButton->isChecked());
    // Checks the same independence from the other side: switching the mode must not clear the
    // chosen position.
    QVERIFY(ULRadioButton->isChecked());

    clickIndicator(imageRadioButton);
    QVERIFY(imageRadioButton->isChecked());
    QVERIFY(!textRadioButton->isChecked());
    QVERIFY(ULRadioButton->isChecked());

    // A checked radio button stays checked when clicked again: there is always one kind of watermark.
    clickIndicator(imageRadioButton);
    QVERIFY(imageRadioButton->isChecked());
    QVERIFY(!textRadioButton->isChecked());
}

// The menu beside the text field offers every variable with its meaning, enabled with the text,
// and puts the one chosen where the cursor is.
void tst_Form::variablesMenuInsertsAtTheCursor()
{
    auto* button = find<QToolButton>(QStringLiteral("textVariablesToolButton"));
    auto* field = find<QLineEdit>(QStringLiteral("textLineEdit"));
    auto* textRadioButton = find<QRadioButton>(QStringLiteral("textRadioButton"));
    QVERIFY(button && field && textRadioButton);
    QVERIFY(!button->isEnabled());
    clickIndicator(textRadioButton);
    QVERIFY(button->isEnabled());
    QVERIFY(button->menu());
    QStringList entries;
    QStringList notes;
    for (const QAction* action : button->menu()->actions()) {
        if (action->isSeparator())
            continue;
        (action->isEnabled() ? entries : notes).append(action->text());
    }
    QCOMPARE(entries.size(), 21);
    QVERIFY(entries.contains(QStringLiteral("{name}  –  the file's name without its extension")));
    QVERIFY(entries.contains(
        QStringLiteral("{date:d MMMM yyyy}  –  the day it was taken, in a format of your own")));
    QVERIFY(entries.contains(QStringLiteral("{filedate}  –  the day the file was last changed")));
    QCOMPARE(notes,
        QStringList({ QStringLiteral(
                          "Formats: d day, M month, y year, H hour, m minute, s second, 'text' as written"),
            QStringLiteral("{{ and }} write a brace") }));

    field->setText(QStringLiteral("© , 2024"));
    field->setCursorPosition(2);
    QAction* artist = nullptr;
    for (QAction* action : button->menu()->actions()) {
        if (action->text().startsWith(QLatin1String("{artist} ")))
            artist = action;
    }
    QVERIFY(artist);
    QCOMPARE(button->popupMode(), QToolButton::InstantPopup);
    artist->trigger();
    QCOMPARE(field->text(), QStringLiteral("© {artist}, 2024"));
    QCOMPARE(field->cursorPosition(), 10);
}

void tst_Form::fontStaysBoldAfterAnotherFamily()
{
    auto* fontComboBox = find<QFontComboBox>(QStringLiteral("fontComboBox"));
    QVERIFY(fontComboBox);
    const QString startFamily = fontComboBox->currentFont().family();
    int other = -1;
    // Stops at the first family that differs from the current one, because the loop condition also
    // tests other. If the current family is at index 0, index 1 is taken; if no other family
    // exists, other stays -1 and the check below reports it.
    for (int i = 0; i < fontComboBox->count() && other < 0; ++i) {
        if (fontComboBox->itemText(i) != startFamily)
            other = i;
    }
    QVERIFY2(other >= 0, "only one font family is installed");

    // The index is set from code because the box is disabled in the starting image mode and would
    // ignore keys. Picking another family must replace the family and nothing else: the bold
    // weight has to survive the change.
    fontComboBox->setCurrentIndex(other);

    const QFont font = fontComboBox->currentFont();
    QCOMPARE(font.family(), fontComboBox->itemText(other));
    QVERIFY(font.family() != startFamily);
    QVERIFY(font.bold());
    QCOMPARE(font.weight(), QFont::Bold);
}

// Supplies main() with the application object that widgets need and runs the slots of tst_Form.
// The moc file is included after it because a class with Q_OBJECT defined in a source file needs
// its generated code in that same file. The slots defined further down still run, since they are
// declared in the class.
QTEST_MAIN(tst_Form)
#include "tst_form.moc"

void tst_Form::markSizeEnablesItsControls_data()
{
    // The first two columns are the user's choices, the mode and an index into markSizeComboBox.
    // The last two say whether markSizeSpinBox and sizeTextComboBox must then be enabled.
    QTest::addColumn<bool>("usesText");
    QTest::addColumn<int>("sizeIndex");
    QTest::addColumn<bool>("percentEnabled");
    QTest::addColumn<bool>("pointsEnabled");

    QTest::newRow("logo, own size") << false << 0 << false << false;
    QTest::newRow("logo, width") << false << 1 << true << false;
    QTest::newRow("text, own size") << true << 0 << false << true;
    // Covers the four relative sizes, indices 1 to 4. For text they all swap the two controls
    // compared with its own size: percentage on, points off.
    for (int index = 1; index < 5; ++index)
        QTest::addRow("text, relative %d", index) << true << index << true << false;
}

// The percentage serves a relative size, the points box text at its own size; the order in which
// the mode and the size are chosen does not matter.
void tst_Form::markSizeEnablesItsControls()
{
    QFETCH(bool, usesText);
    QFETCH(int, sizeIndex);
    QFETCH(bool, percentEnabled);
    QFETCH(bool, pointsEnabled);

    auto* sizeBox = find<QComboBox>(QStringLiteral("markSizeComboBox"));
    auto* percent = find<QSpinBox>(QStringLiteral("markSizeSpinBox"));
    auto* points = find<QComboBox>(QStringLiteral("sizeTextComboBox"));
    auto* mode = find<QRadioButton>(
        usesText ? QStringLiteral("textRadioButton") : QStringLiteral("imageRadioButton"));
    auto* otherMode = find<QRadioButton>(
        usesText ? QStringLiteral("imageRadioButton") : QStringLiteral("textRadioButton"));

    // The image mode is already checked in a new window, so clicking it alone would change nothing
    // in the logo rows. Clicking the other mode first makes the second click a real switch.
    // click() acts on the button directly, so the position of its indicator does not matter here.
    otherMode->click();
    mode->click();
    sizeBox->setCurrentIndex(sizeIndex);
    QCOMPARE(percent->isEnabled(), percentEnabled);
    QCOMPARE(points->isEnabled(), pointsEnabled);

    // Moves the size away first, to 2 if the row uses 0 and to 0 otherwise, because selecting the
    // index already shown would emit no change. The second pass then picks the size while the
    // other mode is active and switches the mode last, and it must end with the same two results
    // as the first pass.
    sizeBox->setCurrentIndex(sizeIndex == 0 ? 2 : 0);
    otherMode->click();
    sizeBox->setCurrentIndex(sizeIndex);
    mode->click();
    QCOMPARE(percent->isEnabled(), percentEnabled);
    QCOMPARE(points->isEnabled(), pointsEnabled);
}
