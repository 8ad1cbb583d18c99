/*
 * Keeps the drawn theme in step with the editor by building the whole property list again at each
 * notification and comparing it with the last one drawn. A difference goes to the preview first,
 * then to the listeners. The picker's colour and its expansion are laid over the editor's records
 * only while building, so the editor's own data is not changed.
 */
#include "panels/LivePreview.h"

#include "model/HexColor.h"
#include "model/ThemeEditor.h"
#include "model/ThemePropertyList.h"
#include "panels/BackgroundSession.h"
#include "preview/PreviewPicture.h"

namespace tintwright {

// `currentPropertyList()` runs in the initialiser list and reads the editor and both picker
// members, so these must stay declared before `m_propertyList`, and that before `m_preview`.
LivePreview::LivePreview(std::weak_ptr<const ThemeEditor> editor, std::shared_ptr<BackgroundSession> background)
    : m_editor(std::move(editor))
    , m_propertyList(currentPropertyList())
    , m_background(std::move(background))
    , m_preview(m_propertyList)
{
    if (!m_background)
        return;
    m_preview.setBackgroundDim(m_background->placement().dim);
    m_preview.setBackgroundPhoto(m_background->placedPicture());
    m_background->onChange = [this] { backgroundDidChange(); };
}

LivePreview::~LivePreview()
{
    // The session is shared and may outlive this object, while its callback holds a bare `this`.
    if (m_background)
        m_background->onChange = nullptr;
}

// The photo and its veil are not in the property list, so `refresh()` would find no difference;
// the listeners are told directly.
void LivePreview::backgroundDidChange()
{
    m_preview.setBackgroundDim(m_background->placement().dim);
    m_preview.setBackgroundPhoto(m_background->placedPicture());
    tellChange();
}

void LivePreview::tellChange()
{
    for (const auto& onChange : m_onChange)
        onChange();
}

core::Value LivePreview::currentPropertyList() const
{
    auto editor = m_editor.lock();
    // With the editor gone there is nothing to read, and an empty theme is drawn.
    if (!editor)
        return core::Value::object();
    if (!m_pickerColor)
        return editor->propertyList();
    // The records stay as they are: the one under edit is replaced by a copy holding the picker's colour.
    ThemeElementList records = editor->elements();
    for (auto& record : records) {
        if (record->key != m_pickerColor->key)
            continue;
        auto shown = std::make_shared<ThemeElement>(*record);
        shown->color = HexColor::hexStringForColor(m_pickerColor->color);
        record = std::move(shown);
    }
    auto propertyList = ThemePropertyList::build(editor->themeDictionary(), records);
    // An expansion for another key is left unused. One that matches is applied over a list that
    // already holds the picker's colour.
    if (m_pickerExpansion && m_pickerExpansion->key == m_pickerColor->key)
        return ThemeFixes::applied(std::move(propertyList), m_pickerExpansion->expansion(m_pickerColor->color));
    return propertyList;
}

void LivePreview::expandPickerColor(std::string key, Expansion expansion)
{
    m_pickerExpansion = PickerExpansion { std::move(key), std::move(expansion) };
    // Takes effect at once if the picker already shows a colour for this key; otherwise the list
    // stays equal and no one is told.
    refresh();
}

void LivePreview::stopExpandingPickerColor()
{
    m_pickerExpansion.reset();
    refresh();
}

void LivePreview::refresh()
{
    core::Value propertyList = currentPropertyList();
    if (propertyList == m_propertyList)
        return;
    // Stored before the listeners run, since they may read `propertyList()` back, as the seed of
    // the generate panel does.
    m_propertyList = std::move(propertyList);
    m_preview.setPropertyList(m_propertyList);
    tellChange();
}

// The theme itself stays untouched; listeners read `vision()` when told.
void LivePreview::setVision(Vision vision)
{
    if (vision == m_vision)
        return;
    m_vision = vision;
    tellChange();
}

// Draws with the vision passed in, whatever `m_vision` holds.
bool LivePreview::writePng(std::ostream& output, double scale, Vision vision)
{
    PreviewPicture picture(m_preview, ThemePreview::Pages::Both, scale);
    picture.seenAs(vision);
    return picture.writePng(output);
}

void LivePreview::editorDidChangeElement(const ThemeElement&, const ThemeElement&)
{
    refresh();
}

void LivePreview::editorDidReloadElements(const ThemeElementList&)
{
    // A colour picked against the former records must not be laid over the reloaded ones.
    m_pickerColor.reset();
    m_pickerExpansion.reset();
    refresh();
}

void LivePreview::editorDidShowPickerColor(const ThemeElement& element, std::optional<ui::Color> color)
{
    if (color) {
        m_pickerColor = PickerColor { element.key, *color };
    } else {
        m_pickerColor.reset();
        // Closing the picker ends the expansion too, while a further colour leaves it in place.
        m_pickerExpansion.reset();
    }
    refresh();
}

}
