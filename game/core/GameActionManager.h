#pragma once
// The game-progress operations that several features share: experience and level-up, the
// multiplied-coin reward, and the flying coin, diamond and firework effects. One per scene
// (Singleton). Balance changes follow the game's rule: change the PlayerData field, save it,
// tell whoever shows it.
//
// Experience: at most one level-up per gain, the surplus stays in Exp; nothing changes at the
// highest level. A level-up refreshes the HUD, the experience needed for the new level, and the
// board (line capacity, board size, earning, free cells, in that order).
//
// Flying rewards: up to 10 pieces taken from their pool, scattered around the start, grow in
// one after the other (i * 0.2 / 3 s apart), then fly to the end with a back-in ease; each piece
// that arrives goes back to its pool and bursts into a firework. OnCompleted runs once, when the
// last piece that could be shown arrives -- at once when none could be shown (no pool), so a
// reward paid on arrival is never lost -- and never for a quantity of 0 or less.
#include "engine/core/Delegate.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Singleton.h"
#include "game/core/PoolEnums.h"

#include <cstdint>

namespace Engine {
class Transform;
}

class GameActionManager : public Singleton<GameActionManager> {
public:
    using Completed = Engine::Delegate<void()>;

    // Most pieces a flight shows, whatever the quantity asked.
    static constexpr int kMaxFlyingPieces = 10;

    // Progress.
    void SetExp(int exp);
    void LevelUp();
    // Adds seconds of multiplied coins (at most GameConfig::MaxTimeMultiRewardCoins in all);
    // the start time is recorded when none were running.
    void SetMultiRewardCoins(int time);

    // Effects.
    void InstanceFxCoins(Engine::Vector3 startPosition, Engine::Vector3 endPosition, int quantity,
                         Completed OnCompleted);
    void InstanceFxDiamonds(Engine::Vector3 startPosition, Engine::Vector3 endPosition, int quantity,
                            Completed OnCompleted);
    void InstanceFxFireWork(Engine::Vector3 position);

private:
    struct Flight {
        PoolEnums::PoolId pool;
        float growSeconds;  // scale 0 -> 1
        float pauseSeconds; // between growing and flying
        float flySeconds;   // to the end position
        std::int32_t sound; // played on every arrival
        bool isCoins;       // coins complete before their sound, diamonds after
    };
    static const Flight kCoinsFlight;
    static const Flight kDiamondsFlight;

    void InstanceFx(const Flight& flight, Engine::Vector3 startPosition, Engine::Vector3 endPosition,
                    int quantity, Completed OnCompleted);
    // Starts one piece; OnCompleted is empty for every piece but the last.
    void Launch(const Flight& flight, Engine::Transform& piece, int index, Engine::Vector3 endPosition,
                Completed OnCompleted);
    void Arrive(const Flight& flight, Engine::Transform& piece, const Completed& OnCompleted);
};
