/*
 * Shows one message at a time with an optional Undo button, and stays hidden until show() is
 * called. show() replaces the message, the undo action and the timer together; dismiss() clears
 * the action and the timer and hides the view, whether the timer, the Undo button or the owner
 * asks for it. onVisibilityChange fires when the view goes between hidden and visible, not when
 * one message replaces another.
 */
#include "panels/GalleryNotice.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace tintwright {

namespace {

const ui::Color noticeFill { 0.22, 0.22, 0.24, 1 };
const ui::Color undoColor { 0.35, 0.7, 1, 1 };
constexpr double undoWidth = 44;
constexpr double inset = 8;

}

GalleryNotice::GalleryNotice()
    : m_label(std::make_shared<ui::Label>())
    , m_undoButton(ui::Button::buttonWithType(ui::ButtonType::Custom))
{
    setBackgroundColor(noticeFill);
    setHidden(true);
    m_label->setFont(ui::Font::systemFontOfSize(11));
    m_label->setTextColor(ui::Color::whiteColor());
    m_label->setNumberOfLines(2);
    m_label->setLineBreakMode(ui::LineBreakMode::WordWrap);
    m_undoButton->setTitle(std::string(undoTitle), ui::ControlState::Normal);
    m_undoButton->setTitleColor(undoColor, ui::ControlState::Normal);
    m_undoButton->titleLabel()->setFont(ui::Font::boldSystemFontOfSize(12));
    // The screen owns the notice, which owns the button: the notice outlives the button's action.
    m_undoButton->addTarget([this](ui::Control&) {
        // Moved out first, since dismiss() clears m_undo. Running it last lets the action show a
        // notice of its own, which the dismissal would otherwise hide.
        auto undo = std::move(m_undo);
        dismiss();
        if (undo)
            undo();
    },
        ui::ControlEvent::TouchUpInside);
    addSubview(m_label);
    addSubview(m_undoButton);
}

GalleryNotice::~GalleryNotice()
{
    if (auto* application = ui::Application::shared(); application && m_timer)
        application->cancelTimer(*m_timer);
}

const std::string& GalleryNotice::message() const
{
    return m_label->text();
}

void GalleryNotice::show(std::string message, std::function<void()> undo)
{
    m_label->setText(std::move(message));
    m_undo = std::move(undo);
    m_undoButton->setHidden(!m_undo);
    auto* application = ui::Application::shared();
    // The old message's timer must not cut the new one short.
    if (application && m_timer)
        application->cancelTimer(*m_timer);
    m_timer.reset();
    if (application) {
        m_timer = application->scheduleTimer(shownSeconds, [this] {
            m_timer.reset();
            dismiss();
        });
    }
    bool came = isHidden();
    setHidden(false);
    setNeedsLayout();
    if (came && onVisibilityChange)
        onVisibilityChange();
}

void GalleryNotice::dismiss()
{
    if (auto* application = ui::Application::shared(); application && m_timer)
        application->cancelTimer(*m_timer);
    m_timer.reset();
    m_undo = nullptr;
    // Already hidden: the timer and the action are dropped all the same, but the owner is not
    // told.
    if (isHidden())
        return;
    setHidden(true);
    if (onVisibilityChange)
        onVisibilityChange();
}

void GalleryNotice::layoutSubviews()
{
    // With Undo in a width of 200 the label gets 200 - 16 - 44 = 140 and ends at 148, where the
    // button begins; without it the label runs to 192.
    double undo = m_undoButton->isHidden() ? 0 : undoWidth;
    m_label->setFrame(ui::Rect(inset, 0, bounds().width() - 2 * inset - undo, bounds().height()));
    m_undoButton->setFrame(ui::Rect(bounds().width() - inset - undoWidth, 0, undoWidth, bounds().height()));
}

}
