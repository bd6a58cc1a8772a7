#include "GuiTestUtil.h"

#include "foundation/Dialogs.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Font.h"

#include <cstdlib>
#include <functional>
#include <map>

namespace {

constexpr int kEnter = 13, kTab = 9, kEscape = 27, kUp = 38, kDown = 40;
using Names = std::vector<std::string>;

float Width(const std::string& text) { return static_cast<float>(platform::TextWidth(text)); }

} // namespace

class DialogsTest : public GuiTest {
protected:
    // tree/ with a folder "Maps" holding "inner/target.map", a folder "alpha",
    // and the files "b.TXT", "a.png" and "noext".
    void MakeTree() {
        for (const char* d : {"tree", "tree/Maps", "tree/Maps/inner", "tree/alpha"})
            ASSERT_TRUE(platform::CreateDirectory(d));
        for (const char* f : {"tree/b.TXT", "tree/a.png", "tree/noext", "tree/Maps/inner/target.map"})
            WriteFile(f, "x");
    }
};

TEST(DialogHelpersTest, ExtensionFilterAndLineSplitting) {
    EXPECT_EQ(ExtensionInFilter("PNG", {"png"}), 1);
    EXPECT_EQ(ExtensionInFilter("Til", {"ini", "TIL"}), 1);
    EXPECT_EQ(ExtensionInFilter("", {"png"}), 0);
    EXPECT_EQ(ExtensionInFilter("pngx", {"png"}), 0);
    EXPECT_EQ(ExtensionInFilter("anything", {}), 1);
    EXPECT_EQ(ExtensionInFilter("\xC4", {"\xE4"}), 0);  // only a to z fold

    EXPECT_EQ(SplitLines("a\nb"), (Names{"a", "b"}));
    EXPECT_EQ(SplitLines("a\n"), (Names{"a", ""}));
    EXPECT_EQ(SplitLines(""), (Names{""}));
    EXPECT_EQ(SplitLines("a\r\n\nb"), (Names{"a\r", "", "b"}));

    EXPECT_EQ(GetPathRoot("/usr/lib/../share"), "/");
    EXPECT_EQ(GetPathRoot("relative/path"), "/");
}

TEST_F(DialogsTest, ListDirectoryGroupsSortsAndFilters) {
    MakeTree();
    EXPECT_EQ(ListDirectory("tree", {}, 0), (Names{"..", "MAPS", "ALPHA", "a.png", "b.TXT", "noext"}));
    EXPECT_EQ(ListDirectory("tree", {"txt", "PNG"}, 1), (Names{"a.png", "b.TXT"}));
    EXPECT_EQ(ListDirectory("tree", {}, 1), (Names{"a.png", "b.TXT", "noext"}));
    EXPECT_EQ(ListDirectory("tree/alpha", {}, 0), (Names{".."}));
    EXPECT_EQ(ListDirectory("tree/missing", {}, 0), Names{});
    EXPECT_EQ(ListDirectory("tree/noext", {}, 0), Names{});
    const Names root = ListDirectory("/", {}, 0);
    ASSERT_FALSE(root.empty());
    EXPECT_NE(root.front(), "..") << "the root has no parent";
}

TEST_F(DialogsTest, ClipTextToWidth) {
    EXPECT_EQ(ClipTextToWidth("fits", Width("fits")), "fits");
    EXPECT_EQ(ClipTextToWidth("abcdefghijklmnop", Width("abcdefghij")), "abcdefgh...");
    EXPECT_EQ(ClipTextToWidth("abcdef", Width("a")), "...");
}

TEST_F(DialogsTest, ShortenPathKeepsTheRootAndTheLastNamesThatFit) {
    // Fits: returned as given, not normalised.
    EXPECT_EQ(ShortenPath("a/../b", 10000), "a/../b");

    const std::string deep = "/home/someone/projects/levels/world/stage.map";
    const float room = Width("/.../world/stage.map");
    EXPECT_EQ(ShortenPath(deep, room), "/.../world/stage.map");
    EXPECT_EQ(ShortenPath(deep, room - 1), "/.../stage.map");

    // The last name alone is too wide: its clipped start and "...".
    const std::string longName = "/data/averyveryverylongfilename.map";
    const float narrow = Width("/.../averyvery");
    const std::string clipped = ShortenPath(longName, narrow);
    EXPECT_EQ(clipped.substr(0, 6), "/.../a");
    EXPECT_EQ(clipped.substr(clipped.size() - 3), "...");
    EXPECT_LE(Width(clipped), narrow);
}

