#include "app/FightReplay.h"

#include "app/InputRecorder.h"
#include "app/ReplayBanner.h"
#include "app/ScriptPlayer.h"
#include "match/FKManage.h"
#include "match/ReplayButton.h"
#include "online/GlobalNetworkControl.h"
#include "platform/core/Log.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/UiSystem.h"

namespace rh::app {

FightReplay::FightReplay(EngineRunner& engine, InputRecorder& recorder, ScriptPlayer& runScript,
                         glm::ivec2 scriptPixels, bool wholeRun)
    : engine_(engine),
      recorder_(recorder),
      runScript_(runScript),
      pixels_(scriptPixels),
      wholeRun_(wholeRun) {}

bool FightReplay::canReplay() const { return last_.has_value() && current_ && !recorder_.full(); }

FightReplay::~FightReplay() { runScript_.divertTo(nullptr); }

bool FightReplay::isRecordedFight() const {
    auto* manager = engine_.findObjectOfType<FKManage>(true);
    return manager && !manager->Is_Practice && !engine_.findObjectOfType<GlobalNetworkControl>(true);
}

bool FightReplay::resultShowing() const {
    auto* buttons = engine_.findObjectOfType<ReplayButton>();
    return buttons && buttons->resultShowing();
}

void FightReplay::sceneChanged() {
    if (starting_) {
        beginReplay();
        return;
    }
    if (replaying_) endReplay();  // the replay left its fight: it is over
    current_ = false;
    // What came before this scene is never replayed: a run that is not
    // written out keeps no more than the fight on now.
    if (!wholeRun_) recorder_.forgetBefore(recorder_.events().size());
    // Before the new scene wakes: what its first frame will start from.
    FightStart s;
    s.scene = engine_.activeScene() ? engine_.activeScene()->name : "";
    s.random = engine_.random();
    s.time = engine_.time();
    s.instantiations = engine_.instantiationCount();
    s.input = engine_.input().snapshot();
    s.firstFrame = long(engine_.frameCount()) + 1;
    s.firstEvent = recorder_.events().size();
    loaded_ = std::move(s);
    judge_ = true;
}

void FightReplay::frameStarted() {
    if (judge_) {
        judge_ = false;
        if (isRecordedFight()) {
            last_ = std::move(loaded_);
            current_ = true;
        }
        loaded_.reset();
    }
    if (replaying_ && player_) player_->frameStarted();
}

void FightReplay::startReplay() {
    if (!last_ || replaying()) return;
    const auto& events = recorder_.events();
    replayEvents_.assign(events.begin() + std::ptrdiff_t(std::min(last_->firstEvent, events.size())),
                         events.end());
    starting_ = true;
    if (auto* prefs = engine_.service<PrefStore>()) prefsBefore_ = prefs->entries();
    recorder_.setPaused(true);
    // The run's own script is held off; a key line skips the replay.
    runScript_.divertTo([this](const InputEvent& e) {
        if (e.kind == InputEvent::Kind::Down || e.kind == InputEvent::Kind::Click) skipReplay();
    });
    logInfo("replay of the last fight");
    engine_.loadScene(last_->scene);
}

void FightReplay::beginReplay() {
    starting_ = false;
    replaying_ = true;
    engine_.random() = last_->random;
    engine_.time() = last_->time;
    engine_.setInstantiationCount(last_->instantiations);
    engine_.input().restore(last_->input);
    // The fight's frames, moved to the frames the replay runs on.
    const long shift = long(engine_.frameCount()) + 1 - last_->firstFrame;
    std::string lines;
    for (InputEvent e : replayEvents_) {
        e.frame += shift;
        lines += formatInputLine(e) + "\n";
    }
    InputScript script;
    std::string err;
    if (!script.parse(lines, err)) logError("replay: " + err);
    player_ = std::make_unique<ScriptPlayer>(engine_, pixels_);
    player_->setScript(std::move(script));
}

void FightReplay::endReplay() {
    replaying_ = false;
    skipping_ = false;
    player_.reset();
    runScript_.divertTo(nullptr);
    // What the replay held is let go before the player's own input returns.
    engine_.input().releaseAll();
    recorder_.setPaused(false);
    restorePrefs();
    logInfo("replay over");
}

void FightReplay::restorePrefs() {
    auto* prefs = engine_.service<PrefStore>();
    if (!prefs || prefsBefore_.empty()) return;
    PrefStore::Batch batch;
    for (const auto& now : prefs->entries())
        for (const auto& was : prefsBefore_)
            if (was.key == now.key && was.value != now.value) {
                if (auto* i = std::get_if<long long>(&was.value)) batch.setInt(was.key, int(*i));
                if (auto* f = std::get_if<float>(&was.value)) batch.setFloat(was.key, *f);
                if (auto* t = std::get_if<std::string>(&was.value)) batch.setString(was.key, *t);
            }
    if (!batch.empty()) prefs->commit(batch);
    prefsBefore_.clear();
}

void FightReplay::overlay() {
    if (!replaying_) return;
    // The fight's last frame ends the replay: its result screen is up.
    if (resultShowing()) {
        endReplay();
        return;
    }
    const glm::vec2 screen = glm::vec2(ui::UiSystem::install(engine_).screenSize());
    for (const BannerLine& line : replayBanner(screen, fightClockArea(engine_), skipping_))
        ui::Overlay::drawText(line.text, line.position, line.colour, line.size);
}

}  // namespace rh::app
