/*
 * Keeps the program-wide services in one State object: arguments, paths, title and replaceable
 * hooks. Clock, sleep and date use their hook when one is set and the real system otherwise;
 * warnings and the event pump do nothing without one. CoreStartUp fills in the arguments and the
 * path, so it comes before their use. Nothing here locks, so hooks must not be changed while
 * another thread uses them.
 */
#include "platform/System.h"

#include "platform/FileSystem.h"

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {
struct State {
    std::vector<std::string> args;
    std::string programPath;
    std::string title = kDefaultAppTitle;
    std::function<uint32_t()> clock;
    std::function<void(uint32_t)> delay;
    std::function<std::string(bool)> dateTime;
    std::function<void()> pump;
    std::function<void(const std::string&)> warn;
    bool started = false;
};
// Built on first use, so static initialisers in other files can call these functions too.
State& S() {
    static State s;
    return s;
}

std::string FormatNow(const char* fmt) {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&t, &tm);
    char buf[64];
    // "%b" must give the English month abbreviation whatever the user's locale.
    std::setlocale(LC_TIME, "C");
    // Both formats in use fit easily: 11 and 8 characters. A longer one must still fit buf, since
    // strftime leaves its contents undefined otherwise.
    std::strftime(buf, sizeof buf, fmt, &tm);
    return buf;
}
} // namespace

void CoreStartUp(int argc, char** argv) {
    State& s = S();
    if (s.started) return;
    s.started = true;
    CatchTerminationSignals();
    for (int i = 1; i < argc; ++i) s.args.emplace_back(argv[i]);
    char buf[4096];
    // readlink adds no terminating zero, so one byte is kept free for it.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) {
        buf[n] = '\0';
        s.programPath = buf;
    } else if (argc > 0) {
        // A relative argv[0] refers to the starting folder, so it must be resolved before
        // ChangeDir below.
        s.programPath = AbsolutePath(argv[0]);
    }
    std::string dir = ExtractDir(s.programPath);
    if (!dir.empty()) ChangeDir(dir);
}

const std::vector<std::string>& ProgramArgs() { return S().args; }
void SetProgramArgs(std::vector<std::string> args) { S().args = std::move(args); }
std::string ProgramPath() { return S().programPath; }
std::string ProgramDir() { return ExtractDir(S().programPath); }

const std::string& AppTitle() { return S().title; }
void SetAppTitle(const std::string& title) { S().title = title; }

void Print(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void PrintError(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void SetWarningHandler(std::function<void(const std::string&)> handler) { S().warn = std::move(handler); }
void Warn(const std::string& line) {
    if (S().warn) S().warn(line);
}

void Exit(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    // Runs atexit handlers and static destructors, but not the destructors of locals still on the
    // stack.
    std::exit(code);
}

uint32_t Millisecs() {
    if (S().clock) return S().clock();
    using namespace std::chrono;
    // The value wraps after about 49.7 days. Unsigned subtraction survives that: from 4294967290
    // to 4 is 10 ms.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void Delay(uint32_t ms) {
    // Events are pumped once, before the wait and even with a replaced delay; none are handled
    // during a long real sleep.
    PumpEvents();
    if (S().delay) {
        S().delay(ms);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::string CurrentDate() { return S().dateTime ? S().dateTime(false) : FormatNow("%d %b %Y"); }
std::string CurrentTime() { return S().dateTime ? S().dateTime(true) : FormatNow("%H:%M:%S"); }

void SetClockSource(std::function<uint32_t()> clock) { S().clock = std::move(clock); }
void SetDelayFunction(std::function<void(uint32_t)> delay) { S().delay = std::move(delay); }
void SetDateTimeSource(std::function<std::string(bool)> f) { S().dateTime = std::move(f); }

void SetEventPump(std::function<void()> pump) { S().pump = std::move(pump); }
void PumpEvents() {
    if (S().pump) S().pump();
}

} // namespace platform
