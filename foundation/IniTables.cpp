#include "foundation/IniTables.h"

std::string TStringTable::GetValue(const std::string& key, const std::string& def) const {
    for (const TStringTableEntry& e : List)
        if (e.Key == key) return e.Value;
    return def;
}

void TStringTable::AddItem(const std::string& key, const std::string& value) {
    for (TStringTableEntry& e : List) {
        if (e.Key == key) {
            e.Value = value;
            return;
        }
    }
    List.push_back({key, value});
}

int TStringTable::KeyExists(const std::string& key) const {
    for (const TStringTableEntry& e : List)
        if (e.Key == key) return 1;
    return 0;
}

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
