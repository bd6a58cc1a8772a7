#pragma once

#include "platform/Stream.h"

#include <cstdint>
#include <string>
#include <vector>

// One row of the high-score table.
class THighScoreEntry {
public:
    virtual ~THighScoreEntry() = default;

    std::string Name;
    int32_t Score = 0;
    int32_t Info = 0;  // spare; stored in the file, shown nowhere
};

// "scores.dat" in the program's folder.
inline constexpr const char* HS_FILE = "scores.dat";
// Longest name the table keeps and the file may hold; longer names are cut
// when set, and a file claiming a longer one is taken as damaged.
constexpr int32_t HS_MAX_NAME_LENGTH = 255;
// Score of every row of the default table.
constexpr int32_t HS_DEFAULT_SCORE = 10000;

// The eight best scores, best first. The file holds the eight rows (string
// Name, int32 Score, int32 Info) and then the wrapping int32 sum of the
// scores, which a loaded file must match.
class THighScoreList {
public:
    static constexpr int MaxEntries = 8;

    virtual ~THighScoreList() = default;

    std::vector<THighScoreEntry> Entries;  // empty until loaded, then eight rows

    // 1 when score beats row 7 (strictly), else 0.
    virtual int IsHighScore(int32_t score);
    // Puts the row in below every row with an equal or higher score and
    // returns its index; the last row drops out. -1, with the table
    // unchanged, for a score that does not make the table.
    virtual int Insert(const std::string& name, int32_t score, int32_t info);
    // Renames a row; rows outside the table are ignored. Returns 0.
    virtual int SetName(const std::string& name, int row);
    // Eight rows of HS_DEFAULT_SCORE. Returns 0.
    virtual int LoadDefaults();
    // Reads HS_FILE; the default table when it is missing or damaged.
    // Returns 0.
    virtual int LoadFromFile();
    // The table from the bytes of a score file; the default table when they
    // are damaged.
    int ReadScores(platform::Stream& s);
    // Writes HS_FILE through a temporary file; 0 when written, -1 when it
    // could not be (the file that was there stays intact).
    virtual int SaveToFile();
};
