#include "commandbar/CommandBarOrder.h"
#include "commandbar/CommandBarSearch.h"

#include <gtest/gtest.h>

// A fixed catalog ranked for a set of queries with learned use, an alias, a pin and active rows: a
// changed weight or tier moves some of these top fives.
namespace {

constexpr double now = 1'800'000'000;

struct Row {
    const char16_t* id;
    const char16_t* title;
    const char16_t* keywords;
    bool active = false;
};

const Row catalogRows[] = {
    {u"action.openSettings", u"Open Settings", u"preferences options"},
    {u"settings.network", u"Network", u"wi-fi ethernet vpn"},
    {u"settings.display", u"Display", u"screen resolution brightness"},
    {u"toggle.wifi", u"Wi-Fi", u"wireless network", true},
    {u"toggle.bluetooth", u"Bluetooth", u"wireless devices"},
    {u"toggle.darkMode", u"Dark Mode", u"appearance theme night", true},
    {u"action.keepAwake", u"Keep Awake", u"caffeine sleep prevent"},
    {u"action.keepAwake.30", u"Keep Awake for 30 Minutes", u"caffeine sleep"},
    {u"action.screenshot", u"Take a Screenshot", u"capture screen picture"},
    {u"action.scrollingScreenshot", u"Scrolling Screenshot", u"capture long page"},
    {u"action.screenOCR", u"Copy Text from Screen", u"ocr recognize capture"},
    {u"action.colorPicker", u"Pick a Colour", u"color picker eyedropper"},
    {u"action.clipboardWindow", u"Clipboard History", u"paste copy"},
    {u"action.emptyTrash", u"Empty the Trash", u"bin delete"},
    {u"action.restart", u"Restart", u"reboot"},
    {u"action.lock", u"Lock Screen", u"lock away"},
    {u"app.firefox", u"Firefox", u"web browser internet"},
    {u"app.files", u"Files", u"nautilus folders"},
    {u"app.terminal", u"Terminal", u"console shell"},
    {u"app.settings", u"Settings", u"control center"},
    {u"app.safari", u"Safari Technology Preview", u"browser"},
    {u"app.wechat", u"微信", u"WeChat weixin wx"},
    {u"window.1", u"Firefox — Reopen closed tabs", u""},
    {u"menu.1.New Window", u"New Window", u"file"},
    {u"menu.2.Settings", u"Settings…", u"edit"},
    {u"file./home/u/report.pdf", u"report.pdf", u"documents"},
    {u"folder./home/u/Downloads", u"Downloads", u"folder"},
    {u"snippet.A1", u"Signature", u"email"},
    {u"emoji.1F600", u"Grinning Face", u"smile happy"},
    {u"answer.battery", u"Battery", u"power charge"},
    {u"link.B2", u"Search the Web", u"google"},
};

QList<CommandBarEntry> entries() {
    QList<CommandBarEntry> out;
    for (const Row& r : catalogRows) {
        CommandBarEntry::Fields f;
        f.id = QString::fromUtf16(r.id);
        f.title = QString::fromUtf16(r.title);
        f.keywords = QString::fromUtf16(r.keywords);
        f.isActive = r.active;
        f.countsUsage = !f.id.startsWith(u"window.") && !f.id.startsWith(u"menu.");
        out.append(CommandBarEntry(f));
    }
    return out;
}

QStringList topFive(const QList<CommandBarEntry>& rows, const CommandBarIndex& index, CommandBarRankingContext context,
                    const QString& query) {
    context.normalizedQuery = CommandBarSearch::normalized(query);
    QStringList ids;
    for (const int i : index.ranked(rows, query, context).mid(0, 5))
        ids.append(rows[i].id);
    return ids;
}

} // namespace

