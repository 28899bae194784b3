#pragma once
// Pictures of the item levels. Several tables of this kind exist (board, race line, display);
// a picture is the name under which the art generator registers it. A level without a record
// has no picture, and whoever shows it keeps its previous one or hides it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class ItemNodeImage {
public:
    struct ItemImage {
        std::int32_t Level = 0;
        std::string Texture; // picture name
    };

    ItemNodeImage() = default;
    explicit ItemNodeImage(std::vector<ItemImage> items) : _Item(std::move(items)) {}
    // Reads and checks a table file (array "images"); throws TableError naming file and field.
    static ItemNodeImage FromFile(const std::filesystem::path& file);

    // The picture of a level (first record wins), null when absent.
    const std::string* GetSpriteWithLevel(std::int32_t level) const;

    std::vector<ItemImage> _Item;
};
