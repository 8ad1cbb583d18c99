#pragma once

typedef struct _cairo_surface cairo_surface_t;

namespace ui {

class Bitmap;

// The largest radius a blur takes, in pixels; a larger one blurs as this one.
constexpr int maximumRadius = 127;

// Blurs a rectangle of an ARGB32 image surface in place (a separable box blur run three times, close to a
// Gaussian). The rectangle is in pixels and is clipped to the surface.
void blurSurfaceRegion(cairo_surface_t* surface, int x, int y, int width, int height, int radius);
// Blurs the whole bitmap in place, as above.
void blur(Bitmap& bitmap, int radius);

}
