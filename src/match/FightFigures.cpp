/*
 * Keeps the score of a fight and turns it into result text, stars and stored records. The blow
 * calls add to one of two sides, where index 0 is the local player and 1 the enemy, while the
 * frame update adds fight time, watches for falls and takes the player's health once as the round
 * ends. The result screen and the win's exit both go through one settling step that fixes the
 * stars, and then through one recording step. Two flags, one for the settling and one for the
 * recording, keep a result that is shown again from counting twice.
 */
#include "match/FightFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "common/PrefKeys.h"
#include "fighters/AnimatorNames.h"
#include "fighters/User_Stats.h"
#include "match/FKManage.h"
#include "platform/components/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rh {

RH_DEFINE_COMPONENT(FightFigures)

void FightFigures::describe(TypeBuilder<FightFigures>& t) {
    t.field("PlayerColumns", &FightFigures::PlayerColumns)
        .field("RivalColumns", &FightFigures::RivalColumns)
        .field("StarImages", &FightFigures::StarImages)
        .field("StarLit", &FightFigures::StarLit)
        .field("StarDim", &FightFigures::StarDim)
        .field("TwoStarHealth", &FightFigures::TwoStarHealth)
        .field("ThreeStarHealth", &FightFigures::ThreeStarHealth)
        .field("StarsEarned", &FightFigures::StarsEarned)
        .field("BestStars", &FightFigures::BestStars)
        .field("FightSeconds", &FightFigures::FightSeconds);
}

namespace {

// A dead fighter is down whatever its animator plays. Otherwise the heavy hit, the fall and both
// ways of getting up count, so one trip to the floor reads as a single unbroken spell. A missing
// fighter is never down.
bool isDown(const GameObject* fighter) {
    const auto* stats = fighter ? fighter->getComponent<User_Stats>() : nullptr;
    if (stats && !stats->Alive) return true;
    const auto* anim = fighter ? fighter->getComponent<Animator>() : nullptr;
    if (!anim) return false;
    const AnimatorStateInfo s = anim->currentState();
    return s.isName(animnames::state::kHitHeavy) || s.isName(animnames::state::kFall) ||
           s.isName(animnames::state::kGetUpSupine) || s.isName(animnames::state::kGetUpProne);
}

std::string clock(float seconds) {
    // Rounds to whole seconds before splitting, so 59.6 becomes 60 and shows as 1:00, never 0:60.
    const int whole = int(std::lround(std::max(0.0f, seconds)));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d:%02d", whole / 60, whole % 60);
    return buf;
}

// Builds one side's column, one figure per line. The blocked line comes from the other side,
// because a side's own count holds its blows that were stopped: the blocks this side made are the
// other's blocked blows.
std::string column(const char* heading, const std::string& top, const FightFigures::Side& own,
                   const FightFigures::Side& other) {
    // 3 landed of 7 thrown gives 42.86, shown as 43%; with nothing thrown it is 0, which avoids
    // dividing by zero.
    const int accuracy = own.thrown > 0 ? int(std::lround(100.0 * own.landed / own.thrown)) : 0;
    char big[16];
    std::snprintf(big, sizeof big, "%.1f", double(own.biggest));
    return top + "\n" + heading + "\n" + std::to_string(own.thrown) + "\n" + std::to_string(own.landed) +
           "\n" + std::to_string(other.blocked) + "\n" + std::to_string(accuracy) + "%\n" + big + "\n" +
           std::to_string(own.knockdowns);
}

// The ladder level being fought; 0 for a fight against a random opponent.
int ladderLevel(const PrefStore& prefs) {
    return prefs.getInt(prefkeys::kSelectEnemyMod) != 0 ? prefs.getInt(prefkeys::kLevel) : 0;
}

}  // namespace

void FightFigures::start() { match_ = getComponent<FKManage>(); }

// Blows from anyone but the two fighters give -1, and the counting calls drop them.
int FightFigures::sideOf(const GameObject* fighter) const {
    if (!match_ || !fighter) return -1;
    if (fighter == match_->LocalPlayer) return 0;
    if (fighter == match_->Enemy) return 1;
    return -1;
}

void FightFigures::blowThrown(const GameObject* attacker) {
    if (const int s = sideOf(attacker); s >= 0) ++sides_[s].thrown;
}

void FightFigures::blowLanded(const GameObject* attacker, float damage) {
    if (const int s = sideOf(attacker); s >= 0) {
        ++sides_[s].landed;
        sides_[s].biggest = std::max(sides_[s].biggest, damage);
    }
}

void FightFigures::blowBlocked(const GameObject* attacker) {
    if (const int s = sideOf(attacker); s >= 0) ++sides_[s].blocked;
}

void FightFigures::update() {
    if (!match_) return;
    if (match_->RoundStarted && !match_->RoundEnded && !match_->MatchEnded)
        FightSeconds += engine().time().deltaTime();
    watchFalls();
    // Taken once, on the first update that sees the round ended, so later changes to the player's
    // health can't alter the stars.
    if (match_->RoundEnded && !decided_) {
        decided_ = true;
        const auto* me = match_->LocalPlayer ? match_->LocalPlayer->getComponent<User_Stats>() : nullptr;
        healthLeft_ = me ? me->Health : 0.0f;
    }
}

