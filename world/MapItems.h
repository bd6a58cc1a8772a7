#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <map>

class TIniParser;

// One numbered map item of "Data/game.ini": what a level placement with
// that number creates, on which skill levels, facing where, and how the map
// editor shows it.
class TMapItem {
public:
    virtual ~TMapItem() = default;
    int32_t Number = 0;
    // Cell of the map editor's object sheet.
    int32_t ImageIndex = 0;
    // Class id of the object created; 0 creates nothing.
    int32_t ACID = 0;
    // Bit 0 easy, bit 1 normal, bit 2 hard.
    uint8_t Skill = 0;
    int32_t RawData = 0;
    // 0 left, 1 right.
    int32_t Direction = 0;
};

using TMapItemPtr = std::shared_ptr<TMapItem>;

// Highest map item number: item numbers are info-layer values with top byte 0.
constexpr int32_t MAPITEM_MAX = 0xFFFFFF;

// The map items by number. Item 0 is never valid.
class TMapItemDictionary {
public:
    virtual ~TMapItemDictionary() = default;

    // By item number; numbers without an item have no entry. Kept sparse:
    // "max item" may be as high as MAPITEM_MAX while a game uses a few.
    std::map<int32_t, TMapItemPtr> Items;
    int32_t MaxItem = 0;

    // Reads the section "map items" and every "map item <n>" of "Data/game.ini".
    virtual int LoadDictionary();
    virtual uint8_t ItemExists(int item);
    virtual int GetImageIndex(int item);
    virtual int GetACID(int item);
    virtual uint8_t GetSkill(int item);
    virtual int GetRawData(int item);
    virtual int GetDirection(int item);
    // 1 when every bit of skill is set in the item's mask.
    virtual uint8_t ItemAcceptsSkill(int item, uint8_t skill);

    // The reader under LoadDictionary, from any loaded INI table.
    int ReadDictionary(TIniParser& ini);
    // The item of a valid number, else null.
    TMapItem* GetItem(int item) const;
};

using TMapItemDictionaryPtr = std::shared_ptr<TMapItemDictionary>;

void MapItemsModuleInit();
