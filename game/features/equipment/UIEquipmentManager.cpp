/*
 * Shows the equipment icons on the HUD and runs the timed period of multiplied coins. Awake clones
 * an icon per table entry, then RefreshStatusEquipments works out from the saved start and length
 * whether a period is running. If so, ApplyRunning switches the multiplier and glow on and
 * CountDown follows the clock; otherwise EndPeriod switches them off and clears the save. Awake, a
 * return from the background, a refresh event and a clock set back all lead through
 * RefreshStatusEquipments, which keeps a single countdown alive.
 */
#include "game/features/equipment/UIEquipmentManager.h"

#include "engine/anim/TimedSystems.h"
#include "engine/graphics/Sprites.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/Contains.h"
#include "game/core/EquipmentData.h"
#include "game/core/EquipmentManagerExtension.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <vector>

using AbilityId = EquipmentEnums::AbilityId;

namespace {

// IconText returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNoText;

std::size_t Index(AbilityId id) {
    return static_cast<std::size_t>(id);
}

} // namespace

// Copies the scene data only. Icons, remaining time and the countdown's handle belong to one
// instance, and a copy makes its own in Awake.
UIEquipmentManager::UIEquipmentManager(const UIEquipmentManager& other)
    : Engine::Component(other), _EquipmentIconData(other._EquipmentIconData),
      _IconTemplate(other._IconTemplate), _Strip(other._Strip), _OffSetDistance(other._OffSetDistance),
      FxMultiCoins(other.FxMultiCoins) {}

// Redirects the copied pointers from the original's objects to their clones. The strip is looked
// up through its game object, and keeps its old value if the map has no entry for that.
void UIEquipmentManager::OnCloned(const Engine::CloneMap& map) {
    _IconTemplate = map.Map(_IconTemplate);
    FxMultiCoins = map.Map(FxMultiCoins);
    if (_Strip != nullptr)
        if (Engine::GameObject* strip = map.Map(_Strip->gameObject()))
            _Strip = &strip->transform();
}

float UIEquipmentManager::ShownMultiplier(AbilityId id, float percent) {
    return id == AbilityId::MultiRewardCoins ? percent + 2.0f : percent + 1.0f;
}

// --- Creation ------------------------------------------------------------------------------------

void UIEquipmentManager::Awake() {
    if (_IconTemplate != nullptr && _Strip != nullptr && _EquipmentIconData != nullptr) {
        // The template is only a pattern and must not show up as an icon. Its clones are switched
        // on after they have been named and placed.
        _IconTemplate->SetActive(false);
        for (std::size_t i = 0; i < _EquipmentIconData->GetSize(); ++i) {
            const AbilityId id = _EquipmentIconData->GetId(i);
            // Keeps the index into _IconTransform valid. Positions use i, so a skipped entry
            // leaves its place on the strip empty.
            if (id == AbilityId::None || Index(id) >= _IconTransform.size())
                continue;
            Engine::GameObject* icon = Engine::Object::Instantiate(*_IconTemplate, _Strip);
            icon->SetName(fmt::format("hud.equipment.{}", EquipmentEnums::GetKey(id)));
            if (auto* rect = icon->GetComponent<Engine::RectTransform>())
                rect->SetAnchoredPosition({static_cast<float>(i) * _OffSetDistance, 0.0f});
            icon->SetActive(true);
            IconView& view = _IconTransform[Index(id)];
            view.object = icon;
            view.text.reserve(16);
            std::vector<Engine::Text*> texts;
            // The true also collects texts on inactive objects, so a label hidden in the template
            // is still found by name.
            icon->GetComponentsInChildren<Engine::Text>(texts, true);
            for (Engine::Text* text : texts) {
                if (text->gameObject()->name() == "value")
                    view.value = text;
                else if (text->gameObject()->name() == "time")
                    view.time = text;
            }
            std::vector<Engine::UIImage*> images;
            icon->GetComponentsInChildren<Engine::UIImage>(images, true);
            for (Engine::UIImage* image : images)
                if (image->gameObject()->name() == "icon")
                    if (const std::string* sprite = _EquipmentIconData->GetIcon(id))
                        image->SetSprite(Engine::Sprites::Get(*sprite));
            UpdateIconText(id);
        }
    }
    // Without an effect of its own the strip lights the multiplied-coin badge's glow.
    if (FxMultiCoins == nullptr)
        if (Engine::GameObject* multi = Icon(AbilityId::MultiRewardCoins))
            for (int i = 0; i < multi->transform().childCount(); ++i)
                if (multi->transform().GetChild(i)->gameObject()->name() == "glow")
                    FxMultiCoins = multi->transform().GetChild(i)->gameObject();
    // Needs the icons and the glow found above, since it switches them on or off.
    RefreshStatusEquipments();
    ActionManagerExtension::RegisterActionEvent<ActionEnums::ActionID::RefreshUIEquipments>(
        this, &UIEquipmentManager::OnRefreshUIEquipments);
}

