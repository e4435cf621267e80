// Read All and Write All through the real dialogs against the simulated radio on a pty, each against its
// floor: the pauses that the protocol mandates (50 ms after every command that awaits no answer, 500 ms
// after "SB1;") plus, for every query, the round trip of a command measured on the same link. The
// counters give the floor, how far above it the transfer ran, and that excess per command; a last
// benchmark gives the transfer machine's own work per answer.
#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "document/MainData.h"
#include "platform/MessageBox.h"
#include "radio/RadioLink.h"
#include "radio/TransferForm.h"
#include "support/RadioModel.h"
#include "support/TestDocument.h"

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// A radio whose every channel is used: split below the range channels, a range above.
void FillEveryChannel(SimRadio& radio) {
    for (int channel = 0; channel < SimRadio::ChannelCount; ++channel)
        radio.SetChannel(channel, MakeRecord(channel),
                         MakeRecord(channel, {.Part = '1', .Frequency = "00146000000"}));
}

// The median round trip of a query on the link, through a component of its own that takes each answer
// in one read, with the GUI thread sleeping in its event loop between the events as in the program.
Seconds QueryRoundTrip(RadioLink& link) {
    link.comm.OnCommEvent = [&link](auto*, std::uint32_t&) {
        std::string text(std::size_t(std::max(0, int(link.comm.CountInBuff()))), '\0');
        link.comm.ReadData(text.data(), std::uint32_t(text.size()));
        link.answers.push_back(text);
    };
    link.comm.OpenCommport();
    std::vector<Seconds> times;
    for (int i = 0; i < 201; ++i) {
        const std::size_t before = link.answers.size();
        const auto start = Clock::now();
        link.comm.WriteStringData("MR0123;");
        while (link.answers.size() == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        times.push_back(Clock::now() - start);
    }
    link.comm.CloseCommport();
    std::nth_element(times.begin(), times.begin() + 100, times.end());
    return times[100];
}

// The floor of the transfer that the radio logged from entry `from` on: each write that awaits no answer
// adds its pause, each query a round trip.
Seconds Floor(const SimRadio& radio, std::size_t from, Seconds roundTrip,
              const std::function<bool(const std::string&)>& IsQuery) {
    Seconds floor{0};
    std::size_t read = 0;
    std::string text;
    const auto add = [&] {
        if (!text.empty())
            floor += IsQuery(text) ? roundTrip : Seconds(text == "SB1;" ? 0.5 : 0.05);
        text.clear();
    };
    const std::vector<SimRadio::Command> log = radio.Log();
    for (const SimRadio::Command& command : std::span(log).subspan(from)) {
        if (command.read != read)
            add();
        text += command.text;
        read = command.read;
    }
    add();
    return floor;
}

bool IsReadQuery(const std::string& text) {
    return text == "ID;" || text == "TY;" || text == "SC;" || text == "MF;" || text.starts_with("MR") ||
           (text.starts_with("EX") && text.size() == 10);
}

bool IsWriteQuery(const std::string& text) {
    return text == "ID;" || text == "TY;" || text == "MF;";
}

// One showing of the dialog, in its own event loop as the program shows it, until the transfer closes
// it; its time.
Seconds RunDialog(TTransferForm& form) {
    const auto start = Clock::now();
    form.exec();
    return Clock::now() - start;
}

void Report(benchmark::State& state, Seconds elapsed, Seconds floor, Seconds roundTrip,
            std::size_t commands) {
    state.counters["floor_s"] = floor.count();
    state.counters["above_floor_%"] = 100 * (elapsed - floor) / floor;
    state.counters["excess_per_command_ms"] = 1000 * (elapsed - floor).count() / double(commands);
    state.counters["round_trip_ms"] = 1000 * roundTrip.count();
}

void ReadAll(benchmark::State& state) {
    RadioLink link;
    FillEveryChannel(link.radio);
    TMainData main = NewDocument("600");
    main.CommPortName = "COM1";
    main.CommSpeedName = "9600bps";
    main.TransferScope = TTransferScope::All;
    TReadForm form(main, {});
    Seconds elapsed{}, floor{}, roundTrips{};
    std::size_t commands = 0;
    for (auto _ : state) {
        // The round trip just before each read, for the floor of that read.
        const Seconds roundTrip = QueryRoundTrip(link);
        const std::size_t before = link.radio.Log().size();
        const Seconds time = RunDialog(form);
        commands = link.radio.Log().size() - before;
        elapsed += time;
        floor += Floor(link.radio, before, roundTrip, IsReadQuery);
        roundTrips += roundTrip;
        state.SetIterationTime(time.count());
    }
    const double count = double(state.iterations());
    Report(state, elapsed / count, floor / count, roundTrips / count, commands);
}
BENCHMARK(ReadAll)->UseManualTime()->Iterations(10)->Unit(benchmark::kSecond);

// Write All of a document with no channel (arg 0) or with every channel split (arg 1) into the radio.
void WriteAll(benchmark::State& state) {
    RadioLink link;
    const Seconds roundTrip = QueryRoundTrip(link);
    TMainData main = NewDocument("600");
    main.CommPortName = "COM1";
    main.CommSpeedName = "9600bps";
    main.TransferScope = TTransferScope::All;
    if (state.range(0) == 1)
        for (int channel = 0; channel < ChannelCount; ++channel) {
            StoreChannelRecord(main, channel, 0, MakeRecord(channel));
            StoreChannelRecord(main, channel, 1,
                               MakeRecord(channel, {.Part = '1', .Frequency = "00146000000"}));
        }
    TWriteForm form(main);
    Seconds elapsed{}, floor{};
    std::size_t commands = 0;
    for (auto _ : state) {
        const std::size_t before = link.radio.Log().size(); // past the round trips
        elapsed = RunDialog(form);
        commands = link.radio.Log().size() - before;
        floor = Floor(link.radio, before, roundTrip, IsWriteQuery);
        state.SetIterationTime(elapsed.count());
    }
    Report(state, elapsed, floor, roundTrip, commands);
}
BENCHMARK(WriteAll)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// The read machine's own work per answer, with a whole radio's answers made beforehand.
void ReadMachinePerAnswer(benchmark::State& state) {
    RadioModel radio;
    for (int channel = 0; channel < RadioModel::ChannelCount; ++channel)
        radio.channels[std::size_t(channel)] = {MakeRecord(channel), MakeRecord(channel, {.Part = '1'})};
    std::size_t inputs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TMainData main = NewDocument("600");
        TReadTransfer read(main);
        state.ResumeTiming();
        for (TTransferOutput out = read.Start(); out.End == TTransferEnd::None; ++inputs) {
            if (out.PacingMs > 0) {
                out = read.Tick();
                continue;
            }
            state.PauseTiming();
            const std::string answer = radio.Answer(out.Command);
            state.ResumeTiming();
            out = read.Answer(answer);
        }
    }
    state.SetItemsProcessed(std::int64_t(inputs));
}
BENCHMARK(ReadMachinePerAnswer)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A message box would wait for a user who is not there: the run fails with its text instead.
    SetMessageHandler([](const TMessageRequest& request) -> TMessageAnswer {
        std::fprintf(stderr, "transfer_benchmark: a message box came up: %s\n",
                     request.Text.toLocal8Bit().constData());
        std::exit(1);
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
