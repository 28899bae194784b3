/*
 * Computes a tap target's centre and state live from its component, and finds a target by exact
 * name among the loaded scene objects.
 */
#include "game/scene/script/ScriptTarget.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

#include <vector>

Engine::Vector3 ScriptTarget::center() const {
    const Engine::Transform* t = transform();
    return t != nullptr ? t->position() : Engine::Vector3{};
}

bool ScriptTarget::shown() const {
    return enabled() && gameObject() != nullptr && gameObject()->activeInHierarchy() && !IsPendingDestroy();
}

bool ScriptTarget::IsInteractable() const {
    return interactable && (!interactableWhen || interactableWhen());
}

ScriptTarget* ScriptTarget::Find(std::string_view targetName) {
    std::vector<ScriptTarget*> targets;
    Engine::SceneManager::FindObjectsOfType(targets, true);
    ScriptTarget* best = nullptr;
    for (ScriptTarget* target : targets) {
        if (target->name != targetName)
            continue;
        // A candidate replaces the best only when it is shown and the best is not: hidden A, shown
        // B, shown C gives B.
        if (best == nullptr || (target->shown() && !best->shown()))
            best = target;
    }
    return best;
}
