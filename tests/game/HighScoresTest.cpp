#include "TestUtil.h"

#include "game/HighScores.h"

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <sys/resource.h>
#include <vector>

namespace {

struct Row {
    std::string name;
    int32_t score;
    int32_t info;
};

// The file as its format describes it, built by hand so that the writer is
// checked against the layout and not against itself.
std::string ScoresFile(const std::vector<Row>& rows, uint32_t sum) {
    std::string bytes;
    for (const Row& r : rows) bytes += Int32(static_cast<uint32_t>(r.name.size())) + r.name + Int32(r.score) + Int32(r.info);
    return bytes + Int32(sum);
}

std::string ScoresFile(const std::vector<Row>& rows) {
    uint32_t sum = 0;
    for (const Row& r : rows) sum += static_cast<uint32_t>(r.score);
    return ScoresFile(rows, sum);
}

const std::vector<Row> kRows = {{"Ann", 9000, 0},  {"Bob", 8000, 1}, {"", 8000, 0},   {"Dora", 5000, 0},
                                {"Eve", 4000, 0}, {"F", 3000, 7},   {"Gus", 2000, 0}, {"Hal", 1000, -1}};

std::vector<int32_t> Scores(const THighScoreList& l) {
    std::vector<int32_t> out;
    for (const THighScoreEntry& e : l.Entries) out.push_back(e.Score);
    return out;
}

std::vector<std::string> Names(const THighScoreList& l) {
    std::vector<std::string> out;
    for (const THighScoreEntry& e : l.Entries) out.push_back(e.Name);
    return out;
}

THighScoreList Table(const std::vector<Row>& rows) {
    THighScoreList l;
    for (const Row& r : rows) {
        THighScoreEntry e;
        e.Name = r.name;
        e.Score = r.score;
        e.Info = r.info;
        l.Entries.push_back(e);
    }
    return l;
}

void ExpectDefaults(const THighScoreList& l) {
    THighScoreList d;
    d.LoadDefaults();
    EXPECT_EQ(Names(l), Names(d));
    EXPECT_EQ(Scores(l), std::vector<int32_t>(8, 10000));
}

} // namespace

using HighScoresTest = TempDirTest;

TEST(HighScores, DefaultTableHasEightRowsOfTenThousand) {
    THighScoreList l;
    EXPECT_TRUE(l.Entries.empty());
    EXPECT_EQ(l.LoadDefaults(), 0);
    ASSERT_EQ(l.Entries.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(l.Entries[i].Score, 10000) << i;
        EXPECT_EQ(l.Entries[i].Info, 0) << i;
        EXPECT_EQ(l.Entries[i].Name.empty(), i == 1 || i == 7) << i;
    }
    EXPECT_EQ(l.IsHighScore(10000), 0);
    EXPECT_EQ(l.IsHighScore(10001), 1);
}

TEST(HighScores, InsertGoesBelowEqualScoresAtEveryRank) {
    // Scores 9000 8000 8000 5000 4000 3000 2000 1000.
    struct Case { int32_t score; int row; };
    for (Case c : {Case{20000, 0}, Case{9001, 0}, Case{9000, 1}, Case{8500, 1}, Case{8000, 3}, Case{5001, 3},
                   Case{5000, 4}, Case{3500, 5}, Case{3000, 6}, Case{2000, 7}, Case{1001, 7}}) {
        THighScoreList l = Table(kRows);
        ASSERT_EQ(l.IsHighScore(c.score), 1) << c.score;
        EXPECT_EQ(l.Insert("New", c.score, 0), c.row) << c.score;
        ASSERT_EQ(l.Entries.size(), 8u);
        // The rows above stay, the new one follows, the rest move down one
        // and the old last row is gone.
        for (int i = 0; i < 8; ++i) {
            const THighScoreEntry& e = l.Entries[static_cast<size_t>(i)];
            const Row& want = i < c.row ? kRows[static_cast<size_t>(i)] : kRows[static_cast<size_t>(i - 1)];
            if (i == c.row) {
                EXPECT_EQ(e.Name, "New");
                EXPECT_EQ(e.Score, c.score);
                continue;
            }
            EXPECT_EQ(e.Name, want.name) << c.score << " row " << i;
            EXPECT_EQ(e.Score, want.score) << c.score << " row " << i;
            EXPECT_EQ(e.Info, want.info) << c.score << " row " << i;
        }
    }
}

