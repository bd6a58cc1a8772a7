/*
 * Gives tests a throwaway working folder, raw file access, child processes and sounds to play. The
 * fixture moves the whole process into its folder, so relative paths in a test land there until
 * TearDown moves back. Children are started in two ways: through a shell with their output
 * captured, or by posix_spawn, where the caller either waits at once or keeps the process id for
 * WaitForExit. Failures come back as return values (-1, 0 or false), leaving the test to judge
 * them.
 */
#include "TestUtil.h"

#include "platform/Audio.h"
#include "platform/FileSystem.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

void TempDirTest::SetUp() {
    oldDir_ = platform::CurrentDir();
    char tmpl[] = "/tmp/quorvane-test-XXXXXX";
    // mkdtemp replaces the X's in the array itself, so the template must be writable and is read
    // back as the folder's name.
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    ASSERT_TRUE(platform::ChangeDir(dir_));
}

void TempDirTest::TearDown() {
    // Leave the folder before deleting it. The error_code overload keeps a failed removal from
    // throwing out of the teardown.
    platform::ChangeDir(oldDir_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::path p(path);
    // A bare file name has no parent folder to create.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream f(path, std::ios::binary);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::string Int32(int32_t v) {
    // Shifting the unsigned value gives the two's complement bytes: 258 becomes 00 00 01 02, -2
    // becomes FF FF FF FE.
    const uint32_t u = static_cast<uint32_t>(v);
    return {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8), static_cast<char>(u)};
}

std::string ProgramUnderTest() { return std::string(QUORVANE_BINARY_DIR) + "/quorvane"; }

// args goes to the shell unquoted, so it splits into separate words there; out may be null.
int RunProgram(const std::string& args, std::string* out, const std::string& cwd) {
    std::string cmd = "cd '" + cwd + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + ProgramUnderTest() + "' " + args +
                      " 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return -1;
    std::string text;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) text.append(buf.data(), n);
    // The pipe has been read to its end by now, so the child cannot be stuck writing to it.
    int status = ::pclose(p);
    if (out) *out = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

pid_t SpawnProgram(const std::string& program, const std::string& mode, const std::string& videoDriver,
                   const std::string& out, const std::string& err) {
    std::vector<std::string> envText = {"SDL_VIDEODRIVER=" + videoDriver, "SDL_AUDIODRIVER=dummy"};
    // Inherited SDL_ entries are dropped so that none can compete with the two set above.
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("SDL_", 0) != 0) envText.emplace_back(*e);
    std::vector<char*> env;
    // Pointers are taken only once envText is complete, since its growth could move the strings.
    for (std::string& e : envText) env.push_back(e.data());
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(mode.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawn returns an error number instead of setting errno; any failure becomes process id
    // 0.
    if (::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, env.data()) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int WaitForExit(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    // Polls with WNOHANG, since a blocking wait could not observe the limit. A limit of zero goes
    // straight to the kill.
    while (std::chrono::steady_clock::now() < end) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

int RunCommand(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int rc = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    // A signal arriving in this process can interrupt the wait, which then starts again.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HaveSox() { return !platform::FindProgram("sox").empty(); }

bool MakeTone(const std::string& path, double seconds, int hz) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    // Success needs both exit code 0 and a file actually present at path.
    return RunCommand({"sox", "-n", "-r", "22050", "-c", "1", path, "synth", std::to_string(seconds), "sine", std::to_string(hz)}) == 0 &&
           platform::GetFileType(path) == platform::FileType::File;
}

bool WaitUntilQuiet(const platform::Channel& channel, int limitMs) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    // The channel is looked at before the clock, so one already quiet gives true even with a limit
    // of 0.
    while (channel.Playing()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
