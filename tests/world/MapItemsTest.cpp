/*
 * Checks how the map item dictionary is built from an ini and what its lookups answer. One test
 * reads Data/game.ini from disk, the others mostly fill a TIniParser in memory and pass it to
 * ReadDictionary. The highest item number bounds which sections count, and lookups of items that
 * do not exist answer 0.
 */
#include "WorldTestUtil.h"

#include "foundation/IniParser.h"
#include "world/MapItems.h"

class MapItemsTest : public WorldTest {};

TEST_F(MapItemsTest, ItemsComeFromTheirSectionsWithDefaults) {
    // Section names match in any letter case, and $ marks a hexadecimal number. Item 13 lies above
    // the maximum, and "012" is not taken for item 12, whose acid stays 0 below.
    WriteFile("Data/game.ini",
              "[map items]\nmax item = 12\n"
              "[map item 0]\nacid = 2\n"
              "[Map Item 3]\nimage index = 40\nacid = 7\nskill = 6\ndata = $01000005\ndirection = 1\n"
              "[map item 12]\nname = header only\n"
              "[map item 13]\nacid = 9\n"
              "[map item 012]\nacid = 9\n");
    TMapItemDictionary d;
    EXPECT_EQ(d.LoadDictionary(), 0);
    EXPECT_EQ(d.MaxItem, 12);
    EXPECT_EQ(d.ItemExists(0), 0);  // read, but never valid
    ASSERT_TRUE(d.Items.count(0));
    EXPECT_EQ(d.GetACID(0), 0);
    EXPECT_EQ(d.ItemExists(3), 1);
    EXPECT_EQ(d.GetImageIndex(3), 40);
    EXPECT_EQ(d.GetACID(3), 7);
    EXPECT_EQ(d.GetSkill(3), 6);
    EXPECT_EQ(d.GetRawData(3), 0x01000005);
    EXPECT_EQ(d.GetDirection(3), 1);
    EXPECT_EQ(d.ItemExists(12), 1);
    // A section without settings still makes the item exist: image index and raw data fall back to
    // the item's number, and skill to 255.
    EXPECT_EQ(d.GetImageIndex(12), 12);
    EXPECT_EQ(d.GetRawData(12), 12);
    EXPECT_EQ(d.GetACID(12), 0);
    EXPECT_EQ(d.GetSkill(12), 255);
    EXPECT_EQ(d.GetDirection(12), 0);
    // Item 4 is within the maximum but has no section. Its skill is 0, not the default 255, so it
    // accepts no skill.
    for (int item : {-1, 4, 13, 1000}) {
        EXPECT_EQ(d.ItemExists(item), 0) << item;
        EXPECT_EQ(d.GetImageIndex(item), 0) << item;
        EXPECT_EQ(d.GetSkill(item), 0) << item;
        EXPECT_EQ(d.ItemAcceptsSkill(item, 1), 0) << item;
    }
}

TEST_F(MapItemsTest, SkillMaskMustHoldEveryBitAsked) {
    TIniParser ini;
    ini.Init();
    ini.SetInt("map items", "max item", 2);
    ini.SetInt("map item 1", "skill", 6);
    ini.SetInt("map item 2", "skill", 3);
    TMapItemDictionary d;
    d.ReadDictionary(ini);
    EXPECT_EQ(d.ItemAcceptsSkill(1, 1), 0);
    EXPECT_EQ(d.ItemAcceptsSkill(1, 2), 1);
    EXPECT_EQ(d.ItemAcceptsSkill(1, 4), 1);
    // Mask 6 holds the bits 4 and 2. Asking for 3 needs 2 and 1, and one match of the two is not
    // enough.
    EXPECT_EQ(d.ItemAcceptsSkill(1, 3), 0);
    EXPECT_EQ(d.ItemAcceptsSkill(2, 3), 1);
    EXPECT_EQ(d.ItemAcceptsSkill(2, 4), 0);
}

TEST_F(MapItemsTest, MaxItemIsClampedAndMissingSectionGivesSlotZeroOnly) {
    TMapItemDictionary none;
    none.LoadDictionary();  // no game.ini at all
    EXPECT_EQ(none.MaxItem, 0);
    EXPECT_TRUE(none.Items.empty());
    EXPECT_EQ(none.ItemExists(1), 0);

    // Values are held between 0 and 0xFFFFFF (16777215), so 16777216 is one too many. $FFFFFFFF is
    // the bit pattern of -1 in 32 bits and ends at 0 like -5.
    for (auto [text, expected] : std::vector<std::pair<std::string, int32_t>>{
             {"2147483647", 0xFFFFFF}, {"-5", 0}, {"$FFFFFFFF", 0}, {"16777216", 0xFFFFFF}}) {
        TIniParser ini;
        ini.Init();
        ini.SetString("map items", "max item", text);
        // One section at the upper limit and one low one show that the clamped maximum decides
        // what is read: at 0 neither item counts.
        ini.SetInt("map item 16777215", "acid", 4);
        ini.SetInt("map item 7", "acid", 5);
        TMapItemDictionary d;
        d.ReadDictionary(ini);
        EXPECT_EQ(d.MaxItem, expected) << text;
        EXPECT_EQ(d.GetACID(16777215), expected == 0xFFFFFF ? 4 : 0) << text;
        EXPECT_EQ(d.GetACID(7), expected >= 7 ? 5 : 0) << text;
    }
}
