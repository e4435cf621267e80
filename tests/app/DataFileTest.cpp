#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/DataFile.h"
#include "channels/ChannelStore.h"
#include "document/MainData.h"
#include "document/TextSlot.h"
#include "menus/MenuAccess.h"
#include "support/TestDocument.h"

namespace {

// The result starts as "unset", so a lookup that stores nothing is told apart from a value that is
// empty.
std::string Value(const TMainData& main, int bank, int menu, int sub, int dtmf = 0) {
    std::string out = "unset";
    GetMenuValue(main, bank, menu, sub, dtmf, out);
    return out;
}

// Part 0 is the receive record; any other part gives the transmit record of a split or range
// channel.
std::string Record(const TMainData& main, int channel, int part) {
    return GetChannelField(main, channel,
                           part == 0 ? TChannelField::RxRecordText : TChannelField::TxRecordText);
}

// Takes the document by non-const reference because a successful write sets DataChanged back to 0.
// A test that needs the flag must look at it before calling this.
std::string Written(TMainData& main, std::string_view comment) {
    std::ostringstream out;
    EXPECT_TRUE(WriteDataFile(main, out, comment));
    return out.str();
}

// Splits at CR LF pairs and drops them. A lone CR or LF stays inside its line, where a comparison
// of the text shows it.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // For "ab\r\ncd\r\n" start goes 0, 4, 8 and ends at the size. Text after the last pair is not
    // returned, but it leaves start short of the size and fails the check below.
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    EXPECT_EQ(start, bytes.size()) << "the last line ends with CR LF";
    return lines;
}

// Hands on the reader's result: the comment, or nullopt when the input ends before a comment line.
std::optional<std::string> ReadBytes(TMainData& main, const std::string& bytes) {
    std::istringstream in(bytes);
    return ReadDataFile(main, in);
}

// Binary mode keeps the line ends and high bytes of the fixture as they are on disk, which the
// reader tests depend on. A file that does not open is reported by its name.
std::optional<std::string> ReadFixture(TMainData& main, std::string_view name) {
    std::ifstream in(std::string(CHANWISE_APP_TEST_DATA) + "/" + std::string(name), std::ios::binary);
    EXPECT_TRUE(in.is_open()) << name;
    return ReadDataFile(main, in);
}

TEST(DataFileTest, NewDocumentLineCountsByTypeCode) {
    const struct {
        std::string_view Type;
        std::size_t Lines;
        std::size_t BankLines;
    } cases[] = {{"600", 217, 106}, {"E20", 197, 96}, {"601", 201, 98}};
    for (const auto& c : cases) {
        TMainData main = NewDocument(c.Type);
        main.DataChanged = true;
        const std::string bytes = Written(main, "");
        EXPECT_FALSE(main.DataChanged);
        const std::vector<std::string> lines = Lines(bytes);
        ASSERT_EQ(lines.size(), c.Lines) << c.Type;
        EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1) << "no LF without its CR";
        EXPECT_EQ(lines[0], "COMMENT");
        EXPECT_EQ(lines[1], "");
        EXPECT_EQ(lines[2], "MEMORY DATA");
        EXPECT_EQ(lines[3], "MENU A DATA");
        EXPECT_EQ(lines[4 + c.BankLines], "MENU B DATA");
    }
}

