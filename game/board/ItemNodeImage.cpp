/*
 * Loads the level-to-picture records in file order and looks levels up by a linear scan, so a
 * repeated level is accepted on loading.
 */
#include "game/board/ItemNodeImage.h"

#include "game/core/TableReader.h"

ItemNodeImage ItemNodeImage::FromFile(const std::filesystem::path& file) {
    const TableReader table(file, "images");
    std::vector<ItemImage> items;
    items.reserve(table.Size());
    for (std::size_t i = 0; i < table.Size(); ++i) {
        const TableReader::Record record = table.At(i);
        ItemImage item{record.Int("Level"), record.String("Texture")};
        if (item.Texture.empty())
            record.Fail("Texture", "empty");
        items.push_back(std::move(item));
    }
    return ItemNodeImage(std::move(items));
}

const std::string* ItemNodeImage::GetSpriteWithLevel(std::int32_t level) const {
    for (const ItemImage& item : _Item)
        if (item.Level == level)
            return &item.Texture;
    // A found picture is a pointer into _Item, valid only while that vector stays unchanged.
    return nullptr;
}
