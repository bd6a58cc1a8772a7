// Drawing the running game, pixel by pixel on the software renderer: the
// layers under the camera, the objects between them, the foreground in
// front, the grid view, the background's scroll modes, the tint, the HUD
// digits, the status screen and the messages. Scenes of the sample game
// are saved into <build>/test-scenes for a person to look at.
#include "GameTestUtil.h"

#include "platform/Image.h"
#include "world/PhysicsObject.h"

namespace {

constexpr uint32_t kRed = 0xFFFC0000, kGreen = 0xFF00FC00, kBlue = 0xFF0000FC, kMagenta = 0xFFFC00FC,
                   kYellow = 0xFFFCFC00;

// A picture of one solid colour.
platform::ImagePtr Solid(int w, int h, uint32_t colour) {
    return platform::ImageFromPixels(platform::PixelBuffer(w, h, colour), 0);
}

// A level object that does nothing of its own.
template <typename Base>
class TStill : public Base {
public:
    void Init(const TLevelMapPtr&, const TNoiseMakerPtr&, const TCameraPtr&, const TRessourceManagerPtr&,
              const TObjectListPtr&) override {}
    void LoadSounds() override {}
    void LoadSprites() override {}
    void Update() override {}
    int GetImageIndex() override { return 0; }
};

// One 16 x 16 yellow picture.
class TSprite : public TStill<TVisibleObject> {
public:
    TSprite() {
        Pic = Solid(16, 16, kYellow);
        PicW = 16;
        PicH = 16;
    }
};

// A physics object without a picture (seen in the grid view only).
using TBox = TStill<TPhysicsObject>;

TTilePtr Tile(int id, uint8_t collision, uint8_t info) {
    auto t = std::make_shared<TTile>();
    t->ID = id;
    t->Collision = collision;
    t->TileInfo = info;
    t->ImageIndex = {id};
    return t;
}

} // namespace

class GameDrawTest : public GameTest {
protected:
    // A map of width x 20 cells whose tiles are one colour each: 1 red and
    // solid, 2 green and in front of the objects, 3 blue, 4 magenta (the
    // whole background layer). The camera stands at (40, 36).
    void MakeMap(int width) {
        auto ts = std::make_shared<TTileSet>();
        ts->MaxTile = 4;
        ts->TileCells = 5;
        ts->Tiles = {nullptr, Tile(1, 1, 0), Tile(2, 0, 0x80), Tile(3, 0, 0), Tile(4, 0, 0)};
        platform::PixelBuffer sheet(16 * 5, 16, 0);
        const uint32_t colours[5] = {0, kRed, kGreen, kBlue, kMagenta};
        for (int i = 1; i < 5; ++i) sheet.FillRect(16 * i, 0, 16, 16, colours[i]);
        ts->TilePic = platform::AnimImageFromPixels(sheet, 16, 16, 0, 5, 0);
        auto m = TLevelMap::Create();
        m->MapWidth = width;
        m->MapHeight = 20;
        for (TLayer* l : {&m->BackgroundMap, &m->LevelMap, &m->LevelOverMap, &m->InfoLayer}) l->Resize(width, 20);
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < 20; ++y) m->BackgroundMap(x, y) = 4;
        m->FTileSet = ts;
        game->Map = m;
        game->Cam = std::make_shared<TCamera>();
        game->Cam->SetRes(320, 240);
        game->Cam->SetMap(width * 16, 20 * 16);
        game->Cam->X = 40;
        game->Cam->Y = 36;
        game->ActorList = std::make_shared<TObjectList>();
    }
    // An object whose picture covers the screen cell at (sx, sy).
    template <typename T>
    std::shared_ptr<T> AddAt(int sx, int sy) {
        auto o = std::make_shared<T>();
        o->X = sx + game->Cam->X + 8 - 1;
        o->Y = sy + game->Cam->Y + 16 - 1;
        game->ActorList->AddLast(o);
        return o;
    }
    uint32_t Px(int x, int y) { return ScreenRgb(x, y) | 0xFF000000; }
    void Draw(uint8_t hud = 0) {
        platform::Cls();
        game->DrawLevel(hud);
    }
};

