/*
 * Builds the channel table once and afterwards only rewrites the texts of its items, so a refill
 * creates no cells. Rows and status panels are derived afresh from the channel store:
 * GetChannelField reads a channel's raw fields, helpers turn them into 8-bit display strings, and
 * FromWindows1252 converts these just before they reach a widget. InitMemoryGrid must run before
 * FillMemoryGrid, because the fill expects an item in every cell it writes. The document is only
 * read here.
 */
#include "channels/MemoryGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <string>
#include <string_view>

#include "channels/ChannelStore.h"
#include "channels/CodeTables.h"
#include "document/MainData.h"
#include "platform/FormLook.h"
#include "platform/Windows1252.h"

namespace {

constexpr int ColumnCount = 8;
constexpr int LockColumn = 0;
constexpr int NumberColumn = 1;
constexpr int NameColumn = 7;

const std::array<QString, ColumnCount> Headers{
    QString(),
    QStringLiteral(" ch."),
    QStringLiteral(" Group"),
    QStringLiteral(" Rx (Open) Freq."),
    QStringLiteral(" Mode"),
    QStringLiteral(" Tx (Close) Freq."),
    QStringLiteral(" Mode"),
    QStringLiteral(" Name"),
};

// item() returns null for a cell that was never given an item, so this works only on cells that
// InitMemoryGrid has filled.
void SetCell(QTableWidget& Grid, int Row, int Column, std::string_view Text) {
    Grid.item(Row, Column)->setText(FromWindows1252(Text));
}

// The texts of columns 0 to 7 for a channel; column 1, the channel number, is written once.
std::array<std::string, ColumnCount> RowTexts(const TMainData& Main, int Channel) {
    std::array<std::string, ColumnCount> texts;
    // A zero first byte in part 0 counts as an empty channel. All eight texts then stay empty, so
    // a fill also wipes what the row showed before.
    if (Main.ChannelStore[0][Channel][0] == '\0')
        return texts;
    const auto field = [&](TChannelField Field) { return GetChannelField(Main, Channel, Field); };
    const std::string txFrequency = field(TChannelField::TxFrequency);
    const std::string txMode = field(TChannelField::TxMode);
    texts[0] = field(TChannelField::LockOut) == "1" ? "*" : "";
    texts[2] = field(TChannelField::MemoryGroup);
    texts[3] = FormatMhz(field(TChannelField::RxFrequency));
    texts[4] = ModeText(field(TChannelField::RxMode));
    // The transmit fields may be empty; their cells then stay blank and the formatters are not
    // called.
    texts[5] = txFrequency.empty() ? "" : FormatMhz(txFrequency);
    texts[6] = txMode.empty() ? "" : ModeText(txMode);
    texts[7] = field(TChannelField::MemoryName);
    return texts;
}

std::string OffsetPanelText(const std::string& ShiftCode, const std::string& OffsetHz) {
    // No offset is shown for shift codes 0 and 3, nor when its text has fewer than two characters:
    // "0" gives a blank panel.
    if (ShiftCode == "0" || ShiftCode == "3" || OffsetHz.size() < 2)
        return {};
    return "Offset : " + FormatKhz(OffsetHz) + "kHz";
}

std::string ShiftPanelText(const std::string& ShiftCode, const std::string& ReverseFlag) {
    // Codes other than 1, 2 and 3 give no sign, and the reverse mark is added independently: code
    // 1 with reverse reads "+ R", code 0 with reverse reads " R".
    std::string text = ShiftCode == "1" ? "+" : ShiftCode == "2" ? "-" : ShiftCode == "3" ? "- -" : "";
    if (ReverseFlag == "1")
        text += " R";
    return text;
}

std::string TonePanelText(const TMainData& Main, int Channel) {
    const auto field = [&](TChannelField Field) { return GetChannelField(Main, Channel, Field); };
    const TToneSetting tone = ToneSetting(field(TChannelField::ToneType), field(TChannelField::ToneNumber),
                                          field(TChannelField::CtcssNumber), field(TChannelField::DcsIndex));
    return tone.Kind.empty() ? std::string() : tone.Kind + " : " + tone.Tone;
}

} // namespace

