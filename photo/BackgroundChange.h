#pragma once

#include "photo/BackgroundPhoto.h"
#include "photo/ThemeJpegCache.h"

#include <memory>

namespace tintwright {

// What a save does with the photo behind the conversation. Most saves keep whatever photo is kept beside
// the saved copy (or none) and place it as its Background.json says; `tintwright background` chooses a new
// photo or a new placement, or removes the photo so that the colour shows again.
struct BackgroundChange {
    enum class Kind { Keep, Choose, Remove };

    static BackgroundChange keep() { return { Kind::Keep, nullptr, nullptr }; }
    static BackgroundChange choose(BackgroundPhoto photo)
    {
        return { Kind::Choose, std::make_shared<const BackgroundPhoto>(std::move(photo)), nullptr };
    }
    static BackgroundChange remove() { return { Kind::Remove, nullptr, nullptr }; }

    Kind kind { Kind::Keep };
    // The photo chosen; null unless the kind is Choose.
    std::shared_ptr<const BackgroundPhoto> photo;
    // Where a process that saves again and again (the window) keeps the placed photo between its saves;
    // null places it anew.
    std::shared_ptr<ThemeJpegCache> cache;
};

}
