#pragma once

#include <QtQuick/QQuickItem>
#include <optional>

// Tells a view whether it is really on screen: itself and its ancestors visible, in a window that
// is shown and exposed (not minimised or covered). Triggers within one turn of the main queue give
// one check, and change() is emitted for the first check and then only when the answer changes.
// It takes no part in input: clicks pass through.
class WindowVisibilityReader : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit WindowVisibilityReader(QQuickItem* parent = nullptr);
    ~WindowVisibilityReader() override;

    // Schedules a check on the main queue (one per turn, however many requests).
    Q_INVOKABLE void reportVisibility();
    // Ends all reporting.
    Q_INVOKABLE void stop();

    // The answer of the last check that was reported.
    std::optional<bool> reported() const { return m_reported; }

Q_SIGNALS:
    void change(bool visible);

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindow(QQuickWindow* window);
    void check();

    QPointer<QQuickWindow> m_window;
    bool m_pending = false;
    bool m_stopped = false;
    std::optional<bool> m_reported;
};
