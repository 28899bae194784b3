// The board's animations. Each first finishes whatever still runs on the same objects (with
// its completion), so that an effect never starts from a half-finished one. Every board tween is
// linked to the board: when the board goes, its pending completions go with it.
#include "game/board/GameManager.h"

#include "engine/anim/TimedSystems.h"
#include "game/core/PoolExtension.h"
#include "game/core/GameActionManager.h"
#include "game/core/SoundManagerExtension.h"
#include "game/board/NodeComponent.h"

namespace {
// An item set down starts at 1.3 times its size and settles to 1.0 in FxPutNode.
constexpr float kPutNodeScale = 1.3f;
// Sideways reach of each merging item from the meeting point: around x = 2 the first swings out to
// 1 and the second to 3, then both come back to 2.
constexpr float kMergeSpread = 1.0f;
} // namespace

void GameManager::FxMoveNode(Engine::Vector3 position, NodeComponent* item, Done done) {
    if (item == nullptr) {
        // Without an item the completion still runs, at once, because callers hang their own state
        // on it: DropReturn, for one, turns _IsReady back on there.
        if (done)
            done();
        return;
    }
    Engine::Transform& body = *item->transform();
    Engine::TweenManager& tweens = Engine::Tweens();
    tweens.Complete(&body);
    tweens.Move(body, position, kMoveNodeSeconds)->SetLink(this)->OnComplete(std::move(done));
}

void GameManager::FxPutNode(NodeComponent* item, Done done) {
    // Unlike FxMoveNode, a null item here ends the call without running done, so a caller must not
    // wait on it in that case. FxAppear and FxDeAppear do the same.
    if (item == nullptr)
        return;
    Engine::Transform& body = *item->transform();
    Engine::TweenManager& tweens = Engine::Tweens();
    // This has to come before the scale is set below: finishing an older scale tween afterwards
    // would overwrite the enlarged start.
    tweens.Complete(&body);
    body.SetLocalScale({kPutNodeScale, kPutNodeScale, kPutNodeScale});
    tweens.Scale(body, 1.0f, kPutNodeSeconds)
        ->SetEase(Engine::Ease::OutBack)
        ->SetLink(this)
        ->OnComplete(std::move(done));
}

void GameManager::FxAppear(Engine::Transform* item, Done done) {
    if (item == nullptr)
        return;
    Engine::TweenManager& tweens = Engine::Tweens();
    tweens.Complete(item);
    item->SetLocalScale(Engine::Vector3::zero());
    tweens.Scale(*item, 1.0f, kAppearSeconds)
        ->SetEase(Engine::Ease::OutBack)
        ->SetLink(this)
        ->OnComplete(std::move(done));
}

// Relies on m_UsableBefore, which InstanceBase fills just before it grows the board, so
// InstanceBase has to run first for the new cells to be told from the old.
void GameManager::CelebrateLevelUp() {
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::LuckyRewardAppear);
    const std::int32_t columns = GetColumn();
    // With four columns the fireworks go off at cells (0, 0) and (3, 0) and at the start line.
    for (const Engine::Vector3 at :
         {GetPositionWithIndex(0, 0), GetPositionWithIndex(columns - 1, 0), GetPositionStartLine()}) {
        Engine::Transform* firework = PoolExtension::GetPool(PoolEnums::PoolId::FxExplose_Firework, false);
        // An empty pool only cuts the fireworks short; the new cells below still grow in.
        if (firework == nullptr)
            break;
        firework->SetPosition(at);
        firework->gameObject()->SetActive(true);
    }
    Engine::TweenManager& tweens = Engine::Tweens();
    int order = 0;
    m_Board.ForEachUsableCell([&](std::int32_t x, std::int32_t y) {
        const std::size_t index = m_Board.CellIndex(x, y);
        NodeComponent* cell = GetGridNode(x, y);
        // Cells that were already usable keep their size. An index past the end of m_UsableBefore
        // counts as new, so with an empty snapshot every usable cell grows in.
        if (cell == nullptr || (index < m_UsableBefore.size() && m_UsableBefore[index] != 0))
            return;
        Engine::Transform& body = *cell->transform();
        tweens.Complete(&body);
        body.SetLocalScale(Engine::Vector3::zero());
        tweens.Scale(body, 1.0f, kGrowInSeconds)
            ->SetEase(Engine::Ease::OutBack)
            ->SetDelay(kGrowInStagger * static_cast<float>(order++))
            ->SetLink(this);
    });
}

// The item is left at scale zero and is neither deactivated nor pooled here; whatever should
// follow belongs in done.
void GameManager::FxDeAppear(Engine::Transform* item, Done done) {
    if (item == nullptr)
        return;
    Engine::TweenManager& tweens = Engine::Tweens();
    tweens.Complete(item);
    tweens.Scale(*item, 0.0f, kAppearSeconds)
        ->SetEase(Engine::Ease::InBack)
        ->SetLink(this)
        ->OnComplete(std::move(done));
}

void GameManager::FxMergeTwo(Engine::Vector3 position, NodeComponent* first, NodeComponent* second,
                             Done done) {
    if (first == nullptr || second == nullptr) {
        if (done)
            done();
        return;
    }
    Engine::Transform& a = *first->transform();
    Engine::Transform& b = *second->transform();
    Engine::TweenManager& tweens = Engine::Tweens();
    // Both are finished before either is placed, since completing an older move puts its object at
    // that move's end point.
    tweens.Complete(&a);
    tweens.Complete(&b);
    a.SetPosition(position);
    b.SetPosition(position);
    // The way back starts when the way out ends: a delayed move reads its start then.
    tweens.MoveX(a, position.x - kMergeSpread, kMergeHalfSeconds)->SetLink(this);
    tweens.MoveX(b, position.x + kMergeSpread, kMergeHalfSeconds)->SetLink(this);
    tweens.MoveX(a, position.x, kMergeHalfSeconds)->SetDelay(kMergeHalfSeconds)->SetLink(this);
    // Only this last of the four tweens carries done, so it runs once, after both halves, 2 *
    // kMergeHalfSeconds from the start.
    tweens.MoveX(b, position.x, kMergeHalfSeconds)
        ->SetDelay(kMergeHalfSeconds)
        ->SetLink(this)
        ->OnComplete(std::move(done));
}

void GameManager::FxStarsExp(Engine::Vector3 from, Engine::Vector3 to, Done done) {
    Engine::Transform* star = PoolExtension::GetPool(PoolEnums::PoolId::FxStarExp, true);
    if (star == nullptr) {
        // With no star in the pool, done still runs, so the experience OnMergeCompleted hangs on
        // it is not lost; only the flight and its closing firework are skipped.
        if (done)
            done();
        return;
    }
    Engine::TweenManager& tweens = Engine::Tweens();
    tweens.Complete(star);
    star->SetPosition(from);
    // On arrival the caller's completion comes first, then the star goes back to its pool, and the
    // firework is set off at the target. The target is captured by value because the call has long
    // returned by then.
    tweens.Move(*star, to, kStarSeconds)->SetLink(this)->OnComplete([star, to, done = std::move(done)] {
        if (done)
            done();
        PoolExtension::SetPool(PoolEnums::PoolId::FxStarExp, star);
        if (GameActionManager* actions = GameActionManager::InstanceLookup())
            actions->InstanceFxFireWork(to);
    });
}

void GameManager::FXSunshine(Engine::Vector3 position) {
    if (Engine::Transform* shine = PoolExtension::GetPool(PoolEnums::PoolId::FxSunshine, true))
        shine->SetPosition(position);
}
