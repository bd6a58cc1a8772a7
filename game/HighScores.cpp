#include "game/HighScores.h"

#include "platform/Stream.h"

#include <algorithm>

namespace {

// The file's check: the scores summed with 32-bit wrap-around.
int32_t WrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

std::string CutName(const std::string& name) { return name.substr(0, HS_MAX_NAME_LENGTH); }

// A name from the file: past the end it is "" (the check decides), a length
// no saved table can have means the file is damaged.
bool ReadName(platform::Stream& s, std::string& out) {
    int32_t len = s.ReadInt();
    if (len < 0 || len > HS_MAX_NAME_LENGTH) return false;
    out = s.ReadBytes(static_cast<size_t>(len));
    return true;
}

} // namespace

int THighScoreList::IsHighScore(int32_t score) {
    // A table not yet filled has room for any score.
    if (Entries.size() < MaxEntries) return 1;
    return score > Entries[MaxEntries - 1].Score ? 1 : 0;
}

int THighScoreList::Insert(const std::string& name, int32_t score, int32_t info) {
    size_t count = std::min<size_t>(Entries.size(), MaxEntries);
    size_t row = 0;
    while (row < count && Entries[row].Score >= score) ++row;
    if (row >= MaxEntries) return -1;

    THighScoreEntry entry;
    entry.Name = CutName(name);
    entry.Score = score;
    entry.Info = info;

    std::vector<THighScoreEntry> table(Entries.begin(), Entries.begin() + static_cast<ptrdiff_t>(row));
    table.push_back(entry);
    for (size_t i = row; i < count && table.size() < MaxEntries; ++i) table.push_back(Entries[i]);
    Entries = std::move(table);
    return static_cast<int>(row);
}

int THighScoreList::SetName(const std::string& name, int row) {
    if (row >= 0 && static_cast<size_t>(row) < Entries.size()) Entries[static_cast<size_t>(row)].Name = CutName(name);
    return 0;
}

int THighScoreList::LoadDefaults() {
    static const char* const names[MaxEntries] = {"Varn", "", "Glorp", "Slug", "Mushroom", "Clone", "Glorplet", ""};
    Entries.assign(MaxEntries, THighScoreEntry{});
    for (int i = 0; i < MaxEntries; ++i) {
        Entries[static_cast<size_t>(i)].Name = names[i];
        Entries[static_cast<size_t>(i)].Score = HS_DEFAULT_SCORE;
    }
    return 0;
}

int THighScoreList::LoadFromFile() {
    // Read only: loading never changes the file, and a write-protected table
    // still shows its scores.
    platform::StreamPtr s = platform::OpenStream(HS_FILE, platform::OpenMode::Read);
    return s ? ReadScores(*s) : LoadDefaults();
}

int THighScoreList::ReadScores(platform::Stream& s) {
    // Values past the end read as 0 and "", so a short file is judged by the
    // check like any other.
    std::vector<THighScoreEntry> table(MaxEntries);
    int32_t sum = 0;
    for (THighScoreEntry& e : table) {
        if (!ReadName(s, e.Name)) return LoadDefaults();
        e.Score = s.ReadInt();
        e.Info = s.ReadInt();
        sum = WrappingAdd(sum, e.Score);
    }
    if (s.ReadInt() != sum) return LoadDefaults();
    Entries = std::move(table);
    return 0;
}

int THighScoreList::SaveToFile() {
    platform::BufferStream out;
    int32_t sum = 0;
    // Rows a table never loaded lacks are written empty, so the file always
    // holds eight.
    for (size_t i = 0; i < MaxEntries; ++i) {
        THighScoreEntry e = i < Entries.size() ? Entries[i] : THighScoreEntry{};
        out.WriteString(CutName(e.Name));
        out.WriteInt(e.Score);
        out.WriteInt(e.Info);
        sum = WrappingAdd(sum, e.Score);
    }
    out.WriteInt(sum);
    return platform::WriteFileAtomic(HS_FILE, out.Bytes()) ? 0 : -1;
}
