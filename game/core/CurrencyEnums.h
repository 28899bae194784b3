#pragma once
// The currencies a price can be paid in. The numeric values are part of the data tables' and
// the shop's contract; the names are how the tables spell them.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

class CurrencyEnums {
public:
    enum class CurrencyId : std::int32_t {
        Diamonds = 0, // an integer amount of diamonds
        Coca = 1,     // fuel, a big number
        Cash = 2,     // coins, a big number
        Ads = 3,      // watching a rewarded advertisement
        Lock = 4,     // not purchasable; also the "locked" icon
    };

    // Name of every currency, index = value.
    static constexpr std::array<std::string_view, 5> CurrencyName = {"Diamonds", "Coca", "Cash", "Ads",
                                                                     "Lock"};

    // The currency spelt name (exact match), or nothing.
    static constexpr std::optional<CurrencyId> FromName(std::string_view name) {
        for (std::size_t i = 0; i < CurrencyName.size(); ++i)
            if (CurrencyName[i] == name)
                return static_cast<CurrencyId>(i);
        return std::nullopt;
    }
};
