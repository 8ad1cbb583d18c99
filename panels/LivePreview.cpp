#include "panels/LivePreview.h"

#include "editor/CustomViewController.h"
#include "model/HexColor.h"
#include "model/ThemeLocations.h"
#include "model/ThemePropertyList.h"
#include "photo/PlacedPhoto.h"
#include "platform/core/Log.h"
#include "preview/PreviewPicture.h"

namespace tintwright {

LivePreview::LivePreview(std::weak_ptr<const CustomViewController> editor)
    : m_editor(std::move(editor))
    , m_propertyList(currentPropertyList())
    , m_preview(m_propertyList)
{
    placeKeptPhoto();
}

bool LivePreview::placeKeptPhoto()
{
    // At the window's usual scale, 2; other scales draw it scaled.
    constexpr int width = 640, height = 1136;
    std::string problem;
    std::shared_ptr<ui::Image> placed;
    if (auto kept = BackgroundPhoto::readKept(ThemeLocations::current().savedCopyFolder, problem))
        placed = PlacedPhoto::render(*kept, width, height, problem);
    if (!problem.empty())
        core::log("The background photo is left out of the preview: {}", problem);
    bool changed = m_showsPhoto || placed;
    m_showsPhoto = placed != nullptr;
    m_preview.setBackgroundPhoto(std::move(placed));
    return changed;
}

core::Value LivePreview::currentPropertyList() const
{
    auto editor = m_editor.lock();
    if (!editor)
        return core::Value::object();
    if (!m_pickerColor)
        return ThemePropertyList::build(editor->predefinedDict, editor->tableSource);
    // The records stay as they are: the one under edit is replaced by a copy holding the picker's colour.
    ThemeElementList records = editor->tableSource;
    for (auto& record : records) {
        if (record->key != m_pickerColor->key)
            continue;
        auto shown = std::make_shared<ThemeElement>(*record);
        shown->color = HexColor::hexStringForColor(m_pickerColor->color);
        record = std::move(shown);
    }
    return ThemePropertyList::build(editor->predefinedDict, records);
}

void LivePreview::refresh(bool photoChanged)
{
    core::Value propertyList = currentPropertyList();
    if (propertyList == m_propertyList && !photoChanged)
        return;
    m_propertyList = std::move(propertyList);
    m_preview.setPropertyList(m_propertyList);
    if (m_onChange)
        m_onChange();
}

bool LivePreview::writePng(std::ostream& output, double scale)
{
    return PreviewPicture(m_preview, ThemePreview::Pages::Both, scale).writePng(output);
}

void LivePreview::editorDidChangeElement(const ThemeElement&, const ThemeElement&)
{
    refresh();
}

void LivePreview::editorDidReloadElements(const ThemeElementList&)
{
    m_pickerColor.reset();
    refresh(placeKeptPhoto());
}

void LivePreview::editorDidShowPickerColor(const ThemeElement& element, std::optional<ui::Color> color)
{
    if (color)
        m_pickerColor = PickerColor { element.key, *color };
    else
        m_pickerColor.reset();
    refresh();
}

}
