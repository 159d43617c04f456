#include "ViewTestSupport.h"

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QStyleHints>
#include <QtGui/QWheelEvent>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>
#include <cmath>

using testsupport::itemNamed;

namespace {

// One shared control in a small harness: its QML (which counts what it does in `root.hits`), the
// point a click lands on (a fraction of its width), what that click does, and the key that acts on
// it once Tab has brought the focus there.
enum class Click { acts, focuses, typesThere };

struct ControlCase {
    const char* name;
    const char* qml;
    double clickAt;
    Click click;
    Qt::Key key;
};

const ControlCase controlCases[] = {
    {"PushButton", R"(PushButton { text: "Save"; onClicked: root.hits++ })", 0.5, Click::acts, Qt::Key_Return},
    {"PushButton prominent", R"(PushButton { text: "Start"; prominent: true; controlSize: "small"; onClicked: root.hits++ })",
     0.5, Click::acts, Qt::Key_Space},
    {"PushButton mini", R"(PushButton { text: "Grant access"; symbol: "hand.raised.fill"; controlSize: "mini"; onClicked: root.hits++ })",
     0.5, Click::acts, Qt::Key_Enter},
    {"IconButton", R"(IconButton { symbol: "gearshape"; title: "Settings"; backdrop: "bordered"; onClicked: root.hits++ })", 0.5,
     Click::acts, Qt::Key_Return},
    {"MenuButton", R"(MenuButton { text: "10:30"; controlSize: "small"; onClicked: root.hits++ })", 0.5, Click::acts, Qt::Key_Space},
    {"LinkButton", R"(LinkButton { text: "Needs accessibility"; onClicked: root.hits++ })", 0.5, Click::acts, Qt::Key_Return},
    {"ToggleSwitch", R"(ToggleSwitch { label: "Launch at login"; onToggled: root.hits++ })", 0.5, Click::acts, Qt::Key_Space},
    {"ToggleSwitch mini", R"(ToggleSwitch { label: "Cleaning mode"; controlSize: "mini"; checked: true; onToggled: root.hits++ })",
     0.5, Click::acts, Qt::Key_Return},
    {"SwitchRow", R"(SwitchRow { width: 220; text: "Show the menu"; caption: "Below the shortcut"; onToggled: root.hits++ })",
     0.95, Click::acts, Qt::Key_Space},
    {"SegmentedControl",
     R"(SegmentedControl { options: ["One", "Two", "Three"]; currentIndex: 0
                           onActivated: index => { currentIndex = index; root.hits++ } })",
     0.5, Click::acts, Qt::Key_Right},
    {"Stepper", R"(Stepper { label: "Window"; value: 5; from: 0; to: 10; onStepped: next => { value = next; root.hits++ } })", 0.8,
     Click::acts, Qt::Key_Up},
    {"ValueSlider", R"(ValueSlider { label: "Volume"; from: 0; to: 10; stepSize: 1; value: 5; onMoved: root.hits++ })", 0.25, Click::acts,
     Qt::Key_Right},
    {"PopUpButton",
     R"(PopUpButton { id: menu; label: "Duration"; model: ["15 minutes", "1 hour", "Forever"]; onActivated: root.hits++
                      Connections { target: menu.popup; function onOpened() { root.hits++; menu.popup.close() } } })",
     0.5, Click::acts, Qt::Key_Down},
    {"ChoiceRow",
     R"(ChoiceRow { width: 240; text: "Interval"; options: ["1 min", "5 min"]; currentIndex: 0; popUpObjectName: "menu"
                    onActivated: root.hits++ })",
     0.95, Click::focuses, Qt::Key_Down},
    {"EntryField", R"(EntryField { placeholderText: "Time"; onTextEdited: root.hits++ })", 0.5, Click::typesThere, Qt::Key_A},
    {"SearchField", R"(SearchField { width: 200; placeholderText: "Search"; clearLabel: "Clear"; onTextEdited: root.hits++ })",
     0.5, Click::typesThere, Qt::Key_A},
    {"SectionHeader",
     R"(SectionHeader { width: 200; title: "Options"; collapsible: true; expanded: false
                        onClicked: { expanded = !expanded; root.hits++ } })",
     0.5, Click::acts, Qt::Key_Return},
    {"ListRow",
     R"(ListRow { width: 200; height: 28; selected: true; onClicked: root.hits++
                  contentItem: Text { leftPadding: 8; verticalAlignment: Text.AlignVCenter; text: "General" } })",
     0.5, Click::acts, Qt::Key_Space},
};

