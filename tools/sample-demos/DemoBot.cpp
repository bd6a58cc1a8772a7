/*
 * Turns a list of steps into key presses, one frame's worth at each flip. The builders fill in a
 * Step with keys, a target X and a condition for its end; OnFlip judges the current step against
 * the hero, moves on when it is done and presses the next frame's keys. A dead or missing hero or
 * an overrunning step sets failure_, after which OnFlip does nothing more.
 */
#include "DemoBot.h"

#include "platform/Input.h"

#include <algorithm>
#include <cstdlib>

namespace demos {

namespace {

bool OnFloor(const TVarn& h) { return h.Action == 0 || h.Action == 1; }

} // namespace

// The tolerance matches the steering in OnFlip: for x = 40 the right key is held up to 38 and the
// left from 42, while 39 to 41 counts as there.
Step WalkTo(int x) {
    Step s;
    s.what = "walk to x " + std::to_string(x);
    s.walkTo = x;
    s.done = [x](const TVarn& h) { return std::abs(h.X - x) <= 1 && OnFloor(h); };
    return s;
}

Step Wait(int frames) {
    Step s;
    s.what = "wait " + std::to_string(frames) + " frames";
    s.minFrames = frames;
    return s;
}

Step Hold(std::vector<int> keys, int frames, const std::string& what) {
    Step s;
    s.what = what;
    s.hold = std::move(keys);
    s.minFrames = frames;
    return s;
}

Step Jump(std::vector<int> keys, int frames, const std::string& what) {
    Step s;
    s.what = what;
    keys.push_back(KEY_JUMP);
    s.hold = std::move(keys);
    s.minFrames = frames;
    return s;
}

Step Land() {
    Step s;
    s.what = "land";
    s.done = OnFloor;
    return s;
}

Step Hit(int key, const std::string& what) {
    Step s;
    s.what = what;
    s.hit = {key};
    s.minFrames = 2;
    return s;
}

Step MoveTo(int x, std::vector<int> keys, const std::string& what) {
    Step s;
    s.what = what;
    s.hold = std::move(keys);
    s.walkTo = x;
    s.done = [x](const TVarn& h) { return std::abs(h.X - x) <= 1; };
    return s;
}

Step Fire(std::vector<int> keys) {
    Step s;
    s.what = "fire";
    s.hold = std::move(keys);
    s.hit = {KEY_FIRE};
    s.minFrames = 2;
    return s;
}

void DemoBot::Press(std::vector<int> keys) {
    // Only keys the new frame drops are released, so one held across frames is not let go in
    // between.
    for (int k : held_)
        if (std::find(keys.begin(), keys.end(), k) == keys.end()) platform::InjectKeyUp(k);
    held_ = std::move(keys);
    for (int k : held_) platform::InjectKeyDown(k);
}

void DemoBot::OnFlip(const TVarn* hero) {
    if (finished_ || !failure_.empty()) return;
    if (!hero) {
        failure_ = "the hero is gone";
        return;
    }
    if (hero->Action == 6) {
        failure_ = "the hero died in step " + std::to_string(current_) + " (" + steps_[current_].what + ")";
        return;
    }
    ++frames_;
    // On to the next step once the current one is done.
    for (; current_ < steps_.size(); ++current_, inStep_ = 0) {
        const Step& s = steps_[current_];
        if (inStep_ == 0) break;
        if (inStep_ >= s.minFrames && (!s.done || s.done(*hero))) continue;
        if (inStep_ >= s.maxFrames) {
            failure_ = "step " + std::to_string(current_) + " (" + s.what + ") did not end";
            return;
        }
        break;
    }
    if (current_ >= steps_.size()) {
        Press({});
        finished_ = true;
        platform::InjectKeyDown(KEY_ESCAPE);
        platform::InjectKeyUp(KEY_ESCAPE);
        return;
    }
    const Step& s = steps_[current_];
    std::vector<int> keys = s.hold;
    if (s.walkTo >= 0 && hero->X < s.walkTo - 1) keys.push_back(KEY_RIGHT);
    if (s.walkTo >= 0 && hero->X > s.walkTo + 1) keys.push_back(KEY_LEFT);
    Press(keys);
    // With hitEvery 12 the hits fall on frames 0, 12, 24 and so on; with 0, on the first only.
    if (inStep_ == 0 || (s.hitEvery > 0 && inStep_ % s.hitEvery == 0))
        for (int k : s.hit) {
            platform::InjectKeyDown(k);
            platform::InjectKeyUp(k);
        }
    ++inStep_;
}

} // namespace demos
