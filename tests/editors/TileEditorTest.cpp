#include "GuiTestUtil.h"

#include "editors/TileEditor.h"
#include "editors/TilePreload.h"
#include "foundation/Dialogs.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Stream.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kBackspace = 8, kEnter = 13, kEscape = 27, kPageDown = 34, kLeft = 37, kUp = 38, kRight = 39,
              kDown = 40, kSpace = 32, kPadPlus = 107;
constexpr uint32_t kTileBG = 0xFCA470;

// Start menu, Escape menu and new-tile-set menu items.
enum { kNew = 0, kEdit = 1, kImport = 2, kQuit = 3 };
enum { kSave = 0, kSaveAs = 1, kSaveQuit = 2, kSaveAsQuit = 3, kQuitNoSave = 4, kCancel = 5 };
enum { kEmptySet = 0, kEachCell = 1 };

uint32_t CellColour(int n) { return 0x204060u + static_cast<uint32_t>(n) * 0x0B0705u; }

// A picture of 16 x 16 cells, numbered row by row, each in its colour.
void WritePicture(const std::string& path, int w, int h) {
    platform::PixelBuffer px(w, h, 0);
    for (int y = 0; y < h / 16; ++y)
        for (int x = 0; x < w / 16; ++x) px.FillRect(16 * x, 16 * y, 16, 16, 0xFF000000u | CellColour(y * (w / 16) + x));
    std::filesystem::create_directories(platform::ExtractDir(path));
    ASSERT_TRUE(platform::SavePng(px, path, 1));
}

std::string Ints(const std::vector<int32_t>& values) {
    platform::BufferStream s;
    for (int32_t v : values) s.WriteInt(v);
    return s.Bytes();
}

struct Record {
    int32_t id;
    uint8_t collision, delay, group, info;
    int32_t toggle;
    std::vector<int32_t> cells;
};

// A version 2 tile set file, written field by field.
std::string TilFile(const std::string& image, int32_t edge, int32_t maxTile, const std::vector<Record>& records) {
    platform::BufferStream s;
    s.WriteByte(2);
    s.WriteString(image);
    s.WriteInt(edge);
    s.WriteInt(maxTile);
    s.WriteInt(static_cast<int32_t>(records.size()));
    for (const Record& r : records) {
        s.WriteInt(r.id);
        s.WriteByte(r.collision);
        s.WriteByte(r.delay);
        s.WriteByte(r.group);
        s.WriteByte(r.info);
        s.WriteInt(r.toggle);
        s.WriteByte(static_cast<uint8_t>(r.cells.size() - 1));
        for (int32_t c : r.cells) s.WriteInt(c);
    }
    return s.Bytes();
}

Record PlainRecord(int32_t id) { return {id, 0, 0, 0, 0, -1, {id}}; }

struct ScriptRanDry : std::runtime_error {
    ScriptRanDry() : std::runtime_error("the input script ran dry inside the editor") {}
};

// Menu item n: n times Down, then Enter.
void Menu(InputScript& s, int item) {
    for (int i = 0; i < item; ++i) s.Key(kDown);
    s.Key(kEnter);
}
void Keys(InputScript& s, int key, int times) {
    for (int i = 0; i < times; ++i) s.Key(key);
}
// Frames for the status boxes that flip before a loop forgets pending keys.
void Settle(InputScript& s) { s.Idle(4); }
// A number field: the old text erased, the new one typed and accepted.
void Retype(InputScript& s, const std::string& old, const std::string& text) {
    for (size_t i = 0; i < old.size(); ++i) s.Char(kBackspace);
    s.Type(text).Char(kEnter);
}

struct Request {
    std::string title, filter;
    bool save;
    std::string dir;
};

} // namespace

class TileEditorTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        // The start-ups first: they would build the game constants anew.
        TileEditorModuleInit();
        if (!GameConsts) GameConsts = TGlobalConsts::CreateFrom("");
        preload_ = GameConsts->EDIT_PRELOADPICS;
        GameConsts->EDIT_PRELOADPICS = 0;
        platform::SetFileRequestHandler([this](const std::string& title, const std::string& filter, bool save,
                                               const std::string& dir) {
            requests_.push_back({title, filter, save, dir});
            if (answers_.empty()) return std::string();
            std::string a = answers_.front();
            answers_.erase(answers_.begin());
            return a;
        });
        platform::SetNotifyHandler([this](const std::string& text, bool) { notes_.push_back(text); });
        WritePicture("Data/Tileset/pic.png", 64, 32);
        editor_ = TTileEditor::Create();
        ASSERT_EQ(platform::GraphicsWidth(), 640);
        ASSERT_FLOAT_EQ(editor_->Rend->ScaleX, 2);
        ASSERT_EQ(editor_->Rend->FrameLimit, TOOL_FRAME_LIMIT);
    }
    void TearDown() override {
        editor_.reset();
        platform::SetFileRequestHandler(nullptr);
        platform::SetNotifyHandler(nullptr);
        platform::SetQuitHandler(nullptr);
        platform::ResetInput();
        platform::CloseGraphics();
        GameConsts->EDIT_PRELOADPICS = preload_;
        TempDirTest::TearDown();
    }

    // A script that fails the test instead of hanging in a loop Escape
    // cannot leave (the Escape menu).
    std::unique_ptr<InputScript> Script() {
        auto s = std::make_unique<InputScript>();
        s->onDry = [] { throw ScriptRanDry(); };
        return s;
    }
    // The screen at a virtual pixel (the window is twice the virtual size).
    uint32_t V(int x, int y) { return ScreenRgb(2 * x + 1, 2 * y + 1); }
    uint32_t Palette(int i) { return static_cast<uint32_t>(editor_->Rend->PaletteColor(i)); }
    // New tile set from pic.png, one tile per cell, into the form.
    void NewEachCell(InputScript& s) {
        answers_.push_back("Data/Tileset/pic.png");
        Menu(s, kNew);
        Menu(s, kEachCell);
        Settle(s);
    }
    // The loop ended exactly where the script did.
    static void ExpectFinished(const InputScript& s) {
        EXPECT_FALSE(s.RanDry());
        EXPECT_EQ(s.Pending(), 0u);
    }
    // Leaves the form without saving and quits the start menu.
    void LeaveAndQuit(InputScript& s) {
        s.Key(kEscape);
        Menu(s, kQuitNoSave);
        Menu(s, kQuit);
    }
    void CopySampleTileset() {
        for (const char* ext : {".til", ".ini", ".png", ".zlc"})
            std::filesystem::copy_file(std::string(QUORVANE_TEST_DATA) + "/Tileset/sample" + ext,
                                       std::string("Data/Tileset/sample") + ext);
    }

    TTileEditorPtr editor_;
    std::vector<Request> requests_;
    std::vector<std::string> answers_;
    std::vector<std::string> notes_;
    uint8_t preload_ = 1;
};

// The editor opens its 640 x 480 window at once: no console line, no log
// line, no pause before its first frame.
TEST_F(TileEditorTest, CreateOpensItsWindowAtOnceWithoutALogLine) {
    editor_.reset();
    platform::CloseGraphics();
    WriteFile("log.txt", "an earlier run\r\n");
    ScriptedFrames frames;
    const double before = frames.NowMs();
    ::testing::internal::CaptureStdout();
    editor_ = TTileEditor::Create();
    const std::string console = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(console, "");
    EXPECT_EQ(frames.sleeps, 0);
    EXPECT_EQ(frames.NowMs(), before);
    EXPECT_EQ(ReadFile("log.txt"), "an earlier run\r\n");
    EXPECT_EQ(platform::GraphicsWidth(), 640);
    EXPECT_EQ(platform::GraphicsHeight(), 480);
    EXPECT_FLOAT_EQ(editor_->Rend->Width, 320);
    EXPECT_FLOAT_EQ(editor_->Rend->Height, 240);
}

TEST_F(TileEditorTest, StartMenuQuitsWithQuitOrEscape) {
    EXPECT_EQ(editor_->TileSet->MaxTile, 0);
    EXPECT_EQ(editor_->TileBG, 0xFCA470);
    EXPECT_EQ(editor_->Dir, "Data/Tileset/");
    for (bool escape : {false, true}) {
        auto s = Script();
        if (escape) s->Key(kEscape);
        else Menu(*s, kQuit);
        EXPECT_EQ(editor_->MainLoop(), 0);
        ExpectFinished(*s);
    }
    EXPECT_TRUE(requests_.empty());
}

TEST_F(TileEditorTest, NewTileSetWithATileForEachCell) {
    auto s = Script();
    NewEachCell(*s);
    uint32_t firstFrame = 0, frameBox = 0;
    s->Do([&] {
        firstFrame = V(10, 190);
        frameBox = V(9 + 18, 195);  // right of the single frame: no box
    });
    LeaveAndQuit(*s);
    EXPECT_EQ(editor_->MainLoop(), 0);
    ExpectFinished(*s);
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0].title, "Open Image File");
    EXPECT_EQ(requests_[0].filter, "PNG file:png");
    EXPECT_FALSE(requests_[0].save);
    EXPECT_EQ(requests_[0].dir, "Data/Tileset/");

    const TTileSet& ts = *editor_->TileSet;
    EXPECT_EQ(ts.ImageFile, "pic");
    EXPECT_EQ(ts.TileCells, 8);
    ASSERT_EQ(ts.MaxTile, 7);
    ASSERT_EQ(ts.Tiles.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const TTile& t = *ts.Tiles[size_t(i)];
        EXPECT_EQ(t.ID, i);
        EXPECT_EQ(t.ImageIndex, std::vector<int32_t>{i});
        EXPECT_EQ(t.ToggleTile, -1);
        EXPECT_EQ(t.Collision + t.TileInfo + t.TileGroup + t.AnimDelay, 0);
    }
    EXPECT_EQ(editor_->FileName, "");
    EXPECT_EQ(firstFrame, CellColour(0));
    EXPECT_EQ(frameBox, Palette(15));
}