QByteArray harness(const char* control) {
    return QByteArray(R"(
import QtQuick
import Quorvelle.Look
import Quorvelle.Controls
Item {
    id: root
    property int hits: 0
    width: 280
    height: 64
    Item {
        x: 20
        y: 16
        width: 240
        height: 32
        )") + control + R"(
    }
}
)";
}

class ControlsViewsTest : public ViewTest {
protected:
    QQuickItem* makeFrom(const QByteArray& qml) { return makeInline(qml, &owner); }

    QQuickWindow& show(QQuickItem* item) {
        window = std::make_unique<QQuickWindow>();
        window->setColor(controller->isDark() ? QColor(30, 30, 32) : QColor(246, 246, 246));
        item->setParentItem(window->contentItem());
        window->resize(int(item->width()), int(item->height()));
        window->show();
        window->requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }

    // The focus rings under `root` that are showing.
    static int ringsShown(QQuickItem* root) {
        int shown = 0;
        for (QQuickItem* child : root->childItems()) {
            if (QByteArray(child->metaObject()->className()).startsWith("FocusRing") && child->isVisible())
                ++shown;
            shown += ringsShown(child);
        }
        return shown;
    }

    static QPoint pointIn(QQuickItem* item, double fraction) {
        return item->mapToScene(QPointF(item->width() * fraction, item->height() / 2)).toPoint();
    }

    static QImage stacked(const QList<QImage>& images) {
        int width = 0;
        int height = 0;
        for (const QImage& image : images) {
            width = std::max(width, image.width());
            height += image.height();
        }
        QImage sheet(width, height, QImage::Format_ARGB32);
        sheet.fill(Qt::transparent);
        QPainter painter(&sheet);
        int y = 0;
        for (const QImage& image : images) {
            painter.drawImage(0, y, image);
            y += image.height();
        }
        return sheet;
    }

    QObject owner;
    std::unique_ptr<QQuickWindow> window;
};

} // namespace

TEST_F(ControlsViewsTest, EachControlAnswersTheMouseAndTheKeysAndShowsItsRingOnlyForTheKeyboard) {
    for (const bool dark : {false, true}) {
        setDark(dark);
        QList<QImage> focused;
        for (const ControlCase& c : controlCases) {
            SCOPED_TRACE(c.name);
            QQuickItem* root = makeFrom(harness(c.qml));
            ASSERT_NE(root, nullptr);
            QQuickWindow& shown = show(root);
            QQuickItem* control = root->childItems().at(0)->childItems().at(0);
            EXPECT_EQ(ringsShown(root), 0);

            // The mouse: a click acts, or, on a field, takes the typing.
            QTest::mouseClick(&shown, Qt::LeftButton, {}, pointIn(control, c.clickAt));
            if (c.click != Click::acts) {
                ASSERT_NE(shown.activeFocusItem(), nullptr);
                EXPECT_TRUE(shown.activeFocusItem() == control || control->isAncestorOf(shown.activeFocusItem()));
            } else {
                EXPECT_EQ(root->property("hits").toInt(), 1);
            }

            // Tab brings the keyboard there, with the ring; the key acts.
            const int hits = root->property("hits").toInt();
            root->forceActiveFocus();
            EXPECT_EQ(ringsShown(root), 0);
            QTest::keyClick(&shown, Qt::Key_Tab);
            QQuickItem* focus = shown.activeFocusItem();
            ASSERT_TRUE(focus == control || control->isAncestorOf(focus));
            EXPECT_EQ(ringsShown(root), 1);
            focused.append(shown.grabWindow());
            QTest::keyClick(&shown, c.key);
            EXPECT_EQ(root->property("hits").toInt(), hits + 1);

            // Focus from a click shows no ring, except on a field, which shows it while it types.
            root->forceActiveFocus();
            focus->forceActiveFocus(Qt::MouseFocusReason);
            EXPECT_EQ(ringsShown(root), c.click == Click::typesThere ? 1 : 0);

            root->setParentItem(nullptr);
            delete root;
            window.reset();
        }
        viewtest::saveRender(stacked(focused), QStringLiteral(QUORVELLE_RENDER_DIR),
                             QStringLiteral("controls-focused-") + (dark ? QStringLiteral("dark") : QStringLiteral("light")));
    }
}

