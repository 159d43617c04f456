#include "panel/PanelLayoutEditorModel.h"

#include "core/localization/AppFeatureTexts.h"
#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/localization/Strings.h"
#include "core/settings/DefaultsKey.h"
#include "panel/PanelLayout.h"
#include "panel/PanelReorderSupport.h"
#include "platform/Platform.h"
#include "platform/settings/UserDefaults.h"

#include <QtCore/QVariantMap>

namespace {

QString description(PanelSectionID section) {
    const AppLanguage language = L10n::shared().language();
    const GeneralSettingsStrings& texts = FeatureStrings::generalSettings(language);
    switch (section) {
    case PanelSectionID::keepAwake:
        return texts.sectionKeepAwake;
    case PanelSectionID::brightness:
        return texts.sectionDisplays;
    case PanelSectionID::mixer:
        return texts.sectionMixer;
    case PanelSectionID::system:
        return texts.sectionSystem;
    case PanelSectionID::network:
        return texts.sectionNetwork;
    case PanelSectionID::disk:
        return texts.sectionDisks;
    case PanelSectionID::power:
        return texts.sectionPower;
    case PanelSectionID::fanControl:
        return texts.sectionFanControl;
    case PanelSectionID::utilities:
        return texts.sectionUtilities;
    case PanelSectionID::controls:
        return texts.sectionControls;
    case PanelSectionID::toggles:
        return texts.sectionToggles;
    case PanelSectionID::wallpaper:
        return AppFeatureTexts::wallpaperPanelDescription(language);
    }
    return {};
}

} // namespace

PanelLayoutEditorModel::PanelLayoutEditorModel(QObject* parent)
    : PanelLayoutEditorModel(platform::Platform::shared().userDefaults(), parent) {}

PanelLayoutEditorModel::PanelLayoutEditorModel(platform::UserDefaults& defaults, QObject* parent)
    : QAbstractListModel(parent), m_defaults(defaults), m_order(PanelLayout::order(defaults)) {
    m_rows = editableOrder();
    connect(&defaults, &platform::UserDefaults::valuesChanged, this, [this](const QStringList& keys) {
        // Fan control switched on or off elsewhere brings the stored order back, so its row returns
        // in its stored place.
        if (keys.contains(DefaultsKey::panelShowFanControl))
            m_order = PanelLayout::order(m_defaults);
        refresh();
    });
    connect(&L10n::shared(), &L10n::languageChanged, this, [this] {
        if (!m_rows.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
        Q_EMIT changed();
    });
}

QList<PanelSectionID> PanelLayoutEditorModel::editableOrder() const {
    const bool showFanControl = PanelLayout::isShown(m_defaults, PanelSectionID::fanControl);
    const bool brightnessEnabled = m_defaults.boolValue(DefaultsKey::brightnessControlEnabled);
    QList<PanelSectionID> editable;
    for (PanelSectionID section : m_order) {
        if (!PanelLayout::isOffered(m_defaults, section))
            continue;
        if (section == PanelSectionID::fanControl && !showFanControl)
            continue;
        if (section == PanelSectionID::brightness && !brightnessEnabled)
            continue;
        editable.append(section);
    }
    return editable;
}

QList<PanelSectionID> PanelLayoutEditorModel::visibleSections() const {
    QList<PanelSectionID> visible;
    for (PanelSectionID section : editableOrder()) {
        if (PanelLayout::isVisibleInPanel(m_defaults, section))
            visible.append(section);
    }
    return visible;
}

std::optional<PanelSectionID> PanelLayoutEditorModel::previewSection() const {
    const QList<PanelSectionID> visible = visibleSections();
    for (const std::optional<PanelSectionID>& candidate : {m_hovered, m_selected}) {
        if (candidate && visible.contains(*candidate))
            return candidate;
    }
    if (visible.isEmpty())
        return std::nullopt;
    return visible.first();
}

QVariantList PanelLayoutEditorModel::miniatureTabs() const {
    const Strings& strings = L10n::shared().s();
    const std::optional<PanelSectionID> active = previewSection();
    QVariantList tabs;
    for (PanelSectionID section : visibleSections()) {
        tabs.append(QVariantMap{{QStringLiteral("id"), rawValue(section)},
                                {QStringLiteral("title"), title(section, strings)},
                                {QStringLiteral("symbolName"), symbolName(section)},
                                {QStringLiteral("active"), active == section}});
    }
    return tabs;
}

QString PanelLayoutEditorModel::previewSectionRaw() const {
    const std::optional<PanelSectionID> section = previewSection();
    return section ? rawValue(*section) : QString();
}

QString PanelLayoutEditorModel::hint() const {
    return FeatureStrings::generalSettings(L10n::shared().language()).panelReorderHint;
}

int PanelLayoutEditorModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PanelLayoutEditorModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const PanelSectionID section = m_rows.at(index.row());
    switch (role) {
    case IdRole:
        return rawValue(section);
    case TitleRole:
        return title(section, L10n::shared().s());
    case DescriptionRole:
        return description(section);
    case SymbolRole:
        return symbolName(section);
    case ActiveRole:
        return previewSection() == section;
    case HoveredRole:
        return m_hovered == section;
    case DraggingRole:
        return m_dragging == section;
    case ShowsSwitchRole:
        // Fan control is switched on and off on its own settings page.
        return section != PanelSectionID::fanControl;
    case ShownRole:
        return PanelLayout::isShown(m_defaults, section);
    case SwitchEnabledRole:
        // The last visible section cannot be switched off.
        return !PanelLayout::isShown(m_defaults, section) || visibleSections().size() > 1;
    case LastRole:
        return index.row() == m_rows.size() - 1;
    default:
        return {};
    }
}

