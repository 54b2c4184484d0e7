/*
 * Works out from an animator's transitions which states are punches, kicks or dodges, then uses
 * that table both ways: to notice that a fighter has begun a move, and to start a given move on an
 * animator. The table is rebuilt when the animator's definition changes.
 */
#include "online/FighterMoves.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "fighters/AnimatorNames.h"
#include "platform/anim/Animator.h"
#include "platform/components/Animator.h"

namespace rh::online {

// The result has one entry per state, at the state's own index; states that no move trigger leads
// to stay None. If several such transitions enter one state, the last one decides.
std::vector<FighterMove> movesOf(const anim::ControllerDef& def) {
    std::vector<FighterMove> moves(def.states.size());
    const int punch = def.parameterIndex(animnames::kPunch);
    const int kick = def.parameterIndex(animnames::kKick);
    const int dodge = def.parameterIndex(animnames::kDodge);
    const int style = def.parameterIndex(animnames::kStyle);
    for (const anim::TransitionDef& t : def.transitions) {
        if (t.to < 0 || std::size_t(t.to) >= moves.size()) continue;
        MoveKind kind = MoveKind::None;
        float above = -std::numeric_limits<float>::infinity();
        for (const anim::ConditionDef& c : t.conditions) {
            if (c.param < 0) continue;
            if (c.op == anim::ConditionOp::True && c.param == punch) kind = MoveKind::Punch;
            if (c.op == anim::ConditionOp::True && c.param == kick) kind = MoveKind::Kick;
            if (c.op == anim::ConditionOp::True && c.param == dodge) kind = MoveKind::Dodge;
            // The highest lower bound counts: above 0.5 and above 1.5 gives 1.5, hence variant 2.
            if (c.op == anim::ConditionOp::Greater && c.param == style) above = std::max(above, c.value);
        }
        if (kind == MoveKind::None) continue;
        // The variant is the first whole style that the range lets through.
        const int variant = kind != MoveKind::Dodge && std::isfinite(above) ? int(std::floor(above)) + 1 : 0;
        moves[std::size_t(t.to)] = {kind, variant};
    }
    return moves;
}

// Needs a running animator, which both callers check first. Definitions are compared by address,
// and the reset to -1 makes the current state count as newly entered.
void MoveStarts::learn(Animator& animator) {
    const anim::ControllerDef& def = animator.runtime()->definition();
    if (&def == def_) return;
    def_ = &def;
    moves_ = movesOf(def);
    lastState_ = -1;
}

FighterMove MoveStarts::look(Animator& animator) {
    anim::Animator* runtime = animator.runtime();
    if (!runtime) return {};
    learn(animator);
    const anim::StateInfo now = runtime->currentState();
    // Time running backwards in the same state, say from 0.8 to 0.1, means the move was started
    // again.
    const bool entered = now.index != lastState_ || now.normalizedTime < lastTime_;
    lastState_ = now.index;
    lastTime_ = now.normalizedTime;
    if (!entered || now.index < 0 || std::size_t(now.index) >= moves_.size()) return {};
    return moves_[std::size_t(now.index)];
}

bool MoveStarts::play(Animator& animator, const FighterMove& move) {
    // None is refused because it would match the first state that is no move.
    if (!animator.runtime() || move.kind == MoveKind::None) return false;
    learn(animator);
    const auto it = std::find(moves_.begin(), moves_.end(), move);
    if (it == moves_.end()) return false;
    return animator.play(def_->states[std::size_t(it - moves_.begin())].name);
}

}  // namespace rh::online
