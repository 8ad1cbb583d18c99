#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace ui {
class ActivityIndicatorView;
class Label;
}

namespace tintwright {

// The box the editor shows while a save runs: 150 x 130 points, rounded (radius 15), black at alpha 0.55,
// not opaque, with the message (bold 16, white, centred, wrapped over any number of lines) in its top 80
// points and a large white activity indicator, spinning from the start, below it. It takes no part in
// freezing the editor: that stays with the controller that puts it up.
class ProgressOverlay : public ui::View {
public:
    explicit ProgressOverlay(std::string message);
    // Dumps as the plain view it is on the phone; the class only gathers its construction.
    std::string_view className() const override { return "View"; }

    const std::shared_ptr<ui::Label>& label() const { return m_label; }
    const std::shared_ptr<ui::ActivityIndicatorView>& indicator() const { return m_indicator; }

private:
    std::shared_ptr<ui::Label> m_label;
    std::shared_ptr<ui::ActivityIndicatorView> m_indicator;
};

}
