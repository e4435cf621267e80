// The serial component's own cost per answer on a pty: from the moment the answer's ";" has been
// written into the line to the moment OnCommEvent runs on the GUI thread, and the whole round trip of
// a command through the simulated radio.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

#include "radio/RadioLink.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs the GUI thread's events, sleeping in the event loop, until the next answer has been handled.
void AwaitAnswer(RadioLink& link, std::size_t before) {
    while (link.answers.size() == before)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void AnswerToEvent(benchmark::State& state) {
    RadioLink link;
    Clock::time_point fired;
    const auto drain = link.comm.OnCommEvent;
    link.comm.OnCommEvent = [&](QObject* sender, std::uint32_t& size) {
        fired = Clock::now();
        drain(sender, size);
    };
    link.comm.OpenCommport();
    for (auto _ : state) {
        const std::size_t before = link.answers.size();
        link.radio.Send("ID019;");
        const auto sent = Clock::now();
        AwaitAnswer(link, before);
        state.SetIterationTime(std::chrono::duration<double>(fired - sent).count());
    }
}
BENCHMARK(AnswerToEvent)->UseManualTime()->Unit(benchmark::kMicrosecond);

void CommandRoundTrip(benchmark::State& state) {
    RadioLink link;
    link.comm.OpenCommport();
    for (auto _ : state) {
        const std::size_t before = link.answers.size();
        link.comm.WriteStringData("MR0123;");
        AwaitAnswer(link, before);
    }
}
BENCHMARK(CommandRoundTrip)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
