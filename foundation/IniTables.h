#pragma once

#include <list>
#include <memory>
#include <string>

// Ordered lookup tables: entries keep the place at which their name was
// first added. Names compare exactly; the INI parser upper-cases them.

template <typename T>
struct TListEntry {
    std::string Name;
    std::shared_ptr<T> Data;
};

template <typename T>
class TKeyValueList {
public:
    using Entry = TListEntry<T>;

    static std::shared_ptr<TKeyValueList> Create() { return std::make_shared<TKeyValueList>(); }

    std::shared_ptr<T> GetItem(const std::string& name) const {
        for (const Entry& e : List)
            if (e.Name == name) return e.Data;
        return nullptr;
    }
    void AddItem(const std::string& name, std::shared_ptr<T> data) {
        for (Entry& e : List) {
            if (e.Name == name) {
                e.Data = std::move(data);
                return;
            }
        }
        List.push_back({name, std::move(data)});
    }
    int KeyExists(const std::string& name) const {
        for (const Entry& e : List)
            if (e.Name == name) return 1;
        return 0;
    }

    std::list<Entry> List;
};

struct TStringTableEntry {
    std::string Key;
    std::string Value;
};

// The keys of one INI section.
class TStringTable {
public:
    static std::shared_ptr<TStringTable> Create() { return std::make_shared<TStringTable>(); }

    std::string GetValue(const std::string& key, const std::string& def) const;
    void AddItem(const std::string& key, const std::string& value);
    int KeyExists(const std::string& key) const;

    std::list<TStringTableEntry> List;
};

// One entry per section, holding the section's keys.
class TIniTable : public TKeyValueList<TStringTable> {
public:
    static std::shared_ptr<TIniTable> CreateTable() { return std::make_shared<TIniTable>(); }

    std::string GetIniValue(const std::string& section, const std::string& key, const std::string& def) const;
    void SetIniValue(const std::string& section, const std::string& key, const std::string& value);
};
