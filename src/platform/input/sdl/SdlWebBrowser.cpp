/*
 * Passes the address to SDL_OpenURL and turns a nonzero result into a logged warning and false.
 */
#include "platform/input/sdl/SdlWebBrowser.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace rh {

bool SdlWebBrowser::open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        logWarning(std::string("SDL could not open the address: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace rh
