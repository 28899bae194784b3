#pragma once
// Easing curves of tweens: the standard Penner set plus linear and the flash curves. A curve maps
// the normalised time t in [0, 1] to progress; every curve gives 0 at t = 0 and 1 at t = 1
// (Flash curves end where their flash count leaves them). The shape parameter defaults to each
// family's standard value (kDefaultParameter): "Back" curves overshoot by 1.70158 (about 10 %);
// "Elastic" curves take an amplitude of 1 (values below 1 count as 1) and a period (0 picks
// 0.3, or 0.45 for InOutElastic); "Flash" curves make 3 flashes.
namespace Engine {

enum class Ease : unsigned char {
    Unset, // the manager's default ease (OutQuad unless changed)
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    // Flashes: the parameter is the number of flashes (odd ends at 1, even at 0), the period in
    // [-1, 1] the decay (0 none, 1 fading out, -1 fading in).
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

class Easing {
public:
    static constexpr float kDefaultOvershoot = 1.70158f;
    // "Use the family's standard value" for the shape parameter.
    static constexpr float kDefaultParameter = -1.0e30f;

    // Progress at normalised time t (clamped to [0, 1]). Unset evaluates as Linear.
    static float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultParameter,
                          float period = 0.0f);
    // The ease's name as written in the enumeration ("OutBack"), for logs and data files.
    static const char* Name(Ease ease);
};

} // namespace Engine