TEST_F(DialogsTest, ShortenPathEndsWhateverTheWidth) {
    // Narrow letters, where "..." is wider than the two it replaces, and
    // widths below the root's own ".../": each call must end and fit where
    // anything can.
    const std::string narrowLetters = "/x/" + std::string(60, 'i');
    for (float width : {40.0f, 20.0f, Width("/.../..."), Width("/.../") + 1, 5.0f, 0.0f, -10.0f}) {
        const std::string s = ShortenPath(narrowLetters, width);
        EXPECT_EQ(s.substr(0, 5), "/.../") << width;
        if (Width("/.../...") <= width) EXPECT_LE(Width(s), width) << s;
        else EXPECT_EQ(s, "/.../...") << width;
    }
}

TEST_F(DialogsTest, MessageBoxSizesItselfToItsLinesAndWaitsForEnterOrEscape) {
    const std::string title = "Hinweis", text = "one\nsecond line is longest\nthree";
    const int w = platform::TextWidth("second line is longest") + 4, h = 3 * 10 + 30;
    ASSERT_EQ(h, 60);
    const int x = (320 - w) / 2, y = (240 - h) / 2;
    const int buttonX = x + (w - 30) / 2, buttonY = y + 44;
    for (int endKey : {kEnter, kEscape}) {
        platform::Cls();
        InputScript script;
        script.Answer('A').Answer(kTab).Answer(endKey);
        ShowMessageBox(title, text, rend_);
        SaveScene("dialog_message_box");
        EXPECT_EQ(script.Waits(), 3) << "other keys wait again";
        EXPECT_FALSE(script.RanDry());
        const uint32_t back = Palette(GameConsts->WIN_BACKCOLOR);
        EXPECT_EQ(ScreenRgb(x, y + h - 1), back) << "content bottom";
        EXPECT_EQ(ScreenRgb(x + w - 1, y + h - 1), back) << "content right";
        EXPECT_NE(ScreenRgb(x, y + h), back) << "frame below the content";
        EXPECT_NE(ScreenRgb(x + w, y + h - 1), back) << "frame right of the content";
        EXPECT_EQ(ScreenRgb(buttonX, buttonY), 0u) << "pressed button's outline";
        EXPECT_EQ(ScreenRgb(buttonX + 1, buttonY + 1), Palette(15));
        EXPECT_EQ(ScreenRgb(buttonX + 29, buttonY + 11), 0u);
        EXPECT_EQ(ScreenRgb(buttonX + 1, buttonY - 1), back) << "nothing above the button";
    }
}

// A line wider than the screen (a reason with a long file name) is wrapped
// at spaces and after "/", so the box stays on the screen and shows it all.
TEST_F(DialogsTest, MessageBoxWrapsLinesWiderThanTheScreen) {
    const std::string reason = "TileSet image file is damaged, too large or no PNG picture.";
    const std::string file = "File: /home/someone/projects/my-game/Data/Tileset/averyveryverylongname.png";
    const std::vector<std::string> wrapped = WrapToWidth(reason, 150);
    ASSERT_GE(wrapped.size(), 2u);
    std::string joined;
    for (const std::string& piece : wrapped) {
        EXPECT_LE(platform::TextWidth(piece), 150) << piece;
        joined += (joined.empty() ? "" : " ") + piece;
    }
    EXPECT_EQ(joined, reason) << "cut only at spaces, which go";
    const std::vector<std::string> path = WrapToWidth(file, 150);
    std::string whole;
    for (const std::string& piece : path) {
        EXPECT_LE(platform::TextWidth(piece), 150) << piece;
        whole += piece;
    }
    EXPECT_EQ(whole, file);
    EXPECT_EQ(path[0].back(), '/') << "cut after a \"/\", which stays";
    EXPECT_EQ(WrapToWidth("fits", 150), std::vector<std::string>{"fits"});
    // No place to cut, or a single character wider than the room: ends.
    EXPECT_GT(WrapToWidth(std::string(80, 'm'), 30).size(), 1u);
    EXPECT_EQ(WrapToWidth("m", 0), std::vector<std::string>{"m"});

    rend_->SetClsColorValue(0);
    platform::Cls();
    InputScript script;
    script.Answer(kEnter);
    ShowMessageBox("Open TileSet", reason + "\n" + file, rend_);
    SaveScene("dialog_message_box_wrapped");
    EXPECT_FALSE(script.RanDry());
    for (int y = 0; y < 240; ++y) {
        EXPECT_EQ(ScreenRgb(0, y), 0u) << "left of the box, row " << y;
        EXPECT_EQ(ScreenRgb(319, y), 0u) << "right of the box, row " << y;
    }
}

