#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

class L10n;

// The menu-bar section of the General page's tools: how the panel opens, its layout editor, and
// the way back for an icon the menu bar hides.
class MenuBarSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString intro READ intro NOTIFY textsChanged)
    Q_PROPERTY(QString iconMissingTitle READ iconMissingTitle NOTIFY textsChanged)
    Q_PROPERTY(QString iconMissingCaption READ iconMissingCaption NOTIFY textsChanged)
    Q_PROPERTY(QString showIconTitle READ showIconTitle NOTIFY textsChanged)
public:
    // Over the shared language and the shell's status item (the view makes it so).
    explicit MenuBarSettingsModel(QObject* parent = nullptr);
    MenuBarSettingsModel(L10n& l10n, std::function<void()> reshowStatusItem, QObject* parent = nullptr);

    QString intro() const;
    QString iconMissingTitle() const;
    QString iconMissingCaption() const;
    QString showIconTitle() const;

    Q_INVOKABLE void showIcon();

Q_SIGNALS:
    void textsChanged();

private:
    L10n& m_l10n;
    std::function<void()> m_reshowStatusItem;
};
