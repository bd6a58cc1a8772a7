/*
 * Collects and animates the sample game's pick-up items in the scene of LevelSceneTest. Items are
 * made by class id through the object factory, prepared with the scene's references and put in its
 * list. PickUp then has to swap the item for a rising sprite and offer its sound to the bonus
 * channel, where a priority decides whether it is heard. The last tests drive Update alone and
 * follow the blink timer, also across a save and load.
 */
#include "LevelSceneUtil.h"

#include "world/Effects.h"
#include "world/Goodies.h"
#include "world/ObjectFactory.h"

namespace {

struct ItemCase {
    int id;
    int picW, picH, blockX, blockY;
    int pickUpFrame;
    uint8_t priority;  // of its sound on the bonus channel
};

const ItemCase kItems[] = {
    {30, 16, 16, 8, 16, 8, 0},   {39, 16, 16, 8, 16, 6, 255}, {31, 32, 25, 16, 25, 6, 255},
    {32, 16, 16, 8, 16, 0, 0},   {33, 16, 16, 8, 16, 1, 0},   {34, 16, 16, 8, 16, 2, 0},
    {35, 16, 16, 8, 16, 3, 0},   {36, 16, 16, 8, 16, 4, 0},   {37, 16, 16, 8, 16, 5, 0},
    {50, 16, 16, 8, 16, 9, 0},   {51, 16, 16, 8, 16, 9, 0},   {52, 16, 16, 8, 16, 9, 0},
    {53, 16, 16, 8, 16, 9, 0},
};

// Null when the id gives no object or one that is not a TGoodie. AddItem dereferences the result,
// so its ids must be those of goodies.
std::shared_ptr<TGoodie> MakeItem(int id) { return std::dynamic_pointer_cast<TGoodie>(CreateObjectByClassID(id)); }

} // namespace

class ItemsTest : public LevelSceneTest {
protected:
    std::shared_ptr<TGoodie> AddItem(int id, int x, int y) {
        std::shared_ptr<TGoodie> item = MakeItem(id);
        Prepare(*item, x, y);
        list->AddLast(item);
        return item;
    }
};

TEST_F(ItemsTest, EveryItemIsPickedUpWithItsPictureAndSound) {
    for (const ItemCase& c : kItems) {
        SCOPED_TRACE("class id " + std::to_string(c.id));
        // Each case needs an empty list and a silent channel: the last case's sprite would spoil
        // the count below, and the sound of id 31 at priority 255 would hold off that of id 32 at
        // 0.
        list->Clear();
        snd->StopAll();
        // A bystander at the front of the list shows that PickUp removes just the item and appends
        // the sprite behind what is left.
        auto other = Add<TStunnedStars>(0, 0);
        std::shared_ptr<TGoodie> item = AddItem(c.id, 120, 95);
        EXPECT_EQ(item->PicW, c.picW);
        EXPECT_EQ(item->PicH, c.picH);
        EXPECT_EQ(item->BlockX, c.blockX);
        EXPECT_EQ(item->BlockY, c.blockY);
        item->PickUpSound = LongSound();
        platform::Sound sound = item->PickUpSound;

        item->PickUp();
        // The item is gone and has let go of the level; its value rises from
        // where it stood, last in the list.
        EXPECT_FALSE(list->Contains(item.get()));
        EXPECT_FALSE(item->Map);
        EXPECT_FALSE(item->ObjectList);
        std::vector<TLevelObjectPtr> objs = list->Objects();
        ASSERT_EQ(objs.size(), 2u);
        EXPECT_EQ(objs[0], other);
        auto sprite = std::dynamic_pointer_cast<TPickUpSprite>(objs[1]);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->ClassID, 500);
        EXPECT_EQ(sprite->X, 120);
        EXPECT_EQ(sprite->Y, 95);
        EXPECT_EQ(sprite->PicNum, c.pickUpFrame);
        EXPECT_EQ(sprite->ObjectList, list);
        EXPECT_TRUE(BonusPlays(sound));
        EXPECT_EQ(snd->BonusPriority, c.priority);
    }
}

