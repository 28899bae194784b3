/*
 * Turns a normalised time into eased progress with one closed formula per curve, and gives curves
 * their names. Evaluate clamps the time, reads the single shape parameter as overshoot, amplitude
 * or flash count depending on the curve's family, and switches on the curve. The bounce, elastic
 * and flash families share the helpers above it. Nothing is stored between calls, so the result
 * depends on the arguments alone.
 */
#include "engine/anim/Ease.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas that meet at height 1. Since 7.5625 is 2.75 squared, the first reaches 1 at t = 1
// / 2.75. The later ones are centred on their low point: the second is 0.5 / 2.75 from its centre
// at either edge, which gives 0.25 + 0.75 = 1. Changing one constant alone opens a gap between the
// arcs.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) {
        return 7.5625f * t * t;
    }
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Amplitude below 1 cannot reach the end value; the classic formulation then uses 1.
void ElasticShape(float amplitude, float period, float& a, float& p, float& s) {
    p = period;
    a = amplitude;
    if (a < 1.0f) {
        a = 1.0f;
        s = p / 4.0f;
    } else {
        // The shift makes a * sin(s * 2pi / p) equal 1, so OutElastic starts at -1 + 1 = 0. For a
        // = 1 the arcsine is pi / 2 and s = p / 4, the value the other branch uses directly;
        // period 0.3 gives 0.075.
        s = p / kTwoPi * std::asin(1.0f / a);
    }
}

// Flash curves: a triangle wave of `flashes` half-waves (0 -> 1 -> 0 ...), optionally decaying.
float FlashValue(float t, float flashes, float period) {
    const float count = std::max(1.0f, std::round(flashes));
    const float position = t * count;
    // Capped so that t = 1 ends the last half-wave instead of opening another. With 3 flashes, t =
    // 1 gives position 3, step 2 and ratio 1, so the value is 1; with 2 flashes step 1 is odd and
    // the value is 0.
    const float step = std::min(std::floor(position), count - 1.0f);
    const float ratio = position - step;
    float value = (static_cast<int>(step) % 2 == 0) ? ratio : 1.0f - ratio;
    const float decay = std::clamp(period, -1.0f, 1.0f);
    // A positive decay also lowers the end: at 1 the factor for t = 1 is 0, whatever the flash
    // count. A negative one lowers the beginning and leaves the end as it is.
    if (decay > 0.0f) {
        value *= 1.0f - decay * t;
    } else if (decay < 0.0f) {
        value *= 1.0f + decay * (1.0f - t);
    }
    return value;
}

} // namespace