// A row chosen with the keyboard leaves Return to what holds it (a dialog's default button).
TEST_F(ControlsViewsTest, ReturnOnAFocusedRowGoesOnToTheWindow) {
    QQuickItem* root = makeFrom(harness(R"(
        ListRow { width: 200; height: 28; onClicked: root.hits += 10
                  contentItem: Text { text: "Windows" } }
        Keys.onReturnPressed: root.hits++)"));
    ASSERT_NE(root, nullptr);
    QQuickWindow& shown = show(root);
    root->forceActiveFocus();
    QTest::keyClick(&shown, Qt::Key_Tab);
    QTest::keyClick(&shown, Qt::Key_Return);
    EXPECT_EQ(root->property("hits").toInt(), 1);
    QTest::keyClick(&shown, Qt::Key_Space);
    EXPECT_EQ(root->property("hits").toInt(), 11);
}

// A wheel notch moves a list by the desktop's wheel lines of rows and nothing glides on after the
// last one; a touchpad's pixel deltas are left to the list; the list stops at its ends.
TEST_F(ControlsViewsTest, TheWheelStepsByRowsAndStopsWithTheWheel) {
    QQuickItem* root = makeFrom(R"(
import QtQuick
import Quorvelle.Controls
Item {
    width: 200
    height: 200
    property alias list: list
    ListView {
        id: list
        anchors.fill: parent
        model: 100
        delegate: Rectangle { width: 200; height: 24 }
        WheelScrolling { flickable: list; lineStep: 24 }
    }
})");
    ASSERT_NE(root, nullptr);
    QQuickWindow& shown = show(root);
    auto* list = root->property("list").value<QQuickItem*>();
    ASSERT_NE(list, nullptr);
    const QPointF middle(100, 100);
    const auto wheel = [&](QPoint angle, QPoint pixels = {}) {
        QWheelEvent event(middle, shown.mapToGlobal(middle.toPoint()), pixels, angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&shown, &event);
    };
    const int lines = QGuiApplication::styleHints()->wheelScrollLines();

    for (int notch = 0; notch < 10; ++notch)
        wheel(QPoint(0, -120));
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), 10 * lines * 24.0);
    EXPECT_FALSE(list->property("moving").toBool());
    EXPECT_FALSE(list->property("flicking").toBool());

    wheel(QPoint(0, 120));
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), 9 * lines * 24.0);
    for (int notch = 0; notch < 100; ++notch)
        wheel(QPoint(0, 120));
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), 0);
    for (int notch = 0; notch < 100; ++notch)
        wheel(QPoint(0, -120));
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), 100 * 24.0 - 200);

    // A touchpad's pixels go to the list's own handling, not by rows.
    const double before = list->property("contentY").toDouble();
    wheel(QPoint(0, 120), QPoint(0, 30));
    EXPECT_LT(before - list->property("contentY").toDouble(), lines * 24.0);
}

