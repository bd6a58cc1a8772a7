/*
 * Lets items, effects and the hero load from sheets made in the test's folder and compares the
 * logged paths with the expected ones. A typical test writes its sheets, calls Init with a
 * resource manager, then LoadSounds and LoadSprites, and collects the outcome with Loads. Loads
 * empties the log, so a call covers just the steps since the previous one, and where it stands in
 * a test matters. Only the last test makes sound files; the others rely on their absence.
 */
#include "ObjectTestUtil.h"

#include "foundation/RessourceManager.h"
#include "platform/FileSystem.h"
#include "platform/Image.h"
#include "world/Effects.h"
#include "world/Goodies.h"
#include "world/ObjectFactory.h"
#include "world/Varn.h"

#include <functional>

// The files objects ask their resource manager for, in the order asked,
// read from the log's load lines; and how their picture strips are cut.
class ObjectResourcesTest : public ObjectTest {
protected:
    // The base comes first because the relative paths below lie in the folder it prepares.
    // Emptying the log keeps lines from the set-up out of the first Loads.
    void SetUp() override {
        ObjectTest::SetUp();
        WriteFile("log.txt", "");
        platform::CreateDirectory("Data");
        platform::CreateDirectory("Data/Graphics");
        platform::CreateDirectory("Data/Graphics/Actors");
    }
    // A sheet of count cells of w x h side by side.
    static void Sheet(const std::string& file, int w, int h, int count) {
        // Ten cells of 24 x 16 make a picture of 240 x 16. A failed ASSERT leaves only this
        // helper, so the calling test goes on with the failure recorded; the same holds for
        // ExpectStrip.
        ASSERT_TRUE(platform::SavePng(platform::PixelBuffer(w * count, h, 0xFF808080u),
                                      "Data/Graphics/Actors/" + file, 1));
    }
    // The quoted paths of the log's load lines since the last call.
    std::vector<std::string> Loads() {
        std::string log = ReadFile("log.txt");
        WriteFile("log.txt", "");
        std::vector<std::string> out;
        size_t pos = 0;
        // Takes the first quoted text of a line, then jumps to the line's end, so later quotes in
        // that line are passed over. Without a final newline pos becomes npos and the next find
        // ends the loop.
        while ((pos = log.find('"', pos)) != std::string::npos) {
            size_t end = log.find('"', pos + 1);
            out.push_back(log.substr(pos + 1, end - pos - 1));
            pos = log.find('\n', end);
        }
        return out;
    }
    // The paths logged for sounds that do not exist: for each name the .wav is tried first, then
    // the .ogg. A sound found as .wav would not fit this list.
    static std::vector<std::string> SoundTries(const std::vector<std::string>& names) {
        std::vector<std::string> out;
        for (const std::string& n : names) {
            out.push_back("Data/Sounds/" + n + ".wav");
            out.push_back("Data/Sounds/" + n + ".ogg");
        }
        return out;
    }
    // w and h are the size of one cell, not of the whole sheet.
    static void ExpectStrip(const std::shared_ptr<platform::Image>& pic, int w, int h, int frames) {
        ASSERT_TRUE(pic);
        EXPECT_EQ(pic->Width(), w);
        EXPECT_EQ(pic->Height(), h);
        EXPECT_EQ(pic->Frames(), frames);
    }
};

TEST_F(ObjectResourcesTest, ItemsLoadTheirStripAndSound) {
    const struct {
        int id;
        const char* picture;
        int w, h;
        const char* sound;
    } cases[] = {
        {30, "item_stunzor.png", 16, 16, "get_ammo"},
        {39, "item_lumo.png", 16, 16, "varn_getlife"},
        {31, "item_keg_o_brumol.png", 32, 25, "varn_getlife"},
        {32, "item_tazzik_gum.png", 16, 16, "get_score"},
        {33, "item_marshmallow.png", 16, 16, "get_score"},
        {34, "item_chocolate_milk.png", 16, 16, "get_score"},
        {35, "item_pimbar.png", 16, 16, "get_score"},
        {36, "item_sugar_zoggles_cereal.png", 16, 16, "get_score"},
        {37, "item_bag_o_sugar.png", 16, 16, "get_score"},
        {50, "item_gem_red.png", 16, 16, "get_gem"},
        {51, "item_gem_yellow.png", 16, 16, "get_gem"},
        {52, "item_gem_blue.png", 16, 16, "get_gem"},
        {53, "item_gem_green.png", 16, 16, "get_gem"},
    };
    // Each item gets a manager of its own, so a sound shared with an earlier row, such as
    // get_score, is looked for again and logged again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Sheet(c.picture, c.w, c.h, 2);
        auto item = std::dynamic_pointer_cast<TGoodie>(CreateObjectByClassID(c.id));
        item->Init(nullptr, nullptr, nullptr, TRessourceManager::Create(), nullptr);
        item->LoadSounds();
        item->LoadSprites();
        ExpectStrip(item->Pic, c.w, c.h, 2);
        // Sounds stand before the picture because LoadSounds is called before LoadSprites.
        std::vector<std::string> want = SoundTries({c.sound});
        want.push_back(std::string("Data/Graphics/Actors/") + c.picture);
        EXPECT_EQ(Loads(), want);
    }
}

