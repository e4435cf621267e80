#pragma once
// The channel store: 300 memory channels of two records each, held as the radio's own record texts,
// the radio's type code and the 1200 MHz unit flag.

#include <array>
#include <string>
#include <string_view>

#include "document/ChannelRecord.h"

// The field selectors over a channel's two records. 0-14 and 18 read part 0; 15-17 and 19 part 1.
enum class TChannelField : int {
    RecordPart = 0,
    ChannelNumber = 1,
    RxFrequency = 2,
    RxMode = 3,
    LockOut = 4,
    ToneType = 5,
    ToneNumber = 6,
    CtcssNumber = 7,
    DcsIndex = 8,
    ReverseFlag = 9,
    ShiftCode = 10,
    OffsetHz = 11,
    RxStep = 12,
    MemoryGroup = 13,
    MemoryName = 14,
    TxFrequency = 15,
    TxMode = 16,
    TxStep = 17,
    RxRecordText = 18,
    TxRecordText = 19,
};

struct TMainData;

// The field's text; the empty text for an empty part, a selector outside 0-19, a channel outside
// 0-299, or a record that ends before the field.
std::string GetChannelField(const TMainData& Main, int Channel, TChannelField Field);
// The same field read from the texts of a channel's two records (as the clipboard holds them).
std::string GetRecordField(std::string_view Part0, std::string_view Part1, TChannelField Field);
// Writes `Text` over the field's place in `Record`, the text of the field's part; a record that ends
// before the field is left as it is.
void SetRecordField(std::string& Record, TChannelField Field, std::string_view Text);

// `Record` moved to part `Part` of channel `Channel`: the part digit and the three digits of the
// channel, then the record from its position 4 on (nothing of it when it is shorter).
std::string RenumberedRecord(int Part, int Channel, std::string_view Record);
// Whether `Record` starts with the part digit and the channel number of part `Part` of `Channel`: the
// radio stores a written record by those, wherever it came from.
bool IsRecordOf(int Part, int Channel, std::string_view Record);
// Whether `Record` holds every field of a record but the name, which may be short or missing: its fixed
// fields (positions 0-38, RecordPart to MemoryGroup, every one a number) are there and all ASCII digits.
// A shorter text is a piece of a record; one with anything else in those places has lost or gained a
// byte, or is not a record at all.
bool IsWholeRecord(std::string_view Record);

// Stores `Text` (cut to 49 characters) in the slot; the empty text empties it. Channels outside 0-299
// and parts other than 0 and 1 are ignored.
void StoreChannelRecord(TMainData& Main, int Channel, int Part, std::string_view Text);
void ClearChannel(TMainData& Main, int Channel);
void ClearAllChannels(TMainData& Main);

// The type code, cut to 4 characters.
void StoreTypeCode(TMainData& Main, std::string_view Text);
std::string LoadTypeCode(const TMainData& Main);
