#pragma once

#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {
class Button;
class Label;
class TextField;
}

namespace tintwright {

// A line of text the gallery asks for, at its foot: a new name (Rename, a new theme's name) or a colour
// to make a theme from. The field takes the keyboard at once, its text chosen, so typing replaces it;
// Return or "OK" hands the text on, "Cancel" puts the bar away. The bar stays while what it was handed
// says why the text will not do (the gallery's notice shows that), so the user can mend it.
class GalleryEntryBar : public ui::View, public ui::TextFieldDelegate {
public:
    static constexpr std::string_view okTitle = "OK";
    static constexpr std::string_view cancelTitle = "Cancel";
    static constexpr double height = 56;

    GalleryEntryBar();
    ~GalleryEntryBar() override;
    std::string_view className() const override { return "GalleryEntryBar"; }

    // Shows the bar with the prompt ("Rename \"Night\" to:") and the text to start from. `done` takes the
    // text and says whether it was used (the bar goes then).
    void ask(std::string prompt, std::string text, std::function<bool(const std::string&)> done);
    void cancel();
    bool isAsking() const { return !isHidden(); }
    ui::TextField& field() const { return *m_field; }

    // Called when the bar comes or goes, so the screen can make room for it.
    std::function<void()> onVisibilityChange;

    void layoutSubviews() override;

    bool textFieldShouldReturn(ui::TextField& field) override;

private:
    void finish();
    void close();

    std::shared_ptr<ui::Label> m_prompt;
    std::shared_ptr<ui::TextField> m_field;
    std::shared_ptr<ui::Button> m_okButton;
    std::shared_ptr<ui::Button> m_cancelButton;
    std::function<bool(const std::string&)> m_done;
};

}
