// Text is rasterised only when what shapes its glyphs changes: steady frames, colour changes,
// fades and moves cost no rasterisation; text, size, weight, outline and wrap changes cost one.
#include "tests/engine/ui/UIFixture.h"

#include "engine/graphics/FrameComposer.h"
#include "engine/graphics/TextMesh.h"
#include "engine/graphics/TextRasterizer.h"
#include "engine/input/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {

using namespace Engine;

// One label on a canvas, and a count of how many rasterisations each composed frame costs. The
// composer and the list stay the same for a whole test, as they would in a running game.
class TextCacheTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // A fatal failure in SetUp() makes the test library skip the test body, so no test runs
        // with label still null.
        ASSERT_TRUE(TextRasterizer::IsFontAvailable(FontStyle::Normal)) << "the CJK font must be installed";
        Canvas* canvas = MakeCanvas();
        label =
            MakeWidget("Coins", canvas->transform(), {360, 1200}, {300, 80})->AddComponent<Text>("12.5K", 40);
    }
    // Rasterisations caused by composing one frame.
    std::uint64_t Frame() {
        // The counter is shared by all texts and keeps running between tests, so only the
        // difference over one frame means anything. It includes every text drawn in that frame,
        // not just the label.
        const std::uint64_t before = TextRasterizer::rasterizationCount();
        composer.Compose(list, Screen::width(), Screen::height());
        return TextRasterizer::rasterizationCount() - before;
    }

    // Belongs to the scene's object, not to the fixture.
    Text* label = nullptr;
    FrameComposer composer;
    DrawList list;
};

TEST_F(TextCacheTest, SteadyTextIsRasterisedOnce) {
    EXPECT_EQ(Frame(), 1u) << "the first frame rasterises the text";
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Frame(), 0u) << "an unchanged text is never rasterised again (frame " << i << ")";
    // This counter belongs to the one text, unlike the shared count behind Frame().
    EXPECT_EQ(label->cache().rebuildCount(), 1);
}

TEST_F(TextCacheTest, OnlyChangesOfTheGlyphsRasteriseAgain) {
    // Takes the first rasterisation out of the way, so that each case below pays only for its own
    // change.
    Frame();
    struct Case {
        const char* name;
        void (*change)(Text&, GameObject&);
        std::uint64_t expected;
    };
    // The cases run in this order on the same label and their changes add up. "Same text set
    // again" needs the text to be 12.5K still, so it must stay before "new text"; "outline colour
    // only" needs the width of 3 that the case before it has set.
    const Case cases[] = {
        {"colour", [](Text& t, GameObject&) { t.SetColor(Color(1, 0.8f, 0, 1)); }, 0},
        {"fade of a canvas group",
         [](Text&, GameObject& o) { o.AddComponent<CanvasGroup>()->SetAlpha(0.5f); }, 0},
        {"move",
         [](Text&, GameObject& o) {
             o.transform().SetLocalPosition({300, 1000, 0});
         },
         0},
        {"scale",
         [](Text&, GameObject& o) {
             o.transform().SetLocalScale({1.2f, 1.2f, 1});
         },
         0},
        {"same text set again", [](Text& t, GameObject&) { t.SetText("12.5K"); }, 0},
        {"new text", [](Text& t, GameObject&) { t.SetText("12.6K"); }, 1},
        {"font size", [](Text& t, GameObject&) { t.SetFontSize(44); }, 1},
        {"bold", [](Text& t, GameObject&) { t.SetFontStyle(FontStyle::Bold); }, 1},
        {"outline width",
         [](Text& t, GameObject&) {
             t.SetOutline({Color(0, 0, 0, 1), 3.0f});
         },
         1},
        {"outline colour only",
         [](Text& t, GameObject&) {
             // The width stays at 3, so the mask keeps its shape and only its tint differs.
             t.SetOutline({Color(0.2f, 0, 0, 1), 3.0f});
         },
         0},
        {"shadow",
         [](Text& t, GameObject&) {
             t.SetShadow({Color(0, 0, 0, 0.5f), {2, -2}});
         },
         0},
    };
    for (const Case& c : cases) {
        c.change(*label, *label->gameObject());
        EXPECT_EQ(Frame(), c.expected) << c.name;
        // A second frame without any change catches a cache that rebuilds correctly but then fails
        // to recognise its own result.
        EXPECT_EQ(Frame(), 0u) << c.name << ": the frame after the change is steady again";
    }
}

TEST_F(TextCacheTest, WindowScaleChangeRasterisesAtTheNewSize) {
    Frame();
    // The height is copied out now because the rebuild replaces the bitmap.
    const int before = label->cache().bitmap().height;
    Screen::SetResolution(1080, 1920);
    EXPECT_EQ(Frame(), 1u) << "a larger window rasterises once, sharp at its size";
    // Whole-pixel heights may round, so the limit lies a little under 1.5: a bitmap 40 pixels high
    // should become about 60 and has to pass 56.
    EXPECT_GT(label->cache().bitmap().height, before * 1.4) << "the glyphs are 1.5 times taller";
    EXPECT_EQ(Frame(), 0u);
}

TEST_F(TextCacheTest, WorldTextIsCachedTheSameWay) {
    GameObject::Create("Camera")->AddComponent<Camera>(5.0f);
    auto* mesh = GameObject::Create("Gain")->AddComponent<TextMesh>("+100");
    // No frame has been composed in this test yet, so the label's own first rasterisation is
    // counted here as well.
    EXPECT_EQ(Frame(), 2u) << "the label and the world text";
    // Scaling the object stretches the finished picture, whereas a new window size, as in the test
    // above, asks for new glyphs.
    mesh->transform()->SetLocalScale({1.5f, 1.5f, 1});
    mesh->SetColor(Color(1, 1, 0, 0.5f));
    EXPECT_EQ(Frame(), 0u) << "a pop and a fade cost nothing";
    mesh->SetText("+200");
    EXPECT_EQ(Frame(), 1u);
}

TEST_F(TextCacheTest, CopiedTextHasItsOwnCache) {
    Frame();
    GameObject* copy = Object::Instantiate(*label->gameObject(), label->transform()->parent());
    Text* copied = copy->GetComponent<Text>();
    EXPECT_EQ(Frame(), 0u) << "the copy starts from a copy of the pixels, not a new rasterisation";
    // With one shared texture, the new text set below would also change what the label shows.
    EXPECT_NE(copied->cache().bitmap().fill.id(), label->cache().bitmap().fill.id())
        << "but uploads them as a texture of its own";
    copied->SetText("999");
    EXPECT_EQ(Frame(), 1u) << "changing the copy rasterises the copy only";
    EXPECT_EQ(label->text(), "12.5K") << "the original is untouched";
    // Still the one rebuild of the very first frame: neither being copied nor the copy's new text
    // has touched the label's cache.
    EXPECT_EQ(label->cache().rebuildCount(), 1);
}

} // namespace
