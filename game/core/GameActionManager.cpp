/*
 * Applies experience gains and the timed coin multiplier, and runs the flying reward effects. The
 * progress methods change PlayerData, save it and then inform the HUD, the board or the event
 * listeners. A flying reward goes through InstanceFx, which takes the pieces from their pool, then
 * Launch, which chains two tweens for each piece, and then Arrive, which gives the piece back and
 * sets off a firework. The caller's completion travels with the last piece only.
 */
#include "game/core/GameActionManager.h"

#include "engine/anim/TimedSystems.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "game/core/ApplicationManagerExtension.h"
#include "game/core/PoolExtension.h"
#include "game/core/SoundManagerExtension.h"
#include "game/core/UIGameManagerExtension.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/Contains.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManagerExtension.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"
#include "game/core/EquipmentEnums.h"
#include "game/core/EquipmentManagerExtension.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Sounds of the sound table (AudioEnums::SoundId) played when a piece arrives.
constexpr std::int32_t kSoundDiamonds = 8;
constexpr std::int32_t kSoundCoins = 9;

// Pieces are scattered up to this far around the start, in x and y.
constexpr float kScatter = 2.0f;
// Pieces start growing one after the other, this far apart.
constexpr float kLaunchInterval = 0.2f / 3.0f;

} // namespace

// A coin takes 0.1 + 0.1 + 0.5 = 0.7 s from its own start. The third one (index 2) starts after 2
// * 0.2 / 3 = 0.133 s and so arrives at about 0.83 s.
const GameActionManager::Flight GameActionManager::kCoinsFlight{
    PoolEnums::PoolId::FxItem_Coins, 0.1f, 0.1f, 0.5f, kSoundCoins, true};
// A diamond takes 0.2 + 0.2 + 1.0 = 1.4 s, twice as long as a coin.
const GameActionManager::Flight GameActionManager::kDiamondsFlight{
    PoolEnums::PoolId::FxItem_Diamond, 0.2f, 0.2f, 1.0f, kSoundDiamonds, false};

// With 100 needed, an Exp of 90 and a gain of 250 make 340: one level is gained and 240 stays,
// even though that exceeds 100. The next gain makes the next check.
void GameActionManager::SetExp(int exp) {
    if (PlayerData::Level >= GameConfig::_MaxLevel)
        return;
    PlayerData::Exp += exp;
    // A level without a known threshold (<= 0) never levels up: every gain would otherwise.
    if (Contains::ExpNeedReach > 0 && PlayerData::Exp >= Contains::ExpNeedReach) {
        // Subtracted before LevelUp, which reloads the level's parameters: the surplus has to be
        // measured against the threshold just reached.
        PlayerData::Exp -= Contains::ExpNeedReach;
        LevelUp();
    }
    // Saved after the subtraction, so the stored value is the surplus and not the full sum.
    PlayerData::SaveExp();
    UIGameManagerExtension::UpdateTextExp();
}

// The level is raised and saved first because the steps after it work for the new level. At the
// highest level the number stays the same, but the refreshes still run.
void GameActionManager::LevelUp() {
    PlayerData::Level = std::max(0, std::min(PlayerData::Level + 1, GameConfig::_MaxLevel));
    PlayerData::SaveLevel();
    UIGameManagerExtension::UpdateTextLevel();
    ApplicationManagerExtension::LoadLevelParameter();
    GameManagerExtension::InstanceBaseActive();
    GameManagerExtension::InstanceBase();
    GameManagerExtension::UpdateBaseActiveForEarning();
    GameManagerExtension::UpdateFreeList();
    // A level is a milestone: the board celebrates it, once it has its new size.
    GameManagerExtension::CelebrateLevelUp();
}

void GameActionManager::SetMultiRewardCoins(int time) {
    // The start time is stamped only when no time is left; adding to a running period keeps the
    // earlier stamp and just lengthens the total.
    if (PlayerData::TotalTimeMultiRewardCoins == 0) {
        PlayerData::_LastTimeMultiRewardCoins = Helper::GetUtcTimeString();
        PlayerData::SaveLastTimeMultiRewardCoins();
    }
    // Added in 64 bits so that a large time cannot overflow before the clamp. A negative time
    // shortens the period, down to 0 at the lowest.
    const std::int64_t total = static_cast<std::int64_t>(PlayerData::TotalTimeMultiRewardCoins) + time;
    PlayerData::TotalTimeMultiRewardCoins =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(total, 0, GameConfig::MaxTimeMultiRewardCoins));
    PlayerData::SaveTotalTimeMultiRewardCoins();
    // While time remains this is a full factor, so a percentage of 0.25 gives 1.25; with no time
    // left it is 0, not 1.
    Contains::MultiRewardCoins =
        PlayerData::TotalTimeMultiRewardCoins >= 1
            ? 1.0f + EquipmentManagerExtension::GetPercents(EquipmentEnums::AbilityId::MultiRewardCoins)
            : 0.0f;
    // Posted last, so that a listener reading the total or the multiplier finds the new values.
    ActionManagerExtension::PostActionEvent<ActionEnums::ActionID::RefreshUIEquipments>(
        this, std::string(EquipmentEnums::GetKey(EquipmentEnums::AbilityId::MultiRewardCoins)));
}

