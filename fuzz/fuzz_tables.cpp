// The data tables on arbitrary bytes: the first byte picks the table file the input replaces,
// the other tables are the shipped ones. A bad table must be a TableError naming a table file,
// nothing else.
#include "fuzz/FuzzSupport.h"
#include "game/core/GameTables.h"
#include "game/core/TableReader.h"

#include <cstdlib>

namespace {
constexpr const char* kTables[] = {"bonus.json",        "colors.json",    "diamond_prices.json",
                                   "items.json",        "levels.json",    "reward.json",
                                   "shop_details.json", "touch_box.json", "units.json"};
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    const auto tables = Fuzz::Scratch() / "tables";
    std::filesystem::create_directories(tables);
    // Every shipped table, so that the set loads whole apart from the one the input replaces.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(MR_DATA_DIR) / "tables"))
        if (entry.path().extension() == ".json")
            std::filesystem::copy_file(entry.path(), tables / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const auto tables = Fuzz::Scratch() / "tables";
    const char* name = kTables[data[0] % std::size(kTables)];
    const auto file = tables / name;
    Fuzz::WriteFile(file, Fuzz::Text(data + 1, size - 1));
    try {
        GameTables::Load(tables);
    } catch (const TableError& error) {
        // The error names a table file: the replaced one, or the one a cross-table check finds at
        // odds with it (a mission pointing past a shortened item table).
        if (std::string_view(error.what()).find(".json") == std::string_view::npos)
            std::abort();
    }
    std::filesystem::copy_file(std::filesystem::path(MR_DATA_DIR) / "tables" / name, file,
                               std::filesystem::copy_options::overwrite_existing);
    return 0;
}
