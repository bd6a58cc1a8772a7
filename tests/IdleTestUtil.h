#pragma once

// Runs a modal loop over a screen that sits still for a simulated second, on
// a display whose flips do not wait (no vertical sync, a virtual display),
// then ends it with scripted keys, and says what that second cost: frames
// that flipped, frames that ended without a flip, sleeps. A loop that spins
// never moves the clock; after many frames the keys end it all the same and
// its figures show it.

#include "GraphicsTestUtil.h"

#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/System.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

struct IdleCost {
    int flips = 0, kept = 0, sleeps = 0;
    double ms = 0;  // simulated time when the keys began
};

class IdleSecond {
public:
    // Each key is down for three events (frame ends or sleeps), then up for
    // three; Escape, Enter and Tab also type their character.
    explicit IdleSecond(std::vector<int> endKeys = {27}) : keys_(std::move(endKeys)) {
        platform::ResetInput();
        platform::SetClockSource([this] { return static_cast<uint32_t>(now_); });
        platform::SetDelayFunction([this](uint32_t ms) {
            now_ += ms;
            if (!ending_) ++cost_.sleeps;
            Event();
        });
        platform::SetFlipHook([this](bool) {
            if (!ending_) ++cost_.flips;
            Event();
        });
        platform::SetKeepPictureHook([this] {
            if (!ending_) ++cost_.kept;
            Event();
        });
        platform::SetRefreshRateOverride(0);
    }
    ~IdleSecond() {
        RestoreFrameHooks();
        platform::SetRefreshRateOverride(0);
        platform::ResetInput();
    }
    IdleSecond(const IdleSecond&) = delete;
    IdleSecond& operator=(const IdleSecond&) = delete;

    IdleCost Run(const std::function<void()>& loop) {
        start_ = now_;
        loop();
        return cost_;
    }
    // The keys did not end the loop (Escape was pressed until it ended).
    bool Overran() const { return overran_; }

private:
    void Event() {
        ++events_;
        if (!ending_ && (now_ - start_ >= 1000 || events_ > 3000)) {
            ending_ = true;
            cost_.ms = now_ - start_;
        }
        if (!ending_) return;
        // Each key down and then up over a few events: a loop may sleep and
        // end a frame between two looks at the keys.
        if (down_) {
            if (++held_ < 3) return;
            platform::InjectKeyUp(down_);
            down_ = 0;
            held_ = 0;
            return;
        }
        if (++released_ < 3) return;
        released_ = 0;
        if (next_ >= keys_.size()) {
            // The keys did not end it: Escape, again and again.
            if (++extra_ < 2000) return;
            overran_ = true;
            next_ = 0;
            keys_ = {27};
        }
        down_ = keys_[next_++];
        platform::InjectKeyDown(down_);
        if (down_ == 27 || down_ == 13 || down_ == 9) platform::InjectChar(down_);
    }

    std::vector<int> keys_;
    size_t next_ = 0;
    int down_ = 0, held_ = 0, released_ = 3;
    double now_ = 100000, start_ = 0;
    long events_ = 0, extra_ = 0;
    bool ending_ = false, overran_ = false;
    IdleCost cost_;
};

// One loop of a table: how to run it, the keys that end it and how many of
// its frames may flip in the idle second (the first picture and blinking).
struct IdleLoop {
    const char* name;
    std::function<void()> run;
    std::vector<int> endKeys;
    int maxFlips;
};

// Each loop sleeps through its idle second at a frame limit of 60: about 60
// sleeps, the clock moved by them alone, and no more flips than allowed.
inline void ExpectIdleLoops(const std::vector<IdleLoop>& loops) {
    for (const IdleLoop& l : loops) {
        IdleSecond idle(l.endKeys);
        const IdleCost cost = idle.Run(l.run);
        EXPECT_FALSE(idle.Overran()) << l.name;
        EXPECT_GE(cost.ms, 1000) << l.name << ": the clock moves only by sleeping";
        EXPECT_GE(cost.sleeps, 55) << l.name;
        EXPECT_LE(cost.flips, l.maxFlips) << l.name;
        EXPECT_LE(cost.flips + cost.kept, 62) << l.name << ": one frame per sixtieth of a second";
    }
}
