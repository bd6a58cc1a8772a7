// The main program: start-up of the units in their fixed order, the user
// settings, then exactly one run mode.
#include "foundation/Dialogs.h"
#include "foundation/GlobalConsts.h"
#include "foundation/KeyRepeat.h"
#include "foundation/Settings.h"
#include "incbin/EmbeddedFiles.h"
#include "platform/System.h"

#include <string>

// QUORVANE_HAS_<mode> is set by the build for each mode whose object exists.

#ifdef QUORVANE_HAS_GAME
#include "game/MenuWrapper.h"
#endif
#ifdef QUORVANE_HAS_MAPEDITOR
#include "editors/MapEditor.h"
#endif
#ifdef QUORVANE_HAS_TILEEDITOR
#include "editors/TileEditor.h"
#endif
#ifdef QUORVANE_HAS_TEXTVIEWER
#include "editors/TextViewer.h"
#endif

namespace {

// Embedded files and the game constants exist before any other code runs;
// nothing here opens a window or writes a file.
void StartUpUnits(int argc, char** argv) {
    platform::CoreStartUp(argc, argv);
    RegisterEmbeddedFiles();
    GlobalConstsModuleInit();
    KeyRepeatModuleInit();
    GuiModuleInit();
}

[[noreturn]] void ModeMissing(const char* what) {
    platform::PrintError(platform::AppTitle() + ": Dieser Build enthaelt noch keinen " + what + ".");
    platform::Exit(1);
}

int ProgramMain() {
    auto settings = std::make_shared<TSettings>();
    settings->LoadSettings();

    switch (settings->Mode) {
    case 3:
        platform::SetAppTitle("QUORVANE Text Viewer v0.01");
#ifdef QUORVANE_HAS_TEXTVIEWER
        TTextViewer::Create(settings)->MainLoop();
#else
        ModeMissing("Text-Betrachter");
#endif
        break;
    case 1:
        platform::SetAppTitle("QUORVANE Map Editor v0.11");
#ifdef QUORVANE_HAS_MAPEDITOR
        TMapEditor::Create()->MainLoop();
#else
        ModeMissing("Level-Editor");
#endif
        break;
    case 2:
        platform::SetAppTitle("QUORVANE TileSet Editor v0.02");
#ifdef QUORVANE_HAS_TILEEDITOR
        TTileEditor::Create()->MainLoop();
#else
        ModeMissing("TileSet-Editor");
#endif
        break;
    case 0: {
        platform::SetAppTitle("QUORVANE: " + GameConsts->GAMETITLE);
#ifdef QUORVANE_HAS_GAME
        auto wrapper = TMenuWrapper::Create(settings);
        int skip = settings->skipintro != 0 ? settings->skipintro : (GameConsts->PLAYENGINEINTRO == 0 ? 1 : 0);
        wrapper->PlayEngineIntro(static_cast<uint8_t>(skip));
        wrapper->DemoLoop(settings->skipintro);
#else
        ModeMissing("Spielmodus");
#endif
        break;
    }
    default:
        break;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    StartUpUnits(argc, argv);
    return ProgramMain();
}
