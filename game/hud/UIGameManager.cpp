/*
 * Copies game state into the HUD's widgets and turns its button taps into actions. Awake binds the
 * handlers to this object, Start paints the first values and registers them, and OnDestroy removes
 * them, so the three depend on running in that order. After that, refreshes arrive by game actions
 * or through the lookup object behind the HUD front, and both end in the same UpdateText methods.
 * The touch box has its own loop: a frame tick or a tap lowers the reload, and UpdateFillGetReward
 * derives the button's fill and pulse from it. The position getters turn widgets into board points
 * where flying rewards can land.
 */
#include "game/hud/UIGameManager.h"

#include "engine/anim/TimedSystems.h"
#include "engine/input/Camera.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILayout.h"
#include "game/services/ApplicationLanguage.h"
#include "game/services/ApplicationManager.h"
#include "game/core/AudioEnums.h"
#include "game/core/SoundManagerExtension.h"
#include "game/hud/UILanguageManager.h"
#include "game/core/ActionManagerExtension.h"
#include "game/board/BoardLinks.h"
#include "game/core/Contains.h"
#include "game/board/EarningManager.h"
#include "game/core/GameConfig.h"
#include "game/board/GameManager.h"
#include "game/core/PlayerData.h"
#include "game/core/TextView.h"
#include "game/core/TimeManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include "game/core/UIGameManagerExtension.h"

namespace {

// The HUD front answers through the scene's HUD, looked up as the front always found it (the
// known one, else the first active one of the loaded scenes).
class UIGameManagerLookup final : public IGameHud {
public:
    // The HUD is looked up at each call and no pointer is kept, so this object can outlive a scene
    // and its HUD. With no HUD the call does nothing.
    void UpdateTextExp() override {
        if (UIGameManager* hud = UIGameManager::InstanceLookup())
            hud->UpdateTextExp();
    }
    void UpdateTextLevel() override {
        if (UIGameManager* hud = UIGameManager::InstanceLookup())
            hud->UpdateTextLevel();
    }
    void UpdateTextProfitPerSec() override {
        if (UIGameManager* hud = UIGameManager::InstanceLookup())
            hud->UpdateTextProfitPerSec();
    }
    void EnableHubCoins() override {
        if (UIGameManager* hud = UIGameManager::InstanceLookup())
            hud->EnableHubCoins();
    }
    void EnableHubLevel() override {
        if (UIGameManager* hud = UIGameManager::InstanceLookup())
            hud->EnableHubLevel();
    }
    void UpdateTextCoins(bool IsAnimation) override {
        if (UIGameManager* hud = UIGameManager::InstanceLookup())
            hud->UpdateTextCoins(IsAnimation);
    }
    // The fallback is returned only when there is no HUD at all. A HUD whose widget is missing
    // answers with the empty vector from WorldPointOf instead.
    Engine::Vector3 GetPositionHubCoins(Engine::Vector3 fallback) const override {
        const UIGameManager* hud = UIGameManager::InstanceLookup();
        return hud != nullptr ? hud->GetPositionHubCoins() : fallback;
    }
    Engine::Vector3 GetPositionHubDiamonds(Engine::Vector3 fallback) const override {
        const UIGameManager* hud = UIGameManager::InstanceLookup();
        return hud != nullptr ? hud->GetPositionHubDiamonds() : fallback;
    }
    Engine::Vector3 GetPositionHubCoca(Engine::Vector3 fallback) const override {
        const UIGameManager* hud = UIGameManager::InstanceLookup();
        return hud != nullptr ? hud->GetPositionHubCoca() : fallback;
    }
    Engine::Vector3 GetPositionHubExp(Engine::Vector3 fallback) const override {
        const UIGameManager* hud = UIGameManager::InstanceLookup();
        return hud != nullptr ? hud->GetPositionHubExp() : fallback;
    }
};

// Both objects are function-local statics, so the install happens once, at the first construction,
// and later HUDs pass through without effect. The lookup is declared before the token so that it
// is destroyed after it and the front never outlives the object it points to.
void InstallFronts() {
    static UIGameManagerLookup lookup;
    static const GameHudFront::Token token = GameHudFront::Install(lookup);
}

} // namespace

