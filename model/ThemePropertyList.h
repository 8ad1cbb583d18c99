#pragma once

#include "model/ThemeElement.h"

#include <string>
#include <string_view>
#include <vector>

namespace tintwright {

// The theme property list "Info.plist" that biteSMS reads, and that the saved copy repeats.
class ThemePropertyList {
public:
    // `predefinedDict`: the four fixed entries of every theme: "name" "Tintwright", "theme-version"
    // "2" (a text), "description" "" and "retina" false.
    static core::Value fixedEntries();

    // Whether the save writes the key itself (a fixed entry or a composed balloon list), so that no
    // element may be stored under it.
    static bool writesItself(std::string_view key);

    // A new dictionary: a copy of `predefinedDict`; then, in catalogue order, each option element's
    // "value" (the text "0" when null) and each colour element's "color" unless null (even ""); then
    // the lists "green-balloon-colors", "blue-balloon-colors" and "gray-balloon-colors" of the
    // non-empty texts under their "_1" and "_2" keys, where there is at least one. A non-text under a
    // balloon key counts as empty. Neither the records nor `predefinedDict` change.
    static core::Value build(const core::Value& predefinedDict, const ThemeElementList& tableSource);

    // A theme made elsewhere may give its balloon colours only as the three lists, which is what the phone
    // reads. Where a list of one or two texts differs from what its "_1" and "_2" entries compose (they
    // are missing, or say otherwise), the list wins: its first text goes under "_1", its second (or ""
    // for none) under "_2". Returns the keys of the lists taken so.
    static std::vector<std::string> takeBalloonLists(core::Value& theme);
};

}
