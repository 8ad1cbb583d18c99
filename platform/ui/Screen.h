#pragma once

#include "platform/graphics/Geometry.h"

namespace ui {

// The device screen: 320 x 568 points at scale 2 unless the launch options say otherwise.
class Screen {
public:
    static Screen& mainScreen();

    Rect bounds() const { return m_bounds; }
    double scale() const { return m_scale; }

    // Set once at launch, before any view exists.
    void configure(Size size, double scale);

private:
    Rect m_bounds { 0, 0, 320, 568 };
    double m_scale { 2 };
};

}
