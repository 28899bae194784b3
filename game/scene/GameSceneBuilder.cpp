/*
 * Builds the game scene in code from a layout and the game tables. Register gives the scene
 * manager a closure that calls Build with the shared Data; Build then makes scenery, pool
 * templates, services, board and screens, later steps using the objects of earlier ones. Values
 * reads numbers from the layout and Place finds its objects; both log a problem and carry on with
 * a default or a new object, so a faulty layout still gives a scene. Many components keep raw
 * pointers into Data, which therefore has to outlive them.
 */
#include "game/scene/GameSceneBuilder.h"
#include "game/scene/GameServiceFronts.h"

#include "engine/input/Camera.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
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
#include "game/features/missions/UIMissionView.h"
#include "game/features/settings/UISettingView.h"
#include "game/features/shop/UIShopView.h"
#include "game/scene/ProgressSceneParts.h"
#include "game/features/offline/UIOfflineView.h"
#include "game/features/wheel/UIWheelLuckyView.h"
#include "game/features/diamonds/DiamondView.h"
#include "game/features/tutorial/TutorialManager.h"
#include "game/features/tutorial/TutorialView.h"
#include "game/features/unlock/UnlockView.h"
#include "game/scene/script/ScriptTarget.h"
#include "game/core/DataPath.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include <algorithm>
#include <string>

