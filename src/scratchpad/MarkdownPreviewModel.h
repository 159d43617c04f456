#pragma once

#include "scratchpad/ScratchpadMarkdownBlock.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include <QtQuick/QQuickTextDocument>
class QUrl;

// Fills a read-only QML TextEdit's document with the preview of a Markdown text, and opens the
// links clicked in it. The document is rebuilt only when the blocks or colours change, so the
// selection and scroll position survive any other update.
class MarkdownPreviewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString markdown READ markdown WRITE setMarkdown NOTIFY markdownChanged)
    Q_PROPERTY(QQuickTextDocument* document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(QColor labelColor MEMBER m_label WRITE setLabelColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondaryColor MEMBER m_secondary WRITE setSecondaryColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor accentColor MEMBER m_accent WRITE setAccentColor NOTIFY colorsChanged)
    Q_PROPERTY(int renders READ renders NOTIFY rendered)

public:
    explicit MarkdownPreviewModel(QObject* parent = nullptr);

    QString markdown() const { return m_markdown; }
    void setMarkdown(const QString& markdown);
    QQuickTextDocument* document() const { return m_document; }
    void setDocument(QQuickTextDocument* document);
    void setLabelColor(const QColor& color);
    void setSecondaryColor(const QColor& color);
    void setAccentColor(const QColor& color);
    int renders() const { return m_renders; }

    // Opens web and mail links with the desktop's handler; anything else is left alone.
    Q_INVOKABLE bool openLink(const QString& link);

    // How links are opened; the desktop's handler by default.
    static void setLinkOpener(std::function<bool(const QUrl&)> opener);

Q_SIGNALS:
    void markdownChanged();
    void documentChanged();
    void colorsChanged();
    void rendered();

private:
    void refresh(bool force);

    QString m_markdown;
    QPointer<QQuickTextDocument> m_document;
    QColor m_label{Qt::black};
    QColor m_secondary{Qt::gray};
    QColor m_accent{Qt::blue};
    QVector<ScratchpadMarkdownBlock> m_shown;
    bool m_hasShown = false;
    int m_renders = 0;
};
