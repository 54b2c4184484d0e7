#pragma once
// The replay of the last fight, as the game's screens reach it: whether
// there is one, play it, skip it. The host that records the run offers it
// as an engine service; the replay plays the fight again from what the run
// received, so it is the same fight to the frame.
namespace rh {

class ReplayControl {
public:
    virtual ~ReplayControl() = default;
    // A fight of this run was recorded to its end and can be played again.
    virtual bool canReplay() const = 0;
    // The fight scene loads again at the start of the next frame and plays
    // the recording, with the fight camera, until its result screen.
    virtual void startReplay() = 0;
    virtual bool replaying() const = 0;
    // The rest of the replay runs at once, undrawn, to the result screen.
    virtual void skipReplay() = 0;
    virtual bool skipping() const = 0;
};

}  // namespace rh
