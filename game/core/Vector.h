#pragma once
// Fixed vectors of the game. Vector3Null is the position that means "none": far outside every
// scene, so a caller that forgets to test for it moves nothing into view.
#include "engine/core/Vector3.h"

class Vector {
public:
    static constexpr Engine::Vector3 Vector3One{1.0f, 1.0f, 1.0f};
    static constexpr Engine::Vector3 Vector3Zero{0.0f, 0.0f, 0.0f};
    static constexpr Engine::Vector3 Vector3Null{10000.0f, 10000.0f, 10000.0f};
};
