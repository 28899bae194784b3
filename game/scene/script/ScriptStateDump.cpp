/*
 * Builds one JSON object from the live game and writes it to a file. Capture asks a helper for
 * most parts, and the helpers read manager singletons, the active scene and static player data.
 * Where a manager or panel is absent they mostly give null, so a dump can be taken in scenes that
 * have no board. The JSON type keeps insertion order, so the order of the statements is the order
 * of the keys in the file. The frame origin is the one value stored here, and it must be set
 * before Capture if frames are to count from the script's start.
 */
#include "game/scene/script/ScriptStateDump.h"

#include "ads/AdsState.h"
#include "game/features/bonus/BonusManager.h"
#include "engine/app/EngineLoop.h"
#include "engine/core/TypeName.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Toggle.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"
#include "game/services/ApplicationManager.h"
#include "game/core/IDialog.h"
#include "game/core/PoolEnums.h"
#include "engine/ui/Text.h"
#include "game/services/MessageManager.h"
#include "game/services/UIMessageManager.h"
#include "game/board/BasePlaneComponent.h"
#include "game/board/BoxBehaviour.h"
#include "game/core/BoxData.h"
#include "game/core/SpriteView.h"
#include "game/core/Contains.h"
#include "game/board/EarningManager.h"
#include "game/board/GameManager.h"
#include "game/board/GameMovingManager.h"
#include "game/core/Helper.h"
#include "game/board/NodeComponent.h"
#include "game/core/PlayerData.h"
#include "game/core/RewardEnums.h"
#include "game/features/offline/OfflineManager.h"
#include "game/features/wheel/UIWheelLucky.h"
#include "game/features/wheel/WheelLuckyManager.h"
#include "game/features/diamonds/DiamondManager.h"
#include "game/features/tutorial/TutorialManager.h"
#include "login/SceneLoader.h"
#include "game/core/EquipmentEnums.h"
#include "game/core/EquipmentManagerExtension.h"
#include "game/features/equipment/UIEquipmentManager.h"
#include "game/features/missions/MissionManager.h"
#include "game/hud/UIGameManager.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/features/settings/SettingManager.h"
#include "game/features/settings/UISettingManager.h"

#include <fstream>

