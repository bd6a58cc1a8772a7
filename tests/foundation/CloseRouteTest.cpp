#include "foundation/CloseRoute.h"

#include "platform/Graphics.h"
#include "platform/Input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kEscape = 27;

class CloseRouteTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResetInput();
        platform::SetQuitHandler([this] { got.push_back("before"); });
    }
    void TearDown() override {
        platform::SetQuitHandler(nullptr);
        platform::ResetInput();
    }
    // Handles a close now, as the window's close button would.
    void Close() { platform::RequestQuit(); }
    std::function<void()> Note(const std::string& what) {
        return [this, what] { got.push_back(what); };
    }

    std::vector<std::string> got;
};

} // namespace

TEST_F(CloseRouteTest, TheNewestRouteGetsTheCloseAndTheHandlerBeforeIsBackAtItsEnd) {
    {
        const TCloseRoute outer(Note("outer"));
        {
            const TCloseRoute inner(Note("inner"), TCloseRoute::PassOn);
            Close();  // the inner one, then on to the outer one
        }
        Close();  // the outer one keeps it
    }
    Close();
    EXPECT_EQ(got, (std::vector<std::string>{"inner", "outer", "outer", "before"}));
}

// An editor replaced by a new one ends after the new one has started.
TEST_F(CloseRouteTest, ARouteThatEndsBeforeANewerOneIsLeftOutOfTheWay) {
    auto older = std::make_unique<TCloseRoute>(Note("older"));
    auto newer = std::make_unique<TCloseRoute>(Note("newer"), TCloseRoute::PassOn);
    older.reset();
    Close();  // passes on to what the older one would have passed on to
    newer.reset();
    Close();
    EXPECT_EQ(got, (std::vector<std::string>{"newer", "before", "before"}));
}

TEST_F(CloseRouteTest, PressEscapeIsAFreshPressEvenWhileEscapeIsHeld) {
    platform::InjectKeyDown(kEscape);  // held when the window is closed
    ASSERT_EQ(platform::KeyHit(kEscape), 1);
    PressEscape(false);
    EXPECT_EQ(platform::KeyHit(kEscape), 1);
    EXPECT_FALSE(platform::KeyDown(kEscape));
    EXPECT_EQ(platform::GetChar(), 0);

    PressEscape(true);  // also typed, for the loops that read characters
    EXPECT_EQ(platform::KeyHit(kEscape), 1);
    EXPECT_EQ(platform::GetChar(), kEscape);
    EXPECT_EQ(platform::GetChar(), 0);
}
