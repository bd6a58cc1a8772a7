// The text viewer mode: its start, the usage box, the menu, the open dialog,
// the page view and the ways out.
#include "GuiTestUtil.h"

#include "editors/TextViewer.h"
#include "foundation/Dialogs.h"
#include "foundation/Settings.h"
#include "platform/FileSystem.h"
#include "platform/Png.h"
#include "platform/System.h"

#include <filesystem>
#include <map>

namespace {

constexpr int kEnter = 13, kEscape = 27, kRight = 39, kDown = 40;
const char* const kTitle = "QUORVANE Text Viewer v0.01";

using Screen = std::vector<uint32_t>;

// Records what the viewer asks of its page view.
class RecordingView : public TTextView {
public:
    std::vector<std::string> loads;
    std::vector<int> shows;       // fromStart of each page view
    std::vector<int> firstPages;  // the page each page view showed first
    uint8_t LoadFile(const std::string& url) override {
        loads.push_back(url);
        return TTextView::LoadFile(url);
    }
    int ShowLoop(int fromStart) override {
        shows.push_back(fromStart);
        first_ = true;
        return TTextView::ShowLoop(fromStart);
    }
    void DrawPage(int n) override {
        if (first_) firstPages.push_back(n);
        first_ = false;
        TTextView::DrawPage(n);
    }

private:
    bool first_ = false;
};

// The screens flipped and the screens at each blocking wait.
struct Screens {
    explicit Screens(InputScript& script) {
        script.onFrame = [this](int frame) { flips[frame] = ScreenArea(); };
        script.onWait = [this] { waits.push_back(ScreenArea()); };
    }
    std::map<int, Screen> flips;
    std::vector<Screen> waits;
};

} // namespace

class TextViewerTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        platform::SetAppTitle(kTitle);
        for (const char* d : {"Data", "Data/Graphics", "Data/Graphics/Help", "Data/Text", "Data/Other"})
            ASSERT_TRUE(platform::CreateDirectory(d));
        Picture("Data/Graphics/Help/help_border_top.png", 320, 8, 0x204060);
        Picture("Data/Graphics/Help/help_border_left.png", 8, 232, 0x406020);
        Picture("Data/Graphics/Help/help_border_right.png", 8, 232, 0x602040);
        Picture("Data/Graphics/Help/help_border_bottom.png", 304, 24, 0x305050);
        WriteFile("Data/Text/three.txt", "^P\r\none\r\n^P\r\ntwo\r\n^P\r\nthree\r\n");
        WriteFile("Data/Text/bad.txt", "text before the first page\r\n^P\r\n");
        WriteFile("Data/Other/Other.txt", "^P\r\n^CFthe other file\r\n");
    }
    void TearDown() override {
        viewer_.reset();
        platform::SetAppTitle(platform::kDefaultAppTitle);
        GuiTest::TearDown();
    }

    // The viewer as the program makes it, with a recording page view in
    // place of its own once that has been checked.
    void Start(std::shared_ptr<TSettings> settings) {
        platform::SetDelayFunction([](uint32_t) {});  // the graphics start's half second
        viewer_ = TTextViewer::Create(settings);
        platform::SetDelayFunction(nullptr);
        ASSERT_TRUE(viewer_->TextView);
        EXPECT_EQ(viewer_->TextView->ImageDir, "Data/Graphics/Help/");
        EXPECT_TRUE(viewer_->TextView->Img_Top && viewer_->TextView->Img_Bottom);
        EXPECT_EQ(viewer_->TextView->Rend, viewer_->Rend);
        EXPECT_EQ(viewer_->dir, "Data/Text");
        EXPECT_EQ(viewer_->FileName, settings->textfile);
        EXPECT_FLOAT_EQ(viewer_->Rend->Width, 320);
        EXPECT_EQ(viewer_->Rend->FrameLimit, TOOL_FRAME_LIMIT);
        view_ = std::make_shared<RecordingView>();
        view_->Init(viewer_->Rend, viewer_->ResMan, "Data/Graphics/Help/");
        viewer_->TextView = view_;
    }
    std::shared_ptr<TSettings> Settings(const std::string& textfile, int bits = 0, int windowed = 1) {
        auto s = std::make_shared<TSettings>();
        s->Width = 320;
        s->Height = 240;
        s->Bits = bits;
        s->Hz = 60;
        s->Windowed = windowed;
        s->textfile = textfile;
        return s;
    }

    // What the menu's first frame looks like over a screen cleared in a
    // palette colour, drawn by the dialog itself.
    Screen MenuScreen(int clsColour) {
        platform::Cls();
        rend_->SetClsColor16(clsColour);
        InputScript script;
        Screens screens(script);
        script.Key(kEscape);
        EXPECT_EQ(ChoiceMenu(kTitle, {"Datei \xF6" "ffnen", "Beenden"}, rend_), -1);
        return screens.flips[0];
    }
    // Page n of a file, drawn by a page view of its own.
    Screen PageScreen(const std::string& path, int n) {
        TTextView view;
        view.Init(rend_, TRessourceManager::Create(), "Data/Graphics/Help/");
        EXPECT_EQ(view.LoadFile(path), 1);
        platform::Cls();
        view.DrawPage(n);
        return ScreenArea();
    }

    TTextViewerPtr viewer_;
    std::shared_ptr<RecordingView> view_;
};

