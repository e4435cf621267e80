#pragma once
// Documents and channel records as the program makes them, for the tests.

#include <cstdio>
#include <string>
#include <string_view>

#include "channels/ChannelStore.h"
#include "document/MainData.h"
#include "menus/MenuDefaults.h"

// A new document of the type code: no channels, the factory values in both menu banks.
inline TMainData NewDocument(std::string_view TypeCode) {
    TMainData main;
    StoreTypeCode(main, TypeCode);
    SetMenuDefaults(main);
    return main;
}

// The fields of a channel record in the radio's layout, in record order. Each field defaults to the
// record of "012 [3] 145.500000MHz FM 10kHz -:600kHz T:88.5Hz CLUB": part 0, FM, tone type 1 with tone
// and CTCSS number 08, DCS index 000, minus shift of 600 kHz, step 02, group 3, the name CLUB. A case
// names only the fields it changes; every member has a default, so the omitted ones warn of nothing.
struct TRecordFields {
    char Part = '0';
    std::string Frequency = "00145500000";
    char Mode = '4';
    char LockOut = '0';
    char ToneType = '1';
    std::string ToneNumber = "08";
    std::string CtcssNumber = "08";
    std::string DcsIndex = "000";
    char Reverse = '0';
    char Shift = '2';
    std::string Offset = "000600000";
    std::string Step = "02";
    char Group = '3';
    std::string Name = "CLUB";
};

// The record text of `Fields` for channel `Channel` (0-299).
inline std::string MakeRecord(int Channel, const TRecordFields& Fields = {}) {
    char number[4];
    std::snprintf(number, sizeof number, "%03d", Channel);
    const TRecordFields& f = Fields;
    return f.Part + std::string(number) + f.Frequency + f.Mode + f.LockOut + f.ToneType + f.ToneNumber +
           f.CtcssNumber + f.DcsIndex + f.Reverse + f.Shift + f.Offset + f.Step + f.Group + f.Name;
}
