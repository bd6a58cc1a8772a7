// The sample game that the build writes into Data/ beside the program: every
// level loads with its tile set, and the pieces fit together.
#include "TestUtil.h"

#include "foundation/GlobalConsts.h"
#include "platform/FileSystem.h"
#include "platform/Png.h"
#include "world/Level.h"
#include "world/MapItems.h"

#include <set>

namespace {

bool IsLevelFile(const std::string& name) { return platform::ExtractExt(name) == "map"; }

} // namespace

class SampleGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldDir_ = platform::CurrentDir();
        ASSERT_TRUE(platform::ChangeDir(QUORVANE_TEST_DATA "/.."));
        savedConsts_ = GameConsts;
        GameConsts = TGlobalConsts::Create();
        items_.LoadDictionary();
    }
    void TearDown() override {
        GameConsts = savedConsts_;
        platform::ChangeDir(oldDir_);
    }

    TLevelMapPtr Load(const std::string& path) {
        auto m = TLevelMap::Create();
        m->LoadLevel(path, 1);
        m->LoadTileset();
        return m;
    }

    TMapItemDictionary items_;

private:
    std::string oldDir_;
    std::shared_ptr<TGlobalConsts> savedConsts_;
};

TEST_F(SampleGameTest, GameIniNamesTheWorldMapAndTheMapItems) {
    EXPECT_EQ(GameConsts->GAMETITLE, "Quorvane Sample Quest");
    EXPECT_EQ(GameConsts->TILE_WIDTH, 16);
    EXPECT_EQ(GameConsts->LVL_WORLDMAP, "WorldMap");
    EXPECT_EQ(platform::GetFileType("Data/Levels/" + GameConsts->LVL_WORLDMAP + ".map"), platform::FileType::File);
    std::set<int> classes;
    for (int n = 1; n <= items_.MaxItem; ++n)
        if (items_.ItemExists(n)) classes.insert(items_.GetACID(n));
    // Every creature and item class has a map item.
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 30, 31, 32, 33, 34, 35, 36, 37, 39, 50, 51, 52, 53})
        EXPECT_TRUE(classes.count(id)) << "class " << id;
    EXPECT_EQ(items_.GetACID(1), 1);
    EXPECT_EQ(items_.GetACID(2), 2);
    EXPECT_EQ(items_.GetDirection(2), 1);
}

TEST_F(SampleGameTest, EveryLevelLoadsWithItsTileSetAndFitsTogether) {
    std::vector<std::string> files;
    for (const platform::DirEntry& e : platform::ReadDirectory("Data/Levels"))
        if (e.type == platform::FileType::File && IsLevelFile(e.name)) files.push_back(e.name);
    ASSERT_GE(files.size(), 3u);
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        TLevelMapPtr m = Load("Data/Levels/" + name);
        ASSERT_TRUE(m->FTileSet);
        EXPECT_GT(m->FTileSet->TileCells, m->FTileSet->MaxTile);
        bool world = name == GameConsts->LVL_WORLDMAP + ".map";

        // Every tile of every layer is in the tile set.
        for (const TLayer* layer : {&m->BackgroundMap, &m->LevelMap, &m->LevelOverMap})
            for (int x = 0; x < m->MapWidth; ++x)
                for (int y = 0; y < m->MapHeight; ++y) {
                    int t = (*layer)(x, y);
                    EXPECT_TRUE(t == 0 || m->FTileSet->GetTile(t)) << "tile " << t << " at " << x << "," << y;
                }

        // One hero of the right kind; every placement names a map item.
        int heroes = 0;
        for (const TActor2Ptr& a : m->ActorList) {
            EXPECT_TRUE(items_.ItemExists(a->ID)) << a->ID;
            heroes += items_.GetACID(a->ID) == (world ? 1 : 2);
        }
        EXPECT_EQ(heroes, 1);

        // Links start at switches, sockets and teleporters and end on a cell
        // that toggles or that the hero can stand in.
        for (int x = 0; x < m->MapWidth; ++x)
            for (int y = 0; y < m->MapHeight; ++y) {
                int v = m->GetInfo(x, y);
                if (InfoTopByte(v) != 1) continue;
                int type = m->GetTileType(x, y);
                EXPECT_TRUE(type == 1 || type == 2 || type == 5 || (type >= 10 && type <= 16)) << x << "," << y;
                int tx = InfoLow(v), ty = InfoHigh(v);
                bool toggles = m->FTileSet->GetToggledTile(m->LevelMap(tx, ty)) != m->LevelMap(tx, ty);
                EXPECT_TRUE(toggles || (type == 1 && m->GetCollisionID(tx, ty) == 0)) << tx << "," << ty;
            }

        // The view, which never shows the top and left two-tile borders,
        // finds map all over the screen.
        EXPECT_GE((m->MapWidth - 2) * GameConsts->TILE_WIDTH, GameConsts->GR_WIDTH);
        EXPECT_GE((m->MapHeight - 2) * GameConsts->TILE_HEIGHT, GameConsts->GR_HEIGHT);

        // The left edge is walled; levels are left at the right edge.
        for (int y = 0; y < m->MapHeight; ++y) EXPECT_EQ(m->GetCollisionID(0, y), 1) << y;
        if (!world) {
            bool way = false;
            for (int y = 0; y + 1 < m->MapHeight; ++y)
                way |= m->GetCollisionID(m->MapWidth - 2, y) == 0 && m->GetCollisionID(m->MapWidth - 2, y + 1) == 1;
            EXPECT_TRUE(way);
        }
    }
}