TEST_F(GameDrawTest, LayersFollowTheCameraWithObjectsBetweenAndTheForegroundInFront) {
    MakeMap(20);
    TLevelMap& m = *game->Map;
    m.LevelMap(5, 5) = 1;       // on screen at (40, 44): 5 * 16 - 40, 5 * 16 - 36
    m.LevelMap(8, 5) = 2;       // a foreground tile of the main layer over an object
    AddAt<TSprite>(88, 44);
    m.LevelOverMap(11, 5) = 3;  // the foreground layer over an object
    AddAt<TSprite>(136, 44);
    m.LevelOverMap(14, 5) = 3;  // a foreground object over the foreground layer
    AddAt<TSprite>(184, 44)->IsForeGround = 1;
    AddAt<TSprite>(40, 92);     // an object over the main layer
    m.LevelMap(5, 8) = 1;

    Draw();
    SaveScene("game-layers");
    EXPECT_EQ(Px(40, 44), kRed);
    EXPECT_EQ(Px(55, 59), kRed);
    EXPECT_EQ(Px(39, 44), kMagenta);
    EXPECT_EQ(Px(56, 60), kMagenta);
    EXPECT_EQ(Px(95, 50), kGreen);
    EXPECT_EQ(Px(143, 50), kBlue);
    EXPECT_EQ(Px(191, 50), kYellow);
    EXPECT_EQ(Px(47, 99), kYellow);
    // The map ends at x 20 * 16 - 40 = 280: what lies beyond is not drawn.
    EXPECT_EQ(Px(279, 200), kMagenta);
    EXPECT_EQ(Px(280, 200), 0xFF000000u);

    // The debug switches leave out layers and objects.
    game->drawunder = 0;
    Draw();
    EXPECT_EQ(Px(40, 44), kMagenta);
    EXPECT_EQ(Px(95, 50), kGreen);  // the foreground pass still shows the main layer's foreground tile
    game->drawobjects = 0;
    game->drawover = 0;
    Draw();
    EXPECT_EQ(Px(47, 99), kMagenta);
    EXPECT_EQ(Px(143, 50), kMagenta);
    game->drawback = 0;
    Draw();
    EXPECT_EQ(Px(279, 200), 0xFF000000u);
}

TEST_F(GameDrawTest, TheGridViewShowsCollisionShapesAndBoxesInsteadOfPictures) {
    MakeMap(20);
    game->Map->LevelMap(5, 5) = 1;
    game->Map->LevelOverMap(11, 5) = 3;
    auto sprite = AddAt<TSprite>(88, 44);
    sprite->IsForeGround = 1;
    auto box = std::make_shared<TBox>();
    box->BlockX = 4;
    box->BlockY = 8;
    box->X = 200 + 40;
    box->Y = 150 + 36;
    box->Prep();
    game->ActorList->AddLast(box);
    game->drawover = 0;  // the grid draws the foreground layer anyway
    game->drawgrid = 1;

    Draw();
    SaveScene("game-grid");
    // The shape of collision id 1 over the red tile, as the picture draws it.
    const platform::PixelBuffer& shape = game->ColPics->FramePixels(1);
    int shown = 0, wrong = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            if ((shape.GetPixel(x, y) >> 24) < 128) continue;
            ++shown;
            wrong += Px(40 + x, 44 + y) != (shape.GetPixel(x, y) | 0xFF000000);
        }
    EXPECT_GT(shown, 30);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(Px(143, 50), kBlue);
    EXPECT_EQ(Px(95, 50), kMagenta);  // no sprite, not even a foreground one
    // The box: columns X - 3 to X + 4, rows Y - 7 to Y, white, with a black
    // point at its anchor.
    EXPECT_EQ(Px(200 - 3, 150 - 7), 0xFFFFFFFFu);
    EXPECT_EQ(Px(200 + 4, 150 - 1), 0xFFFFFFFFu);
    EXPECT_EQ(Px(200 - 4, 150), kMagenta);
    EXPECT_EQ(Px(200 + 5, 150), kMagenta);
    EXPECT_EQ(Px(200, 150), 0xFF000000u);
}

