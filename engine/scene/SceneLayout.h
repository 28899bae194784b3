#pragma once
// The editor data of one scene, read from data/scenes/<name>.json. The file is a JSON object:
//
//   {
//     "name": "Scene-Dev",                      // optional, informative
//     "objects": [                              // optional: root objects, in order
//       { "name": "Board", "active": true,      // active defaults to true
//         "position": [0, 0, 0],               // local position, 2 or 3 numbers
//         "scale": [1, 1, 1],                  // local scale, 2 or 3 numbers
//         "angle": 0,                          // local angle, degrees
//         "children": [ ... ] }                // the same shape, in sibling order
//     ],
//     "values": { ... }                         // optional: anything the scene's code reads
//   }
//
// SceneManager makes the listed objects before the scene's builder runs; the builder finds them
// (Find) and adds components, and reads "values" for its numbers (cell sizes, waypoints...).
// Errors name the file and the place ("data/scenes/Scene-Dev.json: objects[2].position: not an
// array of 2 or 3 numbers"). Numbers of positions, scales and angles must be finite floats;
// arrays and objects may nest at most MaxNesting levels (about 30 levels of children), as the
// object tree is made by recursion.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class GameObject;
class Scene;

class SceneLayout {
public:
    static constexpr std::size_t MaxNesting = 64;

    // Reads and checks a layout file; on failure returns nullopt and sets error.
    static std::optional<SceneLayout> Parse(std::string_view fileLabel, std::string_view text,
                                            std::string& error);
    SceneLayout() = default;

    // The whole document and its "values" object (an empty object when absent).
    const nlohmann::json& document() const { return m_Document; }
    const nlohmann::json& values() const { return m_Values; }
    const std::string& fileLabel() const { return m_FileLabel; }

    // Object by path from the scene's roots ("Board" or "Board/Grid"); nullptr when absent.
    GameObject* Find(const Scene& scene, std::string_view path) const;

    // Makes the layout's objects as roots of the current target scene.
    void Instantiate() const;

private:
    nlohmann::json m_Document = nlohmann::json::object();
    nlohmann::json m_Values = nlohmann::json::object();
    std::string m_FileLabel;
};

} // namespace Engine
