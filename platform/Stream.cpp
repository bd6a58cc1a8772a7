#include "platform/Stream.h"

#include "platform/FileSystem.h"
#include "platform/Incbin.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Owns the FILE and closes it. With a file opened for both directions, stdio requires a Seek
// between reading and writing (Flush also serves after a write); the caller has to make that call.
class FileStream final : public Stream {
public:
    // Size and place are taken once and then followed through the stream's
    // own reads, writes and seeks: asking the file each time would cost a
    // seek and drop the read buffer on every Eof test.
    explicit FileStream(FILE* f) : file_(f) {
        struct stat st;
        // If fstat fails the size counts as 0: Eof is true at once and ReadBytes returns nothing,
        // though a raw Read still works.
        size_ = ::fstat(::fileno(f), &st) == 0 ? st.st_size : 0;
    }
    ~FileStream() override { std::fclose(file_); }

    size_t Read(void* buffer, size_t count) override {
        size_t n = std::fread(buffer, 1, count, file_);
        pos_ += static_cast<int64_t>(n);
        return n;
    }
    size_t Write(const void* buffer, size_t count) override {
        size_t n = std::fwrite(buffer, 1, count, file_);
        if (n != count) good_ = false;
        pos_ += static_cast<int64_t>(n);
        // Only a write past the end grows the file. With size 10, four bytes written at 8 give
        // size 12; written at 2 they leave it at 10.
        size_ = std::max(size_, pos_);
        return n;
    }
    int64_t Pos() const override { return pos_; }
    int64_t Size() const override { return size_; }
    bool Seek(int64_t pos) override {
        if (pos < 0 || std::fseek(file_, static_cast<long>(pos), SEEK_SET) != 0) return false;
        pos_ = pos;
        return true;
    }
    bool Flush() override {
        // A failure sticks: a later flush that succeeds still returns false.
        if (std::fflush(file_) != 0) good_ = false;
        return good_;
    }
    bool Good() const override { return good_ && !std::ferror(file_); }

private:
    FILE* file_;
    int64_t pos_ = 0;
    int64_t size_ = 0;
    bool good_ = true;
};

class BytesStream final : public Stream {
public:
    // The initialisers of data_ and size_ read owned_, so owned_ must stay declared before them.
    // An empty owned string falls back to data and size, which MemoryStream passes as null and 0.
    // data_ may point into this very object, so a copy would point at the original's bytes.
    BytesStream(const unsigned char* data, size_t size, std::string owned = {})
        : owned_(std::move(owned)), data_(owned_.empty() ? data : reinterpret_cast<const unsigned char*>(owned_.data())),
          size_(owned_.empty() ? size : owned_.size()) {}

    size_t Read(void* buffer, size_t count) override {
        // Seek may have gone past the end. Without the test, size 4 minus position 6 would wrap to
        // a huge unsigned count.
        size_t n = pos_ < size_ ? std::min(count, size_ - pos_) : 0;
        if (n) std::memcpy(buffer, data_ + pos_, n);
        pos_ += n;
        return n;
    }
    size_t Write(const void*, size_t) override { return 0; }
    int64_t Pos() const override { return static_cast<int64_t>(pos_); }
    int64_t Size() const override { return static_cast<int64_t>(size_); }
    bool Seek(int64_t pos) override {
        if (pos < 0) return false;
        pos_ = static_cast<size_t>(pos);
        return true;
    }
    bool Good() const override { return false; }

private:
    std::string owned_;
    const unsigned char* data_;
    size_t size_;
    size_t pos_ = 0;
};

// Builds the number from its most significant byte down: 01 02 becomes (1 << 8) | 2 = 258. A
// number cut off by the end gives 0, but the bytes that were there are consumed.
template <typename T>
T ReadBig(Stream& s) {
    unsigned char b[sizeof(T)] = {};
    if (s.Read(b, sizeof(T)) != sizeof(T)) return T{};
    std::make_unsigned_t<T> v = 0;
    // Shifting is done unsigned and the sign appears only in the final cast: FF FE as int16_t is
    // 0xFFFE, which is -2.
    for (unsigned char c : b) v = static_cast<std::make_unsigned_t<T>>((v << 8) | c);
    return static_cast<T>(v);
}

template <typename T>
void WriteBig(Stream& s, T value) {
    auto v = static_cast<std::make_unsigned_t<T>>(value);
    unsigned char b[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<unsigned char>(v >> (8 * (sizeof(T) - 1 - i)));
    s.Write(b, sizeof(T));
}

constexpr const char* kIncbinPrefix = "incbin::";

} // namespace

