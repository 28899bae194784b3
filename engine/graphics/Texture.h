#pragma once
// Pixels the back end draws from: an Image plus an identity that survives the Image changing. A
// window back end uploads a texture the first time it is drawn and again whenever its version
// moves on; the null back end never looks at the pixels. Sprites and cached text own one each.
//
// Identity: every Texture gets an id unique for the run. A copy is a new texture (new id) with
// the same pixels, so copied components never share an upload. When a texture goes, the
// installed device (the window back end) is told so it frees its copy at once.
//
// Main thread only, like everything that draws.
#include "engine/render/Image.h"

#include <cstdint>

namespace Engine {

// The holder of uploaded copies (the window back end).
class ITextureDevice {
public:
    virtual ~ITextureDevice() = default;
    virtual void OnTextureReleased(std::uint64_t textureId) = 0;
};

class Texture {
public:
    // Construction
    Texture();
    explicit Texture(Image image);
    Texture(const Texture& other);
    Texture& operator=(const Texture& other);
    ~Texture();

    // Identity and change count (0 for a texture that never had pixels).
    std::uint64_t id() const { return m_Id; }
    std::uint32_t version() const { return m_Version; }

    // Pixels (premultiplied, as Engine::Image keeps them).
    const Image& image() const { return m_Image; }
    int width() const { return m_Image.Width(); }
    int height() const { return m_Image.Height(); }
    bool empty() const { return m_Image.Empty(); }
    // Replaces the pixels; the next draw uploads them again.
    void SetImage(Image image);

    // The device told of releases (nullptr: none). The back end installs itself while it lives.
    static void SetDevice(ITextureDevice* device);
    static ITextureDevice* device();

private:
    void Release();

    std::uint64_t m_Id;
    std::uint32_t m_Version = 0;
    Image m_Image;
};

} // namespace Engine
