/*
 * Tests the auto-repeat of held keys by injecting input and calling KeyRepeat once per simulated
 * frame. The counters are global and indexed by key code, so they outlast a single loop and even a
 * test unless they are cleared. Several tests read KeyRepeatCounters directly, because the
 * reported frames alone do not show which count was kept or dropped.
 */
#include "foundation/KeyRepeat.h"

#include "platform/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint8_t kUp = 38, kDown = 40;

class KeyRepeatTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResetInput();
        KeyRepeatModuleInit();
        ClearKeys();
    }
    void TearDown() override { ClearKeys(); }

    // The frames (1-based) in which KeyRepeat reports the key during n frames.
    static std::vector<int> Fires(uint8_t key, int n, int firstFrame = 1) {
        // firstFrame merely labels the results; what advances the count is the KeyRepeat call
        // itself, so a later call can carry on the numbering of an earlier one.
        std::vector<int> frames;
        for (int f = firstFrame; f < firstFrame + n; ++f)
            if (KeyRepeat(key, 20, 4)) frames.push_back(f);
        return frames;
    }
};

} // namespace

TEST_F(KeyRepeatTest, HeldKeyFiresAtOnceAfterTwentyFramesThenEveryFour) {
    platform::InjectKeyDown(kUp);
    // The press fires in frame 1, the delay of 20 leads to frame 21, and the interval of 4 gives
    // 25, 29 and so on.
    EXPECT_EQ(Fires(kUp, 45), (std::vector<int>{1, 21, 25, 29, 33, 37, 41, 45}));
    // Still regular long after: the counter never passes the delay.
    std::vector<int> later = Fires(kUp, 400, 46);
    ASSERT_FALSE(later.empty());
    EXPECT_EQ(later.front(), 49);
    for (size_t i = 1; i < later.size(); ++i) EXPECT_EQ(later[i] - later[i - 1], 4);
}

TEST_F(KeyRepeatTest, KeyNotDownNeverFiresAndOtherKeysCountApart) {
    EXPECT_TRUE(Fires(kUp, 30).empty());
    platform::InjectKeyDown(kUp);
    Fires(kUp, 10);
    platform::InjectKeyDown(kDown);
    EXPECT_EQ(Fires(kDown, 1), std::vector<int>{1});  // its own counter
    // Still 10 because the key was not polled in the frame spent on the other one.
    EXPECT_EQ(KeyRepeatCounters[kUp], 10);
    EXPECT_EQ(KeyRepeatCounters[kDown], 1);
}

TEST_F(KeyRepeatTest, ReleaseForOneFrameStartsOver) {
    platform::InjectKeyDown(kUp);
    EXPECT_EQ(Fires(kUp, 15), std::vector<int>{1});
    platform::InjectKeyUp(kUp);
    // The release takes effect through this call: KeyRepeat sees the key up and sets its counter
    // to 0.
    EXPECT_TRUE(Fires(kUp, 1).empty());
    EXPECT_EQ(KeyRepeatCounters[kUp], 0);
    platform::InjectKeyDown(kUp);
    EXPECT_EQ(Fires(kUp, 25), (std::vector<int>{1, 21, 25}));
}

TEST_F(KeyRepeatTest, TwoLoopsShareTheCounterOfAKey) {
    // One loop watches the key for 10 frames, then another takes over while
    // the key stays down: the second continues the count, no fresh press.
    platform::InjectKeyDown(kDown);
    EXPECT_EQ(Fires(kDown, 10, 1), std::vector<int>{1});
    // Frame 21 is 20 frames after the original press; a fresh count would have fired in frame 11.
    EXPECT_EQ(Fires(kDown, 20, 11), (std::vector<int>{21, 25, 29}));
}

TEST_F(KeyRepeatTest, ClearKeysForgetsInputAndCounters) {
    platform::InjectKeyDown(kDown);
    platform::InjectChar('a');
    Fires(kDown, 12);
    ClearKeys();
    EXPECT_FALSE(platform::KeyDown(kDown));
    EXPECT_EQ(platform::KeyHit(kDown), 0);
    EXPECT_EQ(platform::GetChar(), 0);
    for (uint8_t c : KeyRepeatCounters) EXPECT_EQ(c, 0);
    // Still held: seen down again, it counts as a new press.
    platform::InjectKeyDown(kDown);
    EXPECT_EQ(Fires(kDown, 21), (std::vector<int>{1, 21}));
}

TEST_F(KeyRepeatTest, ForgetHitsForgetsKeysAndMouseAndTheCountersOnlyWhenAsked) {
    for (bool counters : {false, true}) {
        SCOPED_TRACE(counters ? "with the counters" : "counters kept");
        platform::InjectKeyDown(kDown);
        platform::InjectChar('a');
        platform::InjectMouseDown(1);
        Fires(kDown, 12);
        ForgetHits(counters);
        EXPECT_FALSE(platform::KeyDown(kDown));
        EXPECT_EQ(platform::KeyHit(kDown), 0);
        EXPECT_EQ(platform::GetChar(), 0);
        EXPECT_FALSE(platform::MouseDown(1));
        EXPECT_EQ(platform::MouseHit(1), 0);
        // The count of 12 survives because no KeyRepeat call comes in between to find the key up
        // and reset it.
        EXPECT_EQ(KeyRepeatCounters[kDown], counters ? 0 : 12);
        // Clears the counter kept by the first round, so that the second starts from 0.
        ClearKeys();
    }
}