TEST_F(TextViewerTest, WithoutAFileTheUsageBoxThenTheMenu) {
    // Full screen at the saved depth (falling back to a window where that
    // fails), a window only for depth 0: Windowed is not looked at.
    struct Mode {
        int bits, windowed;
        const char* start;
    } modes[] = {{32, 1, "(320,240,32,60)"}, {32, 0, "(320,240,32,60)"}, {0, 0, "(320,240,0,60)"}};
    for (const Mode& m : modes) {
        WriteFile("log.txt", "");
        Start(Settings("", m.bits, m.windowed));
        EXPECT_EQ(ReadFile("log.txt").rfind(std::string("Starte Grafik-Modus: ") + m.start + " ... ", 0), 0u)
            << ReadFile("log.txt");
    }

    // The usage box, in German, over the screen cleared in palette colour 4.
    platform::Cls();
    rend_->SetClsColor16(4);
    platform::Cls();
    Screen usage;
    {
        InputScript script;
        script.onWait = [&] { usage = ScreenArea(); };
        script.Answer(kEnter);
        ShowMessageBox("NUTZUNG DES TEXT-VIEWERS",
                       "W\xE4hlen Sie im \xD6" "ffnen-Dialog eine Datei aus\n"
                       "und dr\xFC" "cken Sie [ENTER], um die Datei zu\n"
                       "\xF6" "ffnen.\n\n"
                       "Wenn Sie das Programm beenden wollen,\n"
                       "dr\xFC" "cken Sie im \xD6" "ffnen-Dialog [ESC].\n\n"
                       "Version 0.01",
                       rend_);
    }
    const Screen menu = MenuScreen(4);

    platform::SetClsColor(0, 0, 0);
    platform::Cls();
    InputScript script;
    Screens screens(script);
    script.Answer(kEnter);
    script.Idle(1).Key(kDown).Key(kEnter);  // "Beenden"
    EXPECT_EQ(viewer_->MainLoop(), 0);
    EXPECT_FALSE(script.RanDry());
    ASSERT_EQ(screens.waits.size(), 1u);
    EXPECT_TRUE(screens.waits[0] == usage) << "the usage box";
    EXPECT_TRUE(screens.flips[1] == menu) << "the menu";
    EXPECT_TRUE(view_->loads.empty());
    EXPECT_TRUE(view_->shows.empty());
}

