#include "TestUtil.h"

#include "platform/FileSystem.h"

#include <filesystem>

namespace {

const char* const kHelp =
    "\n"
    "QUORVANE - Kommandozeilenparameter:\n"
    "\n"
    "QUORVANE [/W(IDTH) <x>] [/H(EIGHT) <x>] [/BPP <x>] [/HZ <x>] [/LM] [/NOLOG] [/?]\n"
    "\n"
    "  /W(IDTH)  <x> - Legt die horizontale Aufloesung auf <x> Pixel fest.\n"
    "                  (Standardwert: 640)\n"
    "  /H(EIGHT) <x> - Legt die vertikale Aufloesung auf <x> Pixel fest.\n"
    "                  (Standardwert: 480)\n"
    "\n"
    "  /BPP <x> - Legt die Farbtiefe auf <x> Bit fest. 0 erzwingt Fenstermodus\n"
    "             (Standardwert: 32)\n"
    "  /HZ  <x> - Legt Bildrate auf <x> Hz fest. Beeinflusst Spielgeschwindigkeit.\n"
    "             (Standardwert: 60)\n"
    "  /LANG <x>      - Setzt Sprache auf <x>\n"
    "  /TESTLEVEL <x> - Startet Level \"<x>.zlm\"\n"
    "  /NOLOG         - Programm erstellt keine Log-Datei\n"
    "  /NOLIMIT       - Frame-Limiter wird deaktiviert.\n"
    "  /LM            - Listet unterstuetzte Grafikmodi auf.\n"
    "  /MAPEDIT       - Startet den Level-Editor.\n"
    "  /?             - Zeigt diesen Hilfetext an.\n";

// Files in a folder, so a test can see that nothing was written.
std::vector<std::string> Listing(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : platform::ReadDirectory(dir)) names.push_back(e.name);
    return names;
}

// A copy of the program in a folder of its own (other tests write into the
// build folder while this one runs), with its Data folder.
std::string CopyProgram(const std::string& appDir) {
    std::filesystem::create_directories(appDir + "/Data");
    std::filesystem::copy_file(ProgramUnderTest(), appDir + "/quorvane");
    std::filesystem::permissions(appDir + "/quorvane", std::filesystem::perms::owner_all);
    return appDir + "/quorvane";
}

// Runs a program from the folder cwd; stdout and stderr together.
std::string RunFrom(const std::string& cwd, const std::string& program, const std::string& args) {
    // No display: a message box the run shows cannot block it.
    std::string cmd = "cd '" + cwd + "' && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + program + "' " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return "";
    std::string out;
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
    return out;
}

} // namespace

class ProgramTest : public TempDirTest {};

TEST_F(ProgramTest, HelpIsPrintedByteForByteAndWritesNothing) {
    for (const char* word : {"help", "?", "/?", "-HELP", "+help", "mapedit help", "-w -lm -help"}) {
        std::string out;
        EXPECT_EQ(RunProgram(word, &out, dir_), 0) << word;
        EXPECT_EQ(out, kHelp) << word;
    }
    EXPECT_TRUE(Listing(dir_).empty());
    // Nothing beside the program either.
    const std::string program = CopyProgram(dir_ + "/app");
    std::filesystem::create_directories(dir_ + "/elsewhere");
    EXPECT_EQ(RunFrom(dir_ + "/elsewhere", program, "mapedit help"), kHelp);
    EXPECT_EQ(Listing(dir_ + "/app"), (std::vector<std::string>{"Data", "quorvane"}));
    EXPECT_TRUE(Listing(dir_ + "/elsewhere").empty());
}

TEST_F(ProgramTest, UnknownWordPrintsOneLineAndFails) {
    std::string out;
    EXPECT_EQ(RunProgram("--w", &out, dir_), 1);
    EXPECT_EQ(out, "Unbekannter Parameter: \"-w\" Verwenden Sie \"/?\" um mehr zu erfahren.\n");
    EXPECT_EQ(RunProgram("-", &out, dir_), 1);
    EXPECT_EQ(out, "Unbekannter Parameter: \"\" Verwenden Sie \"/?\" um mehr zu erfahren.\n");
}

TEST_F(ProgramTest, ModeListWithoutADisplay) {
    std::string out;
    ASSERT_EQ(RunProgram("-lm", &out, dir_), 0);
    const std::string header = "Unterstuetzte Grafikmodi (WIDTH, HEIGHT, BPP, HZ):\n";
    ASSERT_EQ(out.substr(0, header.size()), header);
    std::string rest = out.substr(header.size());
    ASSERT_FALSE(rest.empty());
    size_t lines = 0;
    for (size_t pos = 0; pos < rest.size(); ++lines) {
        size_t end = rest.find('\n', pos);
        std::string line = rest.substr(pos, end - pos);
        int w, h, b, hz;
        char tail;
        EXPECT_EQ(std::sscanf(line.c_str(), "%d,%d,%d,%d%c", &w, &h, &b, &hz, &tail), 4) << line;
        EXPECT_GT(w, 0);
        EXPECT_GT(h, 0);
        pos = end + 1;
    }
    EXPECT_GE(lines, 1u);
}

TEST_F(ProgramTest, ReadsGameIniBesideItselfFromAnotherFolder) {
    // A copy of the program in a folder of its own, started from elsewhere.
    const std::string program = CopyProgram(dir_ + "/app");
    std::filesystem::create_directories(dir_ + "/elsewhere");
    WriteFile(dir_ + "/app/Data/game.ini", "[game]\ntitle = Beside Me\n");
    // Game mode: the front end starts its log beside the program with the
    // window title, which holds the game's title from Data/game.ini there
    // (the missing menu pictures then end the run).
    std::string out = RunFrom(dir_ + "/elsewhere", program, "-lang x");
    const std::string log = ReadFile(dir_ + "/app/log.txt");
    EXPECT_EQ(log.substr(0, log.find('\r')), "QUORVANE: Beside Me - Version 0.36") << out;
    EXPECT_TRUE(Listing(dir_ + "/elsewhere").empty());
}
