/*
 * Builds the demo screen that the host tests drive, and records the input that reaches a probe
 * view. Launching creates the window and its controller; when the controller's view loads, it adds
 * the label, the button and the toolbar in that order. The probe's handlers append an event
 * stamped with the application's clock and then fill in what is particular to it, so they need a
 * shared application.
 */
#include "tests/hosts/DemoApp.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/Screen.h"

namespace hosts_test {

void DemoViewController::viewDidLoad()
{
    const auto& root = view();
    root->setBackgroundColor(backgroundColor);

    label = std::make_shared<ui::Label>(labelFrame);
    label->setText("Demo");
    root->addSubview(label);

    button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(buttonFrame);
    button->setTitle("Alert", ui::ControlState::Normal);
    // The controller outlives its button.
    button->addTarget(
        [this](ui::Control&) {
            // Counted before the action is chosen, so a tap counts whether it runs the test's
            // action or shows the alert.
            ++buttonTaps;
            if (buttonAction) {
                buttonAction();
                return;
            }
            std::make_shared<ui::AlertView>("Demo alert", "Shown by the button", "OK")->show();
        },
        ui::ControlEvent::TouchUpInside);
    root->addSubview(button);

    // Read once while loading, so the screen must be configured before launch. A height of 568
    // puts the toolbar at 568 - 44 = 524.
    ui::Rect screen = ui::Screen::mainScreen().bounds();
    toolbar = std::make_shared<ui::Toolbar>(ui::Rect(0, screen.height() - 44, screen.width(), 44));
    toolbar->setBarTintColor(ui::Color(0, 0, 1, 0.5));
    root->addSubview(toolbar);
}

bool DemoDelegate::didFinishLaunchingWithOptions(ui::Application&)
{
    ++launches;
    window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
    controller = std::make_shared<DemoViewController>();
    window->setRootViewController(controller);
    window->makeKeyAndVisible();
    return true;
}

void ProbeView::record(std::string kind, ui::Point point)
{
    Event event;
    event.kind = std::move(kind);
    event.point = point;
    event.time = ui::Application::shared()->clock().now();
    events.push_back(std::move(event));
}

void ProbeView::scrollWheel(double deltaY)
{
    record("wheel", {});
    // The event just recorded is the last one, so back() is valid here.
    events.back().deltaY = deltaY;
}

bool ProbeView::keyPressed(const ui::KeyPress& press)
{
    record("key", {});
    events.back().key = press.key;
    events.back().shift = press.shift;
    // One entry for each key and none for other events, so its indexes match those of `events`
    // only while nothing but keys arrives.
    clipboardAtKey.push_back(ui::Application::shared()->clipboard().text());
    return true;
}

void ProbeView::textInput(std::string_view text)
{
    record("text", {});
    events.back().text = std::string(text);
}

}
