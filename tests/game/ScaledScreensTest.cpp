// The game's screens at display sizes that are not whole multiples of the
// virtual screen: drawn on the canvas of one pixel a virtual pixel (the
// grid of cells) they must show the picture that drawing at the real size
// shows, each virtual pixel on the same real rows and columns, or one row
// or column beside them at a cell edge. The test prints where that is.
#include "MenuTestUtil.h"

#include "game/Game.h"
#include "game/MiniGames.h"
#include "game/TextView.h"

#include <cstdio>
#include <set>

using namespace menutest;

namespace {

struct Screenshot {
    platform::PixelBuffer px;
    bool onGrid = false;
};

Screenshot Shot() { return {ScreenPixels(), platform::DrawingOnBlocks()}; }

// Where the picture on the cells differs from the one at the real size.
// A pixel may differ only in the first or last real row or column of its
// cell: an edge moved by a real pixel, of the picture drawn there or of one
// under it. A pixel beside a column edge but inside its cell's rows shows a
// column edge that moved, and the other way round; one beside both kinds
// of edges (at a cell's corner) could show either.
struct Differences {
    int pixels = 0, corners = 0;
    std::set<int> columns, rows;      // the cell edges that moved
    std::vector<std::string> inside;  // pixels that differ inside a cell

    Differences(const Screenshot& real, const Screenshot& cells, const CellAxis& ax, const CellAxis& ay) {
        for (int y = 0; y < ay.size; ++y)
            for (int x = 0; x < ax.size; ++x) {
                if (real.px.GetPixel(x, y) == cells.px.GetPixel(x, y)) continue;
                ++pixels;
                const int ex = std::max(ax.EdgeBeside(x, -1), ax.EdgeBeside(x, 1));
                const int ey = std::max(ay.EdgeBeside(y, -1), ay.EdgeBeside(y, 1));
                if (ex >= 0 && ey >= 0) ++corners;
                else if (ex >= 0) columns.insert(ex);
                else if (ey >= 0) rows.insert(ey);
                else if (inside.size() < 5) inside.push_back(std::to_string(x) + "," + std::to_string(y));
            }
    }
};

std::string EdgeList(const std::set<int>& edges, const CellAxis& axis) {
    int half = 0;
    std::string list;
    for (int e : edges) {
        half += axis.OnHalf(e);
        if (list.size() < 60) list += (list.empty() ? "" : " ") + std::to_string(e) + (axis.OnHalf(e) ? "h" : "");
    }
    return std::to_string(edges.size()) + " (" + std::to_string(half) + " on half a pixel" +
           (list.empty() ? "" : ": " + list + (list.size() >= 60 ? " ..." : "")) + ")";
}

} // namespace

class ScaledScreensTest : public MenuTest {
protected:
    bool UseSampleGame() const override { return true; }
    void SetUp() override {
        MenuTest::SetUp();
        settings_->HudEnabled = 1;
        settings_->Language = std::make_shared<TLanguage>();
        settings_->Language->LoadLanguage("English");
        platform::SetDateTimeSource(
            [](bool time) { return time ? std::string("12:00:00") : std::string("15 Jun 2024"); });
        game_ = TGame::Create(settings_, rend_, resman_, snd_);
    }
    void TearDown() override {
        if (game_) game_->FreeGame();
        game_.reset();
        platform::SetDateTimeSource(nullptr);
        MenuTest::TearDown();
    }
    TGamePtr game_;
};

