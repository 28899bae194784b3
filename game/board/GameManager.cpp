/*
 * Builds the board at scene start, ties it to the earnings keeper and the progress code, and
 * unties it at the end. Start restores the saved items and racers before it opens the board to
 * outside calls through GameManagerExtension. In each frame Update handles the finger and
 * LateUpdate moves the lifted item, with m_InputState passing the request between them. OnDestroy
 * takes back the registrations made in Start.
 */
#include "game/board/GameManager.h"

#include "game/core/AudioEnums.h"
#include "game/core/ActionManagerExtension.h"
#include "engine/log/Debug.h"
#include "game/core/SoundManagerExtension.h"
#include "game/core/TutorialManagerExtension.h"
#include "ads/AdManagerExtension.h"
#include "game/core/GameManagerExtension.h"
#include "game/core/PlayerData.h"
#include "game/board/EarningManager.h"
#include "game/core/GameManagerExtension.h"
#include "game/core/PlayerData.h"

void GameManager::Awake() {
    m_CountText.reserve(16);
    // Kept as a member so that OnDestroy removes the same listener that Start registered.
    HandleStateInteractGameDelegate = {this, &GameManager::HandleStateInteractGame};
}

void GameManager::Start() {
    _MainCamera = Engine::Camera::main();
    _PositionLine = _TransformLine != nullptr ? _TransformLine->position() : Engine::Vector3{};
    _PositionEndLine = _TransformEndLine != nullptr ? _TransformEndLine->position() : Engine::Vector3{};
    _IsReady = true;
    _IsTouchReady = true;
    _IsInteractGame = true;

    // The order matters: the cells exist before the level sizes the board, the free list needs
    // that size, and the save then fills the cells. Offline earnings follow LoadBaseMoving because
    // they use the rate of the racers it restores.
    InitNodes();
    InitGrids();
    InstanceBase();
    InitFreeList();
    InitBaseActive();
    LoadBase();
    LoadBaseMoving();
    LoadRevenueOffline();
    m_Started = true;
    if (EarningManager* earnings = EarningManager::InstanceLookup()) {
        m_Earnings = earnings;
        earnings->LapPaid.Add({this, &GameManager::OnLapPaid});
    }

    // Progress code (level-ups, flying coins) reaches the board through its front from now on.
    m_ExtensionFront = GameManagerExtension::Install({{this, &GameManager::ShakeCoins},
                                                      {this, &GameManager::InstanceBaseActive},
                                                      {this, &GameManager::InstanceBase},
                                                      {this, &GameManager::UpdateBaseActiveForEarning},
                                                      {this, &GameManager::UpdateFreeList},
                                                      {this, &GameManager::CelebrateLevelUp}});

    LoadBackgroundMusic();
    ActionManagerExtension::RegisterActionEvent<ActionEnums::ActionID::SetStateInteractGame>(
        this, HandleStateInteractGameDelegate);
    if (TutorialManagerExtension::IsTutorialCompleted(this, TutorialEnums::TutorialId::HowToPlayGame)) {
        AdManagerExtension::ExecuteBanner(this);
    } else {
        AdManagerExtension::DisableBanner(this);
        TutorialManagerExtension::ExecuteTutorial(this, TutorialEnums::TutorialId::HowToPlayGame);
    }
}

void GameManager::Update() {
    UpdateTouch();
}

void GameManager::LateUpdate() {
    // While _IsReady is false a pending move is left waiting; once made, the state falls back to
    // Dragging, so the item stays put until another move is requested.
    if (_IsReady && m_InputState == InputState::DragPending && _TransformInDrag != nullptr) {
        // The offset keeps the grip: a finger at x 2 with an offset of 0.3 puts the item at 1.7.
        _SetPosition = _DragPosition - _OffsetPosition;
        _TransformInDrag->SetPosition(_SetPosition);
        m_InputState = InputState::Dragging;
    }
}

void GameManager::OnDestroy() {
    // The keeper may be destroyed before the board; the weak reference then gives null and there
    // is nothing to remove.
    if (EarningManager* earnings = m_Earnings.Get())
        earnings->LapPaid.Remove({this, &GameManager::OnLapPaid});
    // The front stops answering as the board goes, not when its memory is freed at frame end.
    m_ExtensionFront.Reset();
    ActionManagerExtension::RemoveActionEvent<ActionEnums::ActionID::SetStateInteractGame>(
        this, HandleStateInteractGameDelegate);
    PlayerData::SaveTotalTimeMultiRewardCoins();
}

void GameManager::OnApplicationPause(bool paused) {
    // Acts on the return to the game, not on leaving it.
    if (!paused)
        AdManagerExtension::ExecuteBanner(this);
}

void GameManager::LoadBackgroundMusic() {
    SoundManagerExtension::PlayAudioMusic(this, AudioEnums::MusicId::Background, true, true);
}

void GameManager::HandleStateInteractGame(bool state) {
    OnInteractGame(state);
}