TEST(HighScores, InsertIntoDefaultsAndScoresThatDoNotMakeTheTable) {
    THighScoreList l;
    l.LoadDefaults();
    std::vector<std::string> before = Names(l);
    EXPECT_EQ(l.Insert("Top", 15000, 0), 0);
    std::vector<std::string> want = {"Top"};
    want.insert(want.end(), before.begin(), before.begin() + 7);
    EXPECT_EQ(Names(l), want);

    // Row 7 now holds 10000: 10001 goes below the 15000 and nothing else.
    EXPECT_EQ(l.Insert("Next", 10001, 0), 1);
    EXPECT_EQ(l.Insert("Third", 10001, 0), 2);

    // A score that does not beat row 7 leaves the table as it is.
    THighScoreList full = Table(kRows);
    EXPECT_EQ(full.IsHighScore(1000), 0);
    EXPECT_EQ(full.Insert("Low", 1000, 0), -1);
    EXPECT_EQ(full.Insert("Lower", -5, 0), -1);
    EXPECT_EQ(Scores(full), Scores(Table(kRows)));

    EXPECT_EQ(full.SetName("Renamed", 3), 0);
    EXPECT_EQ(full.Entries[3].Name, "Renamed");
    full.SetName("x", 8);
    full.SetName("x", -1);
    EXPECT_EQ(Names(full)[7], "Hal");
}

TEST_F(HighScoresTest, FileRoundTripsByteForByte) {
    THighScoreList l = Table(kRows);
    l.Entries[3].Name = std::string("J\xF6rg \xDF", 6);  // Latin-1 bytes stay bytes
    std::vector<Row> rows = kRows;
    rows[3].name = l.Entries[3].Name;

    ASSERT_EQ(l.SaveToFile(), 0);
    std::string bytes = ReadFile("scores.dat");
    EXPECT_EQ(bytes, ScoresFile(rows));

    THighScoreList back;
    EXPECT_EQ(back.LoadFromFile(), 0);
    EXPECT_EQ(Names(back), Names(l));
    EXPECT_EQ(Scores(back), Scores(l));
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(back.Entries[i].Info, kRows[i].info);
    ASSERT_EQ(back.SaveToFile(), 0);
    EXPECT_EQ(ReadFile("scores.dat"), bytes);
    // Loading does not touch the file.
    back.LoadFromFile();
    EXPECT_EQ(ReadFile("scores.dat"), bytes);
}

TEST_F(HighScoresTest, SumWrapsInThirtyTwoBitsOnBothSides) {
    std::vector<Row> rows(8, Row{"Max", INT32_MAX, 0});
    THighScoreList l = Table(rows);
    ASSERT_EQ(l.SaveToFile(), 0);
    EXPECT_EQ(ReadFile("scores.dat"), ScoresFile(rows, 8u * static_cast<uint32_t>(INT32_MAX)));
    THighScoreList back;
    back.LoadFromFile();
    EXPECT_EQ(Scores(back), std::vector<int32_t>(8, INT32_MAX));
}

TEST_F(HighScoresTest, MissingOrEmptyFile) {
    THighScoreList l;
    EXPECT_EQ(l.LoadFromFile(), 0);
    ExpectDefaults(l);

    // Everything past the end reads as 0 and "", and so does the sum.
    WriteFile("scores.dat", "");
    l.LoadFromFile();
    EXPECT_EQ(Names(l), std::vector<std::string>(8, ""));
    EXPECT_EQ(Scores(l), std::vector<int32_t>(8, 0));

    // A table that was never loaded is saved with eight rows all the same.
    THighScoreList unloaded;
    ASSERT_EQ(unloaded.SaveToFile(), 0);
    EXPECT_EQ(ReadFile("scores.dat"), ScoresFile(std::vector<Row>(8, Row{"", 0, 0})));
}

