// Draws the application's image resources: the checkerboard backdrop tile and the stretchable button
// images, each at 1x and @2x. Run it to redraw them after a change to their look:
//
//     tintwright-draw-resources resources/
//
// With --icons it draws the application's icon instead, as the desktop's icon theme lays icons out:
// hicolor/NxN/apps/org.tintwright.Tintwright.png at the usual sizes and hicolor/scalable/apps/...svg.
// The build draws them (they are not committed) and the install puts them in share/icons.
//
// The buttons are drawn with caps of 18 points in mind: every corner, the top gloss and the bottom lip
// lie inside the caps, and the band between them is uniform in both directions, so the nine-slice
// drawing can stretch the middle without the picture showing it.

#include <cairo-svg.h>
#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace {

struct Rgb {
    double r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t)
{
    return { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t };
}

Rgb shade(Rgb c, double factor) { return { c.r * factor, c.g * factor, c.b * factor }; }

void addStop(cairo_pattern_t* pattern, double offset, Rgb c, double alpha = 1)
{
    cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, alpha);
}

// Button images are 40 x 40 points: two 18-point caps and a 4-point middle.
constexpr double buttonSize = 40;
constexpr double cap = 18;
constexpr double cornerRadius = 8;
// The body stops one point short of the bottom, where its shadow lip shows.
constexpr double bodyHeight = buttonSize - 1;

struct ButtonStyle {
    const char* name;
    Rgb base; // the face colour in the middle of the normal state
};

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    constexpr double quarter = 1.5707963267948966;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -quarter, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, quarter);
    cairo_arc(cr, x + r, y + h - r, r, quarter, 2 * quarter);
    cairo_arc(cr, x + r, y + r, r, 2 * quarter, 3 * quarter);
    cairo_close_path(cr);
}

// The face outline, half a point inside the edges so that a 1-point border falls on whole pixels.
void bodyPath(cairo_t* cr) { roundedRect(cr, 0.5, 0.5, buttonSize - 1, bodyHeight - 1, cornerRadius); }

// A vertical gradient over the face: `top` at the top edge, `middle` flat across the stretched band
// (from the end of the top cap to the start of the bottom cap), `bottom` at the bottom edge.
cairo_pattern_t* faceGradient(Rgb top, Rgb middle, Rgb bottom)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, bodyHeight);
    addStop(p, 0, top);
    addStop(p, (cap - 2) / bodyHeight, middle);
    addStop(p, (buttonSize - cap + 2) / bodyHeight, middle);
    addStop(p, 1, bottom);
    return p;
}

// A vertical fade of one colour from `alpha` at y0 to nothing at y1, for gloss and inner shadow.
cairo_pattern_t* fade(Rgb c, double alpha, double y0, double y1)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    addStop(p, 0, c, alpha);
    addStop(p, 1, c, 0);
    return p;
}

// Sets the pattern as the source and gives up the caller's reference to it (the context keeps one).
void useSource(cairo_t* cr, cairo_pattern_t* pattern)
{
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
}

void fillWith(cairo_t* cr, cairo_pattern_t* pattern)
{
    useSource(cr, pattern);
    cairo_paint(cr);
}

void drawButton(cairo_t* cr, const ButtonStyle& style, bool pressed)
{
    const Rgb white { 1, 1, 1 };
    const Rgb black { 0, 0, 0 };
    const Rgb face = pressed ? shade(style.base, 0.80) : style.base;

    // Shadow lip under the bottom edge, so the button sits on the bar rather than in it.
    roundedRect(cr, 0, 1, buttonSize, bodyHeight, cornerRadius + 0.5);
    cairo_set_source_rgba(cr, 0, 0, 0, pressed ? 0.10 : 0.16);
    cairo_fill(cr);

    cairo_save(cr);
    bodyPath(cr);
    cairo_clip(cr);
    if (pressed) {
        // Pushed in: darker at the top, falling light at the bottom, and a shadow inside the top edge.
        fillWith(cr, faceGradient(shade(face, 0.90), face, mix(face, white, 0.06)));
        fillWith(cr, fade(black, 0.22, 0, 7));
    } else {
        fillWith(cr, faceGradient(mix(face, white, 0.22), face, shade(face, 0.90)));
        // Soft gloss over the upper part of the top cap, and a bright rim along the top edge.
        fillWith(cr, fade(white, 0.22, 0, cap - 4));
        roundedRect(cr, 1.5, 1.5, buttonSize - 3, bodyHeight - 3, cornerRadius - 1);
        cairo_set_line_width(cr, 1);
        useSource(cr, fade(white, 0.55, 1, 10));
        cairo_stroke(cr);
    }
    cairo_restore(cr);

    bodyPath(cr);
    cairo_set_line_width(cr, 1);
    const Rgb border = shade(face, 0.72);
    cairo_set_source_rgb(cr, border.r, border.g, border.b);
    cairo_stroke(cr);
}

// The backdrop tile: 8-point squares of white and light grey, so a translucent colour over it shows
// as a checkerboard. The tile is 16 x 16 points and repeats seamlessly.
constexpr double tileSize = 16;

void drawCheckerboard(cairo_t* cr)
{
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const double half = tileSize / 2;
    cairo_rectangle(cr, half, 0, half, half);
    cairo_rectangle(cr, 0, half, half, half);
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
    cairo_fill(cr);
}

// Draws one picture of `width` x `height` points at `scale` into folder/fileName; false on failure,
// after saying why.
bool writeImage(const std::filesystem::path& folder, const std::string& fileName, double width, double height,
    int scale, const std::function<void(cairo_t*)>& draw)
{
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, static_cast<int>(width * scale), static_cast<int>(height * scale));
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    draw(cr);
    cairo_destroy(cr);
    const std::string path = (folder / fileName).string();
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "tintwright-draw-resources: cannot write %s: %s\n", path.c_str(),
            cairo_status_to_string(status));
        return false;
    }
    return true;
}