UIGameManager::UIGameManager() {
    InstallFronts();
}

namespace {

// The centre of a widget (or the position of a world object) as a world point on the board's
// plane, z = 0. Without a camera the canvas is taken as the camera would show it: 100 canvas
// pixels per world unit around the canvas centre.
Engine::Vector3 WorldPointOf(const Engine::GameObject* object) {
    if (object == nullptr)
        return {};
    const auto* rect = object->GetComponent<Engine::RectTransform>();
    // An object without a RectTransform stands in the world already, so its own position is used
    // with only z flattened onto the board.
    if (rect == nullptr) {
        Engine::Vector3 position = object->transform().position();
        position.z = 0.0f;
        return position;
    }
    const Engine::Vector2 point = rect->canvasCenter();
    const Engine::Canvas* canvas = Engine::UILayout::CanvasOf(*object);
    const Engine::Camera* camera = Engine::Camera::main();
    // Worked case for the fallback: a point 250 pixels right of the canvas centre and 100 above it
    // gives (2.5, 1, 0).
    if (canvas == nullptr || camera == nullptr) {
        const Engine::Vector2 size{Engine::Canvas::kReferenceWidth, Engine::Canvas::kReferenceHeight};
        return {(point.x - size.x / 2.0f) / 100.0f, (point.y - size.y / 2.0f) / 100.0f, 0.0f};
    }
    const Engine::Vector2 screen = canvas->CanvasToScreenPoint(point);
    // The distance from the camera to the plane z = 0, for a camera that looks along +z: at z =
    // -10 the depth is 10. With another depth a perspective camera would give a point beside the
    // widget.
    const float depth = -camera->transform()->position().z;
    Engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
    // Removes any rounding remainder, so that the point lies exactly on the board's plane.
    world.z = 0.0f;
    return world;
}

// Compares the object's own flag, not whether its parents are active, so the wanted state is also
// stored under a hidden parent. A missing object is ignored, which lets the callers pass optional
// scene fields directly.
void SetShown(Engine::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown)
        object->SetActive(shown);
}

// Writes a UI text only when it differs, so an unchanged label keeps its rasterised picture.
void Write(Engine::Text* text, const std::string& value) {
    if (text != nullptr && text->text() != value)
        text->SetText(value);
}

} // namespace

// Everything not listed here starts from its default: a full reload, nothing shown yet, nothing
// registered. The delegates must stay out of the list, since those of the source are bound to the
// source object. The copied pointers still name the source's widgets until OnCloned maps them. A
// new scene field has to be added both here and in OnCloned.
UIGameManager::UIGameManager(const UIGameManager& other)
    : Singleton<UIGameManager>(other), _TextDiamonds(other._TextDiamonds), _TextCoca(other._TextCoca),
      _TextLevel(other._TextLevel), _TextCoins(other._TextCoins), _TextProfitPerSec(other._TextProfitPerSec),
      _TextHubCoins(other._TextHubCoins), _TextExp(other._TextExp), _ImageGetReward(other._ImageGetReward),
      _ImageLevelBar(other._ImageLevelBar), _TransformHubCoin(other._TransformHubCoin),
      _TransformHubLevel(other._TransformHubLevel), _TransformHubDiamonds(other._TransformHubDiamonds),
      _TransformHubCoca(other._TransformHubCoca), _TransformTouchBox(other._TransformTouchBox),
      _FxMissionAura(other._FxMissionAura), _FxTouchBoxReady(other._FxTouchBoxReady) {}

