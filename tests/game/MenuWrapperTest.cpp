// The game mode's front end: start-up, the attract cycle and its steps, the
// intros, the title, the crawl and every way of quitting, on the sample
// game's pictures with a simulated clock.
#include "GameTestUtil.h"

#include "foundation/KeyNames.h"
#include "foundation/Log.h"
#include "game/MainMenu.h"
#include "game/MenuWrapper.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Font.h"
#include "platform/Incbin.h"
#include "platform/Stream.h"

#include <filesystem>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;

constexpr int kEnter = 13, kEscape = 27, kSpace = 32, kUp = 38, kYes = 89, kF1 = 112;
constexpr int kNoGiveUp = 1 << 30;

// QuitGame's end of the program, thrown out of the loops.
struct ProgramEnded {};

// The real front end, with the end of the program caught and the attract
// cycle's steps replaceable by stubs that record that they ran.
class TestWrapper : public TMenuWrapper {
public:
    static std::shared_ptr<TestWrapper> Make(const TSettingsPtr& settings) {
        auto w = std::make_shared<TestWrapper>();
        Build(w, settings);
        return w;
    }

    // Steps named here are stubs ("intro", "title", "scores", "crawl",
    // "demo", "menu").
    std::set<std::string> stubs;
    // What stub call k returns (default 0); from call `limit` on every stub
    // returns 1, so that a menu stub quits and the loop ends.
    std::map<size_t, int> returns;
    size_t limit = 1000;
    std::vector<std::string> trace;
    bool ended = false;

    int PlayIntro() override { return stubs.count("intro") ? Record("intro") : TMenuWrapper::PlayIntro(); }
    uint8_t ShowTitle() override {
        return stubs.count("title") ? static_cast<uint8_t>(Record("title")) : TMenuWrapper::ShowTitle();
    }
    int ShowHighScores() override { return stubs.count("scores") ? Record("scores") : TMenuWrapper::ShowHighScores(); }
    int DisplayScroller() override { return stubs.count("crawl") ? Record("crawl") : TMenuWrapper::DisplayScroller(); }
    int PlayDemo(const std::string& url) override {
        return stubs.count("demo") ? Record("demo " + url) : TMenuWrapper::PlayDemo(url);
    }
    int Record(const std::string& what) {
        trace.push_back(what);
        if (trace.size() > limit) return 1;
        auto it = returns.find(trace.size() - 1);
        return it == returns.end() ? 0 : it->second;
    }
    void EndProgram() override {
        ended = true;
        throw ProgramEnded{};
    }
};

// The menu as a stub that records its turn and answers as scripted.
class StubMenu : public TWristMenu {
public:
    TestWrapper* wrapper = nullptr;
    int MenuLoop() override { return wrapper->Record("menu"); }
};

class FrontEndTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The sample texts, in a folder of the test's own for its texts.
        fs::create_directories("Data/Text");
        for (const auto& e : fs::directory_iterator(fs::path(QUORVANE_TEST_DATA) / "Text"))
            fs::create_symlink(e.path(), fs::path("Data/Text") / e.path().filename());
        fs::create_directories("Data/Demos");
        settings->Width = 320;
        settings->Height = 240;
        settings->Windowed = 1;
        settings->Hz = 60;
        settings->MaxFrames = 60;
        settings->MusicVol = 0.5f;
        settings->SoundVol = 0.25f;
        settings->LanguageFile = "English";
        platform::SetNotifyHandler([this](const std::string& text, bool) { notes.push_back(text); });
    }
    void TearDown() override {
        wrapper.reset();
        drive.reset();
        platform::SetNotifyHandler(nullptr);
        platform::SetQuitHandler(nullptr);
        GameTest::TearDown();
    }

    // The front end as the main program makes it, under a fresh simulated
    // clock; `drive` then scripts the frames.
    void Start() {
        wrapper.reset();  // before the next one sets its quit handler
        drive.reset();
        drive = std::make_unique<GameDriver>(kNoGiveUp);
        wrapper = TestWrapper::Make(settings);
        game->FreeGame();
        game = wrapper->Menu->MainScreen->Game;
        Restart();
    }
    // A new script counting flips from 0.
    void Restart() {
        drive.reset();
        drive = std::make_unique<GameDriver>(kNoGiveUp);
    }
    // The menu replaced by a stub.
    void StubTheMenu() {
        auto stub = std::make_shared<StubMenu>();
        stub->wrapper = wrapper.get();
        stub->MainScreen = wrapper->Menu->MainScreen;
        realMenu = wrapper->Menu;
        wrapper->Menu = stub;
    }
    // Runs the attract loop until the program ends.
    void RunDemoLoop(int start) {
        EXPECT_THROW(wrapper->DemoLoop(start), ProgramEnded);
        EXPECT_TRUE(wrapper->ended);
    }
    // The log's lines.
    std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        const std::string log = ReadFile("log.txt");
        for (size_t at = 0, end; (end = log.find("\r\n", at)) != std::string::npos; at = end + 2)
            lines.push_back(log.substr(at, end - at));
        return lines;
    }
    // A demo file with nothing in it, not even a head.
    static void WriteEmptyDemo(const std::string& path) { WriteFile(path, ""); }
    // A demo of `frames` frames without input on a flat level.
    void WriteFlatDemo(const std::string& path, int frames) {
        std::vector<std::string> rows(15, "##" + std::string(62, '.'));
        rows[0] = rows[1] = rows[13] = rows[14] = std::string(64, '#');
        rows[12][6] = '@';
        WriteLevel("Flat", rows);
        platform::BufferStream b;
        b.WriteString("DATA/LEVELS/FLAT.MAP");
        TGameState state;
        state.Init(2);
        state.WriteState(b);
        WriteFile(path, b.Bytes() + std::string(size_t(frames), '\0'));
    }
    // The scroller font's row height.
    static int ScrollerRowHeight() {
        platform::FontPtr font = platform::LoadFont(GameConsts->SCROLLER_FONTFILE, GameConsts->SCROLLER_FONTSIZE, true);
        platform::FontPtr old = platform::GetFont();
        platform::SetFont(font);
        const int h = platform::TextHeight("x");
        platform::SetFont(old);
        return h;
    }
    // Changes constants for one test (the fixture puts the old ones back).
    TGlobalConsts& EditConsts() {
        GameConsts = std::make_shared<TGlobalConsts>(*GameConsts);
        return *GameConsts;
    }

    std::unique_ptr<GameDriver> drive;
    std::shared_ptr<TestWrapper> wrapper;
    TWristMenuPtr realMenu;
    std::vector<std::string> notes;
};

