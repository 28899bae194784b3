#pragma once
// Small sprites for effects: sparks and glows (white-hot, meant for additive drawing and tinting),
// stars, coins, confetti pieces in six colours, the shock ring and smoke puff of merges, the
// firework burst of opened boxes and finished laps, and the dot of the speed-up trail.
#include "engine/render/Image.h"

class ParticleArt {
public:
    enum class Particle { Spark, Star, Coin, Confetti, Ring, Smoke, Glow, Firework, Trail };

    static constexpr int kConfettiColors = 6;

    static int DefaultSize(Particle particle);
    // variant picks the confetti colour (taken modulo kConfettiColors); other particles ignore it.
    static Engine::Image Render(Particle particle, int size = 0, int variant = 0);
};
