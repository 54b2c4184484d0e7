/*
 * Looks at the match manager after each frame and notes the moments a report needs: the bell, the
 * knockout, the end of the round and the result. Each is stored once, when first seen, so later
 * changes in the scene don't move it. Times are counted from the first frame on which a manager
 * was found. The report joins these notes with the fighters' current state and their blow counts,
 * so call it while the scene is still loaded.
 */
#include "app/MatchWatch.h"

#include "fighters/BlowLog.h"
#include "fighters/User_Stats.h"
#include "match/FKManage.h"
#include "platform/core/Engine.h"

namespace rh::app {

MatchWatch::MatchWatch(Engine& engine)
    : engine_(engine), log_(engine.adoptService(std::make_unique<BlowLog>())) {}

MatchWatch::~MatchWatch() = default;

void MatchWatch::afterFrame() {
    auto* m = engine_.findObjectOfType<FKManage>(true);
    if (!m) return;
    // The frame just played is taken off, so the count begins where that frame began: seen first
    // at 10.02 with a step of 0.02, the start is 10.00.
    if (startTime_ < 0) startTime_ = engine_.time().gameTime - engine_.time().frameDelta;
    // A fighter that is missing or has no stats counts as alive, so a scene still being set up is
    // not taken for a knockout.
    auto alive = [](GameObject* f) {
        auto* s = f ? f->getComponent<User_Stats>() : nullptr;
        return !s || s->Alive;
    };
    if (m->RoundStarted && result_.fightStart < 0.0)
        result_.fightStart = engine_.time().gameTime - startTime_ - engine_.time().frameDelta;
    if (!result_.knockedOut && (!alive(m->LocalPlayer.get()) || !alive(m->Enemy.get()))) {
        result_.knockedOut = true;
        result_.knockoutFrame = engine_.frameCount();
        result_.knockoutTime = engine_.time().gameTime - startTime_;
    }
    // Zero stands for "not set yet" here, while fightStart uses a negative value.
    if (m->RoundEnded && result_.endTime == 0.0) result_.endTime = engine_.time().gameTime - startTime_;
    if (m->MatchEnded && !result_.over) {
        result_.over = true;
        result_.playerWon = m->playerwon;
        // A knockout goes before the clock. The knockout check above has to run first, so that one
        // falling on this very frame counts.
        result_.timeOut = m->TimeOut && !result_.knockedOut;
        result_.draw = m->Drawn;
        // Covers a match that ends without the round's end having been seen.
        if (result_.endTime == 0.0) result_.endTime = engine_.time().gameTime - startTime_;
    }
}

nlohmann::json MatchWatch::report(double wallSeconds) const {
    auto* m = engine_.findObjectOfType<FKManage>(true);
    nlohmann::json j;
    auto fighter = [&](GameObject* f, const std::string& shownName) {
        nlohmann::json o;
        // A missing fighter is reported as JSON null, not as an object of zeros.
        if (!f) return o;
        auto* s = f->getComponent<User_Stats>();
        BlowLog::Counts c = log_->of(f);
        o = {{"fighter", f->name()},
             {"name", shownName},
             {"health", s ? s->Health : 0.0f},
             {"stamina", s ? s->Stamina : 0.0f},
             {"alive", s ? s->Alive : false},
             {"blows",
              {{"thrown", c.thrown}, {"landed", c.landed}, {"blocked", c.blocked}, {"damage", c.damage}}}};
        return o;
    };
    j["scene"] = engine_.activeScene() ? engine_.activeScene()->name : "";
    j["over"] = result_.over;
    if (m) {
        j["player"] = fighter(m->LocalPlayer.get(), m->Player1Name);
        j["opponent"] = fighter(m->Enemy.get(), m->Player2Name);
        j["LocalScore"] = m->LocalScore;
        j["playerwon"] = m->playerwon;
    }
    j["winner"] = !result_.over || result_.draw ? "none" : result_.playerWon ? "player" : "opponent";
    j["draw"] = result_.draw;
    j["timeOut"] = result_.timeOut;
    if (result_.knockedOut)
        j["knockout"] = {{"frame", result_.knockoutFrame}, {"gameTime", result_.knockoutTime}};
    else
        j["knockout"] = nullptr;
    j["frames"] = engine_.frameCount();
    j["gameTime"] = engine_.time().gameTime;
    j["wallTime"] = wallSeconds;
    return j;
}

}  // namespace rh::app