TEST_F(TileEditorTest, EmptyTileSetShowsOnlyTheFirstRowsAndMakesTileZero) {
    auto s = Script();
    answers_.push_back("Data/Tileset/pic.png");
    Menu(*s, kNew);
    Menu(*s, kEmptySet);
    Settle(*s);
    uint32_t boxBefore = 0, boxAfter = 0;
    std::vector<uint32_t> markers;
    auto marker = [&] {
        for (int row = 0; row < 6; ++row)
            if (V(4, 25 + 14 * row) == Palette(12)) markers.push_back(uint32_t(row));
    };
    s->Do([&] { boxBefore = V(129, 88); });
    // Up from row 0 stops at row 4, Down from row 4 wraps to row 0.
    s->Key(kUp).Idle(1).Do(marker).Key(kDown).Idle(1).Do(marker).Key(kUp).Key(kEnter).Idle(1);
    s->Do([&] { boxAfter = V(129, 88); });
    LeaveAndQuit(*s);
    EXPECT_EQ(editor_->MainLoop(), 0);
    ExpectFinished(*s);
    EXPECT_EQ(markers, (std::vector<uint32_t>{4, 0}));
    EXPECT_EQ(boxBefore, Palette(15));  // "NOT IN LIST": no tile boxes
    EXPECT_EQ(boxAfter, kTileBG);
    const TTileSet& ts = *editor_->TileSet;
    ASSERT_EQ(ts.MaxTile, 0);
    ASSERT_EQ(ts.Tiles.size(), 1u);
    ASSERT_TRUE(ts.Tiles[0]);
    EXPECT_EQ(ts.Tiles[0]->ImageIndex, std::vector<int32_t>{0});
    EXPECT_EQ(ts.Tiles[0]->ToggleTile, -1);
}

// Every property row of one tile, then Save: the file the game reads, byte
// for byte.
TEST_F(TileEditorTest, EditsEveryPropertyAndSavesTheFileTheGameReads) {
    auto s = Script();
    NewEachCell(*s);
    // Row 3: the tile picker chooses slot 3.
    Keys(*s, kDown, 3);
    s->Key(kEnter);
    Keys(*s, kRight, 3);
    s->Key(kEnter);
    int slotChosen = -1;
    s->Do([&] { slotChosen = editor_->CurrentSlot(); });
    // Row 5: collision 4 from the collision picker.
    Keys(*s, kDown, 2);
    s->Key(kEnter);
    Keys(*s, kRight, 4);
    s->Key(kEnter);
    // Row 6: in front. Row 7: type 130 keeps the in-front bit, stores 2.
    s->Key(kDown).Key(kEnter).Key(kDown).Key(kEnter);
    Retype(*s, "0", "130");
    // Row 8: group 7. Row 9: toggles to tile 4. Row 10: delay 300 -> 44.
    s->Key(kDown).Key(kEnter);
    Retype(*s, "0", "7");
    s->Key(kDown).Key(kEnter).Key(kRight).Key(kEnter);
    s->Key(kDown).Key(kEnter);
    Retype(*s, "0", "300");
    // Row 11: two more frames, the second picked as cell 5.
    s->Key(kDown).Key(kEnter).Key(kPadPlus).Key(kPadPlus).Key(kRight).Key(kSpace).Key(kRight).Key(kRight);
    s->Key(kEnter).Key(kEnter);
    // Row 2: edge tile 1.
    Keys(*s, kUp, 9);
    s->Key(kEnter).Key(kRight).Key(kEnter).Idle(1);
    uint32_t frames[3] = {}, toggled = 0, edge = 0;
    s->Do([&] {
        SaveScene("ted-form");
        for (int i = 0; i < 3; ++i) frames[i] = V(10 + 16 * i, 190);
        toggled = V(130, 145);
        edge = V(130, 46);
    });
    answers_.push_back("Data/Tileset/out.til");
    s->Key(kEscape);
    Menu(*s, kSave);
    Settle(*s);
    LeaveAndQuit(*s);
    EXPECT_EQ(editor_->MainLoop(), 0);
    ExpectFinished(*s);

    EXPECT_EQ(slotChosen, 3);
    EXPECT_EQ(frames[0], CellColour(3));
    EXPECT_EQ(frames[1], CellColour(5));
    EXPECT_EQ(frames[2], CellColour(3));
    EXPECT_EQ(toggled, CellColour(4));
    EXPECT_EQ(edge, CellColour(1));
    ASSERT_EQ(requests_.size(), 2u);
    EXPECT_EQ(requests_[1].title, "Save TileSet as");
    EXPECT_EQ(requests_[1].filter, "TileSet file:til");
    EXPECT_TRUE(requests_[1].save);
    EXPECT_EQ(editor_->FileName, "Data/Tileset/out.til");

    std::vector<Record> want;
    for (int i = 0; i < 8; ++i) want.push_back(PlainRecord(i));
    want[3] = {3, 4, 44, 7, 130, 4, {3, 5, 3}};
    EXPECT_EQ(ReadFile("Data/Tileset/out.til"), TilFile("pic", 1, 7, want));

    // What a level loads.
    TTileSet back;
    back.LoadTileset("Data/Tileset/out.til");
    EXPECT_EQ(back.TileCells, 8);
    EXPECT_EQ(back.EdgeTile, 1);
    EXPECT_EQ(back.GetCollisionInfo(3), 4);
    EXPECT_EQ(back.IsForeground(3), 1);
    EXPECT_EQ(back.GetTileInfo(3), 2);
    EXPECT_EQ(back.GetTileGroup(3), 7);
    EXPECT_EQ(back.GetToggledTile(3), 4);
    EXPECT_EQ(back.AnimatedTiles.size(), 1u);
}

