#pragma once

// Scripted play for the sample game's demos: a list of steps, each holding
// some keys (and hitting others once) until a condition on the hero holds.
// The bot is driven from the flips that end the level loop's frames, so what
// it holds at a flip is the input of the next frame, exactly as a player's.

#include "foundation/KeyCodes.h"
#include "world/Varn.h"

#include <functional>
#include <string>
#include <vector>

namespace demos {

// Key codes of the default bindings.
constexpr int KEY_RIGHT = kKeyRight, KEY_LEFT = kKeyLeft, KEY_UP = kKeyUp, KEY_DOWN = kKeyDown, KEY_JUMP = kKeyCtrlLeft,
              KEY_POGO = kKeyAltLeft, KEY_FIRE = kKeySpace, KEY_ESCAPE = kKeyEscape;

struct Step {
    std::string what;       // for the message when it cannot be done
    std::vector<int> hold;  // held for the whole step
    std::vector<int> hit;   // hit at the step's first frame
    int hitEvery = 0;       // > 0: and again every so many frames
    int walkTo = -1;        // >= 0: right or left, whichever leads there
    bool endsLevel = false; // the level loop may end in this step (the exit)
    // Ends the step, asked once minFrames have passed; empty: after them.
    std::function<bool(const TVarn&)> done;
    int minFrames = 1;
    int maxFrames = 900;
};

// Builders of the common steps.
Step WalkTo(int x);  // right or left, until the hero's X is there
Step Wait(int frames);
Step Hold(std::vector<int> keys, int frames, const std::string& what);
// The jump key with the keys held for frames (direction keys included);
// Land() waits for the landing.
Step Jump(std::vector<int> keys, int frames, const std::string& what);
Step Land();            // until the hero stands or walks on a floor
Step Fire(std::vector<int> keys = {});
// A key hit once (the pogo stick), then a few frames.
Step Hit(int key, const std::string& what);
// Right or left with the keys held, in the air too, until the hero's X has
// reached x.
Step MoveTo(int x, std::vector<int> keys, const std::string& what);

class DemoBot {
public:
    explicit DemoBot(std::vector<Step> steps) : steps_(std::move(steps)) {}

    // At every flip of the level loop: the input of the next frame. Hits
    // Escape once the script is done, so the loop ends.
    void OnFlip(const TVarn* hero);
    bool Finished() const { return finished_; }
    // The level loop may have ended here: the script walks out of the level.
    bool AtLevelEnd() const { return current_ < steps_.size() && steps_[current_].endsLevel; }
    // Why the script could not be played, "" when it could.
    const std::string& Failure() const { return failure_; }
    int Frames() const { return frames_; }

private:
    // The keys of the next frame: pressed again at every flip, since the
    // loop forgets pending input when it starts.
    void Press(std::vector<int> keys);

    std::vector<Step> steps_;
    size_t current_ = 0;
    int inStep_ = 0, frames_ = 0;
    bool finished_ = false;
    std::vector<int> held_;
    std::string failure_;
};

} // namespace demos
