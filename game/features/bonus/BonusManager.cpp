/*
 * Runs a timed offer: a car appears after a wait, drives a loop, and a tap on it opens a panel
 * whose reward is paid for watching an advertisement. Start begins the wait, and AppearBonus ends
 * it by setting IsEnableBonusReward. Update then turns a press and release on the car into
 * PostPositionBonusReward, which opens the panel. WatchAdsForReward leads to OnWatchAdsCompleted,
 * which pays by _BonusId, saves the moment and starts the next wait from it.
 */
#include "game/features/bonus/BonusManager.h"

#include "ads/AdManagerExtension.h"
#include "engine/anim/TimedSystems.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/WeakRef.h"
#include "engine/sequence/SequenceScheduler.h"
#include "game/services/ApplicationManager.h"
#include "game/features/bonus/UIBonusManager.h"
#include "game/hud/UIGameManager.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/MissionManagerExtension.h"
#include "game/core/GameActionManager.h"
#include "game/core/GameConfig.h"
#include "game/board/GameManager.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"
#include "game/core/Wallet.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>
#include "game/core/BonusManagerExtension.h"

namespace {

// The bonus front answers through the scene's bonus controller, looked up as the front always
// found it (the known one, else the first active one of the loaded scenes).
class BonusManagerLookup final : public IBonusService {
public:
    // The controller is looked up on each call, so the front holds no pointer to one that may be
    // gone; without a controller the position is dropped.
    void PostPositionBonusReward(Engine::Vector3 position) override {
        if (BonusManager* bonus = BonusManager::InstanceLookup())
            bonus->PostPositionBonusReward(position);
    }
};

// Function statics make the install happen once, however many controllers are built. The lookup is
// declared before the token so that it is destroyed after it.
void InstallFronts() {
    static BonusManagerLookup lookup;
    static const BonusFront::Token token = BonusFront::Install(lookup);
}

} // namespace

BonusManager::BonusManager() {
    InstallFronts();
}

// Running state is left at its defaults, so a copy does not share the original's sequence,
// listener, drawn kind or open panel. A new scene field must be added to this list by hand, or
// copies lose it.
BonusManager::BonusManager(const BonusManager& other)
    : Singleton<BonusManager>(other), IDialog(other), _UiBonusManager(other._UiBonusManager),
      _BonusData(other._BonusData), _TransformBonus(other._TransformBonus),
      _TransformRoute(other._TransformRoute), _TransformCarPicture(other._TransformCarPicture),
      _WidthBonusCar(other._WidthBonusCar), _HeightBonusCar(other._HeightBonusCar), _Route(other._Route),
      _RouteLapSeconds(other._RouteLapSeconds), _HubDiamondsPosition(other._HubDiamondsPosition) {}

// ---- The car ------------------------------------------------------------------------------------

void BonusManager::RefreshAppearBonusReward() {
    // The old run is stopped first; otherwise two runs would hide and show the same car at
    // different moments.
    Engine::StopSequence(_HandleAppearBonus);
    m_AppearWait = SecondsToWait();
    _HandleAppearBonus = Engine::StartSequence(this, AppearBonus(m_AppearWait));
}

// The wait is what remains of the period since the saved moment. With a period of 120 s, 45 s
// elapsed leaves 75 s; 500 s elapsed gives -380, raised to 0; a moment one hour ahead gives 3720,
// cut to 120.
double BonusManager::SecondsToWait() const {
    const double period = GameConfig::MaxTimeWaitingAppearBonus;
    Helper::TimePoint last;
    if (!Helper::TryParseTime(PlayerData::_LastTimeAppearBonusReward, last)) {
        Engine::Debug::LogWarning("BonusManager: the last bonus time \"" +
                                  PlayerData::_LastTimeAppearBonusReward +
                                  "\" is not a time; the car comes at once");
        return 0.0;
    }
    const double elapsed = std::chrono::duration<double>(Helper::GetUtcTime() - last).count();
    // A moment in the future (the clock was set back) must not hold the car back for longer
    // than one full wait.
    return std::clamp(period - elapsed, 0.0, period);
}

