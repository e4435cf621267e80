#pragma once
// The radio's command protocol as both transfers use it: the fixed command texts, the menu walk of one
// bank with the seven-digit value addresses, and the answer handling that cuts a received answer down
// to its payload.

#include <array>
#include <cstddef>
#include <optional>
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
// The pause after a command that the radio may refuse also lasts this long after the command's last byte
// has left: the radio answers within it.
inline constexpr int AnswerWindowMs = 25;
inline constexpr int AnswerTimeoutMs = 2000;
inline constexpr int CancelCompletionMs = 300;

// A payload holds at most this many characters (the answer buffer of 50 bytes); the rest is dropped.
inline constexpr std::size_t PayloadLength = 49;
// Of an answer still waiting for its ";", no more than this is kept: its last bytes, so that an answer
// after a longer burst of noise is still whole.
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

// The answer to `Query` that `Chunk` holds: the bytes received up to and with a ";", line ends left out.
// An answer begins at the echo of its query, the query's text before its ";" (its letters and, for a
// channel or a menu value, the digits as sent); the bytes ahead of the echo are line noise. A channel
// answer begins at the first echo from which a whole record (IsWholeRecord) or an empty channel follows,
// so that an echo repeated ahead of it is passed over; one that holds neither (cut on the line, a byte
// lost or gained in its fixed fields) is no answer. A chunk without such an echo is an answer only when
// it is one of the radio's answers for nothing there, "?;" or "N;", with nothing but line ends ahead of
// it: then that short answer alone. Anything else ending so ("ZN;", "x?;", the end of another
// channel's answer whose name ends in "N") is line noise. std::nullopt for a chunk that holds no answer
// to the query.
std::optional<std::string_view> AnswerInChunk(std::string_view Chunk, std::string_view Query);

// Whether an answer of AnswerInChunk is one of the short answers without the echo, "?;" or "N;".
bool IsShortAnswer(std::string_view Answer);

// Whether `Chunk` ends in one of the radio's answers for a command that it did not carry out: "?;", "E;"
// or "O;". The bytes ahead of it are line noise: heard in the pause after a memory write, a wrong guess
// ends the write with a message, where passing over a real refusal would lose the channel silently.
bool IsRefusal(std::string_view Chunk);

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
