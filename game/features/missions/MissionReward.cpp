/*
 * Passes a reward's picture and amount on to its two scene elements, either of which may be
 * absent, and switches the whole object on or off.
 */
#include "game/features/missions/MissionReward.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

MissionReward::MissionReward(const MissionReward& other)
    : Engine::Component(other), _Icon(other._Icon), _TextValue(other._TextValue) {}

// A copy still points at the source's picture and text; mapping them makes it change its own.
void MissionReward::OnCloned(const Engine::CloneMap& map) {
    _Icon = map.MapComponent(_Icon);
    _TextValue = map.MapComponent(_TextValue);
}

void MissionReward::SetIcon(const Engine::Sprite* icon) {
    if (_Icon != nullptr)
        _Icon->SetSprite(icon);
}

void MissionReward::SetValue(std::string text) {
    if (_TextValue != nullptr)
        _TextValue->SetText(std::move(text));
}

void MissionReward::Enable() {
    gameObject()->SetActive(true);
}

void MissionReward::Disable() {
    gameObject()->SetActive(false);
}
