// The transfer dialogs with real timers against the simulated radio on a pty.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <set>
#include <thread>

#include "channels/ChannelStore.h"
#include "document/MainData.h"
#include "document/TextSlot.h"
#include "menus/MenuAccess.h"
#include "radio/ComPorts.h"
#include "radio/RadioLink.h"
#include "radio/ScriptedTransfer.h"
#include "radio/TransferForm.h"
#include "support/FindControl.h"
#include "support/LineSpeedQueue.h"
#include "support/MessageLog.h"
#include "support/TestDocument.h"

namespace {

using namespace std::chrono_literals;

const std::set<std::string> PreambleAddresses{"0610100", "0610500", "0620500"};

// A radio with used, split, range and receive-only channels, and both banks filled; one empty DTMF
// name and one empty single value among them.
void FillRadio(SimRadio& radio) {
    radio.SetTypeCode("601");
    radio.SetChannel(5, MakeRecord(5));
    radio.SetChannel(7, MakeRecord(7), MakeRecord(7, {.Part = '1', .Frequency = "00145100000"}));
    radio.SetChannel(120, MakeRecord(120, {.Frequency = "00120000000", .Name = "AIR"}));
    radio.SetChannel(295, MakeRecord(295), MakeRecord(295, {.Part = '1', .Frequency = "00146000000"}));
    radio.SetChannel(299, MakeRecord(299), MakeRecord(299, {.Part = '1'}));
    radio.SetMenuValue(0, "0010000", "7");
    radio.SetMenuValue(0, "0020000", "");
    radio.SetMenuValue(0, "0500600", "5");
    radio.SetMenuValue(0, "0450100", "");
    radio.SetMenuValue(1, "0450130", "HOME");
    radio.SetMenuValue(1, "0450131", "123");
    radio.SetMenuValue(1, "0630100", "9"); // no such menu: never asked for
    radio.SetMenuValue(1, "0010000", "3");
}

QPushButton* CancelButton(const TTransferForm& Form) {
    return FindControl<QPushButton>(Form, "Button1");
}

// The log of the radio as writes: the commands that arrived in one read from the line.
struct TWrite {
    std::string Text;
    SimRadio::Clock::time_point Arrived;  // of its first command
    SimRadio::Clock::time_point Answered; // of its last command; none without an answer
};

std::vector<TWrite> Writes(const SimRadio& radio) {
    std::vector<TWrite> writes;
    std::size_t read = 0;
    for (const SimRadio::Command& command : radio.Log()) {
        if (writes.empty() || command.read != read)
            writes.push_back({"", command.arrived, {}});
        writes.back().Text += command.text;
        writes.back().Answered = command.answered;
        read = command.read;
    }
    return writes;
}

// No command follows one that awaits no answer sooner than the pause after it (50 ms, 500 ms after
// "SB1;"), counted from the start of one command to the start of the next. The radio sees when a command
// arrives, which may be any time after the program began to write it; so the check is against the
// earliest moment at which each command could rightly have been started: the showing of the dialog, the
// pause after a command that awaits no answer, the answer to one that awaits it. Load only delays
// arrivals past that bound.
void ExpectPacing(const SimRadio& radio, SimRadio::Clock::time_point Shown,
                  const std::function<bool(const std::string&)>& Paced) {
    SimRadio::Clock::time_point earliest = Shown;
    for (const TWrite& write : Writes(radio)) {
        EXPECT_GE(write.Arrived, earliest)
            << write.Text << " came "
            << std::chrono::duration<double, std::milli>(earliest - write.Arrived).count() << " ms early";
        if (Paced(write.Text))
            earliest += write.Text == "SB1;" ? 500ms : 50ms;
        else
            earliest = std::max(earliest, write.Answered);
    }
}

// The radio holds what was read from `source`, written into a radio that held `empty` before.
void ExpectRadioHolds(const SimRadio& radio, const RadioModel& source, const RadioModel& empty) {
    for (int channel = 0; channel < SimRadio::ChannelCount; ++channel)
        for (int part = 0; part < 2; ++part)
            EXPECT_EQ(radio.Record(part, channel),
                      source.channels[std::size_t(channel)].*
                          (part ? &RadioModel::Channel::tx : &RadioModel::Channel::rx))
                << part << " " << channel;
    for (int bank = 0; bank < 2; ++bank)
        for (const TMenuWalkEntry& entry : MenuWalk()) {
            const std::string address = MenuValueAddress(entry);
            if (PreambleAddresses.contains(address))
                continue;
            std::string expected = source.MenuValue(bank, address);
            if (expected.empty()) // a blank, or the radio's own value for a single value
                expected =
                    entry.Step == TTransferStep::SingleMenuValue ? empty.MenuValue(bank, address) : " ";
            EXPECT_EQ(radio.MenuValue(bank, address), expected) << bank << " " << address;
        }
}

// The radio received the commands, and the document holds what a read of `source` over a clean line
// sends and stores.
void ExpectCleanRead(const SimRadio& radio, const RadioModel& source, const TMainData& read) {
    TMainData clean = NewDocument("600");
    RadioModel model = source;
    TReadTransfer machine(clean);
    EXPECT_EQ(radio.LoggedTexts(), Drive(machine, model).Commands);
    EXPECT_EQ(std::memcmp(&clean.ChannelStore, &read.ChannelStore, sizeof read.ChannelStore), 0);
    EXPECT_EQ(std::memcmp(&clean.MenuBanks, &read.MenuBanks, sizeof read.MenuBanks), 0);
    EXPECT_EQ(LoadTypeCode(read), LoadTypeCode(clean));
}

class TransferFormTest : public testing::Test {
protected:
    TransferFormTest() {
        main.CommPortName = "COM1";
        main.CommSpeedName = "9600bps";
        radio->UseAs("COM1");
    }

