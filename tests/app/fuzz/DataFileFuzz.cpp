// Arbitrary bytes as a data file: the reader must neither crash nor write past a slot, the listing of
// what it read must stay inside its tables, and writing the document again must give a file that
// reads back into the same document.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/DataFile.h"
#include "app/Listing.h"
#include "channels/ChannelStore.h"
#include "document/MainData.h"

namespace {

// One type code of each menu gating: all of 61 and 62, 61A and 61B only, neither.
constexpr std::array<std::string_view, 3> TypeCodes = {"600", "601", "E20"};

std::string ReadAndWrite(TMainData& Main, const std::string& Bytes) {
    std::istringstream in(Bytes);
    const std::string comment = ReadDataFile(Main, in).value_or("");
    LayOutListing(Main, comment, "Chanwise [fuzz.cwf]");
    std::ostringstream out;
    if (!WriteDataFile(Main, out, comment))
        std::abort();
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view type = TypeCodes[Size % TypeCodes.size()];
    TMainData main;
    StoreTypeCode(main, type);
    const std::string written = ReadAndWrite(main, std::string(reinterpret_cast<const char*>(Data), Size));

    TMainData again;
    StoreTypeCode(again, type);
    if (ReadAndWrite(again, written) != written)
        std::abort();
    return 0;
}
