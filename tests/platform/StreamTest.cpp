/*
 * Exercises the platform file layer against real files: streams that are written, released and
 * read back, path lookup, embedded data and whole-file replacement. Most tests work inside a
 * temporary folder through relative names and compare the bytes on disk, so a stream is let go
 * before its file is read by path. The tests of atomic writing also change process-wide state such
 * as the umask and the temporary-file hook, and put it back at their end. Where another process or
 * user is needed, a forked child plays that part and reports through its exit status.
 */
#include "TestUtil.h"

#include "platform/FileSystem.h"
#include "platform/Incbin.h"
#include "platform/Stream.h"

#include <algorithm>
#include <filesystem>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

// The fixture's folder dir_ is also the working directory: taking write permission from dir_ is
// what makes a save to plain "keep.dat" fail.
class StreamTest : public TempDirTest {};

TEST_F(StreamTest, BigEndianRoundTripAndReadPastEnd) {
    {
        // The inner block releases the writer before the file is read back below.
        StreamPtr s = OpenStream("data.bin", OpenMode::Write);
        ASSERT_TRUE(s);
        s->WriteInt(-2);
        s->WriteShort(0x1234);
        s->WriteFloat(0.2f);
        s->WriteString("H\xF6he");
        s->WriteByte(7);
    }
    // Integers are stored high byte first: -2 is FF FF FF FE in two's complement, then 0x1234
    // gives 12 34.
    EXPECT_EQ(ReadFile("data.bin").substr(0, 6), std::string("\xFF\xFF\xFF\xFE\x12\x34", 6));
    StreamPtr s = OpenStream("data.bin");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ReadInt(), -2);
    EXPECT_EQ(s->ReadShort(), 0x1234);
    EXPECT_EQ(s->ReadFloat(), 0.2f);
    EXPECT_EQ(s->ReadString(), "H\xF6he");
    EXPECT_EQ(s->ReadByte(), 7);
    // The end is reported as soon as the last byte is consumed, without a failed read first. Reads
    // after it give zero or an empty string.
    EXPECT_TRUE(s->Eof());
    EXPECT_EQ(s->ReadInt(), 0);
    EXPECT_EQ(s->ReadString(), "");
    EXPECT_EQ(s->ReadFloat(), 0.0f);
}

TEST_F(StreamTest, StringLengthBeyondFileIsCut) {
    // The four-byte length claims 2147483647 characters where three follow. The literal is split
    // because a, b and c are hex digits and would otherwise join the \xFF escape.
    StreamPtr s = MemoryStream(std::string("\x7F\xFF\xFF\xFF" "abc", 7));
    EXPECT_EQ(s->ReadString(), "abc");
    // As a signed number this length is -16, which yields an empty string rather than the three
    // bytes that follow.
    StreamPtr neg = MemoryStream(std::string("\xFF\xFF\xFF\xF0" "abc", 7));
    EXPECT_EQ(neg->ReadString(), "");
}

TEST_F(StreamTest, LinesEndAtLfOrZeroAndDropCr) {
    // The explicit length 20 keeps the text after the embedded zero. A CR is dropped in mid-line
    // too, so "tw\ro" reads as "two", and the last line needs no terminator.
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
    // A ReadWrite stream starts at position 0, so without this seek "cd" would overwrite "ab".
    s->Seek(s->Size());
    s->WriteBytes("cd");
    s.reset();
    EXPECT_EQ(ReadFile("log.txt"), "abcd");
}

TEST_F(StreamTest, PathsMatchWithoutRegardToCase) {
    WriteFile("Data/Levels/Level1.map", "x");
    // The result carries the spelling found on disk, not the one asked for.
    EXPECT_EQ(ResolvePath("DATA/LEVELS/LEVEL1.MAP"), "Data/Levels/Level1.map");
    EXPECT_EQ(ResolvePath("Data/Levels/Level1.map"), "Data/Levels/Level1.map");
    EXPECT_TRUE(OpenStream("data/levels/level1.MAP"));
    // A missing last component keeps its spelling, so it can be created.
    EXPECT_EQ(ResolvePath("data/levels/New.map"), "Data/Levels/New.map");
    EXPECT_EQ(GetFileType("DATA/levels"), FileType::Directory);
    EXPECT_EQ(GetFileType("data/nothing"), FileType::None);
}

