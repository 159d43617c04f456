#pragma once

#include "platform/core/Geometry.h"

#include <optional>

// What the scratchpad service needs of its floating panel. The application's panel is
// ScratchpadPanel; the service makes it on the first show and keeps it until the feature goes.
class ScratchpadPanelHost {
public:
    virtual ~ScratchpadPanelHost() = default;

    virtual bool isVisible() const = 0;
    // Whether the panel has the keyboard.
    virtual bool isKey() const = 0;
    // Brings the panel in front and gives it the keyboard, remembering the window that had it. The
    // panel stays where it was within a run unless it lies on no screen, when it is centred.
    virtual void present() = 0;
    // Orders the panel out and gives the keyboard back to the remembered window.
    virtual void dismiss() = 0;
    // Puts the caret at the end of the editor's text and scrolls there.
    virtual void focusEditor() = 0;
    // Takes the caret away (nothing typed lands behind the preview).
    virtual void clearEditorFocus() = 0;
    // Whether an input method is composing in the editor.
    virtual bool editorIsComposing() const = 0;
    // Empties the editor as one undoable edit; false when there is no editor to do it.
    virtual bool clearEditorText() = 0;
    // The panel's frame in global coordinates (y up); none before it is made.
    virtual std::optional<platform::Rect> frame() const = 0;
};