TEST_F(TileEditorTest, MovesTilesResizesTheTableAndTogglesToItself) {
    auto s = Script();
    NewEachCell(*s);
    // Tile 2 moves to ID 5 over the tile there.
    Keys(*s, kPageDown, 2);
    s->Key(kDown).Key(kEnter);
    Retype(*s, "2", "5");
    std::vector<bool> filled;
    int slotAfterMove = -1;
    s->Do([&] {
        slotAfterMove = editor_->CurrentSlot();
        for (const auto& t : editor_->TileSet->Tiles) filled.push_back(t != nullptr);
    });
    // Max Tile 7 -> 3 drops tiles 4 to 7; back to 7 gives empty slots.
    Keys(*s, kUp, 3);
    s->Key(kEnter);
    Retype(*s, "7", "3");
    int slotAfterCut = -1;
    s->Do([&] { slotAfterCut = editor_->CurrentSlot(); });
    s->Key(kEnter);
    Retype(*s, "3", "7");
    // Slot 3: ToggleTile to 2, then to itself.
    Keys(*s, kDown, 8);
    s->Key(kEnter).Key(kLeft).Key(kEnter).Idle(1);
    int toggleSet = 0;
    s->Do([&] { toggleSet = editor_->TileSet->Tiles[3]->ToggleTile; });
    s->Key(kEnter).Key(kRight).Key(kEnter).Idle(1);
    uint32_t ownPicture = 0;
    s->Do([&] { ownPicture = V(130, 145); });
    // A Max Tile beyond what a file holds stops there.
    Keys(*s, kUp, 8);
    s->Key(kEnter);
    Retype(*s, "7", "99999999999");
    int32_t hugeMax = 0;
    size_t hugeSlots = 0;
    s->Do([&] {
        hugeMax = editor_->TileSet->MaxTile;
        hugeSlots = editor_->TileSet->Tiles.size();
    });
    LeaveAndQuit(*s);
    EXPECT_EQ(editor_->MainLoop(), 0);
    ExpectFinished(*s);

    EXPECT_EQ(slotAfterMove, 5);
    EXPECT_EQ(filled, (std::vector<bool>{true, true, false, true, true, true, true, true}));
    EXPECT_EQ(slotAfterCut, 3);
    EXPECT_EQ(toggleSet, 2);
    EXPECT_EQ(ownPicture, CellColour(3));
    EXPECT_EQ(hugeMax, TILESET_MAX_TILE);
    EXPECT_EQ(hugeSlots, size_t(TILESET_MAX_TILE) + 1);
    const TTileSet& ts = *editor_->TileSet;
    EXPECT_EQ(ts.Tiles[3]->ToggleTile, -1);
    for (int i = 4; i < 8; ++i) EXPECT_FALSE(ts.Tiles[size_t(i)]) << i;
}

TEST_F(TileEditorTest, MovedTileKeepsItsPicture) {
    // The tile that moved from slot 2 to slot 5, before the table was cut.
    auto s = Script();
    NewEachCell(*s);
    Keys(*s, kPageDown, 2);
    s->Key(kDown).Key(kEnter);
    Retype(*s, "2", "5");
    LeaveAndQuit(*s);
    EXPECT_EQ(editor_->MainLoop(), 0);
    ExpectFinished(*s);
    const TTile& t = *editor_->TileSet->Tiles[5];
    EXPECT_EQ(t.ID, 5);
    EXPECT_EQ(t.ImageIndex, std::vector<int32_t>{2});
    EXPECT_EQ(editor_->CurrentSlot(), 5);
}

