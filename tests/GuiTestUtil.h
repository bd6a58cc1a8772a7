#pragma once

// Drives the modal loops of the widgets and dialogs with scripted input: one
// step per frame, fed at the flip that ends it (or at its end without a flip
// when it showed nothing new), and answers for the blocking key waits. A script that runs dry without ending the loop presses Escape
// until it ends, so a broken loop fails its test instead of hanging it.

#include "GraphicsTestUtil.h"
#include "TestUtil.h"

#include "foundation/GlobalConsts.h"
#include "foundation/KeyRepeat.h"
#include "foundation/Renderer.h"
#include "platform/Input.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class InputScript {
public:
    // Starts from no input at all.
    InputScript() {
        platform::ResetInput();
        ClearKeys();
        frames_.onFlip = [this](int) { OnFlip(); };
        // Blocking waits sleep between polls: each sleep answers one key.
        platform::SetDelayFunction([this](uint32_t ms) {
            frames_.Work(ms);
            OnWait();
        });
    }

    // Down for one frame, then up.
    InputScript& Key(int code) { return Hold(code, 1); }
    InputScript& Hold(int code, int frames) {
        steps_.push_back({Kind::Key, code, frames});
        return *this;
    }
    // Typed characters, one per frame.
    InputScript& Type(const std::string& text) {
        for (unsigned char c : text) steps_.push_back({Kind::Char, c, 1});
        return *this;
    }
    InputScript& Char(int c) {
        steps_.push_back({Kind::Char, c, 1});
        return *this;
    }
    // Frames with no input (while an animation runs).
    InputScript& Idle(int frames) {
        for (int i = 0; i < frames; ++i) steps_.push_back({Kind::Idle, 0, 1});
        return *this;
    }
    // Runs at the flip it is reached at, when that frame's picture is
    // complete (to look at a loop's state or screen in the middle of it).
    InputScript& Do(std::function<void()> action) {
        steps_.push_back({Kind::Action, 0, 1, std::move(action)});
        return *this;
    }
    // Keys for the blocking waits, in order.
    InputScript& Answer(int code) {
        answers_.push_back(code);
        return *this;
    }

    int Flips() const { return frames_.flips; }
    // Flips and frames that ended without one (nothing new to show).
    int Frames() const { return frames_.frameEnds; }
    int Waits() const { return waits_; }
    // The script ran dry before the loop ended.
    bool RanDry() const { return dry_; }
    // Steps not fed yet: the loop ended before the script did.
    size_t Pending() const { return steps_.size(); }
    // Called in place of pressing Escape once the script has run dry, for
    // loops that Escape alone does not end (it may throw to end the test).
    std::function<void()> onDry;

    // Observers, to look at the screen: at every flip (with its number,
    // before the step is fed) and at every blocking wait (before its answer).
    std::function<void(int frame)> onFrame;
    std::function<void()> onWait;

private:
    enum class Kind { Key, Char, Idle, Action };
    struct Step {
        Kind kind;
        int code;
        int frames;
        std::function<void()> action = nullptr;
    };

    void OnFlip() {
        if (onFrame) onFrame(frames_.frameEnds - 1);
        frameEnded_ = true;
        Feed();
    }
    // The next step, for a frame that has ended.
    void Feed() {
        if (heldFrames_ > 0 && --heldFrames_ == 0) {
            platform::InjectKeyUp(held_);
            return;  // a frame with the key up
        }
        if (heldFrames_ > 0) return;
        if (steps_.empty()) {
            if (++idle_ > 200) GiveUp();
            return;
        }
        Step s = steps_.front();
        steps_.pop_front();
        if (s.kind == Kind::Action) {
            s.action();
        } else if (s.kind == Kind::Char) {
            platform::InjectChar(s.code);
        } else if (s.kind == Kind::Key) {
            platform::InjectKeyDown(s.code);
            held_ = s.code;
            heldFrames_ = s.frames;
        }
    }
    void OnWait() {
        // The frame limit's sleep at a frame's end belongs to that frame.
        if (frameEnded_) {
            frameEnded_ = false;
            return;
        }
        if (onWait) onWait();
        ++waits_;
        if (answers_.empty()) {
            GiveUp();
            return;
        }
        platform::InjectKeyDown(answers_.front());
        platform::InjectKeyUp(answers_.front());
        answers_.pop_front();
    }
    void GiveUp() {
        dry_ = true;
        if (onDry) return onDry();
        platform::InjectKeyDown(27);
        platform::InjectKeyUp(27);
        platform::InjectChar(27);
    }

    ScriptedFrames frames_;
    std::deque<Step> steps_;
    std::deque<int> answers_;
    int held_ = 0, heldFrames_ = 0, idle_ = 0, waits_ = 0;
    bool dry_ = false;
    bool frameEnded_ = false;  // a frame ended since the last sleep
};

// A 320 x 240 window with a renderer of the same virtual size (scale 1), the
// screen cleared to black and no input pending.
class GuiTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        if (!GameConsts) GameConsts = TGlobalConsts::CreateFrom("");
        ASSERT_TRUE(platform::OpenGraphics(320, 240, 0, 60, 0));
        rend_ = TRenderer::Create(-1, -1);
        ASSERT_FLOAT_EQ(rend_->ScaleX, 1);
        platform::SetClsColor(0, 0, 0);
        platform::Cls();
        platform::ResetInput();
        ClearKeys();
    }
    void TearDown() override {
        platform::ResetInput();
        platform::CloseGraphics();
        TempDirTest::TearDown();
    }
    uint32_t Palette(int index) { return static_cast<uint32_t>(rend_->PaletteColor(index)); }
    // A back-buffer area, for comparing pictures.
    std::vector<uint32_t> Area(int x, int y, int w, int h) { return ScreenArea(x, y, w, h); }

    TRendererPtr rend_;
};