TEST_F(ObjectResourcesTest, EffectsLoadTheirStrips) {
    const struct {
        // A maker function instead of a class id, as TSnowFlake has no id in the factory test's
        // table.
        std::function<std::shared_ptr<TVisibleObject>()> make;
        const char* picture;
        int w, h, cells;
    } cases[] = {
        {[] { return std::make_shared<TSnowFlake>(); }, "white.png", 3, 3, 1},
        {[] { return std::make_shared<TStunnedStars>(); }, "stars.png", 24, 13, 3},
        {[] { return std::make_shared<TPickUpSprite>(); }, "goodies_pickupImages.png", 24, 16, 10},
        {[] { return std::make_shared<TPickUpSplash>(); }, "goodies_pickup_splash.png", 16, 16, 3},
        {[] { return std::make_shared<TFlag>(); }, "flag.png", 32, 40, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        Sheet(c.picture, c.w, c.h, c.cells);
        std::shared_ptr<TVisibleObject> o = c.make();
        o->Init(FixtureLevel(4, 4), nullptr, nullptr, TRessourceManager::Create(), nullptr);
        o->LoadSounds();
        o->LoadSprites();
        ExpectStrip(o->Pic, c.w, c.h, c.cells);
        // One path and no sound tries: LoadSounds asks for nothing in these classes.
        EXPECT_EQ(Loads(), std::vector<std::string>{std::string("Data/Graphics/Actors/") + c.picture});
    }
}

TEST_F(ObjectResourcesTest, TheHeroLoadsItsSoundsAndPicturesInOrder) {
    Sheet("Varn.png", 48, 48, 100);
    Sheet("varnshot.png", 16, 16, 6);
    Sheet("goodies_pickupImages.png", 24, 16, 10);
    // Kept in a variable, unlike in the tests above, because the cache is queried through it at
    // the end.
    TRessourceManagerPtr res = TRessourceManager::Create();
    TVarn hero;
    hero.Init(nullptr, nullptr, nullptr, res, nullptr);
    hero.LoadSounds();
    // Thirteen names give 26 tries, and their order is checked too.
    EXPECT_EQ(Loads(), SoundTries({"varn_jump", "varn_fall", "varn_helmethit", "varn_pogo", "varn_shoot", "varn_noammo",
                                   "get_ammo", "get_score", "varn_getlife", "get_drop", "varn_die", "use_gem",
                                   "varn_shot_hit"}));
    EXPECT_FALSE(hero.JumpSound);  // missing sounds stay null
    hero.LoadSprites();
    EXPECT_EQ(Loads(), (std::vector<std::string>{"Data/Graphics/Actors/Varn.png", "Data/Graphics/Actors/varnshot.png",
                                                 "Data/Graphics/Actors/goodies_pickupImages.png"}));
    ExpectStrip(hero.Pic, 48, 48, 100);
    // The others are cached for the shots and pick-up pictures.
    ExpectStrip(res->GetAnimImage("Data/Graphics/Actors/varnshot.png", 1, 1, 0, 1), 16, 16, 6);
    // No new load line, so the picture came from the cache. The call passed other numbers than the
    // strip's 16, 16 and 6 and still got that strip: the first cut stands.
    EXPECT_EQ(Loads(), std::vector<std::string>{});
}

TEST_F(ObjectResourcesTest, TheHeroKeepsTheSoundsItFinds) {
    SKIP_WITHOUT_SOX();
    // One sound exists only as .wav and the other only as .ogg, so both the first try and the
    // fallback are covered. use_gem has neither file and its field stays null.
    ASSERT_TRUE(MakeTone("Data/Sounds/varn_die.wav", 0.05));
    ASSERT_TRUE(MakeTone("Data/Sounds/get_drop.ogg", 0.05));
    TVarn hero;
    hero.Init(nullptr, nullptr, nullptr, TRessourceManager::Create(), nullptr);
    hero.LoadSounds();
    EXPECT_TRUE(hero.DieSound);
    EXPECT_TRUE(hero.GetDropSound);
    EXPECT_FALSE(hero.UseGemSound);
}