void InitMemoryGrid(QTableWidget& StringGrid1) {
    StringGrid1.setFont(FormFont());
    StringGrid1.setColumnCount(ColumnCount);
    StringGrid1.setRowCount(ChannelCount);
    StringGrid1.setHorizontalHeaderLabels(QStringList(Headers.begin(), Headers.end()));
    StringGrid1.setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1.setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1.setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1.setShowGrid(false);
    StringGrid1.setWordWrap(false);
    StringGrid1.setTabKeyNavigation(false); // Tab moves the focus on to the next control
    StringGrid1.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGrid1.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

    // The header and 15 rows fill the client height exactly; the grid's height is cut to fit.
    const int frame = 2 * StringGrid1.frameWidth();
    // The division rounds down and the next line drops the remainder. With a frame width of 1,
    // frame is 2, a row is 285 / 16 = 17 pixels and the grid becomes 2 + 17 * 16 = 274 pixels
    // high.
    const int rowHeight = (MemoryGridHeight - frame) / MemoryGridVisibleRows;
    StringGrid1.setFixedSize(MemoryGridWidth, frame + rowHeight * MemoryGridVisibleRows);
    QHeaderView& rows = *StringGrid1.verticalHeader();
    rows.hide();
    rows.setMinimumSectionSize(1);
    rows.setSectionResizeMode(QHeaderView::Fixed);
    rows.setDefaultSectionSize(rowHeight);
    QHeaderView& columns = *StringGrid1.horizontalHeader();
    columns.setFixedHeight(rowHeight);
    // Without this the style's own minimum section width could widen the 10-pixel lock column. The
    // same holds for the row height above.
    columns.setMinimumSectionSize(1);
    columns.setSectionsClickable(false);
    columns.setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns.setSectionResizeMode(QHeaderView::Fixed);
    // Needs the fixed size set above. The scroll bar's size hint is used because the bar has not
    // been laid out yet. With a frame of 2 and a bar of 16 pixels, 469 remain; the seven fixed
    // columns take 373, leaving 96 for the name.
    int nameWidth = StringGrid1.width() - frame - StringGrid1.verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < static_cast<int>(MemoryGridColumnWidths.size()); ++column) {
        columns.resizeSection(column, MemoryGridColumnWidths[column]);
        nameWidth -= MemoryGridColumnWidths[column];
    }
    columns.resizeSection(NameColumn, nameWidth); // the name column takes the rest

    const QBrush fixedColumn = StringGrid1.palette().button();
    for (int row = 0; row < ChannelCount; ++row) {
        for (int column = 0; column < ColumnCount; ++column) {
            // The table takes ownership of the item in setItem. Later fills reuse these items.
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (column == LockColumn)
                item->setBackground(fixedColumn);
            StringGrid1.setItem(row, column, item);
        }
        SetCell(StringGrid1, row, NumberColumn, ZeroPadded(row, 3));
    }
    StringGrid1.setCurrentCell(0, NumberColumn); // a channel is always selected: 000 to begin with
}

void FillMemoryGrid(const TMainData& Main, QTableWidget& StringGrid1) {
    for (int channel = 0; channel < ChannelCount; ++channel) {
        const auto texts = RowTexts(Main, channel);
        // Column 1 must be skipped: RowTexts leaves its text empty, and writing it would erase the
        // channel number set by InitMemoryGrid.
        for (int column = 0; column < ColumnCount; ++column)
            if (column != NumberColumn)
                SetCell(StringGrid1, channel, column, texts[column]);
    }
}

void ShowChannelStatus(const TMainData& Main, int Channel, const std::array<QLabel*, 4>& Panels) {
    const std::string shiftCode = GetChannelField(Main, Channel, TChannelField::ShiftCode);
    const std::string texts[] = {
        OffsetPanelText(shiftCode, GetChannelField(Main, Channel, TChannelField::OffsetHz)),
        ShiftPanelText(shiftCode, GetChannelField(Main, Channel, TChannelField::ReverseFlag)),
        TonePanelText(Main, Channel),
    };
    for (std::size_t panel = 0; panel < std::size(texts); ++panel)
        Panels[panel]->setText(FromWindows1252(texts[panel]));
}