TEST_F(TileEditorTest, LoadsTheSampleTileSetInBothForms) {
    CopySampleTileset();
    auto s = Script();
    std::string tilBytes, fileAfterIni = "unset";
    answers_.push_back("Data/Tileset/sample.til");
    Menu(*s, kEdit);
    Settle(*s);
    s->Do([&] { tilBytes = editor_->TileSet->WriteTileset(); });
    s->Key(kEscape);
    Menu(*s, kQuitNoSave);
    answers_.push_back("Data/Tileset/SAMPLE.INI");
    Menu(*s, kEdit);
    Settle(*s);
    s->Do([&] { fileAfterIni = editor_->FileName; });
    // The INI form is saved as a new ".til" file.
    answers_.push_back("Data/Tileset/fromini.til");
    s->Key(kEscape);
    Menu(*s, kSaveQuit);
    Menu(*s, kQuit);
    EXPECT_EQ(editor_->MainLoop(), 0);
    ExpectFinished(*s);

    EXPECT_EQ(tilBytes, ReadFile("Data/Tileset/sample.til"));
    EXPECT_EQ(requests_[0].title, "Open TileSet");
    EXPECT_EQ(requests_[0].filter, "TileSet file:til; TileSet INI file:ini");
    EXPECT_EQ(fileAfterIni, "");
    ASSERT_EQ(requests_.size(), 3u);
    EXPECT_EQ(requests_[2].title, "Save TileSet as");

    TTileSet til, ini;
    til.LoadTileset("Data/Tileset/sample.til");
    ini.LoadTileset("Data/Tileset/fromini.til");
    ASSERT_EQ(ini.MaxTile, til.MaxTile);
    EXPECT_EQ(ini.EdgeTile, til.EdgeTile);
    EXPECT_EQ(ini.ImageFile, "sample");
    for (int i = 0; i <= til.MaxTile; ++i) {
        const TTile* a = til.GetTile(i);
        const TTile* b = ini.GetTile(i);
        ASSERT_NE(b, nullptr) << i;  // the INI form gives every number a tile
        if (!a) continue;
        EXPECT_EQ(a->Collision, b->Collision) << i;
        EXPECT_EQ(a->TileInfo, b->TileInfo) << i;
        EXPECT_EQ(a->TileGroup, b->TileGroup) << i;
        EXPECT_EQ(a->ToggleTile, b->ToggleTile) << i;
        EXPECT_EQ(a->AnimDelay, b->AnimDelay) << i;
        EXPECT_EQ(a->ImageIndex, b->ImageIndex) << i;
    }
}

TEST_F(TileEditorTest, OpenTileSetRefusesOtherExtensionsAndCancels) {
    for (const char* answer : {"", "Data/Tileset/pic.png"}) {
        if (*answer) answers_.push_back(answer);
        EXPECT_EQ(editor_->OpenTileSet(), 0) << answer;
    }
    EXPECT_EQ(editor_->TileSet->MaxTile, 0);
}

TEST_F(TileEditorTest, ImportsAChipSetColumnByColumnAndSavesUnderANewName) {
    // 2 columns, 3 rows; only the low byte of each integer counts.
    WritePicture("Data/Tileset/chips.png", 32, 48);
    std::vector<int32_t> values;
    for (int k = 0; k < 6; ++k) values.push_back(static_cast<int32_t>(0xFFFFFF00u | uint32_t(10 + k)));
    WriteFile("Data/Tileset/chips.zlc", Ints(values));
    editor_->FileName = "Data/Tileset/old.til";
    auto s = Script();
    answers_.push_back("Data/Tileset/chips.zlc");
    Menu(*s, kImport);
    Settle(*s);
    answers_.push_back("Data/Tileset/chips.til");
    s->Key(kEscape);
    Menu(*s, kSaveQuit);
    Menu(*s, kQuit);
    EXPECT_EQ(editor_->MainLoop(), 0);
    ExpectFinished(*s);
    ASSERT_EQ(requests_.size(), 2u);
    EXPECT_EQ(requests_[0].title, "Open ChipSet");
    EXPECT_EQ(requests_[0].filter, "ChipSet file:zlc");
    EXPECT_EQ(requests_[1].title, "Save TileSet as");  // an import has no file name

    // Column 0 holds tiles 0, 2, 4; column 1 tiles 1, 3, 5.
    const uint8_t collisions[6] = {10, 13, 11, 14, 12, 15};
    std::vector<Record> want;
    for (int i = 0; i < 6; ++i) {
        want.push_back(PlainRecord(i));
        want.back().collision = collisions[i];
    }
    EXPECT_EQ(ReadFile("Data/Tileset/chips.til"), TilFile("chips", 0, 5, want));
    EXPECT_EQ(editor_->TileSet->TileCells, 6);
}

TEST_F(TileEditorTest, ImportsTheSampleChipSet) {
    CopySampleTileset();
    answers_.push_back("Data/Tileset/sample.zlc");
    InputScript s;
    ASSERT_EQ(editor_->ImportChipSet(), 1);
    TTileSet til;
    til.LoadTileset("Data/Tileset/sample.til");
    TTileSet& chips = *editor_->TileSet;
    EXPECT_EQ(chips.ImageFile, "sample");
    ASSERT_EQ(chips.MaxTile, chips.TileCells - 1);
    for (int i = 0; i <= chips.MaxTile; ++i) {
        EXPECT_EQ(chips.GetCollisionInfo(i), til.GetCollisionInfo(i)) << i;
        EXPECT_EQ(chips.Tiles[size_t(i)]->ImageIndex, std::vector<int32_t>{i});
    }
}

