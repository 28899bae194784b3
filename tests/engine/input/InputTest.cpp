/*
 * Drives pointer input through injected events and checks what a game would read in each frame,
 * then how a camera turns those pixels into world points. An injected event only enters a queue;
 * Step() runs a frame, and the state is read after it. Mouse queries and touches are two views of
 * the same pointers, with button 0 standing for the primary one. The last test joins both halves:
 * a component reads the press in its Update() and converts it through the main camera.
 */
#include "../EngineFixture.h"

#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"

using Engine::Input;
using Engine::Vector2;
using Engine::Vector3;

namespace {

using Pointer = EngineFixture;

// The three button flags of one frame, taken together so that a test can check the combination and
// not just one of them.
struct Frame {
    bool down, held, up;
};

// Call it after Step(); the flags describe the current frame and change with the next one.
Frame Read() {
    return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
}

} // namespace

TEST_F(Pointer, InjectedPressMoveReleaseAreSeenFrameByFrame) {
    Input::InjectPress({100, 200});
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "injection waits for the next frame";
    Step();
    Frame f = Read();
    EXPECT_TRUE(f.down && f.held && !f.up) << "down and held in the press frame";
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));
    // Down is true for a single frame, so this step must clear it while held stays on.
    Input::InjectMove({150, 250});
    Step();
    f = Read();
    EXPECT_TRUE(!f.down && f.held && !f.up) << "held only while dragging";
    EXPECT_EQ(Input::mousePosition(), Vector3(150, 250, 0)) << "the move arrived";
    EXPECT_EQ(Input::GetTouch(0).phase, Engine::TouchPhase::Moved);
    // The release has a position of its own, different from the last move, and that position must
    // be the one reported.
    Input::InjectRelease({160, 260});
    Step();
    f = Read();
    EXPECT_TRUE(!f.down && !f.held && f.up) << "up in the release frame";
    EXPECT_EQ(Input::mousePosition(), Vector3(160, 260, 0)) << "released where it was let go";
    // Up lasts one frame too, and the touch is gone from the list after it.
    Step();
    f = Read();
    EXPECT_TRUE(!f.down && !f.held && !f.up) << "idle afterwards";
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(Pointer, TapQueuedInOneFrameIsSpreadOverTwoFrames) {
    Input::InjectPress({10, 10});
    Input::InjectRelease({10, 10});
    // Both events are waiting, but this step takes the press alone. If it took the release as
    // well, the tap would begin and end inside one frame, and code that watches the held state
    // would miss it.
    Step();
    Frame f = Read();
    EXPECT_TRUE(f.down && !f.up) << "the press first";
    Step();
    f = Read();
    EXPECT_TRUE(!f.down && f.up) << "the release in the next frame";
    EXPECT_FALSE(Input::HasQueuedEvents());
}

TEST_F(Pointer, MultiTouchOffIgnoresASecondFinger) {
    Input::SetMultiTouchEnabled(false);
    // The second argument is the finger's id, which tells the two pointers apart.
    Input::InjectPress({10, 10}, 0);
    Input::InjectPress({500, 500}, 1);
    Step();
    EXPECT_EQ(Input::touchCount(), 1) << "only the primary pointer";
    // This finger was never accepted, so its release has to be dropped as well.
    Input::InjectRelease(1);
    Input::InjectMove({20, 20}, 0);
    Step();
    EXPECT_TRUE(Input::GetMouseButton(0)) << "the ignored finger's release does not end the press";
    EXPECT_EQ(Input::mousePosition(), Vector3(20, 20, 0));

    // Finger 0 is lifted before the setting changes, so the second half starts with nothing held.
    Input::InjectRelease(0);
    Step();
    Input::SetMultiTouchEnabled(true);
    Input::InjectPress({10, 10}, 0);
    Input::InjectPress({500, 500}, 1);
    // Two steps, so the count also holds if the presses arrive in separate frames.
    Step(2);
    EXPECT_EQ(Input::touchCount(), 2) << "with multi-touch on both fingers count";
    // The argument of GetTouch() is a place in the list of touches, not a finger id; here both
    // happen to be 1.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
}

TEST_F(Pointer, CameraConvertsBetweenScreenAndWorld) {
    Engine::Screen::SetResolution(1080, 1920);
    Engine::GameObject* object = Engine::GameObject::Create("Main Camera");
    object->transform().SetPosition({2, 3, -10});
    // 8 is half the height of the view in world units.
    auto* camera = object->AddComponent<Engine::Camera>(8.0f);
    ASSERT_EQ(Engine::Camera::main(), camera) << "the enabled camera is the main one";
    struct Case {
        Vector3 screen;
        Vector3 world;
    };
    // 16 world units over 1920 pixels: 120 pixels per unit; the screen centre is the camera.
    const Case cases[] = {
        {{540, 960, 10}, {2, 3, 0}},
        {{0, 0, 10}, {2 - 4.5f, 3 - 8, 0}},
        {{1080, 1920, 10}, {2 + 4.5f, 3 + 8, 0}},
        {{660, 840, 0}, {3, 2, -10}},
    };
    for (const auto& c : cases) {
        const Vector3 world = camera->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(world.x, c.world.x, 1e-4f) << "screen x " << c.screen.x;
        EXPECT_NEAR(world.y, c.world.y, 1e-4f) << "screen y " << c.screen.y;
        EXPECT_NEAR(world.z, c.world.z, 1e-4f) << "z is the camera's plus the distance";
        const Vector3 back = camera->WorldToScreenPoint(world);
        // The tolerance is wider because it is in pixels: an error of 1e-4 units is already 0.012
        // pixels at this scale.
        EXPECT_NEAR(back.x, c.screen.x, 1e-2f) << "round trip x";
        EXPECT_NEAR(back.y, c.screen.y, 1e-2f) << "round trip y";
    }
    camera->SetEnabled(false);
    EXPECT_EQ(Engine::Camera::main(), nullptr) << "a disabled camera is not the main one";
}

TEST_F(Pointer, PressSeenByAComponentAtTheWorldPointUnderTheFinger) {
    struct Tapper : Engine::Component {
        std::vector<Vector3> presses;
        // Runs inside Step(), so it sees the same one-frame flags as the tests above. It uses
        // main() without a check, which is why the camera is created before the first step.
        void Update() override {
            if (Input::GetMouseButtonDown(0))
                presses.push_back(Engine::Camera::main()->ScreenToWorldPoint(Input::mousePosition()));
        }
    };
    Engine::Screen::SetResolution(100, 200);
    Engine::GameObject* cam = Engine::GameObject::Create("Camera");
    cam->AddComponent<Engine::Camera>(10.0f);
    auto* tapper = Engine::GameObject::Create("T")->AddComponent<Tapper>();
    Input::InjectPress({50, 150});
    Step();
    ASSERT_EQ(tapper->presses.size(), 1u) << "the press is seen in the frame after injection";
    EXPECT_NEAR(tapper->presses[0].x, 0.0f, 1e-4f);
    // The view is 20 units high over 200 pixels. The press at y 150 is 50 above the centre at 100,
    // which makes 5 units.
    EXPECT_NEAR(tapper->presses[0].y, 5.0f, 1e-4f) << "50 pixels above the centre at 10 pixels per unit";
}
