/*
 * Compares the engine's easing curves with reference formulas written out here. kCases pairs an
 * Ease value with its reference function, and one test walks that table at five times. The
 * remaining tests cover what the table leaves out: the overshoot argument, clamping, the flash
 * curve and the names. The references expect t within 0 to 1; above 1, InCirc would take the root
 * of a negative number.
 */
#include "engine/anim/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using Engine::Ease;
using Engine::Easing;

namespace {

// Reference curves in the classic (t, b, c, d) form, written out again for the test in double
// precision with b = 0, c = 1, d = 1.
constexpr double kPi = 3.14159265358979323846;
// Default overshoot of the back curves, which gives a dip of about a tenth of the range.
constexpr double kS = 1.70158;

double InSine(double t) {
    return -std::cos(t * (kPi / 2)) + 1;
}
double OutSine(double t) {
    return std::sin(t * (kPi / 2));
}
double InOutSine(double t) {
    return -0.5 * (std::cos(kPi * t) - 1);
}
double InQuad(double t) {
    return t * t;
}
double OutQuad(double t) {
    return -t * (t - 2);
}
// Doubles t and switches formula at 1, so that each half of the time covers half of the output. At
// t = 0.75, t becomes 1.5, then 0.5, and -0.5 * (0.5 * -1.5 - 1) gives 0.875.
double InOutQuad(double t) {
    t *= 2;
    if (t < 1) {
        return 0.5 * t * t;
    }
    --t;
    return -0.5 * (t * (t - 2) - 1);
}
double InCubic(double t) {
    return t * t * t;
}
double OutCubic(double t) {
    t -= 1;
    return t * t * t + 1;
}
double InOutCubic(double t) {
    t *= 2;
    if (t < 1) {
        return 0.5 * t * t * t;
    }
    t -= 2;
    return 0.5 * (t * t * t + 2);
}
double InQuart(double t) {
    return t * t * t * t;
}
double OutQuart(double t) {
    t -= 1;
    return -(t * t * t * t - 1);
}
double InOutQuart(double t) {
    t *= 2;
    if (t < 1) {
        return 0.5 * t * t * t * t;
    }
    t -= 2;
    return -0.5 * (t * t * t * t - 2);
}
double InQuint(double t) {
    return t * t * t * t * t;
}
double OutQuint(double t) {
    t -= 1;
    return t * t * t * t * t + 1;
}
double InOutQuint(double t) {
    t *= 2;
    if (t < 1) {
        return 0.5 * t * t * t * t * t;
    }
    t -= 2;
    return 0.5 * (t * t * t * t * t + 2);
}
double InExpo(double t) {
    // The power is still 2^-10 at t = 0, about 0.001, so the exact 0 has to be returned
    // separately.
    return t == 0 ? 0 : std::pow(2, 10 * (t - 1));
}
double OutExpo(double t) {
    return t == 1 ? 1 : -std::pow(2, -10 * t) + 1;
}
double InOutExpo(double t) {
    if (t == 0 || t == 1) {
        return t;
    }
    t *= 2;
    if (t < 1) {
        return 0.5 * std::pow(2, 10 * (t - 1));
    }
    --t;
    return 0.5 * (-std::pow(2, -10 * t) + 2);
}
double InCirc(double t) {
    return -(std::sqrt(1 - t * t) - 1);
}
double OutCirc(double t) {
    t -= 1;
    return std::sqrt(1 - t * t);
}
double InOutCirc(double t) {
    t *= 2;
    if (t < 1) {
        return -0.5 * (std::sqrt(1 - t * t) - 1);
    }
    t -= 2;
    return 0.5 * (std::sqrt(1 - t * t) + 1);
}
double InElastic(double t) {
    if (t == 0 || t == 1) {
        return t;
    }
    const double p = 0.3;
    // A quarter period of phase shift puts the sine at -1 when the shifted t is 0, so with the
    // leading minus sign the curve arrives at 1.
    const double s = p / 4;
    t -= 1;
    return -(std::pow(2, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
}
double OutElastic(double t) {
    // At t = 1 the formula would end about 0.0005 above 1, hence the early return.
    if (t == 0 || t == 1) {
        return t;
    }
    const double p = 0.3;
    const double s = p / 4;
    return std::pow(2, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
}
double InOutElastic(double t) {
    if (t == 0 || t == 1) {
        return t;
    }
    const double p = 0.3 * 1.5;
    const double s = p / 4;
    // Maps 0 to 1 onto -1 to 1: the negative part uses the growing swing, the rest the dying one.
    // The two meet at 0.5 in the middle.
    t = t * 2 - 1;
    if (t < 0) {
        return -0.5 * (std::pow(2, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
    }
    return std::pow(2, -10 * t) * std::sin((t - s) * (2 * kPi) / p) * 0.5 + 1;
}
double InBack(double t) {
    return t * t * ((kS + 1) * t - kS);
}
double OutBack(double t) {
    t -= 1;
    return t * t * ((kS + 1) * t + kS) + 1;
}
double InOutBack(double t) {
    // Each half is scaled by 0.5, which would halve the dip too; the larger s brings it back to
    // about a tenth of the range.
    const double s = kS * 1.525;
    t *= 2;
    if (t < 1) {
        return 0.5 * (t * t * ((s + 1) * t - s));
    }
    t -= 2;
    return 0.5 * (t * t * ((s + 1) * t + s) + 2);
}
// Four parabolas of the same curvature: the first rises to 1 at t = 1 / 2.75, and the next three
// dip to 0.75, 0.9375 and 0.984375. At t = 0.5 the second applies: 0.5 - 1.5 / 2.75 is about
// -0.04545, and 7.5625 times its square plus 0.75 gives 0.765625.
double OutBounce(double t) {
    if (t < 1 / 2.75) {
        return 7.5625 * t * t;
    }
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}
double InBounce(double t) {
    return 1 - OutBounce(1 - t);
}
double InOutBounce(double t) {
    return t < 0.5 ? InBounce(t * 2) * 0.5 : OutBounce(t * 2 - 1) * 0.5 + 0.5;
}
double Linear(double t) {
    return t;
}

struct Case {
    Ease ease;
    double (*reference)(double);
};

// Flash and Unset have no row here and get their own checks further down. A new curve is covered
// by the five-point test once it is added to this table.
const Case kCases[] = {
    {Ease::Linear, Linear},
    {Ease::InSine, InSine},
    {Ease::OutSine, OutSine},
    {Ease::InOutSine, InOutSine},
    {Ease::InQuad, InQuad},
    {Ease::OutQuad, OutQuad},
    {Ease::InOutQuad, InOutQuad},
    {Ease::InCubic, InCubic},
    {Ease::OutCubic, OutCubic},
    {Ease::InOutCubic, InOutCubic},
    {Ease::InQuart, InQuart},
    {Ease::OutQuart, OutQuart},
    {Ease::InOutQuart, InOutQuart},
    {Ease::InQuint, InQuint},
    {Ease::OutQuint, OutQuint},
    {Ease::InOutQuint, InOutQuint},
    {Ease::InExpo, InExpo},
    {Ease::OutExpo, OutExpo},
    {Ease::InOutExpo, InOutExpo},
    {Ease::InCirc, InCirc},
    {Ease::OutCirc, OutCirc},
    {Ease::InOutCirc, InOutCirc},
    {Ease::InElastic, InElastic},
    {Ease::OutElastic, OutElastic},
    {Ease::InOutElastic, InOutElastic},
    {Ease::InBack, InBack},
    {Ease::OutBack, OutBack},
    {Ease::InOutBack, InOutBack},
    {Ease::InBounce, InBounce},
    {Ease::OutBounce, OutBounce},
    {Ease::InOutBounce, InOutBounce},
};

} // namespace

TEST(EaseTest, EveryCurveMatchesTheStandardFormulaAtFivePoints) {
    // These times are exact in float, so the cast adds no error. 0.5 falls on the switch point of
    // the in-out curves, and the ends catch a curve that misses 0 or 1.
    const double points[] = {0.0, 0.25, 0.5, 0.75, 1.0};
    for (const Case& c : kCases) {
        for (double t : points) {
            const double expected = c.reference(t);
            EXPECT_NEAR(Easing::Evaluate(c.ease, static_cast<float>(t)), expected, 1e-4)
                << Easing::Name(c.ease) << " at t = " << t << " should be " << expected;
        }
    }
}

TEST(EaseTest, BackOvershootIsTheGivenParameter) {
    // With overshoot 0 the back curves lose their dip and become cubic.
    EXPECT_NEAR(Easing::Evaluate(Ease::InBack, 0.5f, 0.0f), 0.125, 1e-6) << "InBack with s = 0 is t^3";
    // 0.0625 * (2.70158 * 0.25 - 1.70158) is about -0.064; OutBack at 0.75 mirrors it at about
    // 1.064.
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.25f), 0.0f)
        << "InBack dips below 0 with the default overshoot";
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.75f), 1.0f)
        << "OutBack overshoots 1 with the default overshoot";
}

TEST(EaseTest, TimeOutsideTheUnitRangeIsClamped) {
    EXPECT_EQ(Easing::Evaluate(Ease::OutBack, -0.5f), 0.0f) << "below 0 counts as 0";
    EXPECT_EQ(Easing::Evaluate(Ease::OutBack, 1.5f), 1.0f) << "above 1 counts as 1";
    EXPECT_EQ(Easing::Evaluate(Ease::Unset, 0.3f), 0.3f) << "Unset evaluates as linear";
}

TEST(EaseTest, FlashAlternatesForTheGivenNumberOfFlashes) {
    // Three flashes: up, down, up.
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 1.0f / 3.0f, 3.0f), 1.0, 1e-5) << "top of the first flash";
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 2.0f / 3.0f, 3.0f), 0.0, 1e-5) << "bottom after the second";
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 1.0f, 3.0f), 1.0, 1e-5) << "an odd count ends at 1";
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 2.0f / 3.0f), 0.0, 1e-5) << "three flashes by default";
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 1.0f, 2.0f), 0.0, 1e-5) << "an even count ends at 0";
}

TEST(EaseTest, NamesFollowTheEnumeration) {
    EXPECT_EQ(std::string(Easing::Name(Ease::OutBack)), "OutBack") << "name of OutBack";
    EXPECT_EQ(std::string(Easing::Name(Ease::InOutFlash)), "InOutFlash") << "name of the last ease";
}
