#pragma once

#include "editor/EditorListener.h"
#include "platform/core/Value.h"
#include "preview/ThemePreview.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace tintwright {

class CustomViewController;

// The theme as the editor holds it at this moment, for the preview to draw: the property list a save
// would write now, in which the element under edit in the colour picker takes the picker's current
// colour until the picker closes. It follows the editor as its listener and builds the ThemePreview
// again, telling `onChange`, only when that property list changed. The photo kept behind the
// conversation is placed once at the start, and again when the editor's elements are reloaded (an import).
class LivePreview : public EditorListener {
public:
    // Non-owning: the editor lives for the whole run. Register the result with editor.addListener.
    explicit LivePreview(std::weak_ptr<const CustomViewController> editor);

    ThemePreview& preview() { return m_preview; }

    // Called after each change of what the preview draws.
    void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

    // Both pages side by side, as a PNG at this scale; false when it cannot be written.
    bool writePng(std::ostream& output, double scale);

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
    // Builds the property list again and, when it or the photo changed, the preview's theme.
    void refresh(bool photoChanged = false);
    // Places the photo kept beside the saved copy, if any, for the preview; whether a photo was shown
    // before or is now.
    bool placeKeptPhoto();

    std::weak_ptr<const CustomViewController> m_editor;
    std::optional<PickerColor> m_pickerColor;
    core::Value m_propertyList;
    bool m_showsPhoto { false };
    ThemePreview m_preview;
    std::function<void()> m_onChange;
};

}
