#pragma once

#include "platform/graphics/Geometry.h"

namespace ui {

// A touch is the left mouse button; its location is in window points.
struct Touch {
    Point locationInWindow;
};

// A touch that moves further than this (in points) from where it went down scrolls instead of tapping.
constexpr double dragThreshold = 5;

// The keys the focused view may take: a text field's editing keys, and those that move the keyboard focus
// and work the other controls (Return is also Enter).
enum class Key {
    Return, Backspace, Delete, Left, Right, Home, End, SelectAll, Copy, Cut, Paste,
    Tab, Up, Down, PageUp, PageDown, Space, F2
};

// A key as pressed: Shift turns Tab backwards and makes an arrow's step ten times larger.
struct KeyPress {
    constexpr KeyPress(Key pressed, bool withShift = false) : key(pressed), shift(withShift) { }
    Key key;
    bool shift;
    bool operator==(const KeyPress&) const = default;
};

// The desktop's keyboard shortcuts, which go to the application whatever has the focus: Ctrl+S, Ctrl+Z,
// Ctrl+Shift+Z or Ctrl+Y, Escape, Ctrl+Q.
enum class Shortcut { Save, Undo, Redo, Cancel, Close };

}