uint8_t Stream::ReadByte() {
    uint8_t b = 0;
    return Read(&b, 1) == 1 ? b : 0;
}
int16_t Stream::ReadShort() { return ReadBig<int16_t>(*this); }
int32_t Stream::ReadInt() { return ReadBig<int32_t>(*this); }
int64_t Stream::ReadLong() { return ReadBig<int64_t>(*this); }
// The float travels as its 32-bit pattern, so a short read gives 0.0.
float Stream::ReadFloat() { return std::bit_cast<float>(static_cast<uint32_t>(ReadInt())); }

std::string Stream::ReadBytes(size_t count) {
    int64_t left = Remaining();
    if (left <= 0) return {};
    // Limiting the count before allocating keeps a damaged length harmless: a claim of two billion
    // bytes with 100 left allocates 100.
    std::string out(std::min<size_t>(count, static_cast<size_t>(left)), '\0');
    out.resize(Read(out.data(), out.size()));
    return out;
}

std::string Stream::ReadString() {
    int32_t len = ReadInt();
    if (len <= 0) return {};
    return ReadBytes(static_cast<size_t>(len));
}

std::string Stream::ReadLine() {
    std::string line;
    char c;
    // An empty line and the end of the stream both return "", so a loop over lines has to test
    // Eof.
    while (Read(&c, 1) == 1) {
        if (c == '\n' || c == '\0') break;
        if (c != '\r') line.push_back(c);
    }
    return line;
}

void Stream::WriteByte(uint8_t v) { Write(&v, 1); }
void Stream::WriteShort(int16_t v) { WriteBig(*this, v); }
void Stream::WriteInt(int32_t v) { WriteBig(*this, v); }
void Stream::WriteLong(int64_t v) { WriteBig(*this, v); }
void Stream::WriteFloat(float v) { WriteInt(static_cast<int32_t>(std::bit_cast<uint32_t>(v))); }
void Stream::WriteString(const std::string& s) {
    WriteInt(static_cast<int32_t>(s.size()));
    WriteBytes(s);
}
void Stream::WriteLine(const std::string& s) {
    WriteBytes(s);
    WriteBytes("\r\n");
}

StreamPtr OpenStream(const std::string& url, OpenMode mode) {
    if (url.rfind(kIncbinPrefix, 0) == 0) {
        if (mode != OpenMode::Read) return nullptr;
        const IncbinFile* f = FindIncbin(url.substr(std::strlen(kIncbinPrefix)));
        if (!f) return nullptr;
        return std::make_shared<BytesStream>(f->data, f->size);
    }
    std::string path = ResolvePath(url);
    if (path.empty()) return nullptr;
    // Only Write may name a file that does not exist yet. The type test matters for reading
    // because fopen can open a folder with "rb" on Linux.
    if (mode != OpenMode::Write && GetFileType(path) != FileType::File) return nullptr;
    const char* fmode = mode == OpenMode::Read ? "rb" : mode == OpenMode::Write ? "wb" : "r+b";
    FILE* f = std::fopen(path.c_str(), fmode);
    if (!f) return nullptr;
    return std::make_shared<FileStream>(f);
}

StreamPtr MemoryStream(std::string bytes) {
    return std::make_shared<BytesStream>(nullptr, 0, std::move(bytes));
}

StreamPtr MemoryView(const void* data, size_t size) {
    return std::make_shared<BytesStream>(static_cast<const unsigned char*>(data), size);
}

size_t BufferStream::Read(void* buffer, size_t count) {
    size_t n = pos_ < bytes_.size() ? std::min(count, bytes_.size() - pos_) : 0;
    if (n) std::memcpy(buffer, bytes_.data() + pos_, n);
    pos_ += n;
    return n;
}

// Overwrites what lies under the position and appends the rest. "abcd" at position 2 with "XYZ"
// written has an overlap of 2 and becomes "abXYZ". A position beyond the end is first reached by
// filling the gap with zero bytes.
size_t BufferStream::Write(const void* buffer, size_t count) {
    if (pos_ == bytes_.size()) {
        bytes_.append(static_cast<const char*>(buffer), count);
        pos_ += count;
        return count;
    }
    if (pos_ > bytes_.size()) bytes_.resize(pos_, '\0');
    size_t overlap = std::min(count, bytes_.size() - pos_);
    bytes_.replace(pos_, overlap, static_cast<const char*>(buffer), count);
    pos_ += count;
    return count;
}

bool BufferStream::Seek(int64_t pos) {
    if (pos < 0) return false;
    pos_ = static_cast<size_t>(pos);
    return true;
}

