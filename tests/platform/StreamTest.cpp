#include "TestUtil.h"

#include "platform/FileSystem.h"
#include "platform/Incbin.h"
#include "platform/Stream.h"

#include <sys/stat.h>

using namespace platform;

class StreamTest : public TempDirTest {};

TEST_F(StreamTest, BigEndianRoundTripAndReadPastEnd) {
    {
        StreamPtr s = OpenStream("data.bin", OpenMode::Write);
        ASSERT_TRUE(s);
        s->WriteInt(-2);
        s->WriteShort(0x1234);
        s->WriteFloat(0.2f);
        s->WriteString("H\xF6he");
        s->WriteByte(7);
    }
    EXPECT_EQ(ReadFile("data.bin").substr(0, 6), std::string("\xFF\xFF\xFF\xFE\x12\x34", 6));
    StreamPtr s = OpenStream("data.bin");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ReadInt(), -2);
    EXPECT_EQ(s->ReadShort(), 0x1234);
    EXPECT_EQ(s->ReadFloat(), 0.2f);
    EXPECT_EQ(s->ReadString(), "H\xF6he");
    EXPECT_EQ(s->ReadByte(), 7);
    EXPECT_TRUE(s->Eof());
    EXPECT_EQ(s->ReadInt(), 0);
    EXPECT_EQ(s->ReadString(), "");
    EXPECT_EQ(s->ReadFloat(), 0.0f);
}

TEST_F(StreamTest, StringLengthBeyondFileIsCut) {
    StreamPtr s = MemoryStream(std::string("\x7F\xFF\xFF\xFF" "abc", 7));
    EXPECT_EQ(s->ReadString(), "abc");
    StreamPtr neg = MemoryStream(std::string("\xFF\xFF\xFF\xF0" "abc", 7));
    EXPECT_EQ(neg->ReadString(), "");
}

TEST_F(StreamTest, LinesEndAtLfOrZeroAndDropCr) {
    StreamPtr s = MemoryStream(std::string("one\r\ntw\ro\nthree\0four", 20));
    EXPECT_EQ(s->ReadLine(), "one");
    EXPECT_EQ(s->ReadLine(), "two");
    EXPECT_EQ(s->ReadLine(), "three");
    EXPECT_EQ(s->ReadLine(), "four");
    EXPECT_TRUE(s->Eof());
    EXPECT_EQ(s->ReadLine(), "");
}

TEST_F(StreamTest, ReadWriteNeedsAnExistingFile) {
    EXPECT_FALSE(OpenStream("missing.txt", OpenMode::ReadWrite));
    EXPECT_FALSE(OpenStream("missing.txt"));
    WriteFile("log.txt", "ab");
    StreamPtr s = OpenStream("log.txt", OpenMode::ReadWrite);
    ASSERT_TRUE(s);
    s->Seek(s->Size());
    s->WriteBytes("cd");
    s.reset();
    EXPECT_EQ(ReadFile("log.txt"), "abcd");
}

TEST_F(StreamTest, PathsMatchWithoutRegardToCase) {
    WriteFile("Data/Levels/Level1.map", "x");
    EXPECT_EQ(ResolvePath("DATA/LEVELS/LEVEL1.MAP"), "Data/Levels/Level1.map");
    EXPECT_EQ(ResolvePath("Data/Levels/Level1.map"), "Data/Levels/Level1.map");
    EXPECT_TRUE(OpenStream("data/levels/level1.MAP"));
    // A missing last component keeps its spelling, so it can be created.
    EXPECT_EQ(ResolvePath("data/levels/New.map"), "Data/Levels/New.map");
    EXPECT_EQ(GetFileType("DATA/levels"), FileType::Directory);
    EXPECT_EQ(GetFileType("data/nothing"), FileType::None);
}

TEST_F(StreamTest, EmbeddedFilesOpenByIncbinName) {
    static const unsigned char bytes[] = {0, 0, 0, 42};
    static const unsigned char other[] = {1};
    RegisterIncbin("incbin/test.bin", bytes, sizeof bytes);
    RegisterIncbin("incbin/test.bin", other, sizeof other);  // first one stays
    StreamPtr s = OpenStream("incbin::incbin/test.bin");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Size(), 4);
    EXPECT_EQ(s->ReadInt(), 42);
    EXPECT_FALSE(OpenStream("incbin::incbin/test.bin", OpenMode::Write));
    EXPECT_FALSE(OpenStream("incbin::incbin/none.bin"));
}

TEST_F(StreamTest, AtomicWriteKeepsOldFileWhenItCannotWrite) {
    WriteFile("keep.dat", "old");
    EXPECT_TRUE(WriteFileAtomic("keep.dat", "new"));
    EXPECT_EQ(ReadFile("keep.dat"), "new");
    ::chmod(dir_.c_str(), 0500);  // no new files in the folder
    bool wrote = WriteFileAtomic("keep.dat", "lost");
    ::chmod(dir_.c_str(), 0700);
    if (::geteuid() != 0) {
        EXPECT_FALSE(wrote);  // root ignores the permission
    }
    if (!wrote) {
        EXPECT_EQ(ReadFile("keep.dat"), "new");
    }
    EXPECT_FALSE(WriteFileAtomic("no/such/folder/x.dat", "x"));
}

TEST_F(StreamTest, PathHelpers) {
    EXPECT_EQ(ExtractExt("Data/Tileset/base.til"), "til");
    EXPECT_EQ(ExtractExt("Data/a.b/noext"), "");
    EXPECT_EQ(StripDir("Data/Tileset/base.til"), "base.til");
    EXPECT_EQ(ExtractDir("Data/Tileset/base.til"), "Data/Tileset/");
    EXPECT_EQ(AbsolutePath("/a/b/../c/./d"), "/a/c/d");
    EXPECT_EQ(AbsolutePath("/.."), "/");
}
