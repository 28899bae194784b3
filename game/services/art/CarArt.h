#pragma once
// The racers: one distinct car picture for every item level. Cars are seen from straight above,
// nose pointing up (towards -y), centred in a square picture, so that the race line can turn the
// same picture along its path about the picture's centre. Levels come in tiers of five, and every
// tier has its own silhouette: hatchbacks, coupés, rally cars, sports cars, muscle cars,
// supercars, prototypes, open-wheel racers, hover cars and legendary cars; inside a tier the
// variants change colour, livery, spoiler and rims, and trims, glows and auras grow with the level.
//
// The board picture carries a level badge disc in the top-right corner (BadgeArea); its inside is
// a flat, dark-enough colour for the level number, which the text renderer draws later. Pictures
// have a transparent background. Levels above kLevelCount keep the legendary silhouette with
// colours that keep changing, so any level has a picture.
#include "engine/render/Image.h"

#include <string>

class CarArt {
public:
    static constexpr int kLevelCount = 50;
    static constexpr int kLevelsPerTier = 5;
    static constexpr int kTierCount = kLevelCount / kLevelsPerTier;
    static constexpr int kDefaultSize = 192;

    // Where the level number goes on the board picture, in pixels of a size × size picture.
    struct Badge {
        double cx = 0.0;
        double cy = 0.0;
        double radius = 0.0;
    };
    static Badge BadgeArea(int size);

    // Pictures (levels below 1 are drawn as level 1)
    // The board picture: car with its level badge.
    static Engine::Image Render(int level, int size = kDefaultSize);
    // The race-line picture: the same car without the badge.
    static Engine::Image RenderRacer(int level, int size = kDefaultSize);
    // The ghost icon of a lifted item: a soft, translucent silhouette of the level's car.
    static Engine::Image RenderGhost(int level, int size = kDefaultSize);

    // Tiers: 0-based tier of a level, and the tier's name for tools.
    static int TierOf(int level);
    static std::string TierName(int tier);
};
