#include "core/text/SearchFolding.h"

#include <QtCore/QChar>
#include <QtCore/QList>

namespace SearchFolding {

QString folded(QStringView text) {
    QString narrowed;
    narrowed.reserve(text.size());
    const QList<uint> codePoints = text.toUcs4();
    for (const uint codePoint : codePoints) {
        const QChar::Decomposition tag = QChar::decompositionTag(codePoint);
        if (tag == QChar::Wide || tag == QChar::Narrow)
            narrowed += QChar::decomposition(codePoint);
        else
            narrowed += QStringView(QChar::fromUcs4(codePoint));
    }
    const QString decomposed = narrowed.toCaseFolded().normalized(QString::NormalizationForm_D);
    QString stripped;
    stripped.reserve(decomposed.size());
    for (const uint codePoint : decomposed.toUcs4()) {
        if (QChar::category(codePoint) != QChar::Mark_NonSpacing)
            stripped += QStringView(QChar::fromUcs4(codePoint));
    }
    return stripped.normalized(QString::NormalizationForm_C);
}

bool contains(QStringView text, QStringView part) { return folded(text).contains(folded(part)); }

} // namespace SearchFolding
