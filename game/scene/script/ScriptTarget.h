#pragma once
// A named tap area in the game world, for scripted input: what `tap button NAME` presses when
// no UI widget of that name exists. World objects the player taps (the bonus car) carry one, so
// that a script can name them as it names buttons.
//
// The area is a rectangle of `size` world units centred on the object's world position. The
// target counts as shown while its object is active in the hierarchy and the component is
// enabled, and as interactable while `interactable` is set and `interactableWhen` (when given)
// says yes: the owner states there what makes a tap do something (the bonus car: shown, panel
// closed, interface unlocked, no dialog open). A copy keeps the flag but not the question, which
// belongs to the original's owner.
//
// Targets need no registration: Find searches the loaded scenes, inactive objects included, so
// that a script can tell a hidden target from a missing one.
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <string_view>

class ScriptTarget : public Engine::Component {
public:
    ScriptTarget() = default;
    ScriptTarget(std::string targetName, Engine::Vector2 areaSize)
        : name(std::move(targetName)), size(areaSize) {}
    ScriptTarget(const ScriptTarget& other)
        : Engine::Component(other), name(other.name), size(other.size), interactable(other.interactable) {}

    // The name scripts use ("bonus.car").
    std::string name;
    // Width and height of the tap area, world units.
    Engine::Vector2 size{1.0f, 1.0f};
    // Whether a tap now would do something: the flag, and the owner's question when given.
    bool interactable = true;
    std::function<bool()> interactableWhen;
    bool IsInteractable() const;

    // The area's centre, world units.
    Engine::Vector3 center() const;
    // Active in the hierarchy and enabled.
    bool shown() const;

    // The target of that name in the loaded scenes: a shown one before a hidden one; nullptr
    // when there is none.
    static ScriptTarget* Find(std::string_view targetName);
};
