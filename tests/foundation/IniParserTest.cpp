/*
 * Tests reading, converting and saving INI text with TIniParser, from small syntax cases up to
 * files at the size limits. Most tests pass text through Load, which writes a file and parses it,
 * then query the getters or compare the bytes that Saved gets back from a second file. Others
 * start from Init or an untouched parser and fill it with the setters. The last part feeds the
 * parser from streams, where it must enforce its limits with or without a known size.
 */
#include "TestUtil.h"

#include "foundation/IniParser.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

class IniParserTest : public TempDirTest {
protected:
    // The result of LoadIniFile is dropped here, so a test that cares whether loading succeeded
    // has to call it directly.
    TIniParser Load(const std::string& text) {
        WriteFile("test.ini", text);
        TIniParser ini;
        ini.LoadIniFile("test.ini");
        return ini;
    }
    std::string Saved(TIniParser& ini) {
        EXPECT_TRUE(ini.SaveIniFile("out.ini"));
        return ReadFile("out.ini");
    }
};

TEST_F(IniParserTest, NamesIgnoreCaseAndValuesKeepEqualsAndSemicolons) {
    // A line splits at its first equals sign and both halves are trimmed, so "key  =  a = b"
    // yields "a = b". A line that starts with the sign is stored under an empty key.
    TIniParser ini = Load("[Sound]\nmusic_volume=0.5\r\n  key  =  a = b  \n=x\nnote = 12 ; note\nempty =\n");
    EXPECT_FLOAT_EQ(ini.GetFloat("sound", "MUSIC_VOLUME", 0), 0.5f);
    EXPECT_FLOAT_EQ(ini.GetFloat("SOUND", "Music_Volume", 0), 0.5f);
    EXPECT_EQ(ini.GetString("sound", "key", "?"), "a = b");
    EXPECT_EQ(ini.GetString("sound", "", "?"), "x");
    EXPECT_EQ(ini.GetString("sound", "note", "?"), "12 ; note");
    // Number reading stops at the first character that does not fit, so the trailing "; note" does
    // no harm here although it belongs to the string.
    EXPECT_EQ(ini.GetInt("sound", "note", -1), 12);
    EXPECT_EQ(ini.GetString("sound", "empty", "?"), "");
    // An empty value counts as present for GetString, but the numeric getters treat it like a
    // missing key and return the default.
    EXPECT_EQ(ini.GetInt("sound", "empty", 7), 7);
    EXPECT_FLOAT_EQ(ini.GetFloat("sound", "empty", 1.5f), 1.5f);
    EXPECT_DOUBLE_EQ(ini.GetDouble("sound", "empty", 2.5), 2.5);
    EXPECT_EQ(ini.GetInt("sound", "missing", 9), 9);
}

TEST_F(IniParserTest, IgnoredLinesAndSectionHeaders) {
    // The header "[game" loses its last character even though that is no bracket, so its section
    // is "gam". Keys before the first header or under "[]" are dropped.
    TIniParser ini = Load("before=1\n[a]\n; x=comment\nno equals here\n[game\nk=v\n[]\nlost=1\n[ b ]\nlast=yes");
    EXPECT_EQ(ini.SectionExists("a"), 0);  // only a comment and a line without "="
    EXPECT_EQ(ini.GetString("gam", "k", "?"), "v");
    EXPECT_EQ(ini.GetString("b", "last", "?"), "yes");  // file ends without a line feed
    EXPECT_EQ(ini.GetString("", "lost", "?"), "?");
    EXPECT_EQ(ini.GetString("", "before", "?"), "?");
    TIniParser empty = Load("x=1\nnothing\n");
    EXPECT_TRUE(empty.IniTable->List.empty());
}

