#include "TestUtil.h"

#include "platform/Dialogs.h"
#include "platform/FileSystem.h"

#include <cstdlib>
#include <optional>
#include <sys/stat.h>

using namespace platform;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // The name is kept as a pointer, so it must outlive this object; string literals do.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv runs, because the pointer from getenv may go stale
        // once the environment changes.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    // A variable that did not exist before is removed again, since an empty value is not the same
    // as an absent one.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class FileRequestTest : public TempDirTest {
protected:
    // The tests install lambdas that capture locals of the test body by reference. Those locals
    // are gone by now, so both callbacks are dropped before anything else can call them.
    void TearDown() override {
        SetFileRequestHandler(nullptr);
        SetFileRequestFallback(nullptr);
        TempDirTest::TearDown();
    }
};

// If a shell ever evaluated this title, the two touch commands would leave the files pwned and
// pwned2 behind, which a later test looks for.
const char* kHostileTitle = "Open \"level\"; rm -rf ~ $(touch pwned) `touch pwned2` 'x' | cat";

} // namespace

TEST(FileFilterTest, GroupsAndExtensions) {
    auto g = ParseFileFilter("TileSet file:til; TileSet INI file:ini");
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0].description, "TileSet file");
    EXPECT_EQ(g[0].extensions, std::vector<std::string>{"til"});
    EXPECT_EQ(g[1].description, "TileSet INI file");
    EXPECT_EQ(g[1].extensions, std::vector<std::string>{"ini"});

    // Extensions may come with spaces, "*." or "." in front. The nothing between the two
    // semicolons and the group without extensions are both dropped, so two groups remain.
    g = ParseFileFilter("Pictures: png, *.bmp ,.jpg;All files:*;;Empty:");
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0].extensions, (std::vector<std::string>{"png", "bmp", "jpg"}));
    EXPECT_EQ(g[1].extensions, std::vector<std::string>{"*"});
    EXPECT_TRUE(ParseFileFilter("").empty());
}

TEST(FileFilterTest, ZenityArgumentVector) {
    std::string home = AbsolutePath("/tmp");
    // Patterns are listed in lower and upper case, so til gives "*.til *.TIL". The start folder
    // gets a closing slash, which makes zenity open it as a folder.
    auto args = ZenityFileArgs("Load TileSet", "TileSet file:til; TileSet INI file:ini", false, "/tmp");
    EXPECT_EQ(args, (std::vector<std::string>{"zenity", "--file-selection", "--title=Load TileSet",
                                              "--file-filter=TileSet file | *.til *.TIL",
                                              "--file-filter=TileSet INI file | *.ini *.INI", "--filename=/tmp/"}));

    // Quotes, semicolons and command substitutions stay one argument each,
    // exactly as written: nothing runs them through a shell. Saving asks
    // before it replaces a file.
    args = ZenityFileArgs(kHostileTitle, "All:*", true, "/");
    // The catch-all "*" gets no upper-case twin, and the root folder keeps its single slash.
    EXPECT_EQ(args, (std::vector<std::string>{"zenity", "--file-selection", std::string("--title=") + kHostileTitle,
                                              "--file-filter=All | *", "--save", "--confirm-overwrite",
                                              "--filename=/"}));

    // A relative or empty start folder is made absolute from the current one.
    args = ZenityFileArgs("t", "", false, "");
    EXPECT_EQ(args.back(), "--filename=" + CurrentDir() + "/");
    // An empty filter adds no argument: program, mode, title and start folder make four.
    EXPECT_EQ(args.size(), 4u);
}

TEST_F(FileRequestTest, ScriptedHandlerAnswersEveryRequest) {
    std::vector<std::string> seen;
    SetFileRequestHandler([&](const std::string& title, const std::string& filter, bool save, const std::string& dir) {
        seen.push_back(title + "|" + filter + "|" + (save ? "save" : "open") + "|" + dir);
        return seen.size() == 1 ? std::string("Data/Levels/Level1.map") : std::string();
    });
    // The handler's second answer is empty. It must count as a final answer and not pass the
    // request on to this fallback.
    SetFileRequestFallback([](auto&&...) { return std::string("fallback"); });
    EXPECT_EQ(RequestFile("Load", "Level:map", false, "Data/Levels"), "Data/Levels/Level1.map");
    EXPECT_EQ(RequestFile("Save", "Level:map", true, "Data"), "");
    EXPECT_EQ(seen, (std::vector<std::string>{"Load|Level:map|open|Data/Levels", "Save|Level:map|save|Data"}));
}

TEST_F(FileRequestTest, WithoutZenityTheFallbackAnswers) {
    ScopedEnv path("PATH", dir_);  // a folder without zenity
    // With a display set, the absent program is what leads to the fallback here.
    ScopedEnv display("DISPLAY", ":0");
    EXPECT_EQ(RequestFile("Load", "Level:map", false, "."), "");  // no fallback set
    std::string got;
    SetFileRequestFallback([&](const std::string& title, const std::string&, bool save, const std::string& dir) {
        got = title + "|" + (save ? "save" : "open") + "|" + dir;
        return std::string("picked.map");
    });
    EXPECT_EQ(RequestFile("Load", "Level:map", false, "Data"), "picked.map");
    EXPECT_EQ(got, "Load|open|Data");
}

TEST_F(FileRequestTest, WithoutDisplayZenityIsNotStarted) {
    // zenity without a display reports the same as a cancel; the in-program
    // dialog can still be shown.
    WriteFile("bin/zenity", "#!/bin/sh\ntouch \"$0.ran\"\necho /chosen\n");
    ::chmod("bin/zenity", 0755);
    ScopedEnv path("PATH", dir_ + "/bin");
    ScopedEnv display("DISPLAY", "");
    ScopedEnv wayland("WAYLAND_DISPLAY", "");
    SetFileRequestFallback([](auto&&...) { return std::string("fallback"); });
    EXPECT_EQ(RequestFile("Load", "", false, "."), "fallback");
    // The script would leave a file named after itself plus ".ran", so its absence shows that the
    // script never ran.
    EXPECT_EQ(GetFileType("bin/zenity.ran"), FileType::None);
}

