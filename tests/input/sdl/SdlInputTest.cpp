// Keyboard and pad events from SDL reach the game's named buttons and axes.
#include <gtest/gtest.h>

#include "../../RowName.h"
#include "platform/input/Input.h"
#include "platform/input/sdl/SdlInput.h"

namespace rh {
namespace {

// The tests build SDL events by hand and pass them to SdlInput::handle, so no window or device is
// needed. SdlInput feeds the Input it was constructed with, and the button and axis checks follow
// a beginFrame, which makes the events handled so far that frame's state. Touches take another way
// out: they reach the onPointer callback during handle, with no frame begun. This helper zeroes
// the fields it doesn't set.
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

struct KeyCase {
    SDL_Keycode sym;
    const char* button;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.button; }

class SdlKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeys, PressReachesTheButton) {
    Input in;
    SdlInput sdl(in);
    sdl.handle(key(SDL_KEYDOWN, GetParam().sym), {1280, 720});
    in.beginFrame();
    EXPECT_TRUE(in.getButtonDown(GetParam().button));
    EXPECT_TRUE(in.getButton(GetParam().button));
    // The release needs a frame of its own, since down and up are each checked on the frame that
    // follows their event.
    sdl.handle(key(SDL_KEYUP, GetParam().sym), {1280, 720});
    in.beginFrame();
    EXPECT_FALSE(in.getButton(GetParam().button));
    EXPECT_TRUE(in.getButtonUp(GetParam().button));
}

INSTANTIATE_TEST_SUITE_P(GameKeys, SdlKeys,
                         ::testing::Values(KeyCase{SDLK_j, "Punch"}, KeyCase{SDLK_k, "Kick"},
                                           KeyCase{SDLK_l, "Block"}, KeyCase{SDLK_SPACE, "Dodge"},
                                           KeyCase{SDLK_ESCAPE, "Cancel"}),
                         ::rh::test::RowName{});

TEST(SdlInput, ArrowsAndLettersDriveTheAxesAndRepeatsAreNotNewPresses) {
    Input in;
    SdlInput sdl(in);
    sdl.handle(key(SDL_KEYDOWN, SDLK_RIGHT), {1280, 720});
    sdl.handle(key(SDL_KEYDOWN, SDLK_s), {1280, 720});
    in.beginFrame();
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(in.getAxis("Vertical"), -1.0f);
    sdl.handle(key(SDL_KEYDOWN, SDLK_j), {1280, 720});
    in.beginFrame();
    // The frame begun just before used up the real press, so a Punch press seen after this event
    // could only come from the repeat.
    sdl.handle(key(SDL_KEYDOWN, SDLK_j, true), {1280, 720});
    in.beginFrame();
    EXPECT_FALSE(in.getButtonDown("Punch")) << "a held key's repeats are not presses";
    EXPECT_TRUE(in.getButton("Punch"));
    EXPECT_TRUE(in.getKey("Escape") == false);
}

// No pad is opened first: both events keep the zeroed device id and still have to reach the axis
// and the button.
TEST(SdlInput, PadStickAndButtons) {
    Input in;
    SdlInput sdl(in);
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // SDL's axis values run from -32768 to 32767; -32767 must already read as a full -1.
    axis.caxis.value = -32767;
    sdl.handle(axis, {1280, 720});
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_X;
    sdl.handle(button, {1280, 720});
    in.beginFrame();
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), -1.0f);
    EXPECT_TRUE(in.getButtonDown("Punch"));
}

TEST(SdlInput, TouchesBecomePointersInWindowPixels) {
    Input in;
    SdlInput sdl(in);
    std::vector<PointerEvent> seen;
    sdl.onPointer([&](const PointerEvent& p) { seen.push_back(p); });
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 42;
    // SDL gives finger positions as fractions of the window: 0.25 * 1280 = 320 and 0.5 * 720 = 360
    // pixels.
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.5f;
    sdl.handle(f, {1280, 720});
    f.type = SDL_FINGERUP;
    sdl.handle(f, {1280, 720});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(seen[1].kind, PointerEvent::Kind::Up);
    EXPECT_EQ(seen[0].id, seen[1].id);
    EXPECT_GT(seen[0].id, 0) << "touches are told apart from the mouse";
    EXPECT_FLOAT_EQ(seen[0].position.x, 320.0f);
    EXPECT_FLOAT_EQ(seen[0].position.y, 360.0f);
}

}  // namespace
}  // namespace rh
