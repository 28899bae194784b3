/*
 * Resets a UI image to the dimensions of its sprite, giving up early when something needed is
 * null.
 */
#include "framework/util/ImageUtil.h"

#include "engine/graphics/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace Kestrel::Framework::Utility {

void ImageUtil::RestoreNative(Engine::UIImage* image) {
    // The image is tested first because the sprite is reached through it.
    if (image == nullptr || image->sprite() == nullptr) {
        return;
    }
    Engine::RectTransform* rect = image->rectTransform();
    if (rect == nullptr) {
        return;
    }
    const Engine::Sprite& sprite = *image->sprite();
    rect->SetSize({static_cast<float>(sprite.width()), static_cast<float>(sprite.height())});
    image->SetPreserveAspect(true);
}

} // namespace Kestrel::Framework::Utility