// Moves each scene reference over to the cloned hierarchy; without this the clone would write into
// the widgets of its source. Components go through MapComponent and game objects through Map.
void UIGameManager::OnCloned(const Engine::CloneMap& map) {
    _TextDiamonds = map.MapComponent(_TextDiamonds);
    _TextCoca = map.MapComponent(_TextCoca);
    _TextLevel = map.MapComponent(_TextLevel);
    _TextCoins = map.MapComponent(_TextCoins);
    _TextProfitPerSec = map.MapComponent(_TextProfitPerSec);
    _TextHubCoins = map.MapComponent(_TextHubCoins);
    _TextExp = map.MapComponent(_TextExp);
    _ImageGetReward = map.MapComponent(_ImageGetReward);
    _ImageLevelBar = map.MapComponent(_ImageLevelBar);
    _TransformHubCoin = map.Map(_TransformHubCoin);
    _TransformHubLevel = map.Map(_TransformHubLevel);
    _TransformHubDiamonds = map.Map(_TransformHubDiamonds);
    _TransformHubCoca = map.Map(_TransformHubCoca);
    _TransformTouchBox = map.Map(_TransformTouchBox);
    _FxMissionAura = map.Map(_FxMissionAura);
    _FxTouchBoxReady = map.Map(_FxTouchBoxReady);
}

// --- Lifecycle -----------------------------------------------------------------------------------

void UIGameManager::Awake() {
    // Enough for the longest number text: two 32-bit values with a slash take at most 23
    // characters. The earning text may be longer, and then the string simply grows.
    m_Builder.reserve(32);
    // The delegates are stored as members because the same objects are needed again for removal.
    // They have to be bound before Start hands them out.
    m_TimeUpdate = Engine::Delegate<void()>(this, &UIGameManager::OnUpdateTime);
    m_OnRefreshUICoins = {this, &UIGameManager::OnRefreshUICoins};
    m_OnRefreshUICoca = {this, &UIGameManager::OnRefreshUICoca};
    m_OnRefreshUIDiamonds = {this, &UIGameManager::OnRefreshUIDiamonds};
    m_OnSetStateInteractUI = {this, &UIGameManager::OnSetStateInteractUI};
    m_OnRefreshLanguage = {this, &UIGameManager::OnRefreshLanguage};
    m_OnRefreshUICompleteMission = {this, &UIGameManager::OnRefreshUICompleteMission};
}

void UIGameManager::Start() {
    // The first box is not free: the reload starts full, so it takes 8 seconds, 8 taps or a mix of
    // both before a tap can drop one.
    _MaxTimeGetReward = DefaultTimeGetReward;
    _CurrentProcessTimeGetReward = DefaultTimeGetReward;
    _IsReady = true;
    _IsInteractReady = true;
    // The tick is looked for only here. If it is missing now, the flag stays false and Update
    // drives the reload for the whole life of this HUD.
    if (TimeManager* ticks = TimeManager::InstanceLookup()) {
        ticks->RegisterTimeUpdate(m_TimeUpdate);
        m_IsTimeRegistered = true;
    }
    UpdateFillGetReward();
    UpdateTextCoins(false);
    UpdateTextDiamonds();
    UpdateTextCoca();
    UpdateTextLevel();
    UpdateTextExp();
    // The level counter is the one shown at the start; the call also hides the coins counter,
    // whatever the scene had set.
    EnableHubLevel();
    RegisterAction();
    UpdateTextProfitPerSec();
    UpdateMissionBadge();
    // Set last, so that Update cannot run the reload before the first values are in place.
    m_Started = true;
}

void UIGameManager::Update() {
    // Only one driver may run the reload. If the tick and Update both did, each frame would be
    // subtracted twice and 8 seconds would pass in 4.
    if (m_Started && !m_IsTimeRegistered)
        OnUpdateTime();
}

void UIGameManager::OnDestroy() {
    // Without this the tick would keep a delegate bound to a destroyed HUD. The stored instance is
    // read here and no lookup is made; when it is null there is nothing to unregister from.
    if (m_IsTimeRegistered) {
        if (TimeManager* ticks = TimeManager::Instance)
            ticks->UnregisterTimeUpdate(m_TimeUpdate);
        m_IsTimeRegistered = false;
    }
    UnRegisterAction();
}

