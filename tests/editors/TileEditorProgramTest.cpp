#include "TestUtil.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Waits up to limit for the child; its exit code, or -1 (killed) when it
// did not end in time.
int WaitFor(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    int status = 0;
    while (Clock::now() < end) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

} // namespace

class TileEditorProgramTest : public TempDirTest {};

// "quorvane ted" as a user starts it: the editor's window opens on the dummy
// driver and waits in its start menu until the window is closed. SIGTERM is
// the program's from its first line on: sent while the graphics start it ends
// the program at once, sent in the menu it closes the window; both end it
// normally.
TEST_F(TileEditorProgramTest, StartsTheEditorAndQuitsWhenTheWindowCloses) {
    const std::string out = dir_ + "/out.txt";
    const std::string program = ProgramUnderTest();
    std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    for (int waitMs : {0, 1500}) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("ted"), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);

        const std::string started = "Starte Grafik-Modus: (640,480,0,60) ... \n";
        const auto end = Clock::now() + std::chrono::seconds(20);
        while (ReadFile(out) != started && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_EQ(ReadFile(out), started);
        // Later, the menu runs: the program is still there.
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        int status = 0;
        EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "the editor ended by itself";
        ::kill(pid, SIGTERM);
        EXPECT_EQ(WaitFor(pid, std::chrono::seconds(20)), 0) << waitMs;
        EXPECT_EQ(ReadFile(out), started);
    }
}
