/*
 * Turns a view and everything below it into nested core::Value objects by recursion, and renders
 * rectangles, colours and alignments in the forms the dump uses.
 */
#include "platform/ui/ViewTreeDump.h"

#include "platform/graphics/ColorHexText.h"
#include "platform/graphics/Image.h"
#include "platform/ui/View.h"



namespace ui {

core::Value dumpViewTree(const View& root)
{
    core::Value object = core::Value::object();
    root.dumpProperties(object);
    core::Value children = core::Value::array();
    for (const auto& layer : root.hostedLayers()) {
        core::Value child = dumpViewTree(*layer);
        // Marks the layer itself, not the views beneath it: one layer and two subviews give three
        // children, of which the first is marked.
        child["hostedLayer"] = true;
        children.push_back(std::move(child));
    }
    for (const auto& subview : root.subviews())
        children.push_back(dumpViewTree(*subview));
    object["children"] = std::move(children);
    return object;
}

core::Value dumpRect(Rect rect)
{
    if (rect.isNull())
        return nullptr;
    return core::Value::array({ rect.x(), rect.y(), rect.width(), rect.height() });
}

core::Value dumpColor(const std::optional<Color>& color)
{
    if (!color)
        return nullptr;
    if (color->isPattern())
        return "pattern:" + color->patternImage()->name();
    return hexTextForColor(*color);
}

core::Value dumpTextAlignment(TextAlignment alignment)
{
    // Without a default case, compilers can warn when a new enumerator is not handled.
    switch (alignment) {
    case TextAlignment::Center:
        return "center";
    case TextAlignment::Right:
        return "right";
    case TextAlignment::Left:
        break;
    }
    return "left";
}

}
