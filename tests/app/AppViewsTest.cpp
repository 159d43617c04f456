#include "TestEnvironment.h"
#include "ViewTestSupport.h"
#include "app/hud/HudViews.h"
#include "app/hud/NonModalAlert.h"
#include "app/hud/QuickToolCountdownModel.h"
#include "app/hud/QuickToolToastModel.h"
#include "app/hud/ScrollingCaptureHUDModel.h"
#include "app/look/ViewEngine.h"
#include "app/look/WindowUtilities.h"
#include "app/windows/AppWindowsViews.h"
#include "platform/core/SimClock.h"

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>
#include <cmath>

namespace {

// The shell's QML modules, each with the address of one of its views; reaching a module's address
// function also registers its types.
struct Module {
    QString folder;
    std::function<QUrl(const QString&)> url;
};
const Module modules[] = {
    {QStringLiteral(":/qt/qml/Quorvelle/Look"),
     [](const QString& name) { return ViewEngine::viewUrl(QStringLiteral("Quorvelle.Look"), name); }},
    {QStringLiteral(":/qt/qml/Quorvelle/Hud"), HudViews::url},
    {QStringLiteral(":/qt/qml/Quorvelle/AppWindows"), AppWindowsViews::url},
};

class AppViewsTest : public ViewTest {
protected:
    QQuickItem* make(const QString& name, const QVariantMap& properties = {}) { return make(HudViews::url(name), properties); }

    QQuickItem* make(const QUrl& url, const QVariantMap& properties = {}) { return makeView(url, properties, &owner); }

    QQuickItem* makeFrom(const QByteArray& qml) { return makeInline(qml, &owner); }

    // Draws `item` at its fitting size (or `size`) on a plain desktop-like ground, in a window.
    QImage render(QQuickItem* item, QSizeF size = {}, int margin = 24) {
        QQuickWindow window;
        window.setColor(controller->isDark() ? QColor(58, 63, 74) : QColor(214, 220, 230));
        item->setParentItem(window.contentItem());
        const QSizeF fitting = size.isEmpty() ? WindowUtilities::fittingSize(item) : size;
        item->setPosition(QPointF(margin, margin));
        item->setSize(fitting);
        window.resize(int(std::ceil(fitting.width())) + 2 * margin, int(std::ceil(fitting.height())) + 2 * margin);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QImage image = window.grabWindow();
        item->setParentItem(nullptr);
        return image;
    }

    static void save(const QImage& image, const QString& name) {
        QDir().mkpath(QStringLiteral(QUORVELLE_RENDER_DIR));
        EXPECT_TRUE(image.save(QStringLiteral(QUORVELLE_RENDER_DIR "/") + name + QStringLiteral(".png")));
    }

    // More than one colour: something was drawn over the ground.
    static bool hasDrawing(const QImage& image) {
        const QRgb ground = image.pixel(0, 0);
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                if (image.pixel(x, y) != ground)
                    return true;
        return false;
    }

    platform::SimClock clock; // outlives the models that `owner` holds
    QObject owner;
};

QVariantMap withModel(QObject* model) { return {{QStringLiteral("model"), QVariant::fromValue(model)}}; }

} // namespace