// --- start-up ---

TEST_F(FrontEndTest, CreateLogsItsStepsMakesTheFoldersAndShowsTheLoadingMessageFirst) {
    fs::create_directories("Saves");
    WriteFile("Saves/keep.txt", "mine");
    // The first frame, the one Create ends, shows the loading box.
    int firstFlipBoxPixels = -1;
    drive = std::make_unique<GameDriver>(kNoGiveUp);
    drive->onFlip = [&](int f) {
        if (f != 0) return;
        const platform::PixelBuffer px = ScreenPixels();
        const uint32_t box = Palette(GameConsts->WIN_BACKCOLOR);
        firstFlipBoxPixels = 0;
        for (int y = 100; y < 140; ++y)
            for (int x = 100; x < 220; ++x) firstFlipBoxPixels += (px.GetPixel(x, y) & 0xFFFFFF) == box;
        SaveScene("frontend_loading");
    };
    wrapper = TestWrapper::Make(settings);
    game->FreeGame();
    game = wrapper->Menu->MainScreen->Game;
    EXPECT_GT(firstFlipBoxPixels, 100);

    EXPECT_EQ(platform::GetFileType("ScreenShots"), platform::FileType::Directory);
    EXPECT_EQ(ReadFile("Saves/keep.txt"), "mine") << "an existing folder stays as it is";
    std::vector<std::string> log = LogLines();
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(log[0], platform::AppTitle() + " - Version 0.36");
    // The step lines in their order, each completed.
    const std::vector<std::string> steps = {
        "Initialisiere Renderer... OK",       "Erster Draw/Refresh-Zyklus... OK",
        "Initialisiere RessourceManager... OK", "Initialisiere NoiseMaker... OK",
        "Initialisiere Men\xFCs...",           "Initialisierung Men\xFCs abgeschlossen.",
    };
    size_t at = 0;
    for (const std::string& step : steps) {
        auto it = std::find(log.begin() + long(at), log.end(), step);
        ASSERT_NE(it, log.end()) << step;
        at = size_t(it - log.begin());
    }
    EXPECT_EQ(wrapper->Rend->FrameLimit, 60);
    EXPECT_FLOAT_EQ(wrapper->Snd->MusVol, 0.5f);
    EXPECT_FLOAT_EQ(wrapper->Snd->SndVol, 0.25f);
    ASSERT_TRUE(wrapper->TitlePic);
    EXPECT_EQ(wrapper->TitlePic->Width(), 320);
    EXPECT_FALSE(wrapper->IntroMusic) << "the sample game names no intro music";
    EXPECT_EQ(wrapper->Menu->MainScreen->MenuTitle, settings->Language->MainMenuTitle);
    EXPECT_EQ(wrapper->DemoFileCount, 0) << "no Data/Demos files";
}

TEST_F(FrontEndTest, NumberedDemosCountUpToTheFirstGapAndAtMost250) {
    struct Case {
        std::vector<int> files;
        bool folderAsDemo1;
        int count;
    };
    std::vector<int> many(260);
    for (int i = 0; i < 260; ++i) many[size_t(i)] = i;
    for (const Case& c : {Case{{}, false, 0}, Case{{0, 1, 3}, false, 2}, Case{{1, 2}, false, 0},
                          Case{{0, 2}, true, 1}, Case{many, false, 250}}) {
        SCOPED_TRACE(c.count);
        fs::remove_all("Data/Demos");
        fs::create_directories("Data/Demos");
        for (int n : c.files) WriteEmptyDemo(NumberedDemoPath(n));
        if (c.folderAsDemo1) fs::create_directories(NumberedDemoPath(1));
        Start();
        EXPECT_EQ(wrapper->DemoFileCount, c.count);
    }
}

TEST_F(FrontEndTest, PicturesAndMusicNamedOutsideTheirFoldersAreTakenAsMissing) {
    // Intro music that is there, named through "..": none, as for a missing file.
    EditConsts().INTRO_MUSIC = "../Sounds/get_gem.wav";
    Start();
    EXPECT_FALSE(wrapper->IntroMusic);
    EXPECT_NE(ReadFile("log.txt").find("Unzul\xE4ssiger Dateiname abgelehnt: \"Data/Music/../Sounds/get_gem.wav\""),
              std::string::npos);

    // A title picture or menu background so named stops the program as a
    // missing picture does, however much of the picture is there.
    TGlobalConsts& c = EditConsts();
    for (std::string* name : {&c.TITLE_IMAGE, &c.MENU_BG_IMAGE}) {
        const std::string old = *name;
        *name = "Backgrounds/../" + old;
        EXPECT_EXIT(Start(), testing::ExitedWithCode(1), "");
        *name = old;
    }
}

// --- the attract cycle ---

