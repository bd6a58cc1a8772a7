/*
 * Brings the game mode up, runs the endless attract cycle and ends the program. Build works in a
 * fixed order because later parts are handed the earlier ones: the display comes before the
 * renderer, and renderer, resources, sound and settings come before the menu, whose main screen
 * creates the game. DemoLoop then plays step after step; a non-zero result from a step opens the
 * menu, and a non-zero result from the menu leads to QuitGame, which saves before it exits.
 */
#include "game/MenuWrapper.h"

#include "foundation/GlobalConsts.h"
#include "foundation/KeyNames.h"
#include "foundation/KeyRepeat.h"
#include "foundation/Log.h"
#include "game/MainMenu.h"
#include "incbin/EmbeddedFiles.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/System.h"

namespace {

constexpr const char* kRecordedDemo = "demo.dmo";

bool IsFile(const std::string& path) { return platform::GetFileType(path) == platform::FileType::File; }

} // namespace

std::string NumberedDemoPath(int n) { return "Data/Demos/demo" + std::to_string(n) + ".dmo"; }

TMenuWrapper::~TMenuWrapper() = default;

TMenuWrapperPtr TMenuWrapper::Create(const TSettingsPtr& settings) {
    auto w = std::make_shared<TMenuWrapper>();
    Build(w, settings);
    return w;
}

void TMenuWrapper::Build(const TMenuWrapperPtr& w, const TSettingsPtr& settings) {
    const TGlobalConsts& c = *GameConsts;
    LogStart(1);
    platform::CreateDirectory("ScreenShots/");
    platform::CreateDirectory("Saves/");

    // Depth 0 asks for a window; full screen takes the configured bits.
    const int depth = settings->Windowed != 0 ? 0 : settings->Bits;
    if (!StartGraphics(settings->Width, settings->Height, depth, settings->Hz, 0)) EndWithoutWindow();
    platform::HidePointer();

    LogWrite("Initialisiere Renderer... ");
    w->Rend = TRenderer::Create(-1, -1);
    w->Rend->SetFrameLimit(settings->MaxFrames);
    LogWriteLine("OK");

    LogWrite("Erster Draw/Refresh-Zyklus... ");
    platform::Cls();
    w->Rend->DrawMsg(settings->Language->MsgLoading);
    w->Rend->Refresh();
    LogWriteLine("OK");

    LogWrite("Initialisiere RessourceManager... ");
    w->ResMan = TRessourceManager::Create();
    LogWriteLine("OK");

    LogWrite("Initialisiere NoiseMaker... ");
    w->Snd = TNoiseMaker::Create();
    w->Snd->SetMusVol(settings->MusicVol);
    w->Snd->SetSndVol(settings->SoundVol);
    LogWriteLine("OK");

    w->Settings = settings;
    LogWriteLine("Initialisiere Men\xFC" "s...");
    // The menu background and the title picture: a name game.ini may not
    // give stops the program as a missing picture does.
    const std::string background = "Data/Graphics/" + c.MENU_BG_IMAGE + ".png";
    const std::string title = "Data/Graphics/" + c.TITLE_IMAGE + ".png";
    for (const auto& [name, path] : {std::pair{&c.MENU_BG_IMAGE, &background}, std::pair{&c.TITLE_IMAGE, &title}})
        if (!AcceptDataName(*name, *path)) LogLoadFailed(*path, kLoadFailedStop, 1, 1);
    w->Menu = TWristMenu::Create(c.MENU_POSX, c.MENU_POSY, c.MENU_WIDTH, c.MENU_HEIGHT,
                                 background, "Data/Graphics/menu_graygrid.png",
                                 "Data/Graphics/menu_icons.png", w->Rend, w->ResMan, settings, w->Snd);
    w->Menu->SetColors(c.MENU_BACKCOLOR, c.MENU_TEXTCOLOR1, c.MENU_TEXTCOLOR2);
    w->Menu->MainScreen = std::make_shared<TMainMenu>();
    // Init builds the game from the menu's Settings, Rend, ResMan and Snd, so the menu must be
    // complete by now. It gets a plain pointer: the menu owns its screen, and shared ownership
    // both ways would keep both alive.
    w->Menu->MainScreen->Init(w->Menu.get(), settings->Language->MainMenuTitle);
    LogWriteLine("Initialisierung Men\xFC" "s abgeschlossen.");

    w->TitlePic = w->ResMan->GetImage(title);
    const std::string music = "Data/Music/" + c.INTRO_MUSIC;
    // An empty or refused name leaves IntroMusic unset and start-up goes on, unlike the two
    // pictures above.
    if (!c.INTRO_MUSIC.empty() && AcceptDataName(c.INTRO_MUSIC, music)) w->IntroMusic = w->ResMan->GetSound(music, 1);

    // Counts up to the first gap: with demo0, demo1 and demo3 on disk the count is 2 and demo3
    // takes no part.
    w->DemoFileCount = 0;
    while (w->DemoFileCount < DEMO_MAX_NUMBERED && IsFile(NumberedDemoPath(w->DemoFileCount))) ++w->DemoFileCount;

    // From here on closing the window (or SIGTERM) saves and quits, in
    // whatever loop the game mode is; the level loop first leaves its level.
    TMenuWrapper* self = w.get();
    // Set last, as QuitGame uses the settings and the menu. The route holds a plain pointer, since
    // a shared one kept inside the wrapper would stop it from being freed.
    w->closeRoute_.emplace([self] { self->QuitGame(); });
}

