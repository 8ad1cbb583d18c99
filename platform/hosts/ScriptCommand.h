#pragma once

#include "platform/ui/Event.h"

#include <string>
#include <vector>

namespace ui {

// One parsed line of a headless script, ready to be carried out on the host.
struct ScriptCommand {
    enum class Kind { Tap, Drag, Scroll, Type, Key, Shortcut, Paste, Wait, Dump, Screenshot, Preview, Close };

    Kind kind { Kind::Wait };
    // Finite numbers, by kind: tap X Y; drag X1 Y1 X2 Y2 SECONDS (the default filled in); scroll DY;
    // wait SECONDS. Empty for the other kinds.
    std::vector<double> numbers;
    // type and paste: the text, as written; dump, screenshot and preview: the file, "-" for standard output.
    std::string text;
    // preview: the kind of colour vision named after --vision, as written; empty for the one the preview
    // shows.
    std::string vision;
    // key: the key named (with shift for "shift+NAME"). A letter or digit named is typed instead.
    KeyPress key { Key::Return };
    // key naming a shortcut (escape, ctrl+s, ...): the shortcut.
    Shortcut shortcut { Shortcut::Save };

    bool operator==(const ScriptCommand&) const = default;
};

}
