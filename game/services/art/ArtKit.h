#pragma once
// Drawing helpers shared by the art recipes: the few shapes and finishes (glossy highlights,
// sparkles, soft glows, coins, gems) that several sprites repeat, so that every sprite of the
// game has the same light (from the top left), outline weight and shine.
#include "engine/render/VectorCanvas.h"

#include <vector>

class ArtKit {
public:
    // Outline colour of the whole game: a deep ink blue, softer than black on bright art.
    static Engine::Color Ink(float alpha = 1.0f) { return Engine::Color::Hex(0x1B2340, alpha); }

    // A four-pointed twinkle with a soft halo, drawn additively.
    static void Sparkle(Engine::VectorCanvas& canvas, double cx, double cy, double radius,
                        const Engine::Color& color);
    // A blurred disc of light under whatever comes next (auras, lamp glows); blur in device pixels.
    static void Glow(Engine::VectorCanvas& canvas, double cx, double cy, double radius,
                     const Engine::Color& color, double blurPixels);
    // A white crescent-like shine across the upper-left part of the current path's bounding
    // ellipse (cx, cy, rx, ry): the "glossy sticker" finish of casual games.
    static void Shine(Engine::VectorCanvas& canvas, double cx, double cy, double rx, double ry,
                      float strength = 0.55f);
    // A gold coin seen from the front, radius r, with rim, face and a star emboss.
    static void Coin(Engine::VectorCanvas& canvas, double cx, double cy, double r);
    // A cut gem (diamond currency) of half-width r, pointing down.
    static void Gem(Engine::VectorCanvas& canvas, double cx, double cy, double r, const Engine::Color& color);
    // A five-pointed star with glossy fill and ink outline.
    static void GlossyStar(Engine::VectorCanvas& canvas, double cx, double cy, double r,
                           const Engine::Color& color, double outline);
    // Light-from-top-left vertical gradient for a flat colour (top lighter, bottom darker).
    static Engine::Paint VerticalSheen(const Engine::Color& base, double y0, double y1, float amount = 0.25f);
};