void FightFigures::watchFalls() {
    // A fighter that goes down (a heavy blow's fall or the knockout) is one
    // knockdown for the other side, however long it stays there.
    GameObject* fighters[2] = {match_->LocalPlayer.get(), match_->Enemy.get()};
    for (int s = 0; s < 2; ++s) {
        const bool down = isDown(fighters[s]);
        // Counts only the step from standing to down and credits the other side: when fighter 0
        // falls, side 1 gains the knockdown.
        if (down && !wasDown_[s]) ++sides_[1 - s].knockdowns;
        wasDown_[s] = down;
    }
}

// Expects a won fight, as the lowest answer is 1. With limits 50 and 80, a win at 85 health earns
// 3 stars, the same win after one knockdown earns 2, and a win at 49 earns 1.
int FightFigures::starsFor(float healthLeft, int timesDown, float twoStarHealth, float threeStarHealth) {
    if (healthLeft >= threeStarHealth && timesDown == 0) return 3;
    if (healthLeft >= twoStarHealth) return 2;
    return 1;
}

// A draw overrules the player's win flag.
bool FightFigures::won() const { return match_ && match_->playerwon && !match_->Drawn; }

// Runs once per fight, before anything is recorded: the stored best is read here and the better of
// it and this fight's stars is kept for the record. The rival's knockdowns are the times the
// player went down.
void FightFigures::settle() {
    if (settled_ || !match_) return;
    settled_ = true;
    StarsEarned = won() ? starsFor(healthLeft_, sides_[1].knockdowns, TwoStarHealth, ThreeStarHealth) : 0;
    const PrefStore* prefs = engine().service<PrefStore>();
    const int level = prefs ? ladderLevel(*prefs) : 0;
    BestStars =
        level > 0 ? std::max(prefs->getInt(prefkeys::levelStarsKey(level)), StarsEarned) : StarsEarned;
}

void FightFigures::showResult() {
    if (!match_) return;
    settle();
    // A won fight is left to recordWin. The flag is set before the store is looked up, so later
    // frames don't try again.
    if (!recorded_ && !won()) {
        recorded_ = true;
        if (PrefStore* prefs = engine().service<PrefStore>()) {
            PrefStore::Batch batch;
            record(*prefs, batch);
            if (!batch.empty()) prefs->commit(batch);
        }
    }
    for (const Ref<ui::Text>& t : PlayerColumns)
        if (t) t->setText(column("YOU", "", sides_[0], sides_[1]));
    for (const Ref<ui::Text>& t : RivalColumns)
        if (t) t->setText(column("RIVAL", clock(FightSeconds), sides_[1], sides_[0]));
    for (std::size_t i = 0; i < StarImages.size(); ++i)
        if (StarImages[i]) StarImages[i]->color = int(i) < StarsEarned ? StarLit : StarDim;
}

// Only adds to the caller's batch; the caller has to commit it. Settling comes first because the
// record writes BestStars.
void FightFigures::recordWin(const PrefStore& prefs, PrefStore::Batch& batch) {
    if (recorded_ || !won()) return;
    settle();
    recorded_ = true;
    record(prefs, batch);
}

void FightFigures::record(const PrefStore& prefs, PrefStore::Batch& batch) {
    if (!match_ || !match_->OfflineReward) return;
    const User_Stats* rival = match_->Enemy ? match_->Enemy->getComponent<User_Stats>() : nullptr;
    // Reads the old count from the store, not from the batch, so a key can be raised only once per
    // batch.
    auto addOne = [&](std::string_view key) { batch.setInt(key, prefs.getInt(key) + 1); };
    addOne(prefkeys::kRecordFights);
    if (match_->Drawn) {
        addOne(prefkeys::kRecordDraws);
    } else if (won()) {
        addOne(prefkeys::kRecordWins);
        // A win over a rival who is still alive adds to the wins but not to the knockouts.
        if (rival && !rival->Alive) addOne(prefkeys::kRecordKnockouts);
    } else {
        addOne(prefkeys::kRecordLosses);
    }
    // Stars and best times belong to the ladder's levels.
    const int level = ladderLevel(prefs);
    if (level <= 0) return;
    const std::string starsKey = prefkeys::levelStarsKey(level);
    if (BestStars != prefs.getInt(starsKey)) batch.setInt(starsKey, BestStars);
    if (won()) {
        const std::string timeKey = prefkeys::levelBestTimeKey(level);
        const float best = prefs.getFloat(timeKey);
        // A stored time of 0 or less means none yet: a first win in 95 seconds is kept, 80 then
        // replaces it, and 100 changes nothing.
        if (best <= 0.0f || FightSeconds < best) batch.setFloat(timeKey, FightSeconds);
    }
}

}  // namespace rh
