#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// A byte stream over a file or over embedded data. Numbers are big-endian.
// Reading past the end yields 0 for numbers and "" for strings, which
// several file formats rely on (score check, end of a demo).
class Stream {
public:
    virtual ~Stream() = default;

    // Raw access; Read returns the number of bytes actually read.
    virtual size_t Read(void* buffer, size_t count) = 0;
    virtual size_t Write(const void* buffer, size_t count) = 0;
    virtual int64_t Pos() const = 0;
    virtual int64_t Size() const = 0;
    virtual bool Seek(int64_t pos) = 0;
    virtual bool Flush() { return true; }
    // False once a write has failed (disk full, closed device).
    virtual bool Good() const { return true; }

    bool Eof() const { return Pos() >= Size(); }
    int64_t Remaining() const { return Size() - Pos(); }

    uint8_t ReadByte();
    int16_t ReadShort();
    int32_t ReadInt();
    int64_t ReadLong();
    float ReadFloat();
    // int32 byte length, then that many 8-bit characters. A length that is
    // negative or longer than the rest of the stream is cut to what is there.
    std::string ReadString();
    // Up to LF, a zero byte or the end; CR bytes are dropped wherever they are.
    std::string ReadLine();
    // Reads exactly count bytes (fewer at the end of the stream).
    std::string ReadBytes(size_t count);

    void WriteByte(uint8_t v);
    void WriteShort(int16_t v);
    void WriteInt(int32_t v);
    void WriteLong(int64_t v);
    void WriteFloat(float v);
    void WriteString(const std::string& s);
    // Text followed by CR LF.
    void WriteLine(const std::string& s);
    void WriteBytes(const std::string& s) { Write(s.data(), s.size()); }
};

using StreamPtr = std::shared_ptr<Stream>;

// The big-endian int32 at p, for readers that take a record in one read.
inline int32_t BigInt32(const unsigned char* p) {
    return static_cast<int32_t>((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]);
}

enum class OpenMode {
    Read,       // existing file, read only
    Write,      // create or empty
    ReadWrite,  // existing file only
};

// Opens a path relative to the program's folder (names match without regard
// to case), or "incbin::<name>" for an embedded file (read only).
StreamPtr OpenStream(const std::string& url, OpenMode mode = OpenMode::Read);

// A read-only stream over bytes held in memory.
StreamPtr MemoryStream(std::string bytes);
// The same over bytes the caller keeps while the stream is in use (no copy
// of them).
StreamPtr MemoryView(const void* data, size_t size);

// A stream that collects what is written in memory (and can be read back):
// files are built whole in one and then written with WriteFileAtomic.
class BufferStream final : public Stream {
public:
    size_t Read(void* buffer, size_t count) override;
    size_t Write(const void* buffer, size_t count) override;
    int64_t Pos() const override { return static_cast<int64_t>(pos_); }
    int64_t Size() const override { return static_cast<int64_t>(bytes_.size()); }
    bool Seek(int64_t pos) override;
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
    size_t pos_ = 0;
};

// Whole-file helpers built on OpenStream.
bool ReadWholeFile(const std::string& url, std::string& out);

// Writes through a temporary file in the same folder and renames it over the
// target, so a failed or interrupted write leaves the old file intact. A
// file the user may not write (write-protected, also for root) is not
// replaced; a replaced file keeps its mode and its owner, or at least its
// group where the owner cannot be kept, and its temporary is never open to
// more users than the file. A symbolic link stays a link: the file it
// names, also one that is not there yet, is written. Stale temporaries that
// earlier saves of the file left when killed are removed. False when
// nothing was written.
bool WriteFileAtomic(const std::string& path, const std::string& bytes);
// Tests: called with the temporary's path right after WriteFileAtomic has
// created it (nullptr: nothing).
void SetTemporaryCreatedHook(std::function<void(const std::string& temp)> hook);
// Appends bytes to an existing file (never creates one); false when there
// is none or the write failed.
bool AppendToFile(const std::string& path, const std::string& bytes);

} // namespace platform
