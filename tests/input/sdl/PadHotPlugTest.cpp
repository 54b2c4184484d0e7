// Pads as SDL reports them, through SDL's virtual joysticks: a pad SDL does
// not know becomes a pad with a mapping from SDL_GAMECONTROLLERCONFIG, a
// pad plugged in while the game runs works at once, and one pulled out lets
// go of what it held and presses "pad_disconnect".
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/input/Input.h"
#include "platform/input/sdl/SdlInput.h"

namespace rh {
namespace {

// Four buttons and two sticks, reported as a plain joystick: SDL has no
// mapping for it of its own.
SDL_VirtualJoystickDesc unknownPad(Uint16 product) {
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    d.naxes = 2;
    d.nbuttons = 4;
    d.vendor_id = 0x1209;  // the open-source hardware vendor id
    d.product_id = product;
    d.name = "Roundhouse test pad";
    return d;
}

std::string guidOf(int deviceIndex) {
    char text[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(deviceIndex), text, sizeof text);
    return text;
}

class Pads : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_EVENTS), 0) << SDL_GetError();
        sdl_ = std::make_unique<SdlInput>(input_);
    }
    void TearDown() override {
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        pump();
        sdl_.reset();
        unsetenv("SDL_GAMECONTROLLERCONFIG");
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_EVENTS);
    }
    // What SDL queued reaches the game, then one frame begins.
    void pump() {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) sdl_->handle(e, {1280, 720});
        input_.beginFrame();
    }
    // Plugs the pad in with a mapping given in the environment.
    int plugInMapped(Uint16 product) {
        SDL_VirtualJoystickDesc desc = unknownPad(product);
        int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        const std::string mapping =
            guidOf(index) + ",Roundhouse test pad,a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,";
        SDL_JoystickDetachVirtual(index);
        pump();
        setenv("SDL_GAMECONTROLLERCONFIG", mapping.c_str(), 1);
        EXPECT_EQ(SdlInput::addPadMappingsFromEnvironment(), 1);
        index = SDL_JoystickAttachVirtualEx(&desc);  // plugged in while the game runs
        pump();
        return index;
    }
    SDL_Joystick* opened(int index) {
        SDL_Joystick* j = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        EXPECT_NE(j, nullptr);
        return j;
    }
    Input input_;
    std::unique_ptr<SdlInput> sdl_;
};

TEST_F(Pads, AnUnknownPadGetsItsMappingFromTheEnvironmentAndPunches) {
    SDL_VirtualJoystickDesc desc = unknownPad(0x0001);
    int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    pump();
    EXPECT_FALSE(SDL_IsGameController(index)) << "SDL knew the test pad already";
    EXPECT_EQ(sdl_->padCount(), 0);
    const std::string guid = guidOf(index);
    SDL_JoystickDetachVirtual(index);
    pump();

    // The next launch has the player's line in its environment.
    setenv("SDL_GAMECONTROLLERCONFIG",
           (guid + ",Roundhouse test pad,a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,").c_str(), 1);
    EXPECT_EQ(SdlInput::addPadMappingsFromEnvironment(), 1);
    index = SDL_JoystickAttachVirtualEx(&desc);
    pump();
    ASSERT_TRUE(SDL_IsGameController(index));
    ASSERT_EQ(sdl_->padCount(), 1);

    SDL_Joystick* joy = opened(index);
    SDL_JoystickSetVirtualButton(joy, 2, SDL_PRESSED);  // mapped to X: Punch
    pump();
    EXPECT_TRUE(input_.getButtonDown("Punch"));
    EXPECT_TRUE(input_.lastUsedPad());
    SDL_JoystickSetVirtualButton(joy, 2, SDL_RELEASED);
    SDL_JoystickSetVirtualAxis(joy, 0, -32767);
    pump();
    EXPECT_FALSE(input_.getButton("Punch"));
    EXPECT_FLOAT_EQ(input_.getAxis("Horizontal"), -1.0f);
}

TEST_F(Pads, APadPluggedInMidRunWorksAtOnceAndOnePulledOutLetsGoAndSaysSo) {
    // The game has been running a while with the keyboard.
    input_.keyDown("J");
    pump();
    input_.keyUp("J");
    pump();
    EXPECT_FALSE(input_.lastUsedPad());

    const int index = plugInMapped(0x0002);
    ASSERT_EQ(sdl_->padCount(), 1);
    SDL_Joystick* joy = opened(index);
    SDL_JoystickSetVirtualButton(joy, 0, SDL_PRESSED);  // A: Kick, held
    SDL_JoystickSetVirtualAxis(joy, 0, 32767);
    pump();
    EXPECT_TRUE(input_.getButtonDown("Kick"));
    EXPECT_FLOAT_EQ(input_.getAxis("Horizontal"), 1.0f);

    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    pump();
    EXPECT_EQ(sdl_->padCount(), 0);
    EXPECT_TRUE(input_.getKeyDown("pad_disconnect"));
    EXPECT_FALSE(input_.getButton("Kick")) << "the pulled pad still holds Kick";
    EXPECT_FLOAT_EQ(input_.getAxis("Horizontal"), 0.0f);
    pump();
    EXPECT_FALSE(input_.getKeyDown("pad_disconnect")) << "pressed for one frame only";
}

TEST_F(Pads, TheShippedMappingsFileIsReadAndTheEnvironmentWinsForTheSamePad) {
    // The shipped file maps the test pad's third button to X; the player's
    // environment maps the fourth.
    SDL_VirtualJoystickDesc desc = unknownPad(0x0003);
    std::string err;
    setenv("SDL_GAMECONTROLLERCONFIG",
           "ff004f77091200000300000000007600,Player's pad,a:b0,b:b1,x:b3,y:b2,leftx:a0,lefty:a1,", 1);
    EXPECT_GE(SdlInput::addPadMappings(std::string(RH_ASSET_DIR) + "/settings/gamecontrollerdb.txt", err), 1)
        << err;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_EQ(guidOf(index), "ff004f77091200000300000000007600") << "the shipped file names another GUID";
    pump();
    ASSERT_EQ(sdl_->padCount(), 1);
    SDL_JoystickSetVirtualButton(opened(index), 3, SDL_PRESSED);
    pump();
    EXPECT_TRUE(input_.getButtonDown("Punch")) << "the shipped mapping won over the environment's";

    EXPECT_LT(SdlInput::addPadMappings("/no/such/gamecontrollerdb.txt", err), 0);
    EXPECT_NE(err.find("/no/such/gamecontrollerdb.txt"), std::string::npos);
}

}  // namespace
}  // namespace rh
