// Linked into the test programs that draw: they draw on Mesa's software
// rasteriser through SDL's display-less driver, so a display being present
// changes nothing. Set here, before SDL or Mesa reads them, because a test
// property can carry only one environment variable to discovered tests.
#include <cstdlib>

namespace {

const bool kOffscreen = [] {
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return true;
}();

}  // namespace
