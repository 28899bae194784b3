/*
 * Builds the loading screen in code and ties its visibility to the loading manager on the same
 * object. Create assembles the widgets, the manager and the cover on an inactive root, then
 * activates it. Awake offers the cover to the login flow, and Start hides the object again if no
 * load is running. Scene requests from the login flow go on to LoadingManagerExtension.
 */
#include "game/services/LoadingCover.h"

#include "engine/graphics/Sprites.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "game/services/LoadingManager.h"
#include "game/core/LoadingManagerExtension.h"

using Engine::Color;
using Engine::UIFactory;
using Engine::UIPlace;

LoadingCover* LoadingCover::Create() {
    Engine::Canvas* canvas = UIFactory::CreateCanvas("LoadingManager", SortingOrder);
    Engine::GameObject* root = canvas->gameObject();
    // Kept inactive until the fields below are set, so the manager does not wake without its
    // persistence flag and opacity group.
    root->SetActive(false);
    Engine::Transform& screen = root->transform();
    auto* group = root->AddComponent<Engine::CanvasGroup>(0.0f);

    // The panel catches every touch while the cover is up.
    const Engine::Sprite* backdrop = Engine::Sprites::Get("background");
    // White leaves the sprite's own colours unchanged; the dark blue is used when there is no
    // backdrop sprite.
    UIFactory::CreatePanel("loading.backdrop", screen, backdrop,
                           backdrop != nullptr ? Color(1, 1, 1, 1) : Color::Hex(0x1E2A4A));
    UIFactory::CreateImage("loading.shade", screen, UIPlace::Fill(), nullptr,
                           Color(0.05f, 0.07f, 0.16f, 0.55f));
    if (const Engine::Sprite* car = Engine::Sprites::Get("car_05")) {
        Engine::UIImage* image = UIFactory::CreateImage(
            "loading.car", screen, UIPlace::Centre({240.0f, 240.0f}, {0.0f, 60.0f}), car);
        image->SetPreserveAspect(true);
    }
    Engine::Text* line =
        UIFactory::CreateText("loading.text", screen, UIPlace::Centre({600.0f, 70.0f}, {0.0f, -120.0f}),
                              "Loading...", 44, Color::Hex(0xFFF6E0));
    line->SetFontStyle(Engine::FontStyle::Bold);
    line->SetRaycastTarget(false);

    auto* manager = root->AddComponent<LoadingManager>();
    manager->_IsPersistent = true;
    manager->_CanvasGroup = group;
    auto* cover = root->AddComponent<LoadingCover>();
    root->SetActive(true);
    return cover;
}

void LoadingCover::Awake() {
    m_token = LoginSceneFront::Install(*this);
}

// A load may begin between Create and this call; hiding the object then would take the cover away
// in the middle of that load.
void LoadingCover::Start() {
    const LoadingManager* manager = GetComponent<LoadingManager>();
    if (manager == nullptr || !manager->IsLoading())
        gameObject()->SetActive(false);
}

void LoadingCover::OnDestroy() {
    m_token.Reset();
}

void LoadingCover::ExecuteLoading(std::string_view scene) {
    LoadingManagerExtension::ExecuteLoading(this, scene);
}
