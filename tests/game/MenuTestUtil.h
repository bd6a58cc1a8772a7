#pragma once

// A wrist-computer window over pictures made by the test, with the built-in
// language texts, for driving the menu screens with scripted input.

#include "GuiTestUtil.h"

#include "foundation/NoiseMaker.h"
#include "foundation/RessourceManager.h"
#include "foundation/Settings.h"
#include "game/HelpMenu.h"
#include "game/WristMenu.h"
#include "platform/FileSystem.h"
#include "platform/Font.h"
#include "platform/Png.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace menutest {

constexpr int kEnter = 13, kEscape = 27, kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kF1 = 112;

// The pictures' colours, opaque 0xRRGGBB.
constexpr uint32_t kBackgroundRgb = 0x303048;
constexpr uint32_t kHelpPictureRgb = 0x80FF80;
constexpr uint32_t kHelpCursorRgb = 0xFF2020;
// The paddle games' pictures.
constexpr uint32_t kPaddleRgb = 0xF0F000, kBallRgb = 0x00F0F0, kBoneRgb = 0xE0E0C0, kSkullRgb = 0xC0C0E0;
constexpr int kPaddleW = 20, kPaddleH = 2, kBallW = 4, kBoneW = 24, kSkullW = 6;
// Icon cell k is filled with kIconRgb[k].
constexpr uint32_t kIconRgb[6] = {0x100000, 0x200000, 0x300000, 0x400000, 0x500000, 0x600000};

// A picture of one colour; a transparent one where rgb is 0.
inline void WritePicture(const std::string& path, int w, int h, uint32_t rgb) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    platform::PixelBuffer px(w, h, rgb == 0 ? 0u : (0xFF000000u | rgb));
    ASSERT_TRUE(platform::SavePng(px, path, 1)) << path;
}

inline void WritePixels(const std::string& path, const platform::PixelBuffer& px) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(platform::SavePng(px, path, 1)) << path;
}

// The window's pictures (background, grid, icons) and the help menu's.
inline void WriteMenuPictures(int winW, int winH) {
    WritePicture("Data/Graphics/menu.png", 320, 240, kBackgroundRgb);
    // A checkerboard of white pixels, tinted by the window's background.
    platform::PixelBuffer grid(winW, winH, 0);
    for (int y = 0; y < winH; ++y)
        for (int x = 0; x < winW; ++x)
            if ((x + y) % 2 == 0) grid.SetPixel(x, y, 0xFFFFFFFF);
    WritePixels("Data/Graphics/menu_graygrid.png", grid);
    platform::PixelBuffer icons(48, 8, 0);
    for (int k = 0; k < 6; ++k)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) icons.SetPixel(8 * k + x, y, 0xFF000000u | kIconRgb[k]);
    WritePixels("Data/Graphics/menu_icons.png", icons);
    for (const char* p : {"Data/Graphics/Help/help_border_top.png", "Data/Graphics/Help/help_border_bottom.png",
                          "Data/Graphics/Help/help_border_bottom2.png"})
        WritePicture(p, 8, 8, kHelpPictureRgb);
    WritePicture("Data/Graphics/Help/help_border_left.png", 8, 8, kHelpPictureRgb);
    WritePicture("Data/Graphics/Help/help_border_right.png", 8, 8, kHelpPictureRgb);
    WritePicture("Data/Graphics/helpmenu_items.png", 16, 16, kHelpPictureRgb);
    WritePicture("Data/Graphics/bx_paddle.png", kPaddleW, kPaddleH, kPaddleRgb);
    WritePicture("Data/Graphics/bx_ball.png", kBallW, kBallW, kBallRgb);
    WritePicture("Data/Graphics/bx_title.png", 40, 9, 0xFFFFFF);
    WritePicture("Data/Graphics/snb_bone.png", kBoneW, 3, kBoneRgb);
    WritePicture("Data/Graphics/snb_skull.png", kSkullW, kSkullW, kSkullRgb);
    WritePicture("Data/Graphics/snb_title.png", 46, 9, 0xFFFFFF);
    WritePicture("Data/Graphics/helpmenu_cursor.png", 16, 16, kHelpCursorRgb);
}

// Presses a key at the flip that ends frame n (seen by frame n + 1) and
// lets it go at the next one.
inline void Tap(ScriptedFrames& frames, int n, int code) {
    frames.At(n, [code] { platform::InjectKeyDown(code); });
    frames.At(n + 1, [code] { platform::InjectKeyUp(code); });
}

