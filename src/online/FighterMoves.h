#pragma once
// The moves a fighter's input starts, read from its animation controller's
// own transitions: a state entered on "Punch" or "Kick" is an attack of that
// kind, and the "Style" range of that transition is its variant; a state
// entered on "Dodge" is the dodge. With them the device that owns a fighter
// tells the other device which move began, and the mirror's own moves are
// counted the same way.
#include <cstdint>
#include <vector>

namespace rh {
class Animator;
}

namespace rh::anim {
struct ControllerDef;
}

namespace rh::online {

enum class MoveKind : std::uint8_t { None, Punch, Kick, Dodge };

struct FighterMove {
    MoveKind kind = MoveKind::None;
    int style = 0;  // attacks: the variant
    bool attack() const { return kind == MoveKind::Punch || kind == MoveKind::Kick; }
    bool operator==(const FighterMove&) const = default;
};

// The move each state of a controller is (None for the others).
std::vector<FighterMove> movesOf(const anim::ControllerDef& def);

// Moves that begin on one fighter's base layer, looked at once a frame:
// entering a move's state, or the same state starting over.
class MoveStarts {
public:
    // The move begun since the last look; None when none began.
    FighterMove look(Animator& animator);
    // Plays the state of that move at once; false when the controller has none.
    bool play(Animator& animator, const FighterMove& move);

private:
    void learn(Animator& animator);
    const anim::ControllerDef* def_ = nullptr;
    std::vector<FighterMove> moves_;
    int lastState_ = -1;
    double lastTime_ = 0.0;
};

}  // namespace rh::online
