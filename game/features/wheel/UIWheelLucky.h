#pragma once
// The lucky wheel's dialog: the title "Text_label_wheel_lucky", the wheel with one picture and
// one amount per sector under a fixed pointer, the stored spins ("2/3") and the time to the
// next refill, the advertisement's spin button ("wheel.spin.ad": "Text_label_free"), the
// diamonds' spin button ("wheel.spin.diamonds": the diamond and the price), the close button
// ("wheel.close") and the reward panel ("wheel.reward": the reward's picture in a glow, its
// amount and "Text_label_tap_to_close"), which pays when tapped. It also turns the wheel: at
// _TargetSpeedRotation degrees a frame up to the stop angle, drawn after the frame's other
// updates, and tells the controller (WheelLuckyManager) once it has stopped.
//
// Sector i's picture sits at (i + 0.5) sector widths clockwise from the top, so that a turn of
// the stop angle of index i brings it under the pointer. Missing widgets are skipped.
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/sequence/SequenceHandle.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Button;
class GameObject;
class Sequence;
class Text;
class Transform;
class UIImage;
} // namespace Engine

class WheelLuckyData;

class UIWheelLucky : public Engine::Component {
public:
    // Seconds of the reward panel's appearance: backdrop, picture and glow, tap label.
    static constexpr float kBackdropSeconds = 0.35f;
    static constexpr float kPopSeconds = 0.2f;
    static constexpr float kHoldSeconds = 1.0f;

    UIWheelLucky() = default;
    UIWheelLucky(const UIWheelLucky& other); // the scene data only

    // ---- Scene data ----------------------------------------------------------------------------
    Engine::GameObject* _Hud = nullptr;           // the dialog with its cover, shown while open
    Engine::Transform* _TransformWheel = nullptr; // turned; holds the disc and the sectors
    std::vector<Engine::UIImage*> _IconSectors;   // one per sector
    std::vector<Engine::Text*> _TextSectors;      // the amount of each sector
    Engine::GameObject* _TimeSpin = nullptr;      // the next-refill line, shown while refilling
    Engine::Text* _TextTimeSpin = nullptr;
    Engine::Text* _TextNumberSpin = nullptr; // "2/3"
    Engine::Text* _LabelFree = nullptr;      // on the advertisement's spin button
    Engine::Text* _LabelTitle = nullptr;
    Engine::Text* _LabelTapToClose = nullptr; // on the reward panel
    Engine::Text* _TextPrice = nullptr;       // on the diamonds' spin button
    Engine::Button* _ButtonSpinAds = nullptr;
    Engine::Button* _ButtonSpinDiamonds = nullptr;
    Engine::Button* _ButtonClose = nullptr;
    Engine::Button* _ButtonReward = nullptr; // the reward panel, a full-screen button
    Engine::UIImage* _RewardBackdrop = nullptr;
    Engine::UIImage* _RewardImage = nullptr;
    Engine::Text* _RewardAmount = nullptr;
    Engine::Transform* _RewardGlow = nullptr;

    // ---- Turning -------------------------------------------------------------------------------
    Engine::Vector3 _AngleRotation{};       // z: the wheel's turn, degrees
    Engine::Vector3 _TargetAngleRotation{}; // z: the stop angle
    float _TargetSpeedRotation = 0.0f;      // degrees per frame
    bool IsReadyRotation = false;           // turning
    bool IsReadyRenderer = false;           // a new angle waits to be drawn

    // ---- The controller's calls ----------------------------------------------------------------
    void InitIcons(const WheelLuckyData& data); // sector pictures and amounts
    void EnableHud();
    void Close();
    void RefreshLanguage();
    void RefreshUINumberSpin(int spins, int most);
    void RefreshTimeSpin(bool shown);
    void UpdateTimeNextSpin(const std::string& text);
    void SetRotation(float stopAngle, float speed);
    float GetAngleRotation() const; // the current turn modulo 360
    // Shows the reward panel with the picture and the amount and runs its appearance; the
    // controller's IsReadyToGetReward is set at its end.
    void EnableAnimationReward(std::string_view sprite, const std::string& amount);
    void CloseReward();
    // The spin buttons usable or not (while a spin runs).
    void SetInteractSpin(bool interactable);

    // ---- State (tests and tools) ---------------------------------------------------------------
    bool IsShown() const;
    bool IsRewardShown() const;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void BindButtons();
    void SpinAds();
    void SpinDiamonds();
    void CloseWheel();
    void TapReward();
    // A member, not a free function: clang 14 cannot build a free coroutine with UBSan's function
    // check (a difference across sections).
    Engine::Sequence AppearReward(Engine::Transform* label);

    bool m_Bound = false;
    bool m_Stopped = false; // the turn ended in this frame
    Engine::SequenceHandle m_RewardHandle;
};
