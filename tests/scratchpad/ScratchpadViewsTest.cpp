#include "TestEnvironment.h"
#include "ViewTestSupport.h"
#include "core/features/AppFeature.h"
#include "core/settings/DefaultsKey.h"
#include "core/settings/DefaultsTable.h"
#include "platform/Platform.h"
#include "platform/core/PrivateFileStore.h"
#include "platform/core/SimClock.h"
#include "platform/desktop/SimSystemKeybindings.h"
#include "platform/input/SimGlobalHotkeys.h"
#include "platform/pasteboard/GeneralPasteboardAccess.h"
#include "platform/pasteboard/SimPasteboard.h"
#include "platform/settings/SimUserDefaults.h"
#include "platform/ui/SimDialogService.h"
#include "scratchpad/MarkdownPreview.h"
#include "scratchpad/MarkdownPreviewModel.h"
#include "scratchpad/ScratchpadService.h"
#include "scratchpad/ScratchpadSettingsModel.h"
#include "scratchpad/ScratchpadViewModel.h"
#include "scratchpad/ScratchpadViews.h"
#include "shortcuts/SystemShortcutTakeover.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtQuick/QQuickTextDocument>
#include <QtTest/QSignalSpy>

using testsupport::itemNamed;

namespace {

const QString richText = QStringLiteral(
    "## Plan for **Friday**\n\nCall *Ana* about the `build`, see [the notes](https://example.com/notes).\n\n"
    "- groceries\n- ~~bank~~\n  1. rent\n  2. power\n\n> Keep it short.\n> > Really.\n\n"
    "```\nmake -j4\nctest\n```\n\n| day | task |\n|---|---|\n| Mon | docs |\n\n---\n\nThe end.");

class ScratchpadViewsTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        simulated().useUserDefaults(&settings);
        simulated().useGlobalHotkeys(&hotkeys);
        settings.registerDefaults(Defaults::registeredDefaults());
        for (const QString& key : {DefaultsKey::scratchpadBackgroundOpacity, DefaultsKey::scratchpadRetention})
            settings.removeValue(key);
        const std::optional<QString> folder = platform::PrivateFileStore::containerURL();
        service = std::make_unique<ScratchpadService>(ScratchpadService::Services{
            settings, clock, access, dialogs, folder, folder, [] { return true; }, {}, {}, &hotkeys, &takeover});
        ASSERT_TRUE(service->loadForEmbedding());
    }

    void TearDown() override {
        window.reset();
        ViewTest::TearDown();
    }

    QQuickItem* makeCard() {
        return makeView(ScratchpadViews::url(QStringLiteral("ScratchpadView")),
                        {{QStringLiteral("model"), QVariant::fromValue(new ScratchpadViewModel(*service, settings, &owner))}},
                        &owner);
    }

    void show(QQuickItem* item, double width, double height) {
        window = viewtest::showInWindow(*item, width, controller->isDark());
        item->setHeight(height);
        window->resize(int(width) + 24, int(height) + 24);
        viewtest::layOut(*window);
    }

    void save(const QString& name) {
        viewtest::layOut(*window);
        viewtest::saveRender(window->grabWindow(), QStringLiteral(QUORVELLE_RENDER_DIR), name);
    }

    // Views reach shared services (the shortcut take-over) that keep the platform and settings
    // they were first made with: one of each for the whole run.
    static platform::Platform& simulated() {
        static platform::Platform p{platform::Platform::Mode::Simulated};
        return p;
    }
    static platform::SimUserDefaults& sharedSettings() {
        static platform::SimUserDefaults d;
        return d;
    }
    static platform::SimGlobalHotkeys& sharedHotkeys() {
        static platform::SimGlobalHotkeys h;
        return h;
    }

    platform::SimUserDefaults& settings = sharedSettings();
    platform::SimClock clock;
    platform::SimPasteboard board;
    platform::GeneralPasteboardAccess access{board};
    platform::SimDialogService dialogs;
    platform::SimGlobalHotkeys& hotkeys = sharedHotkeys();
    platform::SimSystemKeybindings table;
    SystemShortcutTakeover takeover{settings, table, nullptr, clock};
    std::unique_ptr<ScratchpadService> service;
    QObject owner;
    std::unique_ptr<QQuickWindow> window;
};

} // namespace

TEST_F(ScratchpadViewsTest, EveryViewLoadsWithoutWarnings) {
    EXPECT_NE(makeCard(), nullptr);
    EXPECT_NE(makeView(ScratchpadViews::url(QStringLiteral("ScratchpadSettingsSection")),
                       {{QStringLiteral("model"), QVariant::fromValue(new ScratchpadSettingsModel(*service, settings, &owner))}},
                       &owner),
              nullptr);
}

