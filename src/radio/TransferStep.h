#pragma once
// The steps of the read and the write transfer. Each value is the step's number in the transfers' step
// tables, so that the code and those tables can be held side by side.
//
// One type serves both directions, because the machine that both share keeps, sends and compares the
// step. The read and the write each give four numbers a meaning of their own (15, 16, 25, 26): each
// meaning has its own name, and each direction uses only its own.

enum class TTransferStep {
    None = 0, // no step sent yet

    // Both directions: the opening up to the identity, the menu phase and a Cancel taken up.
    OpeningTc1 = 1,            // "TC 1;"
    OpeningPreamble = 17,      // ExPreamble
    OpeningAi0 = 2,            // "AI0;"
    IdentityQuery = 3,         // "ID;"
    TypeQuery = 4,             // "TY;"
    MenuSelectionQuery = 30,   // "MF;"
    MenuASelection = 32,       // "MF0;"
    MenuATc1 = 5,              // "TC 1;"
    MenuAPreamble = 18,        // ExPreamble, then the values of Menu A
    MenuBSelection = 33,       // "MF1;"
    MenuBTc1 = 6,              // "TC 1;"
    MenuBPreamble = 19,        // ExPreamble, then the values of Menu B
    MenuSelectionPutBack = 31, // the selection that "MF;" reported
    // A value of the menu walk (the read queries it, the write writes it), by the shape of its menu.
    SingleMenuValue = 34, // a menu of one value
    MenuValueAB = 35,     // sub-items A, B
    MenuValueAE = 36,     // sub-items A-E
    MenuValueAF = 37,     // sub-items A-F
    Menu45Value = 38,     // menu 45: the names and numbers of the DTMF memories in 45A, then 45B-45D
    Cancelled = 999,

    // The read's own.
    ReadDc11 = 16,            // "DC11;"
    ReadScanQueryInDc11 = 20, // "SC;"
    ReadSc0InDc11 = 21,       // "SC0;", when the scan state was not "0"
    ReadDc00 = 15,            // "DC00;"
    ReadScanQueryInDc00 = 22, // "SC;"
    ReadSc0InDc00 = 23,       // "SC0;", when the scan state was not "0"
    MemoryReadRx = 25,        // "MR0" + channel
    MemoryReadTx = 26,        // "MR1" + channel

    // The write's own.
    WriteSb1 = 8,            // "SB1;", followed by the long pause
    WriteDc11 = 9,           // "DC11;"
    WriteSc0Fr0InDc11 = 10,  // "SC0;FR0;"
    WriteDc00 = 11,          // "DC00;"
    WriteSc0Fr0InDc00 = 12,  // "SC0;FR0;"
    WriteFt0 = 13,           // "FT0;"
    ChannelDc00 = 15,        // "DC00;" before a channel of a transmit frequency
    ChannelDc11 = 16,        // "DC11;" before a receive-only channel
    MemoryWriteRx = 25,      // "MW" + the receive record
    EmptyChannelWrite = 998, // "MW" + the receive record of an empty channel
    MemoryWriteTx = 26,      // "MW" + the transmit record
    ChannelsDoneDc00 = 14,   // "DC00;" after the last channel
};