TEST_F(DialogsTest, FileDialogWalksIntoFoldersAndReturnsTheFilesAbsolutePath) {
    MakeTree();
    const std::string tree = platform::AbsolutePath("tree");
    struct Case {
        std::string start;
        std::vector<int> keys;
        std::string want;
        int animate;
    };
    const Case cases[] = {
        // .., MAPS: enter; .., INNER: enter; .., target.map: choose.
        {"tree", {kDown, kEnter, kDown, kEnter, kDown, kEnter}, tree + "/Maps/inner/target.map", 1},
        // ".." goes up: from alpha to tree, then b.TXT (the fifth entry).
        {"tree/alpha", {kEnter, kDown, kDown, kDown, kDown, kTab, kEnter}, tree + "/b.TXT", 0},
        {"tree/./alpha/..", {kDown, kDown, kDown, kEscape}, "", 1},
        // Enter on an empty list stays where it is (a folder that does not
        // exist is no file to choose); Escape leaves.
        {"tree/missing", {kEnter, kEnter, kEscape}, "", 0},
    };
    for (const Case& c : cases) {
        platform::Cls();
        InputScript script;
        script.Idle(c.animate ? 11 : 0);  // keys wait for the window to open
        for (int k : c.keys) script.Key(k);
        const int colour = rend_->GetColorValue();
        EXPECT_EQ(OpenFileDialog(c.start, rend_, c.animate), c.want) << c.start;
        EXPECT_FALSE(script.RanDry()) << c.start;
        EXPECT_EQ(rend_->GetColorValue(), colour);
        // A key is seen in the frame it is pressed and released in the next;
        // animated, 11 frames open the window and 11 close it.
        EXPECT_EQ(script.Flips(), int(2 * c.keys.size()) - 1 + (c.animate ? 22 : 0)) << c.start;
    }
}

TEST_F(DialogsTest, FileDialogWithATopFolderNeverLeavesIt) {
    // From Maps, ".." goes up to the top folder, which lists no ".." of its
    // own: its first entry is MAPS again, then INNER and target.map.
    MakeTree();
    InputScript script;
    for (int k : {kEnter, kEnter, kDown, kEnter, kDown, kEnter}) script.Key(k);
    EXPECT_EQ(OpenFileDialog("tree/Maps", rend_, 0, "tree"), platform::AbsolutePath("tree") + "/Maps/inner/target.map");
    EXPECT_FALSE(script.RanDry());
}

