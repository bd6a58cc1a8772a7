#include "ObjectTestUtil.h"

// The collision shapes against the four tile tests. The shape under test
// sits in cell (4, 4) of an empty level: pixels 64 to 79 both ways.
class PhysicsTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        map = FixtureLevel(10, 10);
        body.Map = map;
    }
    TLevelMapPtr map;
    TestActor body;
};

namespace {

struct PixelCase {
    int id;
    int px, py;  // the test pixel inside the shape's tile
    int flag;
    int want;
};

} // namespace

TEST_F(PhysicsTest, BlockedDownTestsThePixelBelowTheBox) {
    const PixelCase cases[] = {
        {0, 5, 5, 0, 0},   {1, 0, 0, 0, 1},   {1, 15, 15, 0, 1},  {1, 3, 0, 1, 1},
        // Floor slopes carry on and below their lines (px 6 or 5).
        {2, 6, 2, 0, 0},   {2, 6, 3, 0, 1},   {2, 6, 15, 0, 1},   {3, 6, 10, 0, 0},  {3, 6, 11, 0, 1},
        {4, 6, 11, 0, 0},  {4, 6, 12, 0, 1},  {5, 6, 3, 0, 0},    {5, 6, 4, 0, 1},   {6, 5, 4, 0, 0},
        {6, 5, 5, 0, 1},   {7, 5, 9, 0, 0},   {7, 5, 10, 0, 1},   {7, 15, 0, 0, 1},
        // The one-way platform: its top row only, and not when dropping.
        {8, 7, 0, 0, 1},   {8, 7, 0, 1, 0},   {8, 7, 1, 0, 0},
        // Blocks 9 to 15 are solid from above over the whole cell.
        {9, 6, 15, 0, 1},  {10, 0, 0, 0, 1},  {11, 15, 8, 0, 1},  {12, 6, 0, 0, 1},  {13, 5, 15, 0, 1},
        {14, 5, 0, 0, 1},  {15, 8, 8, 0, 1},
        // One-way slopes carry on their lines only.
        {16, 6, 3, 0, 1},  {16, 6, 4, 0, 0},  {16, 6, 2, 0, 0},   {17, 6, 11, 0, 1}, {17, 6, 12, 0, 0},
        {18, 6, 12, 0, 1}, {18, 6, 13, 0, 0}, {19, 6, 4, 0, 1},   {19, 6, 5, 0, 0},  {20, 5, 5, 0, 1},
        {20, 5, 6, 0, 0},  {21, 5, 10, 0, 1}, {21, 5, 11, 0, 0},  {16, 6, 3, 1, 1},
        // The one-way ceiling never carries; unknown ids are solid.
        {22, 5, 15, 0, 0}, {22, 5, 0, 0, 0},  {23, 5, 5, 0, 1},   {29, 0, 0, 0, 1},
    };
    for (const PixelCase& c : cases) {
        map->LevelMap.Set(4, 4, c.id);
        body.Place(64 + c.px, 64 + c.py - 1, 7, 16);
        EXPECT_EQ(body.BlockedDown(static_cast<uint8_t>(c.flag)), c.want)
            << "id " << c.id << " px " << c.px << " qy " << c.py << " flag " << c.flag;
    }
}

