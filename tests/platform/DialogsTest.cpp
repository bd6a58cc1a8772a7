/*
 * Checks how file filter strings are parsed, how the argument list for zenity is built, and who
 * answers a file request. The request tests pin an order: a scripted handler answers first, then
 * zenity if a display is set and the program is on PATH, then the fallback, and otherwise the
 * answer is an empty string. They steer this by changing environment variables and by placing a
 * small shell script named zenity in the temporary directory. Handler, fallback and environment
 * belong to the whole process, so they have to be put back when a test ends.
 */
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
