#pragma once
// The missions screen, a dialog: two tabs, the daily quests ("missions.tab.daily") and the normal
// missions ("missions.tab.normal"), each a list of mission rows (MissionItems) with a notice
// shown while the list has no row, and a close button ("missions.close"). The daily tab's
// notice comes with the time left until the daily reset, which counts down once a second while
// the screen is open. The HUD's missions button opens it (the screen installs EnableHud as the
// HUD's missions opener while it is awake).
//
// Rows come from the Mission_Layout pool, one per entry of each mission table, and belong to
// their entry for good: row i of a list shows table entry i while that kind has a live mission
// and is hidden otherwise. Shown rows stack from the top of their list in table order.
//
// The layout is rebuilt once when the screen starts and on every RefreshLayoutMission (a claim,
// a daily reset); progress reports (UpdateMissionValue) refresh only the rows of their kind;
// texts are rewritten on opening and on RefreshLanguage. An empty daily list restarts the
// model's countdown (RefreshTime), as all daily quests were claimed.
//
// Opening registers the dialog (closing any other), disables touch on the board and shows the
// HUD's coins counter; closing (the close button, with the button sound) undoes that. Being
// closed by another dialog's opening runs the same closing steps.
#include "engine/scene/Component.h"
#include "game/core/ActionTraits.h"
#include "game/core/HudLinks.h"
#include "game/core/IDialog.h"
#include "game/core/MissionData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Button;
class GameObject;
class Sprite;
class Text;
class Transform;
} // namespace Engine

class MissionItems;
class MissionManager;

class UIMissionManager : public Engine::Component,
                         public IDialog,
                         public HudLinks::IScreen<HudLinks::Screen::Mission> {
public:
    enum class Tab { Daily, Normal };

    UIMissionManager() = default;
    UIMissionManager(const UIMissionManager& other); // the scene data only

    // ---- Scene data (set before it wakes) ------------------------------------------------------
    Engine::GameObject* _Hud = nullptr; // shown while open
    Engine::Button* _ButtonClose = nullptr;
    Engine::Button* _ButtonTabDaily = nullptr;
    Engine::Button* _ButtonTabNormal = nullptr;
    Engine::GameObject* _TabDaily = nullptr; // the pages of the tabs
    Engine::GameObject* _TabNormal = nullptr;
    Engine::Text* _TextTitle = nullptr;
    Engine::Text* _TextTabDaily = nullptr;
    Engine::Text* _TextTabNormal = nullptr;
    Engine::Transform* _ListDaily = nullptr; // parents of the rows
    Engine::Transform* _ListNormal = nullptr;
    Engine::GameObject* _NoticeDaily = nullptr; // "no daily quest left"
    Engine::Text* _TextNoticeDaily = nullptr;
    Engine::GameObject* _NoticeNormal = nullptr; // "no mission left"
    Engine::Text* _TextNoticeNormal = nullptr;
    Engine::GameObject* _TimeDaily = nullptr; // the reset-time text with its clock
    Engine::Text* _TextTimeDaily = nullptr;
    const Engine::Sprite* _SpriteTabSelected = nullptr;
    const Engine::Sprite* _SpriteTabNormal = nullptr;
    float _RowHeight = 180.0f; // canvas pixels
    float _RowDistance = 14.0f;

    // ---- Opening and closing -------------------------------------------------------------------
    void EnableHud() override;                  // IDialog: registers the dialog and shows the screen
    void OpenScreen() override { EnableHud(); } // the HUD's opener
    void Close();                               // the close button: button sound, unregister, then DisableHud
    void DisableHud() override;
    void EnableTabDaily();
    void EnableTabNormal();

    // ---- Filling -------------------------------------------------------------------------------
    void RefreshLayout();
    void RefreshTexts();

    // ---- State (tests and tools) ---------------------------------------------------------------
    bool IsEnable() const { return m_IsEnable; }
    Tab CurrentTab() const { return m_Tab; }
    int DailyShownCount() const { return m_DailyCount; }
    int NormalShownCount() const { return m_NormalCount; }
    bool IsNoticeDailyShown() const { return _IsEnableNoticeDaily; }
    bool IsNoticeNormalShown() const { return _IsEnableNoticeNormal; }
    const std::vector<MissionItems*>& DailyRows() const { return m_DailyRows; }
    const std::vector<MissionItems*>& NormalRows() const { return m_NormalRows; }
    // The shown row of a kind, nullptr when none.
    MissionItems* RowOf(MissionEnums::MissionId id) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    HudLinks::ScreenToken<HudLinks::Screen::Mission> m_ScreenToken; // the HUD's opener while awake
    void BuildRows(const std::vector<MissionData>* table, std::vector<MissionItems*>& rows,
                   Engine::Transform* list, int& count);
    void FillRow(MissionItems& row, const MissionData& entry, const MissionManager& missions);
    void RefreshNoticeNormal();
    void RefreshNoticeDaily();
    void ShowTab(Tab tab);
    void OnRefreshLayoutMission(const std::optional<std::int32_t>& id);
    void OnUpdateMissionValue(std::int32_t id);
    void OnRefreshLanguage();
    void OnUpdateTime(const std::string& text);

    std::vector<MissionItems*> m_DailyRows;
    std::vector<MissionItems*> m_NormalRows;
    int m_DailyCount = 0;
    int m_NormalCount = 0;
    bool _IsEnableNoticeDaily = false;
    bool _IsEnableNoticeNormal = false;
    bool m_IsEnable = false;
    bool m_IsBuilt = false;
    bool m_IsSubscribed = false;
    Tab m_Tab = Tab::Daily;
};
