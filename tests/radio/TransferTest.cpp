// The read and write machines played against a scripted radio, without a line and without real time:
// each paced command is followed by its tick, each query by the radio's answer or, when it gives none,
// by the time-out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <tuple>

#include "channels/ChannelStore.h"
#include "document/TextSlot.h"
#include "menus/MenuAccess.h"
#include "radio/ScriptedTransfer.h"
#include "radio/Transfer.h"
#include "support/TestDocument.h"

namespace {

using namespace std::string_literals;

// The body of an empty channel record: after the part digit and three channel digits come 41
// zeros. Channel 12 is thus "0012" and these zeros, 45 characters in all. Both the writes that
// clear a channel and the empty-answer check build on it.
const std::string Zeros41(41, '0');
// Held as three entries because TDriven::Commands lists commands singly. The machines send the
// same three as one write, which is why the checks on Writes compare with ExPreamble instead.
const std::vector<std::string> Preamble{"EX06101000;", "EX06105000;", "EX06205000;"};

// The addresses of one bank in walk order, from the radio's menu shapes.
std::vector<std::string> BankAddresses() {
    // Built by rule rather than taken from MenuWalk(), so that the walk can be checked against it.
    // It comes to 110 addresses: 53 menus with one value, 8 from the menus with two, 20 from those
    // with five, 6 from menu 50 and 23 from menu 45.
    std::vector<std::string> addresses;
    // An address is seven digits: three for the menu, two for `ss`, then `p` and `q`. add(45, 1,
    // 3, 1) gives "0450131".
    const auto add = [&](int menu, int ss, int p, int q) {
        char text[16];
        std::snprintf(text, sizeof text, "%03d%02d%d%d", menu, ss, p, q);
        addresses.push_back(text);
    };
    for (int menu = 0; menu <= 62; ++menu) {
        int values = 0;
        if (menu == 6 || menu == 19 || menu == 29 || menu == 49)
            values = 2;
        else if (menu == 28 || menu == 51 || menu == 61 || menu == 62)
            values = 5;
        else if (menu == 50)
            values = 6;
        // The part is the outer loop, so all ten DTMF names (last digit 0) come before all ten
        // numbers (last digit 1): "0450100", "0450110" up to "0450190", then "0450101" onwards.
        // Swapping the loops would pair each name with its number and break the order.
        if (menu == 45) {
            for (int part = 0; part < 2; ++part)
                for (int memory = 0; memory < 10; ++memory)
                    add(45, 1, memory, part);
            for (int ss = 2; ss <= 4; ++ss)
                add(45, ss, 0, 0);
        } else if (values == 0) {
            add(menu, 0, 0, 0);
        } else {
            // A menu with several values counts from 01, and 00 is left to menus with a single
            // value. The expected write commands depend on this to tell the two kinds apart by
            // digits four and five.
            for (int ss = 1; ss <= values; ++ss)
                add(menu, ss, 0, 0);
        }
    }
    return addresses;
}

// Channel numbers take three digits on the line, so 7 becomes "007".
std::string Number(int channel) {
    char text[12]; // room for any int, so the compiler sees no truncation
    std::snprintf(text, sizeof text, "%03d", channel);
    return text;
}

// The commands of one bank's menu phase: its selection, "TC 1;", the preamble, then each value by
// `Value(address)`.
void AppendBank(std::vector<std::string>& commands, int bank,
                const std::function<std::string(const std::string&)>& Value) {
    // The bank must be selected first, since an "EX" address names no bank. One bank adds 5 + 110
    // = 115 commands.
    commands.push_back(bank == 0 ? "MF0;" : "MF1;");
    commands.push_back("TC 1;");
    commands.insert(commands.end(), Preamble.begin(), Preamble.end());
    // An empty value leaves the bare address, such as "EX0010000;". That is the query form in a
    // read and also what a write sends for an empty single value.
    for (const std::string& address : BankAddresses())
        commands.push_back("EX" + address + Value(address) + ";");
}

// The commands from `from` on, at most `count` of them. Both ends are clamped, so a transfer that
// stopped early yields a shorter or empty list and a failed comparison, not an access past the
// end.
std::vector<std::string> Slice(const std::vector<std::string>& all, std::size_t from, std::size_t count) {
    from = std::min(from, all.size());
    return {all.begin() + std::ptrdiff_t(from),
            all.begin() + std::ptrdiff_t(std::min(all.size(), from + count))};
}

// GoogleTest builds a new fixture for each test, so changes to the radio or the document do not
// carry over between tests. Within one test they do, and tests that loop over cases make a new
// document where that matters.
class TransferTest : public testing::Test {
protected:
    // A radio with a simplex, a split and a range channel and both banks filled.
    void SetUp() override {
        // No transmit record is given here. The channel is still asked for both records, because
        // its receive record is not empty.
        radio.channels[5].rx = MakeRecord(5);
        radio.channels[7] = {MakeRecord(7), MakeRecord(7, {.Part = '1', .Frequency = "00145100000"})};
        radio.channels[295] = {MakeRecord(295), MakeRecord(295, {.Part = '1', .Frequency = "00146000000"})};
        radio.banks[0]["0010000"] = "7";
        radio.banks[0]["0500600"] = "5";
        radio.banks[0]["0610100"] = "1"; // set to "0" by the preamble before it is read
        radio.banks[1]["0450130"] = "HOME";
        // In bank 1, "0450130" is the name of DTMF memory 3 and "0450131" its number. After a read
        // they are entries 3 and 13 of menu 45's first sub-item.
        radio.banks[1]["0450131"] = "123";
        radio.banks[1]["0010000"] = "3";
    }

