#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// What the shared blocks of settings pages (rows, cards, picker rows, disclosure rows) decide
// and say: the layout of picker rows in the width they get, the indent under a row, and the
// words a disclosure row gives screen readers, in the current language.
class SettingsBlocks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double textInset READ textInset CONSTANT)
    Q_PROPERTY(double disclosureIndent READ disclosureIndent CONSTANT)
    Q_PROPERTY(QString disclosureExpanded READ disclosureExpanded NOTIFY textsChanged)
    Q_PROPERTY(QString disclosureCollapsed READ disclosureCollapsed NOTIFY textsChanged)
public:
    enum ChoiceLayout { SegmentedBeside, SegmentedBelow, MenuBelow };
    Q_ENUM(ChoiceLayout)
    enum MenuLayout { MenuBeside, MenuBelowIndented, MenuBelowFlush };
    Q_ENUM(MenuLayout)

    explicit SettingsBlocks(QObject* parent = nullptr);
    static SettingsBlocks* create(QQmlEngine*, QJSEngine*) { return new SettingsBlocks; }

    double textInset() const;
    double disclosureIndent() const { return 25; }
    QString disclosureExpanded() const;
    QString disclosureCollapsed() const;

    Q_INVOKABLE int choiceLayout(double available, double titleWidth, double segmentedWidth) const;
    Q_INVOKABLE int menuLayout(double available, double titleWidth, double menuWidth) const;

Q_SIGNALS:
    void textsChanged();
};
