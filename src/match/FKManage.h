#pragma once
// The match manager of a fight scene: picks the two fighters, places them,
// runs the wait for the bell, the round clock, the knockout and the end of
// the match, and drives the match's presentation (intro shots, camera mount
// blend, bars, clock text, name plates, fist bump).
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "match/BarFlash.h"
#include "platform/core/SoundClip.h"
#include "platform/core/TypeInfo.h"

namespace rh {

class CameraRig;
class GameObject;
class User_Stats;
namespace ui {
class Slider;
class Text;
}  // namespace ui

// Which controls drive the local fighter.
enum class ControlSetUp { Keyboard = 0, Mobile = 1 };

class FKManage : public Component {
    RH_COMPONENT(FKManage)
public:
    static void describe(TypeBuilder<FKManage>& t);

    // Scene data, in the order the scene files and dumps list them.
    bool Is_Practice = false;
    std::vector<ObjectRef> Players;
    std::vector<ObjectRef> Enemies;
    int LocalScore = 0;
    ControlSetUp ControlScheme = ControlSetUp::Keyboard;
    bool IntroAct = false;
    bool OfflineReward = false;
    bool OnlineReward = false;
    bool AddedReward = false;
    bool playerwon = false;
    bool FriendlyStart = true;
    float BumpDistance = 1.5f;
    ObjectRef fistTarget1;
    ObjectRef fistTarget2;
    bool Fistbumped = false;
    bool exiting = false;
    ObjectRef LocalPlayer;
    ObjectRef L_pos;
    ObjectRef Enemy;
    ObjectRef E_pos;
    std::string Player1Name;
    std::string Player2Name;
    std::vector<std::string> RandomPlayerName;
    Ref<ui::Text> reward_text;
    bool CinemeticStart = false;
    float WaitTimer = 5.0f;
    float waitTimer2 = 5.0f;
    int NumberOfRounds = 0;
    int PerRoundTime = 0;
    bool MatchStarted = false;
    bool MatchEnded = false;
    bool RoundStarted = false;
    bool RoundEnded = false;
    SoundClip StartingBell;
    bool bellplayed = false;
    Ref<CameraRig> CameraScript;
    ObjectRef CamStore;
    glm::vec3 StartUp{0.0f};
    ObjectRef StartUpRot;
    glm::vec3 GamePos{0.0f};
    ObjectRef GameRot;
    float seconds = 0.0f;
    float minutes = 0.0f;
    Ref<ui::Text> Player1NameBanner;
    Ref<ui::Text> Player2NameBanner;
    Ref<ui::Slider> StaminaBar;
    Ref<ui::Slider> EnemySBar;
    Ref<ui::Slider> HealthBar;
    Ref<ui::Slider> EnemyHBar;
    Ref<ui::Text> Player1NameUI;
    Ref<ui::Text> Player2NameUI;
    Ref<ui::Text> Player1NameUI2;
    Ref<ui::Text> Player2NameUI2;
    Ref<ui::Text> Timer;
    ObjectRef EndScreenUI;
    ObjectRef GameScreenUI;
    ObjectRef PauseScreenUI;
    ObjectRef WinScreenUI;
    ObjectRef LoseScreenUI;
    ObjectRef ControlSchemeOBJ;
    ObjectRef MobileControlOBJ;
    bool ShowCam1 = false;
    bool ShowCam2 = false;
    bool ShowCam3 = false;
    bool AppliedName = false;
    bool AppliedControlScheme = false;
    float nameTimer = 2.0f;
    ObjectRef next_btn;
    ObjectRef Home_btn;
    // The round clock has run out: the round is decided on health, with the
    // same end sequence as a knockout.
    bool TimeOut = false;
    // Optional: the end screen's band title, "K.O.", "TIME" or "DRAW".
    Ref<ui::Text> EndBandText;
    // The clock ran out on equal health: nobody won. The draw screen pays
    // nothing and opens nothing; its restart button reads "RETRY" on the
    // ladder and "RESTART" against a random opponent.
    bool Drawn = false;
    ObjectRef DrawScreenUI;
    Ref<ui::Text> DrawRestartText;
    // Optional: the key-hint strip, shown only with the in-game screen (not
    // over the intro shots or the end of the match).
    ObjectRef KeyHints;
    // False: the round has no clock (the training room): it never runs out
    // and its text is left alone.
    bool RoundClock = true;

    void awake() override;
    void start() override;
    void update() override;

    // On-screen action buttons: 1 when pressed, any other value when released.
    void KickFunc(int value);
    void PunchFunc(int value);
    void BlockFunc(int value);
    void DodgeFunc(int value);
    // Screen buttons.
    void Pause_click();
    void Resume();
    void Restart();
    void Restart_complete();
    void Home();
    void Home_complete();
    void Next_complete();
    // The win or lose screen; run by delayed call 6 s after a fighter goes down.
    void End_status();

    // The plates (and the names under the portraits) from Player1Name and Player2Name.
    void ShowNamePlates();

private:
    // Pipeline steps, in the order update() runs them.
    void StartCine();
    void Show1();
    void Show2();
    void Show3();
    void SetUpStamina();
    void TimeWorks();
    void TimeUISetup();
    void RoundSetup();
    void blendCameraMount(const glm::vec3& pos, const GameObject* rotMarker);
    void MatchSetup();
    void EndRound();
    void ControlSetup();
    void StartFriendly();
    void SetupName();
    void applyControlPanels();
    void MobileInput();

    // Exits: the level completion that the completing exits start with, and
    // the steps the exits to the menus share.
    static void describeExits(TypeBuilder<FKManage>& t);
    void completeLevel(bool logComplete);
    void leaveForMenus(const char* scene);
    void reloadScene();
    void setGameScreenOpacity(float alpha);
    // True for the first exit of the scene only: every later press of an
    // exit (the same frame included) is ignored, so a reward is paid once.
    bool takeExit();
    // A fighter is down or the clock has decided: the fight can no longer pause.
    bool roundDecided() const;
    bool exitTaken_ = false;

    // Creation-step helpers.
    void chooseOpponent();
    GameObject* pick(const std::vector<ObjectRef>& list, int index, const char* what, const char* key) const;
    void place(GameObject* fighter, const GameObject* marker);

    // The end of a round (in FKManageFinish.cpp): the knockout's wide shot
    // and winner's shot, and the decision when the clock runs out.
    void showKnockout(GameObject* winner, GameObject* loser);
    void decideOnTime(User_Stats& local, User_Stats& enemy);
    void frameWinner(GameObject* winner, GameObject* loser);
    void holdWideShot(GameObject* winner, GameObject* loser);
    void showEndBand(const char* title);
    void showKeyHintsWithGameScreen();

    // The clock's verdict is taken once, on the frame it runs out: health
    // that still creeps up afterwards (regeneration) does not turn it.
    bool timeDecided_ = false;
    BarFlash staminaFlash_;
    BarFlash enemyStaminaFlash_;
    bool timeWon_ = false;

    User_Stats* localStats() const;
    User_Stats* enemyStats() const;
    void moveGameCameraTo(const GameObject* pose);
    void setFieldOfView(float degrees);
};

}  // namespace rh