void UIEquipmentManager::OnDestroy() {
    ActionManagerExtension::RemoveActionEvent<ActionEnums::ActionID::RefreshUIEquipments>(
        this, &UIEquipmentManager::OnRefreshUIEquipments);
    // The countdown works on this object's members, so it has to end with it.
    Engine::StopSequence(m_Handle);
}

void UIEquipmentManager::OnApplicationPause(bool paused) {
    // The period runs on the UTC clock, also while the app is away.
    if (!paused)
        RefreshStatusEquipments();
}

// An empty key is ignored altogether. An unknown one changes no text but still re-evaluates the
// period, which may have just been started or extended.
void UIEquipmentManager::OnRefreshUIEquipments(const std::string& key) {
    if (key.empty())
        return;
    const AbilityId id = EquipmentEnums::GetId(key);
    if (id != AbilityId::None)
        UpdateIconText(id);
    RefreshStatusEquipments();
}

// Expects an id within _IconTransform, which Awake checks before calling. An ability without an
// icon is skipped.
void UIEquipmentManager::UpdateIconText(AbilityId id) {
    IconView& view = _IconTransform[Index(id)];
    if (view.object == nullptr)
        return;
    const float shown = ShownMultiplier(id, EquipmentManagerExtension::GetPercents(id));
    char buffer[32];
    // At most 31 characters are written, so a huge value is cut off instead of overrunning the
    // buffer. A multiplier of 1.25 gives "x1.25".
    const auto end = fmt::format_to_n(buffer, sizeof buffer - 1, "x{:.2f}", shown).out;
    view.text.assign(buffer, end);
    if (view.value != nullptr)
        view.value->SetText(view.text);
}

// --- The period ----------------------------------------------------------------------------------

int UIEquipmentManager::Evaluate() {
    const std::int32_t total = PlayerData::TotalTimeMultiRewardCoins;
    Engine::UtcClock::TimePoint start;
    if (total <= 0 || !Helper::TryParseTime(PlayerData::_LastTimeMultiRewardCoins, start))
        return 0;
    const Engine::UtcClock::TimePoint now = Helper::GetUtcTime();
    if (now < start) {
        // The clock went back: the period goes on from now with what it had left, never more.
        const int left = m_Remaining > 0 && m_Remaining < total ? m_Remaining : total;
        PlayerData::_LastTimeMultiRewardCoins = Helper::ToTimeString(now);
        PlayerData::SaveLastTimeMultiRewardCoins();
        PlayerData::TotalTimeMultiRewardCoins = left;
        PlayerData::SaveTotalTimeMultiRewardCoins();
        // Read back from the saved string, so that the running countdown and a later evaluation
        // measure from the same moment, whatever precision the string keeps.
        Helper::TryParseTime(PlayerData::_LastTimeMultiRewardCoins, m_Start);
        return left;
    }
    m_Start = start;
    const double elapsed = std::chrono::duration<double>(now - start).count();
    const double left = static_cast<double>(total) - elapsed;
    // Rounded up: 9.6 seconds left shows as 10, and 0 is reached only when the time is really
    // over.
    return left > 0.0 ? static_cast<int>(std::ceil(left)) : 0;
}

void UIEquipmentManager::RefreshStatusEquipments() {
    // Evaluate still reads the old m_Remaining when the clock went back, so the member must not be
    // cleared beforehand.
    m_Remaining = Evaluate();
    // Ends the previous countdown first; otherwise two would run side by side after each refresh.
    Engine::StopSequence(m_Handle);
    if (m_Remaining > 0) {
        ApplyRunning();
        m_Handle = Engine::StartSequence(this, CountDown());
    } else {
        EndPeriod();
    }
}

