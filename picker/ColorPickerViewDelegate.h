#pragma once

#include "platform/graphics/Color.h"

#include <cstdint>

namespace tintwright {

// What the colour picker tells its owner: its current colour as it changes, and the outcome when the
// user leaves it. Exactly one outcome is sent per button tap; the owner then dismisses the picker.
// Section and row are the ones the picker was opened with.
class ColorPickerViewDelegate {
public:
    virtual ~ColorPickerViewDelegate() = default;

    // The colour the picker shows changed (the wheel, a slider, a preset or the hex field moved it, or
    // the wheel first reported it on coming on screen), or the hex field being typed in holds a whole
    // code, the colour Return would commit. Nothing is chosen yet.
    virtual void didChangeColorSectionAndRow(ui::Color color, int32_t section, int32_t row) = 0;

    // Cancel: the element keeps whatever it had.
    virtual void dismissWithNoChange() = 0;
    // Select: the element takes this colour.
    virtual void dismissWithColorSectionAndRow(ui::Color color, int32_t section, int32_t row) = 0;
    // Remove: the element loses its colour.
    virtual void dismissWithNoColorSectionAndRow(int32_t section, int32_t row) = 0;
};

}
