#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace ui {

class Application;
class View;

// One property on its way from one value to another over [start, start + duration] on the application's
// clock, with the ease-in-ease-out curve of the phone's view animations.
template<typename T>
struct PropertyAnimation {
    T from;
    T to;
    double start;
    double duration;

    bool hasEnded(double now) const { return now >= start + duration; }
    // 0 before the start, 1 at the end.
    double progress(double now) const
    {
        if (duration <= 0 || now >= start + duration)
            return 1;
        if (now <= start)
            return 0;
        double t = (now - start) / duration;
        return t * t * (3 - 2 * t);
    }
};

// Runs the view animations of one application: notes which views an animations block changes, gives
// them their from-to animations, keeps them redrawing while they run and schedules the completion.
class Animator {
public:
    explicit Animator(Application& application) : m_application(application) { }

    // What View::animate does while an application exists.
    void animate(double duration, double delay, std::function<void()> animations,
        std::function<void(bool finished)> completion);

    // Called by a view's alpha and frame setters before they change the model value. Inside an
    // animations block it remembers what the view showed; outside one it ends any running animation of
    // the property, since the new value applies at once.
    static void willChangeAlpha(View& view);
    static void willChangeFrame(View& view);

    // Drops the animations that have ended and marks the animated views for redrawing.
    void tick(double now);
    bool isAnimating() const { return !m_animatedViews.empty(); }

private:
    struct Change;
    struct Transaction;
    static Transaction* s_openTransaction;

    Application& m_application;
    std::vector<std::weak_ptr<View>> m_animatedViews;
};

}