void UIGameManager::RegisterAction() {
    using ActionID = ActionEnums::ActionID;
    // The first registration also serves as the test for the bus. On null the method leaves with
    // m_IsActionRegistered still false, so UnRegisterAction has nothing to undo, and the HUD then
    // changes only through direct calls.
    if (ActionManagerExtension::RegisterActionEvent<ActionID::RefreshUICoins>(this, m_OnRefreshUICoins) ==
        nullptr)
        return; // no game-action bus in this scene
    ActionManagerExtension::RegisterActionEvent<ActionID::RefreshUICoca>(this, m_OnRefreshUICoca);
    ActionManagerExtension::RegisterActionEvent<ActionID::RefreshUIDiamonds>(this, m_OnRefreshUIDiamonds);
    ActionManagerExtension::RegisterActionEvent<ActionID::SetStateInteractUI>(this, m_OnSetStateInteractUI);
    ActionManagerExtension::RegisterActionEvent<ActionID::RefreshLanguage>(this, m_OnRefreshLanguage);
    ActionManagerExtension::RegisterActionEvent<ActionID::RefreshUICompleteMission>(
        this, m_OnRefreshUICompleteMission);
    m_IsActionRegistered = true;
}

void UIGameManager::UnRegisterAction() {
    // Makes a repeated call, or one after a failed registration, harmless. The list below has to
    // match the one in RegisterAction, or a handler bound to this object would stay on the bus.
    if (!m_IsActionRegistered)
        return;
    using ActionID = ActionEnums::ActionID;
    ActionManagerExtension::RemoveActionEvent<ActionID::RefreshUICoins>(this, m_OnRefreshUICoins);
    ActionManagerExtension::RemoveActionEvent<ActionID::RefreshUICoca>(this, m_OnRefreshUICoca);
    ActionManagerExtension::RemoveActionEvent<ActionID::RefreshUIDiamonds>(this, m_OnRefreshUIDiamonds);
    ActionManagerExtension::RemoveActionEvent<ActionID::SetStateInteractUI>(this, m_OnSetStateInteractUI);
    ActionManagerExtension::RemoveActionEvent<ActionID::RefreshLanguage>(this, m_OnRefreshLanguage);
    ActionManagerExtension::RemoveActionEvent<ActionID::RefreshUICompleteMission>(
        this, m_OnRefreshUICompleteMission);
    m_IsActionRegistered = false;
}

// --- Game actions --------------------------------------------------------------------------------

void UIGameManager::OnRefreshUICoins() {
    UpdateTextCoins(false);
}

void UIGameManager::OnRefreshUICoca() {
    UpdateTextCoca();
}

void UIGameManager::OnRefreshUIDiamonds() {
    UpdateTextDiamonds();
}

void UIGameManager::OnSetStateInteractUI(bool state) {
    _IsInteractReady = state;
}

void UIGameManager::OnRefreshLanguage() {
    // The earning rate is the only label here built from a language text, so it is the only one
    // rebuilt when the language changes.
    UpdateTextProfitPerSec();
}

void UIGameManager::OnRefreshUICompleteMission() {
    UpdateMissionBadge();
}

// --- Openers -------------------------------------------------------------------------------------

void UIGameManager::Open(HudLinks::Screen screen) {
    // Tested before the sound, so a locked button stays silent. The flag is false until Start,
    // which locks the openers until then as well.
    if (!_IsInteractReady)
        return;
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    HudLinks::OpenScreen(screen);
}

void UIGameManager::OpenShop() {
    Open(HudLinks::Screen::Shop);
}

void UIGameManager::OpenSpeedUp() {
    Open(HudLinks::Screen::SpeedUp);
}

void UIGameManager::OpenTradeCoca() {
    Open(HudLinks::Screen::TradeCoca);
}

void UIGameManager::OpenDiamondsShop() {
    Open(HudLinks::Screen::DiamondsShop);
}

void UIGameManager::OpenWheelLucky() {
    Open(HudLinks::Screen::WheelLucky);
}