TEST_F(DialogsTest, FileDialogPlacesItsWindowListAndHeader) {
    MakeTree();
    const int x = (320 - 220) / 2, y = (240 - 160) / 2;
    InputScript script;
    script.Key(kEscape);
    EXPECT_EQ(OpenFileDialog("tree", rend_, 0), "");
    SaveScene("file_dialog");
    const uint32_t back = Palette(GameConsts->WIN_BACKCOLOR);
    // The window's content area around the list, the list's black frame at
    // (x + 5, y + 16), 210 x 140, and its first row selected.
    EXPECT_EQ(ScreenRgb(x, y + 159), back);
    EXPECT_EQ(ScreenRgb(x + 219, y + 159), back);
    EXPECT_NE(ScreenRgb(x + 220, y + 159), back);
    EXPECT_EQ(ScreenRgb(x + 4, y + 15), 0u);
    EXPECT_EQ(ScreenRgb(x + 215, y + 156), 0u);
    EXPECT_EQ(ScreenRgb(x + 214, y + 16), Palette(1)) << "focused bar on \"..\"";
    EXPECT_EQ(ScreenRgb(x + 214, y + 26), back);
    // The header "Inhalt von "<path>":" in the text colour at (x + 2, y + 2).
    bool header = false;
    const uint32_t ink = Palette(GameConsts->WIN_TEXTCOLOR);
    for (int dy = 0; dy < 12 && !header; ++dy)
        for (int dx = 0; dx < 8 && !header; ++dx) header = ScreenRgb(x + 2 + dx, y + 2 + dy) == ink;
    EXPECT_TRUE(header);
    for (int dy = 0; dy < 12; ++dy) EXPECT_EQ(ScreenRgb(x + 1, y + 2 + dy), back) << dy;
}

TEST_F(DialogsTest, FileDialogEnterOnAnEmptyListReadsTheFolderAgain) {
    // The chooser starts in a folder that does not exist yet, so its list is
    // empty; the folder appears while it is open, and Enter shows its files.
    ASSERT_TRUE(platform::CreateDirectory("tree"));
    ScriptedFrames frames;
    frames.At(0, [] {
        ASSERT_TRUE(platform::CreateDirectory("tree/later"));
        WriteFile("tree/later/found.txt", "x");
        platform::InjectKeyDown(kEnter);
    });
    frames.At(1, [] { platform::InjectKeyDown(kDown); });  // .., found.txt
    frames.At(2, [] {
        platform::InjectKeyUp(kDown);
        platform::InjectKeyDown(kEnter);
    });
    bool gaveUp = false;
    frames.onFlip = [&](int frame) {
        if (frame < 10) return;
        gaveUp = true;
        platform::InjectKeyDown(kEscape);
        platform::InjectKeyUp(kEscape);
    };
    EXPECT_EQ(OpenFileDialog("tree/later", rend_, 0), platform::AbsolutePath("tree/later") + "/found.txt");
    EXPECT_FALSE(gaveUp);
}

