#pragma once

#include "platform/graphics/Geometry.h"

namespace ui {

// A touch is the left mouse button; its location is in window points.
struct Touch {
    Point locationInWindow;
};

// A touch that moves further than this (in points) from where it went down scrolls instead of tapping.
constexpr double dragThreshold = 5;

// The keys a focused text field understands.
enum class Key { Return, Backspace, Delete, Left, Right, Home, End, SelectAll, Copy, Cut, Paste };

// The desktop's keyboard shortcuts, which go to the application whatever has the focus: Ctrl+S, Ctrl+Z,
// Ctrl+Shift+Z or Ctrl+Y, Escape, Ctrl+Q.
enum class Shortcut { Save, Undo, Redo, Cancel, Close };

}
