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

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/SvgFile.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace {

using ui::Color;
using ui::GraphicsContext;
using ui::LinearGradient;
using ui::Path;

struct Rgb {
    double r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t)
{
    return { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t };
}

Rgb shade(Rgb c, double factor) { return { c.r * factor, c.g * factor, c.b * factor }; }

Color colour(Rgb c, double alpha = 1) { return Color(c.r, c.g, c.b, alpha); }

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

Path roundedRect(double x, double y, double w, double h, double r)
{
    return Path().addRoundedRect(ui::Rect(x, y, w, h), r);
}

// The face outline, half a point inside the edges so that a 1-point border falls on whole pixels.
Path bodyPath() { return roundedRect(0.5, 0.5, buttonSize - 1, bodyHeight - 1, cornerRadius); }

// A vertical gradient over the face: `top` at the top edge, `middle` flat across the stretched band
// (from the end of the top cap to the start of the bottom cap), `bottom` at the bottom edge.
LinearGradient faceGradient(Rgb top, Rgb middle, Rgb bottom)
{
    return { { 0, 0 }, { 0, bodyHeight },
        { { 0, colour(top) }, { (cap - 2) / bodyHeight, colour(middle) }, { (buttonSize - cap + 2) / bodyHeight, colour(middle) },
            { 1, colour(bottom) } } };
}

// A vertical fade of one colour from `alpha` at y0 to nothing at y1, for gloss and inner shadow.
LinearGradient fade(Rgb c, double alpha, double y0, double y1)
{
    return { { 0, y0 }, { 0, y1 }, { { 0, colour(c, alpha) }, { 1, colour(c, 0) } } };
}

void drawButton(GraphicsContext& context, const ButtonStyle& style, bool pressed)
{
    const Rgb white { 1, 1, 1 };
    const Rgb black { 0, 0, 0 };
    const Rgb face = pressed ? shade(style.base, 0.80) : style.base;

    // Shadow lip under the bottom edge, so the button sits on the bar rather than in it.
    context.fill(roundedRect(0, 1, buttonSize, bodyHeight, cornerRadius + 0.5), Color(0, 0, 0, pressed ? 0.10 : 0.16));

    {
        GraphicsContext::ClipScope clip(context, bodyPath());
        if (pressed) {
            // Pushed in: darker at the top, falling light at the bottom, and a shadow inside the top edge.
            context.paint(faceGradient(shade(face, 0.90), face, mix(face, white, 0.06)));
            context.paint(fade(black, 0.22, 0, 7));
        } else {
            context.paint(faceGradient(mix(face, white, 0.22), face, shade(face, 0.90)));
            // Soft gloss over the upper part of the top cap, and a bright rim along the top edge.
            context.paint(fade(white, 0.22, 0, cap - 4));
            context.stroke(roundedRect(1.5, 1.5, buttonSize - 3, bodyHeight - 3, cornerRadius - 1), fade(white, 0.55, 1, 10));
        }
    }

    context.stroke(bodyPath(), colour(shade(face, 0.72)));
}

// The backdrop tile: 8-point squares of white and light grey, so a translucent colour over it shows
// as a checkerboard. The tile is 16 x 16 points and repeats seamlessly; its squares lie on whole pixels.
constexpr double tileSize = 16;

void drawCheckerboard(GraphicsContext& context)
{
    context.paint(Color::whiteColor());
    const double half = tileSize / 2;
    Path squares;
    squares.addRect({ half, 0, half, half }).addRect({ 0, half, half, half });
    context.fill(squares, Color(0.9, 0.9, 0.9, 1));
}

// Draws one picture of `width` x `height` points at `scale` pixels a point into the file; false on
// failure, after saying why.
bool writeImage(const std::filesystem::path& file, double width, double height, double scale,
    const std::function<void(GraphicsContext&)>& draw)
{
    ui::Bitmap bitmap(static_cast<int>(width * scale), static_cast<int>(height * scale));
    bitmap.draw(scale, draw);
    const std::string problem = bitmap.isValid() ? bitmap.writePng(file) : "out of memory";
    if (!problem.empty()) {
        std::fprintf(stderr, "tintwright-draw-resources: cannot write %s: %s\n", file.c_str(), problem.c_str());
        return false;
    }
    return true;
}

// The name at both scales: "name.png" and "name@2x.png".
bool writeBothScales(const std::filesystem::path& folder, const std::string& name, double width, double height,
    const std::function<void(GraphicsContext&)>& draw)
{
    return writeImage(folder / (name + ".png"), width, height, 1, draw)
        && writeImage(folder / (name + "@2x.png"), width, height, 2, draw);
}

// The application icon, on a canvas of 256 units: a rounded tile in the theme editor's blue with two
// message balloons on it, a received one in light grey on the left and a sent one in green on the right,
// the way a theme colours a conversation.
constexpr double iconCanvas = 256;
constexpr const char* iconName = "org.tintwright.Tintwright";
constexpr int iconSizes[] = { 16, 22, 24, 32, 48, 64, 128, 256, 512 };

// A balloon: a rounded body with a small tail curling out of its lower corner, on the left or the right.
// Body and tail are filled one after the other, so their overlap never cancels out.
void fillBalloon(GraphicsContext& context, double x, double y, double w, double h, bool tailRight, Rgb fill)
{
    context.fill(roundedRect(x, y, w, h, h / 2.6), colour(fill));
    const double corner = tailRight ? x + w : x;
    const double out = tailRight ? 1 : -1;
    const double bottom = y + h;
    Path tail;
    tail.moveTo({ corner - out * 40, bottom - 2 })
        .curveTo({ corner - out * 24, bottom + 8 }, { corner, bottom + 12 }, { corner + out * 8, bottom + 12 })
        .curveTo({ corner, bottom + 4 }, { corner - out * 6, bottom - 8 }, { corner - out * 8, bottom - 24 })
        .close();
    context.fill(tail, colour(fill));
}

void drawIcon(GraphicsContext& context)
{
    context.fill(roundedRect(16, 16, 224, 224, 52),
        LinearGradient { { 0, 16 }, { 0, 240 }, { { 0, colour({ 0.16, 0.58, 1.0 }) }, { 1, colour({ 0.04, 0.36, 0.78 }) } } });

    fillBalloon(context, 36, 58, 128, 58, false, { 0.95, 0.95, 0.96 });
    fillBalloon(context, 92, 138, 128, 58, true, { 0.27, 0.78, 0.36 });

    // Three dots of text on each balloon, in its own text colour.
    for (int dot = 0; dot < 3; ++dot) {
        context.fill(Path().addCircle({ 74.0 + dot * 26, 87 }, 7), Color(0.11, 0.11, 0.12, 1));
        context.fill(Path().addCircle({ 130.0 + dot * 26, 167 }, 7), Color::whiteColor());
    }
}

bool createFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        std::fprintf(stderr, "tintwright-draw-resources: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
    return !error;
}

bool writeIcons(const std::filesystem::path& folder)
{
    for (int size : iconSizes) {
        const std::filesystem::path sized = folder / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        if (!createFolder(sized))
            return false;
        const double scale = size / iconCanvas;
        if (!writeImage(sized / (std::string(iconName) + ".png"), iconCanvas, iconCanvas, scale, drawIcon))
            return false;
    }

    const std::filesystem::path scalable = folder / "hicolor/scalable/apps";
    if (!createFolder(scalable))
        return false;
    const std::filesystem::path file = scalable / (std::string(iconName) + ".svg");
    if (auto written = ui::SvgFile::write(file, { iconCanvas, iconCanvas }, drawIcon); !written.ok()) {
        std::fprintf(stderr, "tintwright-draw-resources: cannot write %s: %s\n", file.c_str(), written.failure().message().c_str());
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
    if (!createFolder(folder))
        return 1;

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
                [&](GraphicsContext& context) { drawButton(context, style, false); })
            && writeBothScales(folder, std::string(style.name) + "Highlight", buttonSize, buttonSize,
                [&](GraphicsContext& context) { drawButton(context, style, true); });
    }
    return ok ? 0 : 1;
}