// Pins the line on which a menu value stands. Moving one would make existing files load their
// values into the wrong menus.
TEST(DataFileTest, BankOrderPositions) {
    TMainData main = NewDocument("600");
    // Distinct values at the positions where the order changes its pattern.
    SetMenuValue(main, 0, 5, 0, 0, "5");
    SetMenuValue(main, 0, 6, 1, 0, "6");
    SetMenuValue(main, 0, 28, 4, 0, "8");
    SetMenuValue(main, 0, 29, 1, 0, "29");
    // In menu 45 the last index picks the DTMF entry: 0 to 9 are the names, at positions 53 to 62,
    // and 10 to 19 the numbers, at 63 to 72.
    SetMenuValue(main, 0, 45, 0, 0, "NAME0");
    SetMenuValue(main, 0, 45, 0, 9, "NAME9");
    SetMenuValue(main, 0, 45, 0, 10, "0123");
    SetMenuValue(main, 0, 45, 0, 19, "9999");
    SetMenuValue(main, 0, 45, 3, 0, "1");
    SetMenuValue(main, 0, 51, 0, 0, "63");
    SetMenuValue(main, 0, 51, 1, 0, "64");
    SetMenuValue(main, 0, 61, 2, 0, "123");
    SetMenuValue(main, 0, 62, 0, 0, "JA1ABC");
    SetMenuValue(main, 0, 62, 4, 0, "3");
    const std::vector<std::string> lines = Lines(Written(main, ""));
    const auto at = [&](int position) { return lines.at(3 + position); }; // 1-based in the section
    EXPECT_EQ(at(6), "5");
    EXPECT_EQ(at(8), "6");
    EXPECT_EQ(at(35), "8");
    EXPECT_EQ(at(37), "29");
    EXPECT_EQ(at(53), "NAME0");
    EXPECT_EQ(at(62), "NAME9");
    EXPECT_EQ(at(63), "0123");
    EXPECT_EQ(at(72), "9999");
    EXPECT_EQ(at(75), "1");
    EXPECT_EQ(at(87), "63"); // 51A alone: 51B's "64" is not in the file
    // Menu 52 follows 51A directly, which shows that 51B takes up no line, not even an empty one.
    EXPECT_EQ(at(88), Value(main, 0, 52, 0));
    EXPECT_EQ(at(99), "123");
    EXPECT_EQ(at(102), "JA1ABC");
    EXPECT_EQ(at(106), "3");
    EXPECT_EQ(at(107), "MENU B DATA");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "64"), 0);
}

// Reads a written file into a fresh document and writes that again. The byte comparison at the end
// also covers the values not compared one by one.
TEST(DataFileTest, RoundTripGivesTheSameDocumentAndBytes) {
    for (std::string_view type : {"600", "E20", "601"}) {
        TMainData main = NewDocument(type);
        // Bytes above 0x7F, here and in the comment, must come back unchanged, so neither
        // direction may convert the text.
        StoreChannelRecord(main, 0, 0, MakeRecord(0, {.Name = "\xE9t\xE9"}));
        StoreChannelRecord(main, 12, 0, MakeRecord(12));
        StoreChannelRecord(main, 12, 1,
                           MakeRecord(12, {.Part = '1', .Frequency = "00146100000", .Name = ""})); // split
        StoreChannelRecord(main, 295, 0, MakeRecord(295, {.Name = ""}));
        StoreChannelRecord(
            main, 295, 1,
            MakeRecord(295, {.Part = '1', .Frequency = "00146000000", .Name = ""})); // range end
        StoreChannelRecord(main, 40, 0, "0040");  // 4 characters: not written
        StoreChannelRecord(main, 41, 0, "00410"); // 5 characters: written
        for (int bank = 0; bank < 2; ++bank) {
            SetMenuValue(main, bank, 45, 0, 3, bank == 0 ? "\xFFHOME" : "WORK");
            SetMenuValue(main, bank, 45, 0, 13, "0123");
            SetMenuValue(main, bank, 62, 1, 0, "DL0XYZ");
        }
        const std::string comment = "Field\tDay \x80\xFF";
        const std::string bytes = Written(main, comment);

        TMainData back = NewDocument(type);
        SetMenuValue(back, 0, 51, 2, 0, "72"); // not in the file: kept
        main.MenuBanks[0] = back.MenuBanks[0];
        // The writer left out the four-character record, so the original is cleared here to match
        // the document that was read.
        StoreChannelRecord(main, 40, 0, {}); // what the file cannot hold
        EXPECT_EQ(ReadBytes(back, bytes), comment);
        for (int channel = 0; channel < ChannelCount; ++channel)
            for (int part = 0; part < 2; ++part)
                ASSERT_EQ(Record(back, channel, part), Record(main, channel, part)) << channel;
        EXPECT_EQ(Value(back, 0, 51, 2), "72");
        EXPECT_EQ(Value(back, 1, 45, 0, 3), "WORK");
        EXPECT_EQ(Written(back, comment), bytes) << type;
    }
}

