#pragma once
// Puts every generated picture of the art catalogue into the engine's sprite registry, once at
// start-up, so screens and components find them by name. Panels, buttons, bars and toasts are
// registered nine-sliced with the corner inset their recipes keep free of stretching.
class GameArt {
public:
    // Renders the catalogue on every hardware thread and registers it; a second call does
    // nothing. Returns the number of sprites registered by this call.
    static int RegisterSprites();
};