bool ReadWholeFile(const std::string& url, std::string& out) {
    StreamPtr s = OpenStream(url);
    if (!s) return false;
    out = s->ReadBytes(static_cast<size_t>(std::max<int64_t>(0, s->Size())));
    return true;
}

namespace {

// Whether the user may replace the file. Root passes access() for every
// file, so for root a file without any write bit counts as protected too:
// taking the write bits away is how a user keeps a file as it is.
bool MayReplace(const std::string& path, const struct stat& st) {
    // rename() asks for write permission on the folder, not on the file, so a read-only file would
    // be replaced without this test.
    if (::access(path.c_str(), W_OK) != 0) return false;
    return ::geteuid() != 0 || (st.st_mode & 0222) != 0;
}

// A save killed between writing and renaming leaves "<name>.tmp<pid>"
// behind; the next save of that file removes them. A temporary of a process
// that still runs is kept: it may be saving right now.
void RemoveStaleTemporaries(const std::string& path) {
    const std::string dir = ExtractDir(path);
    const std::string prefix = StripDir(path) + ".tmp";
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        // Nine digits at most keep the number within the range of stol and a 32-bit pid_t.
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        // Signal 0 only asks whether the process exists. EPERM means it runs under another user,
        // so its file stays. Our own pid marks a leftover of an earlier process with the same
        // number, which holds only because this runs before our temporary is created.
        if (pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH)) ::unlink((dir + name).c_str());
    }
    ::closedir(d);
}

// The path a symbolic link leads to, link by link (a relative target from
// the link's folder), also when nothing is there yet: a dangling link gets
// its file where it points. "" for a loop of links or an unreadable one.
std::string FollowLinks(std::string path) {
    constexpr int kMaxLinks = 40;
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        char target[4096];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
        if (n <= 0 || size_t(n) == sizeof target) return "";
        const std::string to(target, size_t(n));
        path = to[0] == '/' ? to : ExtractDir(path) + to;
    }
    return "";
}

std::function<void(const std::string&)> g_temporaryCreated;

// write() may take fewer bytes than asked, so the loop goes on from where it stopped. A result of
// 0 counts as failure, as retrying could loop forever.
bool WriteAll(int fd, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

bool WriteFileAtomic(const std::string& url, const std::string& bytes) {
    // A link stays a link: the file it names is the one replaced or made.
    const std::string path = FollowLinks(ResolvePath(url));
    if (path.empty()) return false;
    struct stat st;
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && (!S_ISREG(st.st_mode) || !MayReplace(path, st))) return false;
    RemoveStaleTemporaries(path);

    // Made anew, never an existing file under the name, and with no more
    // than the owner's bits of the old mode: until it has the old file's
    // group, no one else may open it.
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    const mode_t created = exists ? st.st_mode & 0700 : 0666;
    auto create = [&] { return ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, created); };
    int fd = create();
    if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0) fd = create();
    if (fd < 0) return false;
    if (g_temporaryCreated) g_temporaryCreated(temp);
    bool ok = true;
    if (exists) {
        // The new file takes the old one's owner where allowed, or at least
        // its group (a user saving another's group-writable file), then its
        // mode: the umask would narrow it, and a change of owner clears the
        // set-id bits.
        if ((st.st_uid != ::geteuid() || st.st_gid != ::getegid()) && ::fchown(fd, st.st_uid, st.st_gid) != 0)
            (void)!::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
        ok = ::fchmod(fd, st.st_mode & 07777) == 0;
    }
    ok = ok && WriteAll(fd, bytes);
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(temp.c_str(), path.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
}

void SetTemporaryCreatedHook(std::function<void(const std::string& temp)> hook) { g_temporaryCreated = std::move(hook); }

bool AppendToFile(const std::string& path, const std::string& bytes) {
    // Non-blocking: a pipe in the file's place must not hold the program.
    // The exact name first: one system call for the usual case (the log
    // appends each line), the folder is searched only when that fails.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 && errno == ENOENT) {
        const std::string resolved = ResolvePath(path);
        // An unchanged name would only repeat the open that just failed.
        if (resolved != path && GetFileType(resolved) == FileType::File)
            fd = ::open(resolved.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK);
    }
    if (fd < 0) return false;
    struct stat st;
    // Checking the open descriptor, not the path, judges the very file that will be written. A
    // pipe with a reader opens without error and is refused here.
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && WriteAll(fd, bytes);
    return ::close(fd) == 0 && ok;
}

} // namespace platform