TEST_F(ScaledScreensTest, EveryScreenOnTheCellsShowsThePictureOfTheRealSize) {
    ASSERT_TRUE(game_->LoadLevel("Data/Levels/Level1.map", 1, 0, 0, 2));
    game_->Gamestate->Score = 1234;
    game_->Gamestate->Lives = 3;
    TTestScreen menu;
    menu.Init(win_.get(), settings_->Language->OptionsMenuTitle);
    menu.MenuItems = settings_->Language->MainMenuItems;
    menu.MenuStates.assign(menu.MenuItems.size(), 0);
    menu.MenuPos = 1;
    menu.AnimState = 1;
    TMiniGamesMenu games;
    games.Init(win_.get(), settings_->Language->MinigamesMenuTitle);
    auto paddles = std::dynamic_pointer_cast<TBatrixScreen>(games.SubMenus[0]);
    ASSERT_TRUE(paddles);
    paddles->BallX = 37;
    paddles->BallY = 21;
    TTextView help;
    help.Init(rend_, resman_, "Data/Graphics/Help/");
    ASSERT_EQ(help.LoadFile("Data/Text/help.txt"), 1);

    // The picture a frame has in the middle of a loop that flips.
    auto atFlip = [](int n, const std::function<void()>& run) {
        Screenshot p;
        ScriptedFrames frames;
        frames.onFlip = [&](int f) {
            if (f == n) p = Shot();
        };
        run();
        return p;
    };
    struct Scene {
        const char* name;
        std::function<Screenshot()> draw;
        // Rectangles only: their edges follow the one rule on both ways.
        bool exact = false;
    };
    const Scene scenes[] = {
        {"windows",
         [&] {
             for (int i = 0; i < 9; ++i)
                 rend_->DrawWindow(float(7 + 33 * i), float(9 + 23 * i), float(5 + 3 * i), float(11 + i));
             rend_->DrawWindowLineH(41, 221, 237);
             rend_->DrawRec(80, 100, 160, 31);  // edges on half a pixel at 1366 x 768
             return Shot();
         },
         true},
        {"level and HUD",
         [&] {
             game_->DrawLevel(1);
             return Shot();
         }},
        {"status screen",
         [&] {
             game_->DrawLevel(1);
             game_->DrawStatusScreen(64, 52);
             return Shot();
         }},
        {"high scores",
         [&] {
             game_->DrawLevel(0);
             game_->DrawHighScores();
             return Shot();
         }},
        {"menu", [&] {
             menu.Draw(0);
             return Shot();
         }},
        {"menu message",
         [&] {
             menu.ShowMessage(settings_->Language->LanguageMenuRestart, {});
             return Shot();
         }},
        {"paddle game",
         [&] {
             paddles->Draw(0);
             return Shot();
         }},
        {"message boxes",
         [&] {
             game_->DrawLevel(0);
             rend_->DrawTitledWindow("Titled window", 37, 41, 131, 57);
             rend_->DrawMsg("A message box");
             rend_->DrawMsgEx("Another one", 171, 151, 3, 1);
             return Shot();
         }},
        {"fade, halfway", [&] {
             game_->DrawLevel(1);
             return atFlip(10, [&] { rend_->FadeOut(20); });
         }},
        {"text page", [&] { return atFlip(0, [&] { help.DrawPage(0); }); }},
    };

    struct Size {
        int w, h;
    };
    for (const Size size : {Size{1920, 1080}, Size{1280, 1024}, Size{1366, 768}, Size{800, 600}}) {
        ASSERT_TRUE(platform::OpenGraphics(size.w, size.h, 0, 60, 0));
        rend_->CalcScales();
        const CellAxis ax(320, size.w), ay(240, size.h);
        for (const Scene& scene : scenes) {
            const std::string what = std::to_string(size.w) + " x " + std::to_string(size.h) + ", " + scene.name;
            SCOPED_TRACE(what);
            auto draw = [&](int cols, int rows) {
                platform::SetPixelGrid(cols, rows);
                platform::SetClsColor(0, 0, 0);
                platform::Cls();
                return scene.draw();
            };
            const Screenshot real = draw(0, 0);
            const Screenshot cells = draw(320, 240);
            if (std::string(scene.name) == "level and HUD")
                SaveScene("scaled-" + std::to_string(size.w) + "x" + std::to_string(size.h));
            ASSERT_FALSE(real.onGrid);
            EXPECT_TRUE(cells.onGrid) << "the screen left the cells";
            const Differences d(real, cells, ax, ay);
            if (scene.exact) {
                EXPECT_EQ(d.pixels, 0);
            }
            EXPECT_TRUE(d.inside.empty()) << d.pixels << " pixels differ, some inside a cell: first at "
                                          << testing::PrintToString(d.inside);
            std::printf("%-30s %6d pixels differ (%d at cell corners); column edges moved: %s; row edges moved: %s\n",
                        what.c_str(), d.pixels, d.corners, EdgeList(d.columns, ax).c_str(),
                        EdgeList(d.rows, ay).c_str());
        }
    }
    rend_->CalcScales();
}
