// Drawing order of the world: sorting layer, then order in layer, then depth, then the order of
// the objects in the scene; the UI after the world; sprites placed by the camera.
#include "tests/engine/ui/UIFixture.h"

#include "engine/graphics/FrameComposer.h"
#include "engine/graphics/RecordingRenderBackend.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/input/Camera.h"

#include <algorithm>
#include <vector>

namespace {

using namespace Engine;

// Each sprite gets a small picture of its own under a known name, and the drawing order is read
// back from the textures of the composed batches. Tests therefore compare lists of names and need
// not look at vertices.
class SpriteOrderTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // The size is half the view's height: 1280 pixels over 10 units give the 128.
        GameObject::Create("Camera")->AddComponent<Camera>(5.0f); // 128 screen px per unit
    }
    // Object and sprite share the name, which lets DrawOrder() translate a texture back into the
    // object it belongs to. Without a parent the object goes to the scene's root.
    SpriteRenderer* MakeSprite(const std::string& name, int layer, int order, float z,
                               Transform* parent = nullptr) {
        Sprite* sprite = Sprites::Register(name, Image(10, 10));
        GameObject* object = GameObject::Create(name, parent);
        object->transform().SetLocalPosition({0, 0, z});
        auto* renderer = object->AddComponent<SpriteRenderer>(sprite);
        renderer->SetSortingLayer(layer);
        renderer->SetSortingOrder(order);
        return renderer;
    }
    // Names of the sprites in the order they are drawn.
    std::vector<std::string> DrawOrder() {
        // Composing refills the list, so a test that changes a renderer must call this again
        // before it looks at the vertices.
        composer.Compose(list, 720, 1280);
        std::vector<std::string> names;
        // One name comes out per batch, not per quad. That is enough as long as every sprite has
        // its own texture; two neighbouring quads of one texture would share a batch and be named
        // once.
        for (const DrawBatch& batch : list.batches())
            for (const std::string& name : Sprites::Names())
                if (batch.texture == &Sprites::Get(name)->texture())
                    names.push_back(name);
        return names;
    }
    FrameComposer composer;
    DrawList list;
};

TEST_F(SpriteOrderTest, SortingKeysDecideTheOrderInTheirPriority) {
    struct Case {
        const char* name;
        int layerA, orderA;
        float zA;
        int layerB, orderB;
        float zB;
        bool aFirst;
    };
    // Each row sets a lower key against a higher one where it can. In "order beats depth" a is
    // farther away (z 5 against -5) and would come first by depth, but its order 1 is above b's 0,
    // so b is drawn first.
    const Case cases[] = {
        {"lower layer first, whatever the order", 0, 100, 0.0f, 1, -100, 0.0f, true},
        {"same layer: lower order first", 2, 1, 0.0f, 2, 0, 0.0f, false},
        {"same order: farther (larger z) first", 0, 0, 5.0f, 0, 0, 1.0f, true},
        {"order beats depth", 0, 1, 5.0f, 0, 0, -5.0f, false},
        {"all equal: scene order", 0, 0, 0.0f, 0, 0, 0.0f, true},
    };
    for (const Case& c : cases) {
        // The names a and b are used again in every case, so the objects and sprites of the case
        // before must go first. The reset takes the camera from SetUp() with it, hence the new
        // one.
        SceneManager::Reset();
        Sprites::Clear();
        GameObject::Create("Camera")->AddComponent<Camera>(5.0f);
        MakeSprite("a", c.layerA, c.orderA, c.zA);
        MakeSprite("b", c.layerB, c.orderB, c.zB);
        const std::vector<std::string> expected =
            c.aFirst ? std::vector<std::string>{"a", "b"} : std::vector<std::string>{"b", "a"};
        EXPECT_EQ(DrawOrder(), expected) << c.name;
    }
}