void GameActionManager::InstanceFxCoins(Engine::Vector3 startPosition, Engine::Vector3 endPosition,
                                        int quantity, Completed OnCompleted) {
    InstanceFx(kCoinsFlight, startPosition, endPosition, quantity, std::move(OnCompleted));
}

void GameActionManager::InstanceFxDiamonds(Engine::Vector3 startPosition, Engine::Vector3 endPosition,
                                           int quantity, Completed OnCompleted) {
    InstanceFx(kDiamondsFlight, startPosition, endPosition, quantity, std::move(OnCompleted));
}

void GameActionManager::InstanceFxFireWork(Engine::Vector3 position) {
    Engine::Transform* firework = PoolExtension::GetPool(PoolEnums::PoolId::FxExplose_Firework, false);
    if (firework == nullptr)
        return;
    // Placed before it is activated, so that it does not show at the position of its previous use.
    firework->SetPosition(position);
    firework->gameObject()->SetActive(true);
}

void GameActionManager::InstanceFx(const Flight& flight, Engine::Vector3 startPosition,
                                   Engine::Vector3 endPosition, int quantity, Completed OnCompleted) {
    // A quantity of 25 shows 10 pieces, and a negative one becomes 0 and ends here without a
    // completion.
    const int count = std::clamp(quantity, 0, kMaxFlyingPieces);
    if (count == 0)
        return;
    // Taken first, so that the last piece actually shown is known before any flies.
    std::array<Engine::Transform*, kMaxFlyingPieces> pieces{};
    // Index of the last piece the pool really gave. If 5 are wanted and only the first two come,
    // last is 1 and that piece carries the completion; -1 means that none came.
    int last = -1;
    for (int i = 0; i < count; ++i) {
        pieces[static_cast<std::size_t>(i)] = PoolExtension::GetPool(flight.pool, true);
        if (pieces[static_cast<std::size_t>(i)] != nullptr)
            last = i;
    }
    if (last < 0) {
        if (OnCompleted)
            OnCompleted();
        return;
    }
    for (int i = 0; i <= last; ++i) {
        Engine::Transform* piece = pieces[static_cast<std::size_t>(i)];
        if (piece == nullptr)
            continue;
        const float a = Engine::Random::Range(-kScatter, kScatter);
        const float b = Engine::Random::Range(-kScatter, kScatter);
        // The depth is set to 0 whatever the start position holds; only x and y are scattered.
        piece->SetPosition({startPosition.x + a, startPosition.y + b, 0.0f});
        // Scale 0 hides the piece until its delayed growth begins.
        piece->SetLocalScale(Engine::Vector3::zero());
        // Pieces of one flight share their durations and differ only in delay, so the highest
        // index also arrives last.
        Launch(flight, *piece, i, endPosition, i == last ? OnCompleted : Completed{});
    }
}

// The piece is captured by reference, so its transform must exist until the flight ends. Skipped
// pieces keep their index, which leaves a gap in the launch rhythm.
void GameActionManager::Launch(const Flight& flight, Engine::Transform& piece, int index,
                               Engine::Vector3 endPosition, Completed OnCompleted) {
    // Linked to the manager: a flight whose manager is gone ends unseen instead of calling it.
    const Flight* kind = &flight;
    Engine::Tweens()
        .Scale(piece, 1.0f, flight.growSeconds)
        ->SetDelay(static_cast<float>(index) * kLaunchInterval)
        ->SetLink(this)
        ->OnComplete([this, kind, &piece, endPosition, OnCompleted] {
            // The second tween is created only when growth has finished, so its delay is the pause
            // between growing and flying.
            Engine::Tweens()
                .Move(piece, endPosition, kind->flySeconds)
                ->SetDelay(kind->pauseSeconds)
                ->SetEase(Engine::Ease::InBack)
                ->SetLink(this)
                ->OnComplete([this, kind, &piece, OnCompleted] { Arrive(*kind, piece, OnCompleted); });
        });
}

void GameActionManager::Arrive(const Flight& flight, Engine::Transform& piece, const Completed& OnCompleted) {
    // Read before the piece returns to its pool, after which its position may no longer be that of
    // the arrival.
    const Engine::Vector3 position = piece.position();
    PoolExtension::SetPool(flight.pool, &piece);
    InstanceFxFireWork(position);
    if (flight.isCoins) {
        if (OnCompleted)
            OnCompleted();
        GameManagerExtension::ShakeCoins();
        SoundManagerExtension::PlayAudioSound(this, flight.sound);
    } else {
        SoundManagerExtension::PlayAudioSound(this, flight.sound);
        if (OnCompleted)
            OnCompleted();
    }
}