TEST_F(DialogsTest, ChoiceMenuWrapsAroundAndCancels) {
    struct Case {
        int count;
        std::vector<int> keys;
        int want;
    };
    const Case cases[] = {
        {3, {kUp, kEnter}, 2},
        {3, {kDown, kDown, kDown, kEnter}, 0},
        {3, {kDown, kUp, kUp, kEnter}, 2},
        {3, {kDown, kEscape}, -1},
        {300, {kUp, kEnter}, 299},  // more than a byte can count
        {300, {kUp, kUp, kDown, kDown, kEnter}, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> items;
        for (int i = 0; i < c.count; ++i) items.push_back("Choice " + std::to_string(i));
        // The menu is drawn on a cleared screen, not over this.
        rend_->SetColorValue(0x00FF00);
        rend_->DrawRec(0, 0, 320, 240);
        rend_->SetColorValue(0x123456);
        InputScript script;
        for (int k : c.keys) script.Key(k);
        EXPECT_EQ(ChoiceMenu("Title", items, rend_), c.want) << c.count;
        EXPECT_FALSE(script.RanDry());
        EXPECT_EQ(ScreenRgb(0, 0), 0u);
        EXPECT_EQ(rend_->GetColorValue(), 0x123456);
    }
}

TEST_F(DialogsTest, ChoiceMenuBarBlinksAndRestartsWhenMoved) {
    const std::vector<std::string> items = {"Alpha", "Beta"};
    const int w = std::max(platform::TextWidth("Title"), platform::TextWidth("Alpha")) + 20;
    const int row = platform::TextHeight("Alpha") + 4, h = 3 * row;
    const int x = (320 - w) / 2, y = (240 - h) / 2;
    // Top of item i's bar; rows start half a row below the content's top,
    // which falls between two pixels when the row height is odd.
    auto top = [&](int i) { return int(y + (i + 0.5) * row); };
    // The bar's colour at each flip for item 0 and item 1, read at the bar's
    // left edge one pixel below its top; the inner box at the bar's inside.
    std::map<int, std::pair<uint32_t, uint32_t>> seen;
    std::map<int, uint32_t> inner;
    ScriptedFrames frames;
    frames.onFlip = [&](int frame) {
        seen[frame] = {ScreenRgb(x + 4, top(0) + 1), ScreenRgb(x + 4, top(1) + 1)};
        inner[frame] = ScreenRgb(x + 7, top(0) + 3);
    };
    frames.At(70, [] { platform::InjectKeyDown(kDown); });
    frames.At(71, [] { platform::InjectKeyUp(kDown); });
    frames.At(105, [] { platform::InjectKeyDown(kEnter); });
    EXPECT_EQ(ChoiceMenu("Title", items, rend_), 1);
    SaveScene("choice_menu");
    const uint32_t c12 = Palette(12), c1 = Palette(1), back = Palette(GameConsts->WIN_BACKCOLOR);
    EXPECT_EQ(inner[0], back);
    // Colour 12 while the blink counter is 0 to 30, colour 1 from 31 to 59.
    for (int f : {0, 30, 60, 70}) EXPECT_EQ(seen[f].first, c12) << f;
    for (int f : {31, 59}) EXPECT_EQ(seen[f].first, c1) << f;
    EXPECT_NE(seen[0].second, c12);
    // Down is seen after frame 71 was drawn: from frame 72 on the bar is on
    // item 1, its cycle started again on colour 12.
    EXPECT_EQ(seen[71].first, c12);
    for (int f : {72, 101}) EXPECT_EQ(seen[f].second, c12) << f;
    EXPECT_EQ(seen[102].second, c1);
    EXPECT_NE(seen[72].first, c12);
    EXPECT_NE(seen[72].first, c1);
}

TEST_F(DialogsTest, EmptyChoiceMenuCancelsAtOnce) {
    InputScript script;
    EXPECT_EQ(ChoiceMenu("Title", {}, rend_), -1);
    EXPECT_EQ(script.Flips(), 0);
}

class FileRequestFallbackTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        platform::SetNotifyHandler([this](const std::string& text, bool) { boxes_.push_back(text); });
    }
    void TearDown() override {
        platform::SetNotifyHandler(nullptr);
        DialogsTest::TearDown();
    }
    std::vector<std::string> boxes_;
};

namespace {

// All of the platform's drawing state that a caller draws with, piece by
// piece as text (a difference names the piece); "canvas": whether drawing
// goes to the canvas of cells after the next clear.
std::map<std::string, std::string> DrawingState() {
    auto pair = [](auto a, auto b) { return std::to_string(a) + " " + std::to_string(b); };
    std::map<std::string, std::string> d;
    int x = 0, y = 0, w = 0, h = 0;
    float fx = 0, fy = 0;
    const platform::PixelGrid grid = platform::GetPixelGrid();
    d["grid"] = pair(grid.blockX, grid.blockY) + " " + pair(grid.columns, grid.rows);
    platform::GetScale(fx, fy);
    d["scale"] = pair(fx, fy);
    platform::GetColor(x, y, w);
    d["colour"] = pair(x, y) + " " + std::to_string(w);
    platform::GetClsColor(x, y, w);
    d["clear colour"] = pair(x, y) + " " + std::to_string(w);
    platform::GetViewport(x, y, w, h);
    d["clip"] = pair(x, y) + " " + pair(w, h);
    d["alpha"] = std::to_string(platform::GetAlpha());
    d["rotation"] = std::to_string(platform::GetRotation());
    d["blend"] = std::to_string(static_cast<int>(platform::GetBlend()));
    d["font"] = std::to_string(reinterpret_cast<uintptr_t>(platform::GetFont().get()));
    d["image flags"] = std::to_string(platform::AutoImageFlags());
    platform::Cls();
    d["canvas"] = platform::DrawingOnBlocks() ? "blocks" : "real size";
    return d;
}

} // namespace

