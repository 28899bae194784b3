/*
 * Shows the mission window: a daily and a normal tab, each with a list of pooled rows, a notice
 * for an empty list and the daily countdown. RefreshLayout rebuilds both lists from
 * MissionManager, and row i of a list belongs to entry i of its table, a link that RefreshTexts
 * relies on. Between rebuilds, UpdateMissionValue changes just the progress of the shown rows. The
 * layout is first built in Start, on opening or on a layout announcement, whichever comes first,
 * while the countdown is listened to only while the window is open.
 */
#include "game/features/missions/UIMissionManager.h"

#include "engine/graphics/Sprites.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/board/GameManager.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/AudioEnums.h"
#include "game/core/HudLinks.h"
#include "game/core/PoolExtension.h"
#include "game/core/SoundManagerExtension.h"
#include "game/core/UIGameManagerExtension.h"
#include "game/features/missions/MissionItems.h"
#include "game/features/missions/MissionManager.h"
#include "game/services/ApplicationLanguage.h"
#include "game/services/ApplicationManager.h"

namespace {

using ActionID = ActionEnums::ActionID;

} // namespace

// Copies the scene references and measures. Rows, counts, the open state and subscriptions are not
// taken over, so a copy does not share pooled rows with its source.
UIMissionManager::UIMissionManager(const UIMissionManager& other)
    : Engine::Component(other), IDialog(other), _Hud(other._Hud), _ButtonClose(other._ButtonClose),
      _ButtonTabDaily(other._ButtonTabDaily), _ButtonTabNormal(other._ButtonTabNormal),
      _TabDaily(other._TabDaily), _TabNormal(other._TabNormal), _TextTitle(other._TextTitle),
      _TextTabDaily(other._TextTabDaily), _TextTabNormal(other._TextTabNormal), _ListDaily(other._ListDaily),
      _ListNormal(other._ListNormal), _NoticeDaily(other._NoticeDaily),
      _TextNoticeDaily(other._TextNoticeDaily), _NoticeNormal(other._NoticeNormal),
      _TextNoticeNormal(other._TextNoticeNormal), _TimeDaily(other._TimeDaily),
      _TextTimeDaily(other._TextTimeDaily), _SpriteTabSelected(other._SpriteTabSelected),
      _SpriteTabNormal(other._SpriteTabNormal), _RowHeight(other._RowHeight),
      _RowDistance(other._RowDistance) {}

// The copied references still point into the source's hierarchy and are exchanged here for their
// counterparts. A new scene reference needs a line here as well as in the copy constructor.
void UIMissionManager::OnCloned(const Engine::CloneMap& map) {
    _Hud = map.Map(_Hud);
    _ButtonClose = map.MapComponent(_ButtonClose);
    _ButtonTabDaily = map.MapComponent(_ButtonTabDaily);
    _ButtonTabNormal = map.MapComponent(_ButtonTabNormal);
    _TabDaily = map.Map(_TabDaily);
    _TabNormal = map.Map(_TabNormal);
    _TextTitle = map.MapComponent(_TextTitle);
    _TextTabDaily = map.MapComponent(_TextTabDaily);
    _TextTabNormal = map.MapComponent(_TextTabNormal);
    _ListDaily = map.Map(_ListDaily);
    _ListNormal = map.Map(_ListNormal);
    _NoticeDaily = map.Map(_NoticeDaily);
    _TextNoticeDaily = map.MapComponent(_TextNoticeDaily);
    _NoticeNormal = map.Map(_NoticeNormal);
    _TextNoticeNormal = map.MapComponent(_TextNoticeNormal);
    _TimeDaily = map.Map(_TimeDaily);
    _TextTimeDaily = map.MapComponent(_TextTimeDaily);
}

// ---- Creation -----------------------------------------------------------------------------------

void UIMissionManager::Awake() {
    // The flags start from what the scene really shows, because the RefreshNotice methods act only
    // when flag and row count disagree. A wrong start would leave a notice stuck in its first
    // state.
    _IsEnableNoticeDaily = _NoticeDaily != nullptr && _NoticeDaily->activeSelf();
    _IsEnableNoticeNormal = _NoticeNormal != nullptr && _NoticeNormal->activeSelf();
    if (_ButtonClose != nullptr)
        _ButtonClose->onClick += Engine::Delegate<void()>(this, &UIMissionManager::Close);
    if (_ButtonTabDaily != nullptr)
        _ButtonTabDaily->onClick += Engine::Delegate<void()>(this, &UIMissionManager::EnableTabDaily);
    if (_ButtonTabNormal != nullptr)
        _ButtonTabNormal->onClick += Engine::Delegate<void()>(this, &UIMissionManager::EnableTabNormal);
    ShowTab(Tab::Daily);
    // Registered here and not on opening, so the rows follow claims, resets and progress while the
    // window is closed. Each registration has its removal in OnDestroy.
    ActionManagerExtension::RegisterActionEvent<ActionID::RefreshLayoutMission>(
        this, &UIMissionManager::OnRefreshLayoutMission);
    ActionManagerExtension::RegisterActionEvent<ActionID::UpdateMissionValue>(
        this, &UIMissionManager::OnUpdateMissionValue);
    ActionManagerExtension::RegisterActionEvent<ActionID::RefreshLanguage>(
        this, &UIMissionManager::OnRefreshLanguage);
    m_ScreenToken = HudLinks::InstallScreen<HudLinks::Screen::Mission>(*this);
}