TEST_F(TileEditorTest, DamagedChipSetsImportWhatTheyHoldOrSayWhy) {
    WritePicture("Data/Tileset/chips.png", 32, 48);
    WritePicture("Data/Tileset/odd.png", 40, 48);
    WriteFile("Data/Tileset/odd.zlc", Ints({1, 2, 3, 4, 5, 6}));
    WriteFile("Data/Tileset/nopic.zlc", Ints({1, 2}));
    struct Case {
        std::string name, bytes;
        uint8_t ready;
        int32_t maxTile;
        std::vector<int> collisions;  // -1: empty slot
        bool message;
    };
    const std::vector<Case> cases = {
        // The last 2 bytes are no whole integer.
        {"chips", Ints({1, 2, 3, 4, 5, 6}) + "\x07\x07", 1, 5, {1, 4, 2, 5, 3, 6}, false},
        // Fewer integers than cells: cells beyond the table get no tile; the
        // integer of tile 1 lies past the end and reads as 0.
        {"chips", Ints({9, 8}), 1, 1, {9, 0}, false},
        {"chips", "\x01\x02\x03", 1, -1, {}, false},
        {"chips", std::string(size_t(TILESET_MAX_TILE + 2) * 4, '\0'), 0, 0, {}, true},
        {"odd", "", 0, 0, {}, true},
        {"nopic", "", 0, 0, {}, true},
        {"missing", "", 0, 0, {}, false},
    };
    for (const Case& c : cases) {
        const std::string path = "Data/Tileset/" + c.name + ".zlc";
        if (c.name == "chips") WriteFile(path, c.bytes);
        editor_->TileSet = std::make_shared<TTileSet>();
        TTileSetPtr before = editor_->TileSet;
        answers_ = {path};
        InputScript s;
        s.Answer(kEnter);  // closes the message box
        ASSERT_EQ(editor_->ImportChipSet(), c.ready) << c.name << " " << c.bytes.size();
        EXPECT_EQ(s.Waits(), c.message ? 1 : 0) << c.name << " " << c.bytes.size();
        if (!c.ready) {
            EXPECT_EQ(editor_->TileSet, before) << c.name;
            continue;
        }
        const TTileSet& ts = *editor_->TileSet;
        EXPECT_EQ(ts.MaxTile, c.maxTile);
        ASSERT_EQ(ts.Tiles.size(), c.collisions.size());
        for (size_t i = 0; i < c.collisions.size(); ++i) {
            ASSERT_TRUE(ts.Tiles[i]) << i;
            EXPECT_EQ(ts.Tiles[i]->Collision, c.collisions[i]) << i;
        }
    }
    // A tile set without slots is edited from an empty slot 0.
    WriteFile("Data/Tileset/chips.zlc", "");
    answers_ = {"Data/Tileset/chips.zlc"};
    ASSERT_EQ(editor_->ImportChipSet(), 1);
    auto form = Script();
    form->Key(kEscape);
    Menu(*form, kQuitNoSave);
    EXPECT_EQ(editor_->EditLoop(), 0);
    ExpectFinished(*form);
    EXPECT_EQ(editor_->TileSet->MaxTile, 0);
    EXPECT_EQ(editor_->TileSet->Tiles.size(), 1u);
}

TEST_F(TileEditorTest, ClosingTheWindowAsksBeforeAnUnsavedTileSetIsLost) {
    auto s = Script();
    NewEachCell(*s);
    // In front on tile 0, then the window's close button.
    Keys(*s, kDown, 6);
    s->Key(kEnter).Do([] { platform::InjectQuitRequest(); }).Idle(2);
    answers_.push_back("Data/Tileset/kept.til");
    Menu(*s, kSaveQuit);
    // No start menu follows: the program ends.
    EXPECT_EQ(editor_->MainLoop(), 0);
    ExpectFinished(*s);
    TTileSet back;
    back.LoadTileset("Data/Tileset/kept.til");
    EXPECT_EQ(back.IsForeground(0), 1);
}

TEST_F(TileEditorTest, ClosingTheWindowCanBeCancelledAndEndsOpenPickers) {
    auto s = Script();
    NewEachCell(*s);
    s->Do([] { platform::InjectQuitRequest(); }).Idle(2);
    Menu(*s, kCancel);
    // Still in the form: the collision picker, closed by the window.
    Keys(*s, kDown, 5);
    s->Key(kEnter).Key(kRight).Do([] { platform::InjectQuitRequest(); }).Idle(2);
    Menu(*s, kQuitNoSave);
    EXPECT_EQ(editor_->MainLoop(), 0);
    ExpectFinished(*s);
    EXPECT_EQ(editor_->TileSet->Tiles[0]->Collision, 0);

    // A cancelled close is forgotten: leaving the form later goes back to
    // the start menu.
    {
        auto later = Script();
        NewEachCell(*later);
        later->Do([] { platform::InjectQuitRequest(); }).Idle(2);
        Menu(*later, kCancel);
        LeaveAndQuit(*later);
        EXPECT_EQ(editor_->MainLoop(), 0);
        ExpectFinished(*later);
    }
    // In the start menu the window closes at once.
    auto again = Script();
    again->Do([] { platform::InjectQuitRequest(); });
    EXPECT_EQ(editor_->MainLoop(), 0);
    ExpectFinished(*again);
}

