/*
 * Exercises a cache that loads sounds and pictures by path and hands the same object to later
 * requests. The log file is the main evidence: load attempts write a line each, so comparing the
 * whole log shows the order in which files were tried and proves that repeated requests loaded
 * nothing. Message boxes are caught by a handler, which separates quiet failures from those that
 * end the program.
 */
#include "TestUtil.h"

#include "foundation/Log.h"
#include "foundation/RessourceManager.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Png.h"

#include <cstdio>

namespace {

class RessourceManagerTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        ASSERT_TRUE(platform::CreateEmptyFile(kLogFile));  // no header: the log holds only the loads
        platform::SetNotifyHandler([this](const std::string& text, bool) {
            boxes_.push_back(text);
            std::fprintf(stderr, "%s\n", text.c_str());  // seen by the death tests
        });
        res_ = TRessourceManager::Create();
    }
    void TearDown() override {
        // The handler captures this fixture, so it must be gone before the fixture is destroyed; a
        // later message would otherwise write into a dead boxes_.
        platform::SetNotifyHandler(nullptr);
        TempDirTest::TearDown();
    }
    // A 64 x 16 sheet of four 16 x 16 cells.
    void WriteSheet(const std::string& path) {
        // The results are not checked because a test may write several sheets, and the folders
        // then exist already.
        platform::CreateDirectory("Data");
        platform::CreateDirectory("Data/Graphics");
        platform::PixelBuffer px(64, 16, 0xFF000000u);
        px.FillRect(16, 0, 16, 16, 0xFFFF0000u);
        ASSERT_TRUE(platform::SavePng(px, path, 6));
    }
    std::string Log() { return ReadFile(kLogFile); }

    TRessourceManagerPtr res_;
    std::vector<std::string> boxes_;
};

} // namespace

TEST_F(RessourceManagerTest, SoundsLoadOnceAndTheFirstRequestDecidesLooping) {
    SKIP_WITHOUT_SOX();
    ASSERT_TRUE(MakeTone("Data/Sounds/jump.wav", 0.1));
    ASSERT_TRUE(MakeTone("Data/Sounds/jump.ogg", 0.1));  // never looked at: ".wav" comes first
    ASSERT_TRUE(MakeTone("Data/Sounds/coin.ogg", 0.1));

    platform::Sound jump = res_->GetSound("Data/Sounds/jump", platform::kSoundLoop);
    ASSERT_TRUE(jump);
    EXPECT_TRUE(jump->Loops());
    EXPECT_EQ(res_->GetSound("Data/Sounds/jump", 0), jump);  // still the looping one

    platform::Sound coin = res_->GetSound("Data/Sounds/coin", 0);
    ASSERT_TRUE(coin);
    EXPECT_FALSE(coin->Loops());
    EXPECT_EQ(res_->GetSound("Data/Sounds/coin", 1), coin);

    // Four requests give three lines: "jump" is found at the first try, "coin" fails as .wav
    // before its .ogg loads, and the repeats add nothing.
    EXPECT_EQ(Log(),
              "Lade Audio-Datei \"Data/Sounds/jump.wav\" ... OK\r\n"
              "Lade Audio-Datei \"Data/Sounds/coin.wav\" ... FEHLER\r\n"
              "Lade Audio-Datei \"Data/Sounds/coin.ogg\" ... OK\r\n");
    EXPECT_EQ(res_->SoundList.List.size(), 2u);
}