namespace {

// Drawing orders, back to front.
constexpr int kOrderBackground = -100;
constexpr int kOrderTrack = -50;
constexpr int kOrderFinish = -40;
constexpr int kOrderCell = 0;
// Overlays take 5 to 8: ghost, racing marker, merge outline and the level text. Order 9 is used by
// the sunshine, so a further overlay needs these numbers moved.
constexpr int kOrderCellOverlay = 5;
// The car's level number is drawn one above this, at 11, and the sunshine one below, at 9.
constexpr int kOrderItem = 10;
constexpr int kOrderSlot = 20;
// The trail uses 29, which keeps it behind its own racer and still in front of the slots at 20.
constexpr int kOrderRacer = 30;
constexpr int kOrderEffect = 60;
constexpr int kOrderText = 80;

// Particle effects: the speed-up trail, the payout burst at the finish, the firework.
Engine::ParticleSettings TrailSettings() {
    Engine::ParticleSettings trail;
    trail.looping = true;
    // A racer waits in a pool, so its trail must not start by itself.
    trail.playOnAwake = false;
    trail.burstCount = 0;
    // At 40 a second and a life of at most 0.45 s about 18 particles are alive at once, well below
    // the cap of 32.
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
    // Room for three bursts of 14. The scene has a single burst object at the finish, so payouts
    // in quick succession share this limit.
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
    // The alpha of 0 makes the sparks fade out instead of vanishing at the end of their life.
    burst.endColor = Engine::Color::Hex(0xFF8A00, 0.0f);
    return burst;
}

Engine::ParticleSettings FireworkSettings() {
    Engine::ParticleSettings firework;
    firework.duration = 0.6f;
    firework.playOnAwake = false;
    firework.burstCount = 24;
    // Equal to the burst count, so one burst fills it; each pooled firework has its own emitter.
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

// A number that fits a float: 1e308 would become infinity there.
bool IsFiniteFloat(const nlohmann::json& number) {
    // The value must already be known to be a number, as the conversion throws for other JSON
    // types; callers test is_number first.
    const double value = number.get<double>();
    // The size test also refuses finite doubles such as 3.5e38, since the largest float is about
    // 3.4e38.
    return std::isfinite(value) && std::abs(value) <= std::numeric_limits<float>::max();
}

// Set to 0 at the start of Build and raised by ReportMissingObject, so it describes the latest
// build and not the sum of all builds.
int g_MissingObjects = 0;

// Reads the layout's "values" with the layout's defaults; every problem names file and place.
class Values {
public:
    // Keeps a reference to the layout, which must live longer than this reader.
    explicit Values(const Engine::SceneLayout& layout) : m_Layout(layout) {}

    float Float(const char* group, const char* key, float fallback) const {
        const nlohmann::json* value = Find(group, key);
        if (value == nullptr)
            return fallback;
        // The type is tested first, since IsFiniteFloat may be called on numbers only.
        if (!value->is_number() || !IsFiniteFloat(*value)) {
            Report(group, key, "not a finite number in the float range");
            return fallback;
        }
        return value->get<float>();
    }

    int Int(const char* group, const char* key, int fallback, int minimum) const {
        const nlohmann::json* value = Find(group, key);
        if (value == nullptr)
            return fallback;
        // A number written with a decimal point, such as 4.0, is refused even though it is whole.
        // The upper limit of 1000000 keeps the later conversion to int from overflowing.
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
        // The loop ends at the first bad element, and does not run at all when the value is no
        // array of the right length.
        for (std::size_t i = 0; good && i < value->size(); ++i)
            good = (*value)[i].is_number() && IsFiniteFloat((*value)[i]);
        if (!good) {
            Report(group, key, "not an array of 2 or 3 finite numbers");
            return fallback;
        }
        // With two elements z becomes 0: [7.2, 12.8] gives {7.2, 12.8, 0}.
        return {(*value)[0].get<float>(), (*value)[1].get<float>(),
                value->size() == 3 ? (*value)[2].get<float>() : 0.0f};
    }

private:
    // Reports a missing entry itself, so callers just return their fallback on null and each
    // problem is logged once per read. The pointer leads into the layout's own JSON and holds as
    // long as that is unchanged.
    const nlohmann::json* Find(const char* group, const char* key) const {
        const nlohmann::json& values = m_Layout.values();
        const auto section = values.find(group);
        // A group that exists but is not an object counts as missing too, because a key cannot be
        // looked up in it.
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

// Where the board goes: the largest board (every column and row) fits, whole cells and gaps,
// between the track (values.grid.areaTop, a world y) and the HUD's bottom bar with a margin
// (values.grid.barMargin); it is scaled down to fit, never up, and centred in that space.
struct BoardFit {
    // Stays at 1 when FitBoard finds no room, so the board is then drawn at full size.
    float scale = 1.0f;
    float centreY = -2.85f;
};

BoardFit FitBoard(const Values& values, const Engine::SceneLayout& layout, float barTopCanvas) {
    const float half = values.Float("camera", "orthographicSize", 6.4f);
    // Turns a canvas height, counted from the bottom, into a world y for a camera centred on 0.
    // With a half height of 6.4 and a canvas of 1280, a bar top at 160 gives (0.125 - 0.5) * 12.8
    // = -4.8.
    const float barTop = (barTopCanvas / Engine::Canvas::kReferenceHeight - 0.5f) * 2.0f * half;
    const float bottom = barTop + values.Float("grid", "barMargin", 0.12f);
    const float top = values.Float("grid", "areaTop", -0.35f);
    const auto rows = static_cast<float>(values.Int("grid", "maxRow", 4, 1));
    const auto columns = static_cast<float>(values.Int("grid", "maxColumn", 4, 1));
    const float gap = values.Float("grid", "cellGap", 0.1f);
    // There is one gap fewer than there are rows: four rows of 1.2 with gaps of 0.1 are 4.8 + 0.3
    // = 5.1 high.
    const float height = rows * values.Float("grid", "cellHeight", 1.2f) + (rows - 1.0f) * gap;
    const float width = columns * values.Float("grid", "cellWidth", 1.2f) + (columns - 1.0f) * gap;
    // The view's width follows from its height and the canvas proportions: 12.8 * 720 / 1280 =
    // 7.2.
    const float widthOfView =
        half * 2.0f * Engine::Canvas::kReferenceWidth / Engine::Canvas::kReferenceHeight;
    BoardFit fit;
    // The tighter direction decides, with 0.4 of the width kept free. With a bar top at -4.8 and
    // the default values the space is -0.35 - (-4.68) = 4.33 high, so a board of 5.1 by 5.1 gets
    // min(1, 0.849, 1.333) = 0.849. The size tests keep the divisions from meeting zero.
    if (top > bottom && height > 0.0f && width > 0.0f)
        fit.scale = std::min({1.0f, (top - bottom) / height, (widthOfView - 0.4f) / width});
    else
        Engine::Debug::LogError(
            fmt::format("{}: values.grid.areaTop: no room above the bottom bar", layout.fileLabel()));
    // Halfway between the two limits, -2.515 in the same example; this is also set when there was
    // no room.
    fit.centreY = (top + bottom) / 2.0f;
    return fit;
}

// The layout's object at path, or a new root of that name when the layout lacks it.
Engine::GameObject* Place(const Engine::Scene& scene, const Engine::SceneLayout& layout,
                          std::string_view path) {
    // Callers use the result without a null test, so each path through here has to return an
    // object.
    if (Engine::GameObject* found = layout.Find(scene, path))
        return found;
    GameSceneBuilder::ReportMissingObject(layout, path);
    // Takes the last part of the path as the name: "EndLine/Burst" becomes "Burst". The new object
    // has no parent, so it does not move with the one the path names.
    const auto slash = path.rfind('/');
    return Engine::GameObject::Create(
        std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
}

// Gives each item level its sprite name, the number padded to two digits: prefix "car" and level 3
// give "car_03", level 12 gives "car_12".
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

// Switched off before the caller adds components, so they do not wake on the template itself.
Engine::GameObject* MakeTemplate(Engine::Transform* parent, const char* name) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    object->SetActive(false);
    return object;
}

} // namespace

std::shared_ptr<const GameSceneBuilder::Data> GameSceneBuilder::MakeData(GameTables tables) {
    auto data = std::make_shared<Data>();
    // The board and the display share the "car" pictures, the track has its own "racer" set and
    // the cells use "ghost".
    data->BoardImages = Pictures(tables.Items, "car");
    data->MovingImages = Pictures(tables.Items, "racer");
    data->DisplayImages = Pictures(tables.Items, "car");
    data->GhostImages = Pictures(tables.Items, "ghost");
    data->Boxes = BoxData({{BoxEnums::BoxId::RandomBox, "box_random"},
                           {BoxEnums::BoxId::RewardBox, "box_reward"},
                           {BoxEnums::BoxId::ShopBox, "box_shop"}});
    using RewardId = RewardEnums::RewardId;
    data->RewardIcons = RewardIcon({{RewardId::X5RewardCoins, "icon_x5_coins"},
                                    {RewardId::Diamonds, "icon_diamond"},
                                    {RewardId::SpeedUp, "icon_speedup"},
                                    {RewardId::Box, "box_reward"},
                                    {RewardId::Cash, "icon_coin"}});
    using MissionId = MissionEnums::MissionId;
    data->MissionIcons = MissionIcon({{MissionId::OwnItem, "icon_trophy"},
                                      {MissionId::Merge, "icon_merge"},
                                      {MissionId::GetBonus, "icon_gift"}});
    // Moved last, because the Pictures calls above still read tables.Items.
    data->Tables = std::move(tables);
    return data;
}

int GameSceneBuilder::MissingObjects() {
    return g_MissingObjects;
}

// Checks the layout's JSON without making a scene. It returns its own count and leaves
// g_MissingObjects alone, so it can run before or after a build.
int GameSceneBuilder::CountMissingObjects(const Engine::SceneLayout& layout) {
    // These are the paths Build looks up itself. A path added there belongs in this list too, or
    // this check will not notice that it is missing.
    static constexpr std::string_view kNamed[] = {
        "Main Camera", "Background",    "Track",     "Track/Waypoints", "RaceLine", "RaceLine/Count",
        "EndLine",     "EndLine/Burst", "Templates", "Systems",         "Pools",    "Board"};
    // Finds one path in the layout's object tree: names separated by '/'.
    auto has = [&layout](std::string_view path) {
        // Stays null when the document has no "objects" array; the loop is then skipped and the
        // path counts as not found.
        const nlohmann::json* level = nullptr;
        if (const auto it = layout.document().find("objects");
            it != layout.document().end() && it->is_array())
            level = &*it;
        while (level != nullptr) {
            const auto slash = path.find('/');
            // For "Track/Waypoints" the first round looks for "Track" and the second for
            // "Waypoints". In the last part there is no slash, and substr then gives the whole
            // rest.
            const std::string_view head = path.substr(0, slash);
            const nlohmann::json* next = nullptr;
            for (const auto& entry : *level)
                if (entry.is_object() && entry.value("name", std::string()) == head) {
                    if (slash == std::string_view::npos)
                        return true;
                    const auto children = entry.find("children");
                    next = children != entry.end() && children->is_array() ? &*children : nullptr;
                    // The first entry with a matching name decides: the children of a later
                    // sibling with the same name are not searched.
                    break;
                }
            // Covers both a name that was not found and an entry without a "children" array.
            if (next == nullptr)
                return false;
            level = next;
            // Reached only when a slash was found: a last part that matches has returned true, and
            // one that does not has left next null.
            path = path.substr(slash + 1);
        }
        return false;
    };
    int missing = 0;
    for (std::string_view path : kNamed)
        if (!has(path)) {
            ++missing;
            Engine::Debug::LogError(fmt::format("{}: objects: no object \"{}\"", layout.fileLabel(), path));
        }
    return missing;
}

void GameSceneBuilder::ReportMissingObject(const Engine::SceneLayout& layout, std::string_view path) {
    // Place and the waypoint lookup both come through here, so the count and the log agree.
    ++g_MissingObjects;
    Engine::Debug::LogError(fmt::format("{}: objects: no object \"{}\"", layout.fileLabel(), path));
}

// The closure holds its own share of the data, which keeps it alive while the builder is
// registered and lets the scene be built again from the same tables.
void GameSceneBuilder::Register(std::shared_ptr<const Data> data) {
    Engine::SceneManager::RegisterBuilder(
        std::string(SceneName),
        [data](Engine::Scene& scene, const Engine::SceneLayout& layout) { Build(scene, layout, data); });
}

void GameSceneBuilder::Build(Engine::Scene& scene, const Engine::SceneLayout& layout,
                             const std::shared_ptr<const Data>& data) {
    g_MissingObjects = 0;
    const Values values(layout);
    // A reference into the shared data, not a copy: the addresses of its members are handed to
    // components below and must stay valid after Build returns.
    const GameTables& tables = data->Tables;

    // Camera and scenery.
    Place(scene, layout, "Main Camera")
        ->AddComponent<Engine::Camera>(values.Float("camera", "orthographicSize", 6.4f));
    // Only x and y are used. The default of 7.2 by 12.8 exactly fills the view of a camera with a
    // half height of 6.4 on a 720 by 1280 canvas.
    const Engine::Vector3 backgroundSize = values.Vector("background", "size", {7.2f, 12.8f, 0.0f});
    Place(scene, layout, "Background")
        ->AddComponent<SpriteView>("background", kOrderBackground)
        ->SetSize({backgroundSize.x, backgroundSize.y});
    Place(scene, layout, "Track")->AddComponent<SpriteView>("track", kOrderTrack)->SetSize({7.2f, 5.6f});

    // Race line and finish.
    Engine::GameObject* line = Place(scene, layout, "RaceLine");
    Engine::GameObject* count = Place(scene, layout, "RaceLine/Count");
    TextView* countText = count->AddComponent<TextView>(values.Float("line", "countSize", 0.3f), kOrderText);
    // The count starts where the next slot would stand, so it never runs back over the last one.
    countText->SetAnchor(Engine::TextAnchor::MiddleLeft);
    Engine::GameObject* finish = Place(scene, layout, "EndLine");
    const Engine::Vector3 finishSize = values.Vector("line", "finishSize", {0.4f, 0.96f, 0.0f});
    SpriteView* finishSprite = finish->AddComponent<SpriteView>("track_finish", kOrderFinish);
    finishSprite->SetSize({finishSize.x, finishSize.y});
    EffectView* burst =
        Place(scene, layout, "EndLine/Burst")->AddComponent<EffectView>("fx_spark", BurstSettings());

    burst->SetSortingOrder(kOrderEffect);

    // Templates the pools copy, each inactive.
    Engine::Transform* templates = &Place(scene, layout, "Templates")->transform();
    // Worked out before the templates, since cell, car and ghost sizes all carry this scale.
    const BoardFit fit = FitBoard(values, layout, HudSceneParts::BottomBarTop());
    const float cellWidth = fit.scale * values.Float("grid", "cellWidth", 1.2f);
    const float cellHeight = fit.scale * values.Float("grid", "cellHeight", 1.2f);
    const float itemSize = fit.scale * values.Float("grid", "itemSize", 1.05f);
    // The fallback divides the scale out again because the result is multiplied by it. With a
    // scale of 0.85 itemSize is 1.05 * 0.85 = 0.8925, the fallback is 1.05 again, and the ghost
    // ends up as large as the car.
    const float ghostSize = fit.scale * values.Float("grid", "ghostSize", itemSize / fit.scale);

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
    // The racing car's level under the flag, so a cell whose car is out still tells what it holds.
    Engine::GameObject* racingLevel = Engine::GameObject::Create("Level", marker->transform());
    // As a child of the marker it is shown and hidden along with it. The offset follows the scaled
    // cell: a cell 1.2 high puts the text 0.384 below the centre.
    racingLevel->transform().SetLocalPosition({0.0f, -0.32f * cellHeight, 0.0f});
    TextView* racingText = racingLevel->AddComponent<TextView>(0.25f * cellHeight, kOrderCellOverlay + 3);
    racingText->SetFontStyle(Engine::FontStyle::Bold);
    racingText->SetColor(Engine::Color::Hex(0xFFFFFF));
    racingText->SetOutline({Engine::Color::Hex(0x1B1E3C), 4.0f});
    cellNode->_TextLevelBack = racingText;
    cellNode->_TransformOutlineSelect = outline->gameObject();
    // The overlays are shown on demand only.
    for (SpriteView* overlay : {ghost, marker, outline})
        overlay->gameObject()->SetActive(false);

    Engine::GameObject* item = MakeTemplate(templates, "Item");
    auto* itemNode = item->AddComponent<BasePlaneComponent>();
    // Has to be the id under which this template is added to the pools below; the same goes for
    // the racer.
    itemNode->_PoolId = PoolEnums::PoolId::BaseItemGrid;
    itemNode->_ItemNodeImage = &data->BoardImages;
    itemNode->_RendererItem =
        AddPicture(&item->transform(), "Picture", "car_01", kOrderItem, itemSize, itemSize);
    // The level number sits in the badge the car pictures carry in their top-right corner.
    const CarArt::Badge badge = CarArt::BadgeArea(CarArt::kDefaultSize);
    // World units per picture pixel, so the badge's pixel measures follow any change of the car's
    // size.
    const float badgeScale = itemSize / static_cast<float>(CarArt::kDefaultSize);
    Engine::GameObject* number = Engine::GameObject::Create("Level", &item->transform());
    // Badge positions count from the picture's top-left corner with y downwards, the object's from
    // its centre with y upwards, so the y subtraction is turned round. In a picture of 256 pixels
    // a badge at (200, 56) would lie 72 pixels right of and 72 above the centre.
    number->transform().SetLocalPosition(
        {static_cast<float>(badge.cx - CarArt::kDefaultSize / 2.0) * badgeScale,
         static_cast<float>(CarArt::kDefaultSize / 2.0 - badge.cy) * badgeScale, 0.0f});
    itemNode->_TextLevel =
        number->AddComponent<TextView>(static_cast<float>(badge.radius) * badgeScale * 1.3f, kOrderItem + 1);

    // Not multiplied by the board's scale: racers drive on the track, whose size does not depend
    // on the grid.
    const float racerSize = values.Float("path", "racerSize", 0.62f);
    Engine::GameObject* racer = MakeTemplate(templates, "Racer");
    auto* racerNode = racer->AddComponent<BasePlaneMoving>();
    racerNode->_PoolId = PoolEnums::PoolId::BaseItemMoving;
    racerNode->_ColorData = &tables.Colors;
    // A child of the racer, so each pooled copy brings its own trail and carries it along.
    racerNode->_FxRunLine = Engine::GameObject::Create("Trail", &racer->transform())
                                ->AddComponent<EffectView>("fx_trail", TrailSettings());
    racerNode->_FxRunLine->SetSortingOrder(kOrderRacer - 1);
    racerNode->_RendererItem =
        AddPicture(&racer->transform(), "Picture", "racer_01", kOrderRacer, racerSize, racerSize);

    Engine::GameObject* payout = MakeTemplate(templates, "PayoutText");
    auto* payoutText =
        payout->AddComponent<TextView>(values.Float("effects", "payoutTextSize", 0.32f), kOrderText);
    payoutText->SetColor(Engine::Color::Hex(0xFFD23F));
    // The text sits on the same object as FXCoin, which is given it here to write the amount.
    payout->AddComponent<FXCoin>()->_TextCoins = payoutText;

    const float starSize = values.Float("effects", "starSize", 0.5f);
    Engine::GameObject* star = MakeTemplate(templates, "Star");
    star->AddComponent<SpriteView>("fx_star", kOrderEffect)->SetSize({starSize, starSize});

    const float shineSize = values.Float("effects", "sunshineSize", 1.6f);
    Engine::GameObject* shine = MakeTemplate(templates, "Sunshine");
    // One below the cars, so the glow appears behind the picture and not over it.
    shine->AddComponent<SpriteView>("fx_glow", kOrderItem - 1)->SetSize({shineSize, shineSize});
    auto* shineReturn = shine->AddComponent<PoolComponent>();
    // Must equal the id given to the pool for this template; the firework's below follows the same
    // rule.
    shineReturn->poolID = PoolEnums::PoolId::FxSunshine;
    shineReturn->duration = values.Float("effects", "sunshineSeconds", 0.6f);

    const float fireworkSize = values.Float("effects", "fireworkSize", 1.2f);
    Engine::GameObject* firework = MakeTemplate(templates, "Firework");
    firework->AddComponent<SpriteView>("fx_firework", kOrderEffect)->SetSize({fireworkSize, fireworkSize});
    auto* sparks = firework->AddComponent<EffectView>("fx_spark", FireworkSettings());
    // FireworkSettings turns playOnAwake off; starting on enable instead lets a reused copy fire
    // again each time the pool switches it on.
    sparks->playOnEnable = true;
    sparks->SetSortingOrder(kOrderEffect + 1);
    auto* fireworkReturn = firework->AddComponent<PoolComponent>();
    fireworkReturn->poolID = PoolEnums::PoolId::FxExplose_Firework;
    // The default equals the longest particle life in FireworkSettings; a shorter time can cut the
    // last sparks off.
    fireworkReturn->duration = values.Float("effects", "fireworkSeconds", 0.6f);

    // Services. The pool manager comes before the register, which fills the pools when it wakes.
    Engine::GameObject* systems = Place(scene, layout, "Systems");
    auto* application = systems->AddComponent<ApplicationManager>();
    application->_LevelData = &tables.Levels;
    application->_ItemNodeGroupData = &tables.Items;
    application->_Unit = &tables.Units;
    application->_RewardIcon = &data->RewardIcons;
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
    // Adds one template to the register. All entries have to be in poolData before the register
    // wakes, because the pools are made from them then.
    auto pool = [&pools](PoolEnums::PoolId id, Engine::GameObject* original, int quantity) {
        pools->poolData.push_back({id, original, quantity, true});
    };
    // The quantities may be 0 in the layout; the defaults are 16 cars for the board and 10 racers
    // for the track.
    pool(PoolEnums::PoolId::BaseItemGrid, item, values.Int("pools", "items", 16, 0));
    pool(PoolEnums::PoolId::BaseItemMoving, racer, values.Int("pools", "racers", 10, 0));
    pool(PoolEnums::PoolId::FxRaiseGold, payout, values.Int("pools", "payoutTexts", 8, 0));
    pool(PoolEnums::PoolId::FxStarExp, star, values.Int("pools", "stars", 4, 0));
    pool(PoolEnums::PoolId::FxSunshine, shine, values.Int("pools", "sunshine", 2, 0));
    pool(PoolEnums::PoolId::FxExplose_Firework, firework, values.Int("pools", "fireworks", 6, 0));

    auto* earnings = systems->AddComponent<EarningManager>();
    earnings->_Units = &tables.Units;

    auto* runner = systems->AddComponent<GameMovingManager>();
    // The lower limit is tested here; the upper one depends on the number of waypoints and is
    // tested once they are read.
    runner->_StartIndexPoint = values.Int("path", "startIndex", 0, 0);
    // Uses Find and not Place, as a newly made object would have no children and so add no points
    // to the path.
    if (Engine::GameObject* waypoints = layout.Find(scene, "Track/Waypoints")) {
        Engine::Transform& path = waypoints->transform();
        // The path runs through the children in their order in the layout, so moving one there
        // changes the route.
        for (int i = 0; i < path.childCount(); ++i)
            runner->_TransformsPathMoving.push_back(path.GetChild(i));
    } else {
        ReportMissingObject(layout, "Track/Waypoints");
    }
    // Tested first because with no points even index 0 would fail the next test and the same cause
    // would be logged twice. Both problems are logged and the build goes on.
    if (runner->_TransformsPathMoving.empty())
        Engine::Debug::LogError(
            fmt::format("{}: objects: the race path has no waypoints", layout.fileLabel()));
    else if (runner->_StartIndexPoint >= static_cast<int>(runner->_TransformsPathMoving.size()))
        Engine::Debug::LogError(
            fmt::format("{}: values.path.startIndex: past the last waypoint", layout.fileLabel()));

    auto* board = systems->AddComponent<GameManager>();
    // The board receives the shared handle itself, where the fields below take plain pointers to
    // parts of the same data.
    board->_SceneData = data;
    // The cell is not in any pool; the board gets the inactive template directly.
    board->_TransformNode = cell;
    Engine::Transform& boardPlace = Place(scene, layout, "Board")->transform();
    const Engine::Vector3 boardAt = boardPlace.position();
    // Only the height comes from the fit; x and z stay as the layout places them.
    boardPlace.SetPosition({boardAt.x, fit.centreY, boardAt.z});
    board->_TransformStartPosition = &boardPlace;
    BoardModel& grid = board->GetBoardModel();
    // FitBoard reads the same keys, so the fallbacks for columns, rows, cell size and gap must
    // agree in both places. Otherwise the scale would be worked out for another board than the one
    // built.
    grid._MaxColumn = values.Int("grid", "maxColumn", 4, 1);
    grid._MaxRow = values.Int("grid", "maxRow", 4, 1);
    grid._WidthOffset = cellWidth;
    grid._HeightOffset = cellHeight;
    // Cell width and height were scaled above, but the gap is scaled here; without it the whole
    // grid would come out larger than the space FitBoard measured.
    grid._DistanceOffset = fit.scale * values.Float("grid", "cellGap", 0.1f);
    board->_ItemNodeGroupData = &tables.Items;
    board->_BaseMovingItemImage = &data->MovingImages;
    board->_BaseDisplayItemImage = &data->DisplayImages;
    board->_LevelData = &tables.Levels;
    // A world position, not a canvas one; the default lies near the upper left corner of a view
    // reaching 3.6 to each side and 6.4 up.
    board->_HubExpPosition = values.Vector("hud", "expPosition", {-2.8f, 5.9f, 0.0f});
    board->_TransformLine = &line->transform();
    board->_TransformEndLine = &finish->transform();
    board->_TextBaseActive = countText;
    board->_OffsetHeightSpriteBaseActive = values.Float("line", "slotHeight", 0.26f);
    board->_OffsetDistanceEachBase = values.Float("line", "slotGap", 0.05f);
    board->_SizeBaseActive = values.Float("line", "slotSize", 0.26f);
    // At 20 the slots stand in front of the cars on the board and behind the racers and their
    // trails.
    board->_SortingOrderBaseActive = kOrderSlot;
    board->_WidthLine = values.Float("line", "width", 5.4f);
    board->_HeightLine = values.Float("line", "height", 3.9f);
    // The one burst object of the scene, played again for each payout and not taken from a pool.
    board->_FxExploseGold = burst;
    board->_EndLineRenderer = finishSprite;

    // Boxes and the bonus car.
    RewardSceneParts::Build(scene, layout, data);

    // Screens.
    UIShopView::Build(data);
    UIMissionView::Build(data);
    UISettingView::Build();
    UIWheelLuckyView::Build(data);
    UIOfflineView::Build(data);
    // Receives the path of its own table, where the neighbouring screens are given the shared data
    // or nothing.
    DiamondView::Build(DataPath::Tables() / "iap.json");
    UnlockView::Build(data);

    // The tutorial, over everything but the toasts; scripts name the ends of its gestures.
    TutorialManager* tutorial = TutorialView::Build(values.Int("tutorial", "autoHints", 1, 0) != 0,
                                                    values.Float("tutorial", "idleSeconds", 20.0f));
    // The item size without the board's scale. As that scale is at most 1, the marks are at least
    // as large as a car on the board.
    const float markSize = values.Float("grid", "itemSize", 1.05f);
    tutorial->_TransformHandFrom->AddComponent<ScriptTarget>("tutorial.from",
                                                             Engine::Vector2{markSize, markSize});
    tutorial->_TransformHandTo->AddComponent<ScriptTarget>("tutorial.to",
                                                           Engine::Vector2{markSize, markSize});

    // The HUD: balances, level, touch box, screen openers, toasts, bonus panel, language dialog.
    const HudSceneParts::Parts hud = HudSceneParts::Build(scene, layout);

    // Equipment, speed-up and fuel exchange, with their HUD parts and dialogs.
    ProgressSceneParts::Build(hud, data);
}
