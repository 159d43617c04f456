#pragma once

#include "scratchpad/ScratchpadPad.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>
#include <QtCore/QVector>
#include <optional>

// The whole scratchpad: the tabs in display order and the selected one. Every document handed
// out by the operations below has 1 to 12 pads with unique ids and non-empty names, a selection
// that names one of them, and no modification time on an empty pad.
struct ScratchpadDocument {
    static constexpr int maximumPadCount = ScratchpadLimits::maximumPadCount;
    static constexpr int maximumNameLength = ScratchpadLimits::maximumNameLength;

    QVector<ScratchpadPad> pads;
    QUuid selectedID;

    bool operator==(const ScratchpadDocument&) const = default;

    static ScratchpadDocument initial(const QString& defaultName, const QUuid& id, const QString& text,
                                      std::optional<double> modifiedAt);
    ScratchpadDocument sanitized(const QString& defaultName) const;
    // The sanitized document the JSON bytes hold; none without bytes or when they do not decode.
    static std::optional<ScratchpadDocument> decoded(const std::optional<QByteArray>& data, const QString& defaultName);
    // Compact JSON with upper-case UUIDs.
    std::optional<QByteArray> encoded() const;

    std::optional<ScratchpadDocument> addingPad(const QString& defaultName, const QUuid& id) const;
    std::optional<ScratchpadDocument> selecting(const QUuid& id) const;
    std::optional<ScratchpadDocument> renaming(const QUuid& id, const QString& name) const;
    std::optional<ScratchpadDocument> removing(const QUuid& id) const;

    void updateSelectedText(const QString& text, double modifiedAt);
    void applyRetention(ScratchpadRetention retention, double now);

    const ScratchpadPad* pad(const QUuid& id) const;
    const ScratchpadPad* selectedPad() const { return pad(selectedID); }
    QStringList names() const;
};

// The upper-case 36-character form the file stores.
QString scratchpadUuidText(const QUuid& id);