TEST_F(IniParserTest, MergedSectionsAreSavedInFirstOrderWithPaddedKeys) {
    TIniParser ini = Load("[a]\nx=1\n[b]\ny=2\n[a]\nx=3\nz=4\n[c]\nshort=1\nmuch_longer=2\n");
    // Names are saved in upper case, and keys are padded to the longest one in their own section:
    // SHORT gets six extra spaces to match the eleven letters of MUCH_LONGER, while sections A and
    // B need none.
    EXPECT_EQ(Saved(ini), "[A]\r\nX = 3\r\nZ = 4\r\n\r\n[B]\r\nY = 2\r\n\r\n[C]\r\nSHORT       = 1\r\nMUCH_LONGER = 2\r\n\r\n");
}

TEST_F(IniParserTest, NumbersAreWrittenInTheirFixedForms) {
    TIniParser ini;
    ini.Init();
    // Floats are written with nine significant digits and doubles with seventeen, enough to read
    // the same value back. The number of decimals therefore shrinks as the value grows: 1.00000000
    // but 100.000000.
    ini.SetFloat("s", "a", 0.2f);
    ini.SetFloat("s", "b", 1.0f);
    ini.SetFloat("s", "c", 100.0f);
    ini.SetDouble("s", "d", 0.5);
    ini.SetInt("s", "e", -5);
    ini.SetLong("s", "f", 1234567890123LL);
    EXPECT_EQ(Saved(ini),
              "[S]\r\nA = 0.200000003\r\nB = 1.00000000\r\nC = 100.000000\r\nD = 0.50000000000000000\r\nE = -5\r\nF = "
              "1234567890123\r\n\r\n");
}

TEST(IniConversion, IntegersAndReals) {
    struct Case {
        const char* text;
        int64_t value;
    };
    // "$" marks hexadecimal and "%" binary, after an optional sign. Reading ends at the first
    // digit that is invalid in that base: "%102" gives binary 10, which is 2, and "0x10" stops
    // after the 0.
    for (Case c : {Case{"$FF", 255}, {"%101", 5}, {"12abc", 12}, {"abc", 0}, {"  -42", -42}, {"+7", 7}, {"-$10", -16},
                   {"0x10", 0}, {"%102", 2}, {"$fG", 15}, {"\t\n 3", 3}, {"", 0}, {"-", 0}})
        EXPECT_EQ(IniToInteger(c.text), c.value) << c.text;
    TIniParser ini;
    ini.Init();
    // 4294967297 is 2^32 + 1, so the low 32 bits hold 1 while the 64-bit getter returns it whole.
    ini.SetString("s", "big", "4294967297");  // wraps at 32 bits
    EXPECT_EQ(ini.GetInt("s", "big", 0), 1);
    EXPECT_EQ(ini.GetLong("s", "big", 0), 4294967297LL);
    EXPECT_DOUBLE_EQ(IniToReal(" 1.5e2x"), 150.0);
    EXPECT_DOUBLE_EQ(IniToReal("-.25"), -0.25);
    EXPECT_DOUBLE_EQ(IniToReal("3e"), 3.0);
    // Infinity and hexadecimal floats are forms that strtod would accept; here they must read as
    // 0.
    EXPECT_DOUBLE_EQ(IniToReal("inf"), 0.0);
    EXPECT_DOUBLE_EQ(IniToReal("0x1p3"), 0.0);
    EXPECT_DOUBLE_EQ(IniToReal("."), 0.0);
}

TEST_F(IniParserTest, UnusedParserActsAsEmptyAndFailedSaveIsReported) {
    TIniParser ini;  // neither Init nor LoadIniFile
    EXPECT_EQ(ini.GetInt("a", "b", 3), 3);
    EXPECT_EQ(ini.SectionExists("a"), 0);
    ini.SetInt("a", "b", 4);
    EXPECT_EQ(ini.GetInt("a", "b", 3), 4);
    // The log file has to exist beforehand, since log lines are not written without one.
    WriteFile("log.txt", "");
    EXPECT_FALSE(ini.SaveIniFile("no/such/folder/x.ini"));
    EXPECT_NE(ReadFile("log.txt").find("no/such/folder/x.ini"), std::string::npos);
    TIniParser missing;
    missing.LoadIniFile("not-there.ini");
    EXPECT_EQ(missing.GetString("a", "b", "def"), "def");
}

