/*
 * Runs one fight from the choice of the two fighters to the verdict. awake picks them, start poses
 * and names them and sets the clock, and update then advances the fight through a fixed chain of
 * steps. The steps talk through shared flags: MatchSetup raises RoundStarted once its wait is
 * over, TimeWorks raises TimeOut, and EndRound turns a fallen fighter or TimeOut into RoundEnded,
 * which MatchSetup consumes on the next frame. The order of the steps is therefore part of the
 * behaviour. The result screen comes later, through a delayed call to End_status.
 */
#include "match/FKManage.h"

#include <string>

#include "common/PrefKeys.h"
#include "content/HumanBody.h"
#include "fighters/AIControlInput.h"
#include "fighters/AnimatorNames.h"
#include "fighters/User_Stats.h"
#include "match/CameraRig.h"
#include "match/KitColours.h"
#include "match/RoomExit.h"
#include "platform/components/Animator.h"
#include "platform/components/Camera.h"
#include "platform/components/Sound.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Math.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rh {

RH_DEFINE_COMPONENT(FKManage)

void FKManage::describe(TypeBuilder<FKManage>& t) {
    // Private state such as timeDecided_ and exitTaken_ is not registered here, so it starts from
    // its initialiser and not from scene data.
    t.field("Is_Practice", &FKManage::Is_Practice)
        .field("Players", &FKManage::Players)
        .field("Enemies", &FKManage::Enemies)
        .field("LocalScore", &FKManage::LocalScore)
        .field("ControlScheme", &FKManage::ControlScheme)
        .field("IntroAct", &FKManage::IntroAct)
        .field("OfflineReward", &FKManage::OfflineReward)
        .field("OnlineReward", &FKManage::OnlineReward)
        .field("AddedReward", &FKManage::AddedReward)
        .field("playerwon", &FKManage::playerwon)
        .field("FriendlyStart", &FKManage::FriendlyStart)
        .field("BumpDistance", &FKManage::BumpDistance)
        .field("fistTarget1", &FKManage::fistTarget1)
        .field("fistTarget2", &FKManage::fistTarget2)
        .field("Fistbumped", &FKManage::Fistbumped)
        .field("exiting", &FKManage::exiting)
        .field("LocalPlayer", &FKManage::LocalPlayer)
        .field("L_pos", &FKManage::L_pos)
        .field("Enemy", &FKManage::Enemy)
        .field("E_pos", &FKManage::E_pos)
        .field("Player1Name", &FKManage::Player1Name)
        .field("Player2Name", &FKManage::Player2Name)
        .field("RandomPlayerName", &FKManage::RandomPlayerName)
        .field("reward_text", &FKManage::reward_text)
        .field("CinemeticStart", &FKManage::CinemeticStart)
        .field("WaitTimer", &FKManage::WaitTimer)
        .field("waitTimer2", &FKManage::waitTimer2)
        .field("NumberOfRounds", &FKManage::NumberOfRounds)
        .field("PerRoundTime", &FKManage::PerRoundTime)
        .field("MatchStarted", &FKManage::MatchStarted)
        .field("MatchEnded", &FKManage::MatchEnded)
        .field("RoundStarted", &FKManage::RoundStarted)
        .field("RoundEnded", &FKManage::RoundEnded)
        .field("StartingBell", &FKManage::StartingBell)
        .field("bellplayed", &FKManage::bellplayed)
        .field("CameraScript", &FKManage::CameraScript)
        .field("CamStore", &FKManage::CamStore)
        .field("StartUp", &FKManage::StartUp)
        .field("StartUpRot", &FKManage::StartUpRot)
        .field("GamePos", &FKManage::GamePos)
        .field("GameRot", &FKManage::GameRot)
        .field("seconds", &FKManage::seconds)
        .field("minutes", &FKManage::minutes)
        .field("Player1NameBanner", &FKManage::Player1NameBanner)
        .field("Player2NameBanner", &FKManage::Player2NameBanner)
        .field("StaminaBar", &FKManage::StaminaBar)
        .field("EnemySBar", &FKManage::EnemySBar)
        .field("HealthBar", &FKManage::HealthBar)
        .field("EnemyHBar", &FKManage::EnemyHBar)
        .field("Player1NameUI", &FKManage::Player1NameUI)
        .field("Player2NameUI", &FKManage::Player2NameUI)
        .field("Player1NameUI2", &FKManage::Player1NameUI2)
        .field("Player2NameUI2", &FKManage::Player2NameUI2)
        .field("Timer", &FKManage::Timer)
        .field("EndScreenUI", &FKManage::EndScreenUI)
        .field("GameScreenUI", &FKManage::GameScreenUI)
        .field("PauseScreenUI", &FKManage::PauseScreenUI)
        .field("WinScreenUI", &FKManage::WinScreenUI)
        .field("LoseScreenUI", &FKManage::LoseScreenUI)
        .field("ControlSchemeOBJ", &FKManage::ControlSchemeOBJ)
        .field("MobileControlOBJ", &FKManage::MobileControlOBJ)
        .field("ShowCam1", &FKManage::ShowCam1)
        .field("ShowCam2", &FKManage::ShowCam2)
        .field("ShowCam3", &FKManage::ShowCam3)
        .field("AppliedName", &FKManage::AppliedName)
        .field("AppliedControlScheme", &FKManage::AppliedControlScheme)
        .field("nameTimer", &FKManage::nameTimer)
        .field("next_btn", &FKManage::next_btn)
        .field("Home_btn", &FKManage::Home_btn)
        .field("TimeOut", &FKManage::TimeOut)
        .field("EndBandText", &FKManage::EndBandText)
        .field("KeyHints", &FKManage::KeyHints)
        .field("Drawn", &FKManage::Drawn)
        .field("DrawScreenUI", &FKManage::DrawScreenUI)
        .field("DrawRestartText", &FKManage::DrawRestartText)
        .field("RoundClock", &FKManage::RoundClock);
    // The later intro shots and the end of the result screen run as delayed
    // calls by name; loading checks that each resolves.
    t.method("Show2", &FKManage::Show2).method("Show3", &FKManage::Show3);
    t.calls("Show2").calls("Show3").calls("End_status");
    // Registers End_status, which EndRound invokes by its name, together with the handlers of the
    // screen buttons. Renaming one of these methods means changing its string too.
    describeExits(t);
}

