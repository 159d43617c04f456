#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <functional>
#include <optional>

// What other parts of the application provide to the panel's own sections. Each area fills in its
// part from its module; until then the tiles and rows that need it are left out (they are never
// shown without something behind them). Providers call notifyChanged() when what they report
// changes. Main thread only.
class PanelContentSources : public QObject {
    Q_OBJECT
public:
    static PanelContentSources& shared();

    // The shell: closes the status item's popover at once (animated, the island not kept).
    std::function<void()> closePopover;
    // Opens the settings window on the page the settings router holds.
    std::function<void()> openSettingsWindow;

    // Utilities: the tool a tile starts, by the tile's raw value ("screenshot").
    void provideToolStart(const QString& tile, std::function<void()> start);
    std::function<void()> toolStart(const QString& tile) const { return m_starts.value(tile); }
    // A tool page shown inside the section in place of the tiles, by the tile's raw value or
    // "recentCaptures". The page is a QML item with a signal closeRequested(), sent by its own
    // close control.
    void provideToolPage(const QString& page, const QUrl& view);
    QUrl toolPage(const QString& page) const { return m_pages.value(page); }
    // The screen recorder's state: whether it records, and the elapsed time as shown.
    struct RecorderStatus {
        bool isRecording = false;
        QString elapsedLabel;
    };
    std::function<RecorderStatus()> recorderStatus;

    // Quick controls.
    enum class DockPreviewBlock { missingAccessibility, missingScreenRecording, dockUnavailable };
    std::function<std::optional<DockPreviewBlock>()> dockPreviewBlockedReason;
    std::function<bool()> middleClickDragConflict;
    std::function<void()> refreshMiddleClickDragConflict;
    std::function<int()> shelfItemCount;
    std::function<void()> expandDockedShelf;

    // A quick toggle whose switch belongs to another area, by the toggle's raw value.
    struct Toggle {
        // The switch's state; none while it cannot be read (the row is then left out).
        std::function<std::optional<bool>()> state;
        std::function<void(bool on)> set;
        // Reads the state again; asked when the panel's list shows.
        std::function<void()> refresh;
    };
    void provideToggle(const QString& toggle, Toggle source);
    // Null when nobody lends the toggle.
    const Toggle* toggle(const QString& toggle) const;
    QStringList lentToggles() const { return m_toggles.keys(); }

    void notifyChanged() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();

private:
    QHash<QString, std::function<void()>> m_starts;
    QHash<QString, QUrl> m_pages;
    QHash<QString, Toggle> m_toggles;
};