Engine::Sequence BonusManager::AppearBonus(double wait) {
    // Cleared before the shrink starts, so a car on its way out cannot be tapped.
    IsEnableBonusReward = false;
    Engine::TweenManager& tweens = Engine::Tweens();
    if (_TransformBonus != nullptr) {
        // A grow still running would otherwise pull the same scale against the shrink.
        tweens.Kill(_TransformBonus);
        tweens.Scale(*_TransformBonus, 0.0f, kHideSeconds)->SetEase(Engine::Ease::InBack)->SetLink(this);
    }
    // Lasts as long as the shrink, so the object is not switched off before the animation has
    // played.
    co_await Engine::Wait(kHideSeconds);
    if (_TransformBonus != nullptr)
        _TransformBonus->gameObject()->SetActive(false);
    co_await Engine::Wait(wait);
    if (_TransformBonus != nullptr) {
        _TransformBonus->gameObject()->SetActive(true);
        Engine::TweenManager& now = Engine::Tweens();
        // Tweens left on the car are finished before the scale is set, so that none overwrites the
        // zero the grow starts from.
        now.Complete(_TransformBonus);
        _TransformBonus->SetLocalScale(Engine::Vector3::zero());
        // OutBack overshoots, so the car briefly grows past its shown scale and then settles on
        // it.
        now.Scale(*_TransformBonus, kShownScale, kShowSeconds)->SetEase(Engine::Ease::OutBack)->SetLink(this);
    }
    // Set as the grow starts, not when it ends, so the car can be tapped while still growing.
    IsEnableBonusReward = true;
    m_AppearWait = 0.0;
}

bool BonusManager::IsAppearRunning() const {
    return Engine::IsSequenceRunning(_HandleAppearBonus);
}

// The area is centred on the car's current position and ignores z and the car's scale. With the
// default 1.4 x 0.9 and the car at (2, 3), x must lie between 1.3 and 2.7 and y between 2.55 and
// 3.45; without a car nothing is inside.
bool BonusManager::IsInsideBonusCar(Engine::Vector3 position) const {
    if (_TransformBonus == nullptr)
        return false;
    const Engine::Vector3 c = _TransformBonus->position();
    const float halfWidth = _WidthBonusCar / 2.0f;
    const float halfHeight = _HeightBonusCar / 2.0f;
    return c.x - halfWidth < position.x && position.x < c.x + halfWidth && c.y - halfHeight < position.y &&
           position.y < c.y + halfHeight;
}

// Checks only that the car is shown and hit. The conditions on the panel, other dialogs and the
// interface are checked in Update before it calls this.
void BonusManager::PostPositionBonusReward(Engine::Vector3 position) {
    if (!IsEnableBonusReward)
        return;
    if (IsInsideBonusCar(position))
        EnableBonusManager();
}

void BonusManager::StartRoute() {
    // A path needs two points and a lap time above 0; otherwise the car stays where the scene put
    // it.
    if (_TransformRoute == nullptr || _Route.size() < 2 || _RouteLapSeconds <= 0.0f)
        return;
    Engine::PathOptions options;
    options.closed = true;
    // The path moves the route object without turning it; LateUpdate turns only the picture.
    options.orientToPath = false;
    Engine::Tweens()
        .Path(*_TransformRoute, _Route, _RouteLapSeconds, options)
        ->SetEase(Engine::Ease::Linear)
        ->SetLoops(-1)
        ->SetLink(this);
}

// ---- The panel ----------------------------------------------------------------------------------

void BonusManager::EnableBonusManager() {
    if (ApplicationManager* application = ApplicationManager::InstanceLookup())
        application->SetDialog(this);
    EnableHud();
    // None means that no kind was drawn yet. Once drawn, _BonusId is not reset here or on closing,
    // which keeps the offer the same on reopening.
    if (_BonusId == BonusEnums::BonusId::None)
        RandomBonus();
    if (_UiBonusManager != nullptr) {
        _UiBonusManager->SetIcon(GetIcon());
        _UiBonusManager->SetAmount(AmountText(_BonusId, GetQuantity()));
    }
}

// 90 seconds of coins give "1:30" and 65 give "1:05", the seconds padded to two digits. Minutes
// are not split into hours, so 3600 gives "60:00".
std::string BonusManager::AmountText(BonusEnums::BonusId id, std::int32_t quantity) {
    if (quantity < 1)
        return {};
    switch (id) {
    case BonusEnums::BonusId::X5RewardCoins:
        return fmt::format("{}:{:02d}", quantity / 60, quantity % 60);
    case BonusEnums::BonusId::RandomBox:
    case BonusEnums::BonusId::FreeDiamonds:
        return fmt::format("\u00D7{}", quantity);
    default:
        return {};
    }
}

void BonusManager::DisableBonusManager() {
    if (ApplicationManager* application = ApplicationManager::InstanceLookup())
        application->UnSetDialog(this);
    DisableHud();
}

// Undone step by step by DisableHud, so a change to one needs its counterpart in the other.
// IsEnable is set here rather than in EnableBonusManager, so it also holds when the panel is shown
// through IDialog.
void BonusManager::EnableHud() {
    if (_UiBonusManager != nullptr)
        _UiBonusManager->EnableHud();
    if (GameManager* board = GameManager::InstanceLookup())
        board->DisableTouch();
    if (UIGameManager* hud = UIGameManager::InstanceLookup())
        hud->EnableHubCoins();
    IsEnable = true;
}