TEST_F(AppViewsTest, EveryViewOfTheShellLoadsAndDrawsWithoutWarnings) {
    QList<std::pair<QString, QUrl>> views;
    for (const Module& module : modules) {
        for (const QString& file : QDir(module.folder).entryList({QStringLiteral("*.qml")}, QDir::Files, QDir::Name))
            views.append({file.chopped(4), module.url(file.chopped(4))});
    }
    ASSERT_EQ(views.size(), 12);
    for (const auto& [name, url] : views) {
        SCOPED_TRACE(name.toStdString());
        QQuickItem* item = nullptr;
        QSizeF size;
        if (name == QLatin1String("QuickToolToast")) {
            item = make(name, withModel(new QuickToolToastModel(QStringLiteral("doc.on.doc"), QStringLiteral("Copied"),
                                                                std::nullopt, &owner)));
        } else if (name == QLatin1String("QuickToolCountdown")) {
            item = make(name, withModel(new QuickToolCountdownModel(clock, 3, &owner)));
        } else if (name == QLatin1String("ScrollingCaptureHUD")) {
            item = make(name, withModel(new ScrollingCaptureHUDModel(QStringLiteral("Scroll"), QStringLiteral("Finish"),
                                                                     QStringLiteral("Cancel"), {}, {}, &owner)));
        } else if (name == QLatin1String("NonModalAlertView")) {
            const auto alert = NonModalAlert::present({QStringLiteral("Message"), QStringLiteral("Details"), {}},
                                                      [](int) {}, [](QQuickWindow&) {}, engine.get());
            ASSERT_NE(alert, nullptr);
            EXPECT_TRUE(hasDrawing(alert->window()->grabWindow()));
            alert->dismiss(0);
            continue;
        } else if (name == QLatin1String("AppearanceChoice")) {
            item = make(url, {{QStringLiteral("option"), QStringLiteral("system")},
                               {QStringLiteral("title"), QStringLiteral("System")}});
        } else {
            item = make(url);
            size = QSizeF(120, 80);
        }
        ASSERT_NE(item, nullptr);
        render(item, item->implicitWidth() > 0 && item->implicitHeight() > 0 ? QSizeF() : size);
    }
    testsupport::drainMainQueue();
}

TEST_F(AppViewsTest, HUDContentInLightAndDark) {
    for (bool dark : {false, true}) {
        setDark(dark);
        const QString scheme = dark ? QStringLiteral("dark") : QStringLiteral("light");

        QQuickItem* toast = make(QStringLiteral("QuickToolToast"),
                                 withModel(new QuickToolToastModel(QStringLiteral("eye.fill"),
                                                                   QStringLiteral("Screenshot copied"), std::nullopt,
                                                                   &owner)));
        const QImage toastImage = render(toast);
        EXPECT_TRUE(hasDrawing(toastImage));
        save(toastImage, QStringLiteral("hud-toast-") + scheme);

        auto swatch = [&] {
            return make(QStringLiteral("QuickToolToast"),
                        withModel(new QuickToolToastModel(
                            QStringLiteral("eyedropper"),
                            QStringLiteral("Copied #FF8800 to the clipboard, together with a rather long explanation "
                                           "that needs more than two lines at the toast's widest, so it ends with an "
                                           "ellipsis"),
                            QColor(255, 136, 0), &owner)));
        };
        const QImage swatchImage = render(swatch(), {}, 0);
        EXPECT_LE(swatchImage.width(), 14 + 18 + 8 + 360 + 14 + 1);
        EXPECT_LT(swatchImage.height(), 60); // two lines at most
        save(render(swatch()), QStringLiteral("hud-toast-swatch-") + scheme);

        // A ring drawn in one window is not drawn again in another: one view per rendering.
        auto ring = [&] {
            auto* countdown = new QuickToolCountdownModel(clock, 3, &owner);
            clock.advance(0.3);
            return make(QStringLiteral("QuickToolCountdown"), withModel(countdown));
        };
        EXPECT_EQ(render(ring(), {}, 0).size(), QSize(106, 106));
        save(render(ring()), QStringLiteral("hud-countdown-") + scheme);

        auto* banner = new ScrollingCaptureHUDModel(QStringLiteral("Scroll slowly through the page"),
                                                    QStringLiteral("Finish"), QStringLiteral("Cancel"), {}, {}, &owner);
        banner->setHeight(1200);
        save(render(make(QStringLiteral("ScrollingCaptureHUD"), withModel(banner))),
             QStringLiteral("hud-banner-") + scheme);
        auto* finishing = new ScrollingCaptureHUDModel(QStringLiteral("Scroll slowly through the page"),
                                                       QStringLiteral("Finish"), QStringLiteral("Cancel"), {}, {}, &owner);
        finishing->setHeight(4860);
        finishing->markFinishing();
        save(render(make(QStringLiteral("ScrollingCaptureHUD"), withModel(finishing))),
             QStringLiteral("hud-banner-finishing-") + scheme);
    }
}

