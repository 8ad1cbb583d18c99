#pragma once

#include "app/Command.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tintwright {

// `tintwright background PHOTO [--zoom Z] [--focus X,Y] [--dim D] [--blur R]`: the photo goes behind the
// conversation, placed as asked, and the theme is saved as "Save Theme" saves it; without PHOTO the kept
// photo is placed anew. `tintwright background --none` takes the photo away, so the colour shows again.
class BackgroundCommand : public Command {
public:
    CLI::App* addTo(CLI::App& commandLine) override;
    int run() override;

private:
    std::optional<std::filesystem::path> m_photo;
    bool m_none { false };
    std::optional<std::string> m_zoom;
    std::optional<std::string> m_focus;
    std::optional<std::string> m_dim;
    std::optional<std::string> m_blur;
};

}