QHash<int, QByteArray> PanelLayoutEditorModel::roleNames() const {
    return {{IdRole, "sectionId"},          {TitleRole, "title"},       {DescriptionRole, "description"},
            {SymbolRole, "symbolName"},     {ActiveRole, "isActive"},   {HoveredRole, "isHovered"},
            {DraggingRole, "isDragging"},   {ShowsSwitchRole, "showsSwitch"}, {ShownRole, "shown"},
            {SwitchEnabledRole, "switchEnabled"}, {LastRole, "isLast"}};
}

QStringList PanelLayoutEditorModel::rowIds() const {
    QStringList ids;
    for (PanelSectionID section : m_rows)
        ids.append(rawValue(section));
    return ids;
}

void PanelLayoutEditorModel::refresh() {
    const QList<PanelSectionID> rows = editableOrder();
    if (rows != m_rows) {
        QStringList after;
        for (PanelSectionID section : rows)
            after.append(rawValue(section));
        if (const auto move = PanelReorderSupport::singleMove(rowIds(), after)) {
            beginMoveRows({}, move->from, move->from, {}, move->to > move->from ? move->to + 1 : move->to);
            m_rows = rows;
            endMoveRows();
        } else {
            beginResetModel();
            m_rows = rows;
            endResetModel();
        }
    }
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
    Q_EMIT changed();
}

void PanelLayoutEditorModel::reload() {
    m_order = PanelLayout::order(m_defaults);
    refresh();
}

void PanelLayoutEditorModel::select(const QString& id) {
    if (const auto section = panelSectionFromRaw(id)) {
        m_selected = section;
        refresh();
    }
}

void PanelLayoutEditorModel::hover(const QString& id, bool entered) {
    const std::optional<PanelSectionID> section = panelSectionFromRaw(id);
    if (!section)
        return;
    if (entered)
        m_hovered = section;
    else if (m_hovered == section)
        m_hovered.reset();
    else
        return;
    refresh();
}

void PanelLayoutEditorModel::startDrag(const QString& id) {
    if (const auto section = panelSectionFromRaw(id)) {
        m_dragging = section;
        refresh();
    }
}

void PanelLayoutEditorModel::dragEntered(const QString& id) {
    const std::optional<PanelSectionID> target = panelSectionFromRaw(id);
    if (!m_dragging || !target)
        return;
    const auto moved = PanelReorderSupport::moved(m_order, *m_dragging, *target);
    if (!moved)
        return;
    m_order = *moved;
    PanelLayout::setOrder(m_defaults, m_order);
    refresh();
}

void PanelLayoutEditorModel::drop() {
    m_dragging.reset();
    PanelLayout::setOrder(m_defaults, m_order);
    refresh();
}

void PanelLayoutEditorModel::cancelDrag() {
    if (!m_dragging)
        return;
    m_dragging.reset();
    refresh();
}

void PanelLayoutEditorModel::setShown(const QString& id, bool shown) {
    const std::optional<PanelSectionID> section = panelSectionFromRaw(id);
    if (!section || PanelLayout::isShown(m_defaults, *section) == shown)
        return;
    // The last visible section stays on.
    if (!shown && visibleSections() == QList<PanelSectionID>{*section})
        return;
    PanelLayout::setShown(m_defaults, shown, *section);
    refresh();
}
