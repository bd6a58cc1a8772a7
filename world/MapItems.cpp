/*
 * Fills the item table from a parsed INI file and answers lookups on it. Reading takes two passes:
 * the first gathers the numbers of the sections that exist, the second builds one item per number,
 * with a default for each missing key. The per-item queries go through GetItem, so an unknown
 * number gives 0 instead of a failure.
 */
#include "world/MapItems.h"

#include "foundation/GlobalConsts.h"
#include "foundation/IniParser.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kSectionPrefix = "MAP ITEM ";

} // namespace

int TMapItemDictionary::ReadDictionary(TIniParser& ini) {
    // Item numbers are info-layer values with top byte 0.
    MaxItem = std::clamp(ini.GetInt("map items", "max item", 0), 0, MAPITEM_MAX);
    // Only the sections that exist are visited, so a huge "max item" costs
    // nothing beyond the items the file really holds.
    std::vector<int32_t> numbers;
    if (ini.IniTable) {
        for (const auto& section : ini.IniTable->List) {
            int32_t n = IniNameNumber(section.Name, kSectionPrefix);
            if (n >= 0 && n <= MaxItem) numbers.push_back(n);
        }
    }
    // A repeated read replaces the table instead of merging into it. Raw pointers handed out by
    // GetItem dangle afterwards unless someone else shares the item.
    Items.clear();
    for (int32_t n : numbers) {
        std::string section = kSectionPrefix + std::to_string(n);
        auto item = std::make_shared<TMapItem>();
        item->Number = n;
        // Image index and data fall back to the item's own number: section 40 without keys gets 40
        // for both.
        item->ImageIndex = ini.GetInt(section, "image index", n);
        item->ACID = ini.GetInt(section, "acid", 0);
        // Without the key all eight bits are set, so the item accepts every skill mask.
        item->Skill = static_cast<uint8_t>(ini.GetInt(section, "skill", 255));
        item->RawData = ini.GetInt(section, "data", n);
        item->Direction = ini.GetInt(section, "direction", 0);
        Items[n] = item;
    }
    return 0;
}

int TMapItemDictionary::LoadDictionary() {
    TIniParser ini;
    ini.LoadIniFile(kGameIniPath);
    return ReadDictionary(ini);
}

TMapItem* TMapItemDictionary::GetItem(int item) const {
    if (item < 1 || item > MaxItem) return nullptr;
    auto it = Items.find(item);
    return it == Items.end() ? nullptr : it->second.get();
}

uint8_t TMapItemDictionary::ItemExists(int item) { return GetItem(item) ? 1 : 0; }

int TMapItemDictionary::GetImageIndex(int item) {
    TMapItem* i = GetItem(item);
    return i ? i->ImageIndex : 0;
}

int TMapItemDictionary::GetACID(int item) {
    TMapItem* i = GetItem(item);
    return i ? i->ACID : 0;
}

uint8_t TMapItemDictionary::GetSkill(int item) {
    TMapItem* i = GetItem(item);
    return i ? i->Skill : 0;
}

int TMapItemDictionary::GetRawData(int item) {
    TMapItem* i = GetItem(item);
    return i ? i->RawData : 0;
}

int TMapItemDictionary::GetDirection(int item) {
    TMapItem* i = GetItem(item);
    return i ? i->Direction : 0;
}

uint8_t TMapItemDictionary::ItemAcceptsSkill(int item, uint8_t skill) {
    TMapItem* i = GetItem(item);
    // Skill 6 accepts masks 2, 4 and 6 but not 1 or 3; mask 0 is accepted by any existing item.
    return i && (i->Skill & skill) == skill ? 1 : 0;
}

void MapItemsModuleInit() {}
