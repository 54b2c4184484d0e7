#pragma once
// Every key the game keeps in the preference store. Keys are case-sensitive;
// the scenes hand the player's choices to each other only through these. The
// front end, the match and the ads all read them, so they live below all
// three.
#include <string>
#include <string_view>

namespace rh::prefkeys {

// int: 1 once the main menu has run its first-run set-up.
inline constexpr std::string_view kFirst = "first";
// int: the player's coins (1000 after the first-run set-up).
inline constexpr std::string_view kCash = "Cash";
// int: roster index of the fighter the player fights with.
inline constexpr std::string_view kPlayerSelected = "Player_Selected";
// string: display name of the selected fighter.
inline constexpr std::string_view kPName = "P_name";
// int: non-zero fights the opponent of "Level", 0 a random opponent.
inline constexpr std::string_view kSelectEnemyMod = "Select_Enemy_Mod";
// int: the level number of the last pressed level button.
inline constexpr std::string_view kLevel = "Level";
// int: cash paid when the next match is completed.
inline constexpr std::string_view kReward = "Reward";
// int: highest open level button.
inline constexpr std::string_view kUnlockLevel = "UnlockLevel";
// int: 1 plays audio, 0 pauses all of it.
inline constexpr std::string_view kSound = "Sound";
// float: global volume, 0.0 to 1.0.
inline constexpr std::string_view kVolume = "Volume";
// int: 1 makes the main menu open with its intro.
inline constexpr std::string_view kTimeLine = "TimeLine";
// int: bonus points from rewarded videos; nothing reads it.
inline constexpr std::string_view kScore = "Score";

// The options panel's video choices; never written: the window as the
// command line or the built-in defaults open it.
// int: 1 opens full screen.
inline constexpr std::string_view kVideoFullscreen = "Video_Fullscreen";
// int: the window's (or the full-screen mode's) width and height, pixels.
inline constexpr std::string_view kVideoWidth = "Video_Width";
inline constexpr std::string_view kVideoHeight = "Video_Height";
// int: 1 waits for the display's refresh.
inline constexpr std::string_view kVideoVsync = "Video_Vsync";
// string, one per fighter action and device: the keys bound to it, by name,
// separated by spaces ("Controls_Punch_Key" = "U", "Controls_Punch_Pad" =
// "pad_x"); never written: the shipped controls (common/ControlBindings.h).
inline std::string controlsKey(std::string_view action, bool pad) {
    return "Controls_" + std::string(action) + (pad ? "_Pad" : "_Key");
}

// int, one per fighter: 1 when the fighter at that roster index is owned.
// "Player0", "Player12": the index in decimal, no padding, no separator.
inline std::string playerKey(int index) { return "Player" + std::to_string(index); }

// The ladder's stars and the career record. Keys of their own, so a store
// written before them reads as no stars and an empty record.
// int, one per level: the most stars a win of that level earned (0 to 3).
// "LevelStars3": the level number in decimal.
inline std::string levelStarsKey(int level) { return "LevelStars" + std::to_string(level); }
// float, one per level: the fastest win of that level, seconds of fighting
// (0: never won).
inline std::string levelBestTimeKey(int level) { return "LevelBestTime" + std::to_string(level); }
// int: offline fights finished, won, lost, drawn, and won by knockout.
inline constexpr std::string_view kRecordFights = "RecordFights";
inline constexpr std::string_view kRecordWins = "RecordWins";
inline constexpr std::string_view kRecordLosses = "RecordLosses";
inline constexpr std::string_view kRecordDraws = "RecordDraws";
inline constexpr std::string_view kRecordKnockouts = "RecordKnockouts";

}  // namespace rh::prefkeys
