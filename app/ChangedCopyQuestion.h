#pragma once

#include "platform/ui/AlertViewDelegate.h"

#include <functional>
#include <memory>
#include <string_view>

namespace ui {
class AlertView;
}

namespace tintwright {

// The question put when the saved copy changed on disk since the editor loaded it (another process
// imported a theme, say) and a save would write the editor's older choices over it: "Reload" shows the
// new saved copy (the choices not yet saved are dropped), "Save Over It" saves the editor's choices
// keeping the copy on disk as the newest backup, "Cancel" does neither.
class ChangedCopyQuestion : public ui::AlertViewDelegate {
public:
    static constexpr std::string_view title = "The saved theme changed";
    static constexpr std::string_view message
        = "Another program replaced the saved theme since this window loaded it. Reload it, or save your choices "
          "over it (it is kept as Info.plist.previous)?";
    static constexpr std::string_view reloadTitle = "Reload";
    static constexpr std::string_view saveOverTitle = "Save Over It";
    static constexpr std::string_view cancelTitle = "Cancel";

    ChangedCopyQuestion(std::function<void()> reload, std::function<void()> saveOver)
        : m_reload(std::move(reload))
        , m_saveOver(std::move(saveOver))
    {
    }
    ~ChangedCopyQuestion() override;

    // Shows the question over the key window, unless it shows already.
    void ask();

    void clickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex) override;

private:
    std::function<void()> m_reload;
    std::function<void()> m_saveOver;
    // The alert while it shows (the window holds it).
    std::weak_ptr<ui::AlertView> m_alert;
    long m_reloadIndex { -1 };
    long m_saveOverIndex { -1 };
};

}
