#include "foundation/IniTables.h"

std::string TStringTable::GetValue(const std::string& key, const std::string& def) const {
    const std::string* value = Find(key);
    return value ? *value : def;
}

void TStringTable::AddItem(std::string key, std::string value) {
    const size_t i = index_.Find<&TStringTableEntry::Key>(List, key);
    if (i != TNameIndex::npos) {
        List[i].Value = std::move(value);
        return;
    }
    // Room for a usual section at once, not four steps of growing.
    if (List.empty()) List.reserve(8);
    List.push_back({std::move(key), std::move(value)});
    index_.Appended<&TStringTableEntry::Key>(List);
}

int TStringTable::KeyExists(const std::string& key) const { return Find(key) ? 1 : 0; }

const std::string* TStringTable::Find(const std::string& key) const {
    const size_t i = index_.Find<&TStringTableEntry::Key>(List, key);
    return i == TNameIndex::npos ? nullptr : &List[i].Value;
}

std::string TIniTable::GetIniValue(const std::string& section, const std::string& key, const std::string& def) const {
    const std::string* value = FindIniValue(section, key);
    return value ? *value : def;
}

void TIniTable::SetIniValue(const std::string& section, const std::string& key, const std::string& value) {
    Section(section).AddItem(key, value);
}

TStringTable& TIniTable::Section(const std::string& section) {
    if (TStringTable* table = Find(section)) return *table;
    std::shared_ptr<TStringTable> table = TStringTable::Create();
    AddItem(section, table);
    return *table;
}

const std::string* TIniTable::FindIniValue(const std::string& section, const std::string& key) const {
    const TStringTable* table = Find(section);
    return table ? table->Find(key) : nullptr;
}
