/*
 * Shows messages and asks the user for file paths, through SDL's message box and a zenity child
 * process. Three replaceable callbacks in one shared state steer this: an installed notify or
 * request handler takes over the whole call, while the fallback answers only when zenity is ruled
 * out. A file request turns the filter text into groups, the groups into an argument vector, runs
 * zenity with it and reads the chosen path from its output. Saving can take several rounds, until
 * the name needs no extension added or the extended name is not in use.
 */
#include "platform/Dialogs.h"

#include "platform/FileSystem.h"
#include "platform/System.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {
struct DialogState {
    std::function<void(const std::string&, bool)> notify;
    FileRequester request;
    FileRequester fallback;
};
// A function-local static is built on first use, so a setter called during another file's static
// initialisation still finds it ready.
DialogState& D() {
    static DialogState s;
    return s;
}

// Strips spaces and tabs only; a text of nothing else becomes "".
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// Keeps empty parts: "a;;b" gives "a", "" and "b", and an empty text gives one empty part. Callers
// drop the blanks themselves.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// File extensions are ASCII; the C locale maps only a-z and A-Z.
std::string Upper(std::string s) {
    // The lambda takes unsigned char because toupper is undefined for negative values, which a
    // plain char above 0x7F can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing beyond U+10FFFF.
bool ValidUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t more = 0;
        // least is the smallest code point that needs this sequence length; a smaller result is an
        // overlong form, such as C0 80 for 0.
        uint32_t cp = c, least = 0;
        if (c >= 0xF0 && c < 0xF8) {
            more = 3;
            cp = c & 0x07u;
            least = 0x10000;
        } else if (c >= 0xE0 && c < 0xF0) {
            more = 2;
            cp = c & 0x0Fu;
            least = 0x800;
        } else if (c >= 0xC0 && c < 0xE0) {
            more = 1;
            cp = c & 0x1Fu;
            least = 0x80;
        } else if (c >= 0x80) {
            return false;
        }
        // A sequence cut off by the end of the text fails here, before the loop below would read
        // past it.
        if (i + more >= s.size() && more > 0) return false;
        for (size_t k = 1; k <= more; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3Fu);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += more + 1;
    }
    return true;
}

// A variable that is set but empty counts as no display.
bool HaveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

bool BuiltInDialogsWanted() {
    const char* v = std::getenv(kFileDialogVariable);
    return v && Lower(v) == "builtin";
}

// Runs the program with the argument vector, no shell in between, and
// returns what it printed; exitCode is -1 when it could not run.
std::string RunAndRead(const std::string& program, const std::vector<std::string>& args, int& exitCode) {
    exitCode = -1;
    std::vector<char*> argv;
    // The pointers refer into args, which must stay unchanged until the exec. The vector is filled
    // before the fork because allocating memory in the child is not async-signal-safe.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int fds[2];
    // Close-on-exec drops both pipe ends in the started program; the copy that dup2 puts on
    // descriptor 1 does not inherit the flag and stays open.
    if (::pipe2(fds, O_CLOEXEC) != 0) return "";
    pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return "";
    }
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, 0);
            ::dup2(null, 2);
        }
        ::dup2(fds[1], 1);
        ::execve(program.c_str(), argv.data(), environ);
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string out;
    char buf[4096];
    // Read to the end before waiting: a child with more output than the pipe holds would block on
    // writing and never exit. End of file arrives only because the parent has closed its own write
    // end above.
    for (;;) {
        ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n > 0) {
            out.append(buf, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(fds[0]);
    int status = 0;
    // Collects the child so that no zombie is left; a wait interrupted by a signal is repeated.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return "";
    }
    // A child killed by a signal has no exit code and leaves the -1 from the start.
    if (WIFEXITED(status)) exitCode = WEXITSTATUS(status);
    return out;
}
} // namespace

