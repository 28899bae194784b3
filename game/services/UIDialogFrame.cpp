/*
 * Builds the widgets shared by dialogs as a nested tree: the backdrop fills the root, the panel
 * sits in the backdrop, the ribbon in the panel and the title in the ribbon. Build returns the
 * parts a dialog goes on to use, and the caller passes the panel's transform to AddClose for the
 * button.
 */
#include "game/services/UIDialogFrame.h"

#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/services/UIWidgets.h"

namespace {

constexpr Engine::Vector2 kRibbonSize{504.0f, 115.0f}; // the ribbon picture's own shape
constexpr Engine::Vector2 kCloseSize{92.0f, 92.0f};

} // namespace

UIDialogFrame::Parts UIDialogFrame::Build(const std::string& prefix, Engine::Transform& root,
                                          const Layout& layout) {
    Parts parts;
    parts.hud = UIWidgets::MakeFilling(prefix + ".hud", root);
    parts.hud->AddComponent<Engine::UIImage>()->SetColor(
        Engine::Color(0.02f, 0.03f, 0.08f, layout.backdropAlpha));

    parts.panel = UIWidgets::MakeCentred(prefix + ".panel", parts.hud->transform(), {0.5f, 0.5f},
                                         {0.0f, layout.panelY}, layout.panelSize);
    UIWidgets::AddImage(*parts.panel, "panel_dark");

    // Anchored to the middle of the panel's top edge with no offset, so half of the ribbon's
    // height of 115, that is 57.5, stands above the panel.
    Engine::GameObject* ribbon = UIWidgets::MakeCentred(prefix + ".ribbon", parts.panel->transform(),
                                                        {0.5f, 1.0f}, {0.0f, 0.0f}, kRibbonSize);
    // The ribbon is decoration and must not catch touches meant for what lies beneath it.
    UIWidgets::AddImage(*ribbon, "ribbon", Engine::UIImage::Type::Simple)->SetRaycastTarget(false);
    Engine::GameObject* title =
        UIWidgets::MakeFilling(prefix + ".title", ribbon->transform(), 90.0f, 26.0f, 90.0f, 18.0f);
    parts.title = UIWidgets::AddText(*title, layout.titleSize, Engine::Color::Hex(0xFFFFFF),
                                     Engine::TextAnchor::MiddleCenter);
    UIWidgets::Outline(*parts.title, Engine::Color::Hex(0x7A1020), 3.0f);
    return parts;
}

Engine::Button* UIDialogFrame::AddClose(const std::string& prefix, Engine::Transform& panel) {
    // The button's centre lies 20 in from the top and right edges. Half its size is 46, so it
    // reaches 26 beyond the panel on both sides.
    Engine::GameObject* close =
        UIWidgets::MakeCentred(prefix + ".close", panel, {1.0f, 1.0f}, {-20.0f, -20.0f}, kCloseSize);
    UIWidgets::AddImage(*close, "icon_close", Engine::UIImage::Type::Simple)->SetPreserveAspect(true);
    return close->AddComponent<Engine::Button>();
}
