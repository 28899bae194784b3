#pragma once
// The game's scenes by id and their names as the scene manager knows them (the names of the
// layout files under data/scenes). The numeric value of an id is its index in the name table.
#include <array>
#include <cstdint>
#include <string_view>

class SceneEnums {
public:
    enum class SceneID : std::int32_t {
        SceneEmpty = 0,
        SceneDev = 1,
        SceneInit = 2,
        SceneLoading = 3,
    };

    // Scene name of every id, index = value.
    static constexpr std::array<std::string_view, 4> SceneString = {"Scene-Empty", "Scene-Dev", "Scene-Init",
                                                                    "Scene-Loading"};

    // Name of a scene; "" for a value outside the table (no scene has that name).
    static constexpr std::string_view GetSceneString(SceneID id) {
        const auto index = static_cast<std::int32_t>(id);
        return index >= 0 && index < static_cast<std::int32_t>(SceneString.size())
                   ? SceneString[static_cast<std::size_t>(index)]
                   : std::string_view{};
    }
};
