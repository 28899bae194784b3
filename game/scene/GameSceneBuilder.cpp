#include "game/scene/GameSceneBuilder.h"
#include "game/scene/GameServiceFronts.h"

#include "engine/input/Camera.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/services/ApplicationLanguage.h"
#include "game/services/ApplicationManager.h"
#include "game/scene/HudSceneParts.h"
#include "game/services/GameSounds.h"
#include "game/services/SoundManager.h"
#include "game/services/PoolComponent.h"
#include "game/services/PoolManager.h"
#include "game/services/PoolRegister.h"
#include "game/services/art/CarArt.h"
#include "game/core/ActionEventDispatcher.h"
#include "game/board/BasePlaneComponent.h"
#include "game/board/BasePlaneMoving.h"
#include "game/board/EarningManager.h"
#include "game/core/EffectView.h"
#include "game/board/FXCoin.h"
#include "game/core/GameActionManager.h"
#include "game/board/GameManager.h"
#include "game/board/GameMovingManager.h"
#include "game/board/NodeGridComponent.h"
#include "game/scene/RewardSceneParts.h"
#include "game/core/SpriteView.h"
#include "game/core/TextView.h"
#include "game/core/TimeManager.h"
#include "game/features/diamonds/DiamondView.h"
#include "game/features/shop/UIShopView.h"
#include "game/features/tutorial/TutorialManager.h"
#include "game/features/tutorial/TutorialView.h"
#include "game/features/unlock/UnlockView.h"
#include "game/scene/script/ScriptTarget.h"
#include "game/core/DataPath.h"

#include <fmt/format.h>

#include <string>

namespace {

// Drawing orders, back to front.
constexpr int kOrderBackground = -100;
constexpr int kOrderTrack = -50;
constexpr int kOrderFinish = -40;
constexpr int kOrderCell = 0;
constexpr int kOrderCellOverlay = 5;
constexpr int kOrderItem = 10;
constexpr int kOrderSlot = 20;
constexpr int kOrderRacer = 30;
constexpr int kOrderEffect = 60;
constexpr int kOrderText = 80;

// Particle effects: the speed-up trail, the payout burst at the finish, the firework.
Engine::ParticleSettings TrailSettings() {
    Engine::ParticleSettings trail;
    trail.looping = true;
    trail.playOnAwake = false;
    trail.burstCount = 0;
    trail.rateOverTime = 40.0f;
    trail.maxParticles = 32;
    trail.lifetimeMin = 0.25f;
    trail.lifetimeMax = 0.45f;
    trail.speedMin = 0.1f;
    trail.speedMax = 0.4f;
    trail.sizeMin = 0.12f;
    trail.sizeMax = 0.22f;
    trail.gravity = {0.0f, 0.0f};
    trail.emitRadius = {0.05f, 0.05f};
    return trail;
}

Engine::ParticleSettings BurstSettings() {
    Engine::ParticleSettings burst;
    burst.duration = 0.5f;
    burst.playOnAwake = false;
    burst.burstCount = 14;
    burst.maxParticles = 42;
    burst.lifetimeMin = 0.35f;
    burst.lifetimeMax = 0.6f;
    burst.speedMin = 1.5f;
    burst.speedMax = 3.0f;
    burst.direction = 90.0f;
    burst.spread = 120.0f;
    burst.sizeMin = 0.08f;
    burst.sizeMax = 0.16f;
    burst.gravity = {0.0f, -5.0f};
    burst.startColor = Engine::Color::Hex(0xFFD23F);
    burst.endColor = Engine::Color::Hex(0xFF8A00, 0.0f);
    return burst;
}

Engine::ParticleSettings FireworkSettings() {
    Engine::ParticleSettings firework;
    firework.duration = 0.6f;
    firework.playOnAwake = false;
    firework.burstCount = 24;
    firework.maxParticles = 24;
    firework.lifetimeMin = 0.4f;
    firework.lifetimeMax = 0.6f;
    firework.speedMin = 2.0f;
    firework.speedMax = 3.5f;
    firework.sizeMin = 0.1f;
    firework.sizeMax = 0.2f;
    firework.gravity = {0.0f, -3.0f};
    firework.drag = 1.5f;
    firework.startColor = Engine::Color::Hex(0xFFFFFF);
    firework.endColor = Engine::Color::Hex(0xFF5A5F, 0.0f);
    return firework;
}

// Reads the layout's "values" with the layout's defaults; every problem names file and place.
class Values {
public:
    explicit Values(const Engine::SceneLayout& layout) : m_Layout(layout) {}

