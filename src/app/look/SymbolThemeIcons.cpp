#include "app/look/SymbolThemeIcons.h"

#include "platform/desktop/AppIcons.h"

#include <QtCore/QHash>
#include <QtGui/QPainter>

namespace SymbolThemeIcons {

namespace {

const QHash<QString, QString>& table() {
    static const QHash<QString, QString> names{
        // The settings pages and their controls.
        {QStringLiteral("gearshape"), QStringLiteral("emblem-system")},
        {QStringLiteral("square.grid.2x2"), QStringLiteral("view-grid")},
        {QStringLiteral("bolt.fill"), QStringLiteral("thunderbolt")},
        {QStringLiteral("chart.line.uptrend.xyaxis"), QStringLiteral("power-profile-performance")},
        {QStringLiteral("computermouse"), QStringLiteral("input-mouse")},
        {QStringLiteral("rectangle.on.rectangle"), QStringLiteral("focus-windows")},
        {QStringLiteral("dock.rectangle"), QStringLiteral("focus-top-bar")},
        {QStringLiteral("dock.arrow.down.rectangle"), QStringLiteral("focus-top-bar")},
        {QStringLiteral("rectangle.3.group"), QStringLiteral("view-dual")},
        {QStringLiteral("xmark.rectangle"), QStringLiteral("window-close")},
        {QStringLiteral("shield.lefthalf.filled"), QStringLiteral("security-high")},
        {QStringLiteral("doc.on.clipboard"), QStringLiteral("edit-paste")},
        {QStringLiteral("filemenu.and.selection"), QStringLiteral("system-file-manager")},
        {QStringLiteral("tray.full"), QStringLiteral("folder-drag-accept")},
        {QStringLiteral("photo.on.rectangle"), QStringLiteral("image-x-generic")},
        {QStringLiteral("photo.on.rectangle.angled"), QStringLiteral("image-x-generic")},
        {QStringLiteral("arrow.down.app"), QStringLiteral("software-update-available")},
        {QStringLiteral("sparkles"), QStringLiteral("edit-clear-all")},
        {QStringLiteral("shippingbox"), QStringLiteral("package-x-generic")},
        {QStringLiteral("trash"), QStringLiteral("user-trash")},
        {QStringLiteral("xmark.octagon"), QStringLiteral("process-stop")},
        {QStringLiteral("network"), QStringLiteral("network-workgroup")},
        {QStringLiteral("macbook"), QStringLiteral("computer")},
        {QStringLiteral("command"), QStringLiteral("preferences-desktop-keyboard-shortcuts")},
        {QStringLiteral("wand.and.rays"), QStringLiteral("applications-utilities")},
        {QStringLiteral("camera.viewfinder"), QStringLiteral("applets-screenshooter")},
        {QStringLiteral("link"), QStringLiteral("insert-link")},
        {QStringLiteral("keyboard"), QStringLiteral("input-keyboard")},
        {QStringLiteral("capslock"), QStringLiteral("input-keyboard")},
        {QStringLiteral("option"), QStringLiteral("input-keyboard")},
        {QStringLiteral("control"), QStringLiteral("input-keyboard")},
        {QStringLiteral("shift"), QStringLiteral("input-keyboard")},
        {QStringLiteral("text.append"), QStringLiteral("insert-text")},
        {QStringLiteral("circle.grid.cross"), QStringLiteral("view-app-grid")},
        {QStringLiteral("wrench.and.screwdriver"), QStringLiteral("preferences-other")},
        {QStringLiteral("info.circle"), QStringLiteral("help-about")},
        {QStringLiteral("heart.fill"), QStringLiteral("emblem-favorite")},
        {QStringLiteral("menubar.rectangle"), QStringLiteral("focus-top-bar")},
        {QStringLiteral("chevron.backward"), QStringLiteral("go-previous")},
        {QStringLiteral("chevron.forward"), QStringLiteral("go-next")},
        {QStringLiteral("chevron.right"), QStringLiteral("pan-end")},
        {QStringLiteral("chevron.down"), QStringLiteral("pan-down")},
        {QStringLiteral("magnifyingglass"), QStringLiteral("system-search")},
        {QStringLiteral("xmark.circle.fill"), QStringLiteral("edit-clear")},
        // The process and port pages.
        {QStringLiteral("arrow.clockwise"), QStringLiteral("view-refresh")},
        {QStringLiteral("ellipsis"), QStringLiteral("view-more-horizontal")},
        {QStringLiteral("chevron.up"), QStringLiteral("pan-up")},
        {QStringLiteral("network.slash"), QStringLiteral("network-offline")},
        // The application's own pages and the feedback form.
        {QStringLiteral("laptopcomputer"), QStringLiteral("computer")},
        {QStringLiteral("globe"), QStringLiteral("preferences-desktop-locale")},
        {QStringLiteral("square.and.arrow.up"), QStringLiteral("document-save")},
        {QStringLiteral("square.and.arrow.down"), QStringLiteral("document-open")},
        {QStringLiteral("lock.slash"), QStringLiteral("changes-allow")},
        {QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("dialog-warning")},
        {QStringLiteral("eye"), QStringLiteral("view-reveal")},
        {QStringLiteral("text.alignleft"), QStringLiteral("format-justify-left")},
        {QStringLiteral("hand.raised"), QStringLiteral("security-high")},
        // The feature hub and the onboarding wizard.
        {QStringLiteral("arrow.clockwise.circle.fill"), QStringLiteral("view-refresh")},
        {QStringLiteral("battery.75percent"), QStringLiteral("battery-level-70")},
        {QStringLiteral("gauge.with.dots.needle.50percent"), QStringLiteral("power-profile-balanced")},
        {QStringLiteral("hand.point.up.left"), QStringLiteral("input-touchpad")},
        {QStringLiteral("key.horizontal.fill"), QStringLiteral("dialog-password")},
        {QStringLiteral("leaf"), QStringLiteral("power-profile-power-saver")},
        {QStringLiteral("macwindow.on.rectangle"), QStringLiteral("focus-windows")},
        {QStringLiteral("menubar.arrow.up.rectangle"), QStringLiteral("focus-top-bar")},
        {QStringLiteral("sparkles.rectangle.stack"), QStringLiteral("preferences-desktop-apps")},
        {QStringLiteral("speaker.wave.2.fill"), QStringLiteral("audio-volume-high")},
        {QStringLiteral("star.fill"), QStringLiteral("starred")},
        // The features.
        {QStringLiteral("arrow.down.circle"), QStringLiteral("folder-download")},
        {QStringLiteral("arrow.left.arrow.right"), QStringLiteral("network-transmit-receive")},
        {QStringLiteral("arrow.triangle.swap"), QStringLiteral("view-refresh")},
        {QStringLiteral("arrow.up.arrow.down"), QStringLiteral("view-sort-ascending")},
        {QStringLiteral("arrow.up.left.and.arrow.down.right"), QStringLiteral("view-fullscreen")},
        {QStringLiteral("battery.25percent"), QStringLiteral("battery")},
        {QStringLiteral("bell"), QStringLiteral("preferences-system-notifications")},
        {QStringLiteral("bubbles.and.sparkles"), QStringLiteral("edit-clear-all")},
        {QStringLiteral("button.programmable"), QStringLiteral("input-mouse")},
        {QStringLiteral("cable.connector"), QStringLiteral("drive-harddisk-usb")},
        {QStringLiteral("calendar"), QStringLiteral("x-office-calendar")},
        {QStringLiteral("cpu"), QStringLiteral("preferences-system-details")},
        {QStringLiteral("cursorarrow.and.square.on.square.dashed"), QStringLiteral("focus-windows")},
        {QStringLiteral("cursorarrow.click"), QStringLiteral("input-mouse")},
        {QStringLiteral("cursorarrow.motionlines"), QStringLiteral("input-mouse")},
        {QStringLiteral("cursorarrow.rays"), QStringLiteral("input-mouse")},
        {QStringLiteral("display.2"), QStringLiteral("video-joined-displays")},
        {QStringLiteral("doc.plaintext"), QStringLiteral("text-x-generic")},
        {QStringLiteral("externaldrive.badge.plus"), QStringLiteral("drive-removable-media")},
        {QStringLiteral("eyedropper"), QStringLiteral("color-select")},
        {QStringLiteral("fanblades.fill"), QStringLiteral("weather-windy")},
        {QStringLiteral("hand.draw"), QStringLiteral("input-touchpad")},
        {QStringLiteral("hand.tap"), QStringLiteral("input-touchpad")},
        {QStringLiteral("hifispeaker"), QStringLiteral("audio-speakers")},
        {QStringLiteral("internaldrive"), QStringLiteral("drive-harddisk")},
        {QStringLiteral("list.bullet"), QStringLiteral("view-list-bullet")},
        {QStringLiteral("list.number"), QStringLiteral("view-list-ordered")},
        {QStringLiteral("memorychip"), QStringLiteral("media-flash")},
        {QStringLiteral("mic.slash"), QStringLiteral("microphone-disabled")},
        {QStringLiteral("moon.zzz.fill"), QStringLiteral("weather-clear-night")},
        {QStringLiteral("music.note"), QStringLiteral("emblem-music")},
        {QStringLiteral("note.text"), QStringLiteral("accessories-text-editor")},
        {QStringLiteral("pencil"), QStringLiteral("document-edit")},
        {QStringLiteral("quote.bubble"), QStringLiteral("chat-message-new")},
        {QStringLiteral("record.circle"), QStringLiteral("media-record")},
        {QStringLiteral("rectangle.connected.to.line.below"), QStringLiteral("video-single-display")},
        {QStringLiteral("rule"), QStringLiteral("format-justify-fill")},
        {QStringLiteral("scissors"), QStringLiteral("edit-cut")},
        {QStringLiteral("slider.horizontal.3"), QStringLiteral("multimedia-volume-control")},
        {QStringLiteral("sun.max.fill"), QStringLiteral("display-brightness")},
        {QStringLiteral("text.viewfinder"), QStringLiteral("insert-text")},
        {QStringLiteral("timer"), QStringLiteral("alarm")},
        // Keep awake's options and conditions.
        {QStringLiteral("display"), QStringLiteral("video-display")},
        {QStringLiteral("powerplug.fill"), QStringLiteral("ac-adapter")},
        {QStringLiteral("app.fill"), QStringLiteral("view-app-grid")},
        {QStringLiteral("lock.fill"), QStringLiteral("system-lock-screen")},
        {QStringLiteral("play.circle"), QStringLiteral("media-playback-start")},
        {QStringLiteral("sun.min"), QStringLiteral("display-brightness")},
        {QStringLiteral("cursorarrow.click.2"), QStringLiteral("input-mouse")},
        {QStringLiteral("dot.radiowaves.left.and.right"), QStringLiteral("bluetooth-active")},
        {QStringLiteral("togglepower"), QStringLiteral("system-shutdown")},
        {QStringLiteral("wave.3.right.circle"), QStringLiteral("network-wireless")},
        {QStringLiteral("waveform"), QStringLiteral("audio-x-generic")},
        {QStringLiteral("web.camera"), QStringLiteral("camera-web")},
        // The scratchpad's panel.
        {QStringLiteral("pin"), QStringLiteral("view-pin")},
        {QStringLiteral("pin.fill"), QStringLiteral("view-pin")},
        {QStringLiteral("xmark"), QStringLiteral("window-close")},
        {QStringLiteral("doc.on.doc"), QStringLiteral("edit-copy")},
        {QStringLiteral("exclamationmark.triangle"), QStringLiteral("dialog-warning")},
        // The panel's utilities, quick controls and quick toggles.
        {QStringLiteral("sparkle"), QStringLiteral("edit-clear-all")},
        {QStringLiteral("stop.circle"), QStringLiteral("media-playback-stop")},
        {QStringLiteral("clock.arrow.circlepath"), QStringLiteral("document-open-recent")},
        {QStringLiteral("eye.slash"), QStringLiteral("view-conceal")},
        {QStringLiteral("eject.fill"), QStringLiteral("media-eject")},
        {QStringLiteral("desktopcomputer"), QStringLiteral("user-desktop")},
        {QStringLiteral("sparkles.tv"), QStringLiteral("preferences-desktop-screensaver")},
    };
    return names;
}

} // namespace

std::optional<QString> themeName(const QString& symbol) {
    const auto found = table().constFind(symbol);
    if (found == table().constEnd())
        return std::nullopt;
    return *found;
}

QImage tinted(const QString& symbol, QSize pixels, const QColor& color) {
    const auto name = themeName(symbol);
    if (!name || pixels.isEmpty())
        return {};
    const int side = std::max(pixels.width(), pixels.height());
    QImage icon = platform::AppIcons::image(*name + QStringLiteral("-symbolic"), side);
    if (icon.isNull())
        return {};
    QImage image = icon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    painter.end();
    return image.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace SymbolThemeIcons