TEST_F(PhysicsTest, BlockedUpTestsThePixelAboveTheBox) {
    const PixelCase cases[] = {
        {0, 5, 5, 0, 0},    {1, 0, 15, 0, 1},   {15, 9, 0, 0, 1},   {15, 9, 0, 1, 1},
        // A floor slope is free on its line, solid below it.
        {2, 6, 3, 0, 0},    {2, 6, 4, 0, 1},    {3, 6, 11, 0, 0},   {3, 6, 12, 0, 1},  {4, 6, 12, 0, 0},
        {4, 6, 13, 0, 1},   {5, 6, 4, 0, 0},    {5, 6, 5, 0, 1},    {6, 5, 5, 0, 0},   {6, 5, 6, 0, 1},
        {7, 5, 10, 0, 0},   {7, 5, 11, 0, 1},
        {8, 5, 0, 0, 0},    {8, 5, 15, 0, 0},
        // Blocks 9 to 14 are solid above their underside lines, the line
        // included (the lines of 4, 5, 2, 3, 7, 6).
        {9, 6, 12, 0, 1},   {9, 6, 13, 0, 0},   {9, 6, 0, 0, 1},    {10, 6, 4, 0, 1},  {10, 6, 5, 0, 0},
        {11, 6, 3, 0, 1},   {11, 6, 4, 0, 0},   {12, 6, 11, 0, 1},  {12, 6, 12, 0, 0}, {13, 5, 10, 0, 1},
        {13, 5, 11, 0, 0},  {14, 5, 5, 0, 1},   {14, 5, 6, 0, 0},
        // One-way shapes let objects rise through them.
        {16, 6, 15, 0, 0},  {18, 0, 15, 0, 0},  {21, 5, 15, 0, 0},
        // The one-way ceiling: its bottom row only, unless passing.
        {22, 5, 15, 0, 1},  {22, 5, 15, 1, 0},  {22, 5, 14, 0, 0},  {23, 5, 5, 0, 0},  {29, 0, 15, 0, 0},
    };
    for (const PixelCase& c : cases) {
        map->LevelMap.Set(4, 4, c.id);
        body.Place(64 + c.px, 64 + c.py + 31, 7, 31);
        EXPECT_EQ(body.BlockedUp(static_cast<uint8_t>(c.flag)), c.want)
            << "id " << c.id << " px " << c.px << " py " << c.py << " flag " << c.flag;
    }
}

TEST_F(PhysicsTest, SideTestsLookAtWholeCellsAndTheFeetRowSlopeRule) {
    // A box 14 wide and 31 high with its feet in row 6 and head in row 5.
    // At X 88 the right test reaches column 6 (pixel 96); at X 86 the left
    // test reaches column 4 (pixel 79).
    struct Cell {
        int x, y, id;
    };
    struct SideCase {
        const char* what;
        std::vector<Cell> cells;
        int x;
        int right, left;
    };
    const SideCase cases[] = {
        {"wall beside the feet", {{6, 6, 1}}, 88, 1, 0},
        {"breakable wall beside the head", {{6, 5, 15}}, 88, 1, 0},
        {"one pixel short of the wall", {{6, 6, 1}}, 87, 0, 0},
        {"walls on the left", {{4, 6, 1}}, 86, 0, 1},
        {"left, one pixel short", {{4, 5, 1}}, 87, 0, 0},
        {"the blocks with sloped undersides are no walls", {{6, 6, 11}, {6, 5, 9}, {4, 6, 14}}, 86, 0, 0},
        {"one-way shapes and other ids are no walls", {{6, 6, 8}, {6, 5, 22}, {4, 6, 16}, {4, 5, 23}}, 86, 0, 0},
        {"a slope nearer the centre cancels the feet-row wall", {{5, 6, 2}, {6, 6, 1}}, 88, 0, 0},
        {"a slope beyond the wall cancels it (the left test sees the wall in its own column)", {{5, 6, 1}, {6, 6, 7}}, 88, 0, 1},
        {"a feet-row slope leaves head-row walls", {{6, 6, 2}, {6, 5, 1}}, 88, 1, 0},
        {"a head-row slope cancels nothing", {{6, 6, 1}, {6, 5, 3}}, 88, 1, 0},
        {"the row above the head is not looked at", {{6, 4, 1}, {4, 4, 1}}, 86, 0, 0},
        {"a slope on one side cancels the other side's wall", {{4, 6, 1}, {5, 6, 5}}, 86, 0, 0},
    };
    for (const SideCase& c : cases) {
        map = FixtureLevel(10, 10);
        body.Map = map;
        for (const Cell& cell : c.cells) map->LevelMap.Set(cell.x, cell.y, cell.id);
        body.Place(c.x, 6 * 16 + 15, 7, 31);
        EXPECT_EQ(body.BlockedRight(), c.right) << c.what;
        EXPECT_EQ(body.BlockedLeft(), c.left) << c.what;
    }
}