    float Float(const char* group, const char* key, float fallback) const {
        const nlohmann::json* value = Find(group, key);
        if (value == nullptr)
            return fallback;
        if (!value->is_number()) {
            Report(group, key, "not a number");
            return fallback;
        }
        return value->get<float>();
    }

    int Int(const char* group, const char* key, int fallback, int minimum) const {
        const nlohmann::json* value = Find(group, key);
        if (value == nullptr)
            return fallback;
        if (!value->is_number_integer() || value->get<long long>() < minimum ||
            value->get<long long>() > 1000000) {
            Report(group, key, fmt::format("not a whole number of at least {}", minimum));
            return fallback;
        }
        return value->get<int>();
    }

    Engine::Vector3 Vector(const char* group, const char* key, Engine::Vector3 fallback) const {
        const nlohmann::json* value = Find(group, key);
        if (value == nullptr)
            return fallback;
        bool good = value->is_array() && (value->size() == 2 || value->size() == 3);
        for (std::size_t i = 0; good && i < value->size(); ++i)
            good = (*value)[i].is_number();
        if (!good) {
            Report(group, key, "not an array of 2 or 3 numbers");
            return fallback;
        }
        return {(*value)[0].get<float>(), (*value)[1].get<float>(),
                value->size() == 3 ? (*value)[2].get<float>() : 0.0f};
    }

private:
    const nlohmann::json* Find(const char* group, const char* key) const {
        const nlohmann::json& values = m_Layout.values();
        const auto section = values.find(group);
        if (section == values.end() || !section->is_object()) {
            Report(group, key, "missing");
            return nullptr;
        }
        const auto value = section->find(key);
        if (value == section->end()) {
            Report(group, key, "missing");
            return nullptr;
        }
        return &*value;
    }

    void Report(const char* group, const char* key, std::string_view problem) const {
        Engine::Debug::LogError(
            fmt::format("{}: values.{}.{}: {}", m_Layout.fileLabel(), group, key, problem));
    }

    const Engine::SceneLayout& m_Layout;
};

// The layout's object at path, or a new root of that name when the layout lacks it.
Engine::GameObject* Place(const Engine::Scene& scene, const Engine::SceneLayout& layout,
                          std::string_view path) {
    if (Engine::GameObject* found = layout.Find(scene, path))
        return found;
    Engine::Debug::LogError(fmt::format("{}: objects: no object \"{}\"", layout.fileLabel(), path));
    const auto slash = path.rfind('/');
    return Engine::GameObject::Create(
        std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
}

ItemNodeImage Pictures(const ItemNodeGroupData& items, const char* prefix) {
    std::vector<ItemNodeImage::ItemImage> images;
    images.reserve(items.GetSize());
    for (const ItemNodeData& item : items._ItemNodeDatas)
        images.push_back({item.Level, fmt::format("{}_{:02d}", prefix, item.Level)});
    return ItemNodeImage(std::move(images));
}

// A child object showing one picture, sized in world units.
SpriteView* AddPicture(Engine::Transform* parent, const char* name, std::string_view sprite, int order,
                       float width, float height) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    SpriteView* picture = object->AddComponent<SpriteView>(sprite, order);
    picture->SetSize({width, height});
    return picture;
}

Engine::GameObject* MakeTemplate(Engine::Transform* parent, const char* name) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    object->SetActive(false);
    return object;
}

} // namespace

std::shared_ptr<const GameSceneBuilder::Data> GameSceneBuilder::MakeData(GameTables tables) {
    auto data = std::make_shared<Data>();
    data->BoardImages = Pictures(tables.Items, "car");
    data->MovingImages = Pictures(tables.Items, "racer");
    data->DisplayImages = Pictures(tables.Items, "car");
    data->GhostImages = Pictures(tables.Items, "ghost");
    data->Boxes = BoxData({{BoxEnums::BoxId::RandomBox, "box_random"},
                           {BoxEnums::BoxId::RewardBox, "box_reward"},
                           {BoxEnums::BoxId::ShopBox, "box_shop"}});
    data->Tables = std::move(tables);
    return data;
}

