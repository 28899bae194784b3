/*
 * Builds the box and flying-diamond templates with their pool entries, links the reward tables
 * into the application services, and assembles the bonus car under its controller. Objects are
 * looked up in the layout by path and made when absent; sizes and counts go through Float and Int,
 * which report a bad value and use the default. The components receive plain pointers into the
 * scene data, so that data must outlive them.
 */
#include "game/scene/RewardSceneParts.h"

#include "engine/anim/TimedSystems.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "game/services/ApplicationManager.h"
#include "game/services/PoolRegister.h"
#include "game/scene/script/ScriptTarget.h"
#include "game/features/bonus/BonusManager.h"
#include "game/board/BoxBehaviour.h"
#include "game/core/SpriteView.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace {

// Drawing orders: boxes stand with the items; the car flies over the race line and its racers.
constexpr int kOrderBox = 10;
constexpr int kOrderCarGlow = 40;
constexpr int kOrderCar = 41;
constexpr int kOrderGift = 42;
constexpr int kOrderFlying = 70;

void Report(const Engine::SceneLayout& layout, std::string_view place, std::string_view problem) {
    Engine::Debug::LogError(fmt::format("{}: {}: {}", layout.fileLabel(), place, problem));
}

// Null means that the problem has already been reported, so callers just return their fallback. A
// group that is not a JSON object counts as missing too.
const nlohmann::json* FindValue(const Engine::SceneLayout& layout, const char* group, const char* key) {
    const nlohmann::json& values = layout.values();
    const auto section = values.find(group);
    if (section == values.end() || !section->is_object() || section->find(key) == section->end()) {
        Report(layout, fmt::format("values.{}.{}", group, key), "missing");
        return nullptr;
    }
    return &*section->find(key);
}

// Accepts numbers from the given minimum to 1000, both included. An itemSize of 0, for example,
// lies below its minimum of 0.01, so it is reported and 1.05 is used. The fallback itself is not
// checked.
float Float(const Engine::SceneLayout& layout, const char* group, const char* key, float fallback,
            float minimum) {
    const nlohmann::json* value = FindValue(layout, group, key);
    if (value == nullptr)
        return fallback;
    if (!value->is_number() || value->get<double>() < minimum || value->get<double>() > 1000.0) {
        Report(layout, fmt::format("values.{}.{}", group, key),
               fmt::format("not a number between {} and 1000", minimum));
        return fallback;
    }
    return value->get<float>();
}

// A value written as 6.0 is refused, since JSON keeps it as a floating-point number. The range is
// tested as long long before narrowing to int; otherwise 4294967297 could wrap round to 1 and
// pass.
int Int(const Engine::SceneLayout& layout, const char* group, const char* key, int fallback) {
    const nlohmann::json* value = FindValue(layout, group, key);
    if (value == nullptr)
        return fallback;
    if (!value->is_number_integer() || value->get<long long>() < 0 || value->get<long long>() > 1000) {
        Report(layout, fmt::format("values.{}.{}", group, key), "not a whole number between 0 and 1000");
        return fallback;
    }
    return value->get<int>();
}

// The parent matters only when the object has to be made; a found one stays where the layout put
// it. The new object is named after the last part of the path: "Bonus/Driver/bonus.car" gives
// "bonus.car".
Engine::GameObject* Place(const Engine::Scene& scene, const Engine::SceneLayout& layout,
                          std::string_view path, Engine::Transform* parent) {
    if (Engine::GameObject* found = layout.Find(scene, path))
        return found;
    GameSceneBuilder::ReportMissingObject(layout, path);
    const auto slash = path.rfind('/');
    return Engine::GameObject::Create(
        std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)), parent);
}

SpriteView* AddPicture(Engine::Transform* parent, const char* name, std::string_view sprite, int order,
                       float size) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    SpriteView* picture = object->AddComponent<SpriteView>(sprite, order);
    picture->SetSize({size, size});
    return picture;
}

void BuildBoxes(const Engine::Scene& scene, const Engine::SceneLayout& layout,
                const GameSceneBuilder::Data& data) {
    Engine::GameObject* templates = Place(scene, layout, "Templates", nullptr);
    Engine::GameObject* box = Engine::GameObject::Create("Box", &templates->transform());
    // Both templates in this function are switched off, so that only the copies made from them
    // appear in the scene.
    box->SetActive(false);
    auto* behaviour = box->AddComponent<BoxBehaviour>();
    behaviour->_PoolId = PoolEnums::PoolId::BaseItemBox;
    behaviour->_BoxData = &data.Boxes;
    behaviour->_SpriteBox = AddPicture(&box->transform(), "Picture", "", kOrderBox,
                                       Float(layout, "grid", "itemSize", 1.05f, 0.01f));

    // An existing register is reused, so the entries below join whatever pools it already holds.
    PoolRegister* pools = Place(scene, layout, "Pools", nullptr)->GetComponent<PoolRegister>();
    if (pools == nullptr)
        pools = Place(scene, layout, "Pools", nullptr)->AddComponent<PoolRegister>();
    pools->poolData.push_back({PoolEnums::PoolId::BaseItemBox, box, Int(layout, "pools", "boxes", 6), true});

    // The diamonds of a bonus fly to the HUD one icon each (at most ten at a time).
    Engine::GameObject* diamond = Engine::GameObject::Create("FlyingDiamond", &templates->transform());
    diamond->SetActive(false);
    AddPicture(&diamond->transform(), "Picture", "icon_diamond", kOrderFlying,
               Float(layout, "effects", "flyingIconSize", 0.45f, 0.01f));
    pools->poolData.push_back(
        {PoolEnums::PoolId::FxItem_Diamond, diamond, Int(layout, "pools", "flyingDiamonds", 10), true});

    // Without a "Systems" object that carries an ApplicationManager, the tables are not linked and
    // nothing is reported.
    if (Engine::GameObject* systems = layout.Find(scene, "Systems"))
        if (auto* application = systems->GetComponent<ApplicationManager>()) {
            application->_RandomReward = &data.Tables.Rewards;
            application->_RandomTouchBox = &data.Tables.TouchBoxes;
        }
}

