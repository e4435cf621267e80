#pragma once
// Answering the message boxes in place of the user, and seeing what they showed.

#include <deque>
#include <functional>
#include <vector>

#include "platform/MessageBox.h"

// Answers every message box from a queue (OK when it is empty) and keeps what was shown.
class TMessageLog {
public:
    TMessageLog() {
        SetMessageHandler([this](const TMessageRequest& request) {
            Shown.push_back(request);
            if (WhileShown)
                WhileShown();
            if (Answers.empty())
                return TMessageAnswer::Ok;
            const TMessageAnswer answer = Answers.front();
            Answers.pop_front();
            return answer;
        });
    }
    ~TMessageLog() { SetMessageHandler({}); }
    TMessageLog(const TMessageLog&) = delete;
    TMessageLog& operator=(const TMessageLog&) = delete;

    std::deque<TMessageAnswer> Answers;
    // Runs while a box is up, as the user's time in front of it.
    std::function<void()> WhileShown;
    std::vector<TMessageRequest> Shown;
};
