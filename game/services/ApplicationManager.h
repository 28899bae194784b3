#pragma once
// The application services of the game scene, one per scene (Singleton): start-up settings, the
// registry of the one open dialog, the standard short messages, charging a price in any
// currency, the display text of big numbers, and the moment the app went to the background.
//
// Start-up (Awake): the GameConfig values taken from the tables, 60 frames per second, multi-
// touch off, the experience needed for the current level, and a clean-up every 60 s of game
// time (first one 60 s after start) that hands memory no longer referenced back to the system.
// The clean-up ends when the manager is destroyed.
//
// Dialogs: at most one is open. Opening one (SetDialog) closes the open one first through its
// DisableHud. A dialog that is a scene component and was destroyed while registered is simply
// forgotten: it is never called again.
//
// Number texts: AppendFromUnit is the one display formatter (Helper::AppendNumberText with the
// unit table) and writes into one reusable buffer. The balance texts are cached per currency and
// rebuilt only when the shown number changes (its unit, or the value rounded as it is shown),
// because the HUD asks for them every frame.
//
// The edited links (tables) are set in the scene before the manager wakes; without a unit table
// numbers show no suffix, without a level table the level values are left as they are. While
// awake, the manager serves ApplicationManagerExtension, the board's way of reaching it.
#include "engine/scene/Singleton.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "game/core/ApplicationManagerExtension.h"
#include "game/core/CurrencyEnums.h"
#include "game/core/RewardEnums.h"

#include <cstdint>
#include <string>
#include <string_view>

class IDialog;
class ItemNodeGroupData;
class LevelData;
class RandomReward;
class RewardIcon;
class Unit;

class ApplicationManager : public Singleton<ApplicationManager> {
public:
    // Seconds of game time between two clean-ups.
    static constexpr float CleanUpPeriod = 60.0f;
    static constexpr int TargetFrameRate = 60;
    static constexpr std::int32_t DiamondBuySpeedUp = 3;

    ApplicationManager() = default;
    ApplicationManager(const ApplicationManager& other); // the edited links only

    // Edited links.
    const LevelData* _LevelData = nullptr;
    const ItemNodeGroupData* _ItemNodeGroupData = nullptr;
    const Unit* _Unit = nullptr;
    const RandomReward* _RandomReward = nullptr;   // contents of reward boxes
    const RandomReward* _RandomTouchBox = nullptr; // contents of touch boxes
    const RewardIcon* _RewardIcon = nullptr;       // pictures of the reward kinds

    // Start-up settings.
    void InitConfig();         // the GameConfig values
    void LoadLevelParameter(); // Contains::ExpNeedReach for PlayerData::Level

    // Box contents: an item level drawn for PlayerData::Level (1 without a table).
    std::int32_t GetRandomItemReward() const;
    std::int32_t GetRandomItemTouchBox() const;

    // The picture (sprite name) of a reward kind; nullptr without a table or a record.
    const std::string* GetIconReward(RewardEnums::RewardId id) const;

    // Dialog registry.
    bool IsDialogEnable = false;
    void SetDialog(IDialog* dialog);
    void UnSetDialog(IDialog* dialog); // forgets dialog if registered; clears IsDialogEnable always
    IDialog* GetDialog() const;        // the open dialog, or nullptr

    // Standard messages (MessageManagerExtension::ShowMessage with a text of ApplicationLanguage).
    void AlertNoAdsAvailable();
    void AlertNoMorePark();
    void AlertCompletedMission();
    void AlertNotEnoughCurrency(CurrencyEnums::CurrencyId id);
    // The text AlertNotEnoughCurrency shows for a currency; nullptr for Ads (no message) and for
    // a value outside the table.
    static const std::string* NotEnoughCurrencyText(CurrencyEnums::CurrencyId id);

    // Charging (through the Wallet): takes the price when the balance suffices, saves the
    // balance, posts its refresh action and returns true; false and no change otherwise.
    // Diamonds compare and take the integer part of value (the unit is ignored), Cash and Coca
    // compare and take big numbers, Ads succeeds without taking anything, Lock always fails. Throws
    // std::invalid_argument for an id outside the table.
    bool IsMinusCurrency(double value, std::int32_t unit, CurrencyEnums::CurrencyId id);

    // Number texts.
    std::string AppendFromUnit(int value, std::int32_t unit);
    std::string AppendFromUnit(float value, std::int32_t unit);
    std::string AppendFromUnit(double value, std::int32_t unit);
    std::string_view GetUnit(std::int32_t unit) const; // suffix at that index of the unit table
    const std::string& GetPlayerCoinsText(double value, std::int32_t unit);
    const std::string& GetPlayerCocaText(double value, std::int32_t unit);

    // Clean-ups run since start-up.
    int CleanUpCount() const { return m_CleanUpCount; }
    bool IsUpdate() const { return _IsUpdate; }

    // Lifecycle.
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    Engine::Sequence CleanUpLoop();
    void CleanUp();
    const std::string& CachedText(double value, std::int32_t unit, double& cachedValue,
                                  std::int32_t& cachedUnit, std::string& cachedText);

    // The open dialog, and its instance id when it is a scene object (0 otherwise).
    IDialog* _IDialog = nullptr;
    int m_DialogObjectId = 0;

    // Balance text caches; an empty text means nothing is cached yet.
    double _CoinsUpdate = 0.0;
    std::int32_t _CoinsUnit = 0;
    std::string _CoinsText;
    double _CocaUpdate = 0.0;
    std::int32_t _CocaUnit = 0;
    std::string _CocaText;
    std::string m_Builder;

    bool _IsUpdate = false;
    Engine::SequenceHandle m_CleanUpHandle;
    int m_CleanUpCount = 0;
    ApplicationManagerExtension::Installed m_ExtensionFront; // while awake
};