// Needs the main screen's Init to have run; QuitGame tests the pointers before it calls this.
TGame& TMenuWrapper::Game() const { return *Menu->MainScreen->Game; }

void TMenuWrapper::DemoLoop(int start) {
    // Bytes, as the cycle's design has them; DemoFileCount keeps steps above 0.
    uint8_t step = 0;
    // At most 250 + 5 = 255, which still fits a byte; one demo more would wrap to 0 and the
    // remainder below would divide by zero.
    const uint8_t steps = static_cast<uint8_t>(DemoFileCount + DEMO_FIXED_STEPS);
    // With start 1 step 0 is skipped and the menu opens; once that returns 0, the cycle goes on
    // with step 1, the title.
    uint8_t result = static_cast<uint8_t>(start);
    for (;;) {
        if (result == 0) result = static_cast<uint8_t>(RunStep(step));
        if (result != 0) {
            // The key that broke off the step must not act in the menu as well.
            ForgetHits();
            if (Menu->MenuLoop() != 0) QuitGame();
        }
        result = 0;
        step = static_cast<uint8_t>((step + 1) % steps);
    }
}

int TMenuWrapper::RunStep(int step) {
    switch (step) {
    case 0:
        return PlayIntro();
    case 1:
        return ShowTitle();
    case 2:
        return ShowHighScores();
    case 3:
        return DisplayScroller();
    case 4:
        // Looked for on each round, so a file that appears while the program runs is picked up; a
        // missing one gives 0 and the cycle moves on.
        return IsFile(kRecordedDemo) ? PlayDemo(kRecordedDemo) : 0;
    default: {
        // Step 5 plays demo0, step 6 demo1 and so on.
        const std::string name = NumberedDemoPath(step - DEMO_FIXED_STEPS);
        return IsFile(name) ? PlayDemo(name) : 0;
    }
    }
}

int TMenuWrapper::PlayDemo(const std::string& url) { return Game().DemoLevelLoop(url); }

uint8_t TMenuWrapper::ShowTitle() {
    // A still picture: drawn and flipped once, then its frames only sleep.
    for (int i = 0; i < TITLE_FRAMES; ++i) {
        if (i == 0) {
            platform::Cls();
            Rend->DrawImg(TitlePic, 0, 0, 0);
        }
        if (GetHitKey()) return 1;  // this frame is not shown
        Rend->Refresh(i == 0);
    }
    return 0;
}

int TMenuWrapper::ShowHighScores() { return Game().HighscoreDemoLoop(0); }

void TMenuWrapper::QuitGame() {
    // The program ends either way; a file that could not be written is told.
    if (Settings && !Settings->SaveSettings()) {
        LogWriteLine(std::string("Einstellungen konnten nicht gespeichert werden: ") + kSettingsFile);
        platform::Notify(std::string("Die Einstellungen konnten nicht gespeichert werden (") + kSettingsFile + ").");
    }
    // Game() follows these pointers untested, so each is checked first.
    if (Menu && Menu->MainScreen && Menu->MainScreen->Game) {
        const std::shared_ptr<THighScoreList>& scores = Game().HighScores;
        // Non-zero means failure here, while SaveSettings returns false for it. A settings failure
        // does not keep the scores from being saved.
        if (scores && scores->SaveToFile() != 0) {
            LogWriteLine(std::string("HighScores konnten nicht gespeichert werden: ") + HS_FILE);
            platform::Notify(std::string("Die HighScores konnten nicht gespeichert werden (") + HS_FILE + ").");
        }
    }
    platform::ShowPointer();
    LogWriteLine("Programm wird beendet...");
    EndProgram();
}

void TMenuWrapper::EndProgram() { platform::Exit(0); }

void MenuWrapperModuleInit() {
    static bool done = false;
    if (done) return;
    // Set before the work, so a repeated or nested call returns at once.
    done = true;
    RegisterEmbeddedFiles();  // the eight intro pictures among them
    GlobalConstsModuleInit();
    WristMenuModuleInit();
}
