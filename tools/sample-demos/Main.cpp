// Records the sample game's demos: sample-demos <build folder> plays the
// sample levels through the game's own level loop with scripted input and
// recording on, and writes <build folder>/Data/Demos/*.dmo. Runs headless on
// SDL's dummy drivers, on a simulated clock, so it takes no real time. A
// script the game can no longer play (the hero dies, a step does not end)
// fails the build. With SAMPLE_DEMOS_SHOTS=<folder> every 20th frame is
// saved there as a picture, to watch a script while changing it.
#include "DemoBot.h"
#include "DemoScripts.h"

#include "foundation/GlobalConsts.h"
#include "foundation/KeyCodes.h"
#include "foundation/KeyRepeat.h"
#include "foundation/Language.h"
#include "game/Game.h"
#include "incbin/EmbeddedFiles.h"
#include "platform/FileSystem.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Png.h"
#include "platform/System.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The recording is made in a folder of its own beside Data/, so that a
// demo.dmo of the user's, in the build folder, is left alone.
constexpr const char* kWorkFolder = "sample-demos";

int Fail(const std::string& text) {
    std::fprintf(stderr, "sample-demos: %s\n", text.c_str());
    return 1;
}

std::shared_ptr<TSettings> DefaultSettings() {
    auto s = std::make_shared<TSettings>();
    s->UpKey = demos::KEY_UP;
    s->DownKey = demos::KEY_DOWN;
    s->LeftKey = demos::KEY_LEFT;
    s->RightKey = demos::KEY_RIGHT;
    s->JumpKey = demos::KEY_JUMP;
    s->PogoKey = demos::KEY_POGO;
    s->FireKey = demos::KEY_FIRE;
    s->StatusKey = kKeyEnter;
    s->HudEnabled = 1;
    s->MaxFrames = 60;
    s->Language = std::make_shared<TLanguage>();
    s->Language->LoadLanguage("");
    return s;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample-demos <build folder>\n");
        return 2;
    }
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    std::error_code ec;
    const fs::path build = argv[1];
    fs::create_directories(build / "Data" / "Demos", ec);
    fs::create_directories(build / kWorkFolder, ec);
    fs::remove(build / kWorkFolder / "Data", ec);
    fs::create_directory_symlink("../Data", build / kWorkFolder / "Data", ec);
    if (ec || !platform::ChangeDir((build / kWorkFolder).string())) return Fail("cannot prepare " + (build / kWorkFolder).string());

    RegisterEmbeddedFiles();
    GlobalConstsModuleInit();
    KeyRepeatModuleInit();
    GameModuleInit();
    GameConsts = TGlobalConsts::Create();

    // A simulated clock: the frame limiter and the loaders' pauses cost
    // nothing. No Christmas: its snow would be in the level.
    uint32_t now = 100000;
    platform::SetClockSource([&now] { return now; });
    platform::SetDelayFunction([&now](uint32_t ms) { now += ms; });
    platform::SetDateTimeSource([](bool time) { return time ? std::string("12:00:00") : std::string("15 Jun 2024"); });
    if (!platform::OpenGraphics(320, 240, 0, 60, 0)) return Fail("no graphics");

    auto settings = DefaultSettings();
    auto rend = TRenderer::Create(-1, -1);
    rend->SetFrameLimit(settings->MaxFrames);
    auto resman = TRessourceManager::Create();
    auto snd = TNoiseMaker::Create();
    auto game = TGame::Create(settings, rend, resman, snd);

    const char* shots = std::getenv("SAMPLE_DEMOS_SHOTS");
    for (const demos::DemoScript& script : demos::Scripts(*game)) {
        platform::ResetInput();
        ClearKeys();
        game->FreeGame();
        if (!game->LoadLevel(script.level, 1, 0, 0, script.skill)) return Fail(script.file + ": no level " + script.level);
        demos::DemoBot bot(script.steps);
        int flip = 0;
        platform::SetFlipHook([&](bool) {
            if (shots && flip % 20 == 0) {
                platform::PixelBuffer px;
                if (platform::GrabPixels(px, 0, 0, 320, 240))
                    platform::SavePng(px, std::string(shots) + "/" + script.file + "-" + std::to_string(flip) + ".png", 1);
            }
            ++flip;
            bot.OnFlip(dynamic_cast<const TVarn*>(game->Player.get()));
            if (!bot.Failure().empty()) {
                platform::InjectKeyDown(demos::KEY_ESCAPE);
                platform::InjectKeyUp(demos::KEY_ESCAPE);
            }
        });
        fs::remove("demo.dmo", ec);
        game->RecordDemo = 1;
        const int result = game->LevelLoop(0);
        game->RecordDemo = 0;
        platform::SetFlipHook(nullptr);
        if (!bot.Failure().empty()) return Fail(script.file + ": " + bot.Failure());
        const bool done = result == TGame::LOOP_MENU ? bot.Finished() : result == TGame::LOOP_WON && bot.AtLevelEnd();
        if (!done) return Fail(script.file + ": the level loop ended early");
        fs::rename("demo.dmo", fs::path("Data/Demos") / (script.file + ".dmo"), ec);
        if (ec) return Fail(script.file + ": cannot write it into Data/Demos");
        std::printf("sample-demos: %s: %d frames of %s\n", script.file.c_str(), bot.Frames(), script.level.c_str());
    }
    game->FreeGame();
    return 0;
}
