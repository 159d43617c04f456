#pragma once

#include <QtCore/QObject>
#include <QtCore/QTimer>

// Gives memory back once the application's windows are closed. A tray app is opened a few times
// a day; without this it would hold the scene graphs, glyph caches and compiled views of its
// windows all day. Watches every window of the process; a while after one hides, hidden windows
// release their scene graph's resources, and when none is left on screen the view engine drops
// unused components and the allocator returns its free pages to the system.
class ViewMemory : public QObject {
    Q_OBJECT
public:
    static constexpr int defaultSettleMs = 2000;

    // Watches the application's windows from now on.
    explicit ViewMemory(int settleMs = defaultSettleMs, QObject* parent = nullptr);
    ~ViewMemory() override;

    // The application's watcher, made on first call.
    static void install();
    // A window let go of a view: the installed watcher runs a pass a while from now.
    static void releaseSoon();

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    // A pass ran; `trimmed` when no window was on screen, so caches were trimmed as well.
    void released(bool trimmed);

private:
    void release();

    QTimer m_settle;
};
