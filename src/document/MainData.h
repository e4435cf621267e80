#pragma once
// The main window's data block: the document and its state, without any control. The main window
// holds one; the plain functions of the document take it as their first argument.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/ChannelRecord.h"
#include "document/MenuBank.h"

// The file name of a document that no data file holds yet.
inline constexpr std::string_view UntitledFileName = "Untitled";

// What a read or a write moves: everything, the memory channels or the two menu banks.
enum class TTransferScope { All = 0, Memory = 1, Menu = 2 };

struct TMainData {
    std::string CommPortName;    // "COM1" ... "COM4" (another stored text is kept as it is)
    std::string CommSpeedName;   // "9600bps" ... "57600bps"
    std::string CurrentFileName; // path of the data file, or UntitledFileName
    std::string TitleBase;       // "Chanwise"
    std::array<char, CallSignWidth> LastValidCallSign{};
    std::array<char, 5> TypeCode{};
    std::array<char, 2> Has1200MHzUnit{};                                   // "1" or "0"
    std::array<std::array<TChannelRecord, ChannelCount>, 2> ChannelStore{}; // [part][channel]
    std::array<char, 100> ClipboardChannelText{};
    std::array<TMenuBank, 2> MenuBanks{}; // Menu A, Menu B
    std::int32_t DtmfSlot = 0;
    bool DataChanged = false; // the document has edits that are not saved
    TTransferScope TransferScope = TTransferScope::All;
};
