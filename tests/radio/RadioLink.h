#pragma once
// A TZComm with the transfer dialogs' settings on "COM1", which leads to a simulated radio, and the
// exchange of one command for its answer as the dialogs make it: the answer handler drains the whole
// receive queue, byte by byte, at each event.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "radio/LinkFixture.h"
#include "radio/ZComm.h"

// Runs the GUI thread's events until done() holds (true) or the timeout passes (false). An ECommError
// that reaches the event loop is recorded in errors, as the program's exception box would show it.
bool PumpUntil(const std::function<bool()>& done, std::vector<std::string>* errors = nullptr,
               std::chrono::milliseconds timeout = std::chrono::seconds(3));
// Runs the GUI thread's events until all that was posted to it before has been handled.
void PumpPosted(std::vector<std::string>* errors = nullptr);

struct RadioLink {
    SimRadio radio;
    TZComm comm;
    std::vector<std::string> answers; // the queue's text at each event
    std::vector<std::string> errors;

    RadioLink();
    // Writes the command and waits for the next event; its text, or "" when none came.
    std::string Exchange(const std::string& command);
};
