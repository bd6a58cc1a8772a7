#include "TestUtil.h"

#include "platform/FileSystem.h"
#include "platform/Font.h"
#include "platform/Stream.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

// A scalable font beside the embedded bitmap ones (fonts-dejavu-core).
const char* const kTrueTypeFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct WoffTable {
    std::string tag;
    std::string stored;  // zlib-compressed, or the table itself
    uint32_t length;     // expanded length
};

void PutBig(std::string& out, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out += char((v >> (8 * i)) & 0xFF);
}

std::string Compressed(const std::string& table) {
    uLongf n = compressBound(table.size());
    std::string out(n, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(table.data()), table.size(), 9);
    out.resize(n);
    return out.size() < table.size() ? out : table;
}

// The tables of a TrueType file, compressed as a WOFF file holds them.
std::vector<WoffTable> TablesOf(const std::string& ttf) {
    std::vector<WoffTable> tables;
    const auto* p = reinterpret_cast<const unsigned char*>(ttf.data());
    const int n = (p[4] << 8) | p[5];
    for (int i = 0; i < n; ++i) {
        const unsigned char* rec = p + 12 + 16 * i;
        const uint32_t offset = uint32_t(BigInt32(rec + 8)), length = uint32_t(BigInt32(rec + 12));
        tables.push_back({ttf.substr(12 + 16 * size_t(i), 4), Compressed(ttf.substr(offset, length)), length});
    }
    return tables;
}

// A WOFF file of TrueType tables (sorted by tag, as the format wants).
std::string Woff(std::vector<WoffTable> tables) {
    std::sort(tables.begin(), tables.end(), [](const WoffTable& a, const WoffTable& b) { return a.tag < b.tag; });
    const uint32_t n = uint32_t(tables.size());
    std::string directory, data;
    uint32_t expanded = 12 + 16 * n;
    for (const WoffTable& t : tables) {
        directory += t.tag;
        PutBig(directory, 44 + 20 * n + uint32_t(data.size()), 4);
        PutBig(directory, uint32_t(t.stored.size()), 4);
        PutBig(directory, t.length, 4);
        PutBig(directory, 0, 4);  // checksum, not checked
        data += t.stored + std::string((4 - t.stored.size() % 4) % 4, '\0');
        expanded += (t.length + 3) & ~3u;
    }
    std::string out = "wOFF";
    PutBig(out, 0x00010000, 4);
    PutBig(out, 44 + uint32_t(directory.size() + data.size()), 4);
    PutBig(out, n, 2);
    PutBig(out, 0, 2);
    PutBig(out, expanded, 4);
    PutBig(out, 1, 2);
    PutBig(out, 0, 2);
    out += std::string(20, '\0');  // no metadata, no private block
    return out + directory + data;
}

// A zlib stream of that many zero bytes, made piece by piece.
std::string CompressedZeros(size_t count) {
    z_stream z{};
    deflateInit(&z, 9);
    const std::string zeros(1 << 20, '\0');
    std::string out;
    char buf[1 << 16];
    for (size_t left = count; ; ) {
        const size_t piece = std::min(left, zeros.size());
        left -= piece;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        z.avail_in = uInt(piece);
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        int r;
        do {
            z.next_out = reinterpret_cast<Bytef*>(buf);
            z.avail_out = sizeof buf;
            r = deflate(&z, flush);
            out.append(buf, sizeof buf - z.avail_out);
        } while (z.avail_out == 0);
        if (flush == Z_FINISH && r == Z_STREAM_END) break;
    }
    deflateEnd(&z);
    return out;
}

} // namespace

class FontTest : public TempDirTest {};

// A 2 MB WOFF file as the scroller's font had FreeType expand 2 GB before
// anything else: a font whose tables expand past the bound is refused before
// FreeType expands them, a WOFF file of a usual font loads as the font does.
TEST_F(FontTest, CompressedFontsExpandingPastTheBoundAreRefusedFirst) {
    std::string ttf;
    ASSERT_TRUE(ReadWholeFile(kTrueTypeFont, ttf));
    const std::vector<WoffTable> tables = TablesOf(ttf);
    ASSERT_TRUE(WriteFileAtomic("font.woff", Woff(tables)));
    FontPtr plain = LoadFont(kTrueTypeFont, 20), woff = LoadFont("font.woff", 20);
    ASSERT_TRUE(plain && woff);
    SetFont(plain);
    const int width = TextWidth("Hello, w\xF6rld");
    SetFont(woff);
    EXPECT_EQ(TextWidth("Hello, w\xF6rld"), width);
    SetFont(nullptr);

    // A table of 96 MB of zeros in 96 KB.
    std::vector<WoffTable> bomb = tables;
    bomb.push_back({"zzzz", CompressedZeros(96 << 20), 96u << 20});
    ASSERT_TRUE(WriteFileAtomic("bomb.woff", Woff(bomb)));
    ASSERT_LT(platform::GetFileSize("bomb.woff"), 1 << 20);
    // Measured in a process of its own, whose peak starts where this one is.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rusage before{}, after{};
        ::getrusage(RUSAGE_SELF, &before);
        const bool loaded = LoadFont("bomb.woff", 20) != nullptr;
        ::getrusage(RUSAGE_SELF, &after);
        const long grownMb = (after.ru_maxrss - before.ru_maxrss) / 1024;
        ::_exit((loaded ? 1 : 0) | (grownMb >= 32 ? 2 : 0));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status) & 1, 0) << "the font was loaded";
    EXPECT_EQ(WEXITSTATUS(status) & 2, 0) << "loading it took 32 MB or more";
}