TEST_F(SpriteOrderTest, EqualKeysFollowSiblingOrderDepthFirst) {
    GameObject* root = GameObject::Create("Board");
    MakeSprite("cell0", 0, 0, 0.0f, &root->transform());
    SpriteRenderer* cell1 = MakeSprite("cell1", 0, 0, 0.0f, &root->transform());
    // The car is a child of cell1, so it comes straight after its parent and before cell2,
    // although it is one level deeper.
    MakeSprite("car1", 0, 0, 0.0f, cell1->transform());
    MakeSprite("cell2", 0, 0, 0.0f, &root->transform());
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"cell0", "cell1", "car1", "cell2"}));
    // The whole branch moves: car1 keeps its place behind cell1 and both now follow cell2.
    cell1->transform()->SetAsLastSibling();
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"cell0", "cell2", "cell1", "car1"}))
        << "moving a branch last in its parent draws it last";
}

TEST_F(SpriteOrderTest, HiddenRenderersAreNotDrawnAndUIComesAfterTheWorld) {
    // Layer 5 would put this sprite last in the world, but an alpha of zero takes it out of the
    // list altogether.
    SpriteRenderer* a = MakeSprite("a", 5, 0, 0.0f);
    MakeSprite("b", 0, 0, 0.0f);
    SpriteRenderer* c = MakeSprite("c", 0, 0, 0.0f);
    c->SetEnabled(false);
    a->SetColor(Color(1, 1, 1, 0));
    Canvas* canvas = MakeCanvas();
    GameObject* hud = MakeImage("hud", canvas->transform(), {360, 640}, {100, 100});
    // The image gets a registered sprite because DrawOrder() can only name textures it finds in
    // the registry.
    hud->GetComponent<UIImage>()->SetSprite(Sprites::Register("hud", Image(4, 4)));
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"b", "hud"}))
        << "disabled and transparent sprites are skipped; the canvas is drawn over the world";
}

TEST_F(SpriteOrderTest, CameraPlacesSpritesOnTheTarget) {
    SpriteRenderer* renderer = MakeSprite("car", 0, 0, 0.0f);
    renderer->transform()->SetPosition({1.0f, -2.0f, 0.0f});
    renderer->transform()->SetLocalScale({2.0f, 1.0f, 1.0f});
    // Called only to fill the list; the names are not needed here.
    DrawOrder();
    ASSERT_EQ(list.vertices().size(), 4u);
    // 10 px at 100 px per unit is 0.1 unit; at 128 px per unit and scale 2 x 1: 25.6 x 12.8 px,
    // centred on (360 + 128, 640 + 256) with y down.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    // Taking the extremes of all four corners keeps the check independent of the order in which
    // they are stored.
    for (const DrawVertex& v : list.vertices()) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
    EXPECT_NEAR(minX, 488.0f - 12.8f, 0.01f);
    EXPECT_NEAR(maxX, 488.0f + 12.8f, 0.01f);
    EXPECT_NEAR(minY, 896.0f - 6.4f, 0.01f);
    EXPECT_NEAR(maxY, 896.0f + 6.4f, 0.01f);
    renderer->SetFlipX(true);
    // The vertices still hold the unflipped frame, so the scene is composed again. Flipping swaps
    // the texture coordinates: vertex 0 now carries u = 1.
    DrawOrder();
    EXPECT_FLOAT_EQ(list.vertices()[0].u, 1.0f) << "flipped, the left edge shows the picture's right edge";
}

TEST_F(SpriteOrderTest, RecordingBackEndComposesEveryFrameOfTheLoop) {
    // The old loop is destroyed before the new one is built. Assigning alone would construct the
    // second loop while the first still existed.
    loop.reset();
    auto backend = std::make_unique<RecordingRenderBackend>();
    // The plain pointer is taken before the move, which leaves the unique_ptr empty. The loop owns
    // the back end from then on, so the pointer is good only as long as the loop lives.
    RecordingRenderBackend* recorder = backend.get();
    loop = std::make_unique<EngineLoop>(std::move(backend));
    GameObject::Create("Camera")->AddComponent<Camera>(5.0f);
    MakeSprite("a", 0, 0, 0.0f);
    Step(3);
    EXPECT_EQ(recorder->renderedFrames(), 3);
    EXPECT_EQ(recorder->lastFrame().drawnCount(), 1) << "the one sprite is in the last frame";
}

} // namespace