void BuildBonus(const Engine::Scene& scene, const Engine::SceneLayout& layout,
                const GameSceneBuilder::Data& data) {
    Engine::GameObject* root = Place(scene, layout, "Bonus", nullptr);
    // Movement is split over two objects: the driver is what travels along the route, and the car
    // hangs below it with its pictures and tap target, so everything placed relative to the car
    // travels along.
    Engine::GameObject* driver = Place(scene, layout, "Bonus/Driver", &root->transform());
    Engine::GameObject* car = Place(scene, layout, "Bonus/Driver/bonus.car", &driver->transform());
    const float carSize = Float(layout, "bonus", "carSize", 0.8f, 0.01f);

    // The glow and the gift badge stay upright; only the picture turns with the road.
    Engine::GameObject* glow =
        AddPicture(&car->transform(), "Glow", "fx_glow", kOrderCarGlow, carSize * 1.7f)->gameObject();
    SpriteView* picture =
        AddPicture(&car->transform(), "Picture", RewardSceneParts::CarSprite, kOrderCar, carSize);
    SpriteView* gift =
        AddPicture(&car->transform(), "Gift", RewardSceneParts::GiftSprite, kOrderGift, carSize * 0.55f);
    // Offsets and sizes scale with the car. At the default size of 0.8 the gift is 0.44 wide and
    // sits at (0.32, 0.24); the tween below bobs it between y 0.24 and 0.36.
    gift->transform()->SetLocalPosition({carSize * 0.4f, carSize * 0.3f, 0.0f});
    Engine::TweenManager& tweens = Engine::Tweens();
    // Start this after the position is set, because the bob runs from the gift's current height. A
    // loop count of -1 never ends by itself, hence the link to the object being moved.
    tweens.LocalMoveY(*gift->transform(), carSize * 0.45f, 0.6f)
        ->SetEase(Engine::Ease::InOutSine)
        ->SetLoops(-1, Engine::LoopType::Yoyo)
        ->SetLink(gift);
    tweens.Scale(glow->transform(), 1.15f, 0.8f)
        ->SetEase(Engine::Ease::InOutSine)
        ->SetLoops(-1, Engine::LoopType::Yoyo)
        ->SetLink(glow);

    auto* bonus = root->AddComponent<BonusManager>();
    bonus->_BonusData = &data.Tables.Bonus;
    bonus->_TransformBonus = &car->transform();
    bonus->_TransformRoute = &driver->transform();
    bonus->_TransformCarPicture = picture->transform();
    // Width and height are set before the script target is made, because it takes its tap area
    // from them.
    bonus->_WidthBonusCar = Float(layout, "bonus", "width", 1.1f, 0.01f);
    bonus->_HeightBonusCar = Float(layout, "bonus", "height", 1.1f, 0.01f);
    bonus->_RouteLapSeconds = Float(layout, "bonus", "lapSeconds", 14.0f, 0.1f);
    // Scripts tap the car by name; a tap does something when the controller would take it.
    auto* target = car->AddComponent<ScriptTarget>(
        "bonus.car", Engine::Vector2{bonus->_WidthBonusCar, bonus->_HeightBonusCar});
    // The condition holds a plain pointer to the controller, so the controller must live as long
    // as this target. It wants a reward on offer, IsEnable still false, IsReady true and no dialog
    // open; with no ApplicationManager the dialog test counts as passed.
    target->interactableWhen = [bonus] {
        const ApplicationManager* application = ApplicationManager::InstanceLookup();
        return bonus->IsEnableBonusReward && !bonus->IsEnable && bonus->IsReady &&
               (application == nullptr || !application->IsDialogEnable);
    };
    Engine::GameObject* route = Place(scene, layout, "Bonus/Route", &root->transform());
    Engine::Transform& points = route->transform();
    // World positions are read once, in child order. Reordering the children changes the route,
    // while moving them after the build does not.
    for (int i = 0; i < points.childCount(); ++i)
        bonus->_Route.push_back(points.GetChild(i)->position());
    // The test also guards front(), which must not be called on an empty route. With fewer than
    // two points the driver keeps its position.
    if (bonus->_Route.size() < 2)
        Report(layout, "objects",
               "the bonus car's route \"Bonus/Route\" has fewer than 2 points (the car stands still)");
    else
        driver->transform().SetPosition(bonus->_Route.front());
}

} // namespace

// The data pointer is dereferenced at once, so it must not be null.
void RewardSceneParts::Build(Engine::Scene& scene, const Engine::SceneLayout& layout,
                             const std::shared_ptr<const GameSceneBuilder::Data>& data) {
    BuildBoxes(scene, layout, *data);
    BuildBonus(scene, layout, *data);
}
