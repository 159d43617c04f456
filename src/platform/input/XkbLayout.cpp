#include "platform/input/XkbLayout.h"

#include "platform/input/VirtualKeyCodes.h"

#include <QtCore/QSet>
#include <xkbcommon/xkbcommon.h>

namespace platform {

namespace {
struct StateDeleter {
    void operator()(xkb_state* s) const { xkb_state_unref(s); }
};
} // namespace

XkbLayout::XkbLayout(xkb_keymap* keymap, quint32 group, QString id, QString name)
    : m_keymap(xkb_keymap_ref(keymap)), m_group(group), m_id(std::move(id)), m_name(std::move(name)) {}

XkbLayout::~XkbLayout() { xkb_keymap_unref(m_keymap); }

std::shared_ptr<const XkbLayout> XkbLayout::fromNames(const QString& layouts, const QString& variants, quint32 group) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!context)
        return nullptr;
    const QByteArray layoutBytes = layouts.toUtf8();
    const QByteArray variantBytes = variants.toUtf8();
    xkb_rule_names names{};
    names.rules = "evdev";
    names.model = "pc105";
    names.layout = layoutBytes.constData();
    names.variant = variantBytes.constData();
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    xkb_context_unref(context);
    if (!keymap)
        return nullptr;
    std::shared_ptr<const XkbLayout> result;
    if (group < xkb_keymap_num_layouts(keymap)) {
        const QStringList ids = layouts.split(u',');
        const QStringList variantList = variants.split(u',');
        QString id = ids.value(static_cast<qsizetype>(group)).trimmed();
        const QString variant = variantList.value(static_cast<qsizetype>(group)).trimmed();
        if (!variant.isEmpty())
            id += u'(' + variant + u')';
        result = std::make_shared<XkbLayout>(keymap, group, id, QString::fromUtf8(xkb_keymap_layout_get_name(keymap, group)));
    }
    xkb_keymap_unref(keymap);
    return result;
}

std::shared_ptr<const XkbLayout> XkbLayout::withGroup(quint32 group, QString id, QString name) const {
    if (group >= groupCount())
        return nullptr;
    return std::make_shared<XkbLayout>(m_keymap, group, std::move(id), std::move(name));
}

quint32 XkbLayout::groupCount() const { return xkb_keymap_num_layouts(m_keymap); }

QString XkbLayout::groupName(quint32 group) const {
    const char* name = xkb_keymap_layout_get_name(m_keymap, group);
    return name ? QString::fromUtf8(name) : QString();
}

QString XkbLayout::text(qint64 virtualKeyCode, bool command, bool shift, bool capsLock) const {
    const auto evdev = VirtualKeyCodes::evdevCode(virtualKeyCode);
    if (!evdev)
        return {};
    std::unique_ptr<xkb_state, StateDeleter> state(xkb_state_new(m_keymap));
    if (!state)
        return {};
    xkb_mod_mask_t depressed = 0;
    xkb_mod_mask_t locked = 0;
    const auto maskOf = [this](const char* name) -> xkb_mod_mask_t {
        const xkb_mod_index_t index = xkb_keymap_mod_get_index(m_keymap, name);
        return index == XKB_MOD_INVALID ? 0 : (1u << index);
    };
    if (command)
        depressed |= maskOf(XKB_MOD_NAME_LOGO);
    if (shift)
        depressed |= maskOf(XKB_MOD_NAME_SHIFT);
    if (capsLock)
        locked |= maskOf(XKB_MOD_NAME_CAPS);
    xkb_state_update_mask(state.get(), depressed, 0, locked, 0, 0, m_group);
    char buffer[32];
    const int length = xkb_state_key_get_utf8(state.get(), *evdev + VirtualKeyCodes::x11Offset, buffer, sizeof buffer);
    if (length <= 0 || length >= static_cast<int>(sizeof buffer))
        return {};
    return QString::fromUtf8(buffer, length);
}

std::optional<qint64> XkbLayout::virtualKeyCode(QStringView keysymName) const {
    const QByteArray name = keysymName.toUtf8();
    xkb_keysym_t wanted = xkb_keysym_from_name(name.constData(), XKB_KEYSYM_NO_FLAGS);
    if (wanted == XKB_KEY_NoSymbol)
        wanted = xkb_keysym_from_name(name.constData(), XKB_KEYSYM_CASE_INSENSITIVE);
    if (wanted == XKB_KEY_NoSymbol)
        return std::nullopt;
    const xkb_keycode_t first = xkb_keymap_min_keycode(m_keymap);
    const xkb_keycode_t last = xkb_keymap_max_keycode(m_keymap);
    // Lowest level first: "h" is the H key, not some key that gives h only with AltGr.
    for (xkb_level_index_t level = 0; level < 4; ++level) {
        for (xkb_keycode_t keycode = first; keycode <= last; ++keycode) {
            if (keycode < VirtualKeyCodes::x11Offset)
                continue;
            const xkb_keysym_t* syms = nullptr;
            const int count = xkb_keymap_key_get_syms_by_level(m_keymap, keycode, m_group, level, &syms);
            for (int i = 0; i < count; ++i) {
                if (syms[i] != wanted)
                    continue;
                if (auto code = VirtualKeyCodes::virtualKeyCode(keycode - VirtualKeyCodes::x11Offset))
                    return code;
            }
        }
    }
    return std::nullopt;
}

bool XkbLayout::isAsciiCapable() const {
    QSet<xkb_keysym_t> letters;
    const xkb_keycode_t first = xkb_keymap_min_keycode(m_keymap);
    const xkb_keycode_t last = xkb_keymap_max_keycode(m_keymap);
    for (xkb_keycode_t keycode = first; keycode <= last; ++keycode) {
        const xkb_keysym_t* syms = nullptr;
        const int count = xkb_keymap_key_get_syms_by_level(m_keymap, keycode, m_group, 0, &syms);
        for (int i = 0; i < count; ++i) {
            if (syms[i] >= XKB_KEY_a && syms[i] <= XKB_KEY_z)
                letters.insert(syms[i]);
        }
    }
    return letters.size() == 26;
}

} // namespace platform
