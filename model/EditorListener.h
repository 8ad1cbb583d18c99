#pragma once

#include "model/ThemeElement.h"
#include "platform/graphics/Color.h"

#include <optional>

namespace tintwright {

class SaveOutcome; // model/SaveOutcome.h, which those that follow saves include

// Told by the editor of what changes the theme it edits, for those that follow it from outside the
// screen (a live preview, an undo history, the window's unsaved-changes mark). Every call comes on the
// main thread, after the record holds the change; the editor's own screen does not depend on any of them.
// Each call does nothing by default, so a listener answers only what it follows.
class EditorListener {
public:
    virtual ~EditorListener() = default;

    // A record's choice changed: a colour chosen or removed, or an option chosen. `before` is a copy of
    // the record as it was (it may hold the same choice, made again); `after` is the record itself.
    virtual void editorDidChangeElement(const ThemeElement& /*before*/, const ThemeElement& /*after*/) { }
    // The records were built again (an import replaced the saved copy): whatever was followed is new.
    virtual void editorDidReloadElements(const ThemeElementList& /*elements*/) { }
    // A save finished with this outcome.
    virtual void editorDidFinishSave(const SaveOutcome& /*outcome*/) { }
    // The colour picker open on the element shows this colour now (nothing is chosen yet); none when
    // the picker closed, its outcome (if any) having come through editorDidChangeElement just before.
    virtual void editorDidShowPickerColor(const ThemeElement& /*element*/, std::optional<ui::Color> /*color*/) { }
};

}
