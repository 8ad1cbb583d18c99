/*
 * Exchanges clipboard text with SDL, copying the buffer SDL hands out before giving it back
 * through SDL_free.
 */
#include "platform/window/SdlClipboard.h"

#include <SDL.h>

namespace ui {

std::string SdlClipboard::text() const
{
    char* text = SDL_GetClipboardText();
    if (!text)
        return {};
    std::string result(text);
    SDL_free(text);
    return result;
}

void SdlClipboard::setText(const std::string& text)
{
    SDL_SetClipboardText(text.c_str());
}

}