void UIGameManager::OpenSettings() {
    Open(HudLinks::Screen::Settings);
}

void UIGameManager::OpenMission() {
    Open(HudLinks::Screen::Mission);
}

void UIGameManager::OpenLanguage() {
    // Repeats the lock and sound of Open because this dialog is reached through its own manager
    // and not through HudLinks. The sound plays even when the scene has no such dialog.
    if (!_IsInteractReady)
        return;
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    if (UILanguageManager* language = UILanguageManager::InstanceLookup())
        language->EnableHud();
}

// --- Touch box -----------------------------------------------------------------------------------

void UIGameManager::OnUpdateTime() {
    if (_CurrentProcessTimeGetReward < 0.0f)
        return;
    // Stops at exactly 0, the value that counts as ready: with 0.01 left, a frame of 0.016 gives 0
    // and not -0.006. It then stays there until GetReward drops a box.
    _CurrentProcessTimeGetReward = std::max(0.0f, _CurrentProcessTimeGetReward - Engine::Time::deltaTime());
    UpdateFillGetReward();
}

void UIGameManager::UpdateFillGetReward() {
    if (_ImageGetReward != nullptr) {
        // With 6 of 8 seconds left the fill is 1 - 6 / 8 = 0.25. A maximum of 0 shows a full
        // button instead of dividing by zero.
        const float fill =
            _MaxTimeGetReward > 0.0f ? 1.0f - _CurrentProcessTimeGetReward / _MaxTimeGetReward : 1.0f;
        _ImageGetReward->SetFillAmount(fill);
    }
    const bool ready = _CurrentProcessTimeGetReward <= 0.0f;
    // This runs every frame, so the pulse is touched only when readiness changes; restarting it
    // each time would hold the icon at its first step. Without an icon the flag stays false.
    if (ready == m_IsTouchBoxPulsing || _FxTouchBoxReady == nullptr)
        return;
    m_IsTouchBoxPulsing = ready;
    Engine::Transform& icon = _FxTouchBoxReady->transform();
    // The endless pulse has to be killed before the scale is reset, or it would overwrite it on
    // its next step. It can be stopped at any size, hence the return to 1.
    Engine::Tweens().Kill(&icon);
    icon.SetLocalScale({1.0f, 1.0f, 1.0f});
    // The -1 repeats without end and Yoyo runs each second pass backwards, so the icon grows for
    // 0.45 s and shrinks for 0.45 s, a cycle of 0.9 s.
    if (ready)
        Engine::Tweens()
            .Scale(icon, TouchBoxPulseScale, TouchBoxPulseSeconds)
            ->SetEase(Engine::Ease::InOutSine)
            ->SetLoops(-1, Engine::LoopType::Yoyo);
}

void UIGameManager::GetReward() {
    if (!_IsReady)
        return;
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnCraft);
    // A tap that brings the reload to 0 does not drop the box itself. With 0.4 left the clamp
    // gives 0, the button shows ready, and the next tap drops.
    if (_CurrentProcessTimeGetReward > 0.0f) {
        _CurrentProcessTimeGetReward =
            std::clamp(_CurrentProcessTimeGetReward - 1.0f, 0.0f, _MaxTimeGetReward);
        UpdateFillGetReward();
        return;
    }
    GameManager* board = GameManager::InstanceLookup();
    // The free cell is checked first, and the reload restarts only after a drop. On a full board
    // it is left at 0, so the first tap after a cell is freed drops at once.
    if (board != nullptr && board->IsFreeIndexGrid()) {
        board->SetRandomTouchBoxReward();
        _CurrentProcessTimeGetReward = _MaxTimeGetReward;
        UpdateFillGetReward();
        // Posted only after a real drop, so taps that shorten the reload or meet a full board do
        // not complete this tutorial step.
        BoardLinks::PostCompletedTutorial(this, TutorialEnums::TutorialId::HowToPlayGame);
        return;
    }
    if (ApplicationManager* application = ApplicationManager::InstanceLookup())
        application->AlertNoMorePark();
}

