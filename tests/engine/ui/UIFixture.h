#pragma once
// An engine fixture for presentation tests: the EngineFixture's fresh loop plus the UI's own
// statics (event system, keyboard queue, sprites, the null audio back end) at their start-up
// state, a 720 x 1280 screen (canvas scale 1) and helpers that build widgets and tap them
// through Input injection, as a player's finger would.
#include "tests/engine/EngineFixture.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/graphics/Sprites.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInput.h"

#include <string>

class UIFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::EventSystem::Current().Reset();
        Engine::UIInput::Reset();
        Engine::Sprites::Clear();
        Engine::AudioBackend::Null().Reset();
        Engine::Screen::SetResolution(720, 1280);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::EventSystem::Current().Reset();
        Engine::Sprites::Clear();
        Engine::AudioBackend::Null().Reset();
        Engine::Screen::Reset();
    }

    Engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        Engine::Canvas* canvas = object->AddComponent<Engine::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        return canvas;
    }
    // A widget placed by its centre in its parent, in canvas pixels from the parent's
    // bottom-left corner.
    Engine::GameObject* MakeWidget(const std::string& name, Engine::Transform& parent, Engine::Vector2 centre,
                                   Engine::Vector2 size) {
        Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
        object->AddComponent<Engine::RectTransform>()->Place({0.0f, 0.0f}, {0.0f, 0.0f}, size);
        auto* rect = object->GetComponent<Engine::RectTransform>();
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition(centre);
        return object;
    }
    Engine::GameObject* MakeWidget(const std::string& name, Engine::Transform* parent, Engine::Vector2 centre,
                                   Engine::Vector2 size) {
        return MakeWidget(name, *parent, centre, size);
    }
    Engine::GameObject* MakeImage(const std::string& name, Engine::Transform* parent, Engine::Vector2 centre,
                                  Engine::Vector2 size) {
        return MakeImage(name, *parent, centre, size);
    }
    Engine::GameObject* MakeImage(const std::string& name, Engine::Transform& parent, Engine::Vector2 centre,
                                  Engine::Vector2 size) {
        Engine::GameObject* object = MakeWidget(name, parent, centre, size);
        object->AddComponent<Engine::UIImage>();
        return object;
    }

    // Pointer gestures at canvas points (the screen is the canvas here), a frame per change.
    void Press(Engine::Vector2 at) {
        Engine::Input::InjectPress(at);
        Step();
    }
    void Move(Engine::Vector2 to) {
        Engine::Input::InjectMove(to);
        Step();
    }
    void Release(Engine::Vector2 at) {
        Engine::Input::InjectRelease(at);
        Step();
    }
    void Tap(Engine::Vector2 at) {
        Press(at);
        Release(at);
    }
};