TEST_F(RessourceManagerTest, SoundMissingInBothFormsIsLoggedOnceAndGivesNoSound) {
    // The second and third request add no log lines, so the miss is remembered somewhere other
    // than SoundList, which stays empty.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(res_->GetSound("Data/Sounds/none", 0)) << i;
    EXPECT_EQ(Log(),
              "Lade Audio-Datei \"Data/Sounds/none.wav\" ... FEHLER\r\n"
              "Lade Audio-Datei \"Data/Sounds/none.ogg\" ... FEHLER\r\n");
    EXPECT_TRUE(res_->SoundList.List.empty());  // only loaded sounds are cached
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(RessourceManagerTest, ImagesAreSharedByPathAndTheFirstLoadDecidesTheCells) {
    WriteSheet("Data/Graphics/sheet.png");
    WriteSheet("Data/Graphics/other.png");

    platform::ImagePtr strip = res_->GetAnimImage("Data/Graphics/sheet.png", 16, 16, 0, 4);
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->Frames(), 4);
    EXPECT_EQ(strip->Width(), 16);
    EXPECT_EQ(res_->GetImage("Data/Graphics/sheet.png"), strip);
    // Cell size 32 x 16, first cell 1 and count 1 are all ignored here, because the path alone is
    // the key.
    EXPECT_EQ(res_->GetAnimImage("Data/Graphics/sheet.png", 32, 16, 1, 1), strip);

    platform::ImagePtr single = res_->GetImage("Data/Graphics/other.png");
    ASSERT_TRUE(single);
    EXPECT_EQ(single->Frames(), 1);
    EXPECT_EQ(single->Width(), 64);
    EXPECT_EQ(res_->GetAnimImage("Data/Graphics/other.png", 16, 16, 0, 4), single);

    // Keys compare exactly: another spelling of the same file loads it again.
    platform::ImagePtr upper = res_->GetImage("DATA/GRAPHICS/OTHER.PNG");
    // The file on disk has a lower-case name, so finding it ignores case while the cache key does
    // not.
    ASSERT_TRUE(upper);
    EXPECT_NE(upper, single);

    EXPECT_EQ(Log(),
              "Lade animierte Bild-Datei \"Data/Graphics/sheet.png\" ... OK\r\n"
              "Lade Bild-Datei \"Data/Graphics/other.png\" ... OK\r\n"
              "Lade Bild-Datei \"DATA/GRAPHICS/OTHER.PNG\" ... OK\r\n");
    EXPECT_EQ(res_->ImageList.List.size(), 3u);
}

TEST_F(RessourceManagerTest, MissingPictureEndsTheProgramWithAMessage) {
    // In this style the child process starts the test binary anew and runs this test from its
    // beginning, SetUp included, instead of continuing from a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // the audio device runs a thread
    // The pattern is matched against the child's standard error, which is why the handler prints
    // there; the child's boxes_ never reaches this process.
    EXPECT_EXIT(res_->GetImage("Data/Graphics/none.png"), ::testing::ExitedWithCode(1),
                "Datei \"Data/Graphics/none.png\" konnte nicht geladen werden!");
    EXPECT_EXIT(res_->GetAnimImage("Data/Graphics/none.png", 16, 16, 0, 4), ::testing::ExitedWithCode(1), "");
    // A strip asking for more cells than the picture holds is as fatal.
    WriteSheet("Data/Graphics/sheet.png");
    // Four cells from cell 2 would be 2 to 5, but the sheet ends at cell 3.
    EXPECT_EXIT(res_->GetAnimImage("Data/Graphics/sheet.png", 16, 16, 2, 4), ::testing::ExitedWithCode(1), "");
}

TEST_F(RessourceManagerTest, FindImageGivesNullForAMissingPictureAndSharesTheCacheWithGetImage) {
    EXPECT_FALSE(res_->FindImage("Data/Graphics/none.png"));
    EXPECT_TRUE(boxes_.empty());  // no message, and the program goes on
    WriteSheet("Data/Graphics/sheet.png");
    platform::ImagePtr found = res_->FindImage("Data/Graphics/sheet.png");
    ASSERT_TRUE(found);
    // Served from what FindImage cached: the log below has one line for this path after three
    // requests.
    EXPECT_EQ(res_->GetImage("Data/Graphics/sheet.png"), found);
    EXPECT_EQ(res_->FindImage("Data/Graphics/sheet.png"), found);
    EXPECT_EQ(Log(),
              "Lade Bild-Datei \"Data/Graphics/none.png\" ... FEHLER\r\n"
              "Lade Bild-Datei \"Data/Graphics/sheet.png\" ... OK\r\n");
}