void UIMissionManager::Start() {
    // Every object of the scene is awake now: the model and the pools.
    if (!m_IsBuilt)
        RefreshLayout();
}

void UIMissionManager::OnDestroy() {
    // Every subscription names this object, so all of them must be gone before it is; a later
    // announcement would otherwise call into a destroyed window.
    ActionManagerExtension::RemoveActionEvent<ActionID::RefreshLayoutMission>(
        this, &UIMissionManager::OnRefreshLayoutMission);
    ActionManagerExtension::RemoveActionEvent<ActionID::UpdateMissionValue>(
        this, &UIMissionManager::OnUpdateMissionValue);
    ActionManagerExtension::RemoveActionEvent<ActionID::RefreshLanguage>(
        this, &UIMissionManager::OnRefreshLanguage);
    m_ScreenToken.Reset();
    // The countdown subscription exists only if the window is destroyed while open. The manager
    // may already be gone by then, hence the lookup.
    if (m_IsSubscribed)
        if (MissionManager* missions = MissionManager::InstanceLookup())
            missions->OnUpdateTime.Remove({this, &UIMissionManager::OnUpdateTime});
    m_IsSubscribed = false;
}

// ---- Opening and closing ------------------------------------------------------------------------

void UIMissionManager::EnableHud() {
    if (ApplicationManager* application = ApplicationManager::InstanceLookup())
        application->SetDialog(this);
    // The window can be opened before its Start has run; building here makes Start skip its own
    // build.
    if (!m_IsBuilt)
        RefreshLayout();
    m_IsEnable = true;
    if (_Hud != nullptr)
        _Hud->SetActive(true);
    if (GameManager* board = GameManager::InstanceLookup())
        board->DisableTouch();
    UIGameManagerExtension::EnableHubCoins();
    RefreshTexts();
    if (MissionManager* missions = MissionManager::InstanceLookup()) {
        // Opening an already open window must not subscribe twice, as the single removal in
        // DisableHud is meant for a single subscription.
        if (!m_IsSubscribed)
            missions->OnUpdateTime.Add({this, &UIMissionManager::OnUpdateTime});
        m_IsSubscribed = true;
        // Sets the countdown text at once instead of leaving the old one until the next step, up
        // to a second later.
        OnUpdateTime(missions->GetTimeDailyQuest());
    }
}

// The way out for the player's tap: sound, release of the dialog set in EnableHud, then hiding.
// DisableHud does the hiding alone, without the sound or the release.
void UIMissionManager::Close() {
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    if (ApplicationManager* application = ApplicationManager::InstanceLookup())
        application->UnSetDialog(this);
    DisableHud();
}

void UIMissionManager::DisableHud() {
    // For a window that is not open nothing may happen: going on would switch the board's touch
    // back on and change the hub although this window had not altered them.
    if (!m_IsEnable)
        return;
    m_IsEnable = false;
    if (_Hud != nullptr)
        _Hud->SetActive(false);
    if (GameManager* board = GameManager::InstanceLookup())
        board->EnableTouch();
    UIGameManagerExtension::EnableHubLevel();
    if (m_IsSubscribed)
        if (MissionManager* missions = MissionManager::InstanceLookup())
            missions->OnUpdateTime.Remove({this, &UIMissionManager::OnUpdateTime});
    m_IsSubscribed = false;
}

void UIMissionManager::EnableTabDaily() {
    // The sound is tied to a real change of tab; tapping the current tab is silent, though ShowTab
    // still sets its look again.
    if (m_Tab != Tab::Daily)
        SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    ShowTab(Tab::Daily);
}

void UIMissionManager::EnableTabNormal() {
    if (m_Tab != Tab::Normal)
        SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    ShowTab(Tab::Normal);
}

