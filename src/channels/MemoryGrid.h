#pragma once
// The "Memory" page's grid of the 300 channels and the status-bar panels of the selected channel.
//
// The main window owns the grid and the panels and calls these:
// - InitMemoryGrid once, from its constructor, before the first fill. It fixes the grid's size
//   (487 pixels wide; its height cut so that the header and 15 channel rows fill it exactly), its
//   font, headers, column widths, 300 rows with their channel numbers, row selection and no editing;
//   channel 000 is the current row.
// - FillMemoryGrid whenever a command has changed channels. It rewrites every row; afterwards the
//   main window calls ShowChannelStatus for the current row, but only while the "Memory" page is
//   shown (with the "Menu" page active a fill leaves the panels alone).
// - ShowChannelStatus on the grid's click and focus-in, on the switch to the "Memory" page and after
//   each fill, with the grid's currentRow().
//
// Table row n is channel n (the header is the table's horizontal header, not a row).

#include <QTableWidget>
#include <array>

class QLabel;
struct TMainData;

// Column widths of columns 0-6; column 7, the name, takes the rest of the client width.
inline constexpr std::array<int, 7> MemoryGridColumnWidths{10, 30, 46, 93, 48, 97, 49};
inline constexpr int MemoryGridWidth = 487;
inline constexpr int MemoryGridHeight = 287;
inline constexpr int MemoryGridVisibleRows = 16; // the header and 15 channels

void InitMemoryGrid(QTableWidget& StringGrid1);
void FillMemoryGrid(const TMainData& Main, QTableWidget& StringGrid1);
// Writes panels 0-2 (offset, shift and reverse, tone) for `Channel` (the grid's current row; a
// value outside 0-299 blanks them). Panel 3 is left alone.
void ShowChannelStatus(const TMainData& Main, int Channel, const std::array<QLabel*, 4>& Panels);