TEST(CommandBarGolden, TopFivePerQuery) {
    const QList<CommandBarEntry> rows = entries();
    CommandBarRankingContext context;
    context.now = now;
    for (int i = 0; i < 6; ++i)
        context.usage = CommandBarUsage::recording(context.usage, u"app.terminal"_qs, now - 3 * 86400);
    context.usage = CommandBarUsage::recording(context.usage, u"action.lock"_qs, now - 60);
    context.aliases.insert(u"app.files"_qs, u"fm"_qs);
    context.pins.insert(u"action.screenOCR"_qs);
    CommandBarIndex index;
    index.update(rows, context.aliases);

    const struct {
        const char16_t* query;
        QStringList top;
    } cases[] = {
        {u"set", {u"app.settings"_qs, u"menu.2.Settings"_qs, u"action.openSettings"_qs, u"action.screenshot"_qs, u"action.scrollingScreenshot"_qs}},
        {u"settings", {u"app.settings"_qs, u"menu.2.Settings"_qs, u"action.openSettings"_qs}},
        {u"wifi", {u"toggle.wifi"_qs, u"settings.network"_qs}},
        {u"wi-fi", {u"toggle.wifi"_qs, u"settings.network"_qs}},
        {u"wireless", {u"toggle.wifi"_qs, u"toggle.bluetooth"_qs}},
        {u"net", {u"settings.network"_qs, u"app.firefox"_qs, u"toggle.wifi"_qs}},
        {u"dark", {u"toggle.darkMode"_qs}},
        {u"night", {u"toggle.darkMode"_qs}},
        {u"keep", {u"action.keepAwake"_qs, u"action.keepAwake.30"_qs}},
        {u"keep awake 30", {u"action.keepAwake.30"_qs}},
        {u"awake", {u"action.keepAwake"_qs, u"action.keepAwake.30"_qs}},
        {u"scr", {u"action.scrollingScreenshot"_qs, u"action.screenOCR"_qs, u"action.lock"_qs, u"action.screenshot"_qs, u"settings.display"_qs}},
        {u"screenshot", {u"action.screenshot"_qs, u"action.scrollingScreenshot"_qs}},
        {u"scrnsht", {u"action.screenshot"_qs, u"action.scrollingScreenshot"_qs}},
        {u"capture", {u"action.screenOCR"_qs, u"action.screenshot"_qs, u"action.scrollingScreenshot"_qs}},
        {u"clip", {u"action.clipboardWindow"_qs}},
        {u"colour", {u"action.colorPicker"_qs}},
        {u"color", {u"action.colorPicker"_qs}},
        {u"fire", {u"app.firefox"_qs, u"window.1"_qs, u"menu.1.New Window"_qs}},
        {u"firefx", {u"app.firefox"_qs, u"window.1"_qs}},
        {u"firefox", {u"app.firefox"_qs, u"window.1"_qs}},
        {u"reopen", {u"window.1"_qs}},
        {u"fm", {u"app.files"_qs}},
        {u"files", {u"app.files"_qs, u"menu.1.New Window"_qs}},
        {u"term", {u"app.terminal"_qs}},
        {u"weixin", {u"app.wechat"_qs}},
        {u"wx", {u"app.wechat"_qs}},
        {u"微信", {u"app.wechat"_qs}},
        {u"lock", {u"action.lock"_qs}},
        {u"bat", {u"answer.battery"_qs}},
        {u"restart", {u"action.restart"_qs}},
        {u"trash", {u"action.emptyTrash"_qs}},
        {u"web", {u"link.B2"_qs, u"app.firefox"_qs}},
        {u"open", {u"action.openSettings"_qs, u"window.1"_qs}},
        {u"grin", {u"emoji.1F600"_qs}},
        {u"saf", {u"app.safari"_qs}},
    };
    for (const auto& c : cases) {
        const QString query = QString::fromUtf16(c.query);
        const QStringList top = topFive(rows, index, context, query);
        EXPECT_EQ(top, c.top) << query.toStdString() << ": " << top.join(u", "_qs).toStdString();
    }
}
