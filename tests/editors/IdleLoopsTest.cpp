// Every screen of the map editor, the tile set editor and the text viewer
// over an idle second: each keeps the tool's frame limit by sleeping, and
// flips only when its picture changes.
#include "EditorTestUtil.h"
#include "GuiTestUtil.h"
#include "IdleTestUtil.h"

#include "editors/TextViewer.h"
#include "editors/TileEditor.h"
#include "foundation/Dialogs.h"
#include "platform/FileSystem.h"
#include "world/CollisionPictures.h"

#include <filesystem>

TEST_F(EditorTest, EveryMapEditorScreenSleepsWhenIdle) {
    TMapEditor& ed = Start();
    ASSERT_EQ(ed.Rend->FrameLimit, TOOL_FRAME_LIMIT);
    NewLevel(40, 30);
    ExpectIdleLoops({
        {"start menu", [&] { ed.MainLoop(); }, {kUp, kEnter}, 3},  // "Quit"
        // Escape, then "Quit Without Saving" (two up from "Properties").
        {"edit loop", [&] { ed.EditLoop(); }, {kEscape, kUp, kUp, kEnter}, 1},
        {"properties dialog", [&] { ed.PropertiesMenu->MenuLoop(); }, {kEscape}, 1},
    });
}

class ToolIdleTest : public GuiTest {
protected:
    void TearDown() override {
        platform::SetQuitHandler(nullptr);
        GuiTest::TearDown();
    }
};

TEST_F(ToolIdleTest, EveryTileSetEditorScreenSleepsWhenIdle) {
    TileEditorModuleInit();
    platform::PixelBuffer sheet(64, 32, 0xFF336699);
    ASSERT_TRUE(platform::CreateDirectory("Data"));
    ASSERT_TRUE(platform::CreateDirectory("Data/Tileset"));
    ASSERT_TRUE(platform::SavePng(sheet, "Data/Tileset/idle.png", 1));
    TTileEditorPtr editor;
    {
        ScriptedFrames start;  // the graphics start's pause passes at once
        editor = TTileEditor::Create();
    }
    ASSERT_EQ(editor->Rend->FrameLimit, TOOL_FRAME_LIMIT);
    const uint8_t preload = GameConsts->EDIT_PRELOADPICS;
    GameConsts->EDIT_PRELOADPICS = 0;  // its progress flips are no idle frames
    editor->TileSet->ImageFile = "idle";
    ASSERT_EQ(editor->TileSet->TryLoadGraphics("Data/Tileset/"), "");
    TImageSelector shapes;
    shapes.Init(editor->Rend);
    shapes.Image = LoadCollisionPictures();
    shapes.TileCount = 23;
    TTileSelector tiles;
    tiles.Init(editor->Rend);
    tiles.TileSet = editor->TileSet;
    tiles.TileCount = 1;
    ExpectIdleLoops({
        {"start menu", [&] { editor->MainLoop(); }, {kEscape}, 3},
        // Escape, then "Quit Without Saving".
        {"form", [&] { editor->EditLoop(); }, {kEscape, kDown, kDown, kDown, kDown, kEnter}, 1},
        {"collision picker", [&] { shapes.SelTile(0); }, {kEscape}, 1},
        {"tile picker", [&] { tiles.SelTile(0); }, {kEscape}, 1},
    });
    GameConsts->EDIT_PRELOADPICS = preload;
}