namespace {

using Json = nlohmann::ordered_json;

// value and unit are written as they are given, while text comes from the application manager,
// which formats coins and coca through different functions, so isCoins must match the currency
// passed. Without that manager the numbers are still written and text is null.
Json Amount(double value, std::int32_t unit, bool isCoins) {
    Json amount = Json::object();
    amount["value"] = value;
    amount["unit"] = unit;
    if (ApplicationManager* application = ApplicationManager::InstanceLookup())
        amount["text"] = isCoins ? application->GetPlayerCoinsText(value, unit)
                                 : application->GetPlayerCocaText(value, unit);
    else
        amount["text"] = nullptr;
    return amount;
}

// The kind of a box as its picture tells it (the box keeps no other record of it); null when no
// kind has that picture.
Json BoxKind(const NodeComponent& node) {
    // The caller has only looked at the pool id, so the class is checked here as well. A node of
    // another class, or a box without its data or its sprite, has no picture to compare and gives
    // null.
    const auto* box = dynamic_cast<const BoxBehaviour*>(&node);
    if (box == nullptr || box->_BoxData == nullptr || box->_SpriteBox == nullptr)
        return nullptr;
    static constexpr std::pair<BoxEnums::BoxId, const char*> kKinds[] = {
        {BoxEnums::BoxId::RandomBox, "RandomBox"},
        {BoxEnums::BoxId::RewardBox, "RewardBox"},
        {BoxEnums::BoxId::ShopBox, "ShopBox"},
    };
    // The first match wins: if two kinds had the same icon, the one earlier in the table would be
    // named.
    for (const auto& [id, name] : kKinds) {
        const std::string* icon = box->_BoxData->GetIcon(id);
        // Empty icon names are passed over. Otherwise a kind without an icon would match a box
        // whose sprite name is empty too.
        if (icon != nullptr && !icon->empty() && *icon == box->_SpriteBox->spriteName())
            return name;
    }
    return nullptr;
}

// A toast's text while it is shown.
Json Toast(bool shown, const Engine::Text* text) {
    // Both arms are made Json so that the conditional has one type and an absent toast becomes
    // JSON null rather than some string.
    return shown && text != nullptr ? Json(text->text()) : Json(nullptr);
}

Json Toasts() {
    const MessageManager* messages = MessageManager::InstanceLookup();
    const UIMessageManager* view = messages != nullptr ? messages->_UiMessageManager : nullptr;
    // view can only be set through messages, so past this check messages is not null either. Both
    // keys are written even without a view, so a reader can look them up without first testing the
    // part itself. The nested braces become an object because each element is a pair that starts
    // with a string.
    if (view == nullptr)
        return Json{{"message", nullptr}, {"notice", nullptr}};
    return Json{{"message", Toast(messages->IsEnableMessage(), view->_TextMessage)},
                {"notice", Toast(messages->IsEnableNotice(), view->_TextNotice)}};
}

// What stands in a cell, as the player sees it.
Json Cell(const GameManager& board, int column, int row) {
    Json cell = Json::object();
    cell["col"] = column;
    cell["row"] = row;
    // An empty cell gets the same five keys as a filled one, with null for level and box, so that
    // all entries have one shape.
    const NodeComponent* node = board.GetNodeInGrid(column, row);
    if (node == nullptr) {
        cell["kind"] = "empty";
        cell["level"] = nullptr;
        cell["box"] = nullptr;
        return cell;
    }
    Json box = nullptr;
    const char* kind = "item";
    // The pool id is tested before the racing flag, so a box is reported as a box and box stays
    // null for the other kinds.
    if (node->GetPoolId() == PoolEnums::PoolId::BaseItemBox) {
        kind = "box";
        box = BoxKind(*node);
    } else if (const auto* item = dynamic_cast<const BasePlaneComponent*>(node);
               item != nullptr && item->IsMinerGold) {
        // A racing item still holds its cell, so it is listed here with its level instead of as an
        // empty cell.
        kind = "racing";
    }
    cell["kind"] = kind;
    // Taken from the node for boxes and racing items too; only an empty cell has a null level.
    cell["level"] = node->GetLevel();
    cell["box"] = box;
    return cell;
}

Json Board() {
    const GameManager* board = GameManager::InstanceLookup();
    if (board == nullptr)
        return nullptr;
    Json json = Json::object();
    json["columns"] = board->GetColumn();
    json["rows"] = board->GetRow();
    json["usable"] = board->GetMaxNodeActive();
    Json cells = Json::array();
    // The row loop stops at the first cell beyond the usable ones and goes on with the next
    // column, so it relies on the usable cells of a column running unbroken from row 0. With 3
    // rows and cell (1, 2) out of range, column 1 gives (1, 0) and (1, 1), then column 2 is tried.
    // A column whose row 0 is out of range adds nothing.
    for (int column = 0; column < board->GetColumn(); ++column)
        for (int row = 0; row < board->GetRow() && !board->IsOutOfMaxBase(column, row); ++row)
            cells.push_back(Cell(*board, column, row));
    json["cells"] = std::move(cells);
    return json;
}

Json Dialog() {
    const ApplicationManager* application = ApplicationManager::InstanceLookup();
    const IDialog* dialog = application != nullptr ? application->GetDialog() : nullptr;
    if (dialog == nullptr)
        return nullptr;
    // typeid is applied to the object, not to the pointer, so it names the class behind the
    // interface. That needs the null check above, since typeid on a dereferenced null pointer to a
    // polymorphic type throws.
    return Engine::ShortTypeName(typeid(*dialog));
}

// Subtracted from the engine's frame count in Capture. It is 0 until SetFrameOrigin is called, and
// the raw count is then reported.
int s_FrameOrigin = 0;

// The widgets a script can name, with where they are and what they say, so that a report shows
// what the player saw and a test can look at one in a screenshot.
constexpr const char* kScriptedWidgets[] = {"touchbox",
                                            "shop",
                                            "speedup",
                                            "coca",
                                            "diamonds",
                                            "wheel",
                                            "settings",
                                            "missions",
                                            "language",
                                            "language.title",
                                            "language.zh-CHS",
                                            "language.en",
                                            "language.fr",
                                            "language.de",
                                            "language.ru",
                                            "language.close",
                                            "shop.close",
                                            "shop.tab.item",
                                            "shop.tab.other",
                                            "bonus.watch",
                                            "bonus.close",
                                            "ad.close",
                                            "ad.rewarded",
                                            "ad.interstitial",
                                            "ad.splash",
                                            "ad.banner",
                                            "ad.feed",
                                            "login",
                                            "login.toggle",
                                            "login.agree",
                                            "login.cancel",
                                            "speedup.ad",
                                            "speedup.diamonds",
                                            "speedup.close",
                                            "speedup.time",
                                            "speedup.hub",
                                            "coca.exchange",
                                            "coca.close",
                                            "coca.min",
                                            "coca.minus",
                                            "coca.plus",
                                            "coca.max",
                                            "coca.amount",
                                            "coca.price",
                                            "missions.close",
                                            "missions.tab.daily",
                                            "missions.tab.normal",
                                            "missions.claim.1",
                                            "missions.claim.2",
                                            "missions.claim.3",
                                            "missions.time",
                                            "missions.notice.daily",
                                            "missions.notice.normal",
                                            "settings.sound",
                                            "settings.music",
                                            "settings.language",
                                            "settings.account",
                                            "settings.bind",
                                            "settings.close",
                                            "settings.privacy",
                                            "settings.agreement",
                                            "settings.result",
                                            "offline.collect",
                                            "offline.watch",
                                            "wheel.spin.ad",
                                            "wheel.spin.diamonds",
                                            "wheel.reward",
                                            "wheel.close",
                                            "diamonds.free",
                                            "diamonds.buy.0",
                                            "diamonds.buy.1",
                                            "diamonds.buy.2",
                                            "diamonds.buy.3",
                                            "diamonds.close",
                                            "diamonds.freeIn",
                                            "unlock.close",
                                            "unlock.name",
                                            "tutorial.next"};

// The diamond shop's free offer: seconds until it can be taken again (0: now); null without a shop.
Json DiamondShop() {
    // The manager is looked up only to learn whether there is a shop; the seconds themselves come
    // from a static function, which is not asked when the shop is absent.
    if (DiamondManager::InstanceLookup() == nullptr)
        return nullptr;
    return Json{{"freeIn", DiamondManager::WaitingSeconds()}};
}

// The tutorial: the running id and step by their keys, and whether the first run was completed.
Json Tutorial() {
    Json tutorial = Json::object();
    const TutorialManager* manager = TutorialManager::InstanceLookup();
    // A missing manager is treated as no running tutorial, so this part is an object in every
    // scene: id is the key of None and step is "none". completed comes from the player data and
    // does not depend on the manager.
    const auto id = manager != nullptr ? manager->_TutorialId : TutorialEnums::TutorialId::None;
    // The id is used directly as an index, so TutorialString needs one entry for each id, in the
    // order of the enum.
    tutorial["id"] = std::string(TutorialEnums::TutorialString[static_cast<std::size_t>(id)]);
    tutorial["step"] = manager != nullptr ? std::string(manager->StepName()) : std::string("none");
    tutorial["completed"] = PlayerData::IsTutorialCompleted(TutorialEnums::TutorialId::HowToPlayGame);
    return tutorial;
}

// The login controller's step and which of its panels are shown; null without a login scene.
Json Login() {
    const SceneLoader* loader = SceneLoader::Instance;
    if (loader == nullptr)
        return nullptr;
    // activeInHierarchy takes the parents into account: a panel that is switched on under a hidden
    // parent counts as not shown. A panel that was not assigned counts as not shown too.
    auto shown = [](const Engine::GameObject* panel) {
        return panel != nullptr && panel->activeInHierarchy();
    };
    Json login = Json::object();
    login["step"] = SceneLoader::StepName(loader->step());
    login["panels"] = Json{{"login", shown(loader->gameLogin)},
                           {"check", shown(loader->gameCheck)},
                           {"confirm", shown(loader->gameConfirm)},
                           {"permission", shown(loader->gamePermissionTip)}};
    // A missing toggle reads as false, the same as one that is switched off.
    login["agreed"] = loader->toggle != nullptr && loader->toggle->isOn();
    login["autoLogin"] = loader->autoLogin;
    login["userLogin"] = SceneLoader::UserLogin;
    login["network"] = loader->netEnabled();
    return login;
}

// The settings panel: whether it is open, the two switches and where their knobs stand, the
// binding area and the result text; null without a settings panel.
Json Settings() {
    const SettingManager* settings = SettingManager::InstanceLookup();
    // The panel is reached through its manager, and either one missing makes the whole part null.
    const UISettingManager* ui = settings != nullptr ? settings->_UiSettingManager : nullptr;
    if (ui == nullptr)
        return nullptr;
    // Only the sign of the local x counts: 24 gives "right", -24 gives "left" and exactly 0 gives
    // "middle". The return type is spelled out because the branches return a null and a string,
    // which have no common type to deduce.
    auto knob = [](const Engine::Transform* transform) -> Json {
        if (transform == nullptr)
            return nullptr;
        const float x = transform->localPosition().x;
        return x > 0.0f ? "right" : x < 0.0f ? "left" : "middle";
    };
    // Unlike the login panels, this looks at the object's own switch and ignores its parents, so
    // binding can be true while the panel is closed. Read it together with open.
    auto shown = [](const Engine::GameObject* object) { return object != nullptr && object->activeSelf(); };
    Json json = Json::object();
    json["open"] = ui->IsOpen();
    // The switches come from the settings and the knobs from the positions of their transforms, so
    // the dump shows when the picture and the setting disagree.
    json["sound"] = Contains::IsSoundOn();
    json["music"] = Contains::IsMusicOn();
    json["soundKnob"] = knob(ui->_TransformSound);
    json["musicKnob"] = knob(ui->_TransformMusic);
    json["binding"] = shown(ui->BindContainer);
    json["bindButton"] = ui->BindButton != nullptr && shown(ui->BindButton->gameObject());
    json["account"] = ui->InputAccount != nullptr ? Json(ui->InputAccount->text()) : Json(nullptr);
    json["bindInFlight"] = ui->IsBinding();
    // The text is given only while the tip is shown; a hidden tip gives null whatever text it
    // holds.
    json["result"] = ui->IsErrorTipShown() ? Json(ui->ErrorTipText()) : Json(nullptr);
    return json;
}

// The offline-earnings panel: shown, and the amount it pays (for the seconds away); null
// without an offline controller.
Json Offline() {
    const OfflineManager* offline = OfflineManager::InstanceLookup();
    if (offline == nullptr)
        return nullptr;
    Json json = Json::object();
    json["shown"] = offline->IsEnable();
    // The amount is read whether or not the panel is shown, so a figure here does not mean the
    // player sees it. The true passed below selects the coin format for its text.
    const BigNumber amount = offline->Amount();
    json["amount"] = Amount(amount.Value, amount.Unit, true);
    json["seconds"] = offline->SecondsPaid();
    json["paid"] = offline->TimesPaid();
    return json;
}

// The lucky wheel: stored spins, seconds to the next refill (null when full), the last reward
// paid (null before the first), the sector owed by a spin paid for and not yet paid out (null
// when none), whether a spin runs and the wheel's turn (degrees, 0..360: sector
// i lies under the pointer between i and i + 1 sector widths); null without a wheel.
Json Wheel() {
    const WheelLuckyManager* wheel = WheelLuckyManager::InstanceLookup();
    if (wheel == nullptr)
        return nullptr;
    Json json = Json::object();
    // The spins and the pending sector come from the player data, the rest from the wheel manager
    // and its view.
    json["spins"] = PlayerData::_LastNumberTurnSpin;
    // The waiting time is reported only while the refill flag is set; without the flag the key is
    // null, which a reader can tell from a wait of 0 seconds.
    json["nextRefillIn"] = wheel->_IsReadyUpdate ? Json(wheel->_TimeForWaiting) : Json(nullptr);
    // The reward fields are meaningful only once paid is set, so they are not written before that.
    if (wheel->LastReward.paid)
        json["lastReward"] = Json{{"kind", RewardEnums::GetName(wheel->LastReward.id)},
                                  {"quantity", wheel->LastReward.quantity},
                                  {"sector", wheel->LastReward.sector}};
    else
        json["lastReward"] = nullptr;
    // The marker for no sector is turned into null, so readers of the file need not know its
    // value.
    json["pending"] = PlayerData::_WheelPendingSector != PlayerData::NoPendingSector
                          ? Json(PlayerData::_WheelPendingSector)
                          : Json(nullptr);
    json["busy"] = wheel->IsBusy;
    // The angle belongs to the view, so it can be null while the other values of the wheel are
    // present.
    json["angle"] =
        wheel->_UiWheelLucky != nullptr ? Json(wheel->_UiWheelLucky->GetAngleRotation()) : Json(nullptr);
    return json;
}

nlohmann::ordered_json Widgets() {
    nlohmann::ordered_json widgets = nlohmann::ordered_json::object();
    for (const char* name : kScriptedWidgets) {
        const Engine::UIWidgetInfo info = Engine::UIRegistry::Find(name);
        // Names that are not registered are left out instead of being written as null, so a reader
        // has to test for the key. A widget that exists but is hidden is still listed, with shown
        // telling the difference.
        if (!info) {
            continue;
        }
        nlohmann::ordered_json widget;
        const auto* rect = info.object->GetComponent<Engine::RectTransform>();
        // Without a RectTransform the size falls back to a default Vector2, so the position is
        // still worked out.
        const Engine::Vector2 size = rect != nullptr ? rect->size() : Engine::Vector2{};
        // The registry gives the centre, while the file gives the lower left corner, so half the
        // size is taken off on both axes. A widget of 100 by 40 centred at (300, 200) is written
        // with x 250 and y 180.
        widget["x"] = info.canvasCenter.x - size.x / 2;
        widget["y"] = info.canvasCenter.y - size.y / 2;
        widget["width"] = size.x;
        widget["height"] = size.y;
        widget["shown"] = info.shown;
        widget["interactable"] = info.interactable;
        // The label is the first Text found in the widget or below it. A widget without one has no
        // text key at all, which differs from an empty label.
        if (const auto* text = info.object->GetComponentInChildren<Engine::Text>()) {
            widget["text"] = text->text();
        }
        widgets[name] = std::move(widget);
    }
    return widgets;
}

// The bonus car and its offer; null without a bonus controller.
Json Bonus() {
    const BonusManager* bonus = BonusManager::InstanceLookup();
    if (bonus == nullptr)
        return nullptr;
    Json state = Json::object();
    // The id doubles as the index into BonusName. The size check below keeps an id outside the
    // table from reading past its end; a negative one would turn into a huge size_t and fail the
    // check as well.
    const auto kind = static_cast<std::size_t>(bonus->_BonusId);
    if (bonus->_BonusId != BonusEnums::BonusId::None && kind < BonusEnums::BonusName.size())
        state["offer"] = std::string(BonusEnums::BonusName[kind]);
    else
        state["offer"] = nullptr;
    // The open panel is tested first, so when both flags are set the result is "open". "shown"
    // means that only the reward flag is set.
    state["car"] = bonus->IsEnable ? "open" : bonus->IsEnableBonusReward ? "shown" : "hidden";
    state["multiCoinsSeconds"] = PlayerData::TotalTimeMultiRewardCoins;
    return state;
}

// Searches the root objects of the active scene in order and returns the first strip found, or
// null. The search runs anew on each call, so no pointer is kept across a scene change.
const UIEquipmentManager* EquipmentStrip() {
    for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (const UIEquipmentManager* strip = root->GetComponentInChildren<UIEquipmentManager>(true))
            return strip;
    return nullptr;
}

Json Multiplier() {
    const UIEquipmentManager* strip = EquipmentStrip();
    // The factor is a static value and is present in every scene, while the remaining time is
    // known only to the strip and is null without it.
    return Json{{"value", Contains::MultiRewardCoins},
                {"secondsLeft", strip != nullptr ? Json(strip->RemainingSeconds()) : Json(nullptr)}};
}

Json Equipment() {
    Json equipment = Json::object();
    // Id 0 is left out, and the length counts it: a length of 4 writes the ids 1, 2 and 3. The
    // entries are stored by key, so two abilities with the same key would end up as one entry.
    for (int id = 1; id < EquipmentEnums::GetLength(); ++id) {
        const auto ability = static_cast<EquipmentEnums::AbilityId>(id);
        equipment[std::string(EquipmentEnums::GetKey(ability))] =
            Json{{"level", EquipmentManagerExtension::GetLevel(ability)},
                 {"percent", EquipmentManagerExtension::GetPercents(ability)}};
    }
    return equipment;
}

// The live missions of one table, in table order.
Json MissionList(const MissionManager& missions, const std::vector<MissionData>* table) {
    Json list = Json::array();
    // A missing table gives an empty array, not null, so a reader can loop over the list without a
    // test.
    if (table == nullptr)
        return list;
    for (const MissionData& entry : *table) {
        // A table row without a live mission is skipped. The list can therefore be shorter than
        // the table, and a position in it is not a table index; look missions up by id.
        const MissionManager::Mission* mission = missions.GetMissionData(entry.GetId());
        if (mission == nullptr)
            continue;
        // The level comes from the player data, the progress from the live mission and the target
        // from its MissionProperty, which must be set for each live mission. claimable is the
        // mission's own IsMax flag and is not worked out from quantity and target here.
        list.push_back(Json{{"id", static_cast<std::int32_t>(entry.GetId())},
                            {"level", PlayerData::GetMissionLevel(entry.GetId())},
                            {"quantity", mission->Quantity},
                            {"target", mission->MissionProperty->QuantityTarget},
                            {"claimable", mission->IsMax}});
    }
    return list;
}

Json Missions() {
    const MissionManager* missions = MissionManager::InstanceLookup();
    if (missions == nullptr)
        return nullptr;
    Json json = Json::object();
    json["daily"] = MissionList(*missions, missions->DailyQuest);
    json["normal"] = MissionList(*missions, missions->MissionData);
    json["dailyResetIn"] = missions->_NextTimeForDailyQuest;
    const UIGameManager* hud = UIGameManager::InstanceLookup();
    // null means that there is no HUD, false that the HUD is there and the badge is hidden.
    json["badge"] = hud != nullptr ? Json(hud->IsMissionBadgeShown()) : Json(nullptr);
    return json;
}

} // namespace

