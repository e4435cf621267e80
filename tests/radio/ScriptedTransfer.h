#pragma once
// A transfer machine played against the radio's model without a line and without real time: each
// paced command is followed by what the radio said to it and its tick, each query by the radio's answer
// or, when it gives none (or none that the machine takes), by the time-out.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "radio/Transfer.h"
#include "support/RadioModel.h"

struct TDriven {
    std::vector<std::string> Writes;   // each write to the port
    std::vector<int> Steps;            // the number of the step of each write
    std::vector<std::string> Commands; // the same, one command each
    TTransferEnd End = TTransferEnd::None;
    std::string Message;
    int Progress = 0;
    int ProgressMax = 0;
};

struct TScript {
    // Replaces the radio's answer to a command ("" for none).
    std::function<std::string(const std::string& command, const std::string& answer)> Reply;
    // Runs before the input that follows the given write (1-based), as Cancel pressed then.
    std::size_t CancelAfterWrite = 0;
};

inline std::vector<std::string> SplitCommands(const std::string& text) {
    std::vector<std::string> commands;
    for (std::size_t at = 0, end; (end = text.find(';', at)) != std::string::npos; at = end + 1)
        commands.push_back(text.substr(at, end - at + 1));
    return commands;
}

inline TDriven Drive(TTransfer& machine, RadioModel& radio, const TScript& script = {}) {
    TDriven driven;
    TTransferOutput out = machine.Start();
    while (out.End == TTransferEnd::None) {
        if (out.Command.empty() || driven.Writes.size() > 5000) {
            ADD_FAILURE() << "the transfer stalls after " << driven.Commands.size() << " commands";
            break;
        }
        EXPECT_TRUE(out.StartAnswerTimer);
        driven.Writes.push_back(out.Command);
        driven.Steps.push_back(static_cast<int>(machine.CurrentStep()));
        std::string answer;
        for (const std::string& command : SplitCommands(out.Command)) {
            driven.Commands.push_back(command);
            answer = radio.Answer(command);
            if (script.Reply)
                answer = script.Reply(command, answer);
        }
        if (driven.Writes.size() == script.CancelAfterWrite)
            machine.Cancel();
        if (out.PacingMs > 0) {
            // Whatever arrives for a paced command is dropped, or heard for a refusal that ends the
            // transfer; otherwise the tick moves on.
            TTransferOutput heard;
            if (!answer.empty() && machine.TakesAnswer()) {
                heard = machine.Answer(answer);
                EXPECT_TRUE(heard.Command.empty()) << "after " << out.Command;
            }
            out = heard.End != TTransferEnd::None ? heard : machine.Tick();
        } else {
            // An answer that is not the query's leaves it waiting: the radio says nothing more.
            if (!answer.empty())
                out = machine.Answer(answer);
            if (answer.empty() || !out.AnswerTaken)
                out = machine.TimeOut();
        }
    }
    driven.End = out.End;
    driven.Message = out.Message;
    driven.Progress = machine.Progress();
    driven.ProgressMax = machine.ProgressMax();
    return driven;
}