TEST_F(FileRequestTest, ZenityGetsTheArgumentsLiterally) {
    // A stand-in zenity that records its arguments one per line and answers
    // with a path, or cancels when the title says so.
    WriteFile("bin/zenity",
              "#!/bin/sh\n"
              "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.txt\"\n"
              "case \"$2\" in *Cancel*) exit 1;; esac\n"
              "printf '/data/My Level;1.map\\n'\n");
    ASSERT_EQ(::chmod("bin/zenity", 0755), 0);
    // The system folders stay on PATH because the script itself calls dirname.
    ScopedEnv path("PATH", dir_ + "/bin:/usr/bin:/bin");
    ScopedEnv display("DISPLAY", ":0");
    SetFileRequestFallback([](auto&&...) { return std::string("fallback"); });

    // The line break that ends the script's output is cut off, while the space and the semicolon
    // in the path survive.
    EXPECT_EQ(RequestFile(kHostileTitle, "TileSet file:til; TileSet INI file:ini", true, dir_), "/data/My Level;1.map");
    std::string want = "--file-selection\n--title=" + std::string(kHostileTitle) +
                       "\n--file-filter=TileSet file | *.til *.TIL\n--file-filter=TileSet INI file | *.ini *.INI\n--save\n"
                       "--confirm-overwrite\n--filename=" + dir_ + "/\n";
    EXPECT_EQ(ReadFile("bin/args.txt"), want);
    EXPECT_EQ(GetFileType("pwned"), FileType::None);
    EXPECT_EQ(GetFileType("pwned2"), FileType::None);

    // The script's second argument is the title, so this one makes it exit with 1.
    EXPECT_EQ(RequestFile("Cancel me", "", false, dir_), "");  // cancelled, not the fallback
}

// A name saved without an extension gets the filter's, so that the tools
// find the file again; where a file of that name exists, the requester
// comes back on it (zenity asks before replacing it there).
TEST_F(FileRequestTest, ZenitySavesGetTheFiltersExtension) {
    // A stand-in zenity: opened on a folder it answers $ZENITY_ANSWER, opened
    // on a file it takes that file; it records where it was opened.
    WriteFile("bin/zenity",
              "#!/bin/sh\n"
              "for a; do case \"$a\" in --filename=*) start=\"${a#--filename=}\";; esac; done\n"
              "printf '%s\\n' \"$start\" >> \"$(dirname \"$0\")/starts.txt\"\n"
              "case \"$start\" in */) printf '%s\\n' \"$ZENITY_ANSWER\";; *) printf '%s\\n' \"$start\";; esac\n");
    ASSERT_EQ(::chmod("bin/zenity", 0755), 0);
    ASSERT_TRUE(CreateDirectory("v1.0"));
    WriteFile("taken.map", "x");
    ScopedEnv path("PATH", dir_ + "/bin:/usr/bin:/bin");
    ScopedEnv display("DISPLAY", ":0");
    const std::string d = dir_ + "/";
    struct Case {
        const char* filter;
        bool save;
        std::string answer, want;
        std::vector<std::string> starts;
    } cases[] = {
        {"map", true, d + "hedit2", d + "hedit2.map", {d}},
        {"TileSet file:til", true, d + "zen_set", d + "zen_set.til", {d}},
        {"Portable Network Grapfics:PNG", true, d + "level", d + "level.png", {d}},
        {"All files:*; Level:map", true, d + "v1.0/name", d + "v1.0/name.map", {d}},
        {"map", true, d + "own.MAP", d + "own.MAP", {d}},
        {"map", true, d + "taken", d + "taken.map", {d, d + "taken.map"}},
        {"map", false, d + "hedit2", d + "hedit2", {d}},
        {"All files:*", true, d + "any", d + "any", {d}},
        {"", true, d + "any", d + "any", {d}},
    };
    for (const Case& c : cases) {
        DeleteFile("bin/starts.txt");
        ScopedEnv answer("ZENITY_ANSWER", c.answer);
        EXPECT_EQ(RequestFile("Save", c.filter, c.save, dir_), c.want) << c.filter << " " << c.answer;
        std::string starts;
        for (const std::string& s : c.starts) starts += s + "\n";
        EXPECT_EQ(ReadFile("bin/starts.txt"), starts) << c.filter << " " << c.answer;
    }
    EXPECT_EQ(ReadFile("taken.map"), "x");
}

TEST(MessageBoxTextTest, LatinOneTextsBecomeUtf8AndUtf8StaysAsItIs) {
    struct Case {
        std::string text, want;
    } cases[] = {
        {"Level-Grenzen einhalten!", "Level-Grenzen einhalten!"},
        {"Gr\xF6\xDF" "e ge\xE4ndert", "Gr\xC3\xB6\xC3\x9F" "e ge\xC3\xA4ndert"},
        {"Gr\xC3\xB6\xC3\x9F" "e", "Gr\xC3\xB6\xC3\x9F" "e"},          // UTF-8 already
        {"\xE2\x82\xAC und \xF0\x9F\x99\x82", "\xE2\x82\xAC und \xF0\x9F\x99\x82"},
        {"\xC3", "\xC3\x83"},                                          // cut short: Latin-1
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                              // overlong: Latin-1
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},                  // a surrogate: Latin-1
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(MessageBoxText(c.text), c.want) << c.text;
}
