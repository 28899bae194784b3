/*
 * Assembles the shared skeleton of a dialog as a chain of parents: the backdrop under the root,
 * the panel under the backdrop, the ribbon under the panel and the title under the ribbon. Build
 * returns pointers into that chain, and its body is what AddClose later takes as parent. Nothing
 * is kept between the calls, so the same prefix must be passed to both for the names to match.
 */
#include "game/services/UIPlacedDialogFrame.h"

#include "engine/graphics/Sprites.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"

using Engine::UIFactory;
using Engine::UIPlace;

UIPlacedDialogFrame::Parts UIPlacedDialogFrame::Build(const std::string& prefix, Engine::Transform& root,
                                                      const Layout& layout) {
    Parts parts;
    parts.hud = UIFactory::CreatePanel(prefix + ".hud", root, nullptr, layout.backdrop)->gameObject();

    Engine::UIImage* panel = UIFactory::CreateImage(prefix + ".panel", parts.hud->transform(),
                                                    UIPlace::Centre(layout.panelSize, layout.panelOffset),
                                                    Engine::Sprites::Get(layout.panelSprite));
    panel->SetType(Engine::UIImage::Type::Sliced);
    parts.body = &UIPlacedWidgets::Of(panel);

    // Anchor {0.5, 1} is the middle of the body's top edge, so the ribbon follows the panel
    // whatever panelSize and panelOffset are.
    Engine::UIImage* ribbon = UIPlacedWidgets::Decoration(
        prefix + ".ribbon", *parts.body, UIPlace::At({0.5f, 1.0f}, {0.0f, layout.ribbonY}, layout.ribbonSize),
        "ribbon");
    // Decoration has just turned aspect keeping on; it goes off again so that the picture fills
    // whatever ribbonSize the layout asks for.
    ribbon->SetPreserveAspect(false);
    parts.title = UIPlacedWidgets::Label(prefix + ".title", UIPlacedWidgets::Of(ribbon),
                                         UIPlace::At({0.5f, 0.5f}, {0.0f, 8.0f}, {layout.titleWidth, 64.0f}),
                                         layout.titleSize, UIPlacedWidgets::White, layout.titleStyle);
    return parts;
}

Engine::Button* UIPlacedDialogFrame::AddClose(const std::string& prefix, Engine::Transform& body) {
    Engine::Button* close = UIFactory::CreateButton(prefix + ".close", body,
                                                    UIPlace::At({1.0f, 1.0f}, {22.0f, 22.0f}, {88.0f, 88.0f}),
                                                    Engine::Sprites::Get("icon_close"));
    close->GetComponent<Engine::UIImage>()->SetPreserveAspect(true);
    return close;
}