TEST_F(ControlsViewsTest, EveryControlInLightAndDarkAndDisabled) {
    const QByteArray gallery = R"qml(
import QtQuick
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
Rectangle {
    width: 560
    height: implicitHeight
    implicitHeight: column.implicitHeight + 32
    color: Look.windowBackground
    ColumnLayout {
        id: column
        x: 16; y: 16
        width: parent.width - 32
        spacing: 12
        RowLayout {
            spacing: 8
            PushButton { text: "Secondary" }
            PushButton { text: "Primary"; prominent: true }
            PushButton { text: "Delete"; destructive: true }
            PushButton { text: "Large"; controlSize: "large"; symbol: "square.and.arrow.up" }
            PushButton { text: "Small"; controlSize: "small" }
            PushButton { text: "Mini"; controlSize: "mini"; symbol: "clock" }
            PushButton { text: "Off"; enabled: false }
        }
        RowLayout {
            spacing: 8
            IconButton { symbol: "gearshape"; title: "Plain" }
            IconButton { symbol: "arrow.counterclockwise"; backdrop: "tinted"; title: "Tinted" }
            IconButton { symbol: "chevron.left"; backdrop: "bordered"; title: "Bordered" }
            IconButton { symbol: "checkmark"; text: "OK"; backdrop: "filled"; tint: Look.accent; title: "Filled" }
            MenuButton { text: "10:30"; controlSize: "small" }
            PopUpButton { model: ["15 minutes", "1 hour"]; controlSize: "small" }
            PopUpButton { model: ["English", "Português (Brasil)"] }
            LinkButton { text: "A link" }
        }
        RowLayout {
            spacing: 12
            ToggleSwitch { checked: true }
            ToggleSwitch { checked: false }
            ToggleSwitch { controlSize: "mini"; checked: true }
            ToggleSwitch { controlSize: "mini"; enabled: false }
            SegmentedControl { options: ["System", "Light", "Dark"]; currentIndex: 1 }
            SegmentedControl { options: ["Duration", "Until"]; currentIndex: 0; controlSize: "small" }
            Stepper { value: 5; from: 0; to: 5; label: "Window" }
        }
        RowLayout {
            spacing: 12
            ValueSlider { from: 0; to: 1; value: 0.4 }
            EntryField { placeholderText: "Type here" }
            EntryField { text: "10:30"; implicitWidth: 64 }
            SearchField { Layout.fillWidth: true; placeholderText: "Search"; text: "dock" }
        }
        Card {
            Layout.fillWidth: true
            style: "grouped"
            title: "A grouped card"
            ColumnLayout {
                width: parent.width
                spacing: 10
                SwitchRow { Layout.fillWidth: true; text: "Launch at login"; checked: true }
                Divider {}
                ChoiceRow { Layout.fillWidth: true; text: "Language"; options: ["English", "Deutsch"]; currentIndex: 0 }
                SwitchRow { Layout.fillWidth: true; controlSize: "mini"; symbol: "display"; text: "Allow the display to sleep"
                            caption: "Needs accessibility"; captionColor: "#E0362B" }
            }
        }
        RowLayout {
            spacing: 12
            Card {
                Layout.preferredWidth: 200
                contentItem: Text { text: "A panel card"; color: Look.primary; font.pixelSize: 12 }
            }
            Rectangle {
                implicitWidth: 200
                implicitHeight: 48
                color: "black"
                radius: 20
                Card {
                    anchors.centerIn: parent
                    style: "island"
                    contentItem: Text { text: "An island card"; color: "white"; font.pixelSize: 12 }
                }
            }
            ColumnLayout {
                Badge { text: "Beta" ; filled: true; textSize: 8 }
                Badge { text: "Beta"; tint: Look.metricOrange; bordered: true; washOpacity: 0.16; uppercase: true; textSize: 8 }
                Badge { text: "Hidden"; symbol: "eye.slash.fill"; tint: Look.primary; wordsColor: Look.secondary; washOpacity: 0.08 }
            }
        }
        SectionHeader { Layout.fillWidth: true; title: "Utilities"; level: "caption"; collapsible: true; chevronPosition: "end" }
        SectionHeader { Layout.fillWidth: true; title: "Windows"; detail: "2/8"; collapsible: true; expanded: false }
        SectionHeader { Layout.fillWidth: true; title: "A card heading"; level: "card" }
        ListRow {
            Layout.preferredWidth: 200
            implicitHeight: 28
            selected: true
            contentItem: Text { leftPadding: 8; verticalAlignment: Text.AlignVCenter; text: "A selected row"; color: Look.primary }
        }
    }
}
)qml";
    for (const bool dark : {false, true}) {
        setDark(dark);
        QQuickItem* item = makeFrom(gallery);
        ASSERT_NE(item, nullptr);
        QQuickWindow& shown = show(item);
        ASSERT_TRUE(viewtest::fitHeight(shown, *item, 0));
        viewtest::saveRender(shown.grabWindow(), QStringLiteral(QUORVELLE_RENDER_DIR),
                             QStringLiteral("controls-") + (dark ? QStringLiteral("dark") : QStringLiteral("light")));
        item->setParentItem(nullptr);
        delete item;
        window.reset();
    }
}
