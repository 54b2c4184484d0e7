#pragma once
// Every animator parameter and state that game code names. The shipped
// controllers (assets/animation/controllers) must define each of them with
// the kind given here; a test holds the two together, so a name misspelt on
// either side fails the build's tests instead of doing nothing in a fight.
#include <array>
#include <string_view>

namespace rh::animnames {

enum class Kind { Float, Bool, Trigger };

struct Parameter {
    std::string_view controller;  // file name under assets/animation/controllers, without ".json"
    std::string_view name;
    Kind kind;
};

// ---- the fighter (controllers/fighter.json)
inline constexpr std::string_view kX = "X";                  // float: locomotion, sideways
inline constexpr std::string_view kY = "Y";                  // float: locomotion, forward
inline constexpr std::string_view kStyle = "Style";          // float: fighting stance variant
inline constexpr std::string_view kAttacking = "Attacking";  // float curve: a blow is live
inline constexpr std::string_view kBusy = "Busy";            // float curve: the move cannot be interrupted
inline constexpr std::string_view kHitID = "HitID";          // float: which hit reaction plays
inline constexpr std::string_view kDodge = "Dodge";          // bool
inline constexpr std::string_view kBlock = "Block";          // bool
inline constexpr std::string_view kPunch = "Punch";          // bool
inline constexpr std::string_view kKick = "Kick";            // bool
inline constexpr std::string_view kCelebrate = "Celebrate";  // bool: the fighter's and the crowd's
inline constexpr std::string_view kIntro = "Intro";          // trigger: first walk-in
inline constexpr std::string_view kIntro2 = "Intro2";        // trigger: second walk-in
inline constexpr std::string_view kHit = "Hit";              // trigger: a blow landed
inline constexpr std::string_view kReset = "Reset";          // trigger: back to the guard

// ---- the crowd (controllers/crowd.json)
inline constexpr std::string_view kClap = "Clap";      // bool
inline constexpr std::string_view kAnimID = "animID";  // float: idle variant

inline constexpr std::array kParameters = {
    Parameter{"fighter", kX, Kind::Float},        Parameter{"fighter", kY, Kind::Float},
    Parameter{"fighter", kStyle, Kind::Float},    Parameter{"fighter", kAttacking, Kind::Float},
    Parameter{"fighter", kBusy, Kind::Float},     Parameter{"fighter", kHitID, Kind::Float},
    Parameter{"fighter", kDodge, Kind::Bool},     Parameter{"fighter", kBlock, Kind::Bool},
    Parameter{"fighter", kPunch, Kind::Bool},     Parameter{"fighter", kKick, Kind::Bool},
    Parameter{"fighter", kCelebrate, Kind::Bool}, Parameter{"fighter", kIntro, Kind::Trigger},
    Parameter{"fighter", kIntro2, Kind::Trigger}, Parameter{"fighter", kHit, Kind::Trigger},
    Parameter{"fighter", kReset, Kind::Trigger},  Parameter{"crowd", kClap, Kind::Bool},
    Parameter{"crowd", kCelebrate, Kind::Bool},   Parameter{"crowd", kAnimID, Kind::Float},
};

struct State {
    std::string_view controller;
    std::string_view name;
};

// States of the base layer that game code tests or plays by name.
namespace state {
inline constexpr std::string_view kLocomotion = "Locomotion";
inline constexpr std::string_view kBlock = "Block";
inline constexpr std::string_view kFall = "Fall";
inline constexpr std::string_view kGetUpProne = "GetUpProne";
inline constexpr std::string_view kGetUpSupine = "GetUpSupine";
inline constexpr std::string_view kHitBody = "HitBody";
inline constexpr std::string_view kHitHeadLeft = "HitHeadLeft";
inline constexpr std::string_view kHitHeadRight = "HitHeadRight";
inline constexpr std::string_view kHitHeavy = "HitHeavy";
inline constexpr std::string_view kCinematicBarsIn = "CinematicBarsIn";
inline constexpr std::string_view kCinematicBarsOut = "CinematicBarsOut";
}  // namespace state

inline constexpr std::array kStates = {
    State{"fighter", state::kLocomotion},
    State{"fighter", state::kBlock},
    State{"fighter", state::kFall},
    State{"fighter", state::kGetUpProne},
    State{"fighter", state::kGetUpSupine},
    State{"fighter", state::kHitBody},
    State{"fighter", state::kHitHeadLeft},
    State{"fighter", state::kHitHeadRight},
    State{"fighter", state::kHitHeavy},
    State{"cinematic_bars", state::kCinematicBarsIn},
    State{"cinematic_bars", state::kCinematicBarsOut},
};

}  // namespace rh::animnames
