#pragma once
// The printed listing: the line of each used channel, the rows of both menu banks, and where every
// line of the listing stands on the pages. The print job only draws these lines.

#include <string>
#include <string_view>
#include <vector>

struct TMainData;

constexpr int PageSlots = 60;          // line slots per page
constexpr int HeaderSlot = 0;          // the slot of each page's header, and of nothing else
constexpr int MenuPrintRowCount = 100; // rows of each bank: the 91 items, 45A as ten rows

// The channel's line: "012 [3] 145.500000MHz FM 10kHz -:600kHz T:88.5Hz CLUB".
std::string FormatChannelLine(const TMainData& Main, int Channel);

// Row 0-99 of bank 0 (Menu A) or 1 (Menu B): the item's label and its value text, such as
// "12:BEEP VOLUME : 7". The empty text for a row that the type code hides or a row outside 0-99. A
// value that the tables have no text for gives the label alone.
std::string FormatMenuPrintRow(const TMainData& Main, int Bank, int Row);

struct TListingLine {
    int Page; // 0 for the first page
    int Slot; // 0-59
    std::string Text;
};

// Every line of the listing of the document, with its page and slot, in printing order: the caption
// as the header of each page, the comment (when there is one), the used channels, Menu A, Menu B.
std::vector<TListingLine> LayOutListing(const TMainData& Main, std::string_view Comment,
                                        std::string_view Caption);
