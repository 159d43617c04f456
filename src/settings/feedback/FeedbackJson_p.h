#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QString>

// The request body is written member by member so that its members keep their declared order
// (QJsonObject sorts keys); strings are escaped by Qt's own writer.
namespace FeedbackJson {

inline QByteArray string(const QString& text) {
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

inline QByteArray member(const char* name, const QByteArray& value) {
    return '"' + QByteArray(name) + "\":" + value;
}

} // namespace FeedbackJson
