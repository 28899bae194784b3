#pragma once
// Put on a screen that hosts a feed ad: connects the screen's panel to the ad manager. While the
// control is enabled, a draw request asks for a feed ad sized to the panel, a shown feed makes
// the panel visible on top of its siblings (and hides the banner), and a hidden feed hides the
// panel. Only panels on active screens react, since the handlers are subscribed while enabled.
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

#include <any>

namespace Engine {
class Canvas;
class RectTransform;
} // namespace Engine

class AdFeedDrawControl : public Engine::Component {
public:
    // Set on the screen: the rectangle the feed ad is drawn into, and the canvas that scales it.
    Engine::RectTransform* drawPanel = nullptr;
    Engine::Canvas* canvas = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    void OnDrawRequest(const std::any& data);
    void OnDrawShow(const std::any& data);
    void OnDrawHide(const std::any& data);

private:
    bool m_subscribed = false;
};
