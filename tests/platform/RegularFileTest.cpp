// The data file's regular file: regular files only, an open that never waits, reads in pieces, a
// write in place that leaves the old file as it was when it fails, and when a save must write in place.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "platform/RegularFile.h"
#include "support/FileOwners.h"

namespace {

class RegularFileTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char folder[] = "/tmp/chanwise-regular-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        Folder = folder;
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    std::string Contents(const std::string& Path) const {
        std::ifstream in(Path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string Made(const std::string& Name, const std::string& Bytes) const {
        const std::string path = Folder + "/" + Name;
        std::ofstream(path, std::ios::binary) << Bytes;
        return path;
    }

    std::string Folder;
};

std::string Pattern(std::size_t Size, char First) {
    std::string bytes(Size, First);
    for (std::size_t i = 0; i < Size; ++i)
        bytes[i] = char(First + i % 23);
    return bytes;
}

TEST_F(RegularFileTest, ReadsAFileLargerThanItsBufferWhole) {
    std::string content;
    // Lines are 15 to 19 bytes long, 368890 bytes in all, so the read must refill its buffer
    // several times.
    for (int line = 0; line < 20000; ++line)
        content += "0" + std::to_string(line) + "00014500000\r\n";
    ASSERT_GT(content.size(), 3u * 65536);
    const std::string path = Folder + "/big.cwf";
    std::ofstream(path, std::ios::binary) << content;

    TRegularFileStream file(path);
    ASSERT_TRUE(file.IsOpen());
    // Stream buffer iterators do not skip white space, so the line ends are compared too.
    const std::string read{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(read, content);
    EXPECT_FALSE(file.ReadFailed());
}

TEST_F(RegularFileTest, OpensNothingButARegularFile) {
    // A pipe without a writer would block an ordinary open for reading.
    const std::string pipe = Folder + "/x.cwf";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string link = Folder + "/zero.cwf";
    ASSERT_EQ(symlink("/dev/zero", link.c_str()), 0);
    for (const std::string& path : {pipe, link, Folder, Folder + "/missing.cwf", std::string("/dev/null")}) {
        TRegularFileStream file(path); // returns at once: no writer is waited for
        EXPECT_FALSE(file.IsOpen()) << path;
        EXPECT_EQ(file.get(), std::char_traits<char>::eof()) << path;
    }
    const std::string empty = Folder + "/empty.cwf";
    std::ofstream(empty, std::ios::binary).close();
    // An empty regular file also ends at once, but IsOpen tells it from a refused path.
    TRegularFileStream file(empty);
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.get(), std::char_traits<char>::eof());
    EXPECT_FALSE(file.ReadFailed());
}

TEST_F(RegularFileTest, AWriteInPlaceGivesTheFileExactlyTheNewBytes) {
    for (const auto& [oldSize, newSize] : {std::pair{100u, 5000u}, {5000u, 100u}, {300u, 300u}}) {
        const std::string path = Made("club.cwf", Pattern(oldSize, 'a'));
        const std::string bytes = Pattern(newSize, 'A');
        EXPECT_TRUE(OverwriteRegularFile(path, bytes)) << oldSize;
        EXPECT_EQ(Contents(path), bytes) << oldSize;
    }
}

TEST_F(RegularFileTest, AWriteInPlaceThatFailsPartWayPutsTheOldBytesBack) {
    // No file of this process may grow past 4 KiB while it writes: the write stops there.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 4096;
    // A file shorter than what the write gets to, and one longer: both come back as they were.
    for (const std::size_t oldSize : {3000u, 4000u, 6000u}) {
        const std::string old = Pattern(oldSize, 'a');
        const std::string path = Made("club.cwf", old);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool written = OverwriteRegularFile(path, Pattern(10000, 'A'));
        setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_FALSE(written) << oldSize;
        EXPECT_EQ(Contents(path), old) << oldSize;
    }
}

TEST_F(RegularFileTest, AWriteInPlaceTouchesNothingButARegularFile) {
    const std::string pipe = Folder + "/x.cwf";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {pipe, Folder, Folder + "/missing.cwf"})
        EXPECT_FALSE(OverwriteRegularFile(path, "COMMENT\r\n")) << path; // returns at once
    EXPECT_FALSE(std::filesystem::exists(Folder + "/missing.cwf"));
}

// A new file in the place of the old one is the same to the system only while the old one has no other
// name, and the owner and the group that a new file in its folder gets.
TEST_F(RegularFileTest, ASaveMustWriteInPlaceWhereANewFileWouldNotBeTheSame) {
    const std::optional<gid_t> group = OtherGroup();
    const bool root = geteuid() == 0;
    struct TCase {
        const char* What;
        bool Possible;
        bool (*Make)(const std::string& Folder, const std::string& File, gid_t Group);
        bool InPlace;
    };
    const TCase cases[] = {
        {"a file of the user's", true, [](const std::string&, const std::string&, gid_t) { return true; },
         false},
        {"a second name", true,
         [](const std::string& folder, const std::string& file, gid_t) {
             return link(file.c_str(), (folder + "/other.cwf").c_str()) == 0;
         },
         true},
        {"another group", group.has_value(),
         [](const std::string&, const std::string& file, gid_t other) {
             return chown(file.c_str(), uid_t(-1), other) == 0;
         },
         true},
        {"the group of its set-group-ID folder", group.has_value(),
         [](const std::string& folder, const std::string& file, gid_t other) {
             return chown(folder.c_str(), uid_t(-1), other) == 0 && chmod(folder.c_str(), 02700) == 0 &&
                    chown(file.c_str(), uid_t(-1), other) == 0;
         },
         false},
        {"another group than its set-group-ID folder's", group.has_value(),
         [](const std::string& folder, const std::string& file, gid_t other) {
             return chown(folder.c_str(), uid_t(-1), other) == 0 && chmod(folder.c_str(), 02700) == 0 &&
                    chown(file.c_str(), uid_t(-1), getegid()) == 0;
         },
         true},
        {"another owner", root,
         [](const std::string&, const std::string& file, gid_t) {
             return chown(file.c_str(), geteuid() + 1, gid_t(-1)) == 0;
         },
         true},
    };
    std::string notTried;
    for (const TCase& c : cases) {
        if (!c.Possible) {
            notTried += std::string(notTried.empty() ? "" : ", ") + c.What;
            continue;
        }
        const std::string folder = Folder + "/case";
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
        const std::string file = folder + "/club.cwf";
        std::ofstream(file, std::ios::binary) << "COMMENT\r\n";
        ASSERT_TRUE(c.Make(folder, file, group.value_or(getegid()))) << c.What;
        EXPECT_EQ(MustWriteInPlace(file), c.InPlace) << c.What;
        std::filesystem::remove_all(folder);
    }
    const std::string pipe = Folder + "/x.cwf";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {pipe, Folder, Folder + "/missing.cwf"})
        EXPECT_FALSE(MustWriteInPlace(path)) << path;
    if (!notTried.empty())
        GTEST_SKIP() << "Not tried, no other group or owner can be given: " << notTried;
}

