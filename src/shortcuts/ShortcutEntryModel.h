#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

// One entry of the Shortcuts page: a feature's single shortcut row, or a collapsible entry with
// a header (title, symbol, active or inactive, the number of shortcuts) over its rows. Made and
// kept up to date by ShortcutsSettingsModel; the view shows it.
class ShortcutEntryModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the Shortcuts page")
    Q_PROPERTY(bool collapsible READ collapsible NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString symbolName READ symbolName NOTIFY changed)
    Q_PROPERTY(bool isActive READ isActive NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)
    // The section anchor the header carries, or empty.
    Q_PROPERTY(QString sectionAnchor READ sectionAnchor NOTIFY changed)
    // A switch above the rows ("keyboardBrightness", "displayBrightness" or empty), its label, its
    // state, and the warning under it.
    Q_PROPERTY(QString switchKind READ switchKind NOTIFY changed)
    Q_PROPERTY(QString switchTitle READ switchTitle NOTIFY changed)
    Q_PROPERTY(bool switchOn READ switchOn NOTIFY changed)
    Q_PROPERTY(QString switchWarning READ switchWarning NOTIFY changed)
    // The rows a feature area draws above the role rows (the layout actions), or empty.
    Q_PROPERTY(QUrl leadingRows READ leadingRows NOTIFY changed)
    Q_PROPERTY(QList<QObject*> rows READ rows NOTIFY changed)

public:
    struct Content {
        bool collapsible = false;
        QString title;
        QString symbolName;
        bool isActive = false;
        QString statusText;
        int count = 0;
        QString sectionAnchor;
        QString switchKind;
        QString switchTitle;
        bool switchOn = false;
        QString switchWarning;
        QUrl leadingRows;
        QList<QObject*> rows;
        friend bool operator==(const Content&, const Content&) = default;
    };

    ShortcutEntryModel(QString key, std::function<void(bool)> expand, std::function<void(bool)> toggleSwitch,
                       QObject* parent = nullptr);

    // "<group>/<feature>", the entry's identity on the page.
    QString key() const { return m_key; }
    const Content& content() const { return m_content; }
    void setContent(Content content);
    void setExpandedState(bool expanded);

    bool collapsible() const { return m_content.collapsible; }
    QString title() const { return m_content.title; }
    QString symbolName() const { return m_content.symbolName; }
    bool isActive() const { return m_content.isActive; }
    QString statusText() const { return m_content.statusText; }
    int count() const { return m_content.count; }
    QString countText() const;
    bool expanded() const { return m_expanded; }
    // A click on the header.
    void setExpanded(bool expanded);
    QString sectionAnchor() const { return m_content.sectionAnchor; }
    QString switchKind() const { return m_content.switchKind; }
    QString switchTitle() const { return m_content.switchTitle; }
    bool switchOn() const { return m_content.switchOn; }
    QString switchWarning() const { return m_content.switchWarning; }
    QUrl leadingRows() const { return m_content.leadingRows; }
    QList<QObject*> rows() const { return m_content.rows; }

    // The page is gone: clicks do nothing any more.
    void detach();

    // The user flips the entry's switch.
    Q_INVOKABLE void toggleSwitch(bool on);

Q_SIGNALS:
    void changed();
    void expandedChanged();

private:
    QString m_key;
    std::function<void(bool)> m_expand;
    std::function<void(bool)> m_toggleSwitch;
    Content m_content;
    bool m_expanded = false;
};
