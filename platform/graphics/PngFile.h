#pragma once

#include <cstdio>
#include <filesystem>
#include <iosfwd>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace ui {

// Writes an image surface (ARGB32 or RGB24) as a PNG file with the pixels Cairo's own PNG writer gives
// (8 bits a channel, colours un-premultiplied the way Cairo does it, alpha left out of an opaque picture),
// compressed for speed: unfiltered rows at zlib's fastest level, which takes a fifth of the time of Cairo's
// writer and keeps a screenshot of a flat user interface about as small.
class PngFile {
public:
    // Writes to the open file; on failure, a message saying why (the file then holds part of a PNG).
    static std::string write(cairo_surface_t* surface, std::FILE* file);
    // Creates or replaces the file at the path; on failure, a message saying why.
    static std::string write(cairo_surface_t* surface, const std::filesystem::path& path);
    // Makes the PNG in memory, then hands it to the stream in one write; on failure, a message saying
    // why (nothing written to the stream unless the stream itself failed).
    static std::string write(cairo_surface_t* surface, std::ostream& output);
};

}
