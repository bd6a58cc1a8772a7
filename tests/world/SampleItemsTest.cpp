// The sample game's pictures and sounds of the items, effects and the hero,
// as the build writes them into Data/ beside the program: the objects find
// every file they ask for, and the pictures have whole cells.
#include "TestUtil.h"

#include "foundation/GlobalConsts.h"
#include "foundation/RessourceManager.h"
#include "platform/FileSystem.h"
#include "platform/Image.h"
#include "platform/Png.h"
#include "world/Effects.h"
#include "world/Goodies.h"
#include "world/ObjectFactory.h"
#include "world/Varn.h"

class SampleItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldDir_ = platform::CurrentDir();
        ASSERT_TRUE(platform::ChangeDir(QUORVANE_TEST_DATA "/.."));
        res_ = TRessourceManager::Create();
    }
    void TearDown() override { platform::ChangeDir(oldDir_); }

    // The picture is there with count cells of w x h side by side; only
    // then may an object ask for it (a missing picture ends the program).
    static void ExpectSheet(const std::string& file, int w, int h, int count) {
        platform::PixelBuffer px;
        ASSERT_TRUE(platform::LoadPng("Data/Graphics/Actors/" + file, px)) << file;
        EXPECT_EQ(px.Width(), w * count) << file;
        EXPECT_EQ(px.Height(), h) << file;
    }

    TRessourceManagerPtr res_;

private:
    std::string oldDir_;
};

TEST_F(SampleItemsTest, EveryItemFindsItsStripAndSound) {
    const struct {
        int id;
        const char* file;
        int w, h;
    } items[] = {
        {30, "item_stunzor.png", 16, 16},          {31, "item_keg_o_brumol.png", 32, 25},
        {32, "item_tazzik_gum.png", 16, 16},       {33, "item_marshmallow.png", 16, 16},
        {34, "item_chocolate_milk.png", 16, 16},   {35, "item_pimbar.png", 16, 16},
        {36, "item_sugar_zoggles_cereal.png", 16, 16}, {37, "item_bag_o_sugar.png", 16, 16},
        {39, "item_lumo.png", 16, 16},             {50, "item_gem_red.png", 16, 16},
        {51, "item_gem_yellow.png", 16, 16},       {52, "item_gem_blue.png", 16, 16},
        {53, "item_gem_green.png", 16, 16},
    };
    for (const auto& c : items) {
        SCOPED_TRACE(c.id);
        ExpectSheet(c.file, c.w, c.h, 2);
        if (HasFailure()) continue;
        auto item = std::dynamic_pointer_cast<TGoodie>(CreateObjectByClassID(c.id));
        item->Init(nullptr, nullptr, nullptr, res_, nullptr);
        item->LoadSprites();
        item->LoadSounds();
        ASSERT_TRUE(item->Pic);
        EXPECT_EQ(item->Pic->Frames(), 2);
        EXPECT_TRUE(item->PickUpSound);
    }
}

TEST_F(SampleItemsTest, EveryEffectFindsItsStrip) {
    ExpectSheet("white.png", 3, 3, 1);
    ExpectSheet("stars.png", 24, 13, 3);
    ExpectSheet("goodies_pickupImages.png", 24, 16, 10);
    ExpectSheet("goodies_pickup_splash.png", 16, 16, 3);
    ExpectSheet("flag.png", 32, 40, 11);
}

TEST_F(SampleItemsTest, TheHeroFindsEverySoundInOneFormOrTheOther) {
    TVarn hero;
    hero.Init(nullptr, nullptr, nullptr, res_, nullptr);
    hero.LoadSounds();
    for (const platform::Sound* s : {&hero.JumpSound, &hero.FallSound, &hero.HitCeilingSound, &hero.ShootSound,
                                     &hero.PogoSound, &hero.NoAmmoSound, &hero.GetBonusSound, &hero.GetAmmoSound,
                                     &hero.GetLifeSound, &hero.DieSound, &hero.GetDropSound, &hero.UseGemSound})
        EXPECT_TRUE(*s);
    EXPECT_TRUE(res_->GetSound("Data/Sounds/varn_shot_hit", 0));
    EXPECT_TRUE(res_->GetSound("Data/Sounds/get_gem", 0));
    // The one-up sound is there only as Ogg Vorbis, the others as WAV.
    EXPECT_EQ(platform::GetFileType("Data/Sounds/varn_getlife.wav"), platform::FileType::None);
    EXPECT_EQ(platform::GetFileType("Data/Sounds/varn_getlife.ogg"), platform::FileType::File);
    EXPECT_TRUE(platform::LoadAudioSample("Data/Sounds/varn_getlife.ogg"));
    EXPECT_TRUE(platform::LoadAudioSample("Data/Sounds/varn_jump.wav"));
}
