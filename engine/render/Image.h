#pragma once
// A picture in memory: width × height pixels, rows packed without padding, top row first.
//
// Pixel format: one 32-bit word per pixel, 0xAARRGGBB in native byte order, colour PREMULTIPLIED by
// alpha. This is the rasteriser's own format (no conversion after drawing) and equals
// SDL_PIXELFORMAT_ARGB8888; a back end that wants straight alpha takes ToStraightRgba(). Images are
// plain values: copying copies the pixels.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class Image {
public:
    // Construction
    Image() = default;
    // Fully transparent picture; a negative size is a programming error.
    Image(int width, int height);
    // Takes width * height premultiplied pixels; any other count is a programming error.
    Image(int width, int height, std::vector<std::uint32_t> pixels);

    // Size
    int Width() const { return _Width; }
    int Height() const { return _Height; }
    bool Empty() const { return _Width == 0 || _Height == 0; }

    // Pixels (premultiplied 0xAARRGGBB)
    const std::vector<std::uint32_t>& Pixels() const { return _Pixels; }
    std::vector<std::uint32_t>& Pixels() { return _Pixels; }
    // Out-of-range coordinates read as transparent.
    std::uint32_t At(int x, int y) const;
    std::uint8_t AlphaAt(int x, int y) const { return static_cast<std::uint8_t>(At(x, y) >> 24); }

    // Conversions
    // Straight-alpha bytes R, G, B, A per pixel (SDL_PIXELFORMAT_RGBA32).
    std::vector<std::uint8_t> ToStraightRgba() const;
    // FNV-1a over size and pixels: equal pictures give equal hashes on every run and machine.
    std::uint64_t Hash() const;
    // Writes a PNG file; false (and nothing thrown) when the file cannot be written.
    bool SavePng(const std::string& path) const;
    // Reads a PNG file (tests and tools look at screenshots); false when it cannot be read.
    static bool LoadPng(const std::string& path, Image& out);

private:
    int _Width = 0;
    int _Height = 0;
    std::vector<std::uint32_t> _Pixels;
};

} // namespace Engine