TEST_F(FileRequestFallbackTest, OpenRequestsUseTheChooser) {
    MakeTree();
    InputScript script;
    for (int k : {kDown, kDown, kDown, kEnter}) script.Key(k);  // .., MAPS, ALPHA, a.png
    EXPECT_EQ(InProgramFileRequest("Open level", "Level file:map", false, "tree"),
              platform::AbsolutePath("tree") + "/a.png");
    EXPECT_TRUE(boxes_.empty());
}

// The dialogs draw on a renderer of the game's virtual size; a tool whose
// renderer draws unscaled on a larger mode (one real pixel a pixel, no
// block canvas) draws as before once they are done.
TEST_F(FileRequestFallbackTest, RequestsLeaveTheCallersDrawingStateAsItWas) {
    MakeTree();
    ASSERT_TRUE(platform::OpenGraphics(640, 480, 0, 60, 0));
    const TRendererPtr caller = TRenderer::Create(640, 480);
    platform::SetFont(caller->FontMENU);
    platform::SetAutoImageFlags(4);
    caller->SetColorValue(0x102030);
    platform::SetClsColor(1, 2, 3);
    platform::SetAlpha(0.5f);
    platform::SetBlend(platform::Blend::Alpha);
    platform::SetViewport(8, 6, 600, 400);
    const auto before = DrawingState();
    // The caller's grid is its own size (the real size only); the dialog's
    // renderer asks for cells of its smaller screen.
    ASSERT_EQ(before.at("canvas"), "real size");

    struct Case {
        const char* what;
        bool save;
        std::function<void(InputScript&)> keys;
    } cases[] = {
        {"open, cancelled", false, [](InputScript& s) { s.Key(kEscape); }},
        {"open, a file chosen", false, [](InputScript& s) { s.Key(kDown).Key(kDown).Key(kDown).Key(kEnter); }},
        {"save, cancelled", true, [](InputScript& s) { s.Char(kEscape); }},
    };
    for (const Case& c : cases) {
        InputScript script;
        c.keys(script);
        InProgramFileRequest("Level", "Level file:map", c.save, "tree");
        EXPECT_FALSE(script.RanDry()) << c.what;
        EXPECT_EQ(DrawingState(), before) << c.what;
    }
    platform::SetAlpha(1);
    platform::SetBlend(platform::Blend::Mask);
    platform::SetColor(255, 255, 255);
}

// Saving never depends on another program: without a display, or where the
// user asks for the built-in dialogs, the save form answers.
TEST_F(FileRequestFallbackTest, SaveRequestsGetTheSaveForm) {
    MakeTree();
    const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    const std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
    ::unsetenv("WAYLAND_DISPLAY");
    GuiModuleInit();
    struct Case {
        const char* display;  // nullptr: none
        const char* variable;
    } cases[] = {{nullptr, nullptr}, {":97", "builtin"}, {":97", "BuiltIn"}};
    for (const Case& c : cases) {
        if (c.display) ::setenv("DISPLAY", c.display, 1);
        else ::unsetenv("DISPLAY");
        if (c.variable) ::setenv(platform::kFileDialogVariable, c.variable, 1);
        InputScript script;
        script.Type("level").Char(kEnter);
        EXPECT_EQ(platform::RequestFile("Save level", "Level file:map", true, "tree"),
                  platform::AbsolutePath("tree") + "/level.map")
            << (c.variable ? c.variable : "no display");
        EXPECT_FALSE(script.RanDry());
        ::unsetenv(platform::kFileDialogVariable);
    }
    EXPECT_TRUE(boxes_.empty());
    if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
    else ::unsetenv("DISPLAY");
    if (!wayland.empty()) ::setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
}

