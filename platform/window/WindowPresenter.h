#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/ui/FrameSurface.h"

#include <vector>

struct SDL_Window;
struct SDL_Rect;

namespace ui {

// Shows a window's kept picture in an SDL window through the window's own surface (a framebuffer in
// memory, no GPU renderer): where the window has the picture's size, only the rectangles drawn again are
// copied and sent to the display; otherwise the picture is scaled to fit, keeping its aspect ratio, with
// black bars around it.
class WindowPresenter {
public:
    // Both outlive the presenter.
    WindowPresenter(SDL_Window* window, const FrameSurface& picture);

    // Shows what was drawn (rectangles of the picture's pixels); `everything` after the window was
    // exposed or resized. False when the window's surface cannot be had (SDL_GetError says why).
    bool present(const std::vector<PixelRect>& drawn, bool everything);

    // Where a point of the window (in SDL's window coordinates, as mouse events give them) lies in the
    // picture's pixels.
    Point toPicture(int x, int y) const;

private:
    // Where the picture lies in a window surface of this size.
    void placement(int width, int height, SDL_Rect& place) const;

    SDL_Window* m_window;
    const FrameSurface& m_picture;
};

}
