// The main program: start-up of the units in their fixed order, the user
// settings, then exactly one run mode.
#include "editors/MapEditor.h"
#include "editors/TextViewer.h"
#include "editors/TileEditor.h"
#include "foundation/Dialogs.h"
#include "foundation/GlobalConsts.h"
#include "foundation/KeyRepeat.h"
#include "foundation/Settings.h"
#include "game/MenuWrapper.h"
#include "incbin/EmbeddedFiles.h"
#include "platform/System.h"

#include <string>

namespace {

// Embedded files and the game constants exist before any other code runs;
// nothing here opens a window or writes a file.
void StartUpUnits(int argc, char** argv) {
    platform::CoreStartUp(argc, argv);
    RegisterEmbeddedFiles();
    GlobalConstsModuleInit();
    KeyRepeatModuleInit();
    GuiModuleInit();
    MenuWrapperModuleInit();
}

int ProgramMain() {
    auto settings = std::make_shared<TSettings>();
    settings->LoadSettings();

    switch (settings->Mode) {
    case 3:
        platform::SetAppTitle("QUORVANE Text Viewer v0.01");
        TTextViewer::Create(settings)->MainLoop();
        break;
    case 1:
        platform::SetAppTitle("QUORVANE Map Editor v0.11");
        TMapEditor::Create()->MainLoop();
        break;
    case 2:
        platform::SetAppTitle("QUORVANE TileSet Editor v0.02");
        TTileEditor::Create()->MainLoop();
        break;
    case 0: {
        platform::SetAppTitle("QUORVANE: " + GameConsts->GAMETITLE);
        auto wrapper = TMenuWrapper::Create(settings);
        // The command line's skip wins; otherwise game.ini may switch the intro off.
        const int skip = settings->skipintro != 0 ? settings->skipintro : (GameConsts->PLAYENGINEINTRO == 0 ? 1 : 0);
        wrapper->PlayEngineIntro(static_cast<uint8_t>(skip));
        wrapper->DemoLoop(settings->skipintro);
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