TEST_F(FrontEndTest, TheCycleRunsItsStepsInOrderAndAKeyOpensTheMenuBeforeTheNextStep) {
    struct Case {
        const char* name;
        std::vector<int> demos;  // numbered demo files
        bool recorded;           // demo.dmo exists
        int start;
        std::map<size_t, int> returns;
        size_t limit;
        std::vector<std::string> trace;
    };
    const std::string d0 = "demo " + NumberedDemoPath(0), d1 = "demo " + NumberedDemoPath(1);
    const std::vector<Case> cases = {
        {"five steps without demos", {}, false, 0, {}, 9,
         {"intro", "title", "scores", "crawl", "intro", "title", "scores", "crawl", "intro", "title", "menu"}},
        {"demo.dmo and two of three numbered demos", {0, 1, 3}, true, 0, {}, 8,
         {"intro", "title", "scores", "crawl", "demo demo.dmo", d0, d1, "intro", "title", "menu"}},
        {"skip intro: the menu first, then the title", {}, false, 1, {}, 3, {"menu", "title", "scores", "crawl", "menu"}},
        {"a key in the high scores: the menu, then the crawl", {}, false, 0, {{2, 1}}, 5,
         {"intro", "title", "scores", "menu", "crawl", "intro", "menu"}},
        {"a key in a demo: the menu, then the next demo", {0, 1}, false, 0, {{4, 1}}, 7,
         {"intro", "title", "scores", "crawl", d0, "menu", d1, "intro", "menu"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all("Data/Demos");
        fs::create_directories("Data/Demos");
        fs::remove("demo.dmo");
        for (int n : c.demos) WriteEmptyDemo(NumberedDemoPath(n));
        if (c.recorded) WriteEmptyDemo("demo.dmo");
        Start();
        wrapper->stubs = {"intro", "title", "scores", "crawl", "demo"};
        StubTheMenu();
        wrapper->returns = c.returns;
        wrapper->limit = c.limit;
        RunDemoLoop(c.start);
        EXPECT_EQ(wrapper->trace, c.trace);
    }
}

TEST_F(FrontEndTest, With251NumberedDemosTheCycleHas255StepsAndDemo250NeverPlays) {
    for (int n = 0; n <= 250; ++n) WriteEmptyDemo(NumberedDemoPath(n));
    Start();
    EXPECT_EQ(wrapper->DemoFileCount, 250);
    wrapper->stubs = {"intro", "title", "scores", "crawl", "demo"};
    StubTheMenu();
    wrapper->limit = 4 + 250 + 1;  // one cycle, then the intro again
    RunDemoLoop(0);
    ASSERT_EQ(wrapper->trace.size(), 4u + 250u + 3u);
    EXPECT_EQ(wrapper->trace[4], "demo " + NumberedDemoPath(0));
    EXPECT_EQ(wrapper->trace[253], "demo " + NumberedDemoPath(249));
    EXPECT_EQ(wrapper->trace[254], "intro");
}

// --- quitting ---

TEST_F(FrontEndTest, QuitFromTheMenuSavesSettingsAndScoresAndLogsTheLastLine) {
    Start();
    settings->SoundVol = 0.75f;  // changed during the run
    wrapper->stubs = {"intro", "title", "scores", "crawl", "demo"};
    drive->onFlip = [&](int f) {
        if (f == 3) drive->Hit(kEscape);  // the main menu asks
    };
    drive->Answer(kYes);
    RunDemoLoop(1);
    EXPECT_TRUE(wrapper->trace.empty()) << "the menu opened first";
    EXPECT_NE(ReadFile("varn.ini").find("SOUND_VOLUME = 0.750000000"), std::string::npos);
    EXPECT_GT(platform::GetFileSize("scores.dat"), 0);
    EXPECT_EQ(LogLines().back(), "Programm wird beendet...");
    EXPECT_TRUE(notes.empty());
}

TEST_F(FrontEndTest, AQuitWhoseFilesCannotBeWrittenSaysSoAndStillEnds) {
    Start();
    fs::create_directories("varn.ini");  // a folder: the settings cannot be written
    fs::create_directories("scores.dat");
    EXPECT_THROW(wrapper->QuitGame(), ProgramEnded);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_NE(notes[0].find("varn.ini"), std::string::npos);
    EXPECT_NE(notes[1].find("scores.dat"), std::string::npos);
    const std::vector<std::string> log = LogLines();
    EXPECT_EQ(log.back(), "Programm wird beendet...");
    EXPECT_NE(log[log.size() - 3].find("varn.ini"), std::string::npos);
}

TEST_F(FrontEndTest, ClosingTheWindowAnywhereInTheGameModeSavesAndEnds) {
    struct Where {
        const char* name;
        std::set<std::string> stubs;
        int start;
        std::map<int, std::vector<int>> keys;  // pressed at these flips
        int closeFlip;     // when the close request comes
        bool inLevelLoop;  // or: 40 frames after a level is playing
    };
    bool inLevel = false;
    int closeAt = -1;
    const std::vector<Where> places = {
        {"logo intro", {}, 0, {}, 100, false},
        {"title", {"intro"}, 0, {}, 100, false},
        {"crawl", {"intro", "title", "scores"}, 0, {}, 100, false},
        {"demo", {"intro", "title", "scores", "crawl"}, 0, {}, 60, false},
        {"menu", {}, 1, {}, 10, false},
        // Up twice: the mini-games item; Enter, Enter: the first paddle game.
        {"mini-game", {}, 1, {{3, {kUp}}, {5, {kUp}}, {8, {kEnter}}, {12, {kEnter}}}, 60, false},
        // F1: the help menu; Enter: its first text page.
        {"text page", {}, 1, {{3, {kF1}}, {8, {kEnter}}}, 30, false},
        // Enter: new game; Enter: easy; the world map's level loop.
        {"level loop", {}, 1, {{3, {kEnter}}, {6, {kEnter}}}, -1, true},
    };
    for (const Where& p : places) {
        SCOPED_TRACE(p.name);
        fs::remove("varn.ini");
        fs::remove("scores.dat");
        WriteFlatDemo(NumberedDemoPath(0), 200);
        Start();
        wrapper->stubs = p.stubs;
        inLevel = false;
        closeAt = p.closeFlip;
        drive->onFlip = [&](int f) {
            // Down for one frame: the menus' cursor keys repeat while held.
            if (auto it = p.keys.find(f - 1); it != p.keys.end())
                for (int k : it->second) drive->Release(k);
            if (auto it = p.keys.find(f); it != p.keys.end())
                for (int k : it->second) drive->Hold(k);
            if (p.inLevelLoop && !inLevel && game->IsInGame() && game->Cam) {
                inLevel = true;
                closeAt = f + 40;
            }
            if (f == closeAt) {
                std::string name = p.name;
                std::replace(name.begin(), name.end(), ' ', '_');
                SaveScene("frontend_closed_in_" + name);
                platform::InjectQuitRequest();
            }
        };
        RunDemoLoop(p.start);
        EXPECT_GT(platform::GetFileSize("varn.ini"), 0);
        EXPECT_GT(platform::GetFileSize("scores.dat"), 0);
        const std::vector<std::string> log = LogLines();
        EXPECT_EQ(log.back(), "Programm wird beendet...");
        if (p.inLevelLoop) {
            EXPECT_TRUE(inLevel);
            EXPECT_EQ(log[log.size() - 2].rfind("Level-Loop nach ", 0), 0u) << "the level loop was left first";
        }
        EXPECT_LT(drive->Flips(), 1000) << "ended soon after the close";
    }
}

TEST_F(FrontEndTest, ClosingTheWindowDuringTheNameEntryKeepsWhatWasTyped) {
    // With and without the demo behind the table.
    for (bool demo : {true, false}) {
        SCOPED_TRACE(demo);
        fs::remove("scores.dat");
        if (demo) WriteFlatDemo("Data/Demos/highscore.dmo", 200);
        else fs::remove("Data/Demos/highscore.dmo");
        Start();
        game->HighScores->LoadDefaults();
        game->Gamestate->Score = 50000;
        // From the first flip of the field on: Q, u, then the close, which
        // comes in the frame that took the u.
        int fieldFlip = -1;
        drive->onFlip = [&](int f) {
            if (fieldFlip < 0 && game->HighScores->Entries[0].Score == 50000) fieldFlip = f;
            if (fieldFlip < 0) return;
            if (f == fieldFlip) platform::InjectChar('Q');
            if (f == fieldFlip + 1) platform::InjectChar('u');
            if (f == fieldFlip + 2) platform::InjectQuitRequest();
        };
        EXPECT_THROW(game->HighscoreDemoLoop(1), ProgramEnded);
        THighScoreList saved;
        saved.LoadFromFile();
        ASSERT_EQ(saved.Entries.size(), 8u);
        EXPECT_EQ(saved.Entries[0].Name, "Qu");
        EXPECT_EQ(saved.Entries[0].Score, 50000);
        EXPECT_EQ(LogLines().back(), "Programm wird beendet...");
    }
}

TEST_F(FrontEndTest, ClosingTheWindowInTheEngineIntroSavesAndEnds) {
    Start();
    drive->onFlip = [&](int f) {
        if (f == 50) platform::InjectQuitRequest();
    };
    EXPECT_THROW(wrapper->PlayEngineIntro(0), ProgramEnded);
    EXPECT_EQ(drive->Flips(), 51);
    EXPECT_GT(platform::GetFileSize("varn.ini"), 0);
    EXPECT_EQ(LogLines().back(), "Programm wird beendet...");
}

// --- the intros and the title ---

// Pixels in a band of rows (away from the engine intro's frame) that are
// not black, and how many of them have exactly the colour.
struct Ink {
    int lit = 0, exact = 0;
};
Ink InkIn(int y0, int y1, uint32_t rgb) {
    Ink ink;
    const platform::PixelBuffer px = ScreenPixels();
    for (int y = y0; y < y1; ++y)
        for (int x = 20; x < 300; ++x) {
            const uint32_t c = px.GetPixel(x, y) & 0xFFFFFF;
            ink.lit += c != 0;
            ink.exact += c == rgb;
        }
    return ink;
}

TEST_F(FrontEndTest, EngineIntroSlidesShowsItsTextsAndSpinsOutUnskippably) {
    Start();
    constexpr uint32_t kSlogan = 0xFCFCFC, kCredits = 0x5454FC, kWordRed = 0xA80000;
    const int yc = 120;
    // What each frame shows: the slogan band, the credits band.
    std::map<int, std::pair<Ink, Ink>> seen;
    const std::set<int> looked = {319, 320, 345, 415, 470};
    std::map<int, uint32_t> pixels;
    uint32_t spinStart = 0;
    drive->onFlip = [&](int f) {
        if (f == 320 + 401 - 1) spinStart = platform::Millisecs();
        if (looked.count(f)) seen[f] = {InkIn(yc - 10, yc + 5, kSlogan), InkIn(yc + 30, yc + 65, kCredits)};
        if (f == 330) {
            // The frame's grey steps, the words at rest in their red.
            for (auto [x, y] : {std::pair{0, 0}, {8, 120}, {16, 120}, {77, 64}, {243, 64}}) pixels[x * 1000 + y] = ScreenRgb(x, y);
        }
        const std::map<int, const char*> scenes = {
            {160, "slide"}, {345, "slogan"}, {470, "credits"}, {760, "spin"}};
        if (auto it = scenes.find(f); it != scenes.end()) SaveScene(std::string("engine_intro_") + it->second);
    };
    EXPECT_EQ(wrapper->PlayEngineIntro(0), 0);
    // 320 frames sliding in, 401 of text, 101 of the spin.
    EXPECT_EQ(drive->Flips(), 320 + 401 + 101);
    // On a display whose flips do not wait the spin keeps the game's pace
    // all the same: 101 frames at 60 a second.
    EXPECT_GE(platform::Millisecs() - spinStart, 100u * 1000 / 60);
    EXPECT_EQ(seen[319].first.lit + seen[319].second.lit, 0) << "no text while the words slide";
    EXPECT_EQ(seen[320].first.lit, 0) << "the slogan starts transparent";
    EXPECT_GT(seen[345].first.exact, 20) << "the slogan is opaque after 20 text frames";
    EXPECT_EQ(seen[345].second.lit + seen[415].second.lit, 0) << "the credits wait 100 text frames";
    EXPECT_GT(seen[470].second.exact, 20) << "and are opaque after 140";
    EXPECT_EQ(pixels[0], 0xFFFFFFu);
    EXPECT_EQ(pixels[8 * 1000 + 120], 0x808080u);
    EXPECT_EQ(pixels[16 * 1000 + 120], 0u);
    EXPECT_EQ(pixels[77 * 1000 + 64], kWordRed);
    EXPECT_EQ(pixels[243 * 1000 + 64], kWordRed);
    // Left as the rest of the game mode expects it.
    EXPECT_EQ(platform::GetRotation(), 0.0f);
    float sx, sy;
    platform::GetScale(sx, sy);
    EXPECT_EQ(sx, wrapper->Rend->ScaleX);
    EXPECT_EQ(platform::GetFont(), wrapper->Rend->FontDEF);
    EXPECT_EQ(platform::GetBlend(), platform::Blend::Mask);

    // A key: the spin-out at once; during the spin it changes nothing.
    struct Case {
        int keyAt;
        int flips;
    };
    for (Case c : {Case{10, 11 + 101}, Case{400, 401 + 101}, Case{760, 822}}) {
        SCOPED_TRACE(c.keyAt);
        Restart();
        drive->onFlip = [&](int f) {
            if (f == c.keyAt) drive->Hit(kSpace);
        };
        EXPECT_EQ(wrapper->PlayEngineIntro(0), 0);
        EXPECT_EQ(drive->Flips(), c.flips);
        EXPECT_EQ(GetHitKey(), 0) << "the key is forgotten";
    }
    Restart();
    EXPECT_EQ(wrapper->PlayEngineIntro(1), 0);
    EXPECT_EQ(drive->Flips(), 0) << "skipped";
}

TEST_F(FrontEndTest, LogoIntroRaisesTheLogosInTurnShrinksTheWordsAndFadesIntoTheTitle) {
    Start();
    // Each logo's centre pixel, which shows at the screen's centre while it rests there.
    std::vector<uint32_t> centre;
    for (int n = 1; n <= 4; ++n) {
        platform::PixelBuffer px;
        ASSERT_TRUE(platform::LoadPng("incbin::incbin/intro_team" + std::to_string(n) + ".png", px));
        centre.push_back(px.GetPixel(px.Width() / 2, px.Height() / 2) & 0xFFFFFF);
    }
    std::map<int, uint32_t> atCentre;
    platform::PixelBuffer landed;
    drive->onFlip = [&](int f) {
        // Logo 1 rests at frames 152 to 271, logo 2 at 557 to 676.
        for (int at : {100, 152, 271, 600})
            if (f == at) atCentre[f] = ScreenRgb(160, 120);
        if (f == 1821 + 59) landed = ScreenPixels();  // the shrink's last frame
        const std::map<int, const char*> scenes = {{200, "logo1"}, {600, "logo2"}, {1500, "words"},
                                                   {1821 + 30, "shrink"}, {1821 + 60, "logo"}, {1821 + 60 + 50, "crossfade"}};
        if (auto it = scenes.find(f); it != scenes.end()) SaveScene(std::string("logo_intro_") + it->second);
    };
    EXPECT_EQ(wrapper->PlayIntro(), 0);
    EXPECT_EQ(drive->Flips(), 1821 + 60 + 101) << "main part, shrink, cross-fade";
    EXPECT_NE(atCentre[100], centre[0]) << "still rising";
    EXPECT_EQ(atCentre[152], centre[0]);
    EXPECT_EQ(atCentre[271], centre[0]);
    EXPECT_EQ(atCentre[600], centre[1]);
    // The words land at an eighth of their size, rows 6 to 30 (200 / 8 = 25
    // high): A from 215 - 1635 / 8 to its right edge at 215, B from its left
    // edge at 222 to 222 + 631 / 8.
    std::set<int> inkX, inkY;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            if ((landed.GetPixel(x, y) & 0xFFFFFF) != 0) inkX.insert(x), inkY.insert(y);
    ASSERT_FALSE(inkX.empty());
    EXPECT_EQ(*inkX.begin(), 11);
    EXPECT_EQ(*inkX.rbegin(), 300);
    EXPECT_TRUE(inkX.count(214) && inkX.count(222));
    EXPECT_EQ(inkX.lower_bound(215), inkX.find(222)) << "nothing between A and B";
    EXPECT_EQ(*inkY.begin(), 6);
    EXPECT_EQ(*inkY.rbegin(), 30);
    // The last frame is the title picture.
    const platform::PixelBuffer& title = wrapper->TitlePic->FramePixels(0);
    for (auto [x, y] : {std::pair{0, 0}, {160, 60}, {319, 239}}) EXPECT_EQ(ScreenRgb(x, y), title.GetPixel(x, y) & 0xFFFFFF);

    struct Case {
        int keyAt;
        int flips;
    };
    for (Case c : {Case{10, 11}, Case{1821 + 9, 1821 + 10}}) {
        SCOPED_TRACE(c.keyAt);
        Restart();
        drive->onFlip = [&](int f) {
            if (f == c.keyAt) drive->Hit(kSpace);
        };
        EXPECT_EQ(wrapper->PlayIntro(), 1);
        EXPECT_EQ(drive->Flips(), c.flips) << "no cross-fade";
        float sx, sy;
        platform::GetScale(sx, sy);
        EXPECT_EQ(sx, wrapper->Rend->ScaleX) << "the scale is put back";
    }
}

TEST_F(FrontEndTest, TitleShows601FramesOrEndsAtAKeyWithoutShowingThatFrame) {
    Start();
    struct Case {
        int keyAt;
        uint8_t result;
        int frames;
    };
    for (Case c : {Case{-1, 0, 601}, Case{5, 1, 6}}) {
        Restart();
        drive->onFlip = [&](int f) {
            if (f == 0) SaveScene("title");
            if (f == c.keyAt) drive->Hit(kSpace);
        };
        EXPECT_EQ(wrapper->ShowTitle(), c.result);
        EXPECT_EQ(drive->FrameEnds(), c.frames);
        EXPECT_EQ(drive->Flips(), 1) << "a still picture is flipped once";
    }
    const platform::PixelBuffer& title = wrapper->TitlePic->FramePixels(0);
    EXPECT_EQ(ScreenRgb(160, 60), title.GetPixel(160, 60) & 0xFFFFFF);
}

TEST_F(FrontEndTest, EveryStepOfTheCyclePutsBackTheColourAlphaAndBlendItFound) {
    // The renderer tints pictures by the drawing colour: a step that left
    // its own would tint the next one (the stars of the crawl, the menu's
    // icons).
    Start();
    WriteFlatDemo(NumberedDemoPath(0), 30);
    WriteFlatDemo("Data/Demos/highscore.dmo", 30);
    struct Case {
        const char* name;
        int keyAt;  // -1: runs to its end
        std::function<int()> run;
        bool highscoreDemo = true;
    };
    TestWrapper& w = *wrapper;
    const std::vector<Case> cases = {
        {"engine intro, text phase", 400, [&] { return w.PlayEngineIntro(0); }},
        {"logo intro", 10, [&] { return w.PlayIntro(); }},
        {"logo intro, shrink", 1821 + 9, [&] { return w.PlayIntro(); }},
        {"logo intro to its cross-fade", -1, [&] { return w.PlayIntro(); }},
        {"title", 5, [&] { return int(w.ShowTitle()); }},
        {"high scores over their demo", -1, [&] { return w.ShowHighScores(); }},
        {"high scores without their demo", -1, [&] { return w.ShowHighScores(); }, false},
        {"high scores without their demo, a key", 20, [&] { return w.ShowHighScores(); }, false},
        {"crawl", 10, [&] { return w.DisplayScroller(); }},
        {"demo", -1, [&] { return w.PlayDemo(NumberedDemoPath(0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.highscoreDemo) fs::remove("Data/Demos/highscore.dmo");
        Restart();
        drive->onFlip = [&](int f) {
            if (f == c.keyAt) drive->Hit(kSpace);
        };
        platform::SetColor(0x33, 0x66, 0x99);
        platform::SetAlpha(0.5f);
        platform::SetBlend(platform::Blend::Light);
        c.run();
        EXPECT_GT(drive->Flips(), 0);
        int r = 0, g = 0, b = 0;
        platform::GetColor(r, g, b);
        EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{0x33, 0x66, 0x99}));
        EXPECT_EQ(platform::GetAlpha(), 0.5f);
        EXPECT_EQ(platform::GetBlend(), platform::Blend::Light);
    }
}

// --- the crawl ---

// Columns with ink in a band of rows of a picture: first and last, and the
// number of runs of blank columns at least minGap wide between them.
struct Columns {
    int first = -1, last = -1, gaps = 0;
};
Columns InkColumns(const platform::PixelBuffer& px, int y0, int y1, int minGap = 1) {
    Columns c;
    int blank = 0;
    for (int x = 0; x < px.Width(); ++x) {
        bool ink = false;
        for (int y = y0; y < y1 && !ink; ++y) ink = (px.GetPixel(x, y) & 0xFFFFFF) != 0;
        if (!ink) {
            ++blank;
            continue;
        }
        if (c.first < 0) c.first = x;
        else if (blank >= minGap) ++c.gaps;
        blank = 0;
        c.last = x;
    }
    return c;
}

class CrawlTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        Start();
        rowH = ScrollerRowHeight();
    }
    // TextToPixmap of a text in the scroller's font and colour, as the crawl
    // renders it.
    platform::PixelBuffer Pixmap(const std::string& text, int startBlock = -1) {
        WriteFile("Data/Text/Test.txt", text);
        EditConsts().SCROLLER_STARTBLOCK = startBlock;
        return Render();
    }
    // The same of Data/Text/Test.txt (or url) as it is (or is not).
    platform::PixelBuffer Render(const std::string& url = "Data/Text/Test.txt") {
        platform::FontPtr font = platform::LoadFont(GameConsts->SCROLLER_FONTFILE, GameConsts->SCROLLER_FONTSIZE, true);
        platform::SetFont(font);
        wrapper->Rend->SetColorValue(0xFFFFFF);
        platform::PixelBuffer px = wrapper->TextToPixmap(url);
        platform::SetFont(wrapper->Rend->FontDEF);
        return px;
    }
    int Rows(const platform::PixelBuffer& px) const { return px.Height() / rowH; }
    int rowH = 0;
};

TEST_F(CrawlTest, RowsAreCentredOrJustifiedAndWrappedToTheScreenWidth) {
    constexpr int W = 320;
    // Centred: the margins on both sides differ by a pixel or two at most.
    platform::PixelBuffer px = Pixmap("A short line\r\n");
    ASSERT_EQ(px.Width(), W);
    ASSERT_EQ(Rows(px), 1);
    EXPECT_EQ(px.GetPixel(0, 0), 0xFF000000u) << "opaque black behind the text";
    Columns c = InkColumns(px, 0, rowH);
    EXPECT_NEAR(c.first, W - 1 - c.last, 2);

    // Justified from row 0: words spread to both edges; a single word is
    // spread letter by letter.
    c = InkColumns(Pixmap("one two three", 0), 0, rowH);
    EXPECT_LE(c.first, 2);
    EXPECT_GE(c.last, W - 3);
    EXPECT_EQ(InkColumns(Pixmap("one two three", 0), 0, rowH, 40).gaps, 2) << "the two gaps share the spare width";
    c = InkColumns(Pixmap("Word", 0), 0, rowH, 40);
    EXPECT_LE(c.first, 2);
    EXPECT_GE(c.last, W - 3);
    EXPECT_EQ(c.gaps, 3) << "between the four letters";

    // From the start block on: rows before it centred, the rest justified,
    // the last row of a paragraph too.
    px = Pixmap("one two\r\nthree four\r\n", 1);
    ASSERT_EQ(Rows(px), 2);
    EXPECT_GT(InkColumns(px, 0, rowH).first, 50);
    EXPECT_LE(InkColumns(px, rowH, 2 * rowH).first, 2);

    // A long paragraph wraps into rows that fit; a word wider than the
    // screen becomes a row of its own, cut at the edge.
    std::string para;
    for (int i = 0; i < 40; ++i) para += "word" + std::to_string(i) + " ";
    px = Pixmap(para);
    EXPECT_GE(Rows(px), 3);
    for (int r = 0; r < Rows(px); ++r) {
        c = InkColumns(px, r * rowH, (r + 1) * rowH);
        EXPECT_GE(c.first, 1) << r;
        EXPECT_LE(c.last, W - 2) << r;
    }
    px = Pixmap("aa " + std::string(60, 'W') + " bb");
    ASSERT_EQ(Rows(px), 3);
    c = InkColumns(px, rowH, 2 * rowH);
    EXPECT_LE(c.first, 2);
    EXPECT_GE(c.last, W - 3);
}

TEST_F(CrawlTest, AnEmptyMissingOrRefusedTextGivesOneRowAndAHugeOneIsCutWithALogLine) {
    platform::PixelBuffer px = Pixmap("");
    ASSERT_EQ(px.Height(), rowH) << "one empty row";
    EXPECT_EQ(InkColumns(px, 0, rowH).first, -1);

    // A missing text: the language's error text with the file's name (each
    // place it names it), as if the file held it.
    settings->Language->ErrorFileNotReadable = "%FILENAME%: no %FILENAME%";
    const platform::PixelBuffer expected = Pixmap("Test.txt: no Test.txt");
    fs::remove("Data/Text/Test.txt");
    px = Render();
    ASSERT_EQ(px.Height(), rowH);
    ASSERT_EQ(expected.Height(), rowH);
    EXPECT_GE(InkColumns(px, 0, rowH).first, 0);
    EXPECT_TRUE(std::equal(px.Data(), px.Data() + 320 * rowH, expected.Data())) << "the error text with the file name";

    // A name that leaves Data/Text is refused as missing, though the file is there.
    const platform::PixelBuffer refused = Pixmap("Outside.txt: no Outside.txt");
    WriteFile("Data/Outside.txt", "outside");
    px = Render("Data/Text/../Outside.txt");
    ASSERT_EQ(px.Height(), rowH);
    EXPECT_TRUE(std::equal(px.Data(), px.Data() + 320 * rowH, refused.Data()));
    EXPECT_NE(ReadFile("log.txt").find("Unzul\xE4ssiger Dateiname abgelehnt: \"Data/Text/../Outside.txt\""),
              std::string::npos);

    // A huge text is cut: at most 8192 pixel rows, fewer on a virtual
    // screen so wide that the picture would hold more pixels than a loaded
    // picture may.
    std::string huge;
    for (int i = 0; i < 5000; ++i) huge += "row\r\n";
    for (auto [width, pixelRows] : {std::pair{320, SCROLLER_MAX_PIXEL_ROWS}, {16384, 1024}}) {
        SCOPED_TRACE(width);
        wrapper->Rend->Width = static_cast<float>(width);
        px = Pixmap(huge);
        EXPECT_EQ(px.Width(), width);
        EXPECT_EQ(Rows(px), pixelRows / rowH);
    }
    wrapper->Rend->Width = 320;
    wrapper->Rend->CalcScales();
    EXPECT_NE(ReadFile("log.txt").find("Scroller-Text gek\xFCrzt: \"Data/Text/Test.txt\""), std::string::npos);
}

TEST_F(CrawlTest, DrawTextBlockPutsOnePartAtXAndDrawsNothingForAnEmptyText) {
    platform::SetFont(wrapper->Rend->FontDEF);
    wrapper->Rend->SetColorValue(0xFFFFFF);
    struct Case {
        const char* text;
        int first, last;  // ink columns; -1 for none
    };
    for (Case c : {Case{"", -1, -1}, Case{"I", 50, 52}, Case{"ab cd", 50, 249}}) {
        SCOPED_TRACE(c.text);
        platform::Cls();
        wrapper->DrawTextBlock(c.text, 50, 10, 200);
        Columns ink = InkColumns(ScreenPixels(), 0, 40);
        if (c.first < 0) {
            EXPECT_EQ(ink.first, -1);
            continue;
        }
        EXPECT_NEAR(ink.first, c.first, 1);
        EXPECT_NEAR(ink.last, c.last, 2);
    }
}

TEST_F(CrawlTest, TheCrawlRunsUntilTheLastRowHasPassedOrAKeyAndLogsItsPreparation) {
    // An empty text: only the stars, for 2 (1108 + row height - 221) + 1 frames.
    WriteFile("Data/Text/Empty.txt", "");
    EditConsts().SCROLLER_TXT = "Empty";
    int starsOnly = 0;
    drive->onFlip = [&](int f) {
        if (f != 500) return;
        const platform::PixelBuffer px = ScreenPixels();
        int grey = 0, other = 0;
        for (int y = 0; y < px.Height(); ++y)
            for (int x = 0; x < px.Width(); ++x) {
                const uint32_t c = px.GetPixel(x, y) & 0xFFFFFF;
                if (c == 0) continue;
                (c >> 16 == (c & 0xFF) && ((c >> 8) & 0xFF) == (c & 0xFF) ? grey : other) += 1;
            }
        starsOnly = other == 0 ? grey : -1;
    };
    EXPECT_EQ(wrapper->DisplayScroller(), 0);
    EXPECT_EQ(drive->Flips(), 2 * (1108 + rowH - 221) + 1);
    EXPECT_GT(starsOnly, 100);
    std::vector<std::string> log = LogLines();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "Starte Scroller-Berechnungen...");
    EXPECT_EQ(log.back().rfind("Scroller-Berechnungen nach ", 0), 0u);
    EXPECT_EQ(log.back().substr(log.back().size() - 18), " ms abgeschlossen.");

    // A key ends it at once.
    Restart();
    drive->onFlip = [&](int f) {
        if (f == 10) drive->Hit(kSpace);
    };
    EXPECT_EQ(wrapper->DisplayScroller(), 1);
    EXPECT_EQ(drive->Flips(), 11);

    // A virtual screen under four rows high (a = 1 instead of 0).
    Restart();
    wrapper->Rend->Height = 3;
    wrapper->Rend->CalcScales();
    EXPECT_EQ(wrapper->DisplayScroller(), 0);
    const int P = 3 * 277;
    EXPECT_EQ(drive->Flips(), 2 * (P + rowH - P / 4) + 1);
}

