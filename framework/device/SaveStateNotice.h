#pragma once
// Tells the player when progress is not being saved: while the preference store cannot write
// (a read-only save folder, a full disk; Engine::PlayerPrefs::IsSaving), the game's toast shows
// kText (or the localised text under kTextKey, once the texts have it) as soon as the game has
// a toast to show it with, and again every kRepeatSeconds while it lasts. A persistent object of
// the first scene carries it; it looks once a second, in unscaled time.
#include "engine/scene/Component.h"

namespace Kestrel::Framework::Device {

class SaveStateNotice : public Engine::Component {
public:
    static constexpr const char* kTextKey = "Text_description_not_saving";
    static constexpr const char* kText = "Progress is not being saved: the save cannot be written.";
    static constexpr float kCheckSeconds = 1.0f;
    static constexpr float kRepeatSeconds = 60.0f;

    void Awake() override;
    void Update() override;

    int noticesShown() const { return m_Shown; }

private:
    float m_SinceCheck = kCheckSeconds; // the first frame looks at once
    float m_SinceNotice = 0.0f;
    bool m_Noticed = false; // shown during the current stretch of not saving
    int m_Shown = 0;
};

} // namespace Kestrel::Framework::Device