TEST_F(GameDrawTest, TheBackgroundPictureScrollsByTheMapsModes) {
    MakeMap(40);
    game->drawback = 0;
    // 64 pixels wide: red on the left half, blue on the right.
    platform::PixelBuffer pic(64, 32, kRed);
    pic.FillRect(32, 0, 32, 32, kBlue);
    game->BGImage = platform::ImageFromPixels(pic, 0);
    // With the camera at x 40: mode 1 moves with the map (offset 32 - 40),
    // mode 2 at half of it, the others stand still.
    const struct {
        uint8_t mode;
        int firstBlue;
    } cases[] = {{1, 24}, {2, 28}, {0, 32}, {3, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        game->Map->ScrollX = c.mode;
        Draw();
        EXPECT_EQ(Px(c.firstBlue - 1, 10), kRed);
        EXPECT_EQ(Px(c.firstBlue, 10), kBlue);
    }
}

TEST_F(GameDrawTest, TheTintLightensOrShadesTheWholePicture) {
    MakeMap(40);
    Draw();
    EXPECT_EQ(Px(100, 100), kMagenta);  // black light: unchanged
    game->SGreen = 0x40;
    Draw();
    EXPECT_EQ(Px(100, 100), 0xFFFC40FCu);
    game->BlendMode = 5;
    game->SGreen = 0;
    Draw();
    EXPECT_EQ(Px(100, 100), 0xFF000000u);  // shading by black
}

TEST_F(GameDrawTest, TheViewGlidesAfterTheHeroAndSnapsToItAfterLoading) {
    MakeMap(40);
    auto hero = std::make_shared<TVarn>();
    game->Player = hero;
    hero->PosX = hero->X = 400;
    hero->PosY = hero->Y = 150;
    game->Cam->X = 32;
    game->Cam->Y = 32;
    Draw();
    // 130 pixels from the view's right edge at the most: 3 pixels a frame.
    EXPECT_EQ(game->Cam->X, 35);
    EXPECT_EQ(game->Cam->newX2, 400 - 190);
    EXPECT_EQ(game->Cam->Y, 32);
    game->SnapCamera();
    EXPECT_EQ(game->Cam->X, 210);
    hero->X = 100;
    hero->Y = 60;
    game->SnapCamera();
    EXPECT_EQ(game->Cam->X, 32);  // clamped: the border stays hidden
    EXPECT_EQ(game->Cam->Y, 32);
    game->Player = nullptr;
}

class GameHudTest : public GameDrawTest {
protected:
    // The HUD digits drawn with their last digit at (x, y), read leftwards:
    // a digit is there when every opaque pixel of its picture is.
    std::string Digits(int x, int y) {
        std::string out;
        for (;; x -= 8) {
            int found = -1, most = 0;
            for (int d = 0; d < 10; ++d) {
                const platform::PixelBuffer& glyph = game->HUDInts->FramePixels(d);
                int opaque = 0;
                bool match = true;
                for (int j = 0; j < 8 && match; ++j)
                    for (int i = 0; i < 8 && match; ++i) {
                        uint32_t c = glyph.GetPixel(i, j);
                        if ((c >> 24) < 128) continue;
                        ++opaque;
                        match = Px(x + i, y + j) == (c | 0xFF000000);
                    }
                if (match && opaque > most) {
                    found = d;
                    most = opaque;
                }
            }
            if (found < 0) return out;
            out.insert(out.begin(), static_cast<char>('0' + found));
        }
    }
};

TEST_F(GameHudTest, NumbersShowAtMostTheirDigitsWithoutLeadingZeros) {
    const struct {
        int value, digits;
        const char* shown;
    } cases[] = {
        {1234567890, 9, "999999999"}, {0, 9, "0"}, {-1, 2, ""}, {100, 2, "99"}, {150, 3, "150"}, {42, 9, "42"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        platform::Cls();
        game->DrawHudInt(c.value, 200, 100, c.digits);
        EXPECT_EQ(Digits(200, 100), c.shown);
    }
}

TEST_F(GameHudTest, TheHudShowsScoreAmmoAndLivesOverTheLevel) {
    ASSERT_TRUE(game->LoadLevel("Data/Levels/Level1.map", 1, 0, 0, 2));
    game->Gamestate->Score = 1234;
    game->Gamestate->Ammo = 150;
    game->Gamestate->Lives = 3;
    platform::Cls();
    game->DrawLevel(1);
    SaveScene("game-hud");
    EXPECT_EQ(Digits(76, 8), "1234");
    EXPECT_EQ(Digits(76, 24), "99");
    EXPECT_EQ(Digits(36, 24), "3");
    EXPECT_EQ(Px(8, 5), 0xFF8890B8u);  // the HUD picture's rim at (7, 4)
    platform::Cls();
    game->DrawLevel(0);
    EXPECT_EQ(Digits(76, 8), "");
}

TEST_F(GameHudTest, TheStatusScreenShowsTitleSkillNumbersAndKeyGems) {
    ASSERT_TRUE(game->LoadLevel("Data/Levels/Level1.map", 1, 0, 0, 4));
    TGameState& gs = *game->Gamestate;
    gs.Score = 500;
    gs.Lives = 4;
    gs.Drops = 12;
    gs.Ammo = 150;
    gs.Keys = 0b0101;  // red and blue
    platform::Cls();
    game->DrawLevel(1);
    game->DrawStatusScreen(64, 52);
    SaveScene("game-status");
    EXPECT_EQ(Digits(64 + 72, 52 + 56), "500");
    EXPECT_EQ(Digits(64 + 168, 52 + 56), "20000");
    EXPECT_EQ(Digits(64 + 72, 52 + 112), "4");
    EXPECT_EQ(Digits(64 + 168, 52 + 112), "12");
    EXPECT_EQ(Digits(64 + 168, 52 + 96), "150");
    // Gems 0 and 2 in their cells, none in cells 1 and 3.
    const platform::PixelBuffer& gems = game->KeysPic->FramePixels(0);
    EXPECT_EQ(Px(64 + 57 + 4, 52 + 96 + 4), gems.GetPixel(4, 4) | 0xFF000000);
    EXPECT_EQ(Px(64 + 57 + 8 + 4, 52 + 96 + 4), 0xFF101018u);  // the picture's dark field
    EXPECT_EQ(Px(64 + 57 + 16 + 4, 52 + 96 + 4), game->KeysPic->FramePixels(2).GetPixel(4, 4) | 0xFF000000);
    EXPECT_EQ(Px(64 + 57 + 24 + 4, 52 + 96 + 4), 0xFF101018u);
    // Black text (palette 0) on the white fields (palette 15): the title
    // and "Hard".
    const uint32_t black = Palette(0), white = Palette(15);
    auto blackIn = [&](int x, int y, int w, int h) {
        int ink = 0, paper = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) {
                uint32_t c = ScreenRgb(i, j);
                ink += c == black;
                paper += c == white;
            }
        return ink > 20 && paper > 20;
    };
    EXPECT_TRUE(blackIn(64 + 15, 52 + 22, 162, 20));
    EXPECT_TRUE(blackIn(64 + 111, 52 + 79, 66, 10));
    EXPECT_EQ(game->GetSkillName(4), "Hard");
}

TEST_F(GameDrawTest, MessagesAreYellowOutlinedTextsThatAgeOnceADraw) {
    MakeMap(40);
    game->drawback = 0;
    game->MessageList->Insert("Screen saved");
    platform::Cls();
    game->DrawMessages();
    int yellow = 0, black = 0;
    for (int y = 2; y < 18; ++y)
        for (int x = 93; x < 180; ++x) {
            uint32_t c = ScreenRgb(x, y);
            yellow += c == 0xDEDE00u;
            black += c == 0;
        }
    EXPECT_GT(yellow, 10);
    EXPECT_GT(black, 10);
    EXPECT_EQ(ScreenRgb(94, 30), 0u);
    EXPECT_EQ(game->MessageList->Counter, 1);
    for (int i = 0; i < 181; ++i) game->DrawMessages();
    EXPECT_EQ(game->MessageList->Length, 0);
}

TEST_F(GameTest, SceneOfTheRunningGameAskingToTryAgain) {
    ASSERT_TRUE(game->LoadLevel("Data/Levels/WorldMap.map", 1, 0, 0, 2));
    GameDriver drive;
    game->LeaveWorldMap("Data/Levels/Level2.map");
    ASSERT_TRUE(Hero());
    int shown = 0;
    drive.onFlip = [&](int) {
        if (++shown == 3) SaveScene("game-askrestart");
        if (shown == 4) drive.Hit(40);
        if (shown == 6) SaveScene("game-askrestart-exit");
        if (shown == 7) drive.Hit(13);
    };
    EXPECT_EQ(game->AskRestart(), 0);
    // The question sits in the middle of the screen over the level.
    EXPECT_EQ(ScreenRgb(160, 120), static_cast<uint32_t>(rend->PaletteColor(GameConsts->WIN_BACKCOLOR)) & 0xFFFFFF);
}