void GameSceneBuilder::Register(std::shared_ptr<const Data> data) {
    Engine::SceneManager::RegisterBuilder(
        std::string(SceneName),
        [data](Engine::Scene& scene, const Engine::SceneLayout& layout) { Build(scene, layout, data); });
}

void GameSceneBuilder::Build(Engine::Scene& scene, const Engine::SceneLayout& layout,
                             const std::shared_ptr<const Data>& data) {
    const Values values(layout);
    const GameTables& tables = data->Tables;

    // Camera and scenery.
    Place(scene, layout, "Main Camera")
        ->AddComponent<Engine::Camera>(values.Float("camera", "orthographicSize", 6.4f));
    const Engine::Vector3 backgroundSize = values.Vector("background", "size", {7.2f, 12.8f, 0.0f});
    Place(scene, layout, "Background")
        ->AddComponent<SpriteView>("background", kOrderBackground)
        ->SetSize({backgroundSize.x, backgroundSize.y});
    Place(scene, layout, "Track")->AddComponent<SpriteView>("track", kOrderTrack)->SetSize({7.2f, 5.6f});

    // Race line and finish.
    Engine::GameObject* line = Place(scene, layout, "RaceLine");
    Engine::GameObject* count = Place(scene, layout, "RaceLine/Count");
    TextView* countText = count->AddComponent<TextView>(values.Float("line", "countSize", 0.3f), kOrderText);
    Engine::GameObject* finish = Place(scene, layout, "EndLine");
    const Engine::Vector3 finishSize = values.Vector("line", "finishSize", {0.4f, 0.96f, 0.0f});
    SpriteView* finishSprite = finish->AddComponent<SpriteView>("track_finish", kOrderFinish);
    finishSprite->SetSize({finishSize.x, finishSize.y});
    EffectView* burst =
        Place(scene, layout, "EndLine/Burst")->AddComponent<EffectView>("fx_spark", BurstSettings());

    burst->SetSortingOrder(kOrderEffect);

    // Templates the pools copy, each inactive.
    Engine::Transform* templates = &Place(scene, layout, "Templates")->transform();
    const float cellWidth = values.Float("grid", "cellWidth", 1.2f);
    const float cellHeight = values.Float("grid", "cellHeight", 1.2f);
    const float itemSize = values.Float("grid", "itemSize", 1.05f);
    const float ghostSize = values.Float("grid", "ghostSize", itemSize);

    Engine::GameObject* cell = MakeTemplate(templates, "Cell");
    cell->AddComponent<SpriteView>("cell_empty", kOrderCell)->SetSize({cellWidth, cellHeight});
    SpriteView* ghost = AddPicture(&cell->transform(), "Ghost", "", kOrderCellOverlay, ghostSize, ghostSize);
    SpriteView* marker = AddPicture(&cell->transform(), "Marker", "racing_marker", kOrderCellOverlay + 1,
                                    cellWidth, cellHeight);
    SpriteView* outline = AddPicture(&cell->transform(), "Outline", "merge_outline", kOrderCellOverlay + 2,
                                     cellWidth, cellHeight);
    auto* cellNode = cell->AddComponent<NodeGridComponent>();
    cellNode->_ItemNodeImage = &data->GhostImages;
    cellNode->_SpriteRendererIcon = ghost;
    cellNode->_TransformIconBack = marker->gameObject();
    cellNode->_TransformOutlineSelect = outline->gameObject();
    // The overlays are shown on demand only.
    for (SpriteView* overlay : {ghost, marker, outline})
        overlay->gameObject()->SetActive(false);

    Engine::GameObject* item = MakeTemplate(templates, "Item");
    auto* itemNode = item->AddComponent<BasePlaneComponent>();
    itemNode->_PoolId = PoolEnums::PoolId::BaseItemGrid;
    itemNode->_ItemNodeImage = &data->BoardImages;
    itemNode->_RendererItem =
        AddPicture(&item->transform(), "Picture", "car_01", kOrderItem, itemSize, itemSize);
    // The level number sits in the badge the car pictures carry in their top-right corner.
    const CarArt::Badge badge = CarArt::BadgeArea(CarArt::kDefaultSize);
    const float badgeScale = itemSize / static_cast<float>(CarArt::kDefaultSize);
    Engine::GameObject* number = Engine::GameObject::Create("Level", &item->transform());
    number->transform().SetLocalPosition(
        {static_cast<float>(badge.cx - CarArt::kDefaultSize / 2.0) * badgeScale,
         static_cast<float>(CarArt::kDefaultSize / 2.0 - badge.cy) * badgeScale, 0.0f});
    itemNode->_TextLevel =
        number->AddComponent<TextView>(static_cast<float>(badge.radius) * badgeScale * 1.3f, kOrderItem + 1);

    const float racerSize = values.Float("path", "racerSize", 0.62f);
    Engine::GameObject* racer = MakeTemplate(templates, "Racer");
    auto* racerNode = racer->AddComponent<BasePlaneMoving>();
    racerNode->_PoolId = PoolEnums::PoolId::BaseItemMoving;
    racerNode->_ColorData = &tables.Colors;
    racerNode->_FxRunLine = Engine::GameObject::Create("Trail", &racer->transform())
                                ->AddComponent<EffectView>("fx_trail", TrailSettings());
    racerNode->_FxRunLine->SetSortingOrder(kOrderRacer - 1);
    racerNode->_RendererItem =
        AddPicture(&racer->transform(), "Picture", "racer_01", kOrderRacer, racerSize, racerSize);

    Engine::GameObject* payout = MakeTemplate(templates, "PayoutText");
    auto* payoutText =
        payout->AddComponent<TextView>(values.Float("effects", "payoutTextSize", 0.32f), kOrderText);
    payoutText->SetColor(Engine::Color::Hex(0xFFD23F));
    payout->AddComponent<FXCoin>()->_TextCoins = payoutText;

    const float starSize = values.Float("effects", "starSize", 0.5f);
    Engine::GameObject* star = MakeTemplate(templates, "Star");
    star->AddComponent<SpriteView>("fx_star", kOrderEffect)->SetSize({starSize, starSize});

    const float shineSize = values.Float("effects", "sunshineSize", 1.6f);
    Engine::GameObject* shine = MakeTemplate(templates, "Sunshine");
    shine->AddComponent<SpriteView>("fx_glow", kOrderItem - 1)->SetSize({shineSize, shineSize});
    auto* shineReturn = shine->AddComponent<PoolComponent>();
    shineReturn->poolID = PoolEnums::PoolId::FxSunshine;
    shineReturn->duration = values.Float("effects", "sunshineSeconds", 0.6f);

    const float fireworkSize = values.Float("effects", "fireworkSize", 1.2f);
    Engine::GameObject* firework = MakeTemplate(templates, "Firework");
    firework->AddComponent<SpriteView>("fx_firework", kOrderEffect)->SetSize({fireworkSize, fireworkSize});
    auto* sparks = firework->AddComponent<EffectView>("fx_spark", FireworkSettings());
    sparks->playOnEnable = true;
    sparks->SetSortingOrder(kOrderEffect + 1);
    auto* fireworkReturn = firework->AddComponent<PoolComponent>();
    fireworkReturn->poolID = PoolEnums::PoolId::FxExplose_Firework;
    fireworkReturn->duration = values.Float("effects", "fireworkSeconds", 0.6f);

    // Services. The pool manager comes before the register, which fills the pools when it wakes.
    Engine::GameObject* systems = Place(scene, layout, "Systems");
    auto* application = systems->AddComponent<ApplicationManager>();
    application->_LevelData = &tables.Levels;
    application->_ItemNodeGroupData = &tables.Items;
    application->_Unit = &tables.Units;
    systems->AddComponent<ActionEventDispatcher>();
    systems->AddComponent<ApplicationLanguage>();
    systems->AddComponent<GameServiceFronts>(); // the lower layers' fronts
    // The sound service comes before its register, which hands it the clips when enabled.
    systems->AddComponent<SoundManager>();
    GameSounds::AddRegister(*systems);
    systems->AddComponent<TimeManager>();
    systems->AddComponent<GameActionManager>();
    systems->AddComponent<PoolManager>();

    auto* pools = Place(scene, layout, "Pools")->AddComponent<PoolRegister>();
    auto pool = [&pools](PoolEnums::PoolId id, Engine::GameObject* original, int quantity) {
        pools->poolData.push_back({id, original, quantity, true});
    };
    pool(PoolEnums::PoolId::BaseItemGrid, item, values.Int("pools", "items", 16, 0));
    pool(PoolEnums::PoolId::BaseItemMoving, racer, values.Int("pools", "racers", 10, 0));
    pool(PoolEnums::PoolId::FxRaiseGold, payout, values.Int("pools", "payoutTexts", 8, 0));
    pool(PoolEnums::PoolId::FxStarExp, star, values.Int("pools", "stars", 4, 0));
    pool(PoolEnums::PoolId::FxSunshine, shine, values.Int("pools", "sunshine", 2, 0));
    pool(PoolEnums::PoolId::FxExplose_Firework, firework, values.Int("pools", "fireworks", 6, 0));

    auto* earnings = systems->AddComponent<EarningManager>();
    earnings->_Units = &tables.Units;

    auto* runner = systems->AddComponent<GameMovingManager>();
    runner->_StartIndexPoint = values.Int("path", "startIndex", 0, 0);
    if (Engine::GameObject* waypoints = layout.Find(scene, "Track/Waypoints")) {
        Engine::Transform& path = waypoints->transform();
        for (int i = 0; i < path.childCount(); ++i)
            runner->_TransformsPathMoving.push_back(path.GetChild(i));
    } else {
        Engine::Debug::LogError(
            fmt::format("{}: objects: no object \"Track/Waypoints\"", layout.fileLabel()));
    }
    if (runner->_TransformsPathMoving.empty())
        Engine::Debug::LogError(
            fmt::format("{}: objects: the race path has no waypoints", layout.fileLabel()));
    else if (runner->_StartIndexPoint >= static_cast<int>(runner->_TransformsPathMoving.size()))
        Engine::Debug::LogError(
            fmt::format("{}: values.path.startIndex: past the last waypoint", layout.fileLabel()));

    auto* board = systems->AddComponent<GameManager>();
    board->_SceneData = data;
    board->_TransformNode = cell;
    board->_TransformStartPosition = &Place(scene, layout, "Board")->transform();
    BoardModel& grid = board->GetBoardModel();
    grid._MaxColumn = values.Int("grid", "maxColumn", 4, 1);
    grid._MaxRow = values.Int("grid", "maxRow", 4, 1);
    grid._WidthOffset = cellWidth;
    grid._HeightOffset = cellHeight;
    grid._DistanceOffset = values.Float("grid", "cellGap", 0.1f);
    board->_ItemNodeGroupData = &tables.Items;
    board->_BaseMovingItemImage = &data->MovingImages;
    board->_BaseDisplayItemImage = &data->DisplayImages;
    board->_LevelData = &tables.Levels;
    board->_HubExpPosition = values.Vector("hud", "expPosition", {-2.8f, 5.9f, 0.0f});
    board->_TransformLine = &line->transform();
    board->_TransformEndLine = &finish->transform();
    board->_TextBaseActive = countText;
    board->_OffsetHeightSpriteBaseActive = values.Float("line", "slotHeight", 0.26f);
    board->_OffsetDistanceEachBase = values.Float("line", "slotGap", 0.05f);
    board->_SizeBaseActive = values.Float("line", "slotSize", 0.26f);
    board->_SortingOrderBaseActive = kOrderSlot;
    board->_WidthLine = values.Float("line", "width", 5.4f);
    board->_HeightLine = values.Float("line", "height", 3.9f);
    board->_FxExploseGold = burst;
    board->_EndLineRenderer = finishSprite;

    // Boxes and the bonus car.
    RewardSceneParts::Build(scene, layout, data);

    // Screens.
    UIShopView::Build(data);
    DiamondView::Build(DataPath::Tables() / "iap.json");
    UnlockView::Build(data);

    // The tutorial, over everything but the toasts; scripts name the ends of its gestures.
    TutorialManager* tutorial = TutorialView::Build(values.Int("tutorial", "autoHints", 1, 0) != 0,
                                                    values.Float("tutorial", "idleSeconds", 20.0f));
    const float markSize = values.Float("grid", "itemSize", 1.05f);
    tutorial->_TransformHandFrom->AddComponent<ScriptTarget>("tutorial.from",
                                                             Engine::Vector2{markSize, markSize});
    tutorial->_TransformHandTo->AddComponent<ScriptTarget>("tutorial.to",
                                                           Engine::Vector2{markSize, markSize});

    // The HUD: balances, level, touch box, screen openers, toasts, bonus panel, language dialog.
    HudSceneParts::Build(scene, layout);
}
