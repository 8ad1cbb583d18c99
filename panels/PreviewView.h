#pragma once

#include "platform/ui/View.h"
#include "preview/PreviewPart.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tintwright {

class LivePreview;

// One page of the live preview, drawn from its ThemePreview at the page's size. A tap (a touch that
// ends near where it began) on a part the theme colours tells `onPartTapped` that part's name: the
// smallest such part under the touch (the last drawn of equal ones), as last drawn.
class PreviewView : public ui::View {
public:
    explicit PreviewView(std::shared_ptr<LivePreview> preview);
    std::string_view className() const override { return "PreviewView"; }

    PreviewPage page() const { return m_page; }
    void setPage(PreviewPage page);

    std::function<void(std::string_view part)> onPartTapped;

    void draw(ui::GraphicsContext& context) override;
    void touchesBegan(const ui::Touch& touch) override;
    void touchesEnded(const ui::Touch& touch) override;
    void touchesCancelled(const ui::Touch& touch) override;

private:
    std::shared_ptr<LivePreview> m_preview;
    PreviewPage m_page { PreviewPage::Conversation };
    std::vector<PreviewPart> m_parts;
    std::optional<ui::Point> m_touchStart;
};

}
