#pragma once
// A dialog's backing: an image that covers its parent's whole rectangle (when fillParent is
// set, which is the default) and catches the pointer, so nothing under an open dialog can be
// pressed. A panel without a sprite is a plain, usually translucent, colour.
#include "engine/ui/UIImage.h"

namespace Engine {

class Panel : public UIImage {
public:
    Panel();
    explicit Panel(const Sprite* sprite);

    bool fillParent() const { return m_FillParent; }
    void SetFillParent(bool fill) { m_FillParent = fill; }

    void Awake() override;

private:
    bool m_FillParent = true;
};

} // namespace Engine