float Easing::Evaluate(Ease ease, float t, float parameter, float period) {
    t = std::clamp(t, 0.0f, 1.0f);
    // An exact comparison is enough, because callers that want the default pass this very constant
    // on unchanged.
    const bool standard = parameter == kDefaultParameter;
    const float s = standard ? kDefaultOvershoot : parameter; // back overshoot
    const float amplitude = standard ? 1.0f : parameter;      // elastic amplitude
    const float flashes = standard ? 3.0f : parameter;        // flash count
    switch (ease) {
    case Ease::Unset:
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
        return std::sin(t * kHalfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return -t * (t - 2.0f);
    case Ease::InOutQuad:
        if (t < 0.5f) {
            return 2.0f * t * t;
        }
        // The second half runs its own 0 to 1: t = 0.75 becomes 0.5 and yields -0.5 * (0.5 * -1.5
        // - 1) = 0.875.
        t = 2.0f * t - 1.0f;
        return -0.5f * (t * (t - 2.0f) - 1.0f);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        t -= 1.0f;
        return t * t * t + 1.0f;
    case Ease::InOutCubic:
        if (t < 0.5f) {
            return 4.0f * t * t * t;
        }
        t = 2.0f * t - 2.0f;
        return 0.5f * (t * t * t + 2.0f);
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        t -= 1.0f;
        // An even power loses the sign of t - 1, hence the negation; the cubic and quintic forms
        // keep it and just add 1.
        return -(t * t * t * t - 1.0f);
    case Ease::InOutQuart:
        if (t < 0.5f) {
            return 8.0f * t * t * t * t;
        }
        t = 2.0f * t - 2.0f;
        return -0.5f * (t * t * t * t - 2.0f);
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
        t -= 1.0f;
        return t * t * t * t * t + 1.0f;
    case Ease::InOutQuint:
        if (t < 0.5f) {
            return 16.0f * t * t * t * t * t;
        }
        t = 2.0f * t - 2.0f;
        return 0.5f * (t * t * t * t * t + 2.0f);
    case Ease::InExpo:
        // The power alone would start at 2^-10, about 0.001, so the end point is returned exactly.
        // OutExpo and InOutExpo do the same at their ends.
        return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
        return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t == 0.0f || t == 1.0f) {
            return t;
        }
        if (t < 0.5f) {
            return 0.5f * std::pow(2.0f, 10.0f * (2.0f * t - 1.0f));
        }
        return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (2.0f * t - 1.0f)));
    case Ease::InCirc:
        return -(std::sqrt(1.0f - t * t) - 1.0f);
    case Ease::OutCirc:
        t -= 1.0f;
        return std::sqrt(1.0f - t * t);
    case Ease::InOutCirc:
        if (t < 0.5f) {
            t *= 2.0f;
            return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
        }
        t = 2.0f * t - 2.0f;
        return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
    case Ease::InElastic: {
        if (t == 0.0f || t == 1.0f) {
            return t;
        }
        float a, p, shift;
        // The period is a divisor below, so 0 must be replaced before it gets there.
        ElasticShape(amplitude, period == 0.0f ? 0.3f : period, a, p, shift);
        t -= 1.0f;
        return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - shift) * kTwoPi / p));
    }
    case Ease::OutElastic: {
        if (t == 0.0f || t == 1.0f) {
            return t;
        }
        float a, p, shift;
        ElasticShape(amplitude, period == 0.0f ? 0.3f : period, a, p, shift);
        return a * std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * kTwoPi / p) + 1.0f;
    }
    case Ease::InOutElastic: {
        if (t == 0.0f || t == 1.0f) {
            return t;
        }
        float a, p, shift;
        ElasticShape(amplitude, period == 0.0f ? 0.45f : period, a, p, shift);
        t = 2.0f * t - 1.0f;
        // Both halves give 0.5 at the middle: the sine term is -1 there, so the first is -0.5 * -1
        // and the second -1 * 0.5 + 1.
        if (t < 0.0f) {
            return -0.5f * (a * std::pow(2.0f, 10.0f * t) * std::sin((t - shift) * kTwoPi / p));
        }
        return a * std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * kTwoPi / p) * 0.5f + 1.0f;
    }
    case Ease::InBack:
        return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack:
        t -= 1.0f;
        return t * t * ((s + 1.0f) * t + s) + 1.0f;
    case Ease::InOutBack: {
        // Halving each half would also halve the overshoot; the factor raises 1.70158 to about
        // 2.595, which brings it back to about 10 %.
        const float s2 = s * 1.525f;
        if (t < 0.5f) {
            t *= 2.0f;
            return 0.5f * (t * t * ((s2 + 1.0f) * t - s2));
        }
        t = 2.0f * t - 2.0f;
        return 0.5f * (t * t * ((s2 + 1.0f) * t + s2) + 2.0f);
    }
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        if (t < 0.5f) {
            return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
        }
        return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    case Ease::Flash:
        return FlashValue(t, flashes, period);
    case Ease::InFlash:
        // The time is eased before the wave is built, so flash lengths and decay both follow the
        // eased time.
        return FlashValue(t * t, flashes, period);
    case Ease::OutFlash:
        return FlashValue(-t * (t - 2.0f), flashes, period);
    case Ease::InOutFlash:
        return FlashValue(t < 0.5f ? 2.0f * t * t : -2.0f * t * t + 4.0f * t - 1.0f, flashes, period);
    }
    return t;
}

const char* Easing::Name(Ease ease) {
    // Indexed by the enumerator's value, so the order must match Ease in the header; a curve added
    // there needs its name at the same place here.
    static constexpr const char* kNames[] = {
        "Unset",      "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",
        "OutQuad",    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",
        "OutQuart",   "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",
        "OutExpo",    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",
        "OutElastic", "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",
        "OutBounce",  "InOutBounce",  "Flash",   "InFlash",  "OutFlash",   "InOutFlash",
    };
    const auto index = static_cast<unsigned>(ease);
    return index < sizeof(kNames) / sizeof(kNames[0]) ? kNames[index] : "Unknown";
}

} // namespace Engine