TEST_F(StreamTest, EmbeddedFilesOpenByIncbinName) {
    // Static storage keeps the bytes valid after the test returns, as nothing here unregisters
    // them.
    static const unsigned char bytes[] = {0, 0, 0, 42};
    static const unsigned char other[] = {1};
    RegisterIncbin("incbin/test.bin", bytes, sizeof bytes);
    RegisterIncbin("incbin/test.bin", other, sizeof other);  // first one stays
    // The part after "incbin::" is the registered name in full, including its own "incbin/"
    // folder.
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
    // The result is kept and checked only after the folder's permissions are restored.
    bool wrote = WriteFileAtomic("keep.dat", "lost");
    ::chmod(dir_.c_str(), 0700);
    if (::geteuid() != 0) {
        EXPECT_FALSE(wrote);  // root ignores the permission
    }
    // Root may well succeed above and store "lost", so the old content is checked only after a
    // failed write.
    if (!wrote) {
        EXPECT_EQ(ReadFile("keep.dat"), "new");
    }
    EXPECT_FALSE(WriteFileAtomic("no/such/folder/x.dat", "x"));
}

TEST_F(StreamTest, PathHelpers) {
    EXPECT_EQ(ExtractExt("Data/Tileset/base.til"), "til");
    // A dot in a folder name does not start an extension.
    EXPECT_EQ(ExtractExt("Data/a.b/noext"), "");
    EXPECT_EQ(StripDir("Data/Tileset/base.til"), "base.til");
    EXPECT_EQ(BareName("Data/Tileset/base.til"), "base");
    EXPECT_EQ(BareName("Data/a.b/noext"), "noext");
    // Only the last extension goes; with "song." just the dot does.
    EXPECT_EQ(BareName("Data/Music/theme.mid.ogg"), "theme.mid");
    EXPECT_EQ(BareName("Data/Music/song."), "song");
    EXPECT_EQ(ExtractDir("Data/Tileset/base.til"), "Data/Tileset/");
    EXPECT_EQ(AbsolutePath("/a/b/../c/./d"), "/a/c/d");
    // Going up from the root stays at the root.
    EXPECT_EQ(AbsolutePath("/.."), "/");
}

namespace {

// Permission bits without the file type, following links; 0 also when stat fails.
mode_t ModeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The id of a process that has ended: nothing runs under it now.
pid_t EndedPid() {
    const pid_t pid = ::fork();
    // _exit ends the child at once, without running the exit handlers or flushing the buffers it
    // inherited from the test program.
    if (pid == 0) ::_exit(0);
    // Waiting also reaps the child. Until then it would remain as a zombie and its id would still
    // count as existing.
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid;
}

} // namespace

