#pragma once
// The radio's side of the command protocol without a line: its identity, type code, scan state, 300
// channels and two menu banks, and the answer it gives to each command. The simulated radio on a pty
// and the tests of the transfer machines both answer through it.

#include <map>
#include <set>
#include <string>
#include <vector>

struct RadioModel {
    static constexpr int ChannelCount = 300;
    struct Channel {
        std::string rx, tx; // records as stored; empty for an empty part
    };

    std::string identity = "019";
    std::string typeCode = "600";
    std::string scanState = "0";
    std::vector<Channel> channels = std::vector<Channel>(ChannelCount);
    std::map<std::string, std::string> banks[2]; // by seven-digit address
    int selectedBank = 0;
    std::set<int> refusedChannels; // a memory write into one of them is answered "?;" and not stored

    // The answer to one command (with its ";"); empty for a command that the radio takes without one.
    std::string Answer(const std::string& command);
    // A menu value as the radio holds it: "0" for one never written.
    std::string MenuValue(int bank, const std::string& address) const;
};
