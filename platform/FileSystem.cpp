/*
 * Wraps the POSIX file calls behind paths that may use either slash and any letter case. Functions
 * that touch the disk pass their path through ResolvePath first, while those that take a name
 * apart work on its text alone. Failures come back as plain values (false, -1, FileType::None, an
 * empty string or list). No state is held here except the process's working directory, which
 * ChangeDir moves and relative paths depend on.
 */
#include "platform/FileSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// stat follows symbolic links, so a link whose target is gone counts as absent.
bool Exists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

// Drops empty components: "/a//b/" gives {"a", "b"}. The leading and closing slashes are lost, so
// a caller that needs them must put them back.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

} // namespace

std::string ResolvePath(const std::string& in) {
    if (in.empty()) return in;
    std::string path = in;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (Exists(path)) return path;

    std::string result = path[0] == '/' ? "/" : "";
    std::vector<std::string> parts = SplitPath(path);
    // Turns false at the first component without a match; the rest are then appended as written,
    // as there is no folder to search for them.
    bool found = true;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        // A relative path starts with an empty result, which opendir could not open, so its first
        // component is looked up in ".".
        std::string base = result.empty() ? "." : result;
        std::string candidate = result + part;
        if (found && part != "." && part != ".." && !Exists(candidate)) {
            found = false;
            if (DIR* dir = ::opendir(base.c_str())) {
                std::vector<std::string> matches;
                while (dirent* e = ::readdir(dir)) {
                    if (::strcasecmp(e->d_name, part.c_str()) == 0) matches.emplace_back(e->d_name);
                }
                ::closedir(dir);
                if (!matches.empty()) {
                    // The order is by byte, upper case first: with "Map" and "MAP" in the folder,
                    // "MAP" is taken.
                    std::sort(matches.begin(), matches.end());  // same choice every run
                    candidate = result + matches.front();
                    found = true;
                }
            }
        }
        result = candidate;
        if (i + 1 < parts.size()) result += '/';
    }
    if (path.size() > 1 && path.back() == '/') result += '/';
    return result;
}

bool DataNameAllowed(const std::string& name, const std::string& folder) {
    if (name.find('\0') != std::string::npos) return false;
    // A drive letter is absolute on the systems whose paths use one.
    if (!name.empty() && (name[0] == '/' || name[0] == '\\' || (name.size() >= 2 && name[1] == ':'))) return false;
    auto components = [](std::string path) {
        std::replace(path.begin(), path.end(), '\\', '/');
        std::vector<std::string> parts;
        for (std::string& p : SplitPath(path))
            if (p != ".") parts.push_back(std::move(p));
        return parts;
    };
    const std::vector<std::string> parts = components(name);
    // Whole components are compared, so "a..b" passes while "a/../b" is refused, even though it
    // would stay inside.
    if (std::find(parts.begin(), parts.end(), "..") != parts.end()) return false;
    const std::vector<std::string> inside = components(folder);
    if (inside.empty()) return true;
    // A name with as many components as the folder can at best be the folder itself, not something
    // below it. This also keeps parts[i] in range in the loop.
    if (parts.size() <= inside.size()) return false;
    for (size_t i = 0; i < inside.size(); ++i)
        if (::strcasecmp(parts[i].c_str(), inside[i].c_str()) != 0) return false;
    return true;
}

FileType GetFileType(const std::string& path) {
    struct stat st;
    if (path.empty() || ::stat(ResolvePath(path).c_str(), &st) != 0) return FileType::None;
    if (S_ISDIR(st.st_mode)) return FileType::Directory;
    if (S_ISREG(st.st_mode)) return FileType::File;
    return FileType::None;
}

int64_t GetFileSize(const std::string& path) {
    struct stat st;
    if (path.empty() || ::stat(ResolvePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return st.st_size;
}

bool CreateDirectory(const std::string& path) {
    std::string p = ResolvePath(path);
    // A folder that already exists counts as success. Only the last component is created, so its
    // parent must exist.
    return ::mkdir(p.c_str(), 0777) == 0 || GetFileType(p) == FileType::Directory;
}

bool DeleteFile(const std::string& path) { return std::remove(ResolvePath(path).c_str()) == 0; }

bool CreateEmptyFile(const std::string& path) {
    // Without waiting: opening a FIFO for writing would wait for a reader for
    // ever. Only a regular file is emptied.
    const int fd = ::open(ResolvePath(path).c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat st;
    // Checking the open descriptor rather than the path makes sure that the file tested is the one
    // emptied.
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) == 0;
    // close comes first in the condition so that it runs even when ok is false.
    return ::close(fd) == 0 && ok;
}

bool IsSpecialFile(const std::string& path) {
    struct stat st;
    if (path.empty() || ::stat(ResolvePath(path).c_str(), &st) != 0) return false;
    return !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

std::vector<DirEntry> ReadDirectory(const std::string& path) {
    std::vector<DirEntry> out;
    std::string p = ResolvePath(path.empty() ? "." : path);
    DIR* dir = ::opendir(p.c_str());
    // A folder that cannot be opened gives the same empty list as one without entries.
    if (!dir) return out;
    while (dirent* e = ::readdir(dir)) {
        if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
        std::string full = p + (p.back() == '/' ? "" : "/") + e->d_name;
        // The type is that of a link's target; FIFOs, devices and dangling links are listed with
        // FileType::None.
        out.push_back({e->d_name, GetFileType(full)});
    }
    ::closedir(dir);
    std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return out;
}

// Folds the text without asking the disk: "/a/b/../c" becomes "/a/c" even if b is a symbolic link,
// and letter case stays as given.
std::string AbsolutePath(const std::string& in) {
    std::string path = in;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty() || path[0] != '/') path = CurrentDir() + "/" + path;
    std::vector<std::string> out;
    for (const std::string& part : SplitPath(path)) {
        if (part == ".") continue;
        if (part == "..") {
            // At the root there is nothing to drop, so "/../a" becomes "/a".
            if (!out.empty()) out.pop_back();
            continue;
        }
        out.push_back(part);
    }
    std::string result;
    for (const std::string& part : out) result += "/" + part;
    return result.empty() ? "/" : result;
}

std::string ExtractExt(const std::string& path) {
    std::string name = StripDir(path);
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? "" : name.substr(dot + 1);
}

std::string ExtractDir(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string StripDir(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string BareName(const std::string& path) {
    const std::string name = StripDir(path);
    // Without a dot rfind gives npos, and substr then takes the whole name. ".cfg" gives "".
    return name.substr(0, name.rfind('.'));
}

std::string CurrentDir() {
    char buf[4096];
    return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string(".");
}

bool ChangeDir(const std::string& path) { return ::chdir(ResolvePath(path).c_str()) == 0; }

std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        start = end + 1;
        if (dir.empty()) continue;
        std::string full = dir + "/" + name;
        // Folders can carry the execute permission too, hence the type check. access gets the path
        // unresolved, so the name must match in letter case.
        if (GetFileType(full) == FileType::File && ::access(full.c_str(), X_OK) == 0) return full;
    }
    return "";
}

} // namespace platform