TEST_F(TileEditorTest, FailedOrCancelledSavesAreNotReportedAsSaved) {
    auto s = Script();
    NewEachCell(*s);
    // Save & Quit into a folder that does not exist: the message, and the
    // form stays.
    answers_.push_back("Data/NoSuchFolder/x.til");
    s->Key(kEscape);
    Menu(*s, kSaveQuit);
    s->Idle(2);
    // Save As cancelled: no file name, so the next Save asks again.
    s->Key(kEscape);
    Menu(*s, kSaveAsQuit);
    std::string nameAfterCancel = "unset";
    s->Idle(2).Do([&] { nameAfterCancel = editor_->FileName; });
    answers_.push_back("");
    LeaveAndQuit(*s);
    s->Answer(kEnter);
    EXPECT_EQ(editor_->MainLoop(), 0);
    ExpectFinished(*s);
    EXPECT_EQ(s->Waits(), 1);  // the message box
    EXPECT_FALSE(platform::GetFileType("Data/NoSuchFolder/x.til") == platform::FileType::File);
    EXPECT_EQ(nameAfterCancel, "");
    EXPECT_EQ(requests_.size(), 3u);

    // Save straight: a file that cannot be written answers 0.
    editor_->FileName = "Data/NoSuchFolder/y.til";
    InputScript direct;
    direct.Answer(kEnter);
    EXPECT_EQ(editor_->Save(0), 0);
    EXPECT_EQ(direct.Waits(), 1);
    editor_->FileName = "Data/Tileset/y.til";
    EXPECT_EQ(editor_->Save(0), 1);
    EXPECT_EQ(ReadFile("Data/Tileset/y.til"), editor_->TileSet->WriteTileset());

    // A tile set with a name: a cancelled Save As writes nothing and leaves
    // it without a name, so the next Save asks again.
    requests_.clear();
    const std::string saved = ReadFile("Data/Tileset/y.til");
    editor_->TileSet->EdgeTile = 3;
    answers_ = {""};
    EXPECT_EQ(editor_->Save(1), 0);
    EXPECT_EQ(editor_->FileName, "");
    EXPECT_EQ(ReadFile("Data/Tileset/y.til"), saved);
    answers_ = {"Data/Tileset/y.til"};
    EXPECT_EQ(editor_->Save(0), 1);
    ASSERT_EQ(requests_.size(), 2u);
    EXPECT_EQ(requests_[1].title, "Save TileSet as");
    EXPECT_EQ(editor_->FileName, "Data/Tileset/y.til");
    EXPECT_EQ(ReadFile("Data/Tileset/y.til"), editor_->TileSet->WriteTileset());
}

// Pictures and tile set files that cannot be used: the message names why,
// and the editor goes on with the tile set it had.
TEST_F(TileEditorTest, FilesThatCannotBeUsedSayWhyAndTheEditorStays) {
    WriteFile("Data/Tileset/broken.png", "\x89PNG\r\n\x1a\nnot a picture after all");
    WritePicture("Data/Tileset/odd.png", 40, 48);
    WriteFile("Data/Tileset/v3.til", std::string(1, '\x03'));
    WriteFile("Data/Tileset/nopic.til", TilFile("gone", 0, 0, {PlainRecord(0)}));
    WriteFile("Data/Tileset/zero.til", "");
    WriteFile("Data/Tileset/bad.ini", "[TileSet]\nMaxTile = -7\n");
    WriteFile("Data/Tileset/broken.zlc", Ints({1, 2}));
    enum class Entry { New, Open, Import };
    struct Case {
        Entry entry;
        const char* file;
        const char* title;
        const char* reason;
    } cases[] = {
        {Entry::New, "Data/Tileset/broken.png", "New TileSet",
         "Tileset image file is damaged, too large or no PNG picture.\nFile: Data/Tileset/broken.png"},
        {Entry::New, "Data/Tileset/odd.png", "New TileSet",
         "Tileset image size is no multiple of tile size.\nFile: Data/Tileset/odd.png"},
        {Entry::Open, "Data/Tileset/v3.til", "Open TileSet",
         "TileSet file has an unknown version number.\nFile: Data/Tileset/v3.til"},
        {Entry::Open, "Data/Tileset/nopic.til", "Open TileSet", "Tileset image file not found.\nFile: Data/Tileset/gone.png"},
        // It names no picture: the file itself is named.
        {Entry::Open, "Data/Tileset/zero.til", "Open TileSet", "Tileset image file not found.\nFile: Data/Tileset/zero.til"},
        {Entry::Open, "Data/Tileset/bad.ini", "Open TileSet", "TileSet could not be read.\nFile: Data/Tileset/bad.ini"},
        {Entry::Import, "Data/Tileset/broken.zlc", "Import ChipSet",
         "Tileset image file is damaged, too large or no PNG picture.\nFile: Data/Tileset/broken.png"},
    };
    for (const Case& c : cases) {
        // The box the editor should show, drawn on its own cleared screen.
        std::vector<uint32_t> expected, shown;
        {
            platform::Cls();
            InputScript box;
            box.onWait = [&] { expected = ScreenArea(); };
            box.Answer(kEnter);
            ShowMessageBox(c.title, c.reason, editor_->Rend);
        }
        answers_ = {"Data/Tileset/pic.png"};
        {
            InputScript each;
            Menu(each, kEachCell);
            ASSERT_EQ(editor_->NewTileSet(), 1);
        }
        const TTileSetPtr before = editor_->TileSet;
        editor_->FileName = "Data/Tileset/kept.til";
        answers_ = {c.file};
        InputScript s;
        if (c.entry == Entry::New) Menu(s, kEachCell);
        s.onWait = [&] { shown = ScreenArea(); };
        s.Answer(kEnter);
        const uint8_t ready = c.entry == Entry::New    ? editor_->NewTileSet()
                              : c.entry == Entry::Open ? editor_->OpenTileSet()
                                                       : editor_->ImportChipSet();
        EXPECT_EQ(ready, 0) << c.file;
        EXPECT_EQ(s.Waits(), 1) << c.file;
        EXPECT_TRUE(shown == expected) << c.file << ": the box should say " << c.reason;
        EXPECT_EQ(editor_->TileSet, before) << c.file;
        EXPECT_EQ(editor_->TileSet->MaxTile, 7) << c.file;
        EXPECT_EQ(editor_->TileSet->TileCells, 8) << c.file;
        EXPECT_EQ(editor_->FileName, "Data/Tileset/kept.til") << c.file;
    }
}