// The bindings of a settings file without a controls section.
inline void DefaultBindings(TSettings& s) {
    s.UpKey = 38;
    s.RightKey = 39;
    s.DownKey = 40;
    s.LeftKey = 37;
    s.JumpKey = 162;
    s.PogoKey = 164;
    s.FireKey = 32;
    s.StatusKey = 13;
}

// A screen over the given items whose Enter records the cursor.
class TTestScreen : public TWristMenuScreen {
public:
    std::vector<int> entered;
    int MenuLoop() override {
        ScreenKeys keys;
        keys.enter = [this](int&) {
            entered.push_back(MenuPos);
            return false;
        };
        return ScreenLoop(static_cast<int>(MenuItems.size()), keys);
    }
    using TWristMenuScreen::DrawGrid;
};

} // namespace menutest

class MenuTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (UseSampleGame()) {
            // The sample game's data as generated, read in place.
            std::filesystem::create_directory_symlink(QUORVANE_TEST_DATA, "Data");
        } else {
            menutest::WriteMenuPictures(GameConsts->MENU_WIDTH, GameConsts->MENU_HEIGHT);
        }
        settings_ = std::make_shared<TSettings>();
        settings_->LoadLanguage("");
        settings_->SoundVol = 1.0f;
        settings_->MusicVol = 0.2f;
        resman_ = TRessourceManager::Create();
        snd_ = TNoiseMaker::Create();
        win_ = TWristMenu::Create(GameConsts->MENU_POSX, GameConsts->MENU_POSY, GameConsts->MENU_WIDTH,
                                  GameConsts->MENU_HEIGHT, "Data/Graphics/menu.png", "Data/Graphics/menu_graygrid.png",
                                  "Data/Graphics/menu_icons.png", rend_, resman_, settings_, snd_);
        win_->SetColors(GameConsts->MENU_BACKCOLOR, GameConsts->MENU_TEXTCOLOR1, GameConsts->MENU_TEXTCOLOR2);
    }
    void TearDown() override {
        win_.reset();
        GuiTest::TearDown();
    }

    // Runs the screen with F1 tapped at frame f1, then Escape at frames
    // leaveHelp and leave; the top-left pixel at each flip (the help menu's
    // border or the background).
    std::map<int, uint32_t> HelpDetour(TWristMenuScreen& screen, int f1, int leaveHelp, int leave, int* flips) {
        std::map<int, uint32_t> corner;
        ScriptedFrames frames;
        frames.onFlip = [&](int f) { corner[f] = ScreenRgb(0, 0); };
        menutest::Tap(frames, f1, menutest::kF1);
        menutest::Tap(frames, leaveHelp, menutest::kEscape);
        menutest::Tap(frames, leave, menutest::kEscape);
        EXPECT_EQ(screen.MenuLoop(), 0);
        *flips = frames.flips;
        return corner;
    }

    // The sample game's pictures in place of the test's plain ones.
    virtual bool UseSampleGame() const { return false; }

    uint32_t Back() { return Palette(win_->WinBackColor); }
    uint32_t Text() { return Palette(win_->WinTextColor); }
    uint32_t Sel() { return Palette(win_->WinSelTextColor); }

    // A text drawn alone over the background picture's colour, in the given
    // font and colour: what a screen's area must show.
    void DrawAlone(const platform::FontPtr& font, uint32_t rgb, const std::string& text, int x, int y) {
        constexpr uint32_t bg = menutest::kBackgroundRgb;
        platform::SetClsColor((bg >> 16) & 0xFF, (bg >> 8) & 0xFF, bg & 0xFF);
        platform::Cls();
        platform::SetFont(font);
        const int color = rend_->GetColorValue();
        rend_->SetColorValue(rgb);
        rend_->DrawTxt(text, static_cast<float>(x), static_cast<float>(y));
        rend_->SetColorValue(color);
        platform::SetFont(rend_->FontDEF);
    }
    // Pixels of one colour in an area.
    int Count(int x, int y, int w, int h, uint32_t rgb) {
        platform::PixelBuffer px;
        platform::GrabPixels(px, x, y, w, h);
        int n = 0;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) n += (px.GetPixel(i, j) & 0xFFFFFF) == rgb ? 1 : 0;
        return n;
    }

    std::shared_ptr<TSettings> settings_;
    TRessourceManagerPtr resman_;
    TNoiseMakerPtr snd_;
    TWristMenuPtr win_;
};
