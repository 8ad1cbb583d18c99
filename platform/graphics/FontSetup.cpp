#include "platform/graphics/FontSetup.h"

#include "platform/core/Handle.h"
#include "platform/graphics/FontDescription.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

namespace ui {

namespace {

PangoContext* createContext(PangoFontMap* fontMap)
{
    PangoContext* context = pango_font_map_create_context(fontMap);
    core::Handle<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_SLIGHT);
    pango_cairo_context_set_font_options(context, options.get());
    pango_context_set_round_glyph_positions(context, FALSE);
    return context;
}

// Lays out a line of every letter and digit in each of the fonts.
PangoFontMap* preparedFontMap(const std::vector<Font>& fonts)
{
    PangoFontMap* fontMap = pango_cairo_font_map_new();
    core::Handle<PangoContext, g_object_unref> context(createContext(fontMap));
    core::Handle<PangoLayout, g_object_unref> layout(pango_layout_new(context.get()));
    pango_layout_set_text(layout.get(), "Saved. \"ABCDEFGHIJKLMNOPQRSTUVWXYZ\" abcdefghijklmnopqrstuvwxyz 0123456789", -1);
    for (const Font& font : fonts) {
        core::Handle<PangoFontDescription, pango_font_description_free> description(newFontDescription(font));
        pango_layout_set_font_description(layout.get(), description.get());
        int width = 0;
        int height = 0;
        pango_layout_get_size(layout.get(), &width, &height);
    }
    return fontMap;
}

// On the heap and never freed: the set-up thread may still be running when the process exits, and must
// not find its state destroyed.
struct Preparation {
    std::mutex mutex;
    std::optional<std::future<PangoFontMap*>> fontMap;
};

Preparation& preparation()
{
    static auto* state = new Preparation;
    return *state;
}

}

void FontSetup::beginInBackground(std::vector<Font> firstFonts)
{
    Preparation& state = preparation();
    std::lock_guard lock(state.mutex);
    static bool begun = false;
    if (begun)
        return;
    begun = true;
    // Each font once: the first fonts often include the default ones.
    std::vector<Font> fonts { Font(), Font::boldSystemFontOfSize(Font().pointSize) };
    for (const Font& font : firstFonts) {
        if (std::find(fonts.begin(), fonts.end(), font) == fonts.end())
            fonts.push_back(font);
    }
    std::packaged_task<PangoFontMap*()> task([fonts = std::move(fonts)] { return preparedFontMap(fonts); });
    state.fontMap = task.get_future();
    std::thread(std::move(task)).detach();
}

PangoContext* FontSetup::createThreadContext()
{
    Preparation& state = preparation();
    std::optional<std::future<PangoFontMap*>> prepared;
    {
        std::lock_guard lock(state.mutex);
        prepared.swap(state.fontMap);
    }
    if (!prepared)
        return createContext(pango_cairo_font_map_get_default());
    PangoFontMap* fontMap = prepared->get();
    // The thread's default from now on, as the map it would otherwise have made for itself.
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(fontMap));
    g_object_unref(fontMap);
    return createContext(fontMap);
}

}