std::string MessageBoxText(const std::string& text) {
    if (ValidUtf8(text)) return text;
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // Latin-1 codes equal the Unicode code points, so two bytes are enough: 0xF6 becomes
            // 0xC3 0xB6.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

void SetNotifyHandler(std::function<void(const std::string&, bool)> handler) { D().notify = std::move(handler); }

// An installed handler replaces both the error output and the box.
void Notify(const std::string& text, bool serious) {
    if (D().notify) {
        D().notify(text, serious);
        return;
    }
    PrintError(text);
    // Without a display this fails at once, and the line above has been shown.
    SDL_ShowSimpleMessageBox(serious ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION,
                             MessageBoxText(AppTitle()).c_str(), MessageBoxText(text).c_str(), nullptr);
}

void ShowPointer() { SDL_ShowCursor(SDL_ENABLE); }
void HidePointer() { SDL_ShowCursor(SDL_DISABLE); }

// Without a colon the group serves as both description and extension list, so "til" gives
// description "til" and extension "til". Groups left without an extension are dropped, so callers
// may read extensions[0] unchecked.
std::vector<FileFilterGroup> ParseFileFilter(const std::string& filter) {
    std::vector<FileFilterGroup> groups;
    for (const std::string& part : Split(filter, ';')) {
        std::string group = Trim(part);
        if (group.empty()) continue;
        size_t colon = group.find(':');
        FileFilterGroup g;
        g.description = Trim(colon == std::string::npos ? group : group.substr(0, colon));
        for (const std::string& e : Split(colon == std::string::npos ? group : group.substr(colon + 1), ',')) {
            std::string ext = Trim(e);
            // "*.til", ".til" and "til" all end up as "til", and "*.*" as "*"; a lone "*" is too
            // short for this step and stays.
            if (ext.size() > 1 && ext.compare(0, 2, "*.") == 0) ext.erase(0, 2);
            if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
            if (!ext.empty()) g.extensions.push_back(ext);
        }
        if (g.extensions.empty()) continue;
        if (g.description.empty()) g.description = group;
        groups.push_back(std::move(g));
    }
    return groups;
}

std::string SaveExtension(const std::string& filter) {
    for (const FileFilterGroup& g : ParseFileFilter(filter))
        if (g.extensions[0] != "*") return Lower(g.extensions[0]);
    return "";
}

std::vector<std::string> ZenityFileArgs(const std::string& title, const std::string& filter, bool save,
                                        const std::string& startDir) {
    std::vector<std::string> args = {"zenity", "--file-selection", "--title=" + title};
    for (const FileFilterGroup& g : ParseFileFilter(filter)) {
        std::string patterns;
        for (const std::string& ext : g.extensions) {
            if (ext == "*") {
                patterns += " *";
                continue;
            }
            // File names match without regard to case here; zenity's do not.
            patterns += " *." + Lower(ext);
            // An extension without letters, such as "001", has one spelling and gets one pattern.
            // "TileSet file:til" gives "--file-filter=TileSet file | *.til *.TIL".
            if (Upper(ext) != Lower(ext)) patterns += " *." + Upper(ext);
        }
        args.push_back("--file-filter=" + g.description + " |" + patterns);
    }
    // zenity replaces an existing file without asking unless told to ask.
    if (save) {
        args.push_back("--save");
        args.push_back("--confirm-overwrite");
    }
    std::string dir = AbsolutePath(startDir.empty() ? "." : startDir);
    // The closing slash makes zenity open the folder itself instead of taking its last part as a
    // file name.
    if (dir.empty() || dir.back() != '/') dir += '/';
    // Must stay the last argument: RequestFile overwrites args.back() to propose another name.
    args.push_back("--filename=" + dir);
    return args;
}

void SetFileRequestHandler(FileRequester handler) { D().request = std::move(handler); }
void SetFileRequestFallback(FileRequester fallback) { D().fallback = std::move(fallback); }

std::string RequestFile(const std::string& title, const std::string& filter, bool save, const std::string& startDir) {
    if (D().request) return D().request(title, filter, save, startDir);
    // zenity cannot show anything without a display (and then reports the
    // same as a cancel), so the in-program dialog is used there too.
    std::string zenity = HaveDisplay() && !BuiltInDialogsWanted() ? FindProgram("zenity") : "";
    if (zenity.empty()) return D().fallback ? D().fallback(title, filter, save, startDir) : "";
    std::vector<std::string> args = ZenityFileArgs(title, filter, save, startDir);
    // Stays empty when opening, so an existing file's path is returned as chosen, with or without
    // an extension.
    const std::string extension = save ? SaveExtension(filter) : "";
    for (;;) {
        int code = -1;
        std::string out = RunAndRead(zenity, args, code);
        // A cancel and a failed start both end here with "".
        if (code != 0) return "";
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
        if (out.empty() || extension.empty() || !ExtractExt(StripDir(out)).empty()) return out;
        out += "." + extension;
        // With the filter extension "til", "level" becomes "level.til" and is returned at once if
        // nothing has that name.
        if (GetFileType(out) == FileType::None) return out;
        // zenity asked before replacing the name as typed, not this one: it
        // comes back with this name to start from (its last argument), where
        // saving asks.
        args.back() = "--filename=" + out;
    }
}

} // namespace platform