// A "601" bank ends at position 98 with 61B, where "600" goes on to 106. The values behind it are
// set before the read, so that an overwrite would show.
TEST(DataFileTest, GatedMenusKeepTheirValuesWhenRead) {
    TMainData main = NewDocument("601"); // option bit 8 clear, destination J: 61A and 61B only
    SetMenuValue(main, 0, 61, 0, 0, "2");
    SetMenuValue(main, 0, 61, 1, 0, "1");
    const std::string bytes = Written(main, "J");

    TMainData back = NewDocument("601");
    SetMenuValue(back, 0, 61, 2, 0, "456");
    SetMenuValue(back, 0, 62, 0, 0, "KEEP");
    ReadBytes(back, bytes);
    EXPECT_EQ(Value(back, 0, 61, 0), "2");
    EXPECT_EQ(Value(back, 0, 61, 1), "1");
    EXPECT_EQ(Value(back, 0, 61, 2), "456");
    EXPECT_EQ(Value(back, 0, 62, 0), "KEEP");
}

TEST(DataFileTest, ReaderRulesFixture) {
    TMainData main = NewDocument("600");
    SetMenuValue(main, 0, 5, 0, 0, "1"); // 05, not in the short Menu A section
    EXPECT_EQ(ReadFixture(main, "reader-rules.cwf"), "Field\tDay \xE9\x80\xFF");
    EXPECT_EQ(Record(main, 5, 0), MakeRecord(5));
    EXPECT_EQ(Record(main, 5, 1), MakeRecord(5, {.Part = '1', .Frequency = "00146100000", .Name = ""}));
    EXPECT_EQ(Record(main, 6, 0), "");
    EXPECT_EQ(Record(main, 7, 0), MakeRecord(7, {.Name = "A,B"}));
    EXPECT_EQ(Record(main, 8, 0), MakeRecord(8, {.Name = "\xE9T\xFF"}));
    EXPECT_EQ(Record(main, 9, 0), MakeRecord(9));
    EXPECT_EQ(Record(main, 10, 0), MakeRecord(10));
    for (int channel : {0, 1, 2, 3, 4, 11, 299})
        EXPECT_EQ(Record(main, channel, 0), "") << channel;
    // Menu A: "4" from the repeated header; the rest from the first section.
    EXPECT_EQ(Value(main, 0, 0, 0), "4");
    EXPECT_EQ(Value(main, 0, 1, 0), "");
    EXPECT_EQ(Value(main, 0, 2, 0), "1");
    EXPECT_EQ(Value(main, 0, 3, 0), "m");
    EXPECT_EQ(Value(main, 0, 4, 0), "1");
    EXPECT_EQ(Value(main, 0, 5, 0), "1");
    // Menu B: position p holds p % 10; the lines after 62E changed nothing.
    EXPECT_EQ(Value(main, 1, 0, 0), "1");
    EXPECT_EQ(Value(main, 1, 45, 0, 0), "3"); // 53
    EXPECT_EQ(Value(main, 1, 51, 0), "7");    // 87
    EXPECT_EQ(Value(main, 1, 61, 2), "9");    // 99
    EXPECT_EQ(Value(main, 1, 62, 4), "6");    // 106
}

TEST(DataFileTest, LfLineEndsAndALastLineWithoutOne) {
    TMainData main = NewDocument("600");
    EXPECT_EQ(ReadFixture(main, "lf-only.cwf"), "LF only");
    EXPECT_EQ(Record(main, 1, 0), MakeRecord(1));
    EXPECT_EQ(Value(main, 0, 0, 0), "1");
    EXPECT_EQ(Value(main, 0, 1, 0), "2");
}

TEST(DataFileTest, OverlongLinesAreCutAndJunkIsSkipped) {
    TMainData main = NewDocument("600");
    EXPECT_EQ(ReadFixture(main, "overlong.cwf"), std::string(50, 'C'));
    // 46 characters are the 39 fixed ones and 7 of the name: "NAMEXXX". The slot itself holds 49,
    // as the next check shows, and the record text is its beginning.
    EXPECT_EQ(Record(main, 2, 0), MakeRecord(2, {.Name = "NAME" + std::string(40, 'X')}).substr(0, 46));
    EXPECT_EQ(SlotText(main.ChannelStore[0][2]).size(), 49u);
    EXPECT_EQ(Record(main, 3, 0), MakeRecord(3, {.Name = "N"}));
    EXPECT_EQ(Record(main, 0, 0), "");
    EXPECT_EQ(Value(main, 0, 44, 0), "1"); // 52
    // Cut to the slots: 9 characters of a DTMF name, 17 of a number.
    EXPECT_EQ(Value(main, 0, 45, 0, 0), "LONGNAME-"); // 53
    EXPECT_EQ(Value(main, 0, 45, 0, 10), "0123456789ABCDEF-");
    EXPECT_EQ(Value(main, 0, 45, 0, 11), std::string(17, '\xFF'));
    // The first value of Menu B is still in place, so the cut-off ends of the long lines were not
    // taken for lines of their own.
    EXPECT_EQ(Value(main, 1, 0, 0), "3");
}