TEST_F(ScratchpadViewsTest, TheCardInLightAndDark) {
    for (int n = 0; n < 11; ++n)
        service->createPad(QStringLiteral("Scratchpad"));
    service->renamePad(service->pads()[2].id, QStringLiteral("A rather long name for a tab"));
    service->selectPad(service->pads()[0].id);
    service->setText(richText);
    for (const bool dark : {false, true}) {
        setDark(dark);
        const QString suffix = dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        QQuickItem* card = makeCard();
        ASSERT_NE(card, nullptr);
        show(card, 380, 300);
        EXPECT_FALSE(itemNamed(card, QStringLiteral("newPadButton"))->isEnabled()) << "twelve tabs";
        save(QStringLiteral("scratchpad-editor") + suffix);
        service->togglePreview();
        show(card, 420, 520);
        save(QStringLiteral("scratchpad-preview") + suffix);
        service->togglePreview();
        window.reset();
    }
    service->selectPad(service->pads()[1].id);
    QQuickItem* card = makeCard();
    show(card, 380, 300);
    EXPECT_TRUE(itemNamed(card, QStringLiteral("placeholder"))->isVisible());
    EXPECT_FALSE(itemNamed(card, QStringLiteral("footer"))->isEnabled());
    save(QStringLiteral("scratchpad-empty"));
}

TEST_F(ScratchpadViewsTest, ClosingATabWithTextAsksFirst) {
    service->createPad(QStringLiteral("Scratchpad"));
    service->setText(QStringLiteral("keep me?"));
    ScratchpadViewModel model(*service, settings);
    model.requestCloseSelected();
    EXPECT_EQ(model.dialog(), QStringLiteral("close"));
    EXPECT_EQ(model.dialogMessage(), QStringLiteral("Delete \u201CScratchpad 2\u201D and everything in it?"));
    EXPECT_TRUE(service->modalInteractionActive());
    EXPECT_EQ(service->pads().size(), 2);
    model.dismissDialog();
    EXPECT_FALSE(service->modalInteractionActive());
    EXPECT_EQ(service->pads().size(), 2);

    model.requestCloseSelected();
    model.confirmDialog();
    EXPECT_EQ(service->pads().size(), 1);
    EXPECT_EQ(model.dialog(), QString());
    model.requestCloseSelected();
    EXPECT_EQ(model.dialog(), QString()) << "the last tab is never closed";

    service->createPad(QStringLiteral("Scratchpad"));
    model.requestCloseSelected();
    EXPECT_EQ(service->pads().size(), 1) << "an empty tab closes at once";

    model.openRenameSelected();
    model.setProperty("renameDraft", QStringLiteral("  Shopping \n list "));
    model.confirmDialog();
    EXPECT_EQ(service->selectedPadName(), QStringLiteral("Shopping list"));
    EXPECT_FALSE(service->modalInteractionActive());
}

TEST_F(ScratchpadViewsTest, ModelTextsFollowTheState) {
    ScratchpadViewModel model(*service, settings);
    EXPECT_EQ(model.newPadHelp(), QStringLiteral("New scratchpad"));
    for (int n = 0; n < 11; ++n)
        service->createPad(QStringLiteral("Scratchpad"));
    EXPECT_EQ(model.newPadHelp(), QStringLiteral("You can keep up to 12 scratchpads"));
    const struct {
        QVariant stored;
        double shown;
    } opacities[] = {{1.7, 1}, {-0.3, 0}, {std::nan(""), 1}, {0.4, 0.4}, {QVariant(), 0}};
    for (const auto& c : opacities) {
        if (c.stored.isValid())
            settings.setValue(DefaultsKey::scratchpadBackgroundOpacity, c.stored);
        else
            settings.removeValue(DefaultsKey::scratchpadBackgroundOpacity);
        EXPECT_EQ(model.backgroundOpacity(), c.shown) << c.stored.toDouble();
    }
    ScratchpadSettingsModel section(*service, settings);
    settings.setValue(DefaultsKey::scratchpadBackgroundOpacity, 1.7);
    EXPECT_EQ(section.backgroundOpacity(), 1);
    section.setBackgroundOpacity(0.437);
    EXPECT_DOUBLE_EQ(settings.doubleValue(DefaultsKey::scratchpadBackgroundOpacity), 0.45);
    section.setRetentionIndex(2);
    EXPECT_EQ(settings.stringValue(DefaultsKey::scratchpadRetention), QStringLiteral("week"));
    EXPECT_EQ(section.retentionOptions().value(1).toString(), QStringLiteral("After a day unused"));
}

