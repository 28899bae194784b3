/*
 * Turns the offers table into a list of IAPData and checks it strictly on the way. Load walks the
 * records in file order, and Lookup translates their written names through kIds and kTypes. One
 * bad record rejects the whole table, so a caller gets either a complete list or a TableError.
 */
#include "game/features/diamonds/DiamondOffers.h"

#include "game/core/TableReader.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

constexpr std::array<std::pair<std::string_view, IapEnums::IapId>, 5> kIds{{
    {"SmallDiamondsPack", IapEnums::IapId::SmallDiamondsPack},
    {"MediumDiamondsPack", IapEnums::IapId::MediumDiamondsPack},
    {"BigDiamondsPack", IapEnums::IapId::BigDiamondsPack},
    {"RemoveAdsPack", IapEnums::IapId::RemoveAdsPack},
    {"FreePack", IapEnums::IapId::FreePack},
}};

constexpr std::array<std::pair<std::string_view, IapEnums::TypeIap>, 3> kTypes{{
    {"Consumable", IapEnums::TypeIap::Consumable},
    {"NonConsumable", IapEnums::TypeIap::NonConsumable},
    {"FreeAds", IapEnums::TypeIap::FreeAds},
}};

// The match is exact, case included: "consumable" is refused. Fail has to throw, because no value
// is returned after it.
template <class Table>
auto Lookup(const TableReader::Record& record, std::string_view field, const Table& table) {
    const std::string text = record.String(field);
    for (const auto& [name, value] : table)
        if (name == text)
            return value;
    record.Fail(field, "not a known name");
}

} // namespace

std::vector<IAPData> DiamondOffers::Load(const std::filesystem::path& file) {
    const TableReader table(file, "iap");
    std::vector<IAPData> offers;
    for (std::size_t i = 0; i < table.Size(); ++i) {
        const TableReader::Record record = table.At(i);
        IAPData offer;
        offer.id = Lookup(record, "id", kIds);
        offer.TypeIap = Lookup(record, "TypeIap", kTypes);
        offer.IapId = record.String("IapId");
        offer.Value = record.Int("Value");
        offer.DescriptionSalePercent = record.String("DescriptionSalePercent");
        offer.PriceOffline = record.String("PriceOffline");
        if (offer.Value < 0)
            record.Fail("Value", "below 0");
        // A Value of 0 passes the check above, which suits an offer without diamonds, but not a
        // FreeAds one.
        if (offer.TypeIap == IapEnums::TypeIap::FreeAds && offer.Value < 1)
            record.Fail("Value", "a free offer grants at least one diamond");
        // Runs before the push_back, or the offer would find itself. With five known ids and no
        // repeats, the list holds at most five offers.
        for (const IAPData& earlier : offers)
            if (earlier.id == offer.id)
                record.Fail("id", "given twice");
        offers.push_back(std::move(offer));
    }
    return offers;
}
