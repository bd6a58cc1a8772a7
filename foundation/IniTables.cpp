/*
 * Lookups go through a hash index into the ordered entry list, and a write either replaces a value
 * in place or appends an entry. A read of a missing section or key gives the caller's default and
 * adds nothing.
 */
#include "foundation/IniTables.h"

std::string TStringTable::GetValue(const std::string& key, const std::string& def) const {
    auto it = index_.find(key);
    return it == index_.end() ? def : List[it->second].Value;
}

void TStringTable::AddItem(const std::string& key, const std::string& value) {
    // List.size() is the new entry's position only because it is taken before the push_back.
    auto [it, added] = index_.try_emplace(key, List.size());
    if (added) List.push_back({key, value});
    else List[it->second].Value = value;
}

int TStringTable::KeyExists(const std::string& key) const { return index_.count(key) ? 1 : 0; }

std::string TIniTable::GetIniValue(const std::string& section, const std::string& key, const std::string& def) const {
    std::shared_ptr<TStringTable> table = GetItem(section);
    return table ? table->GetValue(key, def) : def;
}

void TIniTable::SetIniValue(const std::string& section, const std::string& key, const std::string& value) {
    std::shared_ptr<TStringTable> table = GetItem(section);
    if (!table) {
        table = TStringTable::Create();
        AddItem(section, table);
    }
    table->AddItem(key, value);
}