TEST_F(IniParserTest, FailedSaveLeavesTheOldFileWhole) {
    const std::string old = "[GRAPHICS]\r\nWIDTH = 800\r\n\r\n";
    WriteFile("varn.ini", old);
    TIniParser ini;
    ini.Init();
    ini.SetString("graphics", "width", std::string(4096, '9'));
    // A file-size limit makes the write fail part-way, as a full disk would.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again afterwards. The value of
    // 4096 digits is far beyond these 64 bytes.
    small.rlim_cur = 64;
    // By default this signal ends the process; ignored, the write returns an error that the parser
    // can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later so that the limit and the signal handler are restored
    // before any other file is written.
    const bool ok = ini.SaveIniFile("varn.ini");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadFile("varn.ini"), old);
}

TEST_F(IniParserTest, EightBitTextSurvives) {
    TIniParser ini = Load("[keys]\nkeys[186]=\xDC\n");
    EXPECT_EQ(ini.GetString("KEYS", "KEYS[186]", ""), "\xDC");
    EXPECT_EQ(Saved(ini), "[KEYS]\r\nKEYS[186] = \xDC\r\n\r\n");
}

TEST_F(IniParserTest, LargeFilesReadWholeInFileOrder) {
    // 200,000 keys in two sections, lines of varying length so that they
    // straddle the reader's blocks; one key is given again later.
    constexpr int kKeys = 200000;
    std::string text = "[Text]\r\n";
    for (int i = 0; i < kKeys; ++i) {
        if (i == kKeys / 2) text += "[Numbers]\n";
        // Each value starts with i % 7 letters and ends with its number: key 9 holds "vv9". A line
        // that is cut or joined wrongly would show up as a wrong value.
        text += "key" + std::to_string(i) + " = " + std::string(static_cast<size_t>(i % 7), 'v') + std::to_string(i) + "\r\n";
    }
    text += "[text]\nKEY7 = again";  // no line end: still read
    TIniParser ini = Load(text);
    for (int i = 0; i < kKeys; ++i) {
        const char* section = i < kKeys / 2 ? "text" : "numbers";
        const std::string want = i == 7 ? "again" : std::string(static_cast<size_t>(i % 7), 'v') + std::to_string(i);
        ASSERT_EQ(ini.GetString(section, "key" + std::to_string(i), "-"), want) << i;
    }
    ASSERT_EQ(ini.IniTable->List.size(), 2u);
    const TStringTable& first = *ini.IniTable->List[0].Data;
    // Still 100,000 keys: the repeated KEY7 replaced a value and added no entry.
    ASSERT_EQ(first.List.size(), static_cast<size_t>(kKeys / 2));
    EXPECT_EQ(first.List[7].Key, "KEY7");  // its first place, its last value
    EXPECT_EQ(first.List[7].Value, "again");
    EXPECT_EQ(first.List.back().Key, "KEY" + std::to_string(kKeys / 2 - 1));
}

TEST_F(IniParserTest, LinesEndAtZeroBytesAndCarriageReturnsVanish) {
    const char text[] = "[a]\0x=1\r\ny=2\r3\n\0\0z=4";
    // The explicit length keeps the embedded zero bytes; building the string from the pointer
    // alone would stop after "[a]". The -1 drops the terminator of the literal.
    TIniParser ini = Load(std::string(text, sizeof text - 1));
    EXPECT_EQ(ini.GetString("a", "x", "-"), "1");
    EXPECT_EQ(ini.GetString("a", "y", "-"), "23");
    EXPECT_EQ(ini.GetString("a", "z", "-"), "4");
}

