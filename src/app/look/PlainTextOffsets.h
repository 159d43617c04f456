#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

// Character offsets of a text as a reader counts them (one emoji or one accented letter is one),
// for views that publish positions in a text.
class PlainTextOffsets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // The characters from the start of `text` to the UTF-16 position `position`.
    Q_INVOKABLE static int characterOffset(const QString& text, int position);
};