TEST_F(DialogsTest, SaveFormTakesTypedAndListedNamesAndAsksBeforeReplacing) {
    MakeTree();
    const std::string tree = platform::AbsolutePath("tree");
    struct Case {
        const char* what;
        std::function<void(InputScript&)> keys;
        std::string want;
    };
    const Case cases[] = {
        {"a typed name gets the extension",
         [](InputScript& s) { s.Type("new").Char(kEnter); }, tree + "/new.map"},
        {"its own extension stays", [](InputScript& s) { s.Type("pic.png").Char(kEnter); }, tree + "/pic.png"},
        {"a folder's name enters it",
         [](InputScript& s) { s.Type("Maps").Char(kEnter).Idle(1).Type("x").Char(kEnter); }, tree + "/Maps/x.map"},
        {"an empty name stays, Escape cancels", [](InputScript& s) { s.Char(kEnter).Idle(1).Char(kEscape); }, ""},
        {"the button saves", [](InputScript& s) { s.Type("b").Char(kTab).Answer(kEnter); }, tree + "/b.map"},
        // Tab to the button, Tab to the list: into MAPS and INNER, then the
        // listed file's name into the field; it exists: "Ersetzen".
        {"a listed file, replaced",
         [](InputScript& s) {
             s.Char(kTab).Answer(kTab).Idle(1);
             for (int k : {kDown, kEnter, kDown, kEnter, kDown, kEnter}) s.Key(k);
             s.Idle(1).Char(kEnter).Idle(1).Key(kEnter);
         },
         tree + "/Maps/inner/target.map"},
        {"a listed file, not replaced",
         [](InputScript& s) {
             s.Char(kTab).Answer(kTab).Idle(1);
             for (int k : {kDown, kEnter, kDown, kEnter, kDown, kEnter}) s.Key(k);
             s.Idle(1).Char(kEnter).Idle(1).Key(kDown).Key(kEnter).Idle(1).Char(kEscape);
         },
         ""},
    };
    for (const Case& c : cases) {
        platform::Cls();
        InputScript script;
        c.keys(script);
        EXPECT_EQ(SaveFileDialog("tree", "MAP", rend_), c.want) << c.what;
        EXPECT_FALSE(script.RanDry()) << c.what;
        EXPECT_EQ(script.Pending(), 0u) << c.what;
    }
    EXPECT_EQ(ReadFile("tree/Maps/inner/target.map"), "x") << "the form only names the file";
}

TEST_F(DialogsTest, SaveFormShowsTheFolderTheFilesAndTheNameField) {
    MakeTree();
    WriteFile("tree/old.map", "x");
    // The form's pictures are drawn in the colour it is entered with: white
    // here, whatever an earlier test left.
    rend_->SetColorValue(0xFFFFFF);
    const int x = (320 - 220) / 2, y = (240 - 160) / 2;
    InputScript script;
    script.Type("name").Do([] { SaveScene("save_form"); }).Char(kEscape);
    EXPECT_EQ(SaveFileDialog("tree", "map", rend_), "");
    const uint32_t back = Palette(GameConsts->WIN_BACKCOLOR);
    // The list's frame at (x + 5, y + 16), 210 x 110, rows "..", MAPS,
    // ALPHA, old.map (the filter's files only); the field's frame below it.
    EXPECT_EQ(ScreenRgb(x + 4, y + 15), 0u);
    EXPECT_EQ(ScreenRgb(x + 215, y + 126), 0u);
    EXPECT_EQ(ScreenRgb(x + 214, y + 16), Palette(7)) << "unfocused bar on \"..\"";
    const int fieldX = x + 5 + platform::TextWidth("Dateiname:") + 4;
    EXPECT_EQ(ScreenRgb(fieldX - 1, y + 130), Palette(0)) << "the field's frame";
    EXPECT_EQ(ScreenRgb(x + 215, y + 141), Palette(0));
    EXPECT_EQ(ScreenRgb(x + 214, y + 135), Palette(15)) << "the field";
    EXPECT_EQ(ScreenRgb(x + 75, y + 145), Palette(15)) << "the button, raised";
    EXPECT_EQ(ScreenRgb(x + 144, y + 156), Palette(8));
    EXPECT_EQ(ScreenRgb(x + 219, y + 159), back);
    EXPECT_EQ(ListDirectory("tree", {"map"}, 0), (Names{"..", "MAPS", "ALPHA", "old.map"}));
}
