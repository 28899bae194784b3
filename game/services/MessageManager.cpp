/*
 * Shows two independent toasts, each driven by a time left, a shown flag and a countdown sequence.
 * A show call sets the text and refills the time; it opens the panel and starts a countdown only
 * when the flag is clear. The countdown ends by clearing the flag and closing the panel, which
 * lets the next call open it again. Without a UI manager the flags and countdowns still run, but
 * nothing is drawn.
 */
#include "game/services/MessageManager.h"

#include "engine/sequence/SequenceScheduler.h"
#include "game/services/UIMessageManager.h"
#include "framework/interface/GameFronts.h"

namespace {

// The toast front answers through the scene's message manager, looked up as the game's toast
// front always found it (the known one, else the first active one of the loaded scenes).
class MessageManagerLookup final : public Kestrel::Framework::Interface::IGameToast {
public:
    // With no message manager in the loaded scenes the text is dropped.
    void ShowToast(std::string_view message) override {
        if (MessageManager* messages = MessageManager::InstanceLookup())
            messages->ShowMessage(message);
    }
};

void InstallFronts() {
    static MessageManagerLookup lookup;
    static const Kestrel::Framework::Interface::GameToastFront::Token token =
        Kestrel::Framework::Interface::GameToastFront::Install(lookup);
}

} // namespace

MessageManager::MessageManager() {
    InstallFronts();
}

// The countdown fields keep their defaults, so a copy begins with both toasts hidden even if the
// source is showing one.
MessageManager::MessageManager(const MessageManager& other)
    : Singleton<MessageManager>(other), _UiMessageManager(other._UiMessageManager) {}

// The copy constructor leaves the pointer on the source's UI manager; this moves it to the cloned
// counterpart.
void MessageManager::OnCloned(const Engine::CloneMap& map) {
    _UiMessageManager = map.MapComponent(_UiMessageManager);
}

void MessageManager::OnDestroy() {
    Engine::StopSequence(m_MessageHandle);
    Engine::StopSequence(m_NoticeHandle);
}

// --- Message -------------------------------------------------------------------------------------

void MessageManager::ShowMessage(std::string_view text) {
    if (_UiMessageManager != nullptr)
        _UiMessageManager->SetMessage(text);
    _TimeDisable = DefaultTimeDisable;
    if (_IsEnableMessage)
        return;
    // Flag and time are set before the sequence starts, since its first step can run inside
    // StartSequence and would end at once with no time left.
    _IsEnableMessage = true;
    if (_UiMessageManager != nullptr)
        _UiMessageManager->EnableMessageHud();
    m_MessageHandle = Engine::StartSequence(this, CountDownMessage());
}

// Example: a text at 0 s takes the time from 1 to 0 and waits. A second text at 0.4 s sets it back
// to 1, so the wake at 1 s waits once more and the toast closes at 2 s, 1.6 s after the second
// text.
Engine::Sequence MessageManager::CountDownMessage() {
    while (_TimeDisable > 0.0f) {
        _TimeDisable -= 1.0f;
        co_await Engine::Wait(1.0f);
    }
    DisableMessageHud();
}

void MessageManager::DisableMessageHud() {
    _IsEnableMessage = false;
    if (_UiMessageManager != nullptr)
        _UiMessageManager->CloseMessage();
}

// --- Notice --------------------------------------------------------------------------------------

void MessageManager::ShowNotice(std::string_view text, const Engine::Sprite* icon) {
    if (_UiMessageManager != nullptr)
        _UiMessageManager->SetNotice(text, icon);
    _TimeDisableNotice = DefaultTimeDisableNotice;
    if (_IsEnableNotice)
        return;
    _IsEnableNotice = true;
    if (_UiMessageManager != nullptr)
        _UiMessageManager->EnableNoticeHud();
    m_NoticeHandle = Engine::StartSequence(this, CountDownNotice());
}

Engine::Sequence MessageManager::CountDownNotice() {
    while (_TimeDisableNotice > 0.0f) {
        _TimeDisableNotice -= 1.0f;
        co_await Engine::Wait(1.0f);
    }
    DisableNoticeHud();
}

void MessageManager::DisableNoticeHud() {
    _IsEnableNotice = false;
    if (_UiMessageManager != nullptr)
        _UiMessageManager->CloseNotice();
}