TEST_F(CrawlTest, AFontNamedOutsideDataIsRefusedAndTheDefaultFontTakesItsPlace) {
    const platform::IncbinFile* embedded = platform::FindIncbin("incbin/font.ttf");
    ASSERT_TRUE(embedded);
    WriteFile("Outside.ttf", std::string(reinterpret_cast<const char*>(embedded->data), embedded->size));
    EditConsts().SCROLLER_FONTFILE = "Outside.ttf";
    drive->onFlip = [&](int f) {
        if (f == 2) drive->Hit(kSpace);
    };
    EXPECT_EQ(wrapper->DisplayScroller(), 1);
    EXPECT_NE(ReadFile("log.txt").find("Unzul\xE4ssiger Dateiname abgelehnt: \"Outside.ttf\""), std::string::npos);
}

TEST_F(CrawlTest, AScreenRowShowsTheTextStretchedByItsDepth) {
    // One row of text; on screen in red, apart from the grey stars.
    const std::string text = "MMMMMMMMMMMMMMMMMM";
    const Columns row = InkColumns(Pixmap(text), 0, rowH);
    WriteFile("Data/Text/Red.txt", text);
    EditConsts().SCROLLER_TXT = "Red";
    EditConsts().SCROLLER_COLOR = 0xFF0000;
    // Screen row 120 lies at depth 240 * 277 / (120 + 60) = 369, where a row
    // is Int(320 * 277 / 369) / 320 = 3/4 as wide about the centre; the
    // text's middle pixel row passes it once pos (221 at the start) is
    // 369 + rowH / 2.
    const int frame = 2 * (369 - 221) + rowH;
    int first = -1, last = -1;
    drive->onFlip = [&](int f) {
        if (f != frame) return;
        const platform::PixelBuffer px = ScreenPixels();
        for (int x = 0; x < 320; ++x) {
            const uint32_t c = px.GetPixel(x, 120) & 0xFFFFFF;
            if (c >> 16 < 0x40 || (c & 0xFFFF) != 0) continue;
            if (first < 0) first = x;
            last = x;
        }
    };
    EXPECT_EQ(wrapper->DisplayScroller(), 0);
    EXPECT_NEAR(first, 160 + (row.first - 160) * 0.75, 1);
    EXPECT_NEAR(last, 160 + (row.last - 160) * 0.75, 1);
}

TEST_F(CrawlTest, TheSampleTextRisesFromTheBottomOverTheStars) {
    // Lit pixels in the lower part of the screen: at the first frame only
    // stars (and the text's first pixel row), later the text.
    auto lit = [] {
        const platform::PixelBuffer px = ScreenPixels();
        int n = 0;
        for (int y = 100; y < 240; ++y)
            for (int x = 0; x < 320; ++x) n += (px.GetPixel(x, y) & 0xFFFFFF) != 0;
        return n;
    };
    std::map<int, int> at;
    drive->onFlip = [&](int f) {
        if (f == 0 || f == 400) at[f] = lit();
        if (f == 150 || f == 400 || f == 700) SaveScene("crawl_" + std::to_string(f));
        if (f == 700) drive->Hit(kSpace);
    };
    EXPECT_EQ(wrapper->DisplayScroller(), 1);
    EXPECT_GT(at[400], at[0] + 1000);
}

} // namespace
