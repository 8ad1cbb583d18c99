#pragma once

#include "platform/ui/View.h"
#include "preview/PreviewPart.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintwright {

class LivePreview;

// One page of the live preview, drawn from its ThemePreview at the page's size. A tap (a touch that
// ends near where it began) on a part the theme colours tells `onPartTapped` that part's name: the
// smallest such part under the touch (the last drawn of equal ones), as last drawn; a tap on the badge of
// a text that is hard to read tells `onBadgeTapped` instead. By keyboard the page
// is a stop of the focus chain whose own stops are those parts, one per name, in reading order: Tab and
// Shift+Tab (and the arrows) move between them, Return or Space tells `onPartTapped` as a tap does, and
// Shift+Return on a part whose badge shows tells `onBadgeTapped` as a tap on the badge does.
class PreviewView : public ui::View {
public:
    explicit PreviewView(std::shared_ptr<LivePreview> preview);
    std::string_view className() const override { return "PreviewView"; }

    PreviewPage page() const { return m_page; }
    void setPage(PreviewPage page);

    std::function<void(std::string_view part)> onPartTapped;
    std::function<void(std::string_view part)> onBadgeTapped;
    std::function<void(ui::Point byPoints)> onDrag;
    // Points scrolled, as the mouse wheel gives them (positive towards the user).
    std::function<void(double deltaY)> onWheel;
    std::function<void()> onDoubleTap;
    // Two taps at most this far apart in time (seconds) and place (points) are a double tap.
    static constexpr double doubleTapInterval = 0.4;
    static constexpr double doubleTapDistance = 10;

    void draw(ui::GraphicsContext& context) override;
    void touchesBegan(const ui::Touch& touch) override;
    void touchesMoved(const ui::Touch& touch) override;
    void touchesEnded(const ui::Touch& touch) override;
    void touchesCancelled(const ui::Touch& touch) override;
    void scrollWheel(double deltaY) override;

    bool canBecomeFirstResponder() const override { return true; }
    void didReceiveKeyboardFocus(bool forward) override;
    bool keyPressed(const ui::KeyPress& press) override;
    ui::Rect focusRingRect() const override;
    // The part the keyboard is on (empty before the page first takes the focus).
    std::string_view focusedPart() const { return m_focusedPart; }

private:
    // The parts the keyboard moves through, as the page draws them now.
    std::vector<PreviewPart> focusStops();
    void focusPart(std::string_view name);
    // The part whose badge lies under the point (the view's own), if any.
    const PreviewPart* badgeAt(ui::Point point) const;
    // Whether a part of that name, as last drawn, shows a badge.
    bool hasBadge(std::string_view name) const;

    std::shared_ptr<LivePreview> m_preview;
    PreviewPage m_page { PreviewPage::Conversation };
    std::vector<PreviewPart> m_parts;
    // Whether a tap ending here and now follows the last one closely enough to be a double tap; keeps it.
    bool isDoubleTap(ui::Point point);

    std::optional<ui::Point> m_touchStart;
    // Where the drag under way was last told of; none before it goes past the drag threshold.
    std::optional<ui::Point> m_dragPoint;
    struct Tap {
        ui::Point point;
        double time;
    };
    std::optional<Tap> m_lastTap;
    std::string m_focusedPart;
};

}
