#pragma once
// The replay of the last fight of the run (ReplayControl). Every scene load
// is noted with what the fight's first frame depends on: the random
// numbers, the clock, what the input held, and where the run's recording
// stood. Once the scene shows itself an offline fight (a match manager that
// is not a practice match, no online control), it becomes the last fight.
// A replay loads that scene again, puts those back, and plays the recorded
// input on the same frames, so it ends on the same result screen; device
// input and the run's own script are held off meanwhile (a key skips it).
// Practice, training and online fights are never recorded.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "platform/core/EngineRunner.h"
#include "platform/input/ReplayControl.h"
#include "platform/prefs/PrefStore.h"

namespace rh::app {

class InputRecorder;
class ScriptPlayer;

class FightReplay : public EngineSystem, public ReplayControl {
public:
    // `scriptPixels`: the window pixels pointer lines are recorded in.
    // `wholeRun`: the run's recording is written out (--record), so nothing
    // of it may be forgotten; otherwise only the fight on now is kept.
    FightReplay(EngineRunner& engine, InputRecorder& recorder, ScriptPlayer& runScript,
                glm::ivec2 scriptPixels, bool wholeRun);
    ~FightReplay() override;

    // Only from the fight itself (the scene on now is the recorded fight),
    // and only when the recording kept all of it.
    bool canReplay() const override;
    void startReplay() override;
    bool replaying() const override { return starting_ || replaying_; }
    void skipReplay() override {
        if (replaying()) skipping_ = true;
    }
    bool skipping() const override { return skipping_; }

    void sceneChanged() override;
    void frameStarted() override;
    void overlay() override;

private:
    struct FightStart {
        std::string scene;
        Random random;
        Time time;
        std::uint64_t instantiations = 0;
        Input::Snapshot input;
        long firstFrame = 0;         // the run's frame number of the scene's first frame
        std::size_t firstEvent = 0;  // the recording's events from here on are the fight's
    };
    bool isRecordedFight() const;
    bool resultShowing() const;
    void beginReplay();
    void endReplay();
    void restorePrefs();

    EngineRunner& engine_;
    InputRecorder& recorder_;
    ScriptPlayer& runScript_;
    glm::ivec2 pixels_;
    bool wholeRun_;
    std::optional<FightStart> loaded_;  // the scene just loaded, until its first frame says what it is
    bool judge_ = false;
    std::optional<FightStart> last_;
    bool current_ = false;
    std::vector<InputEvent> replayEvents_;  // the last fight's input, frames of the run
    bool starting_ = false, replaying_ = false, skipping_ = false;
    std::unique_ptr<ScriptPlayer> player_;
    // The store as the fight left it: what the replay writes (a record that
    // counts fights, a reward shown) is put back when it ends.
    std::vector<PrefStore::Entry> prefsBefore_;
};

}  // namespace rh::app