TEST(DataFileTest, ALineEndsAtItsFirstNulByte) {
    // The text before a NUL is what the line says: a header stays a header, so that no value is stored
    // that would be written back as one (position 63 is the number of DTMF memory 0).
    using namespace std::string_literals;
    const std::string end = "\0"s;
    std::string bytes = "COMMENT\r\nA" + end + "B\r\nMEMORY DATA\r\n" + MakeRecord(5, {.Name = "CL"}) + end +
                        "UB\r\nMENU A DATA\r\n";
    for (int position = 1; position < 63; ++position)
        bytes += "1\r\n";
    bytes += "MENU B DATA" + end + "junk\r\n5\r\n";
    TMainData main = NewDocument("600");
    EXPECT_EQ(ReadBytes(main, bytes), "A");
    EXPECT_EQ(Record(main, 5, 0), MakeRecord(5, {.Name = "CL"}));
    EXPECT_EQ(Value(main, 0, 45, 0, 10), "");
    EXPECT_EQ(Value(main, 1, 0, 0), "5");

    const std::string written = Written(main, "A");
    TMainData again = NewDocument("600");
    ReadBytes(again, written);
    EXPECT_EQ(Written(again, "A"), written);
}

TEST(DataFileTest, ALoneCrIsPartOfItsLineAndComesBackWhole) {
    // Only CR LF and LF end a line: a CR inside a text, or at its end, is read and written as it is,
    // and a value that begins with a header's text stays a value.
    std::string bytes = "COMMENT\r\nA\rB\r\nMEMORY DATA\r\n" + MakeRecord(5, {.Name = "CL\rUB"}) +
                        "\r\n0012\r" + MakeRecord(12).substr(5) + "\r\nMENU A DATA\r\n";
    for (int position = 1; position < 53; ++position)
        bytes += "1\r\n";
    bytes += "AB\rCD\r\nEND\r\r\n"; // the names of DTMF memories 0 and 1
    for (int position = 55; position < 63; ++position)
        bytes += "\r\n";
    bytes += "MENU B DATA\rjunk\r\n5\r\nMENU B DATA\r\n7\r\n";
    TMainData main = NewDocument("600");
    EXPECT_EQ(ReadBytes(main, bytes), "A\rB");
    EXPECT_EQ(Record(main, 5, 0), MakeRecord(5, {.Name = "CL\rUB"}));
    EXPECT_EQ(Record(main, 12, 0), "0012\r" + MakeRecord(12).substr(5));
    EXPECT_EQ(Value(main, 0, 45, 0, 0), "AB\rCD");
    EXPECT_EQ(Value(main, 0, 45, 0, 1), "END\r");
    EXPECT_EQ(Value(main, 0, 45, 0, 10), "MENU B DATA\rjunk"); // position 63
    EXPECT_EQ(Value(main, 0, 45, 0, 11), "5");
    EXPECT_EQ(Value(main, 1, 0, 0), "7");

    // Written back, each text stands whole on its line, a last CR before the line end; read again, the
    // same file comes out.
    const std::string written = Written(main, "A\rB");
    const std::vector<std::string> lines = Lines(written);
    ASSERT_EQ(lines.size(), 219u);
    EXPECT_EQ(lines[1], "A\rB");
    EXPECT_EQ(lines[3], MakeRecord(5, {.Name = "CL\rUB"}));
    EXPECT_EQ(lines[6 + 52], "AB\rCD");
    EXPECT_EQ(lines[6 + 53], "END\r");
    EXPECT_EQ(lines[6 + 62], "MENU B DATA\rjunk");
    TMainData again = NewDocument("600");
    EXPECT_EQ(ReadBytes(again, written), "A\rB");
    EXPECT_EQ(Value(again, 0, 45, 0, 1), "END\r");
    EXPECT_EQ(Written(again, "A\rB"), written);

    // A lone CR as the very last byte of a file is no line end either.
    TMainData last = NewDocument("600");
    EXPECT_EQ(ReadBytes(last, "COMMENT\r\nA\r"), "A\r");
}

