#pragma once
// The fuel exchange dialog: the title, the amount of fuel with its icon, the buttons Min, -, +
// and Max ("coca.min", "coca.minus", "coca.plus", "coca.max"), the price in coins, the
// exchange button ("coca.exchange") and the close button ("coca.close"). Each button plays the
// button sound and calls the like-named action of the manager (CocaManager).
#include "engine/render/Color.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class Button;
class GameObject;
class Text;
} // namespace Engine

class UICocaManager : public Engine::Component {
public:
    UICocaManager() = default;
    UICocaManager(const UICocaManager& other); // the widgets only

    // ---- Widgets -------------------------------------------------------------------------------
    Engine::GameObject* _Hud = nullptr;
    Engine::Text* _TextExchangeValue = nullptr;
    Engine::Text* _TextPrice = nullptr;
    Engine::Text* _TextTitle = nullptr;
    Engine::Text* _TextExchange = nullptr;
    Engine::Text* _TextMax = nullptr;
    Engine::Text* _TextMin = nullptr;
    Engine::Button* _ButtonMin = nullptr;
    Engine::Button* _ButtonMinus = nullptr;
    Engine::Button* _ButtonPlus = nullptr;
    Engine::Button* _ButtonMax = nullptr;
    Engine::Button* _ButtonExchange = nullptr;
    Engine::Button* _ButtonClose = nullptr;

    void EnableHud(); // shown, texts in the current language
    void Close();     // button sound, hidden
    void UpdateTextExchangeValue(const std::string& text, const Engine::Color& color);
    void UpdateTextPrice(const std::string& text);
    void RefreshTexts();
    bool IsEnable() const { return m_IsEnable; }

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Min();
    void Minus();
    void Plus();
    void Max();
    void Exchange();
    void CloseButton();
    void OnRefreshLanguage();

    bool m_IsEnable = false;
};