namespace {

// A stream that does not know its size (a pipe, a file that grows): the
// reader bounds what it reads as it goes.
class UnsizedStream final : public platform::Stream {
public:
    explicit UnsizedStream(std::string bytes) : bytes_(std::move(bytes)) {}
    // Returns 0 once the bytes are used up, which is how a reader notices the end without a size.
    size_t Read(void* buffer, size_t count) override {
        const size_t n = std::min(count, bytes_.size() - pos_);
        std::memcpy(buffer, bytes_.data() + pos_, n);
        pos_ += n;
        return n;
    }
    size_t Write(const void*, size_t) override { return 0; }
    int64_t Pos() const override { return int64_t(pos_); }
    int64_t Size() const override { return 0; }
    bool Seek(int64_t) override { return false; }

private:
    std::string bytes_;
    size_t pos_ = 0;
};

// Adds one section and one key for each number from "from" up to but not including "to", so the
// counts of both are to - from.
std::string OneKeySections(size_t from, size_t to) {
    std::string text;
    for (size_t i = from; i < to; ++i) text += "[s" + std::to_string(i) + "]\nk=1\n";
    return text;
}

} // namespace

// Millions of one-key sections took gigabytes: a file past what one INI
// file may hold is refused whole, one at every bound is read whole.
TEST_F(IniParserTest, FilesPastTheBoundsAreRefusedWhole) {
    std::string atBounds = OneKeySections(0, kIniMaxSections - 1) + "[last]\n";
    // The sections before "[last]" already hold kIniMaxSections - 1 keys, so counting on from
    // there to kIniMaxKeys brings the whole file exactly to the key limit. The limit covers the
    // file, not a single section.
    for (size_t i = kIniMaxSections - 1; i < kIniMaxKeys; ++i) atBounds += "k" + std::to_string(i) + "=\n";
    TIniParser ini = Load(atBounds);
    ASSERT_EQ(ini.IniTable->List.size(), kIniMaxSections);
    EXPECT_EQ(ini.IniTable->List.back().Data->List.size(), kIniMaxKeys - (kIniMaxSections - 1));
    EXPECT_EQ(ini.GetString("s7", "k", "-"), "1");

    WriteFile("log.txt", "");
    struct Case {
        const char* what;
        std::string text;
    };
    // Each text exceeds one bound by the smallest step. In the last row "[a]\nk=" takes 6 bytes,
    // the value fills up to kIniMaxBytes, and the line feed is the one byte too many.
    const Case refused[] = {
        {"one key more", atBounds + "one_more=1\n"},
        {"one section more", OneKeySections(0, kIniMaxSections + 1)},
        {"one byte more", "[a]\nk=" + std::string(kIniMaxBytes - 6, 'x') + "\n"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        WriteFile("test.ini", c.text);
        TIniParser big;
        EXPECT_FALSE(big.LoadIniFile("test.ini"));
        EXPECT_TRUE(big.IniTable->List.empty());
        EXPECT_EQ(big.GetString("s7", "k", "-"), "-");
    }
    EXPECT_NE(ReadFile("log.txt").find("INI-Datei \"test.ini\" ist zu gro\xDF"), std::string::npos);

    // The same text without the line feed is exactly kIniMaxBytes long and must load.
    const std::string full = "[a]\nk=" + std::string(kIniMaxBytes - 6, 'x');
    TIniParser ini2;
    EXPECT_TRUE(ini2.LoadIniFile(*platform::MemoryStream(full)));
    EXPECT_EQ(ini2.GetString("a", "k", "").size(), kIniMaxBytes - 6);
    UnsizedStream unsized(full + "\n");
    EXPECT_FALSE(ini2.LoadIniFile(unsized));
    // ini2 held a key from the load before; a refused load leaves the parser empty, not with its
    // old contents.
    EXPECT_TRUE(ini2.IniTable->List.empty());
}
