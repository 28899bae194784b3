#pragma once
// The two toasts of the game scene: the message, a short text shown for about a second (the
// standard alerts: no free parking spot, not enough diamonds, ...), and the notice, a text with
// an icon shown for about two seconds. One per scene (Singleton); game code reaches the message
// through MessageManagerExtension::ShowMessage.
//
// A toast that is not shown grows in from nothing and starts its countdown; a new text while it
// is shown only replaces the text and sets the time left back to the full time, so one panel
// shows the latest text. The countdown steps once a second in game time: while time is left it
// takes one second off and waits a second, then it hides the toast. A text therefore stays at
// least its full time, and less than one second more. The two toasts are independent and may
// be shown together.
#include "engine/scene/Singleton.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

#include <string_view>

namespace Engine {
class Sprite;
}

class UIMessageManager;

class MessageManager : public Singleton<MessageManager> {
public:
    static constexpr float DefaultTimeDisable = 1.0f;
    static constexpr float DefaultTimeDisableNotice = 2.0f;

    MessageManager();                            // installs the answers of its fronts on first use
    MessageManager(const MessageManager& other); // the scene data only

    // Scene data.
    UIMessageManager* _UiMessageManager = nullptr;

    // Showing.
    void ShowMessage(std::string_view text);
    void ShowNotice(std::string_view text, const Engine::Sprite* icon);
    // The end of a countdown: marks the toast hidden and hides its panel.
    void DisableMessageHud();
    void DisableNoticeHud();

    // State (tests and tools).
    bool IsEnableMessage() const { return _IsEnableMessage; }
    bool IsEnableNotice() const { return _IsEnableNotice; }
    float TimeDisable() const { return _TimeDisable; }
    float TimeDisableNotice() const { return _TimeDisableNotice; }

    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Sequence CountDownMessage();
    Engine::Sequence CountDownNotice();

    float _TimeDisable = 0.0f;
    float _TimeDisableNotice = 0.0f;
    bool _IsEnableMessage = false;
    bool _IsEnableNotice = false;
    Engine::SequenceHandle m_MessageHandle;
    Engine::SequenceHandle m_NoticeHandle;
};