    RadioModel radio;
    TMainData main = NewDocument("600");
};

// The eleven commands that come before the first channel or menu command in each scope, given a
// radio whose scan state is 0. Other tests use its size as the index of the first data command.
const std::vector<std::string> ReadOpening{"TC 1;", "EX06101000;", "EX06105000;", "EX06205000;",
                                           "AI0;",  "ID;",         "TY;",         "DC11;",
                                           "SC;",   "DC00;",       "SC;"};

TEST_F(TransferTest, ReadAllSendsEveryQueryInOrderAndStoresWhatTheRadioHolds) {
    main.TransferScope = TTransferScope::All;
    StoreChannelRecord(main, 100, 0, MakeRecord(100)); // cleared by the read
    radio.typeCode = "601";
    TReadTransfer read(main);
    const TDriven driven = Drive(read, radio);

    std::vector<std::string> expected = ReadOpening;
    for (int channel = 0; channel < 300; ++channel) {
        expected.push_back("MR0" + Number(channel) + ";");
        if (channel == 5 || channel == 7 || channel == 295)
            expected.push_back("MR1" + Number(channel) + ";");
    }
    expected.push_back("MF;");
    AppendBank(expected, 0, [](const std::string&) { return ""; });
    AppendBank(expected, 1, [](const std::string&) { return ""; });
    expected.push_back("MF0;");
    EXPECT_EQ(driven.Commands, expected);
    EXPECT_EQ(driven.End, TTransferEnd::Completed);
    EXPECT_EQ(driven.Message, "");
    EXPECT_EQ(driven.Progress, 820);
    EXPECT_EQ(driven.ProgressMax, 820);

    EXPECT_EQ(LoadTypeCode(main), "601");
    EXPECT_EQ(GetChannelField(main, 5, TChannelField::RxRecordText), MakeRecord(5));
    EXPECT_EQ(GetChannelField(main, 5, TChannelField::TxRecordText), ""); // the same as its receive record
    EXPECT_EQ(GetChannelField(main, 7, TChannelField::TxRecordText), radio.channels[7].tx);
    EXPECT_EQ(GetChannelField(main, 295, TChannelField::TxRecordText), radio.channels[295].tx);
    EXPECT_EQ(GetChannelField(main, 100, TChannelField::RxRecordText), "");
    std::string value;
    const auto menuValue = [&](int bank, int menu, int sub, int entry) {
        GetMenuValue(main, bank, menu, sub, entry, value);
        return value;
    };
    EXPECT_EQ(menuValue(0, 1, 0, 0), "7");
    EXPECT_EQ(menuValue(0, 50, 5, 0), "5");
    EXPECT_EQ(menuValue(0, 61, 0, 0), "0");
    EXPECT_EQ(menuValue(1, 45, 0, 3), "HOME");
    EXPECT_EQ(menuValue(1, 45, 0, 13), "123");
    EXPECT_EQ(menuValue(1, 1, 0, 0), "3");
}

TEST_F(TransferTest, RangeChannelsKeepATransmitRecordEqualToTheirReceiveRecord) {
    radio.channels[7].tx = "1" + radio.channels[7].rx.substr(1);
    radio.channels[295].tx = "1" + radio.channels[295].rx.substr(1);
    for (const int channel : {289, 290}) // the last channel below the ranges and the first range
        radio.channels[std::size_t(channel)] = {MakeRecord(channel), MakeRecord(channel, {.Part = '1'})};
    main.TransferScope = TTransferScope::Memory;
    TReadTransfer read(main);
    Drive(read, radio);
    EXPECT_EQ(GetChannelField(main, 7, TChannelField::TxRecordText), "");
    EXPECT_EQ(GetChannelField(main, 295, TChannelField::TxRecordText), radio.channels[295].tx);
    EXPECT_EQ(GetChannelField(main, 289, TChannelField::TxRecordText), "");
    EXPECT_EQ(GetChannelField(main, 290, TChannelField::TxRecordText), radio.channels[290].tx);
}

TEST_F(TransferTest, EachReadScopeMovesItsPart) {
    using enum TTransferScope;
    struct TCase {
        TTransferScope Scope;
        std::string FirstDataCommand;
        std::string LastCommand;
        int Max;
    };
    for (const TCase& c : {TCase{All, "MR0000;", "MF0;", 820}, TCase{Memory, "MR0000;", "MR0299;", 600},
                           TCase{Menu, "MF;", "MF0;", 220}}) {
        TMainData document = NewDocument("600");
        StoreChannelRecord(document, 100, 0, MakeRecord(100));
        document.TransferScope = c.Scope;
        RadioModel fresh;
        TReadTransfer read(document);
        const TDriven driven = Drive(read, fresh);
        ASSERT_GT(driven.Commands.size(), ReadOpening.size());
        EXPECT_EQ(driven.Commands[ReadOpening.size()], c.FirstDataCommand) << static_cast<int>(c.Scope);
        EXPECT_EQ(driven.Commands.back(), c.LastCommand) << static_cast<int>(c.Scope);
        EXPECT_EQ(driven.End, TTransferEnd::Completed);
        EXPECT_EQ(driven.Progress, c.Max) << "empty channels count 2";
        EXPECT_EQ(driven.ProgressMax, c.Max);
        // Only a read of the channels clears them.
        EXPECT_EQ(GetChannelField(document, 100, TChannelField::RxRecordText).empty(), c.Scope != Menu);
    }
}

TEST_F(TransferTest, ScanStateOtherThanZeroIsSetToZero) {
    main.TransferScope = TTransferScope::Menu;
    radio.scanState = "1";
    TReadTransfer read(main);
    const TDriven driven = Drive(read, radio);
    // The radio takes "SC0;" and then reports 0: one "SC0;" after the first query only.
    EXPECT_EQ(Slice(driven.Commands, 7, 6),
              (std::vector<std::string>{"DC11;", "SC;", "SC0;", "DC00;", "SC;", "MF;"}));

    TMainData again = NewDocument("600");
    again.TransferScope = TTransferScope::Menu;
    TReadTransfer second(again);
    const TDriven stubborn = Drive(second, radio, {[](const std::string& command, const std::string& answer) {
                                       return command == "SC;" ? std::string("SC2;") : answer;
                                   }});
    EXPECT_EQ(Slice(stubborn.Commands, 7, 7),
              (std::vector<std::string>{"DC11;", "SC;", "SC0;", "DC00;", "SC;", "SC0;", "MF;"}));
}

TEST_F(TransferTest, AWrongIdentityEndsTheReadAndLeavesTheDocument) {
    StoreChannelRecord(main, 3, 0, MakeRecord(3));
    // The identity must match "019" as a whole: "0190" only starts with it and "19" lacks the
    // zero. All four passes share one document, so damage from an earlier pass would still be seen
    // in a later one.
    for (const std::string identity : {"0190", "", "018", "19"}) {
        radio.identity = identity;
        TReadTransfer read(main);
        const TDriven driven = Drive(read, radio);
        EXPECT_EQ(driven.End, TTransferEnd::InvalidRadio) << identity;
        EXPECT_EQ(driven.Message, "The radio is invalid.\nPlease check and try again.");
        // Nothing follows the refused identity, not even "TY;". The channels are therefore not yet
        // cleared and the old type code stands.
        EXPECT_EQ(driven.Commands.back(), "ID;");
        EXPECT_EQ(LoadTypeCode(main), "600");
        EXPECT_EQ(GetChannelField(main, 3, TChannelField::RxRecordText), MakeRecord(3));
    }
}

TEST_F(TransferTest, OverlongAnswersAreCutAndNothingOfThemIsTakenLater) {
    const std::string longRecord = MakeRecord(9) + std::string(20, '7'); // 66 characters
    radio.channels[9].rx = longRecord;
    radio.typeCode = "60123456";
    main.TransferScope = TTransferScope::All;
    TReadTransfer read(main);
    const TDriven driven = Drive(read, radio, {[](const std::string& command, const std::string& answer) {
                                     return command == "MF;" ? std::string("MF0000;") : answer;
                                 }});
    EXPECT_EQ(SlotText(main.ChannelStore[0][9]), longRecord.substr(0, 49));
    EXPECT_EQ(LoadTypeCode(main), "6012");
    EXPECT_EQ(driven.Commands.back(), "MF0;"); // "MF0000" kept as "MF0"
    EXPECT_EQ(driven.End, TTransferEnd::Completed);
}

TEST_F(TransferTest, OnlyAValidBankSelectionIsPutBack) {
    for (const std::string reported : {"MF7;", "MF;", "?;"}) {
        TMainData document = NewDocument("600");
        document.TransferScope = TTransferScope::Menu;
        TReadTransfer read(document);
        const TDriven driven =
            Drive(read, radio, {[&](const std::string& command, const std::string& answer) {
                      return command == "MF;" ? reported : answer;
                  }});
        EXPECT_EQ(driven.End, TTransferEnd::Completed) << reported;
        EXPECT_EQ(driven.Commands.back(), "EX0620500;") << reported; // the last value of Menu B
    }
}

// What a line and a radio can make of the answers: repeated at once, repeated late (after the next
// command went out), another command's answer before the right one, noise around and ahead of them (a
// stray byte, a lone ";", a burst longer than the machine keeps). Each read ends as the read of the clean
// radio does, with the same commands (the bank selection put back among them) and the same document.
TEST_F(TransferTest, AnswersToOtherCommandsAreDroppedAndTheRightOneIsTaken) {
    const auto record = [](int channel) { return "MR" + MakeRecord(channel) + ";"; };
    const auto ahead = [](std::string noise) {
        return [noise](const std::string&, const std::string& a) { return a.empty() ? a : noise + a; };
    };
    std::string burst; // longer than the machine keeps of an answer still waiting for its ";"
    for (std::size_t i = 0; i < AnswerLengthLimit + 500; ++i)
        burst += i % 2 ? "\xFF" : "z";
    struct TCase {
        const char* Name;
        std::function<std::string(const std::string& command, const std::string& answer)> Reply;
    };
    std::string last; // the answer to the command before
    const std::vector<TCase> cases{
        {"at once", [](const std::string&, const std::string& a) { return a + a; }},
        {"late",
         [&](const std::string&, const std::string& a) {
             std::string out = last + a;
             if (!a.empty())
                 last = a;
             return out;
         }},
        {"the next channel first",
         [&](const std::string& c, const std::string& a) {
             return c == "MR0005;" ? record(6) + a : c == "MR1007;" ? record(7) + a : a;
         }},
        {"another address first",
         [](const std::string& c, const std::string& a) {
             return c == "EX0010000;" ? "EX0020000 9;" + a : c == "EX0450131;" ? "EX0450130X;" + a : a;
         }},
        {"other letters first",
         [](const std::string& c, const std::string& a) { return c == "MF;" ? "XX0;ID019;" + a : a; }},
        {"line ends around", [](const std::string&, const std::string& a) { return "\r\n" + a + "\r\n"; }},
        {"a letter ahead of every answer", ahead("x")},
        {"0xFF ahead of every answer", ahead("\xFF")},
        {"a lone ; ahead of every answer", ahead(";")},
        {"noise ahead of the bank selection",
         [](const std::string& c, const std::string& a) { return c == "MF;" ? "\x13\xFF" + a : a; }},
        {"a burst ahead of the channel answers",
         [&](const std::string& c, const std::string& a) { return c.starts_with("MR") ? burst + a : a; }},
    };
    main.TransferScope = TTransferScope::All;
    TMainData clean = main;
    TReadTransfer cleanRead(clean);
    const TDriven expected = Drive(cleanRead, radio);
    ASSERT_EQ(expected.End, TTransferEnd::Completed);
    for (const TCase& c : cases) {
        TMainData document = main;
        TReadTransfer read(document);
        const TDriven driven = Drive(read, radio, {c.Reply});
        EXPECT_EQ(driven.End, TTransferEnd::Completed) << c.Name;
        EXPECT_EQ(driven.Commands, expected.Commands) << c.Name;
        EXPECT_EQ(driven.Progress, 820) << c.Name;
        EXPECT_EQ(LoadTypeCode(document), LoadTypeCode(clean)) << c.Name;
        EXPECT_EQ(std::memcmp(&document.ChannelStore, &clean.ChannelStore, sizeof clean.ChannelStore), 0)
            << c.Name;
        EXPECT_EQ(std::memcmp(&document.MenuBanks, &clean.MenuBanks, sizeof clean.MenuBanks), 0) << c.Name;
    }
}

// Only the wrong answer comes: nothing of it is stored, and the query times out.
TEST_F(TransferTest, AnAnswerToAnotherCommandAloneIsNoAnswer) {
    using enum TTransferScope;
    struct TCase {
        TTransferScope Scope;
        std::string Query, Answer;
    };
    const std::string record5 = "MR" + MakeRecord(5);
    for (const TCase& c : {TCase{Memory, "MR0005;", "MR" + MakeRecord(6) + ";"},
                           TCase{Memory, "MR0005;", "MR" + MakeRecord(5, {.Part = '1'}) + ";"},
                           TCase{Memory, "MR0005;", "MR01;"}, TCase{Menu, "EX0010000;", "EX00200005;"},
                           TCase{All, "ID;", "TY019;"},
                           // Noise alone, and an answer that a ";" on the line cut in two.
                           TCase{Memory, "MR0005;", ";"}, TCase{Memory, "MR0005;", "x;"},
                           TCase{All, "TY;", "\xFF;"}, TCase{Memory, "MR0005;", std::string(300, 'q') + ";"},
                           TCase{Memory, "MR0005;", record5.substr(0, 22) + ";" + record5.substr(22) + ";"},
                           TCase{Menu, "EX0010000;", "EX001000;05;"}, TCase{Menu, "MF;", "M;"},
                           // A late answer to another channel whose name ends as the radio's "N;".
                           TCase{Memory, "MR0005;", "MR" + MakeRecord(4, {.Name = "STATION"}) + ";"}}) {
        TMainData document = NewDocument("600");
        document.TransferScope = c.Scope;
        TReadTransfer read(document);
        const TDriven driven =
            Drive(read, radio, {[&](const std::string& command, const std::string& answer) {
                      return command == c.Query ? c.Answer : answer;
                  }});
        EXPECT_EQ(driven.End, TTransferEnd::TimedOut) << c.Answer;
        EXPECT_EQ(driven.Commands.back(), c.Query) << c.Answer;
        EXPECT_EQ(GetChannelField(document, 5, TChannelField::RxRecordText), "") << c.Answer;
        std::string value;
        GetMenuValue(document, 0, 1, 0, 0, value);
        EXPECT_NE(value, "5") << c.Answer;
        EXPECT_EQ(LoadTypeCode(document), "600") << c.Answer;
    }
}

// The radio's short answers for nothing there keep the old rules where they stand alone, behind line
// ends or after a lone ";": a channel without a record, a menu value that the radio does not have. The
// empty channel's echo alone counts behind any noise.
TEST_F(TransferTest, AnAnswerWithoutAnEchoIsAnEmptyChannelOrAnEmptyValue) {
    for (const std::string noise : {"", ";", "\r\n", "\r", "\n\n", ";\r\n", "\r\n;"}) {
        TMainData document = main;
        document.TransferScope = TTransferScope::All;
        SetMenuValue(document, 0, 1, 0, 0, "4");
        TReadTransfer read(document);
        const TDriven driven =
            Drive(read, radio, {[&](const std::string& command, const std::string& answer) {
                      if (command == "MR0005;")
                          return noise + "N;";
                      if (command == "MR0007;")
                          return "z\xFF" + noise + "MR0007;";
                      return command == "EX0010000;" ? noise + "?;" : answer;
                  }});
        EXPECT_EQ(driven.End, TTransferEnd::Completed) << noise;
        EXPECT_EQ(std::count(driven.Commands.begin(), driven.Commands.end(), "MR1005;"), 0) << noise;
        EXPECT_EQ(std::count(driven.Commands.begin(), driven.Commands.end(), "MR1007;"), 0) << noise;
        EXPECT_EQ(GetChannelField(document, 5, TChannelField::RxRecordText), "") << noise;
        EXPECT_EQ(GetChannelField(document, 7, TChannelField::RxRecordText), "") << noise;
        std::string value = "unread";
        GetMenuValue(document, 0, 1, 0, 0, value);
        EXPECT_EQ(value, "") << noise;
    }
}

// One answer of a read of all data spoilt by the line, and how the read must end.
struct TSpoiltAnswer {
    std::string Name;
    std::string Query; // the query whose answer the line spoils
    std::function<std::string(const std::string& answer)> Spoil;
    bool Clean; // ends as the read over a clean line; else in the time-out at the query
};

// Each read of `before` through `radio` with one answer spoilt ends as the read over a clean line does,
// with the same commands and the same document, or in the time-out at the spoilt query with nothing of
// the noise stored: every channel is the clean read's or, not reached, still cleared; every menu value
// and the type code the clean read's or the one it held before.
void ExpectSpoiltReads(const RadioModel& radio, const TMainData& before, const std::vector<TSpoiltAnswer>& cases) {
    TMainData clean = before;
    RadioModel cleanRadio = radio;
    TReadTransfer cleanRead(clean);
    const TDriven expected = Drive(cleanRead, cleanRadio);
    ASSERT_EQ(expected.End, TTransferEnd::Completed);
    for (const TSpoiltAnswer& c : cases) {
        SCOPED_TRACE(c.Name);
        TMainData document = before;
        RadioModel model = radio;
        TReadTransfer read(document);
        const TDriven driven = Drive(read, model, {[&](const std::string& command, const std::string& answer) {
                                         return command == c.Query ? c.Spoil(answer) : answer;
                                     }});
        ASSERT_NE(std::find(expected.Commands.begin(), expected.Commands.end(), c.Query),
                  expected.Commands.end());
        if (c.Clean) {
            EXPECT_EQ(driven.End, TTransferEnd::Completed);
            EXPECT_EQ(driven.Commands, expected.Commands);
            EXPECT_EQ(LoadTypeCode(document), LoadTypeCode(clean));
            EXPECT_TRUE(document.ChannelStore == clean.ChannelStore);
            EXPECT_EQ(std::memcmp(&document.MenuBanks, &clean.MenuBanks, sizeof clean.MenuBanks), 0);
            continue;
        }
        EXPECT_EQ(driven.End, TTransferEnd::TimedOut);
        EXPECT_EQ(driven.Message, "Communication timeout error.");
        EXPECT_EQ(driven.Commands, Slice(expected.Commands, 0, driven.Commands.size()));
        EXPECT_EQ(driven.Commands.back(), c.Query);
        for (int part = 0; part < 2; ++part)
            for (std::size_t channel = 0; channel < std::size_t(ChannelCount); ++channel) {
                const TChannelRecord& stored = document.ChannelStore[part][channel];
                EXPECT_TRUE(stored == clean.ChannelStore[part][channel] || stored == TChannelRecord{})
                    << part << " " << channel << ": " << SlotText(stored);
            }
        const std::string type = LoadTypeCode(document);
        EXPECT_TRUE(type == LoadTypeCode(clean) || type == LoadTypeCode(before)) << type;
        for (int bank = 0; bank < 2; ++bank)
            for (const TMenuWalkEntry& e : MenuWalk()) {
                std::string value, cleanValue, beforeValue;
                GetMenuValue(document, bank, e.MenuNumber, e.SubItem, e.DtmfEntry, value);
                GetMenuValue(clean, bank, e.MenuNumber, e.SubItem, e.DtmfEntry, cleanValue);
                GetMenuValue(before, bank, e.MenuNumber, e.SubItem, e.DtmfEntry, beforeValue);
                EXPECT_TRUE(value == cleanValue || value == beforeValue) << bank << " " << MenuValueAddress(e);
            }
    }
}

// Noise that ends as the radio's "N;" or "?;" for nothing there is no answer: only a short answer that
// stands alone in its chunk (behind line ends at most) is one, and an answer with its echo that follows a
// short one in the same bytes outranks it. Each case of noise found on real lines, ahead of the answer
// (the read goes on as over a clean line) or alone (the query times out and nothing of it is stored).
TEST_F(TransferTest, NoiseEndingAsAShortAnswerIsNoAnswer) {
    radio.typeCode = "601";
    radio.selectedBank = 1;
    radio.channels[10] = {MakeRecord(10), MakeRecord(10, {.Part = '1', .Frequency = "00145100000"})};
    radio.channels[17].rx = MakeRecord(17, {.Name = "STATION"});
    const std::string station = "MR" + MakeRecord(4, {.Name = "STATION"}) + ";"; // late, another channel's
    const auto ahead = [](std::string noise) { return [noise](const std::string& a) { return noise + a; }; };
    const auto alone = [](std::string noise) { return [noise](const std::string&) { return noise; }; };
    const auto cut = [](std::size_t at, std::size_t lost) {
        return [at, lost](const std::string& a) { return a.substr(0, at) + ";" + a.substr(at + lost); };
    };
    main.TransferScope = TTransferScope::All;
    SetMenuValue(main, 0, 1, 0, 0, "4");
    ExpectSpoiltReads(radio, main,
                      {
                          {"ZN; ahead of a channel's answer", "MR0017;", ahead("ZN;"), true},
                          {"x?; ahead of a channel's answer", "MR0017;", ahead("x?;"), true},
                          {"ZN; alone", "MR0017;", alone("ZN;"), false},
                          {"x?; alone", "MR0017;", alone("x?;"), false},
                          {"0xFF N; alone", "MR0005;", alone("\xFFN;"), false},
                          {"N; ahead of a transmit record", "MR1010;", ahead("N;"), true},
                          {"?; ahead of the type code", "TY;", ahead("?;"), true},
                          {"?; ahead of the bank selection", "MF;", ahead("?;"), true},
                          {"?; ahead of a menu value", "EX0010000;", ahead("?;"), true},
                          {"N; between line ends ahead of a menu value", "EX0500600;", ahead("\r\nN;\r\n"), true},
                          {"x?; alone for the type code", "TY;", alone("x?;"), false},
                          {"x?; alone for a menu value", "EX0010000;", alone("x?;"), false},
                          {"STATION's answer cut in its frequency", "MR0017;", cut(9, 0), false},
                          {"STATION's answer cut in its offset, a digit lost", "MR0017;", cut(33, 1), false},
                          {"STATION's answer cut in its group", "MR0017;", cut(40, 0), false},
                          {"the end of STATION's answer alone", "MR0017;", alone("TION;"), false},
                          {"another channel's STATION late for the bank selection", "MF;", alone(station), false},
                          {"another channel's STATION ahead of the bank selection", "MF;", ahead(station), true},
                          {"another channel's STATION ahead of a menu value", "EX0010000;", ahead(station), true},
                          {"another channel's STATION late for a channel", "MR0018;", alone(station), false},
                          {"N; after the answer", "MR0017;", [](const std::string& a) { return a + "N;"; }, true},
                          {"?; after the answer", "TY;", [](const std::string& a) { return a + "?;"; }, true},
                      });
}

// A channel answer is taken only when the record after its echo has digits in every fixed field
// (positions 0-38): a byte lost or spoilt on the line in any of them leaves no answer, and the query
// times out; an echo repeated ahead of the answer is passed over.
TEST_F(TransferTest, AChannelAnswerIsTakenOnlyWhereItsFixedFieldsAreDigits) {
    radio.channels[10] = {MakeRecord(10), MakeRecord(10, {.Part = '1', .Frequency = "00145100000"})};
    radio.channels[17].rx = MakeRecord(17, {.Name = "STATION"});
    std::vector<TSpoiltAnswer> cases;
    for (int field = int(TChannelField::RecordPart); field <= int(TChannelField::MemoryGroup); ++field)
        for (const char* query : {"MR0017;", "MR1010;"})
            cases.push_back({"a letter in field " + std::to_string(field) + " of " + query, query,
                             [field](const std::string& a) {
                                 std::string record = a.substr(2, a.size() - 3);
                                 std::string text = GetRecordField(record, record, TChannelField(field));
                                 text[0] = 'j';
                                 SetRecordField(record, TChannelField(field), text);
                                 return "MR" + record + ";";
                             },
                             false});
    const auto spoil = [](std::size_t at, std::string_view with) {
        return [at, with](const std::string& a) { return a.substr(0, at) + std::string(with) + a.substr(at + 1); };
    };
    const auto ahead = [](std::string noise) { return [noise](const std::string& a) { return noise + a; }; };
    const std::vector<TSpoiltAnswer> more{
        {"a byte lost in the receive frequency", "MR0017;", spoil(8, ""), false},
        {"a byte lost in the transmit frequency", "MR1010;", spoil(12, ""), false},
        {"a byte lost in the group", "MR0017;", spoil(40, ""), false},
        {"a blank in the frequency", "MR0017;", spoil(10, " "), false},
        {"a zero byte in the frequency", "MR0017;", spoil(10, std::string_view("\0", 1)), false},
        {"junk inside the answer", "MR0017;",
         [](const std::string&) { return std::string("MR001700007050000100c3j27080800000000600000000ZU;"); }, false},
        {"the echo twice", "MR0017;", ahead("MR0017"), true},
        {"the echo twice ahead of a transmit record", "MR1010;", ahead("MR1010"), true},
        {"the echo twice with noise between", "MR0017;", ahead("MR0017zMR00"), true},
        {"the echo twice ahead of an empty channel", "MR0018;", ahead("MR0018"), true},
        {"the echo twice, then nothing", "MR0018;", [](const std::string&) { return std::string("MR0018MR0018;"); },
         true},
    };
    cases.insert(cases.end(), more.begin(), more.end());
    main.TransferScope = TTransferScope::Memory;
    ExpectSpoiltReads(radio, main, cases);
}

// The bytes of one answer event are read to their end before a short answer is taken: the answer with
// the echo that follows it there is taken instead. A short answer that arrives on its own, at an event of
// its own, cannot be told from the radio's.
TEST_F(TransferTest, AShortAnswerIsTakenOnlyWhenNoAnswerWithTheEchoFollowsItsBytes) {
    main.TransferScope = TTransferScope::Menu;
    for (const bool oneEvent : {true, false}) {
        TMainData document = NewDocument("600");
        TReadTransfer read(document);
        TTransferOutput out = read.Start();
        while (out.Command != "ID;")
            out = read.Tick();
        ASSERT_EQ(read.Answer("ID019;").Command, "TY;");
        if (oneEvent) {
            out = read.Answer("?;\r\nTY601;N;");
            EXPECT_TRUE(out.AnswerTaken);
            EXPECT_EQ(LoadTypeCode(document), "601");
        } else {
            out = read.Answer("?;TY6");
            EXPECT_TRUE(out.AnswerTaken);
            EXPECT_EQ(LoadTypeCode(document), "") << "the short answer's payload";
            const TTransferOutput rest = read.Answer("01;");
            EXPECT_TRUE(rest.Command.empty() && rest.End == TTransferEnd::None) << "dropped in the pause";
        }
        EXPECT_EQ(out.Command, "DC11;");
    }
}

// An answer's first part waits in the machine for the rest; what follows the taken answer is dropped.
TEST_F(TransferTest, AnAnswerCompletesAcrossEventsAndWhatFollowsItIsDropped) {
    main.TransferScope = TTransferScope::Menu;
    TReadTransfer read(main);
    TTransferOutput out = read.Start();
    while (out.Command != "ID;")
        out = read.Tick();
    // A burst longer than the machine keeps, in events of its own: its last bytes are kept.
    const std::string burst(AnswerLengthLimit, 'z');
    EXPECT_FALSE(read.Answer(burst).AnswerTaken);
    EXPECT_FALSE(read.Answer(burst).AnswerTaken);
    TTransferOutput partly = read.Answer("ID0");
    EXPECT_FALSE(partly.AnswerTaken);
    EXPECT_TRUE(partly.Command.empty());
    out = read.Answer("19;TY601;");
    EXPECT_TRUE(out.AnswerTaken);
    EXPECT_EQ(out.Command, "TY;");
    EXPECT_EQ(read.Answer("TY600;").Command, "DC11;") << "what followed the identity is dropped";
    EXPECT_EQ(LoadTypeCode(main), "600");
}

TEST_F(TransferTest, SilenceAtAQueryTimesOut) {
    main.TransferScope = TTransferScope::All;
    TReadTransfer read(main);
    const TDriven driven = Drive(read, radio, {[](const std::string& command, const std::string& answer) {
                                     return command == "MR0002;" ? std::string() : answer;
                                 }});
    EXPECT_EQ(driven.End, TTransferEnd::TimedOut);
    EXPECT_EQ(driven.Message, "Communication timeout error.");
    EXPECT_EQ(driven.Commands.back(), "MR0002;");
    EXPECT_EQ(driven.Progress, 4);
}

TEST_F(TransferTest, CancelEndsAtTheNextAnswerOrTick) {
    main.TransferScope = TTransferScope::All;
    // During a query ("ID;" is the fourth write), and during a paced step ("AI0;", the third).
    for (const std::size_t write : {4u, 3u}) {
        TReadTransfer read(main);
        const TDriven driven = Drive(read, radio, {{}, write});
        EXPECT_EQ(driven.End, TTransferEnd::Cancelled);
        EXPECT_EQ(driven.Message, "");
        EXPECT_EQ(driven.Writes.size(), write);
        EXPECT_EQ(read.CurrentStep(), TTransferStep::Cancelled);
    }
    TWriteTransfer write(main);
    const TDriven driven = Drive(write, radio, {{}, 6}); // "SB1;"
    EXPECT_EQ(driven.End, TTransferEnd::Cancelled);
    EXPECT_EQ(driven.Writes.back(), "SB1;");
}

TEST_F(TransferTest, TheAnswerHandlerLeavesThePacedStepsAnswersQueued) {
    main.TransferScope = TTransferScope::All;
    TReadTransfer read(main);
    EXPECT_EQ(read.Start().Command, "TC 1;");
    EXPECT_FALSE(read.TakesAnswer());
    EXPECT_EQ(read.Tick().Command, ExPreamble);
    EXPECT_TRUE(read.TakesAnswer()); // taken and dropped; the tick still comes
    EXPECT_TRUE(read.Answer("?;").Command.empty());
    EXPECT_EQ(read.Tick().Command, "AI0;");
}

// The steps carry the numbers of the step tables: each number sends its table's command, and each value
// of a menu goes by the step of its menu's shape.
TEST_F(TransferTest, EachStepNumberSendsTheCommandOfItsTable) {
    using TSent = std::set<std::pair<int, std::string>>; // step number, command (or its letters)
    StoreChannelRecord(main, 1, 0, MakeRecord(1, {.Frequency = "00120000000"})); // receive-only
    StoreChannelRecord(main, 2, 0, MakeRecord(2));
    StoreChannelRecord(main, 2, 1, MakeRecord(2, {.Part = '1', .Frequency = "00145100000"}));
    const auto sentBySteps = [&](TTransfer& machine) {
        const TDriven driven =
            Drive(machine, radio, {[](const std::string& command, const std::string& answer) {
                      return command == "SC;" ? std::string("SC2;") : answer;
                  }});
        EXPECT_EQ(driven.End, TTransferEnd::Completed);
        TSent sent;
        for (std::size_t i = 0; i < driven.Writes.size(); ++i) {
            const std::string& command = driven.Writes[i];
            if (command.starts_with("EX") && command != ExPreamble) {
                const int menu = std::stoi(command.substr(2, 3));
                const int shape = menu == 45                                             ? 38
                                  : menu == 50                                           ? 37
                                  : menu == 28 || menu == 51 || menu == 61 || menu == 62 ? 36
                                  : menu == 6 || menu == 19 || menu == 29 || menu == 49  ? 35
                                                                                         : 34;
                EXPECT_EQ(driven.Steps[i], shape) << command;
                sent.insert({driven.Steps[i], "EX"});
            } else {
                const bool record = command.starts_with("MR") || command.starts_with("MW");
                sent.insert({driven.Steps[i], record ? command.substr(0, 3) : command});
            }
        }
        return sent;
    };
    const std::string preamble(ExPreamble);
    const TSent shared{{1, "TC 1;"}, {17, preamble}, {2, "AI0;"},  {3, "ID;"},     {4, "TY;"},
                       {30, "MF;"},  {32, "MF0;"},   {5, "TC 1;"}, {18, preamble}, {33, "MF1;"},
                       {6, "TC 1;"}, {19, preamble}, {31, "MF0;"}, {34, "EX"},     {35, "EX"},
                       {36, "EX"},   {37, "EX"},     {38, "EX"}};
    TSent read{{16, "DC11;"}, {20, "SC;"},  {21, "SC0;"}, {15, "DC00;"},
               {22, "SC;"},   {23, "SC0;"}, {25, "MR0"},  {26, "MR1"}};
    read.insert(shared.begin(), shared.end());
    TMainData document = main;
    TReadTransfer reader(document);
    EXPECT_EQ(sentBySteps(reader), read);

    TSent write{{8, "SB1;"},      {9, "DC11;"}, {10, "SC0;FR0;"}, {11, "DC00;"},
                {12, "SC0;FR0;"}, {13, "FT0;"}, {15, "DC00;"},    {16, "DC11;"},
                {25, "MW0"},      {998, "MW0"}, {26, "MW1"},      {14, "DC00;"}};
    write.insert(shared.begin(), shared.end());
    TWriteTransfer writer(main);
    EXPECT_EQ(sentBySteps(writer), write);
}

// The write.

const std::vector<std::string> WriteOpening{"TC 1;", "EX06101000;", "EX06105000;", "EX06205000;", "AI0;",
                                            "ID;",   "TY;",         "SB1;",        "DC11;",       "SC0;",
                                            "FR0;",  "DC00;",       "SC0;",        "FR0;",        "FT0;"};

TEST_F(TransferTest, WriteAllSendsTheDocumentInOrder) {
    // Channel 0 empty, 1 receive-only, 2 a transmit frequency with its own transmit record, 3 receive-only
    // again, 290 a range.
    StoreChannelRecord(main, 1, 0, MakeRecord(1, {.Frequency = "00120000000"}));
    StoreChannelRecord(main, 2, 0, MakeRecord(2));
    StoreChannelRecord(main, 2, 1, MakeRecord(2, {.Part = '1', .Frequency = "00145100000"}));
    StoreChannelRecord(main, 3, 0, MakeRecord(3, {.Frequency = "00120000000"}));
    StoreChannelRecord(main, 290, 0, MakeRecord(290));
    StoreChannelRecord(main, 290, 1, MakeRecord(290, {.Part = '1'}));
    SetMenuValue(main, 0, 1, 0, 0, "");          // an empty single value: the address alone
    SetMenuValue(main, 1, 45, 0, 3, "");         // an empty DTMF name: one blank
    SetMenuValue(main, 1, 45, 0, 13, "5551234"); // DTMF memory 3's number
    main.TransferScope = TTransferScope::All;
    const TMainData before = main;
    TWriteTransfer write(main);
    radio.selectedBank = 1;
    const TDriven driven = Drive(write, radio);

    std::vector<std::string> expected = WriteOpening;
    const auto empty = [](int channel) { return "MW0" + Number(channel) + Zeros41 + ";"; };
    for (const std::string& command :
         {empty(0), "DC11;"s, "MW" + GetChannelField(main, 1, TChannelField::RxRecordText) + ";", "DC00;"s,
          "MW" + MakeRecord(2) + ";", "MW" + GetChannelField(main, 2, TChannelField::TxRecordText) + ";",
          "DC11;"s, "MW" + GetChannelField(main, 3, TChannelField::RxRecordText) + ";", "DC00;"s})
        expected.push_back(command);
    for (int channel = 4; channel < 300; ++channel)
        if (channel == 290) {
            expected.push_back("MW" + MakeRecord(290) + ";");
            expected.push_back("MW" + MakeRecord(290, {.Part = '1'}) + ";");
        } else {
            expected.push_back(empty(channel));
        }
    expected.push_back("DC00;");
    expected.push_back("MF;");
    for (int bank = 0; bank < 2; ++bank)
        AppendBank(expected, bank, [&](const std::string& address) {
            const auto& walk = MenuWalk();
            const auto entry = std::find_if(walk.begin(), walk.end(), [&](const TMenuWalkEntry& e) {
                return MenuValueAddress(e) == address;
            });
            std::string value;
            GetMenuValue(main, bank, entry->MenuNumber, entry->SubItem, entry->DtmfEntry, value);
            return value.empty() && address.substr(3, 2) != "00" ? std::string(" ") : value;
        });
    expected.push_back("MF1;");
    EXPECT_EQ(driven.Commands, expected);
    EXPECT_EQ(driven.End, TTransferEnd::Completed);
    EXPECT_EQ(driven.Progress, 820);
    EXPECT_EQ(driven.ProgressMax, 820);

    // The literal forms of the value writes, and a document that is left as it was.
    const auto sent = [&](const std::string& command) {
        return std::count(driven.Commands.begin(), driven.Commands.end(), command);
    };
    EXPECT_EQ(sent("EX0010000;"), 1);
    EXPECT_EQ(sent("EX0450130 ;"), 2); // the name of DTMF memory 3 is empty in both banks
    EXPECT_EQ(sent("EX04501315551234;"), 1);
    EXPECT_EQ(std::memcmp(&before.ChannelStore, &main.ChannelStore, sizeof main.ChannelStore), 0);
    EXPECT_EQ(std::memcmp(&before.MenuBanks, &main.MenuBanks, sizeof main.MenuBanks), 0);
    // The preamble and "SC0;FR0;" each go out in one write.
    EXPECT_EQ(driven.Writes[1], ExPreamble);
    EXPECT_EQ(Slice(driven.Writes, 6, 4),
              (std::vector<std::string>{"DC11;", "SC0;FR0;", "DC00;", "SC0;FR0;"}));
}

TEST_F(TransferTest, WriteMemoryAndWriteMenuSendTheirPartOnly) {
    main.TransferScope = TTransferScope::Memory;
    TWriteTransfer memory(main);
    const TDriven channels = Drive(memory, radio);
    EXPECT_EQ(channels.Commands.back(), "DC00;");
    EXPECT_EQ(std::count(channels.Commands.begin(), channels.Commands.end(), "MF;"), 0);
    EXPECT_EQ(channels.Progress, 600);
    EXPECT_EQ(channels.ProgressMax, 600);

    main.TransferScope = TTransferScope::Menu;
    TWriteTransfer menus(main);
    const TDriven values = Drive(menus, radio);
    EXPECT_EQ(Slice(values.Commands, WriteOpening.size() - 1, 2), (std::vector<std::string>{"FT0;", "MF;"}));
    EXPECT_EQ(values.Commands.size(), WriteOpening.size() + 1 + 2 * (5 + 110) + 1);
    EXPECT_EQ(values.Progress, 220);
}

// A radio that does not store a channel says so in the pause after its memory write: the write ends
// there with the channel's number, and nothing more is sent. A menu value that the radio refuses (its
// type may lack the item) does not end it.
TEST_F(TransferTest, AChannelThatTheRadioRefusesEndsTheWrite) {
    StoreChannelRecord(main, 9, 0, MakeRecord(9));
    StoreChannelRecord(main, 10, 0, MakeRecord(10));
    StoreChannelRecord(main, 10, 1, MakeRecord(10, {.Part = '1', .Frequency = "00145100000"}));
    StoreChannelRecord(main, 11, 0, MakeRecord(11));
    main.TransferScope = TTransferScope::All;
    const std::string channel10 = "The radio refused channel 010";
    struct TCase {
        std::string Refused; // the start of the refused memory write
        std::string Answer;
        std::string Refusal; // the message's first line
    };
    for (const TCase& c : {TCase{"MW0010", "?;", channel10}, TCase{"MW0010", "E;", channel10},
                           TCase{"MW0010", "xO;", channel10},
                           // its receive record is in the radio
                           TCase{"MW1010", "?;", "The radio refused the transmit record of channel 010"},
                           TCase{"MW0000", "?;", "The radio refused channel 000"}}) { // an empty channel
        RadioModel fresh;
        TWriteTransfer write(main);
        const TDriven driven =
            Drive(write, fresh, {[&](const std::string& command, const std::string& answer) {
                      return command.starts_with(c.Refused) ? c.Answer : answer;
                  }});
        EXPECT_EQ(driven.End, TTransferEnd::Refused) << c.Refused << c.Answer;
        EXPECT_EQ(driven.Message, c.Refusal + ".\nThe channels before it have been written.");
        EXPECT_TRUE(driven.Commands.back().starts_with(c.Refused)) << "nothing after it";
        EXPECT_EQ(fresh.channels[9].rx, c.Refused == "MW0000" ? "" : MakeRecord(9));
        EXPECT_EQ(fresh.channels[11].rx, "");
    }
    // The model refuses a channel the same way, and stores nothing of it.
    RadioModel refusing;
    refusing.refusedChannels = {11};
    TWriteTransfer write(main);
    const TDriven driven = Drive(write, refusing);
    EXPECT_EQ(driven.End, TTransferEnd::Refused);
    EXPECT_EQ(driven.Commands.back(), "MW" + MakeRecord(11) + ";");
    EXPECT_EQ(refusing.channels[10].tx, MakeRecord(10, {.Part = '1', .Frequency = "00145100000"}));
    EXPECT_EQ(refusing.channels[11].rx, "");

    main.TransferScope = TTransferScope::Menu;
    TWriteTransfer menus(main);
    const TDriven values = Drive(menus, radio, {[](const std::string& command, const std::string& answer) {
                                     return command.starts_with("EX") ? std::string("?;") : answer;
                                 }});
    EXPECT_EQ(values.End, TTransferEnd::Completed);
}

TEST_F(TransferTest, TheWriteChecksTheRadioBeforeAnyChannel) {
    struct TCase {
        std::string Identity, RadioType, DocumentType;
        TTransferEnd End;
    };
    for (const TCase& c : {TCase{"019", "E20", "E10", TTransferEnd::InvalidRadio},
                           TCase{"0190", "600", "600", TTransferEnd::InvalidRadio},
                           TCase{"019", "60X", "600", TTransferEnd::Completed},
                           TCase{"019", "600", "600", TTransferEnd::Completed}}) {
        TMainData document = NewDocument(c.DocumentType);
        document.TransferScope = TTransferScope::Menu;
        radio.identity = c.Identity;
        radio.typeCode = c.RadioType;
        TWriteTransfer write(document);
        const TDriven driven = Drive(write, radio);
        EXPECT_EQ(driven.End, c.End) << c.Identity << " " << c.RadioType;
        if (c.End == TTransferEnd::InvalidRadio) {
            EXPECT_EQ(driven.Message, "The radio is invalid.\nPlease check and try again.");
            EXPECT_LE(driven.Commands.size(), 7u);
        }
    }
}

TEST(UnsendableDataTest, NamesTheFirstChannelOrValueThatWouldBreakACommand) {
    const std::string tail =
        " holds a \";\" or a control character that cannot be sent to the radio.\nNothing has been written.";
    const std::string misnumbered = " holds a record with another channel number.\nNothing has been written.";
    using enum TTransferScope;
    struct TCase {
        TTransferScope Scope;
        std::function<void(TMainData&)> Spoil;
        std::string Message;
    };
    const std::vector<TCase> cases{
        {All, [](TMainData&) {}, ""},
        {All, [](TMainData& m) { StoreChannelRecord(m, 12, 0, MakeRecord(12, {.Name = "A;B"})); },
         "Channel 012" + tail},
        {Memory,
         [](TMainData& m) {
             StoreChannelRecord(m, 7, 0, MakeRecord(7));
             StoreChannelRecord(m, 7, 1, MakeRecord(7, {.Part = '1', .Name = "X\tY"}));
         },
         "Channel 007" + tail},
        {Menu, [](TMainData& m) { StoreChannelRecord(m, 12, 0, MakeRecord(12, {.Name = "A;B"})); }, ""},
        {Memory, [](TMainData& m) { SetMenuValue(m, 1, 45, 0, 3, "A;"); }, ""},
        {All, [](TMainData& m) { SetMenuValue(m, 1, 45, 0, 3, "A;"); },
         "Menu B 45A, DTMF memory 3 name" + tail},
        {Menu, [](TMainData& m) { SetMenuValue(m, 0, 6, 1, 0, "\x01"); }, "Menu A 06B" + tail},
        {Menu, [](TMainData& m) { SetMenuValue(m, 0, 1, 0, 0, ";"); }, "Menu A 01" + tail},
        {All, [](TMainData& m) { StoreChannelRecord(m, 3, 0, MakeRecord(3, {.Name = "A\x7F"})); },
         "Channel 003" + tail}, // DEL
        // A record that another channel's number leads: the radio would store it there.
        {All, [](TMainData& m) { StoreChannelRecord(m, 12, 0, MakeRecord(13)); },
         "Channel 012" + misnumbered},
        {Memory, [](TMainData& m) { StoreChannelRecord(m, 12, 0, "12"); }, "Channel 012" + misnumbered},
        {Memory,
         [](TMainData& m) {
             StoreChannelRecord(m, 7, 0, MakeRecord(7));
             StoreChannelRecord(m, 7, 1, MakeRecord(7)); // part digit 0 in the transmit record
         },
         "Channel 007" + misnumbered},
        {Memory, [](TMainData& m) { StoreChannelRecord(m, 7, 1, MakeRecord(8, {.Part = '1'})); },
         ""}, // never sent
        {Menu, [](TMainData& m) { StoreChannelRecord(m, 12, 0, MakeRecord(13)); }, ""},
    };
    for (const TCase& c : cases) {
        TMainData main = NewDocument("600");
        main.TransferScope = c.Scope;
        c.Spoil(main);
        EXPECT_EQ(FindUnsendableData(main), c.Message);
    }
}

TEST(MenuWalkTest, MovesEveryValueOfABankOnceInTheRadiosOrder) {
    std::vector<std::string> addresses;
    for (const TMenuWalkEntry& entry : MenuWalk())
        addresses.push_back(MenuValueAddress(entry));
    EXPECT_EQ(addresses, BankAddresses());
    // Each value reaches a slot of its own.
    TMainData main = NewDocument("600");
    // All values are stored before the first is read back. If entries 3 and 14 shared a slot,
    // entry 3 would then read "4" instead of "3".
    for (std::size_t i = 0; i < MenuWalk().size(); ++i) {
        const TMenuWalkEntry& e = MenuWalk()[i];
        ASSERT_TRUE(SetMenuValue(main, 0, e.MenuNumber, e.SubItem, e.DtmfEntry, std::to_string(i % 10)));
    }
    for (std::size_t i = 0; i < MenuWalk().size(); ++i) {
        const TMenuWalkEntry& e = MenuWalk()[i];
        std::string value;
        GetMenuValue(main, 0, e.MenuNumber, e.SubItem, e.DtmfEntry, value);
        EXPECT_EQ(value, std::to_string(i % 10)) << addresses[i];
    }
}

TEST(AnswerPayloadTest, CutsAnAnswerDownToItsPayloadAndTellsWhoseAnswerItIs) {
    struct TCase {
        std::string Received;
        std::size_t Skip;
        std::string Payload;
    };
    for (const TCase& c :
         {TCase{"ID019;", 2, "019"}, TCase{"MF0;", 0, "MF0"}, TCase{"EX04501303HOME;", 9, "3HOME"},
          TCase{"ID;", 2, ""}, TCase{";;I;D0;19", 2, "019"},
          TCase{std::string("TY6\0"
                            "00;",
                            7),
                2, "6"},
          TCase{"MR" + std::string(60, '1') + ";", 2, std::string(49, '1')}})
        EXPECT_EQ(AnswerPayload(c.Received, c.Skip), c.Payload) << c.Received;
    const std::string record5 = "MR" + MakeRecord(5);
    for (const auto& [chunk, query, answer] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"ID019;", "ID;", "ID019;"},
             {"xID019;", "ID;", "ID019;"},
             {"\xFF\xFFMF0;", "MF;", "MF0;"},
             {";TY600;", "TY;", "TY600;"},
             {"ID019;", "TY;", ""},
             {"EX0010000;", "EX0010000;", "EX0010000;"},
             {"zEX001000017;", "EX0010000;", "EX001000017;"},
             {"EX00100017;", "EX0020000;", ""},
             {"qq" + record5 + ";", "MR0005;", record5 + ";"},
             {"MR" + MakeRecord(6) + ";", "MR0005;", ""},
             {"MR" + MakeRecord(5, {.Part = '1'}) + ";", "MR0005;", ""},
             {record5.substr(0, 22) + ";", "MR0005;", ""}, // cut short
             {"MR0005;", "MR0005;", "MR0005;"},            // an empty channel
             {"MR0005" + Zeros41 + ";", "MR0005;", "MR0005" + Zeros41 + ";"},
             {"MR01;", "MR0005;", ""},
             {"?;", "MR0005;", "?;"},
             {"\r\n?;", "MR0005;", "?;"},
             {"\nN;", "EX0010000;", "N;"},
             {"N;", "MF;", "N;"},
             // Noise that ends as a short answer.
             {"x?;", "MR0005;", ""},
             {"abcN;", "EX0010000;", ""},
             {"ZN;", "MR0005;", ""},
             {"TION;", "MR0005;", ""},
             {"\r\nxN;", "TY;", ""},
             {"MR" + MakeRecord(4, {.Name = "STATION"}) + ";", "MR0005;", ""},
             {"MR" + MakeRecord(4, {.Name = "STATION"}) + ";", "MF;", ""},
             // A channel answer from the first echo that a whole record or an empty channel follows.
             {"MR0005" + record5 + ";", "MR0005;", record5 + ";"},
             {"MR0005MR0005;", "MR0005;", "MR0005;"},
             {"MR" + MakeRecord(5, {.Frequency = "0014550000"}) + ";", "MR0005;", ""}, // a digit lost
             {"MR" + MakeRecord(5, {.Step = "0x"}) + ";", "MR0005;", ""},
             {"MR" + MakeRecord(5, {.Group = ' '}) + ";", "MR0005;", ""},
             {"MR0005" + Zeros41.substr(0, 20) + "N;", "MR0005;", ""}, // a piece of an empty channel's
             {";", "MR0005;", ""},
             {"x;", "ID;", ""},
             {"E;", "MF;", ""}})
        EXPECT_EQ(AnswerInChunk(chunk, query).value_or(""), answer) << chunk << " to " << query;
    for (const auto& [answer, isShort] : std::vector<std::pair<std::string, bool>>{
             {"?;", true}, {"N;", true}, {"E;", false}, {"MF;", false}, {"ID019;", false}})
        EXPECT_EQ(IsShortAnswer(answer), isShort) << answer;
    for (const auto& [chunk, refusal] : std::vector<std::pair<std::string, bool>>{{"?;", true},
                                                                                  {"E;", true},
                                                                                  {"O;", true},
                                                                                  {"\xFFO;", true},
                                                                                  {"N;", false},
                                                                                  {";", false},
                                                                                  {"", false}})
        EXPECT_EQ(IsRefusal(chunk), refusal) << chunk;
    for (const auto& [payload, empty] : std::vector<std::pair<std::string, bool>>{
             {"0012", true}, {"0012" + Zeros41, true}, {"00120001", false}, {"", true}, {"00", true}})
        EXPECT_EQ(IsEmptyChannelAnswer(payload), empty) << payload;
}

} // namespace
