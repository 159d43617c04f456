#include "scratchpad/MarkdownPreviewModel.h"

#include "scratchpad/MarkdownPreview.h"

#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>
#include <QtGui/QTextDocument>
#include <QtQuick/QQuickTextDocument>

namespace {
std::function<bool(const QUrl&)> g_opener;
} // namespace

MarkdownPreviewModel::MarkdownPreviewModel(QObject* parent) : QObject(parent) {}

void MarkdownPreviewModel::setLinkOpener(std::function<bool(const QUrl&)> opener) { g_opener = std::move(opener); }

void MarkdownPreviewModel::setMarkdown(const QString& markdown) {
    if (m_markdown == markdown)
        return;
    m_markdown = markdown;
    Q_EMIT markdownChanged();
    refresh(false);
}

void MarkdownPreviewModel::setDocument(QQuickTextDocument* document) {
    if (m_document == document)
        return;
    m_document = document;
    Q_EMIT documentChanged();
    refresh(true);
}

void MarkdownPreviewModel::setLabelColor(const QColor& color) {
    if (m_label == color)
        return;
    m_label = color;
    Q_EMIT colorsChanged();
    refresh(true);
}

void MarkdownPreviewModel::setSecondaryColor(const QColor& color) {
    if (m_secondary == color)
        return;
    m_secondary = color;
    Q_EMIT colorsChanged();
    refresh(true);
}

void MarkdownPreviewModel::setAccentColor(const QColor& color) {
    if (m_accent == color)
        return;
    m_accent = color;
    Q_EMIT colorsChanged();
    refresh(true);
}

void MarkdownPreviewModel::refresh(bool force) {
    if (!m_document || !m_document->textDocument())
        return;
    QVector<ScratchpadMarkdownBlock> blocks = ScratchpadSupport::markdownPreview(m_markdown);
    if (!force && m_hasShown && blocks == m_shown)
        return;
    MarkdownPreview::render(blocks, *m_document->textDocument(), {m_label, m_secondary, m_accent},
                            QGuiApplication::font());
    m_shown = std::move(blocks);
    m_hasShown = true;
    ++m_renders;
    Q_EMIT rendered();
}

bool MarkdownPreviewModel::openLink(const QString& link) {
    const QUrl url(link);
    if (!MarkdownPreview::opensLink(url))
        return false;
    return g_opener ? g_opener(url) : QDesktopServices::openUrl(url);
}
