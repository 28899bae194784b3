// Widgets made by the factory come wired: a button's label, a field's text and placeholder, a
// list's content, a slider's fill, all found by their part names and working under the pointer.
#include "tests/engine/ui/UIFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIRegistry.h"

namespace {

using namespace Engine;

// Builds a screen of five widgets through UIFactory and then uses it as a player would.
// UIRegistry::Tap looks a widget up by name and queues a press and a release, so frames must be
// stepped before a result can be checked. Parts made inside the widgets are reached through their
// accessors or by child name.
class UIFactoryTest : public UIFixture {};

TEST_F(UIFactoryTest, WidgetsComeWiredAndWork) {
    Canvas* canvas = UIFactory::CreateCanvas("Screen");
    Transform& root = *canvas->transform();
    // The 10 px borders are what makes the factory choose the sliced image type checked below.
    Sprite* panel = Sprites::Register("panel", Image(30, 30), {100.0f, {0.5f, 0.5f}, {10, 10, 10, 10}});
    Button* button = UIFactory::CreateButton("BtnBind", root, UIPlace::At({0.5f, 0.0f}, {0, 100}, {240, 96}),
                                             panel, "绑定");
    InputField* field = UIFactory::CreateInputField("InputAccount", root,
                                                    UIPlace::Centre({400, 80}, {0, 200}), panel, "账号");
    Toggle* toggle =
        UIFactory::CreateToggle("ToggleMusic", root, UIPlace::Centre({120, 64}, {0, -200}), panel, panel);
    Slider* slider =
        UIFactory::CreateSlider("Volume", root, UIPlace::Centre({400, 30}, {0, -300}), panel, panel, panel);
    // The five places do not overlap: the list covers y 940..1240, the field 800..880, and the
    // others lie lower, so the taps below are not caught by a neighbour.
    ScrollRect* list =
        UIFactory::CreateScrollView("Missions", root, UIPlace::Centre({600, 300}, {0, 450}), panel, 900);

    EXPECT_EQ(button->GetComponent<UIImage>()->type(), UIImage::Type::Sliced)
        << "a sprite with borders is sliced";
    // Fatal on failure, because the next line dereferences the found child.
    ASSERT_NE(button->transform()->Find("Label"), nullptr);
    EXPECT_EQ(button->transform()->Find("Label")->gameObject()->GetComponent<Text>()->text(), "绑定");
    int clicks = 0;
    button->onClick += [&clicks] { ++clicks; };
    ASSERT_TRUE(UIRegistry::Tap("BtnBind"));
    Step(2);
    EXPECT_EQ(clicks, 1) << "the label does not catch the tap meant for its button";

    // The tap gives the field the focus; the text injected afterwards goes to the focused field,
    // so the frames in between are needed.
    ASSERT_TRUE(UIRegistry::Tap("InputAccount"));
    Step(2);
    UIInput::InjectText("Ник");
    Step();
    EXPECT_EQ(field->text(), "Ник");
    EXPECT_EQ(field->textComponent()->text(), "Ник");
    // The placeholder has to give way once the field holds text.
    EXPECT_FALSE(field->placeholder()->enabled());

    ASSERT_TRUE(UIRegistry::Tap("ToggleMusic"));
    Step(2);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_NE(slider->fillRect(), nullptr);
    EXPECT_NE(slider->handleRect(), nullptr);
    ASSERT_NE(list->content(), nullptr);
    EXPECT_FLOAT_EQ(list->content()->rect().height, 900.0f);
    // No width was passed for the content, just the height of 900; the 600 comes from the
    // viewport.
    EXPECT_FLOAT_EQ(list->content()->rect().width, 600.0f) << "the content is as wide as the viewport";
    EXPECT_FLOAT_EQ(list->normalizedPosition().y, 1.0f) << "a new list shows its top";
}

} // namespace
