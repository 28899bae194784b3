/*
 * Ties a vector of premultiplied pixels to a width and height, and converts it to straight RGBA
 * bytes, a hash or a PNG file. The constructors establish that the vector holds exactly width
 * times height words. The other methods index it, or lend its memory to cairo, without checking
 * that again, so code that changes the vector through Pixels() has to keep its length. SavePng
 * lends the pixels to a cairo surface, while LoadPng copies them out of one.
 */
#include "engine/render/Image.h"

#include <cairo.h>

#include <algorithm>
#include <stdexcept>

namespace Engine {

Image::Image(int width, int height) {
    // Must come before the casts below: a negative int converted to std::size_t becomes a huge
    // count.
    if (width < 0 || height < 0) {
        throw std::invalid_argument("Image: negative size");
    }
    _Width = width;
    _Height = height;
    _Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
}

Image::Image(int width, int height, std::vector<std::uint32_t> pixels) {
    if (width < 0 || height < 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw std::invalid_argument("Image: pixel count does not match the size");
    }
    _Width = width;
    _Height = height;
    _Pixels = std::move(pixels);
}

std::uint32_t Image::At(int x, int y) const {
    // This check also covers AlphaAt and empty images, where no coordinate is in range. Inside the
    // range the index is y * width + x, so (1, 2) in a picture 4 wide is word 9.
    if (x < 0 || y < 0 || x >= _Width || y >= _Height) {
        return 0u;
    }
    return _Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_Width) +
                   static_cast<std::size_t>(x)];
}

std::vector<std::uint8_t> Image::ToStraightRgba() const {
    std::vector<std::uint8_t> out(_Pixels.size() * 4);
    for (std::size_t i = 0; i < _Pixels.size(); ++i) {
        std::uint32_t p = _Pixels[i];
        std::uint32_t a = p >> 24;
        std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // Alpha 0 must be skipped because it would divide by zero, and at 255 both forms are
        // equal. With alpha 128 a stored 64 becomes (64 * 255 + 64) / 128 = 128.
        if (a != 0 && a != 255) {
            // Rounded division undoes the premultiplication; clamped because rounding in the
            // rasteriser may leave a channel a hair above alpha.
            r = std::min<std::uint32_t>(255, (r * 255 + a / 2) / a);
            g = std::min<std::uint32_t>(255, (g * 255 + a / 2) / a);
            b = std::min<std::uint32_t>(255, (b * 255 + a / 2) / a);
        }
        out[i * 4 + 0] = static_cast<std::uint8_t>(r);
        out[i * 4 + 1] = static_cast<std::uint8_t>(g);
        out[i * 4 + 2] = static_cast<std::uint8_t>(b);
        out[i * 4 + 3] = static_cast<std::uint8_t>(a);
    }
    return out;
}

std::uint64_t Image::Hash() const {
    std::uint64_t h = 1469598103934665603ull;
    // Feeds a word in lowest byte first by shifting, so the result doesn't depend on the byte
    // order of the machine. The size goes in before the pixels, which makes a 2 x 3 and a 3 x 2
    // picture with the same words feed different input.
    auto mix = [&h](std::uint32_t word) {
        for (int i = 0; i < 4; ++i) {
            h ^= (word >> (i * 8)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    mix(static_cast<std::uint32_t>(_Width));
    mix(static_cast<std::uint32_t>(_Height));
    for (std::uint32_t p : _Pixels) {
        mix(p);
    }
    return h;
}

bool Image::SavePng(const std::string& path) const {
    if (Empty()) {
        return false;
    }
    // The surface only borrows our pixels; cairo's ARGB32 is exactly our layout (stride = width * 4).
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(_Pixels.data())), CAIRO_FORMAT_ARGB32,
        _Width, _Height, _Width * 4);
    bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
              cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

bool Image::LoadPng(const std::string& path, Image& out) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    // On failure cairo returns an error surface rather than null, so it can be queried and
    // destroyed like a real one. out stays untouched on this path.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const bool hasAlpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // The stride counts bytes and may include padding, so it is applied to the byte pointer
        // before the cast.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            // RGB24 leaves the top byte undefined: such pictures are opaque.
            pixels[static_cast<std::size_t>(y) * width + x] = hasAlpha ? row[x] : (row[x] | 0xFF000000u);
        }
    }
    cairo_surface_destroy(surface);
    out = Image(width, height, std::move(pixels));
    return true;
}

} // namespace Engine