TEST_F(HighScoresTest, ChangedScoreOrSumGivesDefaults) {
    const std::string good = ScoresFile(kRows);
    // Offsets of every byte of every score, and of the sum.
    std::vector<size_t> offsets;
    size_t pos = 0;
    for (const Row& r : kRows) {
        pos += 4 + r.name.size();
        for (size_t b = 0; b < 4; ++b) offsets.push_back(pos + b);
        pos += 8;
    }
    for (size_t b = 0; b < 4; ++b) offsets.push_back(pos + b);
    ASSERT_EQ(pos + 4, good.size());

    for (size_t off : offsets) {
        for (uint8_t flip : {0x01, 0x80}) {
            std::string bad = good;
            bad[off] = static_cast<char>(bad[off] ^ flip);
            WriteFile("scores.dat", bad);
            THighScoreList l;
            l.LoadFromFile();
            ExpectDefaults(l);
            if (::testing::Test::HasFailure()) FAIL() << "byte " << off << " ^ " << int(flip);
        }
    }

    // A score changed together with its sum is accepted: the check covers
    // the scores only.
    std::vector<Row> rows = kRows;
    rows[7].score = 1234;
    WriteFile("scores.dat", ScoresFile(rows));
    THighScoreList l;
    l.LoadFromFile();
    EXPECT_EQ(l.Entries[7].Score, 1234);
}

TEST_F(HighScoresTest, TruncatedFilesAreJudgedByTheSum) {
    const std::string good = ScoresFile(kRows);
    // Row 0's length, "Ann" and its score end at byte 11.
    const size_t firstScoreEnd = 4 + 3 + 4;
    for (size_t cut = 1; cut < good.size(); ++cut) {
        WriteFile("scores.dat", good.substr(0, cut));
        THighScoreList l;
        EXPECT_EQ(l.LoadFromFile(), 0);
        if (cut < firstScoreEnd) {
            // No whole score was read: all scores and the sum read as 0,
            // which matches; row 0 keeps what of its name is there.
            std::vector<std::string> names(8, "");
            names[0] = cut > 4 ? std::string("Ann").substr(0, cut - 4) : "";
            EXPECT_EQ(Names(l), names);
            EXPECT_EQ(Scores(l), std::vector<int32_t>(8, 0));
        } else {
            ExpectDefaults(l);
        }
        if (::testing::Test::HasFailure()) FAIL() << "cut at " << cut;
    }
    // Bytes after the sum are not read.
    WriteFile("scores.dat", good + "trailing");
    THighScoreList l;
    l.LoadFromFile();
    EXPECT_EQ(Scores(l), Scores(Table(kRows)));
}

TEST_F(HighScoresTest, NameLengthsAreBounded) {
    // Lengths no saved table has: the file counts as damaged, and nothing
    // of that size is allocated.
    for (uint32_t len : {0x7FFFFFFFu, 0xFFFFFFFFu, 0x80000000u, 256u}) {
        std::string bytes = Int32(len) + std::string(300, 'A') + ScoresFile(kRows).substr(7);
        WriteFile("scores.dat", bytes);
        THighScoreList l;
        l.LoadFromFile();
        ExpectDefaults(l);
    }

    // A long typed name is kept up to the limit and goes through the file.
    THighScoreList l = Table(kRows);
    l.SetName(std::string(1000, 'n'), 2);
    EXPECT_EQ(l.Entries[2].Name, std::string(255, 'n'));
    EXPECT_EQ(l.Insert(std::string(300, 'm'), 99999, 0), 0);
    EXPECT_EQ(l.Entries[0].Name.size(), 255u);
    ASSERT_EQ(l.SaveToFile(), 0);
    THighScoreList back;
    back.LoadFromFile();
    EXPECT_EQ(Names(back), Names(l));
}

TEST_F(HighScoresTest, FailedSaveKeepsTheOldFile) {
    THighScoreList l = Table(kRows);
    ASSERT_EQ(l.SaveToFile(), 0);
    const std::string old = ReadFile("scores.dat");

    // A disk that fills up during the write (a file size limit holds for
    // root too).
    l.Insert("Lost", 50000, 0);
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit oldLimit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    rlimit small = oldLimit;
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    int result = l.SaveToFile();
    ::setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, -1);
    EXPECT_EQ(ReadFile("scores.dat"), old);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(".")) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1) << "temporary file left behind";

    THighScoreList back;
    back.LoadFromFile();
    EXPECT_EQ(Scores(back), Scores(Table(kRows)));

    // A folder where the file should be: nothing to load, nothing saved.
    std::filesystem::remove("scores.dat");
    std::filesystem::create_directory("scores.dat");
    back.LoadFromFile();
    ExpectDefaults(back);
    EXPECT_EQ(back.SaveToFile(), -1);
    EXPECT_TRUE(std::filesystem::is_directory("scores.dat"));
}
