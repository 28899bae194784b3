/*
 * Loads the currency icon table into a vector, in file order, and finds a currency's icon by
 * scanning it from the front.
 */
#include "game/core/CurrencyImage.h"

#include "game/core/TableReader.h"

CurrencyImage CurrencyImage::FromFile(const std::filesystem::path& file) {
    const TableReader table(file, "currency_icons");
    std::vector<CurrencyProperty> icons;
    icons.reserve(table.Size());
    for (std::size_t i = 0; i < table.Size(); ++i) {
        const TableReader::Record record = table.At(i);
        CurrencyProperty icon{record.Currency("CurrencyId"), record.String("IconCurrency")};
        if (icon.IconCurrency.empty())
            record.Fail("IconCurrency", "empty");
        icons.push_back(std::move(icon));
    }
    return CurrencyImage(std::move(icons));
}

// The pointer refers into _CurrencyProperties, so it must not be kept once that vector is changed
// or destroyed.
const std::string* CurrencyImage::GetIconCurrency(CurrencyEnums::CurrencyId id) const {
    for (const CurrencyProperty& icon : _CurrencyProperties)
        if (icon.CurrencyId == id)
            return &icon.IconCurrency;
    return nullptr;
}
