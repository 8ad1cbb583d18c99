/*
 * Ties a slider to the wheel's opacity and paints a track that fades from clear to the selected
 * colour over a checkerboard. The layers go down in order: white, grey squares, then the gradient
 * that lets them show through.
 */
#include "platform/colorwheel/OpacitySlider.h"

#include "platform/colorwheel/ColorWheel.h"
#include "platform/graphics/GraphicsContext.h"

#include <cmath>

namespace ui {

namespace {

constexpr double checkerSize = 4;

}

OpacitySlider::OpacitySlider(Rect frame)
    : ColorSlider(frame)
{
}

double OpacitySlider::componentOf(const ColorWheel& wheel) const
{
    return wheel.opacity();
}

void OpacitySlider::setComponentOf(ColorWheel& wheel, double value) const
{
    wheel.setOpacity(value);
}

void OpacitySlider::drawTrack(GraphicsContext& context, Rect track, const ColorWheel* wheel) const
{
    Path whole;
    whole.addRect(track);
    context.fill(whole, Color::whiteColor());
    // The dark squares of the checkerboard, filled as one shape.
    Path checkers;
    // Rounding up covers a partial last square; the part past the track is cut off by the clip
    // ColorSlider::draw sets.
    int columns = static_cast<int>(std::ceil(track.width() / checkerSize));
    int rows = static_cast<int>(std::ceil(track.height() / checkerSize));
    for (int row = 0; row < rows; ++row) {
        for (int column = row % 2; column < columns; column += 2)
            checkers.addRect(Rect(track.x() + column * checkerSize, track.y() + row * checkerSize, checkerSize, checkerSize));
    }
    context.fill(checkers, Color(0.75, 0.75, 0.75, 1));

    Color c = wheel ? wheel->selectionColor() : Color::blackColor();
    // Both stops ignore the selection's own alpha, so the track keeps its look while the thumb
    // moves.
    context.fill(whole, LinearGradient { { track.minX(), 0 }, { track.maxX(), 0 },
        { { 0, Color(c.red(), c.green(), c.blue(), 0) }, { 1, Color(c.red(), c.green(), c.blue(), 1) } } });
}

}
