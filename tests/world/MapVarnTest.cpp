#include "ObjectTestUtil.h"

#include "world/ActionQueue.h"
#include "world/GameMath.h"
#include "world/GameState.h"
#include "world/MapVarn.h"

#include <memory>
#include <string>
#include <vector>

// The world-map hero on an open map of 20 x 20 tiles. Its box is one tile:
// standing in cell (5, 5) it is at X 87, Y 95.
class MapVarnTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        Build();
    }
    void TearDown() override {
        hero->Free();
        ObjectTest::TearDown();
    }
    void Build() {
        map = FixtureLevel(20, 20);
        state = std::make_shared<TGameState>();
        state->Init(2);
        hero = std::make_shared<TMapVarn>();
        hero->Init(map, nullptr, std::make_shared<TCamera>(), nullptr, std::make_shared<TObjectList>());
        hero->GameState = state;
        hero->X = 87;
        hero->Y = 95;
        hero->Prep();
    }
    void Frame(const std::string& in) {
        auto has = [&in](char c) { return in.find(c) != std::string::npos ? 1 : 0; };
        hero->ActOnInput(has('R'), has('L'), has('U'), has('D'), has('J'), has('P'), has('F'));
        hero->Update();
    }
    std::vector<std::string> Queued() {
        std::vector<std::string> out;
        while (state->ActionQueue->Length > 0) out.push_back(state->ActionQueue->Remove());
        return out;
    }

    TLevelMapPtr map;
    TGameStatePtr state;
    std::shared_ptr<TMapVarn> hero;
};

TEST_F(MapVarnTest, NewFigure) {
    TMapVarn v;
    EXPECT_EQ(v.ClassID, 1);
    EXPECT_EQ(v.Anims, 3);
    EXPECT_EQ(v.PicW, 16);
    EXPECT_EQ(v.PicH, 16);
    EXPECT_EQ(v.BlockX, 8);
    EXPECT_EQ(v.BlockY, 16);
    EXPECT_EQ(v.Action, 0);
    EXPECT_EQ(v.Direction, 1);
    EXPECT_EQ(v.IsDead(), 0);
    v.Direction = 8;
    EXPECT_EQ(v.GetImageIndex(), 0);
}

// Two pixels a frame on each axis it moves along, in the sheet row of its
// direction, with the step cycle 1, 0, 2, 0 of four frames each.
TEST_F(MapVarnTest, WalksInEightDirections) {
    struct Case { const char* input; int direction, row, dx, dy; };
    const Case cases[] = {
        {"R", 1, 0, 2, 0},  {"L", 0, 1, -2, 0},  {"U", 2, 2, 0, -2},  {"D", 3, 3, 0, 2},
        {"RD", 7, 4, 2, 2}, {"LD", 6, 5, -2, 2}, {"LU", 4, 6, -2, -2}, {"RU", 5, 7, 2, -2},
    };
    const std::vector<int> steps = {1, 1, 1, 0, 0, 0, 0, 2, 2, 2, 2, 0, 0, 0, 0, 1, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        Build();
        std::vector<int> pictures;
        for (size_t i = 1; i <= steps.size(); ++i) {
            Frame(c.input);
            ASSERT_EQ(hero->Action, 1);
            EXPECT_EQ(hero->Direction, c.direction);
            EXPECT_EQ(hero->PosX, 87.0f + static_cast<float>(c.dx * static_cast<int>(i)));
            EXPECT_EQ(hero->PosY, 95.0f + static_cast<float>(c.dy * static_cast<int>(i)));
            pictures.push_back(hero->GetImageIndex() - c.row * 3);
        }
        EXPECT_EQ(pictures, steps);
        // The tests of the last pass leave X, Y at the new position.
        EXPECT_EQ(hero->X, Int(hero->PosX));
        EXPECT_EQ(hero->Y, Int(hero->PosY));

        Frame("");
        EXPECT_EQ(hero->Action, 0);
        EXPECT_EQ(hero->Direction, c.direction);
        EXPECT_EQ(hero->GetImageIndex(), c.row * 3);
    }
}

TEST_F(MapVarnTest, OppositeInputsCancel) {
    Frame("RL");
    EXPECT_EQ(hero->Action, 1);
    EXPECT_EQ(hero->PosX, 87.0f);
    EXPECT_EQ(hero->Direction, 1);  // unchanged
    Frame("RLD");
    EXPECT_EQ(hero->Direction, 3);
    EXPECT_EQ(hero->PosY, 97.0f);
    Frame("UD");
    EXPECT_EQ(hero->Action, 1);
    EXPECT_EQ(hero->Direction, 3);
    EXPECT_EQ(hero->PosY, 97.0f);
}

TEST_F(MapVarnTest, SlidesAlongWalls) {
    // A wall column right of the figure (column 7, pixels 112 to 127) and a
    // wall row below it (row 9, pixels 144 to 159).
    for (int y = 0; y < 20; ++y) map->LevelMap.Set(7, y, 1);
    FillRow(*map, 0, 6, 9, 1);
    for (int i = 0; i < 12; ++i) Frame("RU");
    // Stopped with its right column 111 beside the wall, on upward.
    EXPECT_EQ(hero->PosX, 103.0f);
    EXPECT_EQ(hero->PosY, 95.0f - 24.0f);
    EXPECT_EQ(hero->Direction, 5);
    for (int i = 0; i < 40; ++i) Frame("RD");
    EXPECT_EQ(hero->PosX, 103.0f);
    EXPECT_EQ(hero->PosY, 143.0f);  // its bottom row on top of the wall row
    for (int i = 0; i < 3; ++i) Frame("LD");
    EXPECT_EQ(hero->PosX, 97.0f);
    EXPECT_EQ(hero->PosY, 143.0f);
}

TEST_F(MapVarnTest, EntranceMarkerQueuesEnterOncePerPress) {
    map->InfoLayer.Set(5, 5, InfoMarker(7, MARKER_ENTRANCE));
    // Jump held for many frames enters once; pogo and fire every time.
    for (int i = 0; i < 10; ++i) Frame("J");
    EXPECT_EQ(Queued(), (std::vector<std::string>{"ENTER 7"}));
    Frame("");
    Frame("J");
    Frame("P");
    Frame("JP");  // a new jump press with the pogo: one entry
    Frame("F");
    Frame("F");
    EXPECT_EQ(Queued(), (std::vector<std::string>(5, "ENTER 7")));

    // Other info values under the figure queue nothing.
    for (int32_t v : {InfoMarker(7, MARKER_FLAG), InfoMarker(7, MARKER_TOGGLE), InfoLink(3, 4), 14, (3 << 24) | MARKER_ENTRANCE}) {
        map->InfoLayer.Set(5, 5, v);
        Frame("");
        Frame("JPF");
        EXPECT_TRUE(Queued().empty()) << v;
    }

    // The cell is the one of the figure's centre column and bottom row.
    map->InfoLayer.Set(5, 5, 0);
    map->InfoLayer.Set(6, 5, InfoMarker(12, MARKER_ENTRANCE));
    for (int i = 0; i < 5; ++i) Frame("R");
    ASSERT_EQ(hero->X, 97);
    Frame("");
    Frame("F");
    EXPECT_EQ(Queued(), (std::vector<std::string>{"ENTER 12"}));
}