TEST_F(ScratchpadViewsTest, ThePlainTextEditorKeepsInStepWithoutEcho) {
    QQuickItem* editor = makeInline(QByteArrayLiteral(
                                        "import QtQuick\nimport Quorvelle.Controls\n"
                                        "PlainTextEditor { property int writes: 0; property string bound: \"start\"; "
                                        "text: bound; publishesSelection: true; width: 200; height: 100; "
                                        "onEdited: t => { writes += 1; bound = t } }"),
                                    &owner);
    ASSERT_NE(editor, nullptr);
    show(editor, 200, 100);
    auto* area = itemNamed(editor, QStringLiteral("plainTextArea"));
    ASSERT_NE(area, nullptr);
    QMetaObject::invokeMethod(editor, "focusAtEnd");
    QTest::keyClick(window.get(), Qt::Key_X);
    EXPECT_EQ(editor->property("writes").toInt(), 1);
    EXPECT_EQ(editor->property("bound").toString(), QStringLiteral("startx"));
    EXPECT_TRUE(area->property("canUndo").toBool()) << "our own edit stays undoable";

    // From outside: replaced, not written back, nothing to undo.
    editor->setProperty("bound", QString::fromUtf8("a\xF0\x9F\x98\x80" "b"));
    EXPECT_EQ(area->property("text").toString(), QString::fromUtf8("a\xF0\x9F\x98\x80" "b"));
    EXPECT_EQ(editor->property("writes").toInt(), 1);
    EXPECT_FALSE(area->property("canUndo").toBool());

    // Offsets count characters: after the emoji is 2, not 3.
    area->setProperty("cursorPosition", 3);
    EXPECT_EQ(editor->property("selectionLower").toInt(), 2);
    EXPECT_EQ(editor->property("selectionUpper").toInt(), 2);
}

TEST_F(ScratchpadViewsTest, PreviewRendering) {
    QTextDocument document;
    const MarkdownPreview::Colors colors{Qt::black, Qt::gray, Qt::blue};
    MarkdownPreview::render(ScratchpadSupport::markdownPreview(
                                QStringLiteral("### h3\n\n10. x\n\n    - y\n\n- a\n- b\n\npara\n\n> q1\n\n> q2\n\n***\n\n# `c` **s**")),
                            document, colors, QFont());
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines << block.text();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("h3"), QString(), QStringLiteral("10. x"), QStringLiteral("  \u2022 y"),
                                  QString(), QStringLiteral("\u2022 a"), QStringLiteral("\u2022 b"), QString(),
                                  QStringLiteral("para"), QString(), QStringLiteral("\u258F q1"), QString(),
                                  QStringLiteral("\u258F q2"), QString(), QString(24, QChar(0x2500)), QString(),
                                  QStringLiteral("c s")}));
    const auto formatAt = [&](int blockNumber, int position) {
        QTextCursor cursor(document.findBlockByNumber(blockNumber));
        cursor.setPosition(cursor.block().position() + position + 1);
        return cursor.charFormat();
    };
    EXPECT_EQ(formatAt(0, 0).font().pixelSize(), 14);
    EXPECT_EQ(formatAt(0, 0).font().weight(), QFont::DemiBold);
    EXPECT_EQ(formatAt(2, 0).foreground().color(), QColor(Qt::gray)) << "the number is secondary";
    EXPECT_EQ(formatAt(16, 0).font().pixelSize(), 17) << "code in a level-1 heading";
    EXPECT_TRUE(formatAt(16, 0).font().fixedPitch() || formatAt(16, 0).font().family() != QFont().family());
    EXPECT_EQ(formatAt(16, 2).font().weight(), QFont::Bold);

    EXPECT_TRUE(MarkdownPreview::opensLink(QUrl(QStringLiteral("https://example.com"))));
    EXPECT_TRUE(MarkdownPreview::opensLink(QUrl(QStringLiteral("mailto:a@example.com"))));
    EXPECT_FALSE(MarkdownPreview::opensLink(QUrl(QStringLiteral("file:///etc/passwd"))));
    EXPECT_FALSE(MarkdownPreview::opensLink(QUrl(QStringLiteral("custom-app://run?x=1"))));
    EXPECT_FALSE(MarkdownPreview::opensLink(QUrl(QStringLiteral("javascript:alert(1)"))));
}

TEST_F(ScratchpadViewsTest, PreviewKeepsItsSelectionWhenNothingChanged) {
    QList<QUrl> opened;
    MarkdownPreviewModel::setLinkOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    QQuickItem* preview = makeInline(QByteArrayLiteral("import QtQuick\nimport Quorvelle.Scratchpad\n"
                                                       "ScratchpadPreview { width: 300; height: 200 }"),
                                     &owner);
    ASSERT_NE(preview, nullptr);
    auto* model = preview->property("previewModel").value<MarkdownPreviewModel*>();
    ASSERT_NE(model, nullptr);
    model->setMarkdown(QStringLiteral("see [a](https://a.example) and [f](file:///etc/passwd)"));
    const int drawn = model->renders();
    model->setMarkdown(QStringLiteral("see [a](https://a.example) and [f](file:///etc/passwd)\n"));
    EXPECT_EQ(model->renders(), drawn) << "the same blocks are not drawn again";
    model->setMarkdown(QStringLiteral("other"));
    EXPECT_EQ(model->renders(), drawn + 1);
    EXPECT_TRUE(model->openLink(QStringLiteral("https://a.example")));
    EXPECT_FALSE(model->openLink(QStringLiteral("file:///etc/passwd")));
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://a.example"))});
    MarkdownPreviewModel::setLinkOpener({});
}
