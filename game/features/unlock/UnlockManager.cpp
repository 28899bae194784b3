/*
 * Gathers what is known about a car level from the data tables, passes it to the screen, and opens
 * and closes the announcement as a dialog. UnlockItemLevel only fills the widgets, so it has to
 * come before EnableHud, which makes them visible. EnableHud and DisableHud mirror each other over
 * the application's current dialog, the m_IsEnable flag, the screen and the board's touches.
 */
#include "game/features/unlock/UnlockManager.h"

#include "game/board/GameManager.h"
#include "game/board/ItemNodeImage.h"
#include "game/core/AudioEnums.h"
#include "game/core/ItemNodeGroupData.h"
#include "game/core/ItemShopDetail.h"
#include "game/core/SoundManagerExtension.h"
#include "game/features/unlock/UIUnlockManager.h"
#include "game/services/ApplicationLanguage.h"
#include "game/services/ApplicationManager.h"

#include <string>
#include <string_view>

void UnlockManager::Awake() {
    m_Front = UnlockFront::Install(*this);
}

void UnlockManager::OnDestroy() {
    // The board's announcements stop as the dialog goes, not when its memory is freed.
    m_Front.Reset();
}

void UnlockManager::UnlockItemLevel(std::int32_t item_level) {
    // Recorded before the checks below, so the level is kept even when there is no screen to fill.
    _Level = item_level;
    // The entry found is compared with item_level again below; one of a different level supplies
    // no name.
    const ItemNodeData* item =
        _ItemNodeGroup != nullptr ? _ItemNodeGroup->GetDataItemWithLevel(item_level) : nullptr;
    const std::string* picture =
        _ItemNodeImages != nullptr ? _ItemNodeImages->GetSpriteWithLevel(item_level) : nullptr;
    const float speed = _ItemShopDetail != nullptr ? _ItemShopDetail->GetSpeed(item_level) : 0.0f;
    const float earning = _ItemShopDetail != nullptr ? _ItemShopDetail->GetEarning(item_level) : 0.0f;
    if (_UiUnlockManager == nullptr)
        return;
    _UiUnlockManager->SetLevel(item_level);
    // The name in the player's language; the table's (English) name only where no text exists.
    std::string_view name =
        item != nullptr && item->Level == item_level ? std::string_view(item->Name) : std::string_view();
    if (const std::string& localized = ApplicationLanguage::CarName(item_level); !localized.empty())
        name = localized;
    _UiUnlockManager->Init(picture != nullptr ? std::string_view(*picture) : std::string_view(), speed,
                           earning, name);
}

void UnlockManager::EnableHud() {
    if (ApplicationManager* application = ApplicationManager::InstanceLookup())
        application->SetDialog(this);
    m_IsEnable = true;
    if (_UiUnlockManager != nullptr)
        _UiUnlockManager->EnableHud();
    if (GameManager* board = GameManager::InstanceLookup())
        board->DisableTouch();
}

void UnlockManager::DisableHud() {
    // A repeated or stray close stops here. Without this check it would enable the board's touches
    // although this dialog had not disabled them.
    if (!m_IsEnable)
        return;
    // Cleared before the calls below, so a nested DisableHud returns at once.
    m_IsEnable = false;
    if (ApplicationManager* application = ApplicationManager::InstanceLookup())
        application->UnSetDialog(this);
    if (_UiUnlockManager != nullptr)
        _UiUnlockManager->Hide();
    if (GameManager* board = GameManager::InstanceLookup())
        board->EnableTouch();
}

void UnlockManager::Share() {
    // Nothing is shared and nothing is granted: the button only answers the tap.
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
}
