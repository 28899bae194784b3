/*
 * Carries a box from its fall into a cell to the moment its item replaces it. SetPosition clears
 * IsReady and starts a tween whose completion sets it; TouchBusy passes the tap to UnBox, which
 * acts only while that flag is set. UnBox asks the board to fill the cell first and gives the box
 * back to its pool only once the cell holds something else.
 */
#include "game/board/BoxBehaviour.h"

#include "engine/anim/TimedSystems.h"
#include "engine/scene/GameObject.h"
#include "game/core/AudioEnums.h"
#include "game/core/PoolExtension.h"
#include "game/core/SoundManagerExtension.h"
#include "game/board/BoardLinks.h"
#include "game/core/BoxData.h"
#include "game/board/GameManager.h"
#include "game/core/SpriteView.h"

NodeComponent* BoxBehaviour::TouchBusy() {
    UnBox();
    return this;
}

NodeComponent* BoxBehaviour::SetPosition(Engine::Vector3 position) {
    Engine::Transform* body = transform();
    if (body == nullptr)
        return this;
    // An earlier landing is finished first, so that its completion cannot mark this one ready.
    Engine::TweenManager& tweens = Engine::Tweens();
    tweens.Complete(body);
    IsReady = false;
    // With kDropHeight at 3, a cell at y 1 starts the fall at y 4; z is forced to 0.
    body->SetPosition({position.x, position.y + kDropHeight, 0.0f});
    tweens.MoveY(*body, position.y, kLandSeconds)
        ->SetEase(Engine::Ease::OutBack)
        ->SetLink(this)
        ->OnComplete([this] {
            IsReady = true;
            SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::BoxAppear);
        });
    return this;
}

void BoxBehaviour::SetIcon(BoxEnums::BoxId id) {
    if (_SpriteBox == nullptr)
        return;
    const std::string* icon = _BoxData != nullptr ? _BoxData->GetIcon(id) : nullptr;
    _SpriteBox->SetSpriteName(icon != nullptr ? std::string_view(*icon) : std::string_view{});
}

void BoxBehaviour::UnBox() {
    if (!IsReady)
        return;
    GameManager* board = GameManager::InstanceLookup();
    if (board == nullptr || _ItemNodeData == nullptr)
        return;
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::BoxOpen);
    // Copied so that the check after SetBaseItemGrid asks about the same cell the item was meant
    // for.
    const std::int32_t xColumn = _XColumn;
    const std::int32_t yRow = _YRow;
    board->SetBaseItemGrid(_ItemNodeData, xColumn, yRow);
    if (board->GetNodeInGrid(xColumn, yRow) == this)
        return; // no item could be made: the box keeps the cell, closed
    IsReady = false;
    // Place and level are read before SetPool, since a pooled box may no longer stand in its cell.
    const Engine::Vector3 at = GetPosition();
    const std::int32_t level = _ItemNodeData->Level;
    PoolExtension::SetPool(_PoolId, transform());
    if (Engine::Transform* firework = PoolExtension::GetPool(PoolEnums::PoolId::FxExplose_Firework, false)) {
        firework->SetPosition(at);
        firework->gameObject()->SetActive(true);
    }
    BoardLinks::PostMissionEvent(this, MissionEnums::MissionId::OwnItem, level);
}

void BoxBehaviour::OnCloned(const Engine::CloneMap& map) {
    // The copied pointer still names the template's picture; without the mapping, SetIcon on a
    // clone would change the template. A clone also starts unready, even when copied from a landed
    // box.
    _SpriteBox = map.MapComponent(_SpriteBox);
    IsReady = false;
}
