/*
 * Sets up the game scene's global values, runs a periodic memory clean-up, and keeps track of the
 * open dialog. Awake copies table values into GameConfig and Contains, then starts the clean-up
 * sequence and installs the extension front; OnDestroy undoes the last two. The dialog methods
 * share a pointer and an instance id, which GetDialog uses to notice a dialog destroyed without
 * unregistering. Messages and box contents are thin lookups in the language texts and the linked
 * tables.
 */
#include "game/services/ApplicationManager.h"

#include "game/core/RewardIcon.h"

#include "engine/input/Input.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/time/Time.h"
#include "game/services/ApplicationLanguage.h"
#include "game/core/ApplicationManagerExtension.h"
#include "game/core/IDialog.h"
#include "game/core/MessageManagerExtension.h"
#include "game/core/Contains.h"
#include "game/core/GameConfig.h"
#include "game/core/Helper.h"
#include "game/core/ItemNodeGroupData.h"
#include "game/core/LevelData.h"
#include "game/core/PlayerData.h"
#include "game/core/RandomReward.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Dialog registration, text caches, the clean-up sequence and the extension front are left at
// their defaults, so a copy shares no running state with the original.
ApplicationManager::ApplicationManager(const ApplicationManager& other)
    : Singleton<ApplicationManager>(other), _LevelData(other._LevelData),
      _ItemNodeGroupData(other._ItemNodeGroupData), _Unit(other._Unit), _RandomReward(other._RandomReward),
      _RandomTouchBox(other._RandomTouchBox), _RewardIcon(other._RewardIcon) {}

// --- Start-up ------------------------------------------------------------------------------------

void ApplicationManager::InitConfig() {
    GameConfig::_DiamondBuySpeedUp = DiamondBuySpeedUp;
    if (_LevelData != nullptr)
        GameConfig::_MaxLevel = _LevelData->GetMaxLevel();
    // Without the table, the item limit already in GameConfig stays in force.
    if (_ItemNodeGroupData != nullptr)
        GameConfig::_MaxLevelItem = _ItemNodeGroupData->GetMaxLevel();
}

void ApplicationManager::LoadLevelParameter() {
    // Reads PlayerData::Level at the moment of the call, so it has to run again after the level
    // changes; Awake also hands it to the extension front.
    if (_LevelData != nullptr)
        Contains::ExpNeedReach = _LevelData->GetExpWithLevel(PlayerData::Level);
}

void ApplicationManager::Awake() {
    InitConfig();
    Engine::Time::SetTargetFrameRate(TargetFrameRate);
    Engine::Input::SetMultiTouchEnabled(false);
    // Set before the sequence starts, because CleanUpLoop tests it on entry and would end at once
    // if it were false.
    _IsUpdate = true;
    LoadLevelParameter();
    m_CleanUpHandle = Engine::StartSequence(this, CleanUpLoop());
    m_ExtensionFront =
        ApplicationManagerExtension::Install({{this, &ApplicationManager::LoadLevelParameter}});
}

void ApplicationManager::OnDestroy() {
    _IsUpdate = false;
    Engine::StopSequence(m_CleanUpHandle);
    // The front stops answering as the manager goes, not when its memory is freed at frame end.
    m_ExtensionFront.Reset();
}

Engine::Sequence ApplicationManager::CleanUpLoop() {
    while (_IsUpdate) {
        co_await Engine::Wait(CleanUpPeriod);
        // Tested again because OnDestroy may have cleared the flag during the wait.
        if (_IsUpdate)
            CleanUp();
    }
}

void ApplicationManager::CleanUp() {
    // Nothing is collected here (ownership frees as it goes); what remains is the heap the
    // allocator keeps after a burst of scene objects, which a phone wants back.
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
    // Counts the rounds, also on platforms where the trim above is not compiled in.
    ++m_CleanUpCount;
}

// --- Box contents --------------------------------------------------------------------------------

std::int32_t ApplicationManager::GetRandomItemReward() const {
    return _RandomReward != nullptr ? _RandomReward->GetRandomItemLevel(PlayerData::Level) : 1;
}

