#include "menus/MenuDefaults.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "channels/BandPlan.h"
#include "document/MainData.h"
#include "menus/MenuAccess.h"
#include "menus/MenuCatalogue.h"

namespace {

// The defaults that differ by destination: Value for the destinations named, the catalogue's default
// for every other.
struct TDestinationDefault {
    int MenuNumber; // a menu without sub-items
    std::span<const std::string_view> Destinations;
    std::string_view Value;
};

constexpr std::string_view KDestinations[] = {"K", "K2"};
constexpr std::string_view EDestination[] = {"E"};

constexpr TDestinationDefault DestinationDefaults[] = {
    {5, KDestinations, "0"}, // 9 kHz step in the AM broadcast band
    {42, EDestination, "0"}, // FM tone type
};

} // namespace

void SetMenuDefaults(TMainData& Main) {
    const std::string destination = GetDestination(Main);
    const auto valueOf = [&](const TMenuItem& item) {
        for (const TDestinationDefault& exception : DestinationDefaults)
            if (exception.MenuNumber == item.MenuNumber &&
                std::ranges::find(exception.Destinations, destination) != exception.Destinations.end())
                return exception.Value;
        return item.Default;
    };
    for (int bank = 0; bank < 2; ++bank) {
        for (int item = 0; item < MenuItemCount; ++item) {
            const TMenuItem& entry = MenuItemTable[item];
            if (entry.Kind == MenuEditorKind::DtmfMemoryEditor)
                std::ranges::fill(MenuItemSlot(Main.MenuBanks[bank], item), '\0');
            else
                SetMenuValue(Main, bank, entry.MenuNumber, entry.SubItem, 0, valueOf(entry));
        }
    }
}