    // Shows the dialog and waits until the transfer has closed it.
    bool Run(TTransferForm& form, std::chrono::milliseconds timeout = 10s) {
        form.show();
        return PumpUntil([&] { return !form.isVisible(); }, nullptr, timeout);
    }

    // Runs the transfer until the radio has received `count` commands.
    bool Logged(std::size_t count, std::chrono::milliseconds timeout) {
        return PumpUntil([&] { return radio->Log().size() >= count; }, nullptr, timeout);
    }

    // Points COM1 at a radio of its own.
    void NewRadio() {
        radio = std::make_unique<SimRadio>();
        radio->UseAs("COM1");
    }

    TMessageLog messages;
    std::unique_ptr<SimRadio> radio = std::make_unique<SimRadio>();
    TMainData main = NewDocument("600");
    int refreshes = 0;
    TReadForm readForm{main, [this] { ++refreshes; }};
    TWriteForm writeForm{main};
};

TEST_F(TransferFormTest, TheDialogsAreSetUpAsTheRadioNeeds) {
    for (TTransferForm* form :
         {static_cast<TTransferForm*>(&readForm), static_cast<TTransferForm*>(&writeForm)}) {
        EXPECT_EQ(form->ZComm1->FlowControl(), TFlowControl::RtsCts);
        EXPECT_EQ(form->ZComm1->EventType(), TEventType::CharEvent);
        EXPECT_EQ(form->ZComm1->EventChar(), ';');
        EXPECT_EQ(form->ZComm1->InBuffSize(), 1024u);
        EXPECT_EQ(form->ZComm1->OutBuffSize(), 1024u);
        EXPECT_EQ(form->ZComm1->RxStartSize(), 256);
        EXPECT_EQ(form->ZComm1->RxStopSize(), 768);
        EXPECT_EQ(CancelButton(*form)->text(), QStringLiteral("Cancel"));
        for (QTimer* timer : {FindControl<QTimer>(*form, "Timer1"), FindControl<QTimer>(*form, "Timer2"),
                              FindControl<QTimer>(*form, "Timer3")})
            EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
        EXPECT_FALSE(form->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(form->windowFlags() & Qt::WindowSystemMenuHint);
    }
    EXPECT_EQ(readForm.windowTitle(), QStringLiteral("Read"));
    EXPECT_EQ(FindControl<QLabel>(readForm, "Label1")->text(),
              QStringLiteral("Reading data from the Radio."));
    EXPECT_EQ(writeForm.windowTitle(), QStringLiteral("Write"));
    EXPECT_EQ(FindControl<QLabel>(writeForm, "Label1")->text(), QStringLiteral("Writing data to the Radio."));
}

TEST_F(TransferFormTest, ReadAllThenWriteAllIntoAnEmptyRadioMovesEverything) {
    FillRadio(*radio);
    main.CommSpeedName = "57600bps";
    RadioModel source = radio->Model();
    main.TransferScope = TTransferScope::All;
    const auto readShown = SimRadio::Clock::now();
    ASSERT_TRUE(Run(readForm));
    EXPECT_TRUE(messages.Shown.empty());
    EXPECT_EQ(FindControl<QProgressBar>(readForm, "ProgressBar1")->value(), 820);
    EXPECT_EQ(LoadTypeCode(main), "601");
    EXPECT_EQ(readForm.ZComm1->BaudRate(), TBaudRate::__57600bps);
    EXPECT_FALSE(readForm.ZComm1->GetPortStatus());
    {
        TMainData scripted = NewDocument("600");
        TReadTransfer read(scripted);
        EXPECT_EQ(radio->LoggedTexts(), Drive(read, source).Commands);
    }
    ExpectPacing(*radio, readShown, [](const std::string& text) {
        static const std::set<std::string> paced{
            "TC 1;", std::string(ExPreamble), "AI0;", "DC11;", "DC00;", "SC0;", "MF0;", "MF1;"};
        return paced.contains(text);
    });

    // Into an empty radio of the same type.
    NewRadio();
    radio->SetTypeCode("601");
    RadioModel empty = radio->Model();
    const auto writeShown = SimRadio::Clock::now();
    ASSERT_TRUE(Run(writeForm, 90s));
    EXPECT_TRUE(messages.Shown.empty());
    EXPECT_EQ(FindControl<QProgressBar>(writeForm, "ProgressBar1")->value(), 820);
    {
        TWriteTransfer write(main);
        EXPECT_EQ(radio->LoggedTexts(), Drive(write, empty).Commands);
    }
    ExpectPacing(*radio, writeShown,
                 [](const std::string& text) { return text != "ID;" && text != "TY;" && text != "MF;"; });
    const std::vector<TWrite> writes = Writes(*radio);
    EXPECT_EQ(
        std::count_if(writes.begin(), writes.end(), [](const TWrite& w) { return w.Text == ExPreamble; }), 3);
    EXPECT_EQ(
        std::count_if(writes.begin(), writes.end(), [](const TWrite& w) { return w.Text == "SC0;FR0;"; }), 2);

    ExpectRadioHolds(*radio, source, empty);
    EXPECT_EQ(radio->SelectedBank(), 0);
}

// A line that carries line ends around whatever the radio sends, and a radio that sends every answer
// twice at once and once more late, after the next command went out: the read and the write take the
// right answers and move everything as over a clean line.
TEST_F(TransferFormTest, ReadAllAndWriteAllCompleteExactOverANoisyLineWithRepeatedAnswers) {
    const auto makeNoisy = [](SimRadio& noisy) {
        noisy.SetReply([last = std::string()](const std::string&, const std::string& answer) mutable {
            std::string sent = "\r\n" + last + answer + answer + "\r\n";
            if (!answer.empty())
                last = answer;
            return sent;
        });
    };
    FillRadio(*radio);
    radio->SelectBank(1);
    const RadioModel source = radio->Model();
    makeNoisy(*radio);
    main.TransferScope = TTransferScope::All;
    ASSERT_TRUE(Run(readForm));
    EXPECT_TRUE(messages.Shown.empty()) << messages.Shown[0].Text.toStdString();
    EXPECT_EQ(radio->SelectedBank(), 1) << "the selection is put back";
    ExpectCleanRead(*radio, source, main);

    NewRadio();
    radio->SetTypeCode("601");
    radio->SelectBank(1);
    const RadioModel empty = radio->Model();
    makeNoisy(*radio);
    ASSERT_TRUE(Run(writeForm, 90s));
    EXPECT_TRUE(messages.Shown.empty()) << messages.Shown[0].Text.toStdString();
    ExpectRadioHolds(*radio, source, empty);
    EXPECT_EQ(radio->SelectedBank(), 1);
}

// A line that puts a stray byte ahead of some answers, a lone ";" ahead of others, and a burst of noise
// longer than the receive queue's stop size and than the machine keeps ahead of one: the read passes
// over the noise and takes exactly what the radio holds.
TEST_F(TransferFormTest, ReadAllThroughStrayBytesLoneSemicolonsAndABurstIsExact) {
    FillRadio(*radio);
    radio->SelectBank(1);
    const RadioModel source = radio->Model();
    std::string burst;
    for (int i = 0; i < 1500; ++i)
        burst += i % 3 ? 'z' : '\xFF';
    radio->SetReply([&, answers = 0](const std::string& command, const std::string& answer) mutable {
        if (answer.empty())
            return answer;
        ++answers;
        if (command == "MR0150;")
            return burst + answer;
        return answers % 3 == 0 ? "\xFF" + answer : answers % 5 == 0 ? ";" + answer : answer;
    });
    main.TransferScope = TTransferScope::All;
    ASSERT_TRUE(Run(readForm));
    EXPECT_TRUE(messages.Shown.empty()) << messages.Shown[0].Text.toStdString();
    ExpectCleanRead(*radio, source, main);
    EXPECT_EQ(radio->SelectedBank(), 1) << "the selection is put back";
}

// A line that puts "ZN;" ahead of one channel's answer, at an answer event of its own, and a ";" inside
// the fixed fields of the answer of a channel named "STATION", whose second half ends as the radio's
// "N;": the read ends exact or with one message, and neither channel is stored wrong. (With the answer
// cut, no answer to the query comes: the time-out.)
TEST_F(TransferFormTest, ReadThroughNoiseEndingAsAShortAnswerStoresNoChannelWrong) {
    FillRadio(*radio);
    radio->SetChannel(17, MakeRecord(17, {.Name = "DX"}));
    radio->SetChannel(40, MakeRecord(40, {.Name = "STATION"}));
    const RadioModel source = radio->Model();
    SimRadio& line = *radio;
    radio->SetReply([&line](const std::string& command, const std::string& answer) {
        if (command == "MR0017;") {
            line.Send("ZN;");
            std::this_thread::sleep_for(10ms); // so that it reaches the program before the answer
            return answer;
        }
        return command == "MR0040;" ? answer.substr(0, 20) + ";" + answer.substr(20) : answer;
    });
    main.TransferScope = TTransferScope::All;
    ASSERT_TRUE(Run(readForm));
    ASSERT_LE(messages.Shown.size(), 1u);
    if (messages.Shown.empty()) {
        ExpectCleanRead(*radio, source, main);
    } else {
        EXPECT_EQ(messages.Shown[0].Text, QStringLiteral("Communication timeout error."));
        EXPECT_EQ(radio->LoggedTexts().back(), "MR0040;");
    }
    for (int channel = 0; channel < SimRadio::ChannelCount; ++channel) {
        const RadioModel::Channel& held = source.channels[std::size_t(channel)];
        const std::string rx = GetChannelField(main, channel, TChannelField::RxRecordText);
        const std::string tx = GetChannelField(main, channel, TChannelField::TxRecordText);
        EXPECT_TRUE(rx == held.rx || (rx.empty() && tx.empty())) << channel << ": " << rx;
        EXPECT_TRUE(tx == held.tx || tx.empty()) << channel << ": " << tx;
    }
    EXPECT_EQ(GetChannelField(main, 17, TChannelField::RxRecordText), source.channels[17].rx);
}

// A radio that refuses a channel: the write ends with one message that names it, sends nothing more, and
// the channels before it are in the radio.
TEST_F(TransferFormTest, AWriteIntoARadioThatRefusesAChannelEndsWithOneMessageNamingIt) {
    StoreChannelRecord(main, 3, 0, MakeRecord(3));
    StoreChannelRecord(main, 5, 0, MakeRecord(5));
    StoreChannelRecord(main, 7, 0, MakeRecord(7));
    StoreChannelRecord(main, 7, 1, MakeRecord(7, {.Part = '1', .Frequency = "00145100000"}));
    StoreChannelRecord(main, 9, 0, MakeRecord(9));
    radio->RefuseChannels({7});
    main.TransferScope = TTransferScope::All;
    ASSERT_TRUE(Run(writeForm));
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(messages.Shown[0].Text,
              QStringLiteral("The radio refused channel 007.\nThe channels before it have been written."));
    EXPECT_EQ(messages.Shown[0].Icon, TMessageIcon::Stop);
    const std::size_t sent = radio->Log().size();
    EXPECT_EQ(radio->LoggedTexts().back(), "MW" + MakeRecord(7) + ";");
    QTest::qWait(200);
    EXPECT_EQ(radio->Log().size(), sent) << "nothing is sent after the refusal";
    EXPECT_FALSE(writeForm.ZComm1->GetPortStatus());
    EXPECT_EQ(radio->Record(0, 3), MakeRecord(3));
    EXPECT_EQ(radio->Record(0, 5), MakeRecord(5));
    EXPECT_EQ(radio->Record(0, 7), "");
    EXPECT_EQ(radio->Record(0, 9), "");
}

// A full document of long memory writes: channels 000-289 with seven-character names, every third of
// them split and every seventh receive-only (the write switches "DC" for it), and the ten range channels.
void FillWithLongWrites(TMainData& main) {
    for (int channel = 0; channel < ChannelCount; ++channel) {
        const std::string frequency = channel % 7 == 3 ? "00120000000" : "00145500000";
        StoreChannelRecord(main, channel, 0,
                           MakeRecord(channel, {.Frequency = frequency, .Name = "STATION"}));
        if (channel % 3 == 0 || channel >= FirstRangeChannel)
            StoreChannelRecord(
                main, channel, 1,
                MakeRecord(channel, {.Part = '1', .Frequency = "00146000000", .Name = "STATION"}));
    }
}

// Behind a transmit queue that drains at 9600 bit/s a memory write of a long name takes longer on the
// line than the pause after its start. Still every command has left before the next one is handed over,
// the pause after a memory write also lasts the answer window after its last byte, and the radio gets
// exactly the document: the close finds nothing queued to throw away.
class TransferAt9600Test : public TransferFormTest, public testing::WithParamInterface<TTransferScope> {};

TEST_P(TransferAt9600Test, AWriteOfLongChannelsReachesTheRadioWhole) {
    FillWithLongWrites(main);
    main.TransferScope = GetParam();
    const RadioModel empty = radio->Model();
    TLineSpeedQueue line;
    ASSERT_TRUE(Run(writeForm, 120s));
    EXPECT_TRUE(messages.Shown.empty()) << messages.Shown[0].Text.toStdString();
    {
        RadioModel model = empty;
        TWriteTransfer write(main);
        EXPECT_EQ(radio->LoggedTexts(), Drive(write, model).Commands);
    }
    for (int channel = 0; channel < ChannelCount; ++channel) {
        EXPECT_EQ(radio->Record(0, channel), GetChannelField(main, channel, TChannelField::RxRecordText));
        EXPECT_EQ(radio->Record(1, channel), GetChannelField(main, channel, TChannelField::TxRecordText));
    }
    EXPECT_EQ(line.PurgedBytes(), 0u);
    const std::vector<TLineSpeedQueue::TSent> sent = line.Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_NE(sent.back().Left, TLineSpeedQueue::Clock::time_point{});
    for (std::size_t i = 1; i < sent.size(); ++i) {
        const TLineSpeedQueue::TSent& before = sent[i - 1];
        EXPECT_GE(sent[i].Started, before.Left) << sent[i].Text << " queued behind " << before.Text;
        if (before.Text.starts_with("MW")) {
            EXPECT_GE(sent[i].Started - before.Left, std::chrono::milliseconds(AnswerWindowMs))
                << before.Text;
            EXPECT_GE(sent[i].Started - before.Started, 50ms) << before.Text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scopes, TransferAt9600Test,
                         testing::Values(TTransferScope::Memory, TTransferScope::All),
                         [](const testing::TestParamInfo<TTransferScope>& scope) {
                             return scope.param == TTransferScope::Memory ? "Memory" : "All";
                         });

// A radio that refuses a memory write once it has all of it, 15 ms after its last byte has left: the
// refusal is heard in that write's own pause, at the slowest speed as at the fastest, and names its
// channel (or the transmit record of a split one); nothing is sent after it.
TEST_F(TransferFormTest, ARefusalAfterTheLastByteIsNamedForItsOwnChannel) {
    for (const int channel : {16, 17, 18}) {
        StoreChannelRecord(main, channel, 0, MakeRecord(channel, {.Name = "STATION"}));
        StoreChannelRecord(main, channel, 1,
                           MakeRecord(channel, {.Part = '1', .Frequency = "00146000000", .Name = "STATION"}));
    }
    main.TransferScope = TTransferScope::Memory;
    const struct {
        const char* Speed;
        const char* Refused; // the start of the memory write that the radio refuses
        std::string Refusal; // the message's first line
    } cases[] = {
        {"9600bps", "MW0017", "The radio refused channel 017."},
        {"57600bps", "MW0017", "The radio refused channel 017."},
        {"9600bps", "MW1017", "The radio refused the transmit record of channel 017."},
    };
    for (const auto& c : cases) {
        NewRadio();
        radio->SetAnswerDelay(15ms);
        radio->SetReply([&](const std::string& command, const std::string& answer) {
            return command.starts_with(c.Refused) ? std::string("?;") : answer;
        });
        main.CommSpeedName = c.Speed;
        messages.Shown.clear();
        TLineSpeedQueue line;
        ASSERT_TRUE(Run(writeForm, 30s));
        ASSERT_EQ(messages.Shown.size(), 1u) << c.Speed << " " << c.Refused;
        EXPECT_EQ(messages.Shown[0].Text.toStdString(),
                  c.Refusal + "\nThe channels before it have been written.")
            << c.Speed;
        const std::size_t arrived = radio->Log().size();
        EXPECT_TRUE(radio->LoggedTexts().back().starts_with(c.Refused)) << c.Speed << " " << c.Refused;
        EXPECT_TRUE(line.Sent().back().Text.starts_with(c.Refused)) << "nothing is sent after the refusal";
        QTest::qWait(100);
        EXPECT_EQ(radio->Log().size(), arrived);
        EXPECT_EQ(radio->Record(1, 16), GetChannelField(main, 16, TChannelField::TxRecordText));
        EXPECT_EQ(radio->Record(0, 18), "");
    }
}

// A refusal that the answer handler has not seen when the pause ends, its report still posted behind
// the tick: the tick hears it before it purges the receive queue.
TEST_F(TransferFormTest, ARefusalStillQueuedAtTheTickIsHeardThere) {
    StoreChannelRecord(main, 3, 0, MakeRecord(3));
    StoreChannelRecord(main, 5, 0, MakeRecord(5));
    StoreChannelRecord(main, 7, 0, MakeRecord(7));
    radio->RefuseChannels({5});
    radio->SetAnswerDelay(15ms);
    main.TransferScope = TTransferScope::Memory;
    writeForm.show();
    const std::string refused = "MW" + MakeRecord(5) + ";";
    ASSERT_TRUE(PumpUntil(
        [&] {
            const std::vector<std::string> logged = radio->LoggedTexts();
            return !logged.empty() && logged.back() == refused;
        },
        nullptr, 10s));
    // No event runs while the refusal arrives; then the tick comes first.
    std::this_thread::sleep_for(35ms);
    ASSERT_GT(writeForm.ZComm1->CountInBuff(), 0);
    QMetaObject::invokeMethod(FindControl<QTimer>(writeForm, "Timer2"), "timeout", Qt::DirectConnection);
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(messages.Shown[0].Text.toStdString(),
              "The radio refused channel 005.\nThe channels before it have been written.");
    EXPECT_FALSE(writeForm.isVisible());
    QTest::qWait(100);
    EXPECT_EQ(radio->LoggedTexts().back(), refused) << "nothing is sent after the refusal";
}

// Cancel during a write at 9600 bit/s takes effect at the next command: nothing is handed over after
// the click, and what was handed over before it reaches the radio whole.
TEST_F(TransferFormTest, CancelOfASlowWriteStopsAtTheNextCommandAndLosesNothing) {
    FillWithLongWrites(main);
    main.TransferScope = TTransferScope::Memory;
    TLineSpeedQueue line;
    writeForm.show();
    ASSERT_TRUE(Logged(40, 20s));
    const auto clicked = TLineSpeedQueue::Clock::now();
    QTest::mouseClick(CancelButton(writeForm), Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([&] { return !writeForm.isVisible(); }));
    QTest::qWait(200);
    EXPECT_TRUE(messages.Shown.empty());
    const std::vector<TLineSpeedQueue::TSent> sent = line.Sent();
    EXPECT_TRUE(std::none_of(sent.begin(), sent.end(),
                             [&](const TLineSpeedQueue::TSent& write) { return write.Started > clicked; }));
    EXPECT_EQ(line.PurgedBytes(), 0u);
    std::string handedOver, arrived;
    for (const TLineSpeedQueue::TSent& write : sent)
        handedOver += write.Text;
    for (const std::string& command : radio->LoggedTexts())
        arrived += command;
    EXPECT_EQ(arrived, handedOver);
}

// Answers longer than a record over the line: each is cut to its payload, and nothing of its rest is
// taken for the next answer.
// A radio that floods the line with text of its own before every answer and after every command: the
// read passes over it and takes each value.
TEST_F(TransferFormTest, AFloodOfUnaskedTextIsPassedOver) {
    FillRadio(*radio);
    const RadioModel source = radio->Model();
    std::string flood;
    for (int i = 0; i < 40; ++i)
        flood += "FLOOD;";
    radio->SetReply([&](const std::string&, const std::string& answer) { return flood + answer; });
    main.TransferScope = TTransferScope::Menu;
    ASSERT_TRUE(Run(readForm));
    EXPECT_TRUE(messages.Shown.empty()) << messages.Shown[0].Text.toStdString();
    for (const TMenuWalkEntry& entry : MenuWalk()) {
        std::string value;
        GetMenuValue(main, 1, entry.MenuNumber, entry.SubItem, entry.DtmfEntry, value);
        const std::string address = MenuValueAddress(entry);
        EXPECT_EQ(value, PreambleAddresses.contains(address) ? "0" : source.MenuValue(1, address)) << address;
    }
}

TEST_F(TransferFormTest, OverlongAnswersOverTheLineAreCut) {
    FillRadio(*radio);
    const std::string padding(60, '0');
    radio->SetReply([&](const std::string& command, const std::string& answer) {
        return command.starts_with("MR") ? answer.substr(0, answer.size() - 1) + padding + ";" : answer;
    });
    main.TransferScope = TTransferScope::Memory;
    ASSERT_TRUE(Run(readForm));
    EXPECT_TRUE(messages.Shown.empty());
    EXPECT_EQ(SlotText(main.ChannelStore[0][5]), (MakeRecord(5) + padding).substr(0, 49));
    EXPECT_EQ(SlotText(main.ChannelStore[0][6]), "") << "an empty channel stays empty";
    EXPECT_EQ(SlotText(main.ChannelStore[1][7]),
              (MakeRecord(7, {.Part = '1', .Frequency = "00145100000"}) + padding).substr(0, 49));
    EXPECT_EQ(radio->LoggedTexts().back(), "MR1299;");
}

TEST_F(TransferFormTest, CancelEndsTheReadAndTheNextReadStartsAfresh) {
    FillRadio(*radio);
    radio->SetAnswerDelay(20ms);
    main.TransferScope = TTransferScope::All;
    readForm.show();
    ASSERT_TRUE(Logged(14, 5s));
    QTest::mouseClick(CancelButton(readForm), Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([&] { return !readForm.isVisible() && refreshes == 1; }));
    const std::size_t sent = radio->Log().size();
    QTest::qWait(400);
    EXPECT_EQ(radio->Log().size(), sent);
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(readForm.ZComm1->GetPortStatus());
    EXPECT_TRUE(messages.Shown.empty());

    NewRadio();
    FillRadio(*radio);
    ASSERT_TRUE(Run(readForm));
    EXPECT_EQ(radio->LoggedTexts().back(), "MF0;");
    EXPECT_EQ(GetChannelField(main, 299, TChannelField::TxRecordText), MakeRecord(299, {.Part = '1'}));
    EXPECT_TRUE(messages.Shown.empty());
}

TEST_F(TransferFormTest, ATransferShownRightAfterACancelIsNotEndedByThatCancel) {
    // Cancel during a paced step ends the showing at its tick, well before the cancel completion is due;
    // the next showing starts at once and goes on past that completion.
    main.TransferScope = TTransferScope::Menu;
    for (TTransferForm* form :
         {static_cast<TTransferForm*>(&readForm), static_cast<TTransferForm*>(&writeForm)}) {
        for (int showing = 0; showing < 2; ++showing) {
            NewRadio();
            form->show();
            ASSERT_TRUE(Logged(2, 5s));
            if (showing == 1) {
                QTest::qWait(400);
                EXPECT_TRUE(form->isVisible());
                EXPECT_TRUE(form->ZComm1->GetPortStatus());
            }
            QTest::mouseClick(CancelButton(*form), Qt::LeftButton);
            ASSERT_TRUE(PumpUntil([&] { return !form->isVisible(); }));
        }
    }
    QTest::qWait(400);
    EXPECT_TRUE(messages.Shown.empty());
    EXPECT_EQ(refreshes, 2); // once for each cancelled read
}

TEST_F(TransferFormTest, OnlyCancelEndsATransferEscapeAndTheCloseBoxDoNot) {
    radio->SetAnswerDelay(30ms);
    main.TransferScope = TTransferScope::Menu;
    readForm.show();
    ASSERT_TRUE(Logged(6, 5s));
    QTest::keyClick(&readForm, Qt::Key_Escape);
    readForm.close();
    QTest::qWait(50);
    EXPECT_TRUE(readForm.isVisible());
    EXPECT_TRUE(readForm.ZComm1->GetPortStatus());
    // Cancel has the focus, and Enter presses it.
    ASSERT_EQ(readForm.focusWidget(), CancelButton(readForm));
    QTest::keyClick(CancelButton(readForm), Qt::Key_Return);
    EXPECT_TRUE(PumpUntil([&] { return !readForm.isVisible(); }));
}

TEST_F(TransferFormTest, SilenceGivesOneTimeoutMessageAndNothingRunsInsideIt) {
    radio->SilenceFrom(6); // "ID;"
    main.TransferScope = TTransferScope::All;
    // While the box is up, the answer arrives after all and its event loop runs.
    messages.WhileShown = [&] {
        radio->Send("ID019;");
        QTest::qWait(200);
    };
    ASSERT_TRUE(Run(readForm));
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(messages.Shown[0].Text, QStringLiteral("Communication timeout error."));
    EXPECT_EQ(messages.Shown[0].Icon, TMessageIcon::Stop);
    EXPECT_EQ(radio->LoggedTexts().back(), "ID;");
    EXPECT_EQ(radio->Log().size(), 6u);
}

TEST_F(TransferFormTest, AWrongRadioIsRefusedBeforeAnythingIsStored) {
    StoreChannelRecord(main, 3, 0, MakeRecord(3));
    const struct {
        TTransferForm* Form;
        void (*Spoil)(SimRadio&);
        std::size_t Commands;
    } cases[] = {
        {&readForm, [](SimRadio& r) { r.SetIdentity("0190"); }, 6},
        {&writeForm, [](SimRadio& r) { r.SetTypeCode("E20"); }, 7},
    };
    for (const auto& c : cases) {
        NewRadio();
        c.Spoil(*radio);
        messages.Shown.clear();
        ASSERT_TRUE(Run(*c.Form));
        ASSERT_EQ(messages.Shown.size(), 1u);
        EXPECT_EQ(messages.Shown[0].Text,
                  QStringLiteral("The radio is invalid.\nPlease check and try again."));
        EXPECT_EQ(radio->Log().size(), c.Commands);
        EXPECT_EQ(LoadTypeCode(main), "600");
        EXPECT_EQ(GetChannelField(main, 3, TChannelField::RxRecordText), MakeRecord(3));
    }
}

// Cancel while a query waits, then the line goes: the error ends the transfer, and the completion of the
// Cancel, due while its box is up, does not run inside it.
TEST_F(TransferFormTest, AnErrorAfterCancelEndsTheTransferAndNothingRunsInsideItsBox) {
    radio->SilenceFrom(6); // "ID;"
    main.TransferScope = TTransferScope::All;
    bool closedInsideTheBox = false;
    int refreshesInsideTheBox = 0;
    messages.WhileShown = [&] {
        QTest::qWait(400);
        closedInsideTheBox = !readForm.isVisible();
        refreshesInsideTheBox = refreshes;
    };
    readForm.show();
    ASSERT_TRUE(Logged(6, 5s));
    QTest::mouseClick(CancelButton(readForm), Qt::LeftButton);
    radio->Hangup();
    ASSERT_TRUE(PumpUntil([&] { return !readForm.isVisible(); }));
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(messages.Shown[0].Text, QStringLiteral("Communication Read Error  ErrorMask=1024"));
    EXPECT_FALSE(closedInsideTheBox);
    EXPECT_EQ(refreshesInsideTheBox, 0);
    QTest::qWait(400);
    EXPECT_EQ(messages.Shown.size(), 1u);
}

TEST_F(TransferFormTest, APortThatCannotBeOpenedLeavesTheDialogToCancel) {
    SetComPortDevice("COM1", "/dev/chanwise-no-such-port");
    readForm.show();
    ASSERT_TRUE(PumpUntil([&] { return !messages.Shown.empty(); }));
    EXPECT_EQ(messages.Shown[0].Text, QStringLiteral("COM port is invalid.\nPlease check and try again."));
    EXPECT_EQ(messages.Shown[0].Icon, TMessageIcon::Stop);
    QTest::qWait(50);
    EXPECT_TRUE(readForm.isVisible());
    QTest::mouseClick(CancelButton(readForm), Qt::LeftButton);
    EXPECT_TRUE(PumpUntil([&] { return !readForm.isVisible(); }));
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(radio->Log().empty());
}

TEST_F(TransferFormTest, ADeviceThatGoesAwayEndsTheTransferWithOneMessage) {
    FillRadio(*radio);
    main.TransferScope = TTransferScope::Memory;
    // The write is paced: the next command after the hang-up fails.
    writeForm.show();
    ASSERT_TRUE(Logged(30, 10s));
    radio->Hangup();
    ASSERT_TRUE(PumpUntil([&] { return !writeForm.isVisible(); }, nullptr, 5s));
    QTest::qWait(100);
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_TRUE(messages.Shown[0].Text.startsWith(QStringLiteral("Communication Write Error  ErrorMask=")))
        << messages.Shown[0].Text.toStdString();
    EXPECT_FALSE(writeForm.ZComm1->GetPortStatus());

    // A read waits for an answer that never comes.
    messages.Shown.clear();
    NewRadio();
    FillRadio(*radio);
    readForm.show();
    ASSERT_TRUE(Logged(20, 10s));
    radio->Hangup();
    ASSERT_TRUE(PumpUntil([&] { return !readForm.isVisible(); }, nullptr, 5s));
    ASSERT_EQ(messages.Shown.size(), 1u);
    // The lost line, not the time-out: the error of the report of the loss, or of a write that came
    // first.
    const QString lost = messages.Shown[0].Text;
    EXPECT_TRUE(lost == QStringLiteral("Communication Read Error  ErrorMask=1024") ||
                lost == QStringLiteral("Communication Write Error  ErrorMask=1024"))
        << lost.toStdString();

    // Once the device is back, a read works.
    messages.Shown.clear();
    NewRadio();
    FillRadio(*radio);
    ASSERT_TRUE(Run(readForm));
    EXPECT_TRUE(messages.Shown.empty());
    EXPECT_EQ(GetChannelField(main, 7, TChannelField::TxRecordText),
              MakeRecord(7, {.Part = '1', .Frequency = "00145100000"}));
}

} // namespace
