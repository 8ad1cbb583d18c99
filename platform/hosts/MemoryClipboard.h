#pragma once

#include "platform/ui/Clipboard.h"

namespace ui {

// The headless host's clipboard: a text of its own, so scripts never touch the desktop's clipboard.
class MemoryClipboard final : public Clipboard {
public:
    std::string text() const override { return m_text; }
    void setText(const std::string& text) override { m_text = text; }

private:
    std::string m_text;
};

}