void BonusManager::DisableHud() {
    if (_UiBonusManager != nullptr)
        _UiBonusManager->Close();
    if (GameManager* board = GameManager::InstanceLookup())
        board->EnableTouch();
    if (UIGameManager* hud = UIGameManager::InstanceLookup())
        hud->EnableHubLevel();
    IsEnable = false;
}

// Replaces the current offer; without bonus data it becomes None, which shows no picture and no
// amount.
void BonusManager::RandomBonus() {
    _BonusId = _BonusData != nullptr ? _BonusData->GetRandomBonus() : BonusEnums::BonusId::None;
}

// ---- The reward ---------------------------------------------------------------------------------

void BonusManager::WatchAdsForReward() {
    ApplicationManager* application = ApplicationManager::InstanceLookup();
    if (_BonusId == BonusEnums::BonusId::RandomBox) {
        const GameManager* board = GameManager::InstanceLookup();
        // Checked before the advertisement, so the player does not watch one for a box that has no
        // cell. A missing board counts as a full one.
        if (board == nullptr || !board->IsFreeIndexGrid()) {
            if (application != nullptr)
                application->AlertNoMorePark();
            return;
        }
    }
    if (AdManagerExtension::IsRewardVideoAvailable(this)) {
        // The reward may arrive after the scene is gone; it then pays nothing.
        AdManagerExtension::ExecuteRewardAds(this, [self = Engine::WeakRef<BonusManager>(this)] {
            if (BonusManager* bonus = self.Get())
                bonus->OnWatchAdsCompleted();
        });
    } else if (application != nullptr) {
        // Both refusals leave the panel open and the offer unchanged, so the player can try again.
        application->AlertNoAdsAvailable();
    }
}

void BonusManager::OnWatchAdsCompleted() {
    // The kind is read when the reward arrives, not when the advertisement was requested.
    switch (_BonusId) {
    case BonusEnums::BonusId::X5RewardCoins:
        OnGetX5RewardCoins();
        break;
    case BonusEnums::BonusId::RandomBox:
        OnGetBox();
        break;
    case BonusEnums::BonusId::FreeDiamonds:
        OnGetDiamonds();
        break;
    case BonusEnums::BonusId::None:
        break;
    }
    // The moment must be stored before RefreshAppearBonusReward, because SecondsToWait reads it.
    // In the other order the wait would be counted from the previous bonus and the car could
    // return at once.
    PlayerData::_LastTimeAppearBonusReward = Helper::GetUtcTimeString();
    PlayerData::SaveLastTimeAppearBonusReward();
    RefreshAppearBonusReward();
    // A reward that arrives while the panel is not open must not close whatever dialog is.
    if (IsEnable)
        DisableBonusManager();
    MissionManagerExtension::PostMissionEvent(this, MissionEnums::MissionId::GetBonus);
}

void BonusManager::OnGetX5RewardCoins() {
    if (GameActionManager* actions = GameActionManager::InstanceLookup())
        actions->SetMultiRewardCoins(GetQuantity());
}

void BonusManager::OnGetBox() {
    // Each pass asks the board for one reward, so a quantity of 3 makes three calls and 0 makes
    // none.
    const std::int32_t quantity = GetQuantity();
    for (std::int32_t i = 0; i < quantity; ++i)
        if (GameManager* board = GameManager::InstanceLookup())
            board->SetRandomReward();
}

void BonusManager::OnGetDiamonds() {
    const std::int32_t quantity = GetQuantity();
    GameActionManager* actions = GameActionManager::InstanceLookup();
    if (actions == nullptr) {
        // Nothing flies; the balance is shown at once.
        Wallet::AddDiamonds(quantity);
        return;
    }
    // Saved now, shown when the diamonds reach their counter.
    Wallet::AddDiamonds(quantity, Wallet::Announce::Later);
    const UIGameManager* hud = UIGameManager::InstanceLookup();
    const Engine::Vector3 target = hud != nullptr ? hud->GetPositionHubDiamonds() : _HubDiamondsPosition;
    // The callback captures nothing, so it can still announce the balance if this controller is
    // destroyed while the diamonds fly.
    actions->InstanceFxDiamonds(Engine::Vector3{}, target, quantity,
                                [] { Wallet::AnnounceChange(CurrencyEnums::CurrencyId::Diamonds); });
}

// Without bonus data the quantity is 0, which AmountText turns into an empty text.
std::int32_t BonusManager::GetQuantity() const {
    return _BonusData != nullptr ? _BonusData->GetQuantity(_BonusId) : 0;
}

// The view points into the bonus data's own string; copy it if it must outlast that data.
std::string_view BonusManager::GetIcon() const {
    const std::string* icon = _BonusData != nullptr ? _BonusData->GetIcon(_BonusId) : nullptr;
    return icon != nullptr ? std::string_view(*icon) : std::string_view{};
}

