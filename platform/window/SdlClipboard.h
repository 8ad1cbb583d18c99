#pragma once

#include "platform/ui/Clipboard.h"

namespace ui {

// The desktop's clipboard through SDL; usable while SDL's video subsystem is initialised.
class SdlClipboard final : public Clipboard {
public:
    std::string text() const override;
    void setText(const std::string& text) override;
};

}
