// Toggles (alone and in a group) and sliders driven by the pointer.
#include "tests/engine/ui/UIFixture.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <vector>

namespace {

using namespace Engine;

// Taps and drags toggles and a slider through the fixture's pointer helpers, then compares the
// widget's state with what its onValueChanged listeners heard. The widgets sit on one canvas that
// SetUp makes anew. Expected slider values come from the pointer's share of the track's width,
// scaled to the range.
class ToggleSliderTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas();
    }
    Toggle* MakeToggle(const std::string& name, Vector2 centre) {
        GameObject* object = MakeImage(name, canvas->transform(), centre, {100, 60});
        GameObject* mark = MakeImage(name + "Mark", object->transform(), {50, 30}, {40, 40});
        // The mark is a child and so lies above the toggle's own image; as a raycast target it
        // would take the taps aimed at the toggle's centre.
        mark->GetComponent<UIImage>()->SetRaycastTarget(false);
        Toggle* toggle = object->AddComponent<Toggle>();
        toggle->SetGraphic(mark->GetComponent<UIImage>());
        return toggle;
    }
    Canvas* canvas = nullptr;
};

TEST_F(ToggleSliderTest, TapFlipsAToggleAndShowsItsMark) {
    Toggle* toggle = MakeToggle("ToggleSound", {360, 640});
    std::vector<bool> heard;
    toggle->onValueChanged += [&heard](bool on) { heard.push_back(on); };
    // No frame has run yet, so handing over the graphic must already bring it in line with the off
    // state.
    EXPECT_FALSE(toggle->graphic()->enabled()) << "the mark is hidden while off";
    Tap({360, 640});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(toggle->graphic()->enabled()) << "the mark shows while on";
    Tap({360, 640});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(heard.size(), 2u) << "SetIsOnWithoutNotify tells no listener";
}

TEST_F(ToggleSliderTest, GroupKeepsExactlyOneToggleOn) {
    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    Toggle* first = MakeToggle("Lang0", {200, 640});
    Toggle* second = MakeToggle("Lang1", {500, 640});
    first->SetGroup(group);
    second->SetGroup(group);
    Tap({200, 640});
    EXPECT_TRUE(first->isOn());
    Tap({500, 640});
    EXPECT_TRUE(second->isOn());
    EXPECT_FALSE(first->isOn()) << "switching one on switches the other off";
    // This tap hits the toggle that is already on; the group has to refuse the change, since it
    // would leave none on.
    Tap({500, 640});
    EXPECT_TRUE(second->isOn()) << "without allowSwitchOff the last one on stays on";
    group->SetAllowSwitchOff(true);
    Tap({500, 640});
    EXPECT_FALSE(second->isOn()) << "with allowSwitchOff it can be switched off";
}

TEST_F(ToggleSliderTest, SliderFollowsThePointerAlongItsTrack) {
    GameObject* object = MakeImage("Volume", canvas->transform(), {360, 640}, {400, 40});
    GameObject* fillArea = MakeWidget("FillArea", object->transform(), {200, 20}, {400, 40});
    // The fill has no size of its own. Its extent comes from its anchors, which the slider moves:
    // at value 10 of 10 anchorMax.x is 1.
    GameObject* fill = MakeImage("Fill", fillArea->transform(), {0, 0}, {0, 0});
    auto* slider = object->AddComponent<Slider>();
    slider->SetFillRect(fill->GetComponent<RectTransform>());
    // The range is set before the listener is added, so the count of three below holds pointer
    // changes alone.
    slider->SetRange(0.0f, 10.0f);
    std::vector<float> heard;
    slider->onValueChanged += [&heard](float v) { heard.push_back(v); };

    Press({260, 640}); // a quarter along the 400 px track that starts at x = 160
    EXPECT_NEAR(slider->value(), 2.5f, 0.01f) << "a press jumps to the pressed point";
    // (460 - 160) / 400 = 0.75 of the range 0..10. The 5 px of vertical drift have no effect on a
    // horizontal slider.
    Move({460, 645});
    EXPECT_NEAR(slider->value(), 7.5f, 0.01f) << "the drag follows the pointer";
    // The pointer has left both the track and the 720 px screen, yet the pressed slider keeps
    // following it; 740 / 400 = 1.85 is held at 1.
    Move({900, 645});
    EXPECT_FLOAT_EQ(slider->value(), 10.0f) << "past the end is the maximum";
    Release({900, 645});
    EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->anchorMax().x, 1.0f) << "the fill reaches the value";
    // One call each for 2.5, 7.5 and 10; the release at the last point changes nothing and is not
    // reported.
    EXPECT_EQ(heard.size(), 3u);

    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f) << "whole numbers round";
    slider->SetDirection(Slider::Direction::RightToLeft);
    // A quarter from the left, reversed, is 0.75 * 10 = 7.5, which whole numbers turn into 8.
    Tap({260, 640});
    EXPECT_FLOAT_EQ(slider->value(), 8.0f)
        << "reversed, a quarter from the left is three quarters of the range";
}

} // namespace
