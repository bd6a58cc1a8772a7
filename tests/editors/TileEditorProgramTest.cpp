#include "TestUtil.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Whether the process has its own handler for SIGTERM (the program sets it
// in its first line).
bool CatchesSigterm(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
}

} // namespace

// "quorvane ted" as a user starts it, from a copy of the program in a folder
// of its own with the log of an earlier run beside it: the tile set editor
// writes no log and nothing on the console.
class TileEditorProgramTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        program_ = dir_ + "/quorvane";
        std::filesystem::copy_file(ProgramUnderTest(), program_);
        std::filesystem::permissions(program_, std::filesystem::perms::owner_all);
        WriteFile(dir_ + "/log.txt", kEarlierLog);
    }
    // Starts the editor with videoDriver as SDL's; its console output goes
    // to out.txt and err.txt.
    pid_t Spawn(const std::string& videoDriver) {
        const pid_t pid = SpawnProgram(program_, "ted", videoDriver, dir_ + "/out.txt", dir_ + "/err.txt");
        EXPECT_GT(pid, 0);
        return pid;
    }

    static constexpr const char* kEarlierLog = "QUORVANE Map Editor v0.11\r\nan earlier run\r\n";
    std::string program_;
};

// The window opens on the dummy driver and the editor waits in its start
// menu until the window is closed. SIGTERM is the program's from its first
// line on: sent during the start-up or in the menu, it ends the program
// normally.
TEST_F(TileEditorProgramTest, StartsTheEditorAndQuitsWhenTheWindowCloses) {
    for (int waitMs : {0, 1500}) {
        const pid_t pid = Spawn("dummy");
        const auto end = Clock::now() + std::chrono::seconds(20);
        while (!CatchesSigterm(pid) && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(CatchesSigterm(pid));
        // Later, the menu runs: the program is still there.
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        int status = 0;
        EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "the editor ended by itself";
        ::kill(pid, SIGTERM);
        EXPECT_EQ(WaitForExit(pid, std::chrono::seconds(20)), 0) << waitMs;
        EXPECT_EQ(ReadFile(dir_ + "/out.txt"), "") << waitMs;
        EXPECT_EQ(ReadFile(dir_ + "/log.txt"), kEarlierLog) << waitMs;
    }
}

// Without a window there is nothing to show: the editor says why and ends
// with a non-zero exit code, as the game does.
TEST_F(TileEditorProgramTest, WithoutAWindowSaysWhyAndFails) {
    const pid_t pid = Spawn("no-such-driver");
    EXPECT_EQ(WaitForExit(pid, std::chrono::seconds(20)), 255);
    EXPECT_NE(ReadFile(dir_ + "/err.txt").find("Kein Grafikmodus konnte ge\xF6" "ffnet werden.\n"), std::string::npos)
        << ReadFile(dir_ + "/err.txt");
    EXPECT_EQ(ReadFile(dir_ + "/out.txt"), "");
    EXPECT_EQ(ReadFile(dir_ + "/log.txt"), kEarlierLog);
}
