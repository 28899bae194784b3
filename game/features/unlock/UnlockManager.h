#pragma once
// The new-car announcement, one per game scene (Singleton), and a dialog. The board calls
// UnlockItemLevel(level) and then EnableHud (through UnlockManagerExtension) when a merge makes
// an item of a level never reached before: the dialog shows that car's picture, its name and
// two bars, its speed and its earning (the shop-detail fills, 0 when the level has none). While
// it is open the board ignores touches. Its close button closes it (DisableHud); the share
// button only plays its sound.
#include "engine/scene/Singleton.h"
#include "game/core/IDialog.h"
#include "game/core/UnlockManagerExtension.h"

#include <cstdint>
#include <memory>

class UIUnlockManager;
class ItemNodeGroupData;
class ItemNodeImage;
class ItemShopDetail;

class UnlockManager : public Singleton<UnlockManager>, public IDialog, public IUnlockManager {
public:
    // ---- Scene data ----------------------------------------------------------------------------
    UIUnlockManager* _UiUnlockManager = nullptr;
    const ItemNodeGroupData* _ItemNodeGroup = nullptr;
    const ItemNodeImage* _ItemNodeImages = nullptr;
    const ItemShopDetail* _ItemShopDetail = nullptr;
    std::shared_ptr<const void> _SceneData; // keeps the tables alive

    std::int32_t _Level = 0; // the level announced last

    // IUnlockManager.
    void UnlockItemLevel(std::int32_t item_level) override;
    void EnableHud() override;
    // IDialog.
    void DisableHud() override;
    void Share();

    bool IsEnable() const { return m_IsEnable; }

    void Awake() override;
    void OnDestroy() override;

private:
    UnlockFront::Token m_Front;
    bool m_IsEnable = false;
};