TEST_F(StreamTest, AtomicWriteLeavesWriteProtectedFilesAndKeepsModes) {
    // Tests run as root here: a file without write bits must stay protected
    // for root too.
    WriteFile("scores.dat", "old");
    ::chmod("scores.dat", 0444);
    EXPECT_FALSE(WriteFileAtomic("scores.dat", "new"));
    EXPECT_EQ(ReadFile("scores.dat"), "old");
    EXPECT_EQ(ModeOf("scores.dat"), 0444u);

    // A replaced file keeps its mode, also bits the umask would clear.
    const mode_t oldMask = ::umask(022);
    WriteFile("level.map", "old");
    ::chmod("level.map", 0660);
    EXPECT_TRUE(WriteFileAtomic("level.map", "new"));
    EXPECT_EQ(ReadFile("level.map"), "new");
    // Creating a file with 0660 under umask 022 gives 0640, so the mode has to be set explicitly
    // to arrive here.
    EXPECT_EQ(ModeOf("level.map"), 0660u);
    EXPECT_TRUE(WriteFileAtomic("fresh.map", "x"));
    // With no earlier file to copy from, the umask decides: 0666 without 022 is 0644.
    EXPECT_EQ(ModeOf("fresh.map"), 0644u);
    ::umask(oldMask);

    // A link stays a link; the file it names is replaced.
    WriteFile("real.ini", "old");
    ASSERT_EQ(::symlink("real.ini", "link.ini"), 0);
    EXPECT_TRUE(WriteFileAtomic("link.ini", "new"));
    struct stat st;
    // lstat examines the link itself, where stat would follow it to real.ini.
    ASSERT_EQ(::lstat("link.ini", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadFile("real.ini"), "new");

    std::filesystem::create_directory("folder.dat");
    EXPECT_FALSE(WriteFileAtomic("folder.dat", "x"));
    EXPECT_TRUE(std::filesystem::is_directory("folder.dat"));
}

// A save of a 0600 file once had a temporary that the umask's wider mode
// left open to others until it was narrowed.
TEST_F(StreamTest, AtomicWriteNeverOpensTheTemporaryToMoreThanTheFile) {
    const mode_t oldMask = ::umask(022);
    std::vector<mode_t> seen;
    // The hook receives the temporary's path while the save is under way, so its mode can be
    // sampled before it takes the target's name.
    SetTemporaryCreatedHook([&](const std::string& temp) { seen.push_back(ModeOf(temp)); });
    for (mode_t mode : {0600u, 0640u, 0660u, 0604u}) {
        SCOPED_TRACE(mode);
        seen.clear();
        WriteFile("save.sav", "old");
        ::chmod("save.sav", mode);
        EXPECT_TRUE(WriteFileAtomic("save.sav", "new"));
        // One save makes one temporary. The check must stop the test on failure because seen[0] is
        // read next.
        ASSERT_EQ(seen.size(), 1u);
        // Leaves the bits the temporary has beyond the file's: 0644 against 0600 would leave 0044
        // and fail, while 0600 against 0660 leaves 0 and passes.
        EXPECT_EQ(seen[0] & ~mode, 0u) << std::oct << seen[0];
        EXPECT_EQ(ModeOf("save.sav"), mode);
        EXPECT_EQ(ReadFile("save.sav"), "new");
    }
    // The hook holds a reference to the local vector and must not outlive it.
    SetTemporaryCreatedHook(nullptr);
    ::umask(oldMask);
}

// A dangling link was replaced by a file of its own: the file it names is
// made, as a link whose file exists has it replaced.
TEST_F(StreamTest, AtomicWriteThroughALinkWritesTheFileItNames) {
    std::filesystem::create_directory("Cfg");
    // A relative target counts from the link's own folder, so this names Cfg/varn.real, not
    // varn.real in the working directory.
    ASSERT_EQ(::symlink("varn.real", "Cfg/varn.ini"), 0);     // dangling, relative to its folder
    ASSERT_EQ(::symlink("Cfg/varn.ini", "chain.ini"), 0);     // a link to that link
    ASSERT_EQ(::symlink((dir_ + "/abs.real").c_str(), "abs.ini"), 0);
    ASSERT_EQ(::symlink("loop.b", "loop.a"), 0);
    ASSERT_EQ(::symlink("loop.a", "loop.b"), 0);
    EXPECT_TRUE(WriteFileAtomic("Cfg/varn.ini", "first"));
    EXPECT_EQ(ReadFile("Cfg/varn.real"), "first");
    // Two links are followed here, chain.ini to Cfg/varn.ini to Cfg/varn.real, and the last file
    // now exists, so it is replaced rather than made.
    EXPECT_TRUE(WriteFileAtomic("chain.ini", "second"));
    EXPECT_EQ(ReadFile("Cfg/varn.real"), "second");
    EXPECT_TRUE(WriteFileAtomic("abs.ini", "third"));
    EXPECT_EQ(ReadFile("abs.real"), "third");
    for (const char* link : {"Cfg/varn.ini", "chain.ini", "abs.ini"}) {
        struct stat st;
        ASSERT_EQ(::lstat(link, &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << link;
    }
    // A loop leads to no file, so the write must give up and report failure.
    EXPECT_FALSE(WriteFileAtomic("loop.a", "x"));
}

// A user saving another user's group-writable file cannot keep its owner;
// the group stays, so the others of the group may still write it. Needs
// root to become such a user.
TEST_F(StreamTest, AtomicWriteKeepsTheGroupWhereTheOwnerCannotBeKept) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a save as another user of the file's group";
    // The saver's primary group differs from the file's, so finding kGroup afterwards shows that
    // it was carried over to the new file.
    constexpr uid_t kOwner = 4242, kSaver = 4545;
    constexpr gid_t kGroup = 4343, kSaversGroup = 4444;
    // The saver needs write permission on the folder to create a temporary and rename it; the
    // chmod grants it whatever the umask is.
    std::filesystem::create_directory("shared");
    ::chmod("shared", 0777);
    WriteFile("shared/level.map", "old");
    ASSERT_EQ(::chown("shared/level.map", kOwner, kGroup), 0);
    ASSERT_EQ(::chmod("shared/level.map", 0660), 0);
    // Root cannot be regained after setuid, so only a child changes its user and the parent can go
    // on testing.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Another user in the file's group, with a primary group of its own.
        const gid_t groups[] = {kGroup};
        // The order matters: the folder is entered while still root, and the groups are set before
        // setuid takes away the right to set them. Exit status 2 means this setup failed, 1 that
        // the save did.
        if (::chdir("shared") != 0 || ::setgroups(1, groups) != 0 || ::setgid(kSaversGroup) != 0 || ::setuid(kSaver) != 0)
            ::_exit(2);
        ::_exit(WriteFileAtomic("level.map", "new") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 2) << "could not become another user";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    struct stat st;
    ASSERT_EQ(::stat("shared/level.map", &st), 0);
    EXPECT_EQ(ReadFile("shared/level.map"), "new");
    // The new owner shows that the file was replaced by one the saver created, not rewritten in
    // place.
    EXPECT_EQ(st.st_uid, kSaver);
    EXPECT_EQ(st.st_gid, kGroup);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
}

TEST_F(StreamTest, AtomicWriteRemovesStaleTemporariesOfThatFileOnly) {
    // Three kinds of process id: one that has ended, this process itself, and the parent, which is
    // still running.
    const std::string dead = std::to_string(EndedPid());
    const std::string own = std::to_string(::getpid());
    const std::string running = std::to_string(::getppid());
    // The first two names must go. The others stay: a running process, another target file, a
    // suffix that is not purely a number, and no number at all.
    for (const std::string& name : std::vector<std::string>{"varn.ini.tmp" + dead, "varn.ini.tmp" + own, "varn.ini.tmp" + running,
                                    "other.ini.tmp" + dead, "varn.ini.tmpx" + dead, "varn.ini.tmp"})
        WriteFile("Cfg/" + name, "stale");
    EXPECT_TRUE(WriteFileAtomic("Cfg/varn.ini", "new"));
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator("Cfg")) left.push_back(e.path().filename().string());
    // Directory order is unspecified, so both lists are sorted before they are compared.
    std::sort(left.begin(), left.end());
    // A process that still runs may be saving right now: its file stays.
    std::vector<std::string> expected = {"other.ini.tmp" + dead, "varn.ini", "varn.ini.tmp", "varn.ini.tmp" + running,
                                         "varn.ini.tmpx" + dead};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    EXPECT_EQ(ReadFile("Cfg/varn.ini"), "new");
}

TEST_F(StreamTest, DataNamesStayInsideTheirFolder) {
    // With an empty folder, relative names pass unless they contain a ".." part, even one that
    // would resolve inside, as in "a\..\b". With a folder given, the name must lie below it,
    // compared without regard to case: the folder itself and "LEVELSX" do not count.
    const struct {
        // A std::string with an explicit length can hold a zero byte. Built without the 11,
        // "sample\0.png" would shrink to "sample", which is allowed.
        std::string name;
        const char* folder;
        bool allowed;
    } cases[] = {
        {"sample", "", true},
        {"sub/sample", "", true},
        {"./sample", "", true},
        {"", "", true},
        {"..", "", false},
        {"../../etc/passwd", "", false},
        {"a/../../b", "", false},
        {"a\\..\\b", "", false},
        {"/etc/passwd", "", false},
        {"\\etc", "", false},
        {"C:/x", "", false},
        {std::string("../../etc/passwd\0", 17), "", false},
        {std::string("sample\0.png", 11), "", false},
        {"DATA/LEVELS/LEVEL3.MAP", "Data/Levels", true},
        {"Data/Levels/World/Map.map", "Data/Levels", true},
        {"DATA/LEVELS", "Data/Levels", false},
        {"DATA/LEVELSX/L.MAP", "Data/Levels", false},
        {"DATA/GAME.INI", "Data/Levels", false},
        {"DATA/LEVELS/../../L.MAP", "Data/Levels", false},
        {"/work/Data/Levels/L.map", "Data/Levels", false},
    };
    for (const auto& c : cases) EXPECT_EQ(DataNameAllowed(c.name, c.folder), c.allowed) << c.name << " in " << c.folder;
}

TEST_F(StreamTest, FileSizeAndPlaceFollowTheStreamsOwnWrites) {
    WriteFile("log.txt", "abc");
    StreamPtr s = OpenStream("log.txt", OpenMode::ReadWrite);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Size(), 3);
    EXPECT_EQ(s->ReadByte(), 'a');
    EXPECT_EQ(s->Pos(), 1);
    EXPECT_TRUE(s->Seek(3));
    s->WriteBytes("de");
    // The size includes the stream's own writes while it is still open: 3 + 2 = 5.
    EXPECT_EQ(s->Size(), 5);
    EXPECT_TRUE(s->Eof());
    EXPECT_TRUE(s->Seek(1));
    // Ten bytes are asked for but four remain after position 1, so the result is cut short and the
    // position ends at 5.
    EXPECT_EQ(s->ReadBytes(10), "bcde");
    // A refused seek leaves the position where it was.
    EXPECT_FALSE(s->Seek(-1));
    EXPECT_EQ(s->Pos(), 5);
    s.reset();
    EXPECT_EQ(ReadFile("log.txt"), "abcde");
    EXPECT_TRUE(AppendToFile("log.txt", "f"));
    // Appending needs an existing file and does not create one.
    EXPECT_FALSE(AppendToFile("missing.txt", "f"));
    EXPECT_FALSE(std::filesystem::exists("missing.txt"));
    EXPECT_EQ(ReadFile("log.txt"), "abcdef");
}
