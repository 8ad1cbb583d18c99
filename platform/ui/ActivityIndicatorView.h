#pragma once

#include "platform/ui/Application.h"
#include "platform/ui/View.h"

namespace ui {

enum class ActivityIndicatorStyle { WhiteLarge };

// A spinning ring of white spokes, 37 x 37 points in the large white style.
class ActivityIndicatorView : public View {
public:
    explicit ActivityIndicatorView(ActivityIndicatorStyle style);
    ~ActivityIndicatorView() override;
    std::string_view className() const override { return "ActivityIndicatorView"; }

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }

    void draw(GraphicsContext& context) override;
    void didMoveToWindow() override;
    void dumpProperties(core::Value& object) const override;

private:
    // While it animates in a window, the indicator asks the application for its next frame by a timer.
    void scheduleFrame();
    void cancelFrame();

    bool m_animating { false };
    Application::TimerId m_frameTimer { 0 };
};

}
