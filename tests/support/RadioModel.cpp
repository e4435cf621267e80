/*
 * Parses one command and either answers from the stored state, changes that state, or replies
 * "?;". An empty result means that the command was taken silently. Each branch checks the shape of
 * its command, so one that fits none falls through to the refusal at the end.
 */
#include "support/RadioModel.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace {

// Commands that the radio takes without an answer.
constexpr std::array<std::string_view, 7> Accepted{"TC 1", "AI0", "DC11", "DC00", "SB1", "FR0", "FT0"};
constexpr std::size_t EmptyRecordZeros = 41;

bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The channel number of "pccc..." (p the part digit), or -1.
int ChannelOf(std::string_view record) {
    // The digit check comes first so that stoi gets only digits: "0299" gives 299, while "0300"
    // and "02x9" give -1.
    if (record.size() < 4 || (record[0] != '0' && record[0] != '1') || !IsDigits(record.substr(1, 3)))
        return -1;
    const int channel = std::stoi(std::string(record.substr(1, 3)));
    return channel < RadioModel::ChannelCount ? channel : -1;
}

std::string EmptyRecord(char part, int channel) {
    char number[8];
    std::snprintf(number, sizeof number, "%03d", channel);
    return part + std::string(number) + std::string(EmptyRecordZeros, '0');
}

} // namespace

std::string RadioModel::MenuValue(int bank, const std::string& address) const {
    // Only the lowest bit of the bank counts, so any number picks one of the two.
    const auto& values = banks[bank & 1];
    const auto found = values.find(address);
    return found == values.end() ? "0" : found->second;
}

std::string RadioModel::Answer(const std::string& command) {
    // Drops the last character without looking at it, so the command must come with its ";".
    const std::string body = command.substr(0, command.size() - 1);
    const std::string_view letters = std::string_view(body).substr(0, 2);
    if (body == "ID")
        return "ID" + identity + ";";
    if (body == "TY")
        return "TY" + typeCode + ";";
    if (body == "SC")
        return "SC" + scanState + ";";
    if (body == "MF")
        return "MF" + std::to_string(selectedBank) + ";";
    if (body == "MF0" || body == "MF1") {
        selectedBank = body[2] - '0';
        return {};
    }
    if (letters == "SC" && body.size() == 3 && IsDigits(body.substr(2))) {
        scanState = body.substr(2);
        return {};
    }
    // A read has exactly the part and the channel after its letters: "MR0005" asks for the receive
    // part of channel 5.
    if (letters == "MR" && body.size() == 6 && ChannelOf(body.substr(2)) >= 0) {
        const char part = body[2];
        const int number = ChannelOf(body.substr(2));
        const Channel& channel = channels[static_cast<std::size_t>(number)];
        if (part == '0')
            return "MR" + (channel.rx.empty() ? EmptyRecord('0', number) : channel.rx) + ";";
        if (!channel.tx.empty())
            return "MR" + channel.tx + ";";
        // A simplex channel answers its receive record as the transmit part.
        return "MR" + (channel.rx.empty() ? EmptyRecord('1', number) : '1' + channel.rx.substr(1)) + ";";
    }
    if (letters == "MW" && ChannelOf(body.substr(2)) >= 0) {
        const std::string record = body.substr(2);
        if (refusedChannels.contains(ChannelOf(record)))
            return "?;";
        Channel& channel = channels[static_cast<std::size_t>(ChannelOf(record))];
        if (record[0] == '1') {
            channel.tx = record;
        } else {
            // The search skips the part digit and the channel number: "0005" followed by nothing
            // but zeros empties channel 5.
            const bool empty = record.find_first_not_of('0', 4) == std::string::npos;
            channel = {empty ? std::string() : record, {}}; // a new receive record is simplex until MW1
        }
        return {};
    }
    // Two letters and seven digits make nine characters: "EX0010203" is a query, while
    // "EX00102035" stores "5" at 0010203 in the selected bank.
    if (letters == "EX" && body.size() >= 9 && IsDigits(body.substr(2, 7))) {
        const std::string address = body.substr(2, 7);
        if (body.size() == 9) // the address alone is a query
            return "EX" + address + MenuValue(selectedBank, address) + ";";
        banks[selectedBank][address] = body.substr(9);
        return {};
    }
    if (std::find(Accepted.begin(), Accepted.end(), body) != Accepted.end())
        return {};
    return "?;";
}