TEST_F(SampleGameTest, WorldMapHasEntrancesFlagsAndToggledTilesForEachLevel) {
    TLevelMapPtr m = Load("Data/Levels/" + GameConsts->LVL_WORLDMAP + ".map");
    std::map<int, std::set<int>> kinds;  // level -> marker kinds
    for (int x = 0; x < m->MapWidth; ++x)
        for (int y = 0; y < m->MapHeight; ++y) {
            int v = m->GetInfo(x, y);
            if (InfoTopByte(v) != 2) continue;
            kinds[InfoHigh(v)].insert(InfoLow(v));
            if (InfoLow(v) == MARKER_TOGGLE) {
                int t = m->LevelMap(x, y);
                EXPECT_NE(m->FTileSet->GetToggledTile(t), t);
            }
            if (InfoLow(v) == MARKER_ENTRANCE) {
                EXPECT_EQ(m->GetCollisionID(x, y), 0);  // the world-map hero can step on it
            }
        }
    ASSERT_EQ(kinds.size(), 2u);
    for (auto& [level, k] : kinds) {
        EXPECT_TRUE(k.count(MARKER_ENTRANCE)) << level;
        EXPECT_TRUE(k.count(MARKER_FLAG)) << level;
        EXPECT_EQ(platform::GetFileType("Data/Levels/Level" + std::to_string(level) + ".map"), platform::FileType::File);
    }
    EXPECT_TRUE(kinds[1].count(MARKER_TOGGLE));
}

TEST_F(SampleGameTest, TileSetHoldsEveryShapeAndTileType) {
    TTileSet ts;
    ts.LoadTileset("Data/Tileset/sample.til");
    std::set<int> shapes, types;
    bool foreground = false, groupPair = false;
    for (const TTilePtr& t : ts.Tiles) {
        if (!t) continue;
        shapes.insert(t->Collision);
        types.insert(t->TileInfo & 0x7F);
        foreground |= (t->TileInfo & 0x80) != 0;
        groupPair |= t->TileGroup != 0 && ts.GetTileGroup(t->GetToggledTile()) == t->TileGroup && t->GetToggledTile() != t->ID;
    }
    for (int id = 0; id <= 22; ++id) EXPECT_TRUE(shapes.count(id)) << "collision " << id;
    for (int type : {1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 20, 21, 22, 23, 24, 25, 26, 27, 28})
        EXPECT_TRUE(types.count(type)) << "type " << type;
    EXPECT_TRUE(foreground);
    EXPECT_TRUE(groupPair);
    EXPECT_FALSE(ts.AnimatedTiles.empty());

    platform::PixelBuffer sheet;
    ASSERT_TRUE(platform::LoadPng("Data/Tileset/sample.png", sheet));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_EQ(sheet.GetPixel(x, y) >> 24, 0u) << "cell 0 at " << x << "," << y;
}

TEST(CollisionPictureTest, EmbeddedPictureShowsTheShapes) {
    platform::PixelBuffer pic;
    ASSERT_TRUE(platform::LoadPng("incbin::incbin/colpics.png", pic));
    ASSERT_EQ(pic.Width(), 368);
    ASSERT_EQ(pic.Height(), 16);
    const uint32_t white = 0xFFFFFFFF, yellow = 0xFFFCFC54, red = 0xFFFC5454;
    auto at = [&](int cell, int x, int y) { return pic.GetPixel(cell * 16 + x, y); };
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_EQ(at(0, x, y), white);
    // Solid block: carried on its top row, walls at its sides, an edge below.
    EXPECT_EQ(at(1, 7, 0), yellow);
    EXPECT_EQ(at(1, 0, 8), red);
    EXPECT_EQ(at(1, 15, 8), red);
    EXPECT_EQ(at(1, 7, 15), red);
    EXPECT_EQ(at(1, 7, 8), white);
    // 45-degree slope rising to the right: its line, and nothing above it.
    EXPECT_EQ(at(7, 3, 12), yellow);
    EXPECT_EQ(at(7, 3, 11), white);
    // One-way platform: only the top row.
    EXPECT_EQ(at(8, 5, 0), yellow);
    EXPECT_EQ(at(8, 5, 15), white);
    // Block with a 45-degree underside falling to the right: line of px.
    EXPECT_EQ(at(14, 4, 4), red);
    EXPECT_EQ(at(14, 4, 0), yellow);
    // One-way slope: the line only, no edge below.
    EXPECT_EQ(at(20, 9, 9), yellow);
    EXPECT_EQ(at(20, 9, 15), white);
    // One-way ceiling: its bottom row only.
    EXPECT_EQ(at(22, 6, 15), red);
    EXPECT_EQ(at(22, 6, 0), white);
}