// --- Counters ------------------------------------------------------------------------------------

void UIGameManager::EnableHubCoins() {
    // Set before the update at the end, because UpdateTextCoins writes the counter's text only
    // while this flag is true. The counter is not kept current while hidden, so that update brings
    // it up to date.
    _IsEnableHubCoins = true;
    SetShown(_TransformHubCoin, true);
    SetShown(_TransformHubLevel, false);
    UpdateTextCoins(false);
}

void UIGameManager::EnableHubLevel() {
    _IsEnableHubCoins = false;
    SetShown(_TransformHubCoin, false);
    SetShown(_TransformHubLevel, true);
}

// --- Positions -----------------------------------------------------------------------------------

Engine::Vector3 UIGameManager::GetPositionHubCoins() const {
    // Coins fly to the world text over the board, not to the counter in the top bar, so the target
    // does not depend on which counter is shown.
    return WorldPointOf(_TextCoins != nullptr ? _TextCoins->gameObject() : nullptr);
}

Engine::Vector3 UIGameManager::GetPositionHubDiamonds() const {
    return WorldPointOf(_TransformHubDiamonds);
}

Engine::Vector3 UIGameManager::GetPositionHubCoca() const {
    return WorldPointOf(_TransformHubCoca);
}

Engine::Vector3 UIGameManager::GetPositionHubExp() const {
    // Experience has no widget of its own as a target; the level number stands in for it.
    return WorldPointOf(_TextLevel != nullptr ? _TextLevel->gameObject() : nullptr);
}

Engine::Vector3 UIGameManager::GetPositionTouchBox() const {
    return WorldPointOf(_TransformTouchBox);
}

// --- Texts ---------------------------------------------------------------------------------------

void UIGameManager::UpdateTextCoins(bool IsAnimation) {
    if (IsAnimation)
        return;
    ApplicationManager* application = ApplicationManager::InstanceLookup();
    if (application == nullptr)
        return;
    const std::string& text = application->GetPlayerCoinsText(PlayerData::Coins, PlayerData::CoinUnit);
    if (_TextCoins != nullptr)
        _TextCoins->SetText(text);
    // Skipped while the counter is hidden; EnableHubCoins writes the text when it comes back.
    if (_IsEnableHubCoins)
        Write(_TextHubCoins, text);
}

void UIGameManager::UpdateTextDiamonds() {
    // The remembered number starts at -1, so a balance of 0 is still written the first time. A
    // missing label returns before the number is stored, so it is not recorded as shown.
    if (PlayerData::Diamonds == m_ShownDiamonds || _TextDiamonds == nullptr)
        return;
    m_ShownDiamonds = PlayerData::Diamonds;
    m_Builder.clear();
    fmt::format_to(std::back_inserter(m_Builder), "{}", m_ShownDiamonds);
    Write(_TextDiamonds, m_Builder);
}

void UIGameManager::UpdateTextCoca() {
    // No number is remembered here: the text is fetched at each call, and Write drops it when the
    // label already shows it.
    ApplicationManager* application = ApplicationManager::InstanceLookup();
    if (application != nullptr)
        Write(_TextCoca, application->GetPlayerCocaText(PlayerData::Coca, PlayerData::CocaUnit));
}

void UIGameManager::UpdateTextLevel() {
    if (PlayerData::Level == m_ShownLevel || _TextLevel == nullptr)
        return;
    m_ShownLevel = PlayerData::Level;
    m_Builder.clear();
    fmt::format_to(std::back_inserter(m_Builder), "{}", m_ShownLevel);
    Write(_TextLevel, m_Builder);
}

