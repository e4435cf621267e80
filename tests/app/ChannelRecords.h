#pragma once
// Channel records as the program makes them, for the tests of the data file and the listing.

#include <string>
#include <string_view>

// 39 fixed characters and the name: FM, tone type 1 with tone 08, minus shift of 600 kHz, step 02,
// group 3, unless `fields` (the 24 characters from the mode to the group) says otherwise.
inline std::string MakeRecord(int part, int channel, std::string_view name = "CLUB",
                              std::string_view hz = "00145500000",
                              std::string_view fields = "401080800002000600000023") {
    const std::string number = std::to_string(1000 + channel % 1000).substr(1); // "%03d"
    return std::to_string(part) + number + std::string(hz) + std::string(fields) + std::string(name);
}
