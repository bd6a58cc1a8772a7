#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class FileType { None = 0, File = 1, Directory = 2 };

// File names match without regard to letter case (levels store their paths
// upper-cased). The exact path is tried first; otherwise each component is
// looked up case-insensitively in its folder. A component that matches
// nothing is kept as written, so the result can name a file to be created.
std::string ResolvePath(const std::string& path);

// Whether a name read from a data file may be joined to its folder and
// opened: no zero byte (it would cut off what the caller appends), not
// absolute, no ".." component; with a folder given (a stored path such as
// "DATA/LEVELS/LEVEL1.MAP"), it must also lie below that folder, compared
// without regard to case as paths are matched.
bool DataNameAllowed(const std::string& name, const std::string& folder = "");

FileType GetFileType(const std::string& path);
int64_t GetFileSize(const std::string& path);  // -1 when there is no file
bool CreateDirectory(const std::string& path);
bool DeleteFile(const std::string& path);
// Creates an empty file, emptying an existing one. A path that names no
// regular file (a FIFO, a device) is refused at once, without waiting on it.
bool CreateEmptyFile(const std::string& path);
// Whether the path names something that is neither a regular file nor a
// folder: a FIFO, a device, a socket.
bool IsSpecialFile(const std::string& path);

struct DirEntry {
    std::string name;
    FileType type;
};
// The entries of a folder, without "." and "..", sorted by name so that
// listings do not change between runs.
std::vector<DirEntry> ReadDirectory(const std::string& path);

// Absolute, normalised path ("." and ".." folded, no trailing slash except "/").
std::string AbsolutePath(const std::string& path);
// Text after the last "." of the file name, without the dot ("" when none).
std::string ExtractExt(const std::string& path);
// Everything up to and including the last "/" ("" when none).
std::string ExtractDir(const std::string& path);
// File name without folder.
std::string StripDir(const std::string& path);
// File name without folder and extension: the text before its last "."
// (a name that ends in "." loses that dot; one without a dot is whole).
std::string BareName(const std::string& path);
std::string CurrentDir();
// Full path of an executable program found on PATH, "" when there is none.
std::string FindProgram(const std::string& name);
bool ChangeDir(const std::string& path);

} // namespace platform
