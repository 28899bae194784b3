/*
 * Numbers textures from a counter that starts at 1 and, when one that was ever given an image
 * dies, reports its id to the installed device; replacing the pixels keeps the id and moves the
 * version on.
 */
#include "engine/graphics/Texture.h"

#include <utility>

namespace Engine {

namespace {

std::uint64_t NextId() {
    static std::uint64_t next = 0;
    return ++next;
}

ITextureDevice*& Device() {
    static ITextureDevice* device = nullptr;
    return device;
}

} // namespace

Texture::Texture() : m_Id(NextId()) {}

Texture::Texture(Image image) : m_Id(NextId()) {
    SetImage(std::move(image));
}

// The version starts over at 1 instead of being copied, since nothing is uploaded yet under the
// new id; a source at 0 leaves the copy at 0.
Texture::Texture(const Texture& other)
    : m_Id(NextId()), m_Version(other.m_Version ? 1u : 0u), m_Image(other.m_Image) {}

Texture& Texture::operator=(const Texture& other) {
    if (this != &other)
        SetImage(other.m_Image);
    return *this;
}

Texture::~Texture() {
    Release();
}

void Texture::SetImage(Image image) {
    m_Image = std::move(image);
    ++m_Version;
}

void Texture::SetDevice(ITextureDevice* device) {
    Device() = device;
}

ITextureDevice* Texture::device() {
    return Device();
}

void Texture::Release() {
    // Only a texture that may have been uploaded concerns the device.
    if (m_Version != 0 && Device() != nullptr)
        Device()->OnTextureReleased(m_Id);
}

} // namespace Engine