std::int32_t ApplicationManager::GetRandomItemTouchBox() const {
    return _RandomTouchBox != nullptr ? _RandomTouchBox->GetRandomItemLevel(PlayerData::Level) : 1;
}

const std::string* ApplicationManager::GetIconReward(RewardEnums::RewardId id) const {
    return _RewardIcon != nullptr ? _RewardIcon->GetIcon(id) : nullptr;
}

// --- Background ----------------------------------------------------------------------------------

void ApplicationManager::OnApplicationPause(bool paused) {
    if (!paused)
        return;
    // Stored only on the way into the background, so returning does not overwrite the time of
    // leaving.
    PlayerData::_LastTimeOnline = Helper::GetUtcTimeString();
    PlayerData::SaveLastTimeOnline();
}

// --- Dialogs -------------------------------------------------------------------------------------

IDialog* ApplicationManager::GetDialog() const {
    // Looks the dialog up by id, without touching the pointer, which may be stale. An id of 0
    // means the dialog is no engine object and cannot be checked; it must call UnSetDialog before
    // it is destroyed.
    if (_IDialog != nullptr && m_DialogObjectId != 0 &&
        Engine::Object::FindObjectFromInstanceID(m_DialogObjectId) == nullptr)
        return nullptr;
    return _IDialog;
}

void ApplicationManager::SetDialog(IDialog* dialog) {
    // Closing comes before the new registration: if DisableHud calls UnSetDialog, that clears the
    // old entry and the flag, and the lines below then set both for the new dialog. Registering
    // the same dialog again does not close it.
    if (IDialog* open = GetDialog(); open != nullptr && open != dialog)
        open->DisableHud();
    _IDialog = dialog;
    // IDialog need not derive from Engine::Object, so the cast finds out at run time; it yields
    // null for a null dialog too.
    const auto* object = dynamic_cast<const Engine::Object*>(dialog);
    m_DialogObjectId = object != nullptr ? object->GetInstanceID() : 0;
    IsDialogEnable = true;
}

void ApplicationManager::UnSetDialog(IDialog* dialog) {
    // Compares addresses only, so a dialog that has already been replaced does not remove its
    // successor's registration.
    if (_IDialog == dialog) {
        _IDialog = nullptr;
        m_DialogObjectId = 0;
    }
    IsDialogEnable = false;
}

// --- Messages ------------------------------------------------------------------------------------

void ApplicationManager::AlertNoAdsAvailable() {
    MessageManagerExtension::ShowMessage(this, ApplicationLanguage::Text_description_no_more_ads);
}

void ApplicationManager::AlertNoMorePark() {
    MessageManagerExtension::ShowMessage(this, ApplicationLanguage::Text_description_no_more_park);
}

void ApplicationManager::AlertCompletedMission() {
    MessageManagerExtension::ShowMessage(this, ApplicationLanguage::Text_description_mission_not_complete);
}

// Returns the address of the static text, not a copy, so the caller reads the language current at
// the time of use.
const std::string* ApplicationManager::NotEnoughCurrencyText(CurrencyEnums::CurrencyId id) {
    switch (id) {
    case CurrencyEnums::CurrencyId::Diamonds:
        return &ApplicationLanguage::Text_description_not_enough_diamonds;
    case CurrencyEnums::CurrencyId::Coca:
        return &ApplicationLanguage::Text_description_not_enough_coca;
    case CurrencyEnums::CurrencyId::Cash:
        return &ApplicationLanguage::Text_description_not_enough_cash;
    case CurrencyEnums::CurrencyId::Lock:
        return &ApplicationLanguage::Text_description_locked;
    case CurrencyEnums::CurrencyId::Ads:
        break;
    }
    return nullptr;
}

void ApplicationManager::AlertNotEnoughCurrency(CurrencyEnums::CurrencyId id) {
    // A null result means there is nothing to say, and no message is shown.
    if (const std::string* text = NotEnoughCurrencyText(id))
        MessageManagerExtension::ShowMessage(this, *text);
}
