#pragma once

#include "foundation/CloseRoute.h"
#include "foundation/NoiseMaker.h"
#include "foundation/Renderer.h"
#include "foundation/RessourceManager.h"
#include "foundation/Settings.h"
#include "game/Game.h"
#include "game/WristMenu.h"
#include "platform/Audio.h"
#include "platform/Image.h"
#include "platform/PixelBuffer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The game mode's top-level object: opens the display, builds the renderer,
// resource manager, sound player and the wrist-computer menu (whose main
// screen owns the game object), and runs the attract sequence: logo intro,
// title picture, high-score table, text crawl and recorded demos, giving way
// to the menu whenever a key is pressed. The program ends in QuitGame, which
// every way out of the game mode leads to: the menu's quit, closing the
// window and SIGTERM.
//
// Start-up, the attract loop and quitting live in MenuWrapper.cpp, the two
// intros in MenuWrapperIntros.cpp, the crawl in MenuWrapperScroller.cpp.
class TMenuWrapper;
using TMenuWrapperPtr = std::shared_ptr<TMenuWrapper>;

// The attract cycle's steps before the numbered demos: intro, title, high
// scores, crawl, "demo.dmo".
constexpr int DEMO_FIXED_STEPS = 5;
// The step counter is a byte: at most this many numbered demos take part.
constexpr int DEMO_MAX_NUMBERED = 255 - DEMO_FIXED_STEPS;

// Frames of the title picture and of the logo intro's main part.
constexpr int TITLE_FRAMES = 601;
constexpr int INTRO_FRAMES = 1821;
constexpr int INTRO_SHRINK_FRAMES = 60;
// Frames a logo rests at the screen's centre.
constexpr int INTRO_LOGO_REST = 120;

// The crawl's picture holds at most this many pixel rows (the sample text
// needs a few hundred), and no more pixels than platform::kMaxPicturePixels;
// a longer text is cut, with a log line.
constexpr int SCROLLER_MAX_PIXEL_ROWS = 8192;

// The engine intro's texts.
inline constexpr const char* ENGINE_INTRO_SLOGAN = "It's a varn engine!\x99";  // 0x99: the trade mark sign
inline constexpr const char* ENGINE_INTRO_BY = "Programmed by";
inline constexpr const char* ENGINE_INTRO_CREDITS = "the QUORVANE developers";

class TMenuWrapper {
public:
    platform::ImagePtr TitlePic;
    TRendererPtr Rend;
    TRessourceManagerPtr ResMan;
    TNoiseMakerPtr Snd;
    TSettingsPtr Settings;
    platform::Sound IntroMusic;  // loaded when game.ini names one; never played
    int DemoFileCount = 0;       // numbered demos found at start-up, at most DEMO_MAX_NUMBERED
    TWristMenuPtr Menu;          // its main screen holds the game object

    virtual ~TMenuWrapper();

    // Start-up of the game mode: log, folders, display, renderer, sound,
    // menus, title picture, demo count. A missing picture ends the program.
    static TMenuWrapperPtr Create(const TSettingsPtr& settings);

    // --- MenuWrapperIntros.cpp ---
    // The engine intro, then its spin-out; nothing when skip is non-zero.
    virtual int PlayEngineIntro(uint8_t skip);
    // The logo intro, ending in a cross-fade into the title picture: 1 when
    // a key ended it early.
    virtual int PlayIntro();

    // --- MenuWrapperScroller.cpp ---
    // Clears to black and scatters count grey squares; the colour is kept.
    virtual int DrawStars(int count, int maxGrey, int minGrey, int maxSize);
    // The text file rendered one virtual screen wide, one font row per
    // wrapped row, opaque black behind the text; empty when no picture can
    // be made.
    virtual platform::PixelBuffer TextToPixmap(const std::string& url);
    // One row justified over width, at real pixel (x, y): the gaps between
    // words (between letters for a single word) share the spare width.
    virtual int DrawTextBlock(const std::string& text, float x, float y, float width);
    // The text crawl over the star field: 1 when a key ended it.
    virtual int DisplayScroller();

    // --- MenuWrapper.cpp ---
    // The attract loop; start non-zero opens the menu first. Never returns.
    virtual void DemoLoop(int start);
    // Saves the settings and the high scores and ends the program.
    virtual void QuitGame();
    // The title picture for TITLE_FRAMES frames: 1 when a key was hit.
    virtual uint8_t ShowTitle();
    // The high-score table over its demo: 1 when a key ended it.
    virtual int ShowHighScores();

    // The game object of the menu's main screen.
    TGame& Game() const;

protected:
    // Fills a new wrapper (a test's subclass) as Create does.
    static void Build(const TMenuWrapperPtr& w, const TSettingsPtr& settings);
    // One step of the attract cycle; non-zero when a key ended it.
    virtual int RunStep(int step);
    // Plays one demo file that exists.
    virtual int PlayDemo(const std::string& url);
    // The end of the program after QuitGame has saved (exit code 0).
    virtual void EndProgram();

private:
    std::optional<TCloseRoute> closeRoute_;
    // The engine intro's closing spin: the last picture shrinks to nothing
    // while it turns, flipped directly.
    void SpinOut();
    // The text file's rows, wrapped to width in the current font.
    std::vector<std::string> ScrollerRows(const std::string& url, int width, size_t maxRows);
};

// A numbered demo's file: "Data/Demos/demo<n>.dmo".
std::string NumberedDemoPath(int n);

// The front end unit's start-up: the embedded intro pictures, the game
// constants, the menus' unit.
void MenuWrapperModuleInit();