TEST_F(PhysicsTest, NothingOutsideTheMapIsSolidAndTestsSyncThePosition) {
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) map->LevelMap.Set(x, y, 1);
    // Beyond the right and bottom edges, and on the left beyond column 0
    // (whose pixels reach to -15 by truncating division).
    for (auto [x, y] : {std::pair{200, 50}, std::pair{50, 220}, std::pair{-40, 50}, std::pair{50, -60}}) {
        body.Place(x, y, 7, 16);
        EXPECT_EQ(body.BlockedDown(0) + body.BlockedUp(0) + body.BlockedLeft() + body.BlockedRight(), 0) << x << ", " << y;
    }
    // Each test brings X, Y up to the float position, truncated toward zero.
    body.PosX = 33.9f;
    body.PosY = -0.5f;
    body.BlockedLeft();
    EXPECT_EQ(body.X, 33);
    EXPECT_EQ(body.Y, 0);
    EXPECT_EQ(body.GetPosX(), 33);
    // A level not given yet is empty.
    body.Map = nullptr;
    EXPECT_EQ(body.BlockedDown(0), 0);
}

TEST_F(PhysicsTest, PrepCopiesThePositionAndThePhysicsConstants) {
    body.X = 40;
    body.Y = 79;
    body.Prep();
    EXPECT_EQ(body.PosX, 40.0f);
    EXPECT_EQ(body.PosY, 79.0f);
    EXPECT_EQ(body.Gravity, 0.175f);
    EXPECT_EQ(body.CW, 0.0625f);
}

TEST_F(PhysicsTest, ShapesOnWideFlatTilesUseWidthAndHeightApart) {
    // 20 x 12 tiles: the lines through the half height and the mirrored
    // columns come out differently when width and height are mixed up.
    // Cell (4, 4) covers the pixels 80 to 99 across and 48 to 59 down.
    GameConsts->TILE_WIDTH = 20;
    GameConsts->TILE_HEIGHT = 12;
    const PixelCase down[] = {
        {3, 6, 8, 0, 0},  {3, 6, 9, 0, 1},  {4, 10, 9, 0, 0}, {4, 10, 10, 0, 1}, {5, 1, 8, 0, 0},
        {5, 1, 9, 0, 1},  {7, 15, 3, 0, 0}, {7, 15, 4, 0, 1}, {17, 6, 9, 0, 1},  {17, 6, 10, 0, 0},
        {21, 15, 4, 0, 1}, {21, 15, 5, 0, 0},
    };
    for (const PixelCase& c : down) {
        map->LevelMap.Set(4, 4, c.id);
        body.Place(80 + c.px, 48 + c.py - 1, 7, 16);
        EXPECT_EQ(body.BlockedDown(0), c.want) << "id " << c.id << " px " << c.px << " qy " << c.py;
    }
    const PixelCase up[] = {
        {6, 5, 5, 0, 0},  {6, 5, 6, 0, 1},  {9, 10, 10, 0, 1}, {9, 10, 11, 0, 0}, {12, 6, 9, 0, 1},
        {12, 6, 10, 0, 0}, {13, 15, 4, 0, 1}, {13, 15, 5, 0, 0}, {22, 5, 11, 0, 1}, {22, 5, 10, 0, 0},
    };
    for (const PixelCase& c : up) {
        map->LevelMap.Set(4, 4, c.id);
        body.Place(80 + c.px, 48 + c.py + 31, 7, 31);
        EXPECT_EQ(body.BlockedUp(0), c.want) << "id " << c.id << " px " << c.px << " py " << c.py;
    }
    // Side tests: a box 14 wide and 20 high at X 52 reaches column 3 on the
    // right (pixel 60) and stays in column 2 on the left (pixel 45); feet in
    // row 6 (Y 83), head in row 5.
    map = FixtureLevel(10, 10);
    body.Map = map;
    map->LevelMap.Set(3, 5, 1);
    body.Place(52, 83, 7, 20);
    EXPECT_EQ(body.BlockedRight(), 1);
    EXPECT_EQ(body.BlockedLeft(), 0);
    body.Place(51, 83, 7, 20);
    EXPECT_EQ(body.BlockedRight(), 0);
    map->LevelMap.Set(3, 5, 0);
    map->LevelMap.Set(2, 4, 1);  // above the head row
    body.Place(52, 83, 7, 20);
    EXPECT_EQ(body.BlockedLeft(), 0);
}