TEST(DataFileTest, ARecordCutAtItsLineBreakIsWrittenOnlyWhenItIsStillARecord) {
    // A record from the radio or the clipboard with an LF among its first five characters would be
    // written as a line that the reader stores but the writer then drops.
    TMainData main = NewDocument("600");
    StoreChannelRecord(main, 12, 0, "0012\n" + MakeRecord(12, {}).substr(5));
    EXPECT_EQ(Lines(Written(main, "")).size(), 217u);
}

TEST(DataFileTest, ShortFilesChangeNothing) {
    for (std::string bytes : {"", "COMMENT", "COMMENT\r\n"}) {
        TMainData main = NewDocument("600");
        const TMainData before = main;
        EXPECT_EQ(ReadBytes(main, bytes), std::nullopt);
        EXPECT_EQ(main.MenuBanks[0].Bytes, before.MenuBanks[0].Bytes);
    }
    TMainData main = NewDocument("600");
    // An empty comment line is still a comment: the result is an empty string, not nullopt.
    EXPECT_EQ(ReadBytes(main, "COMMENT\r\n\r\n"), "");
}

TEST(DataFileTest, FailedWriteKeepsDataChanged) {
    TMainData main = NewDocument("600");
    main.DataChanged = true;
    std::ofstream closed; // never opened: every write fails
    EXPECT_FALSE(WriteDataFile(main, closed, "x"));
    EXPECT_TRUE(main.DataChanged);

    std::ofstream full("/dev/full", std::ios::binary);
    if (full.is_open()) {
        EXPECT_FALSE(WriteDataFile(main, full, "x"));
        EXPECT_TRUE(main.DataChanged);
    }
}

TEST(DataFileTest, EveryLineIsWrittenUpToItsFirstLineBreak) {
    // A line break is an LF; a CR before it stays in the line (and is read back as part of it).
    TMainData main = NewDocument("600");
    StoreChannelRecord(main, 5, 0, MakeRecord(5, {.Name = "CL\rUB"}));
    StoreChannelRecord(main, 6, 0, MakeRecord(6, {.Name = "NET\n1234"}));
    SetMenuValue(main, 0, 45, 0, 0, "HO\n0123");  // the name of DTMF memory 0
    SetMenuValue(main, 1, 45, 0, 10, "12\r\n34"); // its number in Menu B
    const std::vector<std::string> lines = Lines(Written(main, "club\r0123ABCDEFGHIJ"));
    ASSERT_EQ(lines.size(), 219u);
    EXPECT_EQ(lines[1], "club\r0123ABCDEFGHIJ");
    EXPECT_EQ(lines[3], MakeRecord(5, {.Name = "CL\rUB"}));
    EXPECT_EQ(lines[4], MakeRecord(6, {.Name = "NET"}));
    EXPECT_EQ(lines[6 + 52], "HO");
    EXPECT_EQ(lines[6 + 106 + 1 + 62], "12\r");

    TMainData read = NewDocument("600");
    EXPECT_EQ(ReadBytes(read, Written(main, "club\n0123ABCDEFGHIJ")), "club");
    EXPECT_EQ(Record(read, 123, 0), "");
    EXPECT_EQ(Record(read, 234, 1), "");
    EXPECT_EQ(Record(read, 6, 0), MakeRecord(6, {.Name = "NET"}));
    EXPECT_EQ(Value(read, 1, 45, 0, 10), "12\r");
    EXPECT_EQ(Value(read, 1, 45, 1), Value(main, 1, 45, 1)); // 45B, after the DTMF numbers, stays in place
}

// The folder keeps its final slash, so a file name can be appended as it is. A bare file name
// gives an empty folder.
TEST(DataFileTest, DataFolderOfPath) {
    EXPECT_EQ(DataFolderOfPath("/home/ham/radio/club.cwf"), "/home/ham/radio/");
    EXPECT_EQ(DataFolderOfPath("/club.cwf"), "/");
    EXPECT_EQ(DataFolderOfPath("club.cwf"), "");
    EXPECT_EQ(DataFolderOfPath("radio/club.cwf"), "radio/");
}

} // namespace
