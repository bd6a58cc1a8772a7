#include "editors/TextViewer.h"

#include "foundation/Dialogs.h"
#include "foundation/Log.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Stream.h"
#include "platform/System.h"

TTextViewer::~TTextViewer() = default;

TTextViewerPtr TTextViewer::Create(std::shared_ptr<TSettings> settings) {
    auto v = std::make_shared<TTextViewer>();
    // Full screen at the saved depth, a window only for depth 0: the viewer
    // does not look at Windowed (a mode that cannot be opened falls back to a
    // window).
    if (!StartGraphics(settings->Width, settings->Height, settings->Bits, settings->Hz, 0)) EndWithoutWindow();
    platform::HidePointer();
    v->Rend = TRenderer::Create(-1, -1);
    v->Rend->SetFrameLimit(TOOL_FRAME_LIMIT);
    v->ResMan = TRessourceManager::Create();
    v->TextView = std::make_shared<TTextView>();
    v->TextView->Init(v->Rend, v->ResMan, "Data/Graphics/Help/");
    v->dir = "Data/Text";
    v->FileName = settings->textfile;
    TTextViewer* self = v.get();  // the route ends with the viewer
    v->closeRoute_.emplace([self] { self->Quit(); });
    return v;
}

void TTextViewer::Quit() {
    quitting_ = true;
    // Every modal loop of the viewer ends on Escape, also a wait for any key.
    PressEscape(true);
}

int TTextViewer::MainLoop() {
    uint8_t loaded = 0;
    Rend->SetClsColor16(4);
    platform::Cls();
    // The dialogs forget pending keys when they start, so the quit request
    // is looked at before each of them and after it.
    if (FileName.empty()) {
        if (!quitting_) ShowMessageBox(kTextViewerUsageTitle, kTextViewerUsage, Rend);
        platform::Cls();
    } else {
        dir = platform::ExtractDir(FileName);
        if (TextView->LoadFile(FileName)) {
            if (!quitting_) TextView->ShowLoop(1);
        } else if (!platform::OpenStream(FileName)) {
            // A page file with a fault has said so itself; one that cannot be
            // read at all says so here, and the menu follows.
            const std::string text = "Die Datei \"" + FileName + "\" konnte nicht gelesen werden.";
            if (!quitting_) ShowMessageBox(platform::AppTitle(), text, Rend);
        }
    }
    while (!quitting_) {
        const int c = ChoiceMenu(platform::AppTitle(), {kTextViewerOpen, kTextViewerQuit}, Rend);
        if (quitting_ || c == 1) break;
        if (c == 0) {
            FileName = OpenFileDialog(dir, Rend, 1);
            if (!FileName.empty()) {
                dir = platform::ExtractDir(FileName);
                loaded = TextView->LoadFile(FileName);
                if (loaded && !quitting_) TextView->ShowLoop(1);
                Rend->SetClsColor16(4);
            }
        } else {
            if (loaded) TextView->ShowLoop(0);
            Rend->SetClsColor16(4);
        }
    }
    return 0;
}

void TextViewerModuleInit() {
    static bool done = false;
    if (done) return;
    done = true;
    TextViewModuleInit();
    GuiModuleInit();
}
