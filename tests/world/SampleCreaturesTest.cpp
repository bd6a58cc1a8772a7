// The sample game's pictures and sounds of the creatures and the shot, as
// the build writes them into Data/ beside the program: every creature finds
// its sheet with whole cells of its size, and its sounds.
#include "TestUtil.h"

#include "foundation/GlobalConsts.h"
#include "foundation/RessourceManager.h"
#include "platform/FileSystem.h"
#include "platform/Image.h"
#include "platform/Png.h"
#include "world/AIActor.h"
#include "world/Creatures.h"
#include "world/ObjectFactory.h"
#include "world/Slug.h"

namespace {

// The tests run in the build folder, where the build wrote Data/.
class SampleCreaturesTest : public ::testing::Test {
protected:
    SampleCreaturesTest() : oldDir_(platform::CurrentDir()), res_(TRessourceManager::Create()) {}
    void SetUp() override { ASSERT_TRUE(platform::ChangeDir(QUORVANE_TEST_DATA "/..")); }
    ~SampleCreaturesTest() override { platform::ChangeDir(oldDir_); }

    // A new object of type T with the resource manager and its sounds.
    template <typename T>
    std::shared_ptr<T> WithSounds() {
        auto obj = std::make_shared<T>();
        obj->Init(nullptr, nullptr, nullptr, res_, nullptr);
        obj->LoadSounds();
        return obj;
    }

    std::string oldDir_;
    TRessourceManagerPtr res_;
};

} // namespace

TEST_F(SampleCreaturesTest, EveryCreatureFindsItsSheet) {
    const struct {
        int id;
        const char* file;
        int w, h, cells;
    } sheets[] = {
        {3, "CloneVarn.png", 48, 48, 16},       {4, "MadMushroom.png", 32, 32, 4},
        {5, "fenk_sitting.png", 21, 26, 2},     {6, "Bexel.png", 48, 48, 16},
        {7, "slug.png", 24, 24, 8},             {8, "glorp.png", 48, 48, 10},
        {9, "glorpguard.png", 64, 64, 16},      {10, "glorplet_red.png", 24, 24, 10},
        {11, "glorplet_yellow.png", 24, 24, 10}, {12, "glorplet_blue.png", 24, 24, 10},
        {13, "glorplet_green.png", 24, 24, 10}, {300, "varnshot.png", 16, 16, 6},
        {301, "slug_poo.png", 16, 7, 2},
    };
    for (const auto& c : sheets) {
        SCOPED_TRACE(c.file);
        // Checked on disk first: a missing picture would end the program.
        platform::PixelBuffer px;
        ASSERT_TRUE(platform::LoadPng(std::string("Data/Graphics/Actors/") + c.file, px));
        EXPECT_EQ(px.Width(), c.w * c.cells);
        EXPECT_EQ(px.Height(), c.h);
        auto obj = std::dynamic_pointer_cast<TVisibleObject>(CreateObjectByClassID(c.id));
        ASSERT_TRUE(obj);
        obj->Init(nullptr, nullptr, nullptr, res_, nullptr);
        obj->LoadSprites();
        ASSERT_TRUE(obj->Pic);
        EXPECT_EQ(obj->Pic->Frames(), c.cells);
        EXPECT_EQ(obj->PicW, c.w);
        EXPECT_EQ(obj->PicH, c.h);
        // Every cell holds a figure.
        for (int i = 0; i < c.cells; ++i) {
            bool painted = false;
            for (int y = 0; y < c.h && !painted; ++y)
                for (int x = 0; x < c.w && !painted; ++x) painted = (px.GetPixel(i * c.w + x, y) >> 24) != 0;
            EXPECT_TRUE(painted) << "cell " << i;
        }
    }
}

TEST_F(SampleCreaturesTest, CreaturesFindTheirSounds) {
    EXPECT_TRUE(WithSounds<TSlug>()->PooSound);
    auto shroom = WithSounds<TMadMushroom>();
    EXPECT_TRUE(shroom->JumpSound);
    EXPECT_TRUE(shroom->JumpHighSound);
    EXPECT_NE(shroom->JumpSound, shroom->JumpHighSound);
    EXPECT_TRUE(WithSounds<TVarnShot>()->DieSound);
    // The hero variant loads its jump and fall sounds only.
    auto bexel = WithSounds<TBexel>();
    EXPECT_TRUE(bexel->JumpSound);
    EXPECT_TRUE(bexel->FallSound);
    for (const platform::Sound* s : {&bexel->HitCeilingSound, &bexel->ShootSound, &bexel->PogoSound, &bexel->NoAmmoSound,
                                     &bexel->GetBonusSound, &bexel->GetAmmoSound, &bexel->GetLifeSound, &bexel->DieSound,
                                     &bexel->GetDropSound, &bexel->UseGemSound})
        EXPECT_FALSE(*s);
}