TEST_F(TextViewerTest, CommandLineFileIsShownAtOnceAndTheDialogStartsBesideIt) {
    // As the program starts it; a file whose name differs only in case is
    // another file.
    WriteFile("Data/Other/other.txt", "^P\r\n^C4the wrong file\r\n");
    platform::SetProgramArgs({"textview", "-f", "Data/Other/Other.txt", "-w", "320", "-h", "240", "-bpp", "0"});
    auto settings = std::make_shared<TSettings>();
    settings->LoadSettings();
    platform::SetProgramArgs({});
    ASSERT_EQ(settings->Mode, 3);
    ASSERT_EQ(settings->textfile, "Data/Other/Other.txt");
    Start(settings);
    const Screen page = PageScreen("Data/Other/Other.txt", 0);
    // The page view leaves the clear colour at 0; the viewer sets 4 again
    // only after the views it opens from the menu.
    const Screen menu = MenuScreen(0);

    InputScript script;
    Screens screens(script);
    // Escape leaves the page; Escape in the menu shows the menu again (the
    // command-line file does not count as loaded); then open the dialog and
    // choose its first file, look, and quit.
    script.Key(kEscape).Key(kEscape).Key(kEnter).Idle(10).Key(kDown).Key(kEnter).Idle(10).Key(kEscape);
    script.Key(kDown).Key(kEnter);
    EXPECT_EQ(viewer_->MainLoop(), 0);
    EXPECT_FALSE(script.RanDry());
    EXPECT_TRUE(screens.flips[0] == page) << "the first page at once";
    EXPECT_TRUE(screens.flips[1] == menu);
    const std::string other = platform::AbsolutePath("Data/Other") + "/Other.txt";
    EXPECT_EQ(view_->loads, (std::vector<std::string>{"Data/Other/Other.txt", other}));
    EXPECT_EQ(view_->shows, (std::vector<int>{1, 1}));
    EXPECT_EQ(viewer_->dir, platform::AbsolutePath("Data/Other") + "/");
}

TEST_F(TextViewerTest, EscapeInTheMenuReopensTheLastFileAtItsPage) {
    Start(Settings(""));
    InputScript script;
    script.Answer(kEnter);  // the usage box
    // Menu: open; the dialog's opening animation; "..", "bad.txt",
    // "three.txt": the third; the closing animation; pages 1 to 3; back to
    // the menu.
    script.Idle(1).Key(kEnter).Idle(10).Key(kDown).Key(kDown).Key(kEnter).Idle(10);
    script.Key(kRight).Key(kRight).Key(kEscape);
    // Escape in the menu: the same file at page 3 again; back.
    script.Key(kEscape).Key(kEscape);
    // Open "bad.txt", which fails (its message box waits for a key): Escape
    // in the menu reopens nothing any more.
    script.Key(kEnter).Idle(10).Key(kDown).Key(kEnter).Idle(10).Idle(1);
    script.Answer(kEnter);
    script.Key(kEscape);
    script.Key(kDown).Key(kEnter);
    EXPECT_EQ(viewer_->MainLoop(), 0);
    EXPECT_FALSE(script.RanDry());
    EXPECT_EQ(script.Waits(), 2);
    const std::string text = platform::AbsolutePath("Data/Text");
    EXPECT_EQ(view_->loads, (std::vector<std::string>{text + "/three.txt", text + "/bad.txt"}));
    EXPECT_EQ(view_->shows, (std::vector<int>{1, 0}));
    EXPECT_EQ(view_->firstPages, (std::vector<int>{0, 2}));
    EXPECT_EQ(viewer_->dir, text + "/");
    EXPECT_EQ(rend_->GetClsColorValue(), rend_->PaletteColor(4)) << "set back after every page view";
}

TEST_F(TextViewerTest, UnreadableCommandLineFileSaysSoThenTheMenu) {
    // A fixed German text, as the viewer's others, drawn over the screen
    // cleared in palette colour 4.
    Screen expected;
    {
        rend_->SetClsColor16(4);
        platform::Cls();
        InputScript box;
        box.onWait = [&] { expected = ScreenArea(); };
        box.Answer(kEnter);
        ShowMessageBox(kTitle, "Die Datei \"Data/Text/missing.txt\" konnte nicht gelesen werden.", rend_);
    }
    Start(Settings("Data/Text/missing.txt"));
    InputScript script;
    Screens screens(script);
    script.Answer(kEnter);
    script.Idle(1).Key(kDown).Key(kEnter);  // "Beenden"
    EXPECT_EQ(viewer_->MainLoop(), 0);
    EXPECT_FALSE(script.RanDry());
    ASSERT_EQ(screens.waits.size(), 1u);
    EXPECT_TRUE(screens.waits[0] == expected) << "the message box";
    EXPECT_TRUE(view_->shows.empty()) << "no page view without pages";
    EXPECT_EQ(view_->loads, (std::vector<std::string>{"Data/Text/missing.txt"}));
}

