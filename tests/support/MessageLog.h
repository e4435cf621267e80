#pragma once
// Answering the message boxes in place of the user, and seeing what they showed.

#include <deque>
#include <vector>

#include "platform/MessageBox.h"

// Answers every message box from a queue (OK when it is empty) and keeps what was shown.
class TMessageLog {
public:
    TMessageLog() {
        SetMessageHandler([this](const TMessageRequest& request) {
            Shown.push_back(request);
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
    std::vector<TMessageRequest> Shown;
};