TEST_F(AppViewsTest, SharedLookPiecesInLightAndDark) {
    for (bool dark : {false, true}) {
        setDark(dark);
        EXPECT_EQ(QGuiApplication::palette().color(QPalette::Window).lightness() < 128, dark);
        const QByteArray sheet = R"(
import QtQuick
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Hud
Column {
    spacing: 12
    Row {
        spacing: 12
        BrandBadge { size: 100 }
        BrandMark { markWidth: 60; tint: Look.primary; anchors.verticalCenter: parent.verticalCenter }
        DiscordMark { markWidth: 20 }
        Card {
            width: 160
            contentItem: Text { text: "A card"; color: Look.primary; font.pixelSize: 12 }
        }
        Item {
            width: 200; height: 60
            HUDBackdrop { anchors.fill: parent; cornerRadius: 12; highContrast: true; materialOpacity: 0.9 }
            Text { anchors.centerIn: parent; text: "HUD backdrop"; color: Look.primary }
        }
    }
    Row {
        spacing: 10
        Repeater {
            model: ["system", "light", "dark"]
            AppearanceChoice {
                required property string modelData
                width: 110
                option: modelData
                title: modelData
                selected: modelData === "dark"
            }
        }
    }
    Item {
        width: 300; height: 80
        PanelGlassSurface { anchors.fill: parent }
        Text { anchors.centerIn: parent; text: "Menu panel backdrop"; color: Look.primary }
    }
}
)";
        QQuickItem* item = makeFrom(sheet);
        ASSERT_NE(item, nullptr);
        save(render(item), QStringLiteral("shared-look-") + (dark ? QStringLiteral("dark") : QStringLiteral("light")));
    }
}

TEST_F(AppViewsTest, ABrandBadgeOfOneHundredHasARadiusOf26AndAMark80Wide) {
    QQuickItem* badge = makeFrom("import Quorvelle.Look\nBrandBadge { size: 100 }");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->property("radius").toDouble(), 26);
    const QList<QQuickItem*> children = badge->childItems();
    ASSERT_EQ(children.size(), 2);
    EXPECT_EQ(children[1]->implicitWidth(), 80);
    EXPECT_EQ(children[1]->property("tint").value<QColor>(), QColor(Qt::white));
}

TEST_F(AppViewsTest, FlowLayoutLitePlacesItsChildrenInRows) {
    QQuickItem* flow = makeFrom(R"(
import QtQuick
import Quorvelle.Look
import Quorvelle.Hud
Item {
    property alias narrow: narrow
    property alias open: open
    FlowLayoutLite {
        id: narrow
        width: 100
        spacing: 6
        Repeater { model: 3; Rectangle { implicitWidth: 40; implicitHeight: 20 } }
    }
    FlowLayoutLite {
        id: open
        spacing: 6
        Repeater { model: 3; Rectangle { implicitWidth: 40; implicitHeight: 20 } }
    }
}
)");
    ASSERT_NE(flow, nullptr);
    auto* narrow = flow->property("narrow").value<QQuickItem*>();
    auto* open = flow->property("open").value<QQuickItem*>();
    narrow->ensurePolished();
    open->ensurePolished();
    EXPECT_EQ(narrow->implicitHeight(), 46);
    QList<QPointF> places;
    for (QQuickItem* child : narrow->childItems()) {
        if (child->isVisible() && child->width() > 0)
            places << child->position();
    }
    EXPECT_EQ(places, (QList<QPointF>{{0, 0}, {46, 0}, {0, 26}}));
    EXPECT_EQ(open->width(), 380);
    EXPECT_EQ(open->implicitHeight(), 20);
}
