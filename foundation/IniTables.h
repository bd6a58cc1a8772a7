#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Ordered lookup tables: entries keep the place at which their name was
// first added. Names compare exactly; the INI parser upper-cases them.
// A hash index beside the ordered entries keeps every lookup constant in
// time, so a file with many keys reads in linear time. Entries are only
// ever added through AddItem (List is for reading), so the index stays true.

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
        auto it = index_.find(name);
        return it == index_.end() ? nullptr : List[it->second].Data;
    }
    void AddItem(const std::string& name, std::shared_ptr<T> data) {
        auto [it, added] = index_.try_emplace(name, List.size());
        if (added) List.push_back({name, std::move(data)});
        else List[it->second].Data = std::move(data);
    }
    int KeyExists(const std::string& name) const { return index_.count(name) ? 1 : 0; }

    std::vector<Entry> List;

private:
    std::unordered_map<std::string, size_t> index_;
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

    std::vector<TStringTableEntry> List;

private:
    std::unordered_map<std::string, size_t> index_;
};

// One entry per section, holding the section's keys.
class TIniTable : public TKeyValueList<TStringTable> {
public:
    static std::shared_ptr<TIniTable> CreateTable() { return std::make_shared<TIniTable>(); }

    std::string GetIniValue(const std::string& section, const std::string& key, const std::string& def) const;
    void SetIniValue(const std::string& section, const std::string& key, const std::string& value);
};
