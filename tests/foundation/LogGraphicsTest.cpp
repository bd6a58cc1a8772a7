/*
 * Drives StartGraphics and the picture loaders and compares what they log, show and return. The
 * fixture starts the log before each test and remembers its header, so Logged gives just the lines
 * the test caused. Delays are summed instead of slept and message boxes are collected, which makes
 * both checkable without waiting or blocking.
 */
#include "PngTestUtil.h"
#include "TestUtil.h"

#include "foundation/Log.h"
#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "platform/Png.h"
#include "platform/System.h"

using namespace platform;

class LogGraphicsTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        // Both handlers write into this fixture, so TearDown has to remove them before it is
        // destroyed.
        SetDelayFunction([this](uint32_t ms) { slept += ms; });
        SetNotifyHandler([this](const std::string& text, bool) { notes.push_back(text); });
        LogStart(0);
        // Must follow LogStart: the header's length is where Logged starts to cut.
        header = ReadFile(kLogFile);
    }
    void TearDown() override {
        // Graphics are closed while the test handlers are still set, so nothing the closing does
        // can reach the real delay or message box.
        CloseGraphics();
        SetDelayFunction(nullptr);
        SetNotifyHandler(nullptr);
        TempDirTest::TearDown();
    }
    std::string Logged() { return ReadFile(kLogFile).substr(header.size()); }

    std::string header;
    uint32_t slept = 0;
    std::vector<std::string> notes;
};

TEST_F(LogGraphicsTest, StartGraphicsLogsTheModeItOpens) {
    testing::internal::CaptureStdout();
    GraphicsPtr g = StartGraphics(640, 480, 0, 60, 0);
    std::string console = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(g);
    EXPECT_EQ(GraphicsWidth(), 640);
    // The console gets the line without its outcome; the OK goes to the log alone.
    EXPECT_EQ(console, "Starte Grafik-Modus: (640,480,0,60) ... \n");
    EXPECT_EQ(Logged(), "Starte Grafik-Modus: (640,480,0,60) ... OK\r\n");
    EXPECT_EQ(slept, 500u);
}

TEST_F(LogGraphicsTest, FullScreenModeThatFailsFallsBackToAWindow) {
    testing::internal::CaptureStdout();
    GraphicsPtr g = StartGraphics(400, 300, 32, 60, 0);  // no such mode on the display
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(g);
    // Depth 0 is the window mode the second try asked for, in place of the 32 that failed. Size
    // and rate stay as requested.
    EXPECT_EQ(g->depth, 0);
    EXPECT_EQ(GraphicsWidth(), 400);
    EXPECT_EQ(Logged(),
              "Starte Grafik-Modus: (400,300,32,60) ... FEHLER\r\n"
              "Starte Grafik-Modus: (400,300,0,60) ... OK\r\n");
    EXPECT_EQ(slept, 500u);  // one pause, not one for each try
    // A window that cannot open either is reported, not returned.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(StartGraphics(0, 300, 0, 60, 0));
    testing::internal::GetCapturedStdout();
    EXPECT_NE(Logged().find("Starte Grafik-Modus: (0,300,0,60) ... FEHLER\r\n"), std::string::npos);
}

TEST_F(LogGraphicsTest, PictureLoadersLogTheirOutcome) {
    // 32 by 16 pixels hold exactly two cells of 16 by 16, so a count of 2 fits and 3 is one too
    // many.
    PixelBuffer sheet(32, 16, 0xFF112233u);
    ASSERT_TRUE(SavePng(sheet, "strip.png", 6));
    ImagePtr one = LoadImageLogged("strip.png", 0, 1, 0);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->Width(), 32);
    // After the cell size come the first cell, 0, and the count, 2. The last two arguments ask for
    // a message box on failure and for the program to stop.
    ImagePtr anim = LoadAnimImageLogged("strip.png", 16, 16, 0, 2, -1, 1, 0);
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->Frames(), 2);
    // Three cells from a two-cell strip fail like a missing picture.
    EXPECT_FALSE(LoadAnimImageLogged("strip.png", 16, 16, 0, 3, -1, 1, 0));
    EXPECT_FALSE(LoadImageLogged("gone.png", 0, 0, 0));
    EXPECT_EQ(Logged(),
              "Lade Bild-Datei \"strip.png\" ... OK\r\n"
              "Lade animierte Bild-Datei \"strip.png\" ... OK\r\n"
              "Lade animierte Bild-Datei \"strip.png\" ... FEHLER\r\n"
              "Lade Bild-Datei \"gone.png\" ... FEHLER\r\n");
    // Two loads failed, but gone.png passed 0 for the message box.
    ASSERT_EQ(notes.size(), 1u);  // only the load that asked for one
    EXPECT_EQ(notes[0], "Datei \"strip.png\" konnte nicht geladen werden!");
}

TEST_F(LogGraphicsTest, WarningsOfAPictureFollowItsLoaderLine) {
    // A picture whose extra chunk is damaged loads; libpng's complaint is
    // logged after the loader's line instead of splitting it.
    WriteFile("odd.png", WithChunk(EncodePng(PixelBuffer(4, 4, 0xFF00FF00u), 6), "tEXt", "x", false));
    // Standard error is captured to show that the warning goes to the log and not to the console
    // as well.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(LoadImageLogged("odd.png", 0, 1, 0));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // With no loader line open, a warning is written at once, so it lands after the delayed one.
    Warn("a warning between lines");
    EXPECT_EQ(Logged(),
              "Lade Bild-Datei \"odd.png\" ... OK\r\n"
              "PNG-Warnung in \"odd.png\": tEXt: CRC error\r\n"
              "a warning between lines\r\n");
    EXPECT_TRUE(notes.empty());
}

TEST_F(LogGraphicsTest, FailedPictureLoadThatMustStopEndsWithCodeOne) {
    // The last argument, 1, makes the failure final. The exit happens in a child process, so the
    // test run itself goes on.
    EXPECT_EXIT(LoadImageLogged("gone.png", 0, 0, 1), testing::ExitedWithCode(1), "");
}