void UIEquipmentManager::ApplyRunning() {
    // Set anew at every refresh, so a level bought during the period counts at once.
    Contains::MultiRewardCoins = 1.0f + EquipmentManagerExtension::GetPercents(AbilityId::MultiRewardCoins);
    IconView& view = _IconTransform[Index(AbilityId::MultiRewardCoins)];
    if (view.object != nullptr)
        view.object->SetActive(true);
    // The active flag tells whether the pulse is already running; without this test each refresh
    // would add another tween.
    if (FxMultiCoins != nullptr && !FxMultiCoins->activeSelf()) {
        FxMultiCoins->SetActive(true);
        Engine::Transform& glow = FxMultiCoins->transform();
        // A pulse killed halfway leaves the glow enlarged, so it starts again from 1. It then
        // swells to 1.2 and back, 0.6 seconds each way, without end.
        glow.SetLocalScale(Engine::Vector3::one());
        Engine::Tweens()
            .Scale(glow, 1.2f, 0.6f)
            ->SetLoops(-1, Engine::LoopType::Yoyo)
            ->SetLink(this)
            ->SetTarget(FxMultiCoins);
    }
    ShowTime();
}

// Also runs at refreshes with no period at all, so it saves only values that differ from the
// cleared ones.
void UIEquipmentManager::EndPeriod() {
    m_Remaining = 0;
    Contains::MultiRewardCoins = 0.0f;
    if (PlayerData::TotalTimeMultiRewardCoins != 0) {
        PlayerData::TotalTimeMultiRewardCoins = 0;
        PlayerData::SaveTotalTimeMultiRewardCoins();
    }
    const std::string never = Helper::GetDefaultUTCTimeString();
    if (PlayerData::_LastTimeMultiRewardCoins != never) {
        PlayerData::_LastTimeMultiRewardCoins = never;
        PlayerData::SaveLastTimeMultiRewardCoins();
    }
    IconView& view = _IconTransform[Index(AbilityId::MultiRewardCoins)];
    if (view.object != nullptr)
        view.object->SetActive(false);
    if (FxMultiCoins != nullptr && FxMultiCoins->activeSelf()) {
        // Finds the pulse by the target set in ApplyRunning.
        Engine::Tweens().Kill(FxMultiCoins);
        FxMultiCoins->SetActive(false);
    }
}

void UIEquipmentManager::ShowTime() {
    IconView& view = _IconTransform[Index(AbilityId::MultiRewardCoins)];
    if (view.time != nullptr)
        view.time->SetText(Helper::ConvertToTime(m_Remaining));
}

// Measures from m_Start at each step instead of subtracting 1, so a late wake-up or a long frame
// does not stretch the period. With a total of 600 and 597.3 seconds gone, it shows 3.
Engine::Sequence UIEquipmentManager::CountDown() {
    while (m_Remaining > 0) {
        co_await Engine::Wait(1.0);
        const double elapsed = std::chrono::duration<double>(Helper::GetUtcTime() - m_Start).count();
        if (elapsed < 0.0) {
            RefreshStatusEquipments(); // the clock went back: re-anchored, and a new countdown
            // The refresh has started a new countdown, so this one must leave without touching
            // m_Remaining or ending the period.
            co_return;
        }
        const double left = static_cast<double>(PlayerData::TotalTimeMultiRewardCoins) - elapsed;
        m_Remaining = left > 0.0 ? static_cast<int>(std::ceil(left)) : 0;
        if (m_Remaining > 0)
            ShowTime();
    }
    EndPeriod();
}

// --- State ---------------------------------------------------------------------------------------

Engine::GameObject* UIEquipmentManager::Icon(AbilityId id) const {
    return Index(id) < _IconTransform.size() ? _IconTransform[Index(id)].object : nullptr;
}

const std::string& UIEquipmentManager::IconText(AbilityId id) const {
    return Index(id) < _IconTransform.size() ? _IconTransform[Index(id)].text : kNoText;
}
