#pragma once

#include "platform/ui/Range.h"

#include <string_view>

namespace ui {

class TextField;

// What a text field asks before and tells after the user edits it.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;

    // Asked before every change the user makes (typing, deleting, pasting, cutting, clearing): the
    // characters of the current text in `range` are to become `replacement`. False refuses the edit.
    virtual bool shouldChangeCharactersInRange(TextField&, Range /*range*/, std::string_view /*replacement*/)
    {
        return true;
    }
    // The return key was pressed; the delegate may resign the field's focus. The answer is not used
    // further: return inserts nothing into a single-line field.
    virtual bool textFieldShouldReturn(TextField&) { return true; }
    // Editing ended: the field lost the keyboard focus or left its window. Once per end of editing.
    virtual void textFieldDidEndEditing(TextField&) { }
};

}