// The value stays in force for later captures until it is set again, so a second run in the same
// process has to set its own.
void ScriptStateDump::SetFrameOrigin(int frame) {
    s_FrameOrigin = frame;
}

// Reads everything at the moment of the call and keeps no copy, so the parts agree with each other
// only if the game is not stepped in between. To add a key, place its statement where it should
// stand in the file.
nlohmann::ordered_json ScriptStateDump::Capture() {
    Json state = Json::object();
    state["scene"] = Engine::SceneManager::GetActiveScene().name();
    state["login"] = Login();
    state["coins"] = Amount(PlayerData::Coins, PlayerData::CoinUnit, true);
    state["coca"] = Amount(PlayerData::Coca, PlayerData::CocaUnit, false);
    state["diamonds"] = PlayerData::Diamonds;
    state["level"] = PlayerData::Level;
    state["exp"] = PlayerData::Exp;
    state["expNeedReach"] = Contains::ExpNeedReach;
    state["lastLevelUnlocked"] = PlayerData::LastLevelUnlocked;
    state["board"] = Board();

    const GameManager* board = GameManager::InstanceLookup();
    // The key is written in both cases: null stands for a scene without a board, which is not the
    // same as a line with a count of 0.
    if (board != nullptr)
        state["line"] =
            Json{{"count", board->GetNumberBaseActive()}, {"capacity", board->GetMaxBaseActive()}};
    else
        state["line"] = nullptr;
    if (const GameMovingManager* runner = GameMovingManager::InstanceLookup())
        state["racers"] = runner->GetMovingCount();
    else
        state["racers"] = nullptr;
    if (EarningManager* earnings = EarningManager::InstanceLookup())
        state["profitPerSec"] = earnings->GetProfitPerSec();
    else
        state["profitPerSec"] = nullptr;
    state["buyCounts"] = PlayerData::ShopItemProfitPercent;
    state["speedUp"] = PlayerData::TotalTimeSpeedUp;
    state["multiplier"] = Multiplier();
    state["equipment"] = Equipment();
    state["missions"] = Missions();
    state["dialog"] = Dialog();
    state["toasts"] = Toasts();
    state["ads"] = AdsState::Current().ToJson();
    state["bonus"] = Bonus();
    state["settings"] = Settings();
    state["offline"] = Offline();
    state["wheel"] = Wheel();
    state["diamondShop"] = DiamondShop();
    state["tutorial"] = Tutorial();
    state["widgets"] = Widgets();
    const Engine::EngineLoop* loop = Engine::EngineLoop::Current();
    // No current loop is reported as not paused.
    state["paused"] = loop != nullptr && loop->paused();
    // With an origin of 120 and a frame count of 300 this gives 180.
    state["frame"] = Engine::Time::frameCount() - s_FrameOrigin;
    return state;
}

bool ScriptStateDump::Write(const std::string& path, std::string& error) {
    // The text is complete before the file is opened. dump throws on strings that are not valid
    // UTF-8, and in this order such a failure leaves an existing file as it was. The 2 is the
    // indent per level.
    const std::string text = Capture().dump(2) + "\n";
    // Binary mode keeps each line end a single newline on every platform, so dumps can be compared
    // byte for byte.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = path + ": cannot be opened for writing";
        return false;
    }
    out << text;
    // Pushes the buffered text out now, so that a failure such as a full disk shows in the stream
    // state tested next. Left to the destructor, the same failure would go unreported.
    out.flush();
    if (!out) {
        error = path + ": could not be written";
        return false;
    }
    return true;
}
