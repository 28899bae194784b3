#pragma once
// The icon of each currency (price tags, shop rows); an icon is the name under which the art
// generator registers the picture. A currency without a record has no icon.
#include "game/core/CurrencyEnums.h"

#include <filesystem>
#include <string>
#include <vector>

class CurrencyImage {
public:
    struct CurrencyProperty {
        CurrencyEnums::CurrencyId CurrencyId = CurrencyEnums::CurrencyId::Cash;
        std::string IconCurrency; // picture name
    };

    CurrencyImage() = default;
    explicit CurrencyImage(std::vector<CurrencyProperty> icons) : _CurrencyProperties(std::move(icons)) {}
    // Reads and checks a table file (array "currency_icons"); throws TableError naming file and field.
    static CurrencyImage FromFile(const std::filesystem::path& file);

    // The icon of a currency (first record wins), null when absent.
    const std::string* GetIconCurrency(CurrencyEnums::CurrencyId id) const;

    std::vector<CurrencyProperty> _CurrencyProperties;
};
