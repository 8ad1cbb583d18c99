/*
 * Makes theme changes from a seed colour, a scheme and a harmony. The seed is not stored: it is
 * read from the live preview's property list whenever it is needed. A tap on a choice updates the
 * member, restyles both groups and, while the picker's colour is being expanded, installs a new
 * expansion. "Apply" computes its changes from the seed and choices at the moment of the tap.
 */
#include "panels/GeneratePanel.h"

#include "model/HexColor.h"
#include "panels/LivePreview.h"
#include "panels/PanelButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "preview/GeneratedTheme.h"
#include "preview/ThemeBindings.h"

#include <algorithm>

namespace tintwright {

namespace {

constexpr double margin = 8;
constexpr double rowHeight = 22;
const ui::Color textColor { 0.1, 0.1, 0.12, 1 };
const ui::Color panelFill { 0.97, 0.97, 0.98, 1 };
// Each position pairs with the title at the same index in `schemeTitles`, so the two lists must
// keep one order; the harmonies below follow the same rule.
constexpr std::array<Scheme, 2> schemes { Scheme::Light, Scheme::Dark };
constexpr std::array<Harmony, 4> harmonies { Harmony::Complementary, Harmony::Analogous, Harmony::Triadic, Harmony::Monochrome };

}

// The button actions hold a bare `this`, so none may run once the panel is gone. `m_preview` has
// to be set before the body runs, since the closing `refresh()` reads the seed through it.
GeneratePanel::GeneratePanel(std::shared_ptr<LivePreview> preview)
    : m_preview(std::move(preview))
    , m_title(std::make_shared<ui::Label>())
    , m_seedLabel(std::make_shared<ui::Label>())
    , m_seedSwatch(ui::Button::buttonWithType(ui::ButtonType::Custom))
    , m_apply(panelButton(std::string(applyTitle), [this] {
        // Tested at the tap and not at construction, because the callback is assigned after the
        // panel is built; until then a tap does nothing.
        if (apply)
            apply(GeneratedTheme::changes(seed(), m_scheme, m_harmony), std::nullopt);
    }))
{
    setBackgroundColor(panelFill);
    setCornerRadius(6);
    m_title->setText(std::string(title));
    m_title->setFont(ui::Font::boldSystemFontOfSize(13));
    m_title->setTextColor(textColor);
    m_seedLabel->setFont(ui::Font::systemFontOfSize(10));
    m_seedLabel->setTextColor(textColor);
    m_seedSwatch->setCornerRadius(4);
    m_seedSwatch->setClipsToBounds(true);
    m_seedSwatch->addTarget([this](ui::Control&) { openSeed(); }, ui::ControlEvent::TouchUpInside);
    for (std::size_t i = 0; i < schemes.size(); ++i)
        m_schemes[i] = panelButton(std::string(schemeTitles[i]), [this, i] { chooseScheme(schemes[i]); });
    for (std::size_t i = 0; i < harmonies.size(); ++i)
        m_harmonies[i] = panelButton(std::string(harmonyTitles[i]), [this, i] { chooseHarmony(harmonies[i]); });
    addSubview(m_title);
    addSubview(m_seedLabel);
    addSubview(m_seedSwatch);
    for (const auto& button : m_schemes)
        addSubview(button);
    for (const auto& button : m_harmonies)
        addSubview(button);
    addSubview(m_apply);
    styleChoices();
    refresh();
}

GeneratePanel::~GeneratePanel() = default;

// The key comes from the first binding with the `SentTop` role, searched on each call; without
// such a binding the result is empty.
std::string_view GeneratePanel::seedKey()
{
    for (const auto& binding : ThemeBindings::all()) {
        if (binding.role == ColorRole::SentTop)
            return binding.key;
    }
    return {};
}

// The theme's own entry wins when it is a string holding a valid colour code. A missing key, a
// value of another type or a malformed code falls back to the binding's default, so a theme that
// leaves the key out still has a seed.
ui::Color GeneratePanel::seed() const
{
    const core::Value& theme = m_preview->propertyList();
    auto entry = theme.find(std::string(seedKey()));
    if (entry != theme.end() && entry->is_string() && HexColor::isColorCode(entry->get<std::string>()))
        return HexColor::colorFromHexString(entry->get<std::string>());
    const auto& fallback = ThemeBindings::of(seedKey()).defaultValue;
    return HexColor::colorFromHexString(fallback.is_string() ? fallback.get<std::string>() : std::string());
}

void GeneratePanel::refresh()
{
    ui::Color color = seed();
    m_seedSwatch->setBackgroundColor(color);
    // Seven characters keep "#RRGGBB" and drop the alpha: "#3478F6FF" reads "Seed #3478F6".
    m_seedLabel->setText("Seed " + HexColor::hexStringForColor(color).substr(0, 7));
}

// The expansion goes in before the picker opens, so the first colour the picker reports can
// already show a whole theme. If nothing opens, it is taken out again; left in, it would act the
// next time the picker showed a colour for this key.
void GeneratePanel::openSeed()
{
    expandSeed();
    if (!editSeed || !editSeed(seedKey()))
        m_preview->stopExpandingPickerColor();
}

void GeneratePanel::expandSeed()
{
    // Scheme and harmony are captured as copies, so the stored function does not depend on the
    // panel's lifetime. It also does not see later choices, which is why the choosing methods
    // install a new one.
    m_preview->expandPickerColor(std::string(seedKey()), [scheme = m_scheme, harmony = m_harmony](const ui::Color& color) {
        return GeneratedTheme::changes(color, scheme, harmony);
    });
}

void GeneratePanel::chooseScheme(Scheme scheme)
{
    m_scheme = scheme;
    styleChoices();
    // Without a running expansion the choice is just kept for the next "Apply" or opening of the
    // seed; starting one here would leave it waiting with no picker asked for.
    if (m_preview->expandsPickerColor())
        expandSeed();
}

void GeneratePanel::chooseHarmony(Harmony harmony)
{
    m_harmony = harmony;
    styleChoices();
    if (m_preview->expandsPickerColor())
        expandSeed();
}

// Sets every button of both groups, so the former choice is cleared without having to be
// remembered.
void GeneratePanel::styleChoices()
{
    for (std::size_t i = 0; i < schemes.size(); ++i)
        showPanelButtonChosen(*m_schemes[i], schemes[i] == m_scheme);
    for (std::size_t i = 0; i < harmonies.size(); ++i)
        showPanelButtonChosen(*m_harmonies[i], harmonies[i] == m_harmony);
}

// At the panel's 200 by 176 points, `inner` is 184 and `half` is 90, so the columns start at 8 and
// 102. The seed row lies at 30, the schemes at 60, the harmonies at 88 and 114, and "Apply" at
// 144, placed from the bottom edge.
void GeneratePanel::layoutSubviews()
{
    double inner = bounds().width() - 2 * margin;
    m_title->setFrame(ui::Rect(margin, margin, inner, 16));
    double y = 30;
    m_seedSwatch->setFrame(ui::Rect(margin, y, 40, rowHeight + 2));
    m_seedLabel->setFrame(ui::Rect(margin + 48, y, inner - 48, rowHeight + 2));
    y += rowHeight + 8;
    double half = (inner - 4) / 2;
    for (std::size_t i = 0; i < m_schemes.size(); ++i)
        m_schemes[i]->setFrame(ui::Rect(margin + static_cast<double>(i) * (half + 4), y, half, rowHeight));
    y += rowHeight + 6;
    for (std::size_t i = 0; i < m_harmonies.size(); ++i) {
        // The integer division must happen before the cast: index 3 gives row 1 and, by the
        // remainder, column 1.
        double row = y + static_cast<double>(i / 2) * (rowHeight + 4);
        m_harmonies[i]->setFrame(ui::Rect(margin + static_cast<double>(i % 2) * (half + 4), row, half, rowHeight));
    }
    m_apply->setFrame(ui::Rect(bounds().width() - margin - 60, bounds().height() - margin - 24, 60, 24));
}

}