TEST_F(ItemsTest, BonusChannelPriorities) {
    auto score1 = AddItem(32, 40, 95);
    auto score2 = AddItem(35, 60, 95);
    auto ammo = AddItem(30, 80, 95);
    auto life = AddItem(39, 100, 95);
    auto keg = AddItem(31, 120, 95);
    auto gem = AddItem(50, 140, 95);
    // Every item gets a sound object of its own, so BonusPlays can tell which of them holds the
    // channel.
    for (auto& i : {score1, score2, ammo, life, keg, gem}) i->PickUpSound = LongSound();

    // A second score item interrupts the first one's sound (0 against 0).
    score1->PickUp();
    EXPECT_TRUE(BonusPlays(score1->PickUpSound));
    score2->PickUp();
    EXPECT_TRUE(BonusPlays(score2->PickUpSound));
    // An extra life is always heard; while it plays, ammunition, score and
    // gems are refused.
    life->PickUp();
    EXPECT_TRUE(BonusPlays(life->PickUpSound));
    ammo->PickUp();
    gem->PickUp();
    EXPECT_TRUE(BonusPlays(life->PickUpSound));
    // The keg also has priority 255, and an equal priority is enough to take over the channel from
    // the life.
    keg->PickUp();
    EXPECT_TRUE(BonusPlays(keg->PickUpSound));
    // All were collected all the same.
    EXPECT_EQ(All<TGoodie>().size(), 0u);
    // One sprite for each item, those with a refused sound included.
    EXPECT_EQ(All<TPickUpSprite>().size(), 6u);
}

TEST_F(ItemsTest, ItemsBlinkThirtyFramesPerPicture) {
    auto item = AddItem(33, 40, 95);
    std::vector<int> frames;
    for (int i = 0; i < 120; ++i) {
        item->Update();
        frames.push_back(item->GetImageIndex());
    }
    // Timer 1..29 frame 0, 30..59 frame 1, then round again.
    for (int i = 0; i < 120; ++i) {
        // Update 30 (i = 29) is the first with frame 1; update 60 wraps the timer to 0 and shows
        // frame 0 again.
        int timer = (i + 1) % 60;
        EXPECT_EQ(frames[i], timer < 30 ? 0 : 1) << "update " << i + 1;
    }
    EXPECT_EQ(item->Timer, 0);
}

TEST_F(ItemsTest, ALoadedItemBlinksOnFromItsSavedState) {
    auto saved = AddItem(36, 40, 95);
    // 45 updates stop in the middle of the second picture, so a load that reset Timer or PicNum
    // would show.
    for (int i = 0; i < 45; ++i) saved->Update();
    EXPECT_EQ(saved->PicNum, 1);
    std::string bytes = StateBytes(*saved);
    EXPECT_EQ(static_cast<int>(bytes.size()), PHYSICSOBJECT_STATE_SIZE);

    auto s = platform::MemoryStream(bytes);
    auto loaded = std::dynamic_pointer_cast<TGoodie>(CreateObjectFromStream(*s));
    ASSERT_TRUE(loaded);
    // Prepare overwrites the position, so the loaded one is handed back in. Timer and PicNum must
    // come through it unchanged.
    Prepare(*loaded, loaded->X, loaded->Y);
    EXPECT_EQ(loaded->Timer, 45);
    EXPECT_EQ(loaded->PicNum, 1);
    // Timer runs from 46 to 59 here, the rest of picture 1.
    for (int i = 0; i < 14; ++i) {
        loaded->Update();
        EXPECT_EQ(loaded->PicNum, 1);
    }
    loaded->Update();  // Timer back to 0
    EXPECT_EQ(loaded->Timer, 0);
    EXPECT_EQ(loaded->PicNum, 0);
}