TEST_F(ToolIdleTest, TheTextViewersPageAndMenuSleepWhenIdle) {
    TextViewerModuleInit();
    for (const char* d : {"Data", "Data/Graphics", "Data/Graphics/Help", "Data/Text"})
        ASSERT_TRUE(platform::CreateDirectory(d));
    for (const char* border : {"top", "left", "right", "bottom"})
        ASSERT_TRUE(platform::SavePng(platform::PixelBuffer(8, 8, 0xFF405060),
                                      std::string("Data/Graphics/Help/help_border_") + border + ".png", 1));
    WriteFile("Data/Text/page.txt", "^P\r\nA page that sits ^C4still\r\n");
    auto settings = std::make_shared<TSettings>();
    settings->Width = 320;
    settings->Height = 240;
    settings->Hz = 60;
    settings->Windowed = 1;
    TTextViewerPtr viewer;
    {
        ScriptedFrames start;
        viewer = TTextViewer::Create(settings);
    }
    ASSERT_EQ(viewer->Rend->FrameLimit, TOOL_FRAME_LIMIT);
    ASSERT_EQ(viewer->TextView->LoadFile("Data/Text/page.txt"), 1);
    ExpectIdleLoops({
        // The page, then once more in the colour its text ended with.
        {"page", [&] { viewer->TextView->ShowLoop(1); }, {kEscape}, 2},
        {"menu", [&] { ChoiceMenu(platform::AppTitle(), {kTextViewerOpen, kTextViewerQuit}, viewer->Rend); }, {kEscape}, 3},
        {"open dialog", [&] { OpenFileDialog("Data/Text", viewer->Rend, 1); }, {kEscape}, 11 + 1},
    });
}

// A window uncovered while the edit loop sits still has lost its picture:
// the next pass draws it again, and the loop then sits still once more.
// F12 there writes the picture on show at once, without a redraw.
TEST_F(EditorTest, TheStillEditLoopDrawsAnUncoveredWindowAgainAndTakesScreenshots) {
    TMapEditor& ed = Start();
    NewLevel(40, 30);
    ASSERT_TRUE(platform::CreateDirectory("ScreenShots"));
    int before = 0;
    EditorScript s;
    s.Idle(5)
        .Do([&] {
            before = s.flips;
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_EXPOSED;
            SDL_PushEvent(&e);
        })
        .Idle(5)
        .Do([&] { EXPECT_EQ(s.flips, before + 1); })
        .Key(kScreenshotKey)
        .Idle(3)
        .Do([&] {
            EXPECT_EQ(s.flips, before + 1);
            const auto shots = std::filesystem::directory_iterator("ScreenShots");
            EXPECT_EQ(std::distance(std::filesystem::begin(shots), std::filesystem::end(shots)), 1);
        })
        .Key(kEscape).Keys(kUp, 2).Key(kEnter);  // "Quit Without Saving"
    EXPECT_EQ(ed.EditLoop(), 0);
    EXPECT_TRUE(s.Done());
}

// The millisecond clock wraps around after 2^32 ms (49.7 days). Here every
// look at it takes a millisecond, so a still pass has used some time when it
// measures how long to sleep; one of these starts puts the wrap between
// that look and the pass before. Each still pass sleeps all the same: the
// clock is looked at as often between any two sleeps.
TEST_F(EditorTest, TheStillEditLoopSleepsEveryPassAcrossTheClocksWrap) {
    TMapEditor& ed = Start();
    NewLevel(40, 30);
    for (uint32_t before = 120; before < 120 + 17; ++before) {
        SCOPED_TRACE(before);
        EditorScript s(0u - before, 1);
        std::vector<int> reads;
        bool still = false;
        uint32_t from = 0;
        s.onSleep = [&] {
            if (still) reads.push_back(s.clockReads);
        };
        s.Idle(3)
            .Do([&] {
                still = true;
                from = s.Now();
            })
            .Idle(12)
            .Do([&] {
                still = false;
                EXPECT_LT(s.Now(), from) << "the clock did not wrap while the loop sat still";
            })
            .Key(kEscape).Keys(kUp, 2).Key(kEnter);  // "Quit Without Saving"
        EXPECT_EQ(ed.EditLoop(), 0);
        EXPECT_TRUE(s.Done());
        ASSERT_GE(reads.size(), 10u);
        for (size_t i = 2; i < reads.size(); ++i)
            EXPECT_EQ(reads[i] - reads[i - 1], reads[1] - reads[0]) << "sleep " << i;
    }
}