// Sets everything that depends on the chosen tab, so it can be repeated freely. Both lists stay
// filled and only their visibility changes, which is why switching needs no rebuild.
void UIMissionManager::ShowTab(Tab tab) {
    m_Tab = tab;
    if (_TabDaily != nullptr)
        _TabDaily->SetActive(tab == Tab::Daily);
    if (_TabNormal != nullptr)
        _TabNormal->SetActive(tab == Tab::Normal);
    auto look = [this](Engine::Button* button, bool selected) {
        if (button == nullptr)
            return;
        if (auto* image = button->GetComponent<Engine::UIImage>())
            image->SetSprite(selected ? _SpriteTabSelected : _SpriteTabNormal);
    };
    look(_ButtonTabDaily, tab == Tab::Daily);
    look(_ButtonTabNormal, tab == Tab::Normal);
    if (_TextTitle != nullptr)
        _TextTitle->SetText(tab == Tab::Daily ? ApplicationLanguage::Text_label_daily_quest
                                              : ApplicationLanguage::Text_label_normal_quest);
}

// ---- Filling ------------------------------------------------------------------------------------

void UIMissionManager::RefreshLayout() {
    m_IsBuilt = true;
    const MissionManager* missions = MissionManager::InstanceLookup();
    BuildRows(missions != nullptr ? missions->MissionData : nullptr, m_NormalRows, _ListNormal,
              m_NormalCount);
    BuildRows(missions != nullptr ? missions->DailyQuest : nullptr, m_DailyRows, _ListDaily, m_DailyCount);
    RefreshNoticeNormal();
    RefreshNoticeDaily();
}

void UIMissionManager::BuildRows(const std::vector<MissionData>* table, std::vector<MissionItems*>& rows,
                                 Engine::Transform* list, int& count) {
    // Counts the shown rows, not the table entries: a table of 5 entries with 2 finished chains
    // ends at 3.
    count = 0;
    const std::size_t entries = table != nullptr ? table->size() : 0;
    // Takes from the pool just the rows still lacking, and keeps those taken earlier. With 3 rows
    // and 5 entries it takes 2 more. If the pool yields no usable row the list stays shorter, and
    // the loops below stop at the rows there are.
    while (rows.size() < entries) {
        Engine::Transform* taken = PoolExtension::GetPool(PoolEnums::PoolId::Mission_Layout, true);
        MissionItems* row = taken != nullptr ? taken->gameObject()->GetComponent<MissionItems>() : nullptr;
        if (row == nullptr)
            break;
        taken->SetParent(list != nullptr ? list : transform(), false);
        // Position and scale are set after the new parent, so the row does not depend on what it
        // had in the pool.
        taken->SetLocalPosition(Engine::Vector3::zero());
        taken->SetLocalScale(Engine::Vector3::one());
        rows.push_back(row);
    }
    // All rows are hidden first and only the live ones shown again, so a kind claimed for the last
    // time disappears.
    for (MissionItems* row : rows)
        row->Disable();
    const MissionManager* missions = MissionManager::InstanceLookup();
    if (missions == nullptr)
        return;
    for (std::size_t i = 0; i < entries && i < rows.size(); ++i) {
        const MissionData& entry = (*table)[i];
        // The row of an entry that is not live is passed over but stays reserved for it, which
        // keeps rows and table entries at the same index.
        if (missions->GetMissionData(entry.GetId()) == nullptr)
            continue;
        MissionItems& row = *rows[i];
        FillRow(row, entry, *missions);
        // Shown rows stack from the top of the list.
        if (auto* rect = row.gameObject()->GetComponent<Engine::RectTransform>())
            rect->SetAnchoredPosition({0.0f, -static_cast<float>(count) * (_RowHeight + _RowDistance)});
        row.RefreshStatus();
        row.Enable();
        // Also the next row's place in the stack, so hidden entries leave no gap. With a height of
        // 100 and a distance of 10, the third shown row has count 2 and sits at -220.
        ++count;
    }
}

// The kind must be live, since mission is used without a check; BuildRows tests this before the
// call.
void UIMissionManager::FillRow(MissionItems& row, const MissionData& entry, const MissionManager& missions) {
    const MissionManager::Mission* mission = missions.GetMissionData(entry.GetId());
    row.SetMissionId(entry.GetId());
    row.SetDescription(missions.GetDescription(entry.GetId(), *mission->MissionProperty));
    row.SetTarget(mission->MissionProperty->QuantityTarget);
    row.SetProcess(mission->Quantity);
    const std::string* icon =
        missions.MissionIcon != nullptr ? missions.MissionIcon->GetIcon(entry.GetId()) : nullptr;
    // An icon name that is missing gives the row a null sprite, so a reused row does not keep the
    // picture of another mission.
    row.SetIcon(icon != nullptr ? Engine::Sprites::Get(*icon) : nullptr);
    row.SetReward(*mission->MissionProperty);
}

// Works on transitions only: the first claimed-out layout shows the notice, further empty layouts
// change nothing, and the first row that returns hides it again.
void UIMissionManager::RefreshNoticeNormal() {
    if (m_NormalCount != 0 && _IsEnableNoticeNormal) {
        _IsEnableNoticeNormal = false;
        if (_NoticeNormal != nullptr)
            _NoticeNormal->SetActive(false);
    } else if (m_NormalCount == 0 && !_IsEnableNoticeNormal) {
        _IsEnableNoticeNormal = true;
        if (_NoticeNormal != nullptr)
            _NoticeNormal->SetActive(true);
    }
}