void UIGameManager::UpdateTextExp() {
    // A threshold below 1 also counts as the last level, which keeps the division below away from
    // zero. A _MaxLevel of 0 or less sets no limit, and then the threshold alone decides. In the
    // ordinary case 30 of 120 gives a fill of 0.25.
    const std::int32_t need = Contains::ExpNeedReach;
    // The level table gives the last level a threshold too, but experience no longer counts
    // there (GameActionManager::SetExp): it is the top, whatever the table says.
    const bool isLastLevel =
        need < 1 || (GameConfig::_MaxLevel > 0 && PlayerData::Level >= GameConfig::_MaxLevel);
    // Experience can stand above the threshold only for a moment (the level-up takes it off);
    // the bar never shows more than full.
    const float target =
        isLastLevel ? 1.0f
                    : std::clamp(static_cast<float>(PlayerData::Exp) / static_cast<float>(need), 0.0f, 1.0f);
    if (_ImageLevelBar != nullptr) {
        Engine::TweenManager& tweens = Engine::Tweens();
        // Finishes a fill still running on this bar, found by the target set below. Otherwise two
        // tweens would write the same image, or an old one would pull the bar away from full at
        // the last level.
        tweens.Complete(_ImageLevelBar);
        if (isLastLevel) {
            _ImageLevelBar->SetFillAmount(1.0f);
        } else {
            // The lambda captures the image and not the HUD, so it needs only the bar to be alive,
            // and SetLink ties the tween to the life of that bar.
            Engine::UIImage* bar = _ImageLevelBar;
            tweens
                .Float(bar->fillAmount(), target, ExpFillSeconds,
                       [bar](float fill) { bar->SetFillAmount(fill); })
                ->SetTarget(bar)
                ->SetLink(bar);
        }
    }
    // Stored even without a bar image, so TargetExpFill answers the same either way.
    m_TargetExpFill = target;

    // At the last level -1 replaces the experience, so further changes to it do not rewrite the
    // MAX label. The threshold is compared too, because 0/100 must become 0/150 after a level-up.
    // The remembered values also start at -1, so the test for an empty label makes sure that a
    // first match is still written.
    const std::int32_t exp = isLastLevel ? -1 : PlayerData::Exp;
    if (_TextExp == nullptr || (exp == m_ShownExp && need == m_ShownExpNeed && !_TextExp->text().empty()))
        return;
    m_ShownExp = exp;
    m_ShownExpNeed = need;
    m_Builder.clear();
    if (isLastLevel)
        m_Builder.assign("MAX");
    else
        fmt::format_to(std::back_inserter(m_Builder), "{}/{}", PlayerData::Exp, need);
    Write(_TextExp, m_Builder);
}

void UIGameManager::UpdateTextProfitPerSec() {
    if (_TextProfitPerSec == nullptr)
        return;
    static const std::string kNoEarning = "0";
    EarningManager* earnings = EarningManager::InstanceLookup();
    const std::string& rate = earnings != nullptr ? earnings->GetProfitPerSec() : kNoEarning;
    const std::string& format = ApplicationLanguage::Text_description_earning_each_sec;
    m_Builder.clear();
    // Without a language text the bare rate is shown. With a format such as "{}/s" a rate of "12"
    // becomes "12/s".
    if (format.empty()) {
        m_Builder.assign(rate);
    } else {
        // The format comes from the language files: a broken placeholder shows the text as it
        // is rather than stopping the game.
        try {
            // The format is known only at run time, so fmt cannot check it while compiling;
            // fmt::runtime moves the check here, where a mistake throws.
            fmt::format_to(std::back_inserter(m_Builder), fmt::runtime(format), rate);
        } catch (const fmt::format_error&) {
            // Assigning, not appending, matters: part of the text may already be in the buffer
            // when the error is thrown.
            m_Builder.assign(format);
        }
    }
    _TextProfitPerSec->SetText(m_Builder);
}

void UIGameManager::UpdateMissionBadge() {
    const bool completed = HudLinks::IsHaveMissionCompleted();
    // The first call always goes through, because the scene may start with the badge in either
    // state and false in m_IsMissionBadgeShown does not yet describe it. Later calls act only on a
    // change.
    if (m_IsMissionBadgeKnown && completed == m_IsMissionBadgeShown)
        return;
    m_IsMissionBadgeKnown = true;
    m_IsMissionBadgeShown = completed;
    SetShown(_FxMissionAura, completed);
}
