#pragma once
// The radio's command protocol as both transfers use it: the fixed command texts, the menu walk of one
// bank with the seven-digit value addresses, and the answer handling that cuts a received answer down
// to its payload.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "radio/TransferStep.h"

// Sets the menu values 61A, 61E and 62E of the radio's selected bank to "0"; three commands, one write.
inline constexpr std::string_view ExPreamble = "EX06101000;EX06105000;EX06205000;";
inline constexpr std::string_view RadioIdentity = "019";

// Pauses after a command that awaits no answer, and the wait for an answer.
inline constexpr int PacingMs = 50;
inline constexpr int LongPacingMs = 500; // after "SB1;"
inline constexpr int AnswerTimeoutMs = 2000;
inline constexpr int CancelCompletionMs = 300;

// A payload holds at most this many characters (the answer buffer of 50 bytes); the rest is dropped.
inline constexpr std::size_t PayloadLength = 49;
// Of an answer still waiting for its ";", no more than this is kept.
inline constexpr std::size_t AnswerLengthLimit = 1024;
// The answer to "MF;" as it is kept for putting the bank selection back.
inline constexpr std::size_t MenuSelectionLength = 3;

// One value of a bank in the order both transfers move it: menu 0 to 62, each by its shape.
struct TMenuWalkEntry {
    int MenuNumber;     // 0-62
    int SubItem;        // 0 for a menu with one value
    int DtmfEntry;      // 0-19 within 45A (names of memories 0-9, then their numbers); 0 elsewhere
    TTransferStep Step; // the transfer step of its menu's shape
};

inline constexpr std::size_t MenuWalkLength = 110;
// The walk of one bank; the same for every type code.
std::span<const TMenuWalkEntry, MenuWalkLength> MenuWalk();

// The seven address digits MMM SS P Q of a walk entry.
std::string MenuValueAddress(const TMenuWalkEntry& Entry);
// "EX" + address + ";": the query of a value.
std::string MenuValueQuery(const TMenuWalkEntry& Entry);
// "EX" + address + value + ";": the write of a value. An empty value of a menu with one value leaves the
// address alone; in a menu of several values (and in 45A) it goes out as one blank.
std::string MenuValueWrite(const TMenuWalkEntry& Entry, std::string_view Value);
// The entry written as the user reads it: "45A, DTMF memory 3 number", "06B", "00".
std::string MenuWalkEntryName(const TMenuWalkEntry& Entry);

// "MR0ccc;" / "MR1ccc;": the query of a channel's receive (part 0) or transmit (part 1) record.
std::string MemoryReadQuery(int Part, int Channel);
// "MW" + record + ";"; an empty receive record goes out as "MW0ccc" and 41 zeros.
std::string MemoryWrite(int Channel, std::string_view Record);

// An answer repeats the letters of its command and, for a channel, its part digit and number, for a menu
// value its address. True when `Answer` repeats another command than `Query` (as far as it repeats
// anything): it is no answer to `Query`. An answer without two letters of its own ("?;", "N;") repeats
// nothing.
bool EchoesAnotherCommand(std::string_view Answer, std::string_view Query);

// The payload of an answer: every ";" removed, then the first `Skip` characters dropped, cut at its first
// zero byte and at PayloadLength characters.
std::string AnswerPayload(std::string_view Received, std::size_t Skip);

// A receive-record answer that holds only "0" after the part digit and the channel number (or nothing).
bool IsEmptyChannelAnswer(std::string_view Payload);
// Whether a transmit-record answer is kept beside the receive record stored for `Channel`: when the two
// differ after their first four characters, and always for the range channels.
bool NeedsTxRecord(std::string_view Payload, std::string_view RxRecord, int Channel);

// Whether an "MF;" answer can be put back as a command of its own ("MF0" or "MF1").
bool IsMenuSelection(std::string_view Saved);