// The name at both scales: "name.png" and "name@2x.png".
bool writeBothScales(const std::filesystem::path& folder, const std::string& name, double width, double height,
    const std::function<void(cairo_t*)>& draw)
{
    return writeImage(folder, name + ".png", width, height, 1, draw)
        && writeImage(folder, name + "@2x.png", width, height, 2, draw);
}


// The application icon, on a canvas of 256 units: a rounded tile in the theme editor's blue with two
// message balloons on it, a received one in light grey on the left and a sent one in green on the right,
// the way a theme colours a conversation.
constexpr double iconCanvas = 256;
constexpr const char* iconName = "org.tintwright.Tintwright";
constexpr int iconSizes[] = { 16, 22, 24, 32, 48, 64, 128, 256, 512 };

// A balloon: a rounded body with a small tail curling out of its lower corner, on the left or the right.
// Body and tail are filled one after the other, so their overlap never cancels out.
void fillBalloon(cairo_t* cr, double x, double y, double w, double h, bool tailRight, Rgb colour)
{
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
    roundedRect(cr, x, y, w, h, h / 2.6);
    cairo_fill(cr);
    const double corner = tailRight ? x + w : x;
    const double out = tailRight ? 1 : -1;
    const double bottom = y + h;
    cairo_move_to(cr, corner - out * 40, bottom - 2);
    cairo_curve_to(cr, corner - out * 24, bottom + 8, corner, bottom + 12, corner + out * 8, bottom + 12);
    cairo_curve_to(cr, corner, bottom + 4, corner - out * 6, bottom - 8, corner - out * 8, bottom - 24);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void drawIcon(cairo_t* cr)
{
    roundedRect(cr, 16, 16, 224, 224, 52);
    cairo_pattern_t* tile = cairo_pattern_create_linear(0, 16, 0, 240);
    addStop(tile, 0, { 0.16, 0.58, 1.0 });
    addStop(tile, 1, { 0.04, 0.36, 0.78 });
    useSource(cr, tile);
    cairo_fill(cr);

    fillBalloon(cr, 36, 58, 128, 58, false, { 0.95, 0.95, 0.96 });
    fillBalloon(cr, 92, 138, 128, 58, true, { 0.27, 0.78, 0.36 });

    // Three dots of text on each balloon, in its own text colour.
    for (int dot = 0; dot < 3; ++dot) {
        cairo_arc(cr, 74 + dot * 26, 87, 7, 0, 6.283185307179586);
        cairo_set_source_rgb(cr, 0.11, 0.11, 0.12);
        cairo_fill(cr);
        cairo_arc(cr, 130 + dot * 26, 167, 7, 0, 6.283185307179586);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    }
}

bool writeIcons(const std::filesystem::path& folder)
{
    for (int size : iconSizes) {
        const std::filesystem::path sized = folder / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code error;
        std::filesystem::create_directories(sized, error);
        if (error) {
            std::fprintf(stderr, "tintwright-draw-resources: cannot create %s: %s\n", sized.c_str(), error.message().c_str());
            return false;
        }
        const double scale = size / iconCanvas;
        if (!writeImage(sized, std::string(iconName) + ".png", iconCanvas * scale, iconCanvas * scale, 1,
                [scale](cairo_t* cr) {
                    cairo_scale(cr, scale, scale);
                    drawIcon(cr);
                }))
            return false;
    }

    const std::filesystem::path scalable = folder / "hicolor/scalable/apps";
    std::error_code error;
    std::filesystem::create_directories(scalable, error);
    if (error) {
        std::fprintf(stderr, "tintwright-draw-resources: cannot create %s: %s\n", scalable.c_str(), error.message().c_str());
        return false;
    }
    const std::string path = (scalable / (std::string(iconName) + ".svg")).string();
    cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), iconCanvas, iconCanvas);
    cairo_t* cr = cairo_create(surface);
    drawIcon(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "tintwright-draw-resources: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

}

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--icons") == 0)
        return writeIcons(argv[2]) ? 0 : 1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: tintwright-draw-resources OUTPUT_FOLDER\n"
                             "       tintwright-draw-resources --icons OUTPUT_FOLDER\n"
                             "Draws TransparentBG and the button images (1x and @2x) as PNGs into OUTPUT_FOLDER;\n"
                             "with --icons, the application icon at every size of the hicolor theme, and scalable.\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "tintwright-draw-resources: cannot create %s: %s\n", folder.c_str(),
            error.message().c_str());
        return 1;
    }

    // Titles are white on green, orange and blue and black on grey; the faces are deep enough for that.
    const std::vector<ButtonStyle> buttons {
        { "lightGreenButton", { 0.27, 0.78, 0.36 } },
        { "greyButton", { 0.90, 0.90, 0.90 } },
        { "orangeButton", { 0.98, 0.55, 0.0 } },
        { "blueButton", { 0.0, 0.48, 1.0 } },
    };

    bool ok = writeBothScales(folder, "TransparentBG", tileSize, tileSize, drawCheckerboard);
    for (const ButtonStyle& style : buttons) {
        ok = ok
            && writeBothScales(folder, style.name, buttonSize, buttonSize,
                [&](cairo_t* cr) { drawButton(cr, style, false); })
            && writeBothScales(folder, std::string(style.name) + "Highlight", buttonSize, buttonSize,
                [&](cairo_t* cr) { drawButton(cr, style, true); });
    }
    return ok ? 0 : 1;
}
