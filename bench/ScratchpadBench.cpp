#include "app/look/ViewEngine.h"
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
#include "scratchpad/ScratchpadMarkdownBlock.h"
#include "scratchpad/ScratchpadService.h"
#include "scratchpad/ScratchpadStore.h"
#include "shortcuts/SystemShortcutTakeover.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QTextDocument>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>
#include <benchmark/benchmark.h>

// The scratchpad's costs: saving the whole document with its read-back, Markdown to blocks and
// blocks to a text document (with Debian's cmark on the same text for scale), and one keystroke
// in the editor on a large pad, through the view binding to the service.
namespace {

// Notes as people write them: headings, lists, quotes, code, links and plain paragraphs.
QString markdownOfSize(int bytes) {
    const QString unit = QStringLiteral(
        "## Meeting %1\n\nWe talked about *the plan* and **the budget**, see [notes](https://example.com/%1).\n\n"
        "- buy milk\n- call `ops` about the ~~old~~ new server\n  1. rent\n  2. power\n\n"
        "> Keep it short.\n> > Really short.\n\n```\nmake -j4 && ctest\n```\n\nA plain paragraph that goes on for a "
        "while, as paragraphs in a notepad tend to do when someone thinks out loud.\n\n");
    QString text;
    for (int i = 0; text.size() < bytes; ++i)
        text += unit.arg(i);
    return text.left(bytes);
}

QString plainOfSize(int bytes) {
    QString text;
    text.reserve(bytes);
    while (text.size() < bytes)
        text += QStringLiteral("the quick brown fox jumps over the lazy dog 0123456789\n");
    return text.left(bytes);
}

void BM_SaveAndReadBackTwelveMegabytePads(benchmark::State& state) {
    const QString folder = *platform::PrivateFileStore::containerURL();
    platform::SimUserDefaults defaults;
    ScratchpadStore store(folder, defaults);
    ScratchpadDocument document = store.load(QStringLiteral("Scratchpad"), ScratchpadRetention::never, 0).value();
    for (int i = 1; i < 12; ++i)
        document = *document.addingPad(QStringLiteral("Scratchpad"), QUuid::createUuid());
    const QString megabyte = plainOfSize(1'000'000);
    for (int i = 0; i < 12; ++i) {
        document = *document.selecting(document.pads[i].id);
        document.updateSelectedText(megabyte, 1);
    }
    int n = 0;
    for (auto _ : state) {
        ++n;
        document.updateSelectedText(megabyte + QString::number(n), n);
        if (!store.save(document))
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * 12'000'000);
}
BENCHMARK(BM_SaveAndReadBackTwelveMegabytePads)->Unit(benchmark::kMillisecond);

void BM_MarkdownBlocks200KB(benchmark::State& state) {
    const QString text = markdownOfSize(200'000);
    for (auto _ : state)
        benchmark::DoNotOptimize(ScratchpadSupport::markdownPreview(text));
    state.SetBytesProcessed(state.iterations() * 200'000);
}
BENCHMARK(BM_MarkdownBlocks200KB)->Unit(benchmark::kMillisecond);

void BM_RenderPreview200KB(benchmark::State& state) {
    const QVector<ScratchpadMarkdownBlock> blocks = ScratchpadSupport::markdownPreview(markdownOfSize(200'000));
    QTextDocument document;
    for (auto _ : state)
        MarkdownPreview::render(blocks, document, {Qt::black, Qt::gray, Qt::blue}, QGuiApplication::font());
}
BENCHMARK(BM_RenderPreview200KB)->Unit(benchmark::kMillisecond);

// Debian's cmark on the same text, as a separate process (parse and HTML output, start included).
void BM_CmarkProcess200KB(benchmark::State& state) {
    const QString cmark = QStandardPaths::findExecutable(QStringLiteral("cmark"));
    if (cmark.isEmpty()) {
        state.SkipWithError("cmark is not installed");
        return;
    }
    const QByteArray text = markdownOfSize(200'000).toUtf8();
    for (auto _ : state) {
        QProcess process;
        process.start(cmark, {});
        process.write(text);
        process.closeWriteChannel();
        process.waitForFinished(-1);
        benchmark::DoNotOptimize(process.readAllStandardOutput());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_CmarkProcess200KB)->Unit(benchmark::kMillisecond);

// One typed character on a 1 MB pad: the editor's change, the binding's copy into the service
// and the document update, until the editor has the new text.
void BM_EditorKeystrokeOnMegabytePad(benchmark::State& state) {
    platform::Platform platform{platform::Platform::Mode::Simulated};
    platform::SimUserDefaults defaults;
    defaults.registerDefaults(Defaults::registeredDefaults());
    platform.useUserDefaults(&defaults);
    platform::SimClock clock;
    platform::SimPasteboard board;
    platform::GeneralPasteboardAccess access(board);
    platform::SimDialogService dialogs;
    platform::SimGlobalHotkeys hotkeys;
    platform.useGlobalHotkeys(&hotkeys);
    platform::SimSystemKeybindings table;
    SystemShortcutTakeover takeover(defaults, table, nullptr, clock);
    const std::optional<QString> folder = platform::PrivateFileStore::containerURL();
    ScratchpadService service({defaults, clock, access, dialogs, folder, folder, [] { return true; }, {}, {}, &hotkeys, &takeover});
    service.loadForEmbedding();
    service.setText(plainOfSize(1'000'000));

    QQmlEngine engine;
    ViewEngine::prepare(engine);
    engine.rootContext()->setContextProperty(QStringLiteral("service"), &service);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Quorvelle.Controls\n"
                      "PlainTextEditor { width: 380; height: 240; text: service.text; onEdited: t => service.text = t }",
                      QUrl(QStringLiteral("qrc:/bench/Editor.qml")));
    std::unique_ptr<QQuickItem> editor(qobject_cast<QQuickItem*>(component.create()));
    if (!editor) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    QQuickWindow window;
    editor->setParentItem(window.contentItem());
    window.resize(400, 260);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was not shown");
        return;
    }
    QMetaObject::invokeMethod(editor.get(), "focusAtEnd");
    for (auto _ : state)
        QTest::keyClick(&window, Qt::Key_A);
    if (!service.text().endsWith(QLatin1Char('a')))
        state.SkipWithError("the typing did not reach the service");
}
BENCHMARK(BM_EditorKeystrokeOnMegabytePad)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
