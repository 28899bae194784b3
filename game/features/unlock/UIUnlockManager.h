#pragma once
// The new-car announcement's screen: the car's picture (growing in with an overshoot on every
// opening), its name, the "Unlocked" title and the speed and earning bars with their labels.
// Names for scripted input: "unlock.close" (the close button), "unlock.title", "unlock.name".
#include "engine/scene/Component.h"

#include <string_view>

namespace Engine {
class Button;
class GameObject;
class Text;
class UIImage;
} // namespace Engine

class UIUnlockManager : public Engine::Component {
public:
    // Scene data.
    Engine::GameObject* _Hud = nullptr;
    Engine::UIImage* _ImageIcon = nullptr;
    Engine::UIImage* _ImageEarning = nullptr;
    Engine::UIImage* _ImageSpeed = nullptr;
    Engine::Text* _TextName = nullptr;
    Engine::Text* _TextLevel = nullptr; // in the picture's badge
    Engine::Text* _LabelEarning = nullptr;
    Engine::Text* _LabelSpeed = nullptr;
    Engine::Text* _LabelUnlocked = nullptr;
    Engine::Button* _ButtonClose = nullptr;
    Engine::Button* _ButtonShare = nullptr;

    // The car: picture (a sprite name; "" for none), bar fills (0..1) and name.
    void Init(std::string_view icon, float speed, float earning, std::string_view name_item);
    void SetLevel(int level);
    void EnableHud();
    void RefreshLanguage();
    void ShareFacebook();
    void Close();
    void Hide();

    bool IsShown() const;

    void Awake() override;
    void OnDestroy() override;

private:
    bool m_Bound = false;
};