// A file that carries an extended attribute (access control lists live in them) must be written in
// place: a new file would come without it.
TEST_F(RegularFileTest, ASaveMustWriteInPlaceAFileWithExtendedAttributes) {
    const std::string file = Made("club.cwf", "COMMENT\r\n");
    EXPECT_FALSE(MustWriteInPlace(file));
    if (setxattr(file.c_str(), "user.test", "1", 1, 0) != 0) {
        ASSERT_EQ(errno, ENOTSUP) << std::strerror(errno);
        GTEST_SKIP() << "the file system of " << Folder << " has no user extended attributes";
    }
    EXPECT_TRUE(MustWriteInPlace(file));
    // Also through a symbolic link, which the save follows.
    const std::string link = Folder + "/link.cwf";
    ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
    EXPECT_TRUE(MustWriteInPlace(link));
    ASSERT_EQ(removexattr(file.c_str(), "user.test"), 0);
    EXPECT_FALSE(MustWriteInPlace(file));
}

// The new file of a save takes exactly the mode bits of the old one, also those that its owner
// lacks, and the set-user-ID bit.
TEST_F(RegularFileTest, TheNewFileTakesExactlyTheOldFilesMode) {
    for (const mode_t mode : {0444u, 0400u, 0654u, 0060u, 04750u, 0666u}) {
        SCOPED_TRACE(testing::Message() << std::oct << mode);
        const std::string old = Made("club.cwf", "COMMENT\r\n");
        ASSERT_EQ(chmod(old.c_str(), mode), 0);
        const std::string made = Folder + "/new.cwf";
        const int descriptor = open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        ASSERT_GE(descriptor, 0);
        EXPECT_TRUE(TakeFileMode(old, descriptor));
        struct stat status {};
        ASSERT_EQ(fstat(descriptor, &status), 0);
        EXPECT_EQ(status.st_mode & 07777, mode);
        close(descriptor);
        std::filesystem::remove(made);
        std::filesystem::remove(old);
    }
    // Without an old file the new one keeps its mode.
    const std::string made = Folder + "/new.cwf";
    const int descriptor = open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(descriptor, 0);
    EXPECT_TRUE(TakeFileMode(Folder + "/missing.cwf", descriptor));
    struct stat status {};
    ASSERT_EQ(fstat(descriptor, &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    close(descriptor);
}

} // namespace
