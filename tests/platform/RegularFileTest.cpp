// The data-file reader's file: regular files only, an open that never waits, reads in pieces.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/RegularFile.h"

namespace {

// Gives each test its own new folder and deletes it with its contents afterwards, so fixed names
// such as "x.cwf" cannot collide between tests.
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

    std::string Folder;
};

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

} // namespace
