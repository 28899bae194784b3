#pragma once
// One reward inside a mission row: the reward kind's picture and its amount. A row takes as
// many of these from the Reward_Layout pool as its level pays rewards and keeps them.
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class Sprite;
class Text;
class UIImage;
} // namespace Engine

class MissionReward : public Engine::Component {
public:
    MissionReward() = default;
    MissionReward(const MissionReward& other); // the scene data only

    // ---- Scene data --------------------------------------------------------------------------
    Engine::UIImage* _Icon = nullptr;
    Engine::Text* _TextValue = nullptr;

    void SetIcon(const Engine::Sprite* icon);
    void SetValue(std::string text);
    void Enable();
    void Disable();

    void OnCloned(const Engine::CloneMap& map) override;
};
