#pragma once
// Small helpers for UI images.
namespace Engine {
class UIImage;
}

namespace Kestrel::Framework::Utility {

class ImageUtil {
public:
    // Sizes the image's rectangle to its sprite's native pixel size and turns on aspect
    // preservation; an absent image, or one without a sprite or rectangle, is left alone.
    static void RestoreNative(Engine::UIImage* image);
};

} // namespace Kestrel::Framework::Utility
