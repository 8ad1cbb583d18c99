#pragma once

#include "model/EditorListener.h"
#include "model/ThemeElement.h"
#include "model/ThemeSections.h"
#include "platform/core/Value.h"

#include <memory>
#include <string_view>

namespace tintwright {

// The editor as the panels beside it see it: what the theme holds at this moment, read-only, and the few
// requests they make of the editor's screen. The editor implements it and the program's entry hands it to
// the panels, so that they never depend on the screen itself. Main thread only.
class ThemeEditor {
public:
    virtual ~ThemeEditor() = default;

    // The theme dictionary's fixed entries (ThemePropertyList::fixedEntries), its "name" the theme's.
    virtual const core::Value& themeDictionary() const = 0;
    // Every record, in catalogue order. A choice changes the record in place; a reload replaces them all
    // (EditorListener::editorDidReloadElements). Others change a record through applyChoice only, so
    // that the row and the listeners follow.
    virtual const ThemeElementList& elements() const = 0;
    // The same records by section, in the table's order.
    virtual const SectionList& sections() const = 0;
    // The theme property list a save would write now (as `tintwright plist` prints it).
    virtual core::Value propertyList() const = 0;

    // Opens the element with this "key" as a tap on its row does; false when no row holds the key or
    // something lies over the editor (isAtRest).
    virtual bool editElementWithKey(std::string_view key) = 0;
    // Puts the choice held by `record` (its colour and its option value) into the editor's record of the
    // same key and shows it, as when the user makes it; the listeners are told.
    virtual void applyChoice(const ThemeElement& record) = 0;
    // Whether nothing lies over the editor (no picker, choice sheet, alert or save under way).
    virtual bool isAtRest() const = 0;
    // Adds one that is told of every change to the theme from now on; it is dropped once it is gone.
    virtual void addListener(std::weak_ptr<EditorListener> listener) = 0;
};

}