namespace {

// Without a store every number reads as 0, which means fighter 0, a random opponent and sound off.
int prefInt(const PrefStore* prefs, std::string_view key) { return prefs ? prefs->getInt(key) : 0; }

void setActive(GameObject* o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

// Looks the component up afresh on each call, so it follows a change of LocalPlayer. The result is
// null without a fighter or without the component, and callers must test it.
User_Stats* FKManage::localStats() const {
    return LocalPlayer ? LocalPlayer->getComponent<User_Stats>() : nullptr;
}
User_Stats* FKManage::enemyStats() const { return Enemy ? Enemy->getComponent<User_Stats>() : nullptr; }

// Moves the rig's GameCamera object, not the rig itself, and leaves it where it is if the rig, its
// camera or the pose is missing.
void FKManage::moveGameCameraTo(const GameObject* pose) {
    if (!CameraScript || !CameraScript->GameCamera || !pose) return;
    const Transform& p = pose->transform();
    CameraScript->GameCamera->transform().setPositionAndRotation(p.position(), p.rotation());
}

void FKManage::setFieldOfView(float degrees) {
    if (Camera* cam = Camera::main(engine())) cam->fieldOfView = degrees;
}

// A damaged or hand-edited store could hold an index past the list: such a
// value falls back to the first entry instead of reading past the end.
GameObject* FKManage::pick(const std::vector<ObjectRef>& list, int index, const char* what,
                           const char* key) const {
    // An empty list has no first entry to fall back to, so callers must cope with a null fighter.
    if (list.empty()) {
        logWarning(std::string("match manager: ") + what + " is empty");
        return nullptr;
    }
    // The index is tested while still signed: cast to size_t first, -1 would become a huge number.
    // With 3 entries, both -1 and 3 end up as 0.
    if (index < 0 || index >= int(list.size())) {
        logWarning(std::string("match manager: stored ") + key + " " + std::to_string(index) +
                   " is outside " + what + " (" + std::to_string(list.size()) + " entries); using 0");
        index = 0;
    }
    return list[std::size_t(index)].get();
}

void FKManage::awake() {
    PrefStore* prefs = engine().service<PrefStore>();
    LocalPlayer = pick(Players, prefInt(prefs, prefkeys::kPlayerSelected), "Players", "Player_Selected");
    // Practice keeps whatever Enemy the scene holds, and leaves the stored reward and the two
    // result buttons alone.
    if (Is_Practice) return;
    chooseOpponent();
}

// A non-zero mode takes the opponent from the stored level and leaves the stored reward as it is.
// Otherwise the opponent is drawn at random and the reward is fixed here, before the fight,
// because End_status shows that stored value and completeLevel pays it.
void FKManage::chooseOpponent() {
    PrefStore* prefs = engine().service<PrefStore>();
    const bool levelMode = prefInt(prefs, prefkeys::kSelectEnemyMod) != 0;
    if (levelMode) {
        Enemy = pick(Enemies, prefInt(prefs, prefkeys::kLevel), "Enemies", "Level");
    } else {
        if (prefs) prefs->setInt(prefkeys::kReward, 1000);
        // The bounds do not follow the size of Enemies. A draw past the end goes through pick's
        // fallback: with five entries, a draw of 6 logs a warning and gives entry 0, so a short
        // list favours its first fighter.
        Enemy = pick(Enemies, engine().random().range(0, 8), "Enemies", "random opponent");
    }
    if (User_Stats* s = enemyStats()) s->Is_enemy = true;
    // Exactly one of the two buttons is offered: the next level on the ladder, the way home after
    // a random fight.
    setActive(next_btn.get(), levelMode);
    setActive(Home_btn.get(), !levelMode);
}

// Works on the root of the fighter's hierarchy, since the listed object may sit below it. Without
// a marker the fighter keeps its pose but is still activated, and activation comes last so that it
// does not appear at its old place first.
void FKManage::place(GameObject* fighter, const GameObject* marker) {
    if (!fighter) return;
    GameObject* top = fighter->root();
    if (marker)
        top->transform().setPositionAndRotation(marker->transform().position(),
                                                marker->transform().rotation());
    top->setActive(true);
}

void FKManage::start() {
    PrefStore* prefs = engine().service<PrefStore>();
    logInfo(std::to_string(prefInt(prefs, prefkeys::kUnlockLevel)));
    logInfo(std::to_string(prefInt(prefs, prefkeys::kLevel)));

    // The global volume is only taken from the store when the sound is off.
    if (prefInt(prefs, prefkeys::kSound) != 0) {
        sound::setPaused(engine(), false);
    } else {
        sound::setPaused(engine(), true);
        sound::setVolume(engine(), prefs ? prefs->getFloat(prefkeys::kVolume) : 0.0f);
    }

    place(LocalPlayer.get(), L_pos.get());
    if (!Is_Practice) {
        place(Enemy.get(), E_pos.get());
        // Never two fighters in the same colours.
        auto* mine = LocalPlayer ? LocalPlayer->getComponent<HumanBody>() : nullptr;
        auto* theirs = Enemy ? Enemy->getComponent<HumanBody>() : nullptr;
        if (mine && theirs) kits::keepApart(*mine, *theirs);
    }

    Player1Name = prefs ? prefs->getString(prefkeys::kPName) : std::string();
    // A player who has not named themselves goes by the fighter's name.
    if (Player1Name.empty() && LocalPlayer) Player1Name = LocalPlayer->name();
    if (IntroAct) {
        if (auto* a = LocalPlayer ? LocalPlayer->getComponent<Animator>() : nullptr)
            a->setTrigger(animnames::kIntro2);
        if (auto* a = Enemy ? Enemy->getComponent<Animator>() : nullptr) a->setTrigger(animnames::kIntro);
    }
    // A filled name list wins even in practice. With an empty list, practice keeps the Player2Name
    // that came with the scene.
    if (!RandomPlayerName.empty())
        Player2Name = RandomPlayerName[std::size_t(engine().random().range(0, int(RandomPlayerName.size())))];
    else if (Enemy && !Is_Practice)
        Player2Name = Enemy->name();  // the opponent goes by its own fighter's name
    if (Player1NameBanner) Player1NameBanner->setText(Player1Name);
    if (Player2NameBanner) Player2NameBanner->setText(Player2Name);

    // Starting at 0 seconds makes the first clock step borrow a minute at once. With PerRoundTime
    // 2 the clock goes to 1:59, then to 0:59, and runs out after about 118 seconds. With
    // PerRoundTime 0 the first step already raises TimeOut.
    seconds = 0.0f;
    minutes = float(PerRoundTime);
}

// TimeWorks runs before EndRound and ControlSetup, so a time-out is judged and the keys are cut on
// the frame it happens. MatchSetup runs before EndRound, so it sees RoundEnded one frame late. The
// key hints come after EndRound because they copy the state it gives the in-game screen.
void FKManage::update() {
    if (CinemeticStart) StartCine();
    SetUpStamina();
    TimeWorks();
    TimeUISetup();
    RoundSetup();
    MatchSetup();
    EndRound();
    ControlSetup();
    StartFriendly();
    // The plates are written on the frame after the one on which the timer reached 0.
    if (MatchStarted && !AppliedName) {
        if (nameTimer != 0.0f)
            nameTimer = math::moveTowards(nameTimer, 0.0f, engine().time().deltaTime());
        else
            SetupName();
    }
    if (!AppliedControlScheme) applyControlPanels();
    showKeyHintsWithGameScreen();
    if (ControlScheme == ControlSetUp::Mobile) MobileInput();
}

// Sets the panels once, until AppliedControlScheme is cleared. Under the touch scheme
// showKeyHintsWithGameScreen goes on switching the touch panel with the in-game screen.
void FKManage::applyControlPanels() {
    const bool keyboard = ControlScheme == ControlSetUp::Keyboard;
    setActive(ControlSchemeOBJ.get(), keyboard);
    setActive(MobileControlOBJ.get(), !keyboard);
    AppliedControlScheme = true;
}

void FKManage::TimeWorks() {
    // The clock stands still before the bell and again once MatchSetup has cleared RoundStarted.
    if (!RoundStarted || !RoundClock) return;
    const bool minutesLeft = minutes > 0.0f;
    const float s = seconds - engine().time().deltaTime();
    seconds = s;
    // Every minute after the first step lasts 59 s. At 0 minutes the clock
    // stops at 0:00 and the round is decided on health.
    if (minutesLeft && s <= 0.0f) {
        seconds = 59.0f;
        minutes -= 1.0f;
    } else if (!minutesLeft && s <= 0.0f) {
        seconds = 0.0f;
        TimeOut = true;
    }
}

// The opponent's AI follows RoundStarted on every frame, so enabling or disabling it elsewhere
// lasts only until the next update.
void FKManage::RoundSetup() {
    auto* ai = Enemy ? Enemy->getComponent<AIControlInput>() : nullptr;
    if (RoundStarted) {
        if (ai) ai->setEnabled(true);
        blendCameraMount(GamePos, GameRot.get());
        // bellplayed limits the ring to once, although this branch runs on every frame of the
        // round. The camera rig is told of the start together with the bell, so without a clip its
        // flag is not set here.
        if (!StartingBell.empty() && !bellplayed) {
            if (CameraScript) CameraScript->is_match_started = true;
            sound::playClipAtPoint(engine(), StartingBell, transform().position(), 1.0f);
            bellplayed = true;
        }
    } else {
        if (ai) ai->setEnabled(false);
        blendCameraMount(StartUp, StartUpRot.get());
    }
}

void FKManage::MatchSetup() {
    const float dt = engine().time().deltaTime();
    if (RoundEnded) {
        // EndRound raises RoundEnded again on each frame a fighter stays down, so the count drops
        // by one per frame and not per fight. With NumberOfRounds 1, the first pass makes it 0 and
        // the next one ends the match.
        if (NumberOfRounds != 0) {
            WaitTimer = 5.0f;
            NumberOfRounds -= 1;
            RoundEnded = false;
            return;
        }
        RoundEnded = false;
        MatchEnded = true;
        RoundStarted = false;
        // AddedReward only keeps the bell from ringing again on later frames. No cash is added
        // here: completeLevel does that when the player takes a completing exit.
        if (playerwon && !AddedReward) {
            // A scene with both flags rings twice on that frame.
            if (OfflineReward) {
                sound::playClipAtPoint(engine(), StartingBell, transform().position(), 1.0f);
                AddedReward = true;
            }
            if (OnlineReward) {
                sound::playClipAtPoint(engine(), StartingBell, transform().position(), 1.0f);
                AddedReward = true;
            }
        }
        // This wait advances only on frames that arrive with RoundEnded raised, which EndRound
        // ensures while the verdict stands. An offline match just lets it run down to 0.
        if (waitTimer2 != 0.0f) {
            waitTimer2 = math::moveTowards(waitTimer2, 0.0f, dt);
        } else if (OnlineReward) {
            exiting = true;
            if (auto* room = engine().service<RoomExit>()) room->leaveRoom(true);
        }
        return;
    }
    // A round starts here only while NumberOfRounds is not 0. The test against exactly 0 relies on
    // moveTowards stopping on its target, and the round starts on the frame after the wait reaches
    // it.
    if (NumberOfRounds != 0) {
        if (WaitTimer == 0.0f)
            RoundStarted = true;
        else
            WaitTimer = math::moveTowards(WaitTimer, 0.0f, dt);
    }
}

void FKManage::EndRound() {
    User_Stats* enemy = enemyStats();
    User_Stats* local = localStats();
    // Both fighters need their stats: with no opponent, as practice may have, neither a knockout
    // nor a time-out is acted on.
    if (!enemy || !local) return;
    const bool down = !local->Alive || !enemy->Alive;
    if (!down && !TimeOut) {
        RoundEnded = false;
        setActive(EndScreenUI.get(), false);
        if (RoundStarted) {
            // Repeated on every frame of a running round, so deactivating this screen elsewhere
            // would be undone by the next update. Pause_click therefore hides it through its
            // opacity.
            setActive(GameScreenUI.get(), true);
            setFieldOfView(60.0f);
        }
        return;
    }
    // Re-applied on every frame while a fighter is down or the time is up.
    RoundEnded = true;
    setActive(EndScreenUI.get(), true);
    setActive(GameScreenUI.get(), false);
    setFieldOfView(40.0f);
    // A knockout outranks the clock: if a fighter is down when the time runs out, health is not
    // compared.
    if (down) {
        if (!local->Alive) logInfo("we_lose");
        if (!enemy->Alive) {
            playerwon = true;
            logInfo("we_won");
        }
        // Both down: the match counts as won and the player's fighter is shown.
        if (enemy->Alive)
            showKnockout(Enemy.get(), LocalPlayer.get());
        else
            showKnockout(LocalPlayer.get(), Enemy.get());
    } else {
        decideOnTime(*local, *enemy);
    }
    // Requested on every frame the verdict stands, so End_status has to bear repeated calls. The
    // first is due 6 s after the round is decided, which leaves time for the knockout shots.
    invoke("End_status", 6.0f);
}

// Rewrites SetInput each frame, so a value set elsewhere does not last. It is off under the touch
// scheme, where MobileInput writes Speed and Dir itself.
void FKManage::ControlSetup() {
    // After a time-out nobody fights on.
    if (User_Stats* s = localStats()) s->SetInput = ControlScheme == ControlSetUp::Keyboard && !TimeOut;
}

}  // namespace rh