// Tile sets name their picture without a folder, so one from elsewhere is
// copied into the tile set folder, and the saved file opens again.
TEST_F(TileEditorTest, APictureFromElsewhereIsCopiedIntoTheTileSetFolder) {
    WritePicture("Elsewhere/far.png", 64, 32);
    const std::string bytes = ReadFile("Elsewhere/far.png");
    {
        answers_ = {"Elsewhere/far.png"};
        InputScript s;
        Menu(s, kEachCell);
        ASSERT_EQ(editor_->NewTileSet(), 1);
    }
    EXPECT_EQ(ReadFile("Data/Tileset/far.png"), bytes);
    ASSERT_EQ(editor_->TileSet->SaveTileset("Elsewhere/far.til"), 0);
    TTileSet reread;
    EXPECT_EQ(reread.TryLoadTileset("Elsewhere/far.til"), "");
    EXPECT_EQ(reread.TileCells, 8);

    // Another picture of that name is there: replaced only when the user
    // agrees.
    WritePicture("Elsewhere/Other/far.png", 32, 32);
    const std::string other = ReadFile("Elsewhere/Other/far.png");
    for (bool replace : {false, true}) {
        answers_ = {"Elsewhere/Other/far.png"};
        InputScript s;
        Menu(s, kEachCell);
        s.Idle(2);
        Menu(s, replace ? 0 : 1);  // "Replace Data/Tileset/far.png?"
        EXPECT_EQ(editor_->NewTileSet(), replace ? 1 : 0);
        EXPECT_FALSE(s.RanDry());
        EXPECT_EQ(ReadFile("Data/Tileset/far.png"), replace ? other : bytes);
    }
    EXPECT_EQ(editor_->TileSet->TileCells, 4);

    // A chip-set's picture goes the same way.
    WritePicture("Elsewhere/chips.png", 32, 48);
    WriteFile("Elsewhere/chips.zlc", Ints({1, 2, 3, 4, 5, 6}));
    answers_ = {"Elsewhere/chips.zlc"};
    InputScript s;
    ASSERT_EQ(editor_->ImportChipSet(), 1);
    EXPECT_EQ(ReadFile("Data/Tileset/chips.png"), ReadFile("Elsewhere/chips.png"));
    EXPECT_EQ(editor_->TileSet->TileCells, 6);
}

class TilePreloadTest : public GuiTest {};

TEST_F(TilePreloadTest, GroupsOfATenthWithOneFlipEach) {
    struct Case {
        int cells, flips;
    };
    // 100 cells: the two empty boxes, then groups 0 to 10; under ten cells
    // one group holds them all.
    for (const Case& c : {Case{100, 13}, Case{5, 4}, Case{0, 3}}) {
        TTileSet ts;
        ts.TileCells = c.cells;
        if (c.cells) {
            platform::PixelBuffer px(16 * c.cells, 16, 0xFFFFFFFF);
            ts.TilePic = platform::AnimImageFromPixels(px, 16, 16, 0, c.cells, 0);
        }
        ScriptedFrames frames;
        PreloadTilePictures(*rend_, ts);
        EXPECT_EQ(frames.flips, c.flips) << c.cells;
        // The full bar in the box at (60, 100).
        EXPECT_EQ(ScreenRgb(64, 126), Palette(9)) << c.cells;
        EXPECT_EQ(ScreenRgb(64 + 191, 126 + 9), Palette(9)) << c.cells;
    }
}
