#pragma once

#include "palette/ThemeGenerator.h"
#include "platform/ui/View.h"
#include "preview/ThemeFixes.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {
class Button;
class Label;
}

namespace tintwright {

class LivePreview;

// The "Generate" panel beside the preview: a whole theme from one colour, as `tintwright generate --from`
// makes it (GeneratedTheme). The seed is the sent SMS balloon's colour; a click on its swatch opens the
// picker on it (`editSeed`), and while the picker is open the preview shows the whole theme generated from
// the picker's colour. Scheme (light or dark) and harmony choose the rest; "Apply" gives `apply` the
// generated colours whole, for the window to make them one undoable step.
class GeneratePanel : public ui::View {
public:
    static constexpr std::string_view title = "Generate";
    static constexpr std::string_view applyTitle = "Apply";
    static constexpr std::array<std::string_view, 2> schemeTitles { "Light", "Dark" };
    static constexpr std::array<std::string_view, 4> harmonyTitles { "Complementary", "Analogous", "Triadic", "Monochrome" };
    static constexpr double width = 200;
    static constexpr double height = 176;

    // Shared with the preview it lies beside.
    explicit GeneratePanel(std::shared_ptr<LivePreview> preview);
    ~GeneratePanel() override;
    std::string_view className() const override { return "GeneratePanel"; }

    Scheme scheme() const { return m_scheme; }
    Harmony harmony() const { return m_harmony; }
    // The seed as the live preview draws it now.
    ui::Color seed() const;
    const std::shared_ptr<ui::Button>& seedSwatch() const { return m_seedSwatch; }
    // The catalogue key of the seed.
    static std::string_view seedKey();

    // Opens the picker on the element with the key; false when it cannot open now.
    std::function<bool(std::string_view key)> editSeed;
    // Makes the colours as one choice (no veil changes: the second is always none).
    std::function<void(const std::vector<KeyChange>& changes, std::optional<double> dim)> apply;

    // Shows the seed again as the live preview draws it; call after each change of the preview.
    void refresh();

    void layoutSubviews() override;

private:
    void chooseScheme(Scheme scheme);
    void chooseHarmony(Harmony harmony);
    void openSeed();
    // The live preview's expansion of the picker's colour, for the scheme and harmony chosen now.
    void expandSeed();
    void styleChoices();

    std::shared_ptr<LivePreview> m_preview;
    Scheme m_scheme { Scheme::Light };
    Harmony m_harmony { Harmony::Complementary };
    std::shared_ptr<ui::Label> m_title;
    std::shared_ptr<ui::Label> m_seedLabel;
    std::shared_ptr<ui::Button> m_seedSwatch;
    std::array<std::shared_ptr<ui::Button>, 2> m_schemes;
    std::array<std::shared_ptr<ui::Button>, 4> m_harmonies;
    std::shared_ptr<ui::Button> m_apply;
};

}
