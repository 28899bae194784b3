#pragma once
// Puts every generated picture of the art catalogue into the engine's sprite registry, once at
// start-up, so screens and components find them by name. Panels, buttons, bars and toasts are
// registered nine-sliced with the corner inset their recipes keep free of stretching.
class GameArt {
public:
    // Starts rendering the catalogue on worker threads and returns at once, so the rendering
    // overlaps what start-up does meanwhile; RegisterSprites then takes the pictures.
    static void StartRendering();
    // Renders the catalogue on every hardware thread (or takes what StartRendering made) and
    // registers it; a second call does nothing. Returns the number of sprites registered.
    static int RegisterSprites();
    // For runs that draw nothing (headless): every sprite at its size with blank pixels, so
    // layout and look-ups are the same and no picture is rendered. Same return as above.
    static int RegisterBlankSprites();
};
