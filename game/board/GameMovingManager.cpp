/*
 * Runs racers round a closed path as endlessly looping tweens. Awake turns the scene's waypoints
 * into the path and has to come before any registration. Registering and unregistering change the
 * racer list and the handle list together, so one index serves both. A lap tween keeps its
 * duration for life; speed changes act on its time scale, for running laps and newly started ones
 * alike.
 */
#include "game/board/GameMovingManager.h"

#include "engine/anim/TimedSystems.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "game/core/AudioEnums.h"
#include "game/core/SoundManagerExtension.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/Contains.h"
#include "game/board/EarningManager.h"
#include "game/board/GameManager.h"
#include "game/core/Helper.h"
#include "game/board/IMoving.h"
#include "game/core/PlayerData.h"
#include "game/core/Unit.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/Contains.h"
#include "game/core/PlayerData.h"

#include <algorithm>
#include <stdexcept>

namespace {
constexpr float kSwellScale = 1.3f;
constexpr float kSwellSeconds = 0.25f;
} // namespace

void GameMovingManager::Awake() {
    _PositionPath.clear();
    _PositionPath.reserve(_TransformsPathMoving.size());
    // Null waypoints are left out, so indices count only the remaining ones: in a list of A, null,
    // B, index 1 is B. _StartIndexPoint is read against this shortened path.
    for (const Engine::Transform* waypoint : _TransformsPathMoving)
        if (waypoint != nullptr)
            _PositionPath.push_back(waypoint->position());
    Contains::StartIndexPoint = _StartIndexPoint;
    ActionManagerExtension::RegisterActionEvent<ActionEnums::ActionID::SpeedUp>(
        this, &GameMovingManager::HandleSpeedUp);
    // A speed-up with time left from the saved data takes effect at once, so racers registered
    // later start with the right speed and trail.
    OnSpeedUp(PlayerData::TotalTimeSpeedUp > 0);
}

// Removes the handler that Awake registered, so that the event cannot call a destroyed manager.
void GameMovingManager::OnDestroy() {
    ActionManagerExtension::RemoveActionEvent<ActionEnums::ActionID::SpeedUp>(
        this, &GameMovingManager::HandleSpeedUp);
}

// The time is the lap's length at speed factor 1: a 6 second lap takes 4 seconds at 1.5. A racer
// already in the list is turned away, since a second entry would give it two laps.
void GameMovingManager::RegisterMoving(IMoving* racer, const ItemNodeData* definition,
                                       std::int32_t indexPoint, float time) {
    if (racer == nullptr || definition == nullptr || IndexOf(racer) >= 0)
        return;
    Engine::Transform* body = racer->GetTransform();
    if (body == nullptr)
        return;
    if (_PositionPath.empty())
        throw std::logic_error("GameMovingManager: the race path has no waypoints");

    Engine::TweenManager& tweens = Engine::Tweens();
    // A racer back from the pool may still carry the swell of its last run.
    tweens.Kill(body);
    // The matching handle is appended only near the end, so an early return in between would put
    // the two lists out of step.
    _IMovingObject.push_back(racer);
    body->SetPosition(_PositionPath.front());

    Engine::PathOptions options;
    options.closed = true;
    options.resolution = kPathResolution;
    options.orientToPath = true;
    options.forwardAngle = kRacerForwardAngle;
    // The lap callback keeps the definition as a plain pointer, so the item table must outlive the
    // lap.
    Engine::Tween* lap = tweens.Path(*body, _PositionPath, time, options);
    lap->SetLoops(-1, Engine::LoopType::Restart)
        ->SetEase(Engine::Ease::Linear)
        ->SetLink(this)
        ->OnStepComplete([this, definition] { LapCompleted.Invoke(definition); });

    body->SetLocalScale({kSwellScale, kSwellScale, kSwellScale});
    tweens.Scale(*body, 1.0f, kSwellSeconds)->SetEase(Engine::Ease::OutBack);

    // The lap starts frozen and its time scale eases up to the current factor, which is 1.5 when
    // the racer joins during a speed-up.
    lap->SetTimeScale(0.0f);
    tweens.TimeScale(*lap, _Speed, kSpeedChangeSeconds)->SetEase(Engine::Ease::Linear);

    if (indexPoint >= 0) {
        lap->GotoWaypoint(indexPoint, true);
    } else {
        lap->GotoWaypoint(Engine::Random::Range(0, static_cast<int>(_PositionPath.size())), false);
        // The delayed call keeps a handle, not the tween pointer, because the racer may leave
        // during the wait. The lookup then finds nothing and the call does nothing.
        const Engine::TweenHandle handle = lap->Handle();
        tweens
            .DelayedCall(Engine::Random::Range(0.0f, kRestoreMaxDelay),
                         [handle] {
                             if (Engine::Tween* waiting = Engine::Tweens().Get(handle))
                                 waiting->Play();
                         })
            ->SetTarget(body)
            ->SetLink(this);
    }
    _TweenObject.push_back(lap->Handle());
    if (_IsSpeedUp)
        racer->EnableFx();
    else
        racer->DisableFx();
}

void GameMovingManager::UnRegisterMoving(IMoving* racer) {
    const int index = IndexOf(racer);
    if (index < 0)
        return;
    // Only the lap is stopped here. A swell still running on the body is killed when the racer
    // registers again.
    Engine::Tweens().Kill(_TweenObject[static_cast<std::size_t>(index)]);
    _TweenObject.erase(_TweenObject.begin() + index);
    _IMovingObject.erase(_IMovingObject.begin() + index);
    racer->DisableFx();
}

void GameMovingManager::OnSpeedUp(bool on) {
    // Stored first because the loop over the laps below and every later registration read it.
    _Speed = on ? kSpeedUp : kSpeedNormal;
    for (IMoving* racer : _IMovingObject) {
        if (on)
            racer->EnableFx();
        else
            racer->DisableFx();
    }
    _IsSpeedUp = on;
    Engine::TweenManager& tweens = Engine::Tweens();
    // A handle whose tween no longer exists gives null and is skipped.
    for (const Engine::TweenHandle handle : _TweenObject)
        if (Engine::Tween* lap = tweens.Get(handle))
            tweens.TimeScale(*lap, _Speed, kSpeedChangeSeconds)->SetEase(Engine::Ease::Linear);
}

IMoving* GameMovingManager::GetMoving(int index) const {
    return index >= 0 && index < GetMovingCount() ? _IMovingObject[static_cast<std::size_t>(index)] : nullptr;
}

Engine::TweenHandle GameMovingManager::GetTween(int index) const {
    return index >= 0 && index < GetMovingCount() ? _TweenObject[static_cast<std::size_t>(index)]
                                                  : Engine::TweenHandle{};
}

int GameMovingManager::IndexOf(const IMoving* racer) const {
    const auto found = std::find(_IMovingObject.begin(), _IMovingObject.end(), racer);
    return found != _IMovingObject.end() ? static_cast<int>(found - _IMovingObject.begin()) : -1;
}

void GameMovingManager::HandleSpeedUp(bool on) {
    OnSpeedUp(on);
}
