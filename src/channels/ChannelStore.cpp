/*
 * Keeps each channel as two record texts and finds their fields by position, through one table. A
 * read goes from the selector to its place in the table and cuts that piece out of the part 0 or
 * part 1 text. A write to the store replaces a whole record, so a single field is changed in a
 * copy of the text, which is then stored.
 */
#include "channels/ChannelStore.h"

#include <algorithm>

#include "channels/CodeTables.h"
#include "document/MainData.h"
#include "document/TextSlot.h"

namespace {

// Where a field stands: the record that holds it (0 or 1), its first character counted from 0, and
// its length in characters.
struct TFieldPlace {
    int Part;
    std::size_t Position;
    std::size_t Width;
};

// Indexed by TChannelField.
constexpr std::array<TFieldPlace, 20> FieldPlaces{{
    {0, 0, 1},  // RecordPart
    {0, 1, 3},  // ChannelNumber
    {0, 4, 11}, // RxFrequency
    {0, 15, 1}, // RxMode
    {0, 16, 1}, // LockOut
    {0, 17, 1}, // ToneType
    {0, 18, 2}, // ToneNumber
    {0, 20, 2}, // CtcssNumber
    {0, 22, 3}, // DcsIndex
    {0, 25, 1}, // ReverseFlag
    {0, 26, 1}, // ShiftCode
    {0, 27, 9}, // OffsetHz
    {0, 36, 2}, // RxStep
    {0, 38, 1}, // MemoryGroup
    {0, 39, 7}, // MemoryName
    {1, 4, 11}, // TxFrequency
    {1, 15, 1}, // TxMode
    {1, 36, 2}, // TxStep
    {0, 0, 46}, // RxRecordText
    {1, 0, 46}, // TxRecordText
}};

// The fixed fields of a record, RecordPart to MemoryGroup: each a number in ASCII digits, one after the
// other from position 0 up to the name. Their end; 0 when the table leaves a gap or an overlap.
constexpr std::size_t FixedFieldsEnd() {
    // Each field must start where the one before it ended. The widths from RecordPart to
    // MemoryGroup add up to 39, the position of the name; the 0 for a broken chain fails the
    // assertion below.
    std::size_t end = 0;
    for (auto field = static_cast<std::size_t>(TChannelField::RecordPart);
         field <= static_cast<std::size_t>(TChannelField::MemoryGroup); ++field) {
        const TFieldPlace& place = FieldPlaces[field];
        if (place.Part != 0 || place.Position != end)
            return 0;
        end += place.Width;
    }
    return end;
}
constexpr std::size_t FixedFieldsLength = FixedFieldsEnd();
static_assert(FixedFieldsLength == FieldPlaces[static_cast<std::size_t>(TChannelField::MemoryName)].Position,
              "the fixed fields lead up to the name");

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The field's place; nothing for a selector outside the table.
const TFieldPlace* PlaceOf(TChannelField Field) {
    // A negative selector becomes a very large unsigned number, so the one comparison refuses both
    // ends.
    const auto selector = static_cast<std::size_t>(Field);
    return selector < FieldPlaces.size() ? &FieldPlaces[selector] : nullptr;
}

bool IsChannel(int Channel) {
    return Channel >= 0 && Channel < ChannelCount;
}

} // namespace

std::string GetChannelField(const TMainData& Main, int Channel, TChannelField Field) {
    if (!IsChannel(Channel))
        return {};
    return GetRecordField(SlotText(Main.ChannelStore[0][Channel]), SlotText(Main.ChannelStore[1][Channel]),
                          Field);
}

std::string GetRecordField(std::string_view Part0, std::string_view Part1, TChannelField Field) {
    const TFieldPlace* place = PlaceOf(Field);
    if (!place)
        return {};
    const std::string_view record = place->Part == 0 ? Part0 : Part1;
    // Past its end substr would throw. A record that ends inside the field gives the part that is
    // there: 42 characters give a name of 3.
    if (record.size() <= place->Position)
        return {};
    return std::string(record.substr(place->Position, place->Width));
}

void SetRecordField(std::string& Record, TChannelField Field, std::string_view Text) {
    const TFieldPlace* place = PlaceOf(Field);
    // A record that ends exactly at the field may take it: a name is appended to 39 characters. A
    // Text of another length than the field's width shifts whatever follows it.
    if (place && Record.size() >= place->Position)
        Record.replace(place->Position, place->Width, Text);
}

std::string RenumberedRecord(int Part, int Channel, std::string_view Record) {
    // Part 1 and channel 7 give "1007" before the rest. The minimum keeps substr within a record
    // shorter than its own four digits.
    return std::to_string(Part) + ZeroPadded(Channel, 3) +
           std::string(Record.substr(std::min<std::size_t>(4, Record.size())));
}

bool IsRecordOf(int Part, int Channel, std::string_view Record) {
    // An empty record renumbers to just the four leading digits, which are the prefix to look for.
    return Record.starts_with(RenumberedRecord(Part, Channel, {}));
}

bool IsWholeRecord(std::string_view Record) {
    // The length is tested first, so that the end of the digit check lies inside the text.
    return Record.size() >= FixedFieldsLength &&
           std::all_of(Record.begin(), Record.begin() + FixedFieldsLength, IsDigit);
}

void StoreChannelRecord(TMainData& Main, int Channel, int Part, std::string_view Text) {
    if (!IsChannel(Channel) || (Part != 0 && Part != 1))
        return;
    StoreSlotText(Main.ChannelStore[Part][Channel], Text);
}

void ClearChannel(TMainData& Main, int Channel) {
    StoreChannelRecord(Main, Channel, 0, {});
    StoreChannelRecord(Main, Channel, 1, {});
}

void ClearAllChannels(TMainData& Main) {
    for (int channel = 0; channel < ChannelCount; ++channel)
        ClearChannel(Main, channel);
}

void StoreTypeCode(TMainData& Main, std::string_view Text) {
    StoreSlotText(Main.TypeCode, Text);
}

std::string LoadTypeCode(const TMainData& Main) {
    return SlotText(Main.TypeCode);
}