// As for the normal list, but the countdown display appears and disappears together with the
// notice.
void UIMissionManager::RefreshNoticeDaily() {
    if (m_DailyCount != 0 && _IsEnableNoticeDaily) {
        _IsEnableNoticeDaily = false;
        if (_NoticeDaily != nullptr)
            _NoticeDaily->SetActive(false);
        if (_TimeDaily != nullptr)
            _TimeDaily->SetActive(false);
    } else if (m_DailyCount == 0 && !_IsEnableNoticeDaily) {
        _IsEnableNoticeDaily = true;
        if (_NoticeDaily != nullptr)
            _NoticeDaily->SetActive(true);
        if (_TimeDaily != nullptr)
            _TimeDaily->SetActive(true);
        // Every daily quest was claimed: the countdown to their return must run.
        if (MissionManager* missions = MissionManager::InstanceLookup())
            missions->RefreshTime();
    }
}

void UIMissionManager::RefreshTexts() {
    if (_TextNoticeDaily != nullptr)
        _TextNoticeDaily->SetText(ApplicationLanguage::Text_daily_quest_will_back);
    if (_TextNoticeNormal != nullptr)
        _TextNoticeNormal->SetText(ApplicationLanguage::Text_out_of_mission);
    if (_TextTabDaily != nullptr)
        _TextTabDaily->SetText(ApplicationLanguage::Text_label_daily_quest);
    if (_TextTabNormal != nullptr)
        _TextTabNormal->SetText(ApplicationLanguage::Text_label_normal_quest);
    if (_TextTitle != nullptr)
        _TextTitle->SetText(m_Tab == Tab::Daily ? ApplicationLanguage::Text_label_daily_quest
                                                : ApplicationLanguage::Text_label_normal_quest);
    // Besides the fixed labels, the descriptions hold translated text and are composed again. The
    // rest of a row is left alone, so a language change needs no rebuild.
    const MissionManager* missions = MissionManager::InstanceLookup();
    if (missions == nullptr)
        return;
    const std::pair<const std::vector<MissionData>*, const std::vector<MissionItems*>*> lists[] = {
        {missions->MissionData, &m_NormalRows}, {missions->DailyQuest, &m_DailyRows}};
    for (const auto& [table, rows] : lists) {
        if (table == nullptr)
            continue;
        // Finds a row's mission by its index in the table, hence the bound on both sizes when the
        // pool gave fewer rows. Entries that are not live are skipped.
        for (std::size_t i = 0; i < table->size() && i < rows->size(); ++i) {
            const MissionManager::Mission* mission = missions->GetMissionData((*table)[i].GetId());
            if (mission != nullptr)
                (*rows)[i]->SetDescription(
                    missions->GetDescription(mission->MissionId, *mission->MissionProperty));
        }
    }
}

// ---- Game actions -------------------------------------------------------------------------------

void UIMissionManager::OnRefreshLayoutMission(const std::optional<std::int32_t>& id) {
    (void)id;
    // The id is ignored because one mission leaving the list moves the rows below it, so both
    // lists are laid out again.
    RefreshLayout();
}

void UIMissionManager::OnUpdateMissionValue(std::int32_t id) {
    const MissionManager* missions = MissionManager::InstanceLookup();
    if (missions == nullptr)
        return;
    const auto kind = static_cast<MissionEnums::MissionId>(id);
    // Both lists are searched to the end. Hidden rows are left out because they may keep the id of
    // a mission that is no longer live.
    for (const std::vector<MissionItems*>* rows : {&m_NormalRows, &m_DailyRows})
        for (MissionItems* row : *rows)
            if (row->GetMissionId() == kind && row->gameObject()->activeSelf()) {
                row->SetProcess(missions->GetQuantity(kind));
                row->RefreshStatus();
            }
}

void UIMissionManager::OnRefreshLanguage() {
    // A closed window can skip this, as EnableHud sets all the texts again on opening.
    if (m_IsEnable)
        RefreshTexts();
}

void UIMissionManager::OnUpdateTime(const std::string& text) {
    if (_TextTimeDaily != nullptr)
        _TextTimeDaily->SetText(text);
}

// The normal list is searched before the daily one and the first shown match wins. A kind whose
// row is hidden gives nullptr, so callers must check the result.
MissionItems* UIMissionManager::RowOf(MissionEnums::MissionId id) const {
    for (const std::vector<MissionItems*>* rows : {&m_NormalRows, &m_DailyRows})
        for (MissionItems* row : *rows)
            if (row->GetMissionId() == id && row->gameObject()->activeSelf())
                return row;
    return nullptr;
}
