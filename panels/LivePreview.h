#pragma once

#include "model/EditorListener.h"
#include "palette/Vision.h"
#include "platform/core/Value.h"
#include "preview/ThemeFixes.h"
#include "preview/ThemePreview.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tintwright {

class BackgroundSession;
class ThemeEditor;

// The theme as the editor holds it at this moment, for the preview to draw: the property list a save
// would write now, in which the element under edit in the colour picker takes the picker's current
// colour until the picker closes. It follows the editor as its listener and builds the ThemePreview
// again, telling `onChange`, only when that property list changed, or when the photo behind the
// conversation changed (BackgroundSession).
class LivePreview : public EditorListener {
public:
    // Non-owning: the editor lives for the whole run. Register the result with editor.addListener.
    // The session, shared with the window's photo controls, may be null: the colour shows then.
    LivePreview(std::weak_ptr<const ThemeEditor> editor, std::shared_ptr<BackgroundSession> background);
    ~LivePreview() override;
    LivePreview(const LivePreview&) = delete;
    LivePreview& operator=(const LivePreview&) = delete;

    const std::shared_ptr<BackgroundSession>& background() const { return m_background; }

    ThemePreview& preview() { return m_preview; }

    // The property list drawn now: what a save would write, with the picker's colour in it.
    const core::Value& propertyList() const { return m_propertyList; }

    // Called after each change of what the preview draws (the page, the gallery's picture of the open
    // theme), in the order they were added.
    void addOnChange(std::function<void()> onChange) { m_onChange.push_back(std::move(onChange)); }

    // What a colour makes of a whole theme (the theme generated from it as a seed).
    using Expansion = std::function<std::vector<KeyChange>(const ui::Color& color)>;
    // While the picker is open on the element with the key, the preview shows the colours `expansion` makes
    // of the picker's colour, in place of that colour alone; until the picker closes, or until stopped.
    void expandPickerColor(std::string key, Expansion expansion);
    void stopExpandingPickerColor();
    bool expandsPickerColor() const { return m_pickerExpansion.has_value(); }

    // The kind of colour vision the preview is drawn as (VisionFilter); a change is told to `onChange`.
    Vision vision() const { return m_vision; }
    void setVision(Vision vision);

    // Both pages side by side, as a PNG at this scale and as the kind of vision sees them; false when it
    // cannot be written.
    bool writePng(std::ostream& output, double scale, Vision vision);

    void editorDidChangeElement(const ThemeElement& before, const ThemeElement& after) override;
    void editorDidReloadElements(const ThemeElementList& elements) override;
    void editorDidShowPickerColor(const ThemeElement& element, std::optional<ui::Color> color) override;

private:
    // The colour the picker shows for the element with this key.
    struct PickerColor {
        std::string key;
        ui::Color color;
    };

    core::Value currentPropertyList() const;
    // Builds the property list again and, when it changed, the preview's theme.
    void refresh();
    void backgroundDidChange();
    void tellChange();

    std::weak_ptr<const ThemeEditor> m_editor;
    std::optional<PickerColor> m_pickerColor;
    struct PickerExpansion {
        std::string key;
        Expansion expansion;
    };
    std::optional<PickerExpansion> m_pickerExpansion;
    core::Value m_propertyList;
    std::shared_ptr<BackgroundSession> m_background;
    ThemePreview m_preview;
    Vision m_vision { Vision::Normal };
    std::vector<std::function<void()>> m_onChange;
};

}
