#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Ordered lookup tables: entries keep the place at which their name was
// first added. Names compare exactly; the INI parser upper-cases them.
// Entries are only ever added through AddItem (List is for reading), so
// the name index beside them stays true.

// Where each name stands in an ordered list of entries. A short list is
// searched in place (an INI section mostly holds a handful of keys); from
// kHashedFrom entries on a hash index keeps every lookup constant in time,
// so a file with many keys reads in linear time.
class TNameIndex {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    template <auto Name, class Entries>
    size_t Find(const Entries& list, const std::string& name) const {
        if (positions_.empty()) {
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i].*Name == name) return i;
            return npos;
        }
        auto it = positions_.find(name);
        return it == positions_.end() ? npos : it->second;
    }
    // After an entry with a new name was appended to the list.
    template <auto Name, class Entries>
    void Appended(const Entries& list) {
        if (list.size() < kHashedFrom) return;
        if (positions_.empty()) {
            for (size_t i = 0; i < list.size(); ++i) positions_.emplace(list[i].*Name, i);
        } else {
            positions_.emplace(list.back().*Name, list.size() - 1);
        }
    }

private:
    static constexpr size_t kHashedFrom = 16;
    std::unordered_map<std::string, size_t> positions_;
};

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
        const size_t i = index_.Find<&Entry::Name>(List, name);
        return i == TNameIndex::npos ? nullptr : List[i].Data;
    }
    void AddItem(const std::string& name, std::shared_ptr<T> data) {
        const size_t i = index_.Find<&Entry::Name>(List, name);
        if (i != TNameIndex::npos) {
            List[i].Data = std::move(data);
            return;
        }
        List.push_back({name, std::move(data)});
        index_.Appended<&Entry::Name>(List);
    }
    int KeyExists(const std::string& name) const { return index_.Find<&Entry::Name>(List, name) != TNameIndex::npos ? 1 : 0; }
    // GetItem without sharing the object, for lookups that only read it.
    T* Find(const std::string& name) const {
        const size_t i = index_.Find<&Entry::Name>(List, name);
        return i == TNameIndex::npos ? nullptr : List[i].Data.get();
    }

    std::vector<Entry> List;

private:
    TNameIndex index_;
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
    void AddItem(std::string key, std::string value);
    int KeyExists(const std::string& key) const;
    // The stored value, nullptr when the key is missing.
    const std::string* Find(const std::string& key) const;

    std::vector<TStringTableEntry> List;

private:
    TNameIndex index_;
};

// One entry per section, holding the section's keys.
class TIniTable : public TKeyValueList<TStringTable> {
public:
    static std::shared_ptr<TIniTable> CreateTable() { return std::make_shared<TIniTable>(); }

    std::string GetIniValue(const std::string& section, const std::string& key, const std::string& def) const;
    void SetIniValue(const std::string& section, const std::string& key, const std::string& value);
    // The section's table, appended empty when there is none.
    TStringTable& Section(const std::string& section);
    // The stored value, nullptr when the section or the key is missing.
    const std::string* FindIniValue(const std::string& section, const std::string& key) const;
};