TEST_F(TextViewerTest, ClosingTheWindowEndsEveryStateCleanly) {
    struct Case {
        const char* what;
        std::string textfile;
        bool atWait;  // close during the first blocking wait, else at flip 'frame'
        int frame;
        int flips;  // frames: none after the close but the dialog's closing animation
        std::vector<int> shows;
    };
    const Case cases[] = {
        {"usage box", "", true, 0, 1, {}},
        {"page view", "Data/Text/three.txt", false, 0, 1, {1}},
        {"menu", "Data/Text/three.txt", false, 2, 3, {1}},
        {"open dialog", "Data/Text/three.txt", false, 16, 16 + 1 + 11, {1}},
    };
    for (const Case& c : cases) {
        Start(Settings(c.textfile));
        InputScript script;
        script.Answer('A');
        bool closed = false;
        auto close = [&] {
            if (closed) return;
            closed = true;
            viewer_->Quit();
        };
        if (c.atWait) script.onWait = close;
        else script.onFrame = [&](int frame) {
            if (frame == c.frame) close();
        };
        // Into the menu, into the dialog; the close comes on the way.
        script.Key(kEscape).Idle(1).Key(kEnter).Idle(30);
        EXPECT_EQ(viewer_->MainLoop(), 0) << c.what;
        EXPECT_TRUE(closed) << c.what;
        EXPECT_FALSE(script.RanDry()) << c.what;
        EXPECT_EQ(script.Frames(), c.flips) << c.what;
        EXPECT_EQ(view_->shows, c.shows) << c.what;
        viewer_.reset();
    }
}

// The program itself on the sample game's help page: it opens the viewer
// on the page (its pictures load) and a window close (SIGTERM, which SDL
// turns into a quit event) ends it cleanly. A page whose picture is missing
// shows without it.
TEST(TextViewerProgramTest, OpensTheSamplePageAndEndsOnClose) {
    namespace fs = std::filesystem;
    const fs::path app = fs::temp_directory_path() / ("quorvane-textview-" + std::to_string(::getpid()));
    fs::remove_all(app);
    fs::create_directories(app / "Data");
    const fs::path data = QUORVANE_TEST_DATA;
    fs::copy(ProgramUnderTest(), app / "quorvane");
    fs::copy(data / "game.ini", app / "Data/game.ini");
    fs::copy(data / "Text", app / "Data/Text", fs::copy_options::recursive);
    fs::create_directories(app / "Data/Graphics");
    fs::copy(data / "Graphics/Help", app / "Data/Graphics/Help", fs::copy_options::recursive);
    WriteFile((app / "log.txt").string(), "");
    const std::string program = (app / "quorvane").string();

    EXPECT_EQ(RunCommand({"timeout", "--preserve-status", "-k", "10", "-s", "TERM", "3", program, "textview", "-f",
                          "Data/Text/help.txt", "-bpp", "0"}),
              0);
    const std::string log = ReadFile((app / "log.txt").string());
    EXPECT_NE(log.find("Starte Grafik-Modus: (640,480,0,60) ... OK\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Lade Bild-Datei \"Data/Graphics/Help/help_border_top.png\" ... OK\r\n"), std::string::npos);
    EXPECT_NE(log.find("Lade Bild-Datei \"Data/Graphics/Help/help_image_keys.png\" ... OK\r\n"), std::string::npos)
        << "the page's picture";

    WriteFile((app / "Data/Text/broken.txt").string(), "^P\r\n^G10,10,nowhere\r\n");
    WriteFile((app / "log.txt").string(), "");
    EXPECT_EQ(RunCommand({"timeout", "--preserve-status", "-k", "10", "-s", "TERM", "3", program, "textview", "-f",
                          "Data/Text/broken.txt", "-bpp", "0"}),
              0)
        << "the page shows without its picture until the end";
    EXPECT_NE(ReadFile((app / "log.txt").string())
                  .find("Lade Bild-Datei \"Data/Graphics/Help/help_image_nowhere.png\" ... FEHLER\r\n"),
              std::string::npos);

    // No window at all (a video driver SDL does not have): it says so and
    // ends, instead of waiting unseen.
    const pid_t pid = SpawnProgram(program, "textview", "none", (app / "out.txt").string(), (app / "err.txt").string());
    ASSERT_GT(pid, 0);
    EXPECT_EQ(WaitForExit(pid, std::chrono::seconds(20)), 255);
    EXPECT_NE(ReadFile((app / "err.txt").string()).find("Kein Grafikmodus konnte ge\xF6" "ffnet werden.\n"),
              std::string::npos)
        << ReadFile((app / "err.txt").string());
    fs::remove_all(app);
}
