#pragma once

typedef struct _cairo_surface cairo_surface_t;

namespace tintwright {

// Turns an ARGB32 image surface as an EXIF orientation says (1 to 8: as stored, mirrored, half turn,
// flipped, transposed, quarter turn clockwise, transversed, quarter turn anticlockwise), so that the
// picture stands upright. Every pixel is moved whole, never resampled.
class UprightTurn {
public:
    // A new surface (the same one, with a reference added, for orientation 1); null when out of memory.
    static cairo_surface_t* apply(cairo_surface_t* stored, int orientation);
};

}
