#pragma once
// Pictures of the diamond shop and the tutorial: the diamond packs (a pile of gems growing with
// the pack), the remove-ads badge (the ad symbol struck through) and the tutorial's pointing
// hand (index finger up-left, its tip at the picture's top-left quarter). Square, transparent,
// with the game's ink outline and soft drop shadow.
#include "engine/render/Image.h"

class GuideArt {
public:
    static constexpr int kDefaultSize = 128;
    static constexpr int kPackCount = 3;

    // pack 1 (small) .. kPackCount (big).
    static Engine::Image DiamondPack(int pack, int size = kDefaultSize);
    static Engine::Image NoAds(int size = kDefaultSize);
    static Engine::Image Hand(int size = kDefaultSize);
    // Where the hand's fingertip lies in the picture, as fractions of its width and height from
    // the top-left corner.
    static constexpr double kHandTipX = 0.3;
    static constexpr double kHandTipY = 0.1;
};
