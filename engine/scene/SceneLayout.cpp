/*
 * Turns the JSON text of a scene into checked data and then into game objects. Parse validates the
 * whole object tree first, so Make can read it without checks of its own; a bad entry is thus
 * reported before a single object exists. Both CheckObject and Make recurse over children, which
 * is why the nesting limit is tested ahead of them. Find later resolves a slash-separated path
 * against the roots of a scene.
 */
#include "engine/scene/SceneLayout.h"

#include "engine/resources/JsonNesting.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <limits>

namespace Engine {

namespace {

using nlohmann::json;

constexpr const char* kNotFinite = "not a finite number in the float range";

// Positions, scales and angles become floats: a number past the float range would be infinite.
bool FiniteFloat(const json& number) {
    // Read as double, since 1e39 is finite there but lies above the float maximum of about 3.4e38
    // and is refused.
    const double value = number.get<double>();
    return std::isfinite(value) && std::abs(value) <= std::numeric_limits<float>::max();
}

// Checks one object entry and its children; path is the entry's place for messages.
bool CheckObject(const json& entry, const std::string& path, std::string& error) {
    if (!entry.is_object()) {
        error = path + ": not an object";
        return false;
    }
    // Absent keys are accepted here and further down; only a present key with a bad value is an
    // error, and the first one ends the check.
    if (const auto it = entry.find("name"); it != entry.end() && !it->is_string()) {
        error = path + ".name: not a string";
        return false;
    }
    if (const auto it = entry.find("active"); it != entry.end() && !it->is_boolean()) {
        error = path + ".active: not true or false";
        return false;
    }
    for (const char* key : {"position", "scale"}) {
        const auto it = entry.find(key);
        if (it == entry.end())
            continue;
        bool good = it->is_array() && (it->size() == 2 || it->size() == 3);
        if (good)
            for (const auto& number : *it)
                good = good && number.is_number();
        // The type test must come before FiniteFloat, because get<double> throws on a value that
        // is not a number.
        if (!good) {
            error = path + "." + key + ": not an array of 2 or 3 numbers";
            return false;
        }
        for (std::size_t i = 0; i < it->size(); ++i)
            if (!FiniteFloat((*it)[i])) {
                error = path + "." + key + "[" + std::to_string(i) + "]: " + kNotFinite;
                return false;
            }
    }
    if (const auto it = entry.find("angle"); it != entry.end() && !it->is_number()) {
        error = path + ".angle: not a number";
        return false;
    }
    if (const auto it = entry.find("angle"); it != entry.end() && !FiniteFloat(*it)) {
        error = path + ".angle: " + kNotFinite;
        return false;
    }
    if (const auto it = entry.find("children"); it != entry.end()) {
        if (!it->is_array()) {
            error = path + ".children: not an array";
            return false;
        }
        // Paths grow with the depth, so a bad grandchild is reported as
        // objects[0].children[2].children[1] followed by the key.
        for (std::size_t i = 0; i < it->size(); ++i)
            if (!CheckObject((*it)[i], path + ".children[" + std::to_string(i) + "]", error))
                return false;
    }
    return true;
}

// Needs an array of 2 or 3 numbers, as CheckObject ensures. With two, z comes from the fallback:
// [2, 3] becomes (2, 3, 0) as a position and (2, 3, 1) as a scale.
Vector3 ReadVector(const json& array, Vector3 fallback) {
    Vector3 v = fallback;
    v.x = array[0].get<float>();
    v.y = array[1].get<float>();
    if (array.size() == 3)
        v.z = array[2].get<float>();
    return v;
}

void Make(const json& entry, Transform* parent) {
    GameObject* object = GameObject::Create(entry.value("name", std::string("GameObject")), parent);
    // Set before the children are made, so they are created under a parent that is already
    // inactive.
    if (!entry.value("active", true))
        object->SetActive(false);
    Transform& t = object->transform();
    if (const auto it = entry.find("position"); it != entry.end())
        t.SetLocalPosition(ReadVector(*it, Vector3::zero()));
    if (const auto it = entry.find("scale"); it != entry.end())
        t.SetLocalScale(ReadVector(*it, Vector3::one()));
    if (const auto it = entry.find("angle"); it != entry.end())
        t.SetLocalAngle(it->get<float>());
    if (const auto it = entry.find("children"); it != entry.end())
        for (const auto& child : *it)
            Make(child, &t);
}

} // namespace

std::optional<SceneLayout> SceneLayout::Parse(std::string_view fileLabel, std::string_view text,
                                              std::string& error) {
    const std::string label(fileLabel);
    // With false as the last argument a syntax error yields a discarded value instead of an
    // exception.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = label + ": not valid JSON";
        return std::nullopt;
    }
    if (!document.is_object()) {
        error = label + ": not a JSON object";
        return std::nullopt;
    }
    // Checked before anything walks the tree: the checks and object making below recurse.
    if (std::string place; !CheckJsonNesting(document, MaxNesting, place)) {
        error = label + ": " + place + ": nested more than " + std::to_string(MaxNesting) + " levels deep";
        return std::nullopt;
    }
    if (const auto it = document.find("objects"); it != document.end()) {
        if (!it->is_array()) {
            error = label + ": objects: not an array";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < it->size(); ++i)
            if (!CheckObject((*it)[i], label + ": objects[" + std::to_string(i) + "]", error))
                return std::nullopt;
    }
    SceneLayout layout;
    if (const auto it = document.find("values"); it != document.end()) {
        if (!it->is_object()) {
            error = label + ": values: not an object";
            return std::nullopt;
        }
        // Copied while document still owns it: the move below takes the tree away.
        layout.m_Values = *it;
    }
    layout.m_Document = std::move(document);
    layout.m_FileLabel = label;
    return layout;
}

// Only the first root whose name equals the part before the slash is searched. "Board/Grid" splits
// into "Board" and "Grid", and the rest of the path goes to that root's Transform::Find.
GameObject* SceneLayout::Find(const Scene& scene, std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* root : scene.GetRootGameObjects())
        if (root->name() == head) {
            if (slash == std::string_view::npos)
                return root;
            Transform* found = root->transform().Find(path.substr(slash + 1));
            return found ? found->gameObject() : nullptr;
        }
    return nullptr;
}

void SceneLayout::Instantiate() const {
    // A default-made layout holds an empty object, so nothing is created for it.
    if (const auto it = m_Document.find("objects"); it != m_Document.end())
        for (const auto& entry : *it)
            Make(entry, nullptr);
}

} // namespace Engine