// ---- Game actions -------------------------------------------------------------------------------

void BonusManager::RegisterAction() {
    // Adding and removing use the same delegate member, which Awake must have bound before this
    // runs.
    ActionManagerExtension::RegisterActionEvent<ActionEnums::ActionID::SetStateInteractUI>(
        this, HandleStateInteractUIDelegate);
}

void BonusManager::UnRegisterAction() {
    ActionManagerExtension::RemoveActionEvent<ActionEnums::ActionID::SetStateInteractUI>(
        this, HandleStateInteractUIDelegate);
}

void BonusManager::HandleStateInteractUI(bool state) {
    OnInteractUI(state);
}

// ---- Life cycle ---------------------------------------------------------------------------------

void BonusManager::Awake() {
    HandleStateInteractUIDelegate = {this, &BonusManager::HandleStateInteractUI};
    RegisterAction();
    // The interface counts as usable until a SetStateInteractUI action says otherwise.
    IsReady = true;
}

void BonusManager::Start() {
    // Every object of the scene is awake now, the panel included.
    if (_UiBonusManager == nullptr)
        _UiBonusManager = Engine::SceneManager::FindObjectOfType<UIBonusManager>(true);
    if (_UiBonusManager != nullptr)
        _UiBonusManager->Init();
    // Comes after the panel's Init because a saved moment long past leaves almost no wait before
    // the car can be tapped.
    RefreshAppearBonusReward();
    StartRoute();
}

void BonusManager::Update() {
    const bool pressed = Engine::Input::GetMouseButtonDown(0);
    const bool released = Engine::Input::GetMouseButtonUp(0);
    if (!pressed && !released)
        return;
    const GameManager* board = GameManager::InstanceLookup();
    Engine::Vector3 touch{};
    // The board's own conversion is preferred; without a board the main camera converts the
    // pointer, and without either the touch stays at the zero point.
    if (board != nullptr) {
        touch = board->ConvertScreenTouchToPosition();
    } else if (const Engine::Camera* camera = Engine::Camera::main()) {
        touch = camera->ScreenToWorldPoint(Engine::Input::mousePosition());
    }
    // Recorded before the release is handled, so a press and release that arrive in the same frame
    // still make a tap.
    if (pressed)
        m_PressOnCar = IsInsideBonusCar(touch);
    if (!released)
        return;
    // Copied and cleared before the other conditions, so a press counts for one release at most,
    // even when a dialog blocks it.
    const bool pressOnCar = m_PressOnCar;
    m_PressOnCar = false;
    const ApplicationManager* application = ApplicationManager::InstanceLookup();
    const bool isDialogEnable = application != nullptr && application->IsDialogEnable;
    // PostPositionBonusReward tests the release point against the car's position now, so a tap
    // also fails if the car has driven out from under the pointer.
    if (IsEnableBonusReward && !IsEnable && IsReady && !isDialogEnable && pressOnCar)
        PostPositionBonusReward(touch);
}

void BonusManager::LateUpdate() {
    if (_TransformRoute == nullptr || _TransformCarPicture == nullptr)
        return;
    // The heading comes from the route object's movement since the last frame, so it follows
    // whatever moves that object.
    const Engine::Vector3 at = _TransformRoute->position();
    const float dx = at.x - m_LastRoutePosition.x;
    const float dy = at.y - m_LastRoutePosition.y;
    m_LastRoutePosition = at;
    // Compares squared lengths: steps under 0.0001 units give no usable direction, so the picture
    // keeps its last angle. For longer steps, moving right gives 0 - 90 = -90 degrees, up gives 90
    // - 90 = 0 and left gives 180 - 90 = 90.
    if (dx * dx + dy * dy < 1e-8f)
        return;
    // The pictures face up (+y): an angle of 0 drives north.
    _TransformCarPicture->SetAngle(std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float> - 90.0f);
}

// The listener and the sequence both refer to this object, so both must end with it.
void BonusManager::OnDestroy() {
    UnRegisterAction();
    Engine::StopSequence(_HandleAppearBonus);
}

// Time spent away counts towards the wait, since it is worked out again from the saved moment: 50
// s before the pause and 40 s away leave 30 of 120.
void BonusManager::OnApplicationPause(bool paused) {
    if (!paused)
        RefreshAppearBonusReward();
}

// The copied pointers still lead to the original's objects; mapping them makes the clone drive its
// own car and panel. _BonusData is left as it is, so both read the same data.
void BonusManager::OnCloned(const Engine::CloneMap& map) {
    _TransformBonus = map.Map(_TransformBonus);
    _TransformRoute = map.Map(_TransformRoute);
    _TransformCarPicture = map.Map(_TransformCarPicture);
    _UiBonusManager = map.MapComponent(_UiBonusManager);
}
