/*
 * Checks the simulated radio through a real link: commands go out over the port and the answers
 * come back as the text of each receive event. Most tests are scripts of command and answer pairs,
 * and some also look at the radio's own log, records and menu values. Silence cannot be waited for
 * directly, so it is shown by the next answer arriving with nothing in front of it.
 */
#include <gtest/gtest.h>

#include "radio/RadioLink.h"

namespace {

using namespace std::chrono_literals;

// The body of an empty channel's record; the part digit and the three channel digits stand before
// it, as in "0005" for part 0 of channel 5.
const std::string Zeros41(41, '0');
// Three commands sent in one write; the radio logs them one by one.
const std::string ExPreamble = "EX06101000;EX06105000;EX06205000;";

class SimRadioTest : public ::testing::Test {
protected:
    void SetUp() override { link.comm.OpenCommport(); }

    // Sends each command and expects its answer; "" for a command without one, whose silence the next
    // query's answer shows (the event holds the whole queue).
    void RunScript(const std::vector<std::pair<std::string, std::string>>& script) {
        for (const auto& [command, answer] : script) {
            if (answer.empty()) {
                // Not waited for: an unexpected answer would turn up in the next exchange and fail
                // its comparison. A silent command at the end of a script is therefore not
                // checked.
                link.comm.WriteStringData(command);
                continue;
            }
            EXPECT_EQ(link.Exchange(command), answer) << "after " << command;
        }
    }

    RadioLink link;
    // Refers into link, so it must stay declared after it.
    SimRadio& radio = link.radio;
};

TEST_F(SimRadioTest, AnswersQueries) {
    // One character longer than the other records here, and expected back at full length.
    radio.SetChannel(7, "0007" + std::string(42, '1'));
    RunScript({
        {"ID;", "ID019;"},
        {"TY;", "TY600;"},
        {"SC;", "SC0;"},
        {"MF;", "MF0;"},
        {"MR0005;", "MR0005" + Zeros41 + ";"},
        {"MR1005;", "MR1005" + Zeros41 + ";"},
        {"MR0007;", "MR0007" + std::string(42, '1') + ";"},
        {"MR1007;", "MR1007" + std::string(42, '1') + ";"}, // simplex: the receive record as part 1
        {"EX0010000;", "EX00100000;"},
        {"MR0300;", "?;"},
        {"XY;", "?;"},
    });
}

TEST_F(SimRadioTest, ScriptedOpeningOfARead) {
    radio.SetScanState("1");
    RunScript({
        {"TC 1;", ""},
        {ExPreamble, ""},
        {"AI0;", ""},
        {"ID;", "ID019;"},
        {"TY;", "TY600;"},
        {"DC11;", ""},
        {"SC;", "SC1;"},
        {"SC0;", ""},
        {"DC00;", ""},
        {"SC;", "SC0;"},
        {"MR0000;", "MR0000" + Zeros41 + ";"},
        {"MF;", "MF0;"},
        {"MF0;", ""},
        {"TC 1;", ""},
        {ExPreamble, ""},
        {"EX0610100;", "EX06101000;"},
    });
    const std::vector<std::string> expected{"TC 1;", "EX06101000;", "EX06105000;", "EX06205000;", "AI0;",
                                            "ID;",   "TY;",         "DC11;",       "SC;",         "SC0;"};
    const auto logged = radio.LoggedTexts();
    // Guards the iterator range below, which takes the first ten entries.
    ASSERT_GE(logged.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(logged.begin(), logged.begin() + 10), expected);
    const auto log = radio.Log();
    for (std::size_t i = 1; i < log.size(); ++i)
        EXPECT_LE(log[i - 1].arrived, log[i].arrived);
}

TEST_F(SimRadioTest, WrittenChannelsAndValuesReadBack) {
    // Only part 0 is written for channel 10, so the query for part 1 gives the same record with
    // its first digit changed: "0010..." comes back as "1010...". Channel 295 gets both parts, and
    // each reads back as written.
    const std::string rx10 = "0010" + std::string(41, '2');
    const std::string rx295 = "0295" + std::string(41, '3');
    const std::string tx295 = "1295" + std::string(41, '4');
    radio.SetChannel(20, "0020" + std::string(41, '5'), "1020" + std::string(41, '6'));
    RunScript({
        {"MW" + rx10 + ";", ""},
        {"MW" + rx295 + ";", ""},
        {"MW" + tx295 + ";", ""},
        {"MW0020" + Zeros41 + ";", ""}, // the empty-channel form clears the channel
        {"MF1;", ""},
        {"EX0450130"
         "ABC;",
         ""},
        {"EX0010000"
         "7;",
         ""},
        {"MF0;", ""},
        {"EX0010000"
         "3;",
         ""},
        {"MR0010;", "MR" + rx10 + ";"},
        {"MR1010;", "MR1" + rx10.substr(1) + ";"},
        {"MR0295;", "MR" + rx295 + ";"},
        {"MR1295;", "MR" + tx295 + ";"},
        {"MR0020;", "MR0020" + Zeros41 + ";"},
        {"EX0010000;", "EX00100003;"},
        {"MF1;", ""},
        {"EX0450130;", "EX0450130ABC;"},
        {"EX0010000;", "EX00100007;"},
        {"MF;", "MF1;"},
    });
    // The part 0 form alone has cleared the transmit record as well.
    EXPECT_EQ(radio.Record(1, 20), "");
    EXPECT_EQ(radio.MenuValue(1, "0450130"), "ABC");
    EXPECT_EQ(radio.SelectedBank(), 1);
}

TEST_F(SimRadioTest, MisbehavesOnRequest) {
    radio.SetIdentity("020");
    radio.SetTypeCode("E20");
    EXPECT_EQ(link.Exchange("ID;"), "ID020;");
    EXPECT_EQ(link.Exchange("TY;"), "TYE20;");

    // The escape ends before "z", which is no hex digit, so the junk is three characters long.
    radio.SetJunk("\x01zz");
    radio.SetOverlongAnswers(60);
    radio.SplitAnswers(4);
    EXPECT_EQ(link.Exchange("MF;"), "\x01zzMF0" + std::string(60, '0') + ";");

    radio.SetJunk("");
    radio.SetOverlongAnswers(0);
    radio.SplitAnswers(0);
    radio.SetAnswerDelay(150ms);
    link.comm.WriteStringData("SC;");
    const auto sent = SimRadio::Clock::now();
    // Three exchanges came before, so this is the fourth answer.
    ASSERT_TRUE(PumpUntil([&] { return link.answers.size() == 4; }));
    EXPECT_GE(SimRadio::Clock::now() - sent, 150ms);
    EXPECT_EQ(link.answers.back(), "SC0;");

    radio.SetAnswerDelay(0ms);
    // Commands count from the radio's start: four have been sent, the next is the fifth and still
    // gets its answer.
    radio.SilenceFrom(6);
    EXPECT_EQ(link.Exchange("ID;"), "ID020;"); // the fifth command
    link.comm.WriteStringData("ID;");
    link.comm.WriteStringData("ID;");
    ASSERT_TRUE(radio.WaitForCommands(7, 3s)); // the radio is done with the sixth
    radio.Send("x;"); // the sentinel: an answer to either command would come before it
    // Five answers are in, so the sixth event must be the sentinel's.
    ASSERT_TRUE(PumpUntil([&] { return link.answers.size() == 6; }));
    EXPECT_EQ(link.answers.back(), "x;") << "no answer from the sixth command on";
}

} // namespace
