#pragma once

#include "panels/PairFix.h"
#include "platform/ui/View.h"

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

class FixOfferRow;
class LivePreview;

// The small panel beside the preview that a click on a badge opens: the text the badge marks, its ratio
// and APCA's Lc, its two fixes (PairFix) each with "Apply", or why there are fewer; "Fix All", which makes
// the first fix of every failing text and distinction as `tintwright fix` does (ThemeFixes::fixAll), and
// "Close". Each change goes to `apply` whole, for the window to make it one undoable step. It follows the
// live preview: after a change the same text shows again, as it reads then.
class FixPanel : public ui::View {
public:
    static constexpr std::string_view fixAllTitle = "Fix All";
    static constexpr std::string_view closeTitle = "Close";
    static constexpr double width = 200;
    static constexpr double height = 244;

    // Shared with the preview it lies beside.
    explicit FixPanel(std::shared_ptr<LivePreview> preview);
    ~FixPanel() override;
    std::string_view className() const override { return "FixPanel"; }

    // Opens (or turns) the panel to the part's text; a part without one closes it.
    void showPart(std::string_view part);
    // The part shown, empty while the panel is closed.
    const std::string& part() const { return m_part; }
    // Shows the part again as the live preview draws it now; call after each change of the preview.
    void refresh();
    void close();
    // Moves the keyboard focus to the panel's first control (the first "Apply", else "Fix All"), the ring
    // showing it: the panel opened from the keyboard.
    void focusFirstControl();

    // Makes the colours and the veil (none: it stays) as one choice.
    std::function<void(const std::vector<KeyChange>& changes, std::optional<double> dim)> apply;

    void layoutSubviews() override;

private:
    void show(const PairFix& fix);
    void fixAll();

    std::shared_ptr<LivePreview> m_preview;
    std::string m_part;
    std::shared_ptr<ui::Label> m_title;
    std::shared_ptr<ui::Label> m_pair;
    std::shared_ptr<ui::Label> m_score;
    std::array<std::shared_ptr<FixOfferRow>, 2> m_offers;
    std::shared_ptr<ui::Label> m_whyNot;
    std::shared_ptr<ui::Button> m_fixAll;
    std::shared_ptr<ui::Button> m_close;
};

}
