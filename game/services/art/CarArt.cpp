/*
 * Turns a car level into a picture of the car from above by building two records and painting from
 * them. MakeStyle derives tier, variant, colours and extras from the level, and MakeShape turns
 * kind and variant into half outlines and anchor points. DrawCar paints these in a fixed order
 * from aura to twinkles, and RenderCar adds the badge in pixel coordinates when asked. The drawing
 * functions share one canvas and its current path, so clips and transforms are wrapped in Save and
 * Restore. RenderGhost uses the same two records for a pale silhouette.
 */
#include "game/services/art/CarArt.h"

#include "engine/render/VectorCanvas.h"
#include "game/services/art/ArtKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using Engine::BlendMode;
using Engine::Color;
using Engine::Image;
using Engine::Paint;
using Engine::Point;
using Engine::VectorCanvas;

namespace {

// The order is the tier order. MakeStyle casts the tier number straight to a Kind, and the rows of
// kPalettes, the ring colours and the names in TierName follow the same sequence. A new kind has
// to go into the same place in all of them, and tests such as tier >= 8 may have to move with it.
enum class Kind { Hatch, Coupe, Rally, Sports, Muscle, Super, Proto, Formula, Hover, Legend };

// Everything below is drawn in "car units": the picture is 1 × 1 with the origin at its centre.

struct Wheels {
    // MakeShape fills this record by position, as in {-0.19, 0.19, 0.205, 0.05, 0.1, 1.0, false,
    // false}, so the order of the fields matters. Negative y points towards the nose, which faces
    // the top of the picture.
    double frontY = -0.2, rearY = 0.2; // axle positions
    double x = 0.2;                    // wheel centre distance from the middle line
    double width = 0.05, length = 0.1; // one tyre as seen from above
    double rearScale = 1.0;            // rear tyres wider (muscle, formula)
    bool exposed = false;              // open wheels drawn beside the body
    bool hidden = false;               // hover cars have none
};

// Half outlines have positive x; Outline adds the left side. DrawCabin takes the first and last y
// of cabin and roof as front and rear edge, and the second point serves as the half width for roof
// details and mirrors. A list that is not empty therefore needs at least two points, in nose to
// tail order.
struct Shape {
    std::vector<Point> body; // right half, nose to tail: (half width, y)
    double tension = 0.5;
    std::vector<Point> cabin; // right half of the glasshouse; empty for open cockpits
    std::vector<Point> roof;  // right half of the roof over the glass; empty for canopies
    Wheels wheels;
    double noseY = -0.4, tailY = 0.4;
    double lampX = 0.12, lampY = -0.36; // headlamp centre (right side)
    double tailLampX = 0.13, tailLampY = 0.37;
};

// MakeStyle fills this once and the drawing functions receive it as const. Tier mostly switches
// effects on, while variant shifts details within one kind.
struct Style {
    Kind kind = Kind::Hatch;
    int tier = 0, variant = 0, level = 1;
    Color body, accent, trim;
    Color glow;           // neon trims and aura colour
    float glowAmount = 0; // 0 no neon trims .. 1 bright
    float aura = 0;       // 0 none .. 1 blazing
    int stripes = 0;      // 0 none, 1 centre band, 2 twin, 3 side flashes, 4 diagonal split, 5 chevrons
    int spoiler = 0;      // 0 none, 1 lip, 2 wing, 3 big wing with end plates
    bool roundel = false; // racing number disc (left blank, like the badge)
    Color rim;
    Color badgeRing, badgeFill;
};

// Walks down the right half and then back up with x negated, which gives one closed ring of twice
// as many points: 8 become 16. An end point at x = 0 would appear twice in a row, and the tables
// keep x above zero.
std::vector<Point> Outline(const std::vector<Point>& half) {
    std::vector<Point> pts;
    pts.reserve(half.size() * 2);
    for (const Point& p : half) {
        pts.push_back({p.x, p.y});
    }
    for (auto it = half.rbegin(); it != half.rend(); ++it) {
        pts.push_back({-it->x, it->y});
    }
    return pts;
}

// The list is taken by value, so the caller's points stay as they are. The shift dy is added after
// scaling and is not scaled itself.
std::vector<Point> Scaled(std::vector<Point> half, double sx, double sy, double dy = 0.0) {
    for (Point& p : half) {
        p.x *= sx;
        p.y = p.y * sy + dy;
    }
    return half;
}

// Looks up the measurements of the kind, then stretches them for the variant. Empty lists steer
// later code: no cabin means an open cockpit, and a cabin without a roof means a canopy and no
// mirrors.
Shape MakeShape(Kind kind, int variant) {
    Shape s;
    switch (kind) {
    case Kind::Hatch:
        s.body = {{0.11, -0.325}, {0.185, -0.305}, {0.215, -0.25}, {0.222, -0.1},
                  {0.222, 0.17},  {0.215, 0.27},   {0.185, 0.31},  {0.11, 0.322}};
        s.cabin = {{0.12, -0.13}, {0.172, -0.095}, {0.18, 0.12}, {0.172, 0.25}, {0.12, 0.275}};
        s.roof = {{0.095, -0.04}, {0.148, -0.02}, {0.152, 0.15}, {0.14, 0.2}, {0.095, 0.21}};
        // Tyres centred at 0.205 and 0.05 wide reach out to 0.23, just past the body side at
        // 0.222, so a thin strip of them shows.
        s.wheels = {-0.19, 0.19, 0.205, 0.05, 0.1, 1.0, false, false};
        s.noseY = -0.325, s.tailY = 0.322, s.lampX = 0.135, s.lampY = -0.298, s.tailLampX = 0.15,
        s.tailLampY = 0.305;
        break;
    case Kind::Coupe:
        s.body = {{0.1, -0.36}, {0.18, -0.345}, {0.21, -0.28},  {0.215, -0.12}, {0.21, 0.02},
                  {0.218, 0.2}, {0.21, 0.31},   {0.175, 0.355}, {0.1, 0.365}};
        s.cabin = {{0.125, -0.09}, {0.168, -0.05}, {0.172, 0.15}, {0.16, 0.24}, {0.11, 0.262}};
        s.roof = {{0.1, 0.0}, {0.145, 0.02}, {0.148, 0.15}, {0.135, 0.19}, {0.095, 0.2}};
        s.wheels = {-0.215, 0.215, 0.2, 0.052, 0.105, 1.0, false, false};
        s.noseY = -0.36, s.tailY = 0.365, s.lampX = 0.13, s.lampY = -0.33, s.tailLampX = 0.14,
        s.tailLampY = 0.345;
        break;
    case Kind::Rally:
        s.body = {{0.13, -0.37},  {0.2, -0.358},   {0.218, -0.31}, {0.238, -0.24},
                  {0.238, -0.14}, {0.216, -0.085}, {0.216, 0.1},   {0.238, 0.155},
                  {0.238, 0.265}, {0.218, 0.325},  {0.2, 0.362},   {0.13, 0.372}};
        // This value shapes the body curve alone; DrawCabin passes a fixed 0.5 for glass and roof.
        s.tension = 0.38;
        s.cabin = {{0.145, -0.13}, {0.182, -0.1}, {0.186, 0.17}, {0.178, 0.235}, {0.14, 0.25}};
        s.roof = {{0.125, -0.05}, {0.162, -0.035}, {0.165, 0.16}, {0.155, 0.19}, {0.12, 0.195}};
        s.wheels = {-0.19, 0.21, 0.215, 0.058, 0.11, 1.0, false, false};
        s.noseY = -0.37, s.tailY = 0.372, s.lampX = 0.15, s.lampY = -0.345, s.tailLampX = 0.16,
        s.tailLampY = 0.355;
        break;
    case Kind::Sports:
        s.body = {{0.07, -0.4},  {0.15, -0.388}, {0.205, -0.335}, {0.226, -0.22}, {0.206, -0.06},
                  {0.204, 0.05}, {0.232, 0.2},   {0.226, 0.32},   {0.19, 0.378},  {0.11, 0.392}};
        s.cabin = {{0.1, -0.04}, {0.152, -0.0}, {0.158, 0.16}, {0.145, 0.235}, {0.1, 0.25}};
        s.roof = {{0.085, 0.06}, {0.128, 0.075}, {0.13, 0.16}, {0.118, 0.19}, {0.08, 0.195}};
        s.wheels = {-0.24, 0.24, 0.205, 0.056, 0.11, 1.05, false, false};
        s.noseY = -0.4, s.tailY = 0.392, s.lampX = 0.15, s.lampY = -0.36, s.tailLampX = 0.16,
        s.tailLampY = 0.365;
        break;
    case Kind::Muscle:
        s.body = {{0.15, -0.412}, {0.212, -0.4},  {0.228, -0.35}, {0.228, 0.0},
                  {0.232, 0.33},  {0.218, 0.398}, {0.15, 0.41}};
        s.tension = 0.32;
        s.cabin = {{0.155, 0.0}, {0.18, 0.03}, {0.182, 0.22}, {0.172, 0.27}, {0.14, 0.285}};
        s.roof = {{0.14, 0.075}, {0.158, 0.085}, {0.16, 0.2}, {0.15, 0.225}, {0.13, 0.23}};
        s.wheels = {-0.26, 0.25, 0.212, 0.058, 0.115, 1.22, false, false};
        s.noseY = -0.412, s.tailY = 0.41, s.lampX = 0.165, s.lampY = -0.385, s.tailLampX = 0.16,
        s.tailLampY = 0.395;
        break;
    case Kind::Super:
        s.body = {{0.05, -0.42}, {0.14, -0.405}, {0.21, -0.345}, {0.24, -0.21}, {0.222, -0.07},
                  {0.232, 0.06}, {0.258, 0.22},  {0.252, 0.335}, {0.222, 0.39}, {0.15, 0.405}};
        s.cabin = {{0.085, -0.13}, {0.145, -0.07}, {0.155, 0.08}, {0.14, 0.16}, {0.085, 0.18}};
        s.roof = {{0.07, -0.03}, {0.12, -0.01}, {0.125, 0.07}, {0.11, 0.11}, {0.07, 0.115}};
        s.wheels = {-0.25, 0.235, 0.215, 0.058, 0.115, 1.1, false, false};
        s.noseY = -0.42, s.tailY = 0.405, s.lampX = 0.16, s.lampY = -0.355, s.tailLampX = 0.17,
        s.tailLampY = 0.388;
        break;
    case Kind::Proto:
        s.body = {{0.05, -0.44}, {0.15, -0.425}, {0.222, -0.365}, {0.236, -0.24}, {0.206, -0.13},
                  {0.196, 0.0},  {0.232, 0.12},  {0.248, 0.29},   {0.232, 0.395}, {0.14, 0.418}};
        // No roof list follows, so DrawCabin treats this glass as a canopy. The number disc, which
        // rally cars carry on the roof, is placed on the nose by DrawBodyDetails.
        s.cabin = {{0.055, -0.2}, {0.098, -0.14}, {0.108, -0.02}, {0.092, 0.06}, {0.05, 0.09}};
        s.wheels = {-0.265, 0.245, 0.205, 0.056, 0.115, 1.08, false, false};
        s.noseY = -0.44, s.tailY = 0.418, s.lampX = 0.17, s.lampY = -0.37, s.tailLampX = 0.17,
        s.tailLampY = 0.405;
        break;
    case Kind::Formula:
        s.body = {{0.025, -0.43}, {0.045, -0.34}, {0.065, -0.19}, {0.12, -0.1}, {0.15, 0.02},
                  {0.145, 0.16},  {0.095, 0.27},  {0.075, 0.35},  {0.05, 0.4}};
        s.tension = 0.45;
        // With exposed set, DrawWheels shows the rims and makes the rear tyres 8 percent longer,
        // on top of the 18 percent extra width given here.
        s.wheels = {-0.255, 0.255, 0.205, 0.075, 0.13, 1.18, true, false};
        s.noseY = -0.43, s.tailY = 0.4, s.lampX = 0.0, s.lampY = -0.4, s.tailLampX = 0.0, s.tailLampY = 0.4;
        break;
    case Kind::Hover:
        s.body = {{0.05, -0.445}, {0.13, -0.405}, {0.2, -0.31}, {0.236, -0.15}, {0.242, 0.05},
                  {0.226, 0.22},  {0.19, 0.34},   {0.12, 0.41}, {0.04, 0.43}};
        s.cabin = {{0.06, -0.24}, {0.11, -0.17}, {0.125, 0.0}, {0.11, 0.1}, {0.05, 0.14}};
        // DrawWheels returns early for this kind, and DrawCar paints hover pods instead.
        s.wheels.hidden = true;
        s.noseY = -0.445, s.tailY = 0.43, s.lampX = 0.13, s.lampY = -0.37, s.tailLampX = 0.1,
        s.tailLampY = 0.41;
        break;
    case Kind::Legend:
        s.body = {{0.03, -0.455}, {0.1, -0.42}, {0.16, -0.33}, {0.19, -0.18}, {0.2, 0.02},
                  {0.19, 0.22},   {0.16, 0.34}, {0.1, 0.42},   {0.03, 0.44}};
        s.cabin = {{0.05, -0.26}, {0.095, -0.18}, {0.105, -0.02}, {0.09, 0.06}, {0.04, 0.09}};
        s.wheels.hidden = true;
        s.noseY = -0.455, s.tailY = 0.44, s.lampX = 0.1, s.lampY = -0.38, s.tailLampX = 0.08,
        s.tailLampY = 0.43;
        break;
    }
    // Variants of a tier differ a little in stance so that they do not read as recolours.
    const double sx = 1.0 + 0.012 * (variant - 2);
    // Variant 2 keeps the size in the table. Variant 0 is 0.976 times as wide and 0.984 times as
    // long, variant 4 is 1.024 and 1.016 times.
    const double sy = 1.0 + 0.008 * (variant - 2);
    s.body = Scaled(s.body, sx, sy);
    s.cabin = Scaled(s.cabin, sx, sy);
    s.roof = Scaled(s.roof, sx, sy);
    // Anchors get the same factors as the outlines, or wheels and lamps would drift away from the
    // body edge. The size of the tyres stays as listed.
    s.wheels.x *= sx;
    s.wheels.frontY *= sy;
    s.wheels.rearY *= sy;
    s.noseY *= sy, s.tailY *= sy, s.lampX *= sx, s.lampY *= sy, s.tailLampX *= sx, s.tailLampY *= sy;
    return s;
}

// Palettes: body, accent (stripes / livery), trim (details).
struct Swatch {
    // Plain 0xRRGGBB numbers let the whole table be constexpr; MakeStyle turns the chosen entry
    // into Color values.
    std::uint32_t body, accent, trim;
};

// Rows follow Kind and columns follow the variant. MakeStyle indexes the table without a range
// check of its own, so kTierCount must not exceed 10, nor kLevelsPerTier 5, unless the table grows
// as well.
constexpr std::array<std::array<Swatch, 5>, 10> kPalettes = {{
    // Hatchbacks: pastel.
    {{{0x9EE6C8, 0xFFFFFF, 0x5BBF9A},
      {0xA9D4F5, 0xFFFFFF, 0x6FA8DC},
      {0xF7B7CF, 0xFFFFFF, 0xE07FA6},
      {0xF8E58A, 0xFFFFFF, 0xE3BE3B},
      {0xC9B6F2, 0xFFF3A0, 0x9A7FD9}}},
    // Coupés: bright.
    {{{0xFF7F6B, 0xFFFFFF, 0xD94E3C},
      {0x2EC4B6, 0xFFFFFF, 0x18877D},
      {0xFF9F1C, 0x2B2D42, 0xD67A00},
      {0x3FA7F5, 0xFFFFFF, 0x1F6FB8},
      {0x9BD33A, 0x2B2D42, 0x5E9A12}}},
    // Rally: two-tone liveries.
    {{{0xF4F6F8, 0x1E63D6, 0xE63946},
      {0xFFD23F, 0x1B9E4B, 0x16324F},
      {0xE63946, 0xFFFFFF, 0x1D3557},
      {0x4CC9F0, 0xFF6B00, 0x14213D},
      {0x2A9D8F, 0xFFD166, 0x264653}}},
    // Sports: vivid.
    {{{0xE8262B, 0xFFFFFF, 0x8A0F12},
      {0xFFC815, 0x1B1B1F, 0xC48A00},
      {0x1F6FEB, 0xFFFFFF, 0x0D3A85},
      {0xFF6A13, 0x1B1B1F, 0xB54300},
      {0x18B86A, 0xFFFFFF, 0x0B6B3C}}},
    // Muscle: deep with bold stripes.
    {{{0x2A2A36, 0xF2C14E, 0x111116},
      {0x1D3A8A, 0xFFFFFF, 0x0E1E4A},
      {0xF26B1D, 0x1B1B1F, 0xA13F00},
      {0x1F6E43, 0xFFFFFF, 0x0E3D24},
      {0x6A2C91, 0xFFD23F, 0x3A1552}}},
    // Supercars: metallic with carbon.
    {{{0x9CFF2E, 0x16161C, 0x4E9C00},
      {0xE0288F, 0x16161C, 0x8C0F55},
      {0x14C8E6, 0x16161C, 0x0A7A8E},
      {0xF2B705, 0x16161C, 0xA67C00},
      {0xC1121F, 0x16161C, 0x6E0A11}}},
    // Prototypes: endurance liveries.
    {{{0xF5F5F7, 0xE10600, 0x1A1A1A},
      {0x0A4DB8, 0xFFD400, 0x061F4D},
      {0x141418, 0x39FF14, 0x2C2C35},
      {0xFF7A00, 0x0057B8, 0x1A1A1A},
      {0xC8CDD6, 0x7B2CBF, 0x2B2D42}}},
    // Formula: team colours.
    {{{0xD7191C, 0xFFFFFF, 0x1A1A1A},
      {0xAEB9C2, 0x00D2BE, 0x1A1A1A},
      {0xFF8700, 0x1E5BC6, 0x1A1A1A},
      {0x0B1F4D, 0xFFD400, 0xE10600},
      {0x0B6E4F, 0xB8F400, 0x111111}}},
    // Hover cars: dark shells, neon light.
    {{{0x1A1F3A, 0x00F0FF, 0x2E3766},
      {0x2A1033, 0xFF2BD6, 0x4A1F5A},
      {0x0F2A1E, 0x7CFF4F, 0x1E4A34},
      {0x2B1A10, 0xFF9A1F, 0x4A2E1C},
      {0x1B1440, 0xA36BFF, 0x332673}}},
    // Legends: precious finishes.
    {{{0xFFC83D, 0xFFF4C2, 0xB07800},
      {0xDCE6F2, 0x3DE8FF, 0x8A9BB0},
      {0xF4A7A0, 0xFFE3D8, 0xB8645A},
      {0x20202A, 0xFF3DF2, 0x3B3B4F},
      {0xFFFFFF, 0xFFD84D, 0xB9C7D9}}},
}};

// Everything that depends on the level is worked out here without random numbers, so a level looks
// the same each time it is drawn.
Style MakeStyle(int level) {
    Style st;
    // Zero and negative levels are drawn as level 1, which also keeps the index below from going
    // negative.
    st.level = std::max(1, level);
    const int index = st.level - 1;
    // With five levels per tier, level 13 has index 12 and so tier 2, variant 2, the middle rally
    // car. Past the last level the tier stays at its maximum while the variant goes on cycling.
    st.tier = std::min(index / CarArt::kLevelsPerTier, CarArt::kTierCount - 1);
    st.variant = index % CarArt::kLevelsPerTier;
    st.kind = static_cast<Kind>(st.tier);
    const Swatch& sw = kPalettes[st.tier][st.variant];
    st.body = Color::Hex(sw.body);
    st.accent = Color::Hex(sw.accent);
    st.trim = Color::Hex(sw.trim);
    if (st.level > CarArt::kLevelCount) {
        // Beyond the table: the legendary shape with a hue that keeps turning.
        float hue = std::fmod(0.13f * static_cast<float>(st.level - CarArt::kLevelCount), 1.0f);
        // One level past the table has hue 0.13; eight levels past give 1.04, which wraps to 0.04.
        // The accent lies half a turn further, so it can reach nearly 1.5 and relies on Color::Hsv
        // accepting hues above 1.
        st.body = Color::Hsv(hue, 0.55f, 1.0f);
        st.accent = Color::Hsv(hue + 0.5f, 0.6f, 1.0f);
        st.trim = Color::Hsv(hue, 0.7f, 0.6f);
    }
    const int v = st.variant;
    st.rim = Color::Hex(0xC9D1DC);
    // In several kinds a higher variant earns stripes or a bigger spoiler through the v >= n
    // tests. The numbers are the codes listed in Style, which DrawStripes and DrawSpoiler read.
    switch (st.kind) {
    case Kind::Hatch:
        st.stripes = v >= 3 ? 3 : 0;
        st.spoiler = v >= 4 ? 1 : 0;
        break;
    case Kind::Coupe:
        st.stripes = v >= 1 ? 1 : 0;
        st.spoiler = v >= 3 ? 1 : 0;
        break;
    case Kind::Rally:
        st.stripes = 4;
        st.spoiler = v >= 2 ? 2 : 1;
        st.roundel = true;
        break;
    case Kind::Sports:
        // Variants 0, 2 and 4 get twin stripes, 1 and 3 side flashes, so neighbouring levels of
        // this tier differ at a glance.
        st.stripes = v % 2 == 0 ? 2 : 3;
        st.spoiler = v >= 3 ? 2 : 1;
        st.rim = Color::Hex(0x2B2D42);
        break;
    case Kind::Muscle:
        st.stripes = 2;
        st.spoiler = v >= 2 ? 2 : 1;
        st.rim = Color::Hex(0xE8EDF2);
        break;
    case Kind::Super:
        st.stripes = v >= 2 ? 5 : 3;
        st.spoiler = 3;
        st.rim = Color::Hex(0x16161C);
        break;
    case Kind::Proto:
        st.stripes = 4;
        st.spoiler = 3;
        st.roundel = true;
        break;
    case Kind::Formula:
        st.stripes = 1;
        st.spoiler = 3;
        break;
    case Kind::Hover:
    case Kind::Legend:
        st.stripes = st.kind == Kind::Legend ? 5 : 1;
        st.spoiler = 0;
        break;
    }
    // Light grows with the level: a faint halo from sports cars on, neon trims from hover cars on.
    st.glow = st.tier >= 8 ? st.accent : st.body.Lighter(0.3f);
    // Tier 3 variant 0 starts at 0.12, and tier 9 variant 4 reaches 0.12 + 0.6 + 0.08 = 0.8. Zero
    // for the lower tiers makes DrawAura return without drawing.
    st.aura = st.tier < 3 ? 0.0f : std::min(1.0f, 0.12f + 0.1f * static_cast<float>(st.tier - 3) + 0.02f * v);
    // Tiers 6 and 7 get a weak 0.25 to 0.45, tiers 8 and 9 run from 0.7 to 0.94. At zero
    // DrawNeonTrims draws nothing.
    st.glowAmount = st.tier >= 8 ? 0.7f + 0.06f * v : (st.tier >= 6 ? 0.25f + 0.05f * v : 0.0f);
    // Badge: plain enamel, then bronze, silver, gold and finally neon.
    static constexpr std::array<std::uint32_t, 10> kRing = {0xFFFFFF, 0xFFFFFF, 0xE3A46B, 0xE3A46B, 0xDDE5EE,
                                                            0xDDE5EE, 0xFFD54A, 0xFFD54A, 0x6BF6FF, 0xFFF1A8};
    // Indexed by tier, so the list needs an entry for each one.
    st.badgeRing = Color::Hex(kRing[st.tier]);
    // Below tier 8 the centre is the car's own paint, darkened and mixed with 35 percent of the
    // ink colour, so the badge matches the car yet stays dark inside its ring.
    st.badgeFill = st.tier >= 8
                       ? Color::Hex(0x2A1B5E)
                       : st.body.Darker(st.tier <= 1 ? 0.45f : 0.3f).Mix(Color::Hex(0x1B2340), 0.35f);
    return st;
}

// In car units, so it grows with the picture: at 200 px DrawCar scales by 204 and the line is
// about 2.9 px wide. Small parts use a fraction of it.
constexpr double kOutline = 0.014;

// Puts the body curve on the canvas as the current path and paints nothing; the caller then fills,
// strokes or clips it. Sharing this function keeps paint, stripes and outline on the same edge.
void BodyPath(VectorCanvas& c, const Shape& s) {
    std::vector<Point> pts = Outline(s.body);
    c.SmoothClosed(pts, s.tension);
}

// The position is the centre of the tyre. A corner radius of 0.42 of the width, just under half,
// leaves a short flat piece at both ends.
void DrawTyre(VectorCanvas& c, double cx, double cy, double w, double l, const Style& st, bool showRim) {
    c.RoundedRect(cx - w / 2, cy - l / 2, w, l, w * 0.42);
    c.FillPreserve(Paint::Linear(
        cx - w / 2, 0, cx + w / 2, 0,
        {{0.0, Color::Hex(0x1C1C22)}, {0.45, Color::Hex(0x3A3A44)}, {1.0, Color::Hex(0x141418)}}));
    c.Stroke(ArtKit::Ink(), kOutline * 0.8);
    // Tread blocks.
    for (int i = 1; i < 5; ++i) {
        // Four grooves lie at one to four fifths of the length, which keeps them off the ends. For
        // a length of 0.1 they are 0.02 apart.
        double y = cy - l / 2 + l * i / 5.0;
        c.MoveTo(cx - w * 0.38, y);
        c.LineTo(cx + w * 0.38, y);
    }
    c.Stroke(Color(1, 1, 1, 0.1f), 0.005);
    if (showRim) {
        c.RoundedRect(cx - w * 0.18, cy - l * 0.32, w * 0.36, l * 0.64, w * 0.12);
        c.FillPreserve(Paint::Linear(cx, cy - l * 0.3, cx, cy + l * 0.3,
                                     {{0.0, st.rim.Lighter(0.4f)}, {1.0, st.rim.Darker(0.3f)}}));
        c.Stroke(ArtKit::Ink(0.7f), 0.004);
    }
}

// Runs before FillBody, so a closed body hides the inner part of each tyre.
void DrawWheels(VectorCanvas& c, const Shape& s, const Style& st) {
    const Wheels& w = s.wheels;
    if (w.hidden) {
        return;
    }
    for (int side = -1; side <= 1; side += 2) {
        DrawTyre(c, side * w.x, w.frontY, w.width, w.length, st, w.exposed);
        // Extra width goes outwards. For the muscle car the tyre grows from 0.058 to about 0.071
        // and its centre moves from 0.212 to about 0.218, so the inner edge stays at 0.183.
        DrawTyre(c, side * (w.x + (w.rearScale - 1.0) * w.width * 0.5), w.rearY, w.width * w.rearScale,
                 w.length * (w.exposed ? 1.08 : 1.0), st, w.exposed);
    }
}

// Lays the colour across the body first and then shades nose and tail in a second pass. Stripes,
// details and glass come later and cover parts of it.
void FillBody(VectorCanvas& c, const Shape& s, const Style& st) {
    double hw = 0.0;
    for (const Point& p : s.body) {
        hw = std::max(hw, p.x);
    }
    Color base = st.body;
    BodyPath(c, s);
    if (st.kind == Kind::Legend) {
        // Legends blend from the left of the nose to the right of the tail, with a second bright
        // band at 55 percent that gives a metallic look.
        c.Fill(Paint::Linear(-hw, s.noseY, hw, s.tailY,
                             {{0.0, base.Lighter(0.5f)},
                              {0.35, base},
                              {0.55, base.Lighter(0.35f)},
                              {0.8, st.trim},
                              {1.0, base.Darker(0.2f)}}));
    } else {
        // The brightest stop sits at 20 percent of the width, on the left where the light comes
        // from, and both flanks darken so that the flat shape looks rounded.
        c.Fill(Paint::Linear(-hw, 0, hw, 0,
                             {{0.0, base.Darker(0.28f)},
                              {0.2, base.Lighter(0.18f)},
                              {0.42, base.Lighter(0.06f)},
                              {0.75, base},
                              {1.0, base.Darker(0.35f)}}));
    }
    // Nose and tail fall away from the light a little.
    c.Save();
    BodyPath(c, s);
    c.Clip();
    // The rectangle covers the whole car and the clip cuts it to the body. Between 30 and 80
    // percent of the length the overlay is fully transparent and leaves the paint unchanged.
    c.Rect(-0.5, -0.5, 1.0, 1.0);
    c.Fill(Paint::Linear(0, s.noseY, 0, s.tailY,
                         {{0.0, Color(1, 1, 1, 0.16f)},
                          {0.3, Color(1, 1, 1, 0.0f)},
                          {0.8, Color(0, 0, 0, 0.0f)},
                          {1.0, Color(0, 0, 0, 0.18f)}}));
    c.Restore();
}

// Paints inside a clip of the body outline, so the shapes below can simply run past the edge. The
// roof is drawn later and covers part of them, which is why DrawCabin repeats the centre and twin
// stripes.
void DrawStripes(VectorCanvas& c, const Shape& s, const Style& st) {
    if (st.stripes == 0) {
        return;
    }
    c.Save();
    BodyPath(c, s);
    c.Clip();
    const Color a = st.accent;
    const double top = s.noseY - 0.02, bottom = s.tailY + 0.02;
    switch (st.stripes) {
    case 1: // one centre band
        c.Rect(-0.03, top, 0.06, bottom - top);
        c.Fill(a.WithAlpha(0.95f));
        break;
    case 2: // twin racing stripes
        c.Rect(-0.068, top, 0.05, bottom - top);
        c.Rect(0.018, top, 0.05, bottom - top);
        c.Fill(a);
        // Thin trim lines run along both edges of each stripe with a gap of 0.003: the right
        // stripe ends at 0.068 and its line starts at 0.071.
        c.Rect(-0.075, top, 0.004, bottom - top);
        c.Rect(-0.015, top, 0.004, bottom - top);
        c.Rect(0.011, top, 0.004, bottom - top);
        c.Rect(0.071, top, 0.004, bottom - top);
        c.Fill(st.trim.WithAlpha(0.6f));
        break;
    case 3: { // side flashes along both flanks
        double hw = 0.0;
        for (const Point& p : s.body) {
            hw = std::max(hw, p.x);
        }
        for (int side = -1; side <= 1; side += 2) {
            // The outer side lies 0.02 beyond the widest point of the body and is cut by the clip,
            // so the flash follows the flank exactly.
            c.MoveTo(side * (hw - 0.005), s.noseY + 0.12);
            c.LineTo(side * (hw - 0.04), s.noseY + 0.2);
            c.LineTo(side * (hw - 0.04), s.tailY - 0.08);
            c.LineTo(side * (hw + 0.02), s.tailY - 0.02);
            c.LineTo(side * (hw + 0.02), s.noseY + 0.08);
            c.ClosePath();
        }
        c.Fill(a.WithAlpha(0.9f));
        break;
    }
    case 4: { // diagonal two-tone livery
        c.MoveTo(-0.5, 0.5);
        // The dividing line climbs by 0.2 from left to right and moves 0.03 towards the tail with
        // each variant: on the left edge it is at 0.02 for variant 0 and at 0.14 for variant 4.
        c.LineTo(-0.5, 0.02 + 0.03 * st.variant);
        c.LineTo(0.5, -0.18 + 0.03 * st.variant);
        c.LineTo(0.5, 0.5);
        c.ClosePath();
        c.Fill(a);
        // The trim line runs 0.04 ahead of the accent area, so a narrow band of body paint remains
        // between the two.
        c.MoveTo(-0.5, -0.02 + 0.03 * st.variant);
        c.LineTo(0.5, -0.22 + 0.03 * st.variant);
        c.Stroke(st.trim, 0.022);
        break;
    }
    case 5: { // chevrons pointing forward
        for (int i = 0; i < 3; ++i) {
            // Tips lie 0.16, 0.23 and 0.30 behind the nose. The arms end at x = ±0.3, wider than
            // the bodies, so the clip trims them at the flanks.
            double y = s.noseY + 0.16 + i * 0.07;
            c.MoveTo(-0.3, y + 0.12);
            c.LineTo(0.0, y);
            c.LineTo(0.3, y + 0.12);
        }
        c.SetRoundStroke(false);
        c.Stroke(a.WithAlpha(0.9f), 0.03);
        // The stroke style belongs to the canvas, so it is switched back for whatever is drawn
        // next.
        c.SetRoundStroke(true);
        break;
    }
    default:
        break;
    }
    c.Restore();
}

// Paints the glass, then the reflections, then the roof and what sits on it. Formula cars have no
// cabin list and leave at once; DrawBodyDetails has already painted their cockpit.
void DrawCabin(VectorCanvas& c, const Shape& s, const Style& st) {
    if (s.cabin.empty()) {
        return;
    }
    std::vector<Point> glass = Outline(s.cabin);
    double top = s.cabin.front().y, bottom = s.cabin.back().y;
    const bool canopy = s.roof.empty();
    Color g0 = Color::Hex(0x2C3E66), g1 = Color::Hex(0x7FB2E5);
    if (st.kind == Kind::Hover) {
        g0 = st.accent.Darker(0.55f), g1 = st.accent.Darker(0.2f);
    } else if (st.kind == Kind::Legend) {
        g0 = Color::Hex(0x2A1B5E), g1 = Color::Hex(0x8FD8FF);
    } else if (st.kind == Kind::Proto) {
        g0 = Color::Hex(0x141A2E), g1 = Color::Hex(0x5A7BB0);
    }
    c.SmoothClosed(glass, 0.5);
    // Bright at both ends and dark at 45 percent, so windscreen and rear window seem to catch the
    // sky around a dark interior.
    c.FillPreserve(Paint::Linear(0, top, 0, bottom, {{0.0, g1}, {0.45, g0}, {1.0, g1.Darker(0.2f)}}));
    c.Stroke(ArtKit::Ink(), kOutline * 0.8);
    // Reflection streak on the windscreen.
    c.Save();
    c.SmoothClosed(glass, 0.5);
    c.Clip();
    // Two slanted bands start ahead of the glass and are cut to it by the clip, so the same
    // coordinates suit each cabin width.
    c.MoveTo(-0.2, top + 0.06);
    c.LineTo(-0.05, top - 0.02);
    c.LineTo(0.02, top - 0.02);
    c.LineTo(-0.13, top + 0.06);
    c.ClosePath();
    c.Fill(Color(1, 1, 1, 0.45f));
    c.MoveTo(-0.2, top + 0.11);
    c.LineTo(0.1, top - 0.04);
    c.LineTo(0.13, top - 0.04);
    c.LineTo(-0.17, top + 0.11);
    c.ClosePath();
    c.Fill(Color(1, 1, 1, 0.25f));
    c.Restore();
    if (!canopy) {
        std::vector<Point> roof = Outline(s.roof);
        // These rely on the order of the list: the first point gives the front edge, the last one
        // the rear.
        double rt = s.roof.front().y, rb = s.roof.back().y;
        c.SmoothClosed(roof, 0.5);
        Color rc = st.kind == Kind::Hatch ? st.body.Lighter(0.15f) : st.body;
        if (st.kind == Kind::Super) {
            rc = st.accent; // carbon roof
        }
        c.FillPreserve(
            Paint::Linear(-0.15, rt, 0.15, rb, {{0.0, rc.Lighter(0.3f)}, {0.6, rc}, {1.0, rc.Darker(0.2f)}}));
        c.Stroke(ArtKit::Ink(0.8f), kOutline * 0.7);
        // The roof has just covered the body stripes, so they are painted again with the same x
        // values as in DrawStripes: -0.03 and 0.06 for one band, -0.068, 0.018 and 0.05 for two.
        // Change both places together or the stripes break at the roof edge.
        if (st.stripes == 1 || st.stripes == 2) {
            c.Save();
            c.SmoothClosed(roof, 0.5);
            c.Clip();
            if (st.stripes == 1) {
                c.Rect(-0.03, rt - 0.02, 0.06, rb - rt + 0.04);
            } else {
                c.Rect(-0.068, rt - 0.02, 0.05, rb - rt + 0.04);
                c.Rect(0.018, rt - 0.02, 0.05, rb - rt + 0.04);
            }
            c.Fill(st.accent);
            c.Restore();
        }
        if (st.roundel) {
            c.Circle(0, (rt + rb) / 2, 0.062);
            c.FillPreserve(Color::Hex(0xFFFFFF));
            c.Stroke(st.trim, 0.012);
        }
        if (st.kind == Kind::Hatch && st.variant % 2 == 1) {
            // Roof rails on the estate-minded variants.
            for (int side = -1; side <= 1; side += 2) {
                // The second roof point stands for the half width, so the rails keep their place
                // at 78 percent of it when a variant changes the width.
                c.MoveTo(side * s.roof[1].x * 0.78, rt + 0.02);
                c.LineTo(side * s.roof[1].x * 0.78, rb - 0.02);
            }
            c.Stroke(ArtKit::Ink(0.85f), 0.014);
        }
        if (st.kind == Kind::Hatch && st.variant % 2 == 0 && st.variant > 0) {
            // Sunroof on the better-equipped hatchbacks.
            c.RoundedRect(-s.roof[1].x * 0.6, rt + (rb - rt) * 0.2, s.roof[1].x * 1.2, (rb - rt) * 0.45,
                          0.02);
            c.FillPreserve(
                Paint::Linear(0, rt, 0, rb, {{0.0, Color::Hex(0x7FB2E5)}, {1.0, Color::Hex(0x2C3E66)}}));
            c.Stroke(ArtKit::Ink(0.8f), 0.006);
        }
        // Comes last, so the highlight also runs over the stripes, the number disc and the
        // sunroof.
        ArtKit::Shine(c, 0, (rt + rb) / 2, s.roof[1].x, (rb - rt) / 2, 0.35f);
    } else if (st.kind == Kind::Formula) {
        // Open cockpit: the driver's helmet shows.
        double hy = (top + bottom) / 2 + 0.01;
        c.Circle(0, hy, 0.045);
        c.FillPreserve(Paint::Radial(-0.015, hy - 0.015, 0.05,
                                     {{0.0, st.accent.Lighter(0.5f)}, {1.0, st.accent.Darker(0.2f)}}));
        c.Stroke(ArtKit::Ink(0.8f), 0.006);
    }
}

// Paints a head lamp and a tail lamp on each side in one loop. Formula cars carry none.
void DrawLamps(VectorCanvas& c, const Shape& s, const Style& st) {
    if (st.kind == Kind::Formula) {
        return;
    }
    const Color lamp = st.tier >= 8 ? st.accent.Lighter(0.5f) : Color::Hex(0xFFF6C9);
    for (int side = -1; side <= 1; side += 2) {
        double x = side * s.lampX, y = s.lampY;
        if (st.kind == Kind::Hatch || st.kind == Kind::Rally || st.kind == Kind::Muscle) {
            c.Circle(x, y, 0.028);
        } else {
            // The ellipse is built in a frame that is moved and turned by half a radian, mirrored
            // for the left side. Restore comes before the fill because the gradient below is given
            // in car coordinates.
            c.Save();
            c.Translate(x, y);
            c.Rotate(side * 0.5);
            c.Ellipse(0, 0, 0.04, 0.016);
            c.Restore();
        }
        c.FillPreserve(
            Paint::Radial(x, y, 0.04, {{0.0, Color(1, 1, 1)}, {0.6, lamp}, {1.0, lamp.Darker(0.2f)}}));
        c.Stroke(ArtKit::Ink(0.9f), kOutline * 0.6);
        // Tail lamps.
        double tx = side * s.tailLampX, ty = s.tailLampY;
        c.RoundedRect(tx - 0.035, ty - 0.012, 0.07, 0.024, 0.012);
        Color red = st.tier >= 8 ? st.accent : Color::Hex(0xFF3347);
        c.FillPreserve(Paint::Linear(tx, ty - 0.012, tx, ty + 0.012,
                                     {{0.0, red.Lighter(0.45f)}, {1.0, red.Darker(0.2f)}}));
        c.Stroke(ArtKit::Ink(0.9f), kOutline * 0.5);
    }
    if (st.kind == Kind::Rally) {
        // Light pod across the bonnet.
        double y = s.noseY + 0.07;
        c.RoundedRect(-0.13, y - 0.022, 0.26, 0.044, 0.02);
        c.FillPreserve(Color::Hex(0x202028));
        c.Stroke(ArtKit::Ink(), kOutline * 0.6);
        for (int i = 0; i < 4; ++i) {
            // Centres fall at -0.0975, -0.0325, 0.0325 and 0.0975, evenly spaced about the middle
            // of the 0.26 wide pod.
            double x = -0.0975 + i * 0.065;
            c.Circle(x, y, 0.018);
            c.FillPreserve(Paint::Radial(x - 0.005, y - 0.005, 0.02,
                                         {{0.0, Color(1, 1, 1)}, {1.0, Color::Hex(0xFFE680)}}));
            c.Stroke(ArtKit::Ink(0.8f), 0.004);
        }
    }
}

// Needs the second point of the cabin, and skips cars without a roof, which covers the canopies
// and the formula car with its empty cabin list.
void DrawMirrors(VectorCanvas& c, const Shape& s, const Style& st) {
    if (s.roof.empty()) {
        return;
    }
    double y = s.cabin.front().y + 0.02;
    // For hatchback variant 2 this is 0.172 + 0.045 = 0.217. With a half length of 0.03 the mirror
    // reaches 0.247, beyond the body side at 0.222.
    double x = s.cabin[1].x + 0.045;
    for (int side = -1; side <= 1; side += 2) {
        c.Ellipse(side * x, y, 0.03, 0.016);
        c.FillPreserve(st.body.Darker(0.1f));
        c.Stroke(ArtKit::Ink(), kOutline * 0.6);
    }
}

// Adds the parts that belong to particular kinds. It runs after the stripes and before the glass,
// so these parts lie on the livery while the cabin may cover their edges.
void DrawBodyDetails(VectorCanvas& c, const Shape& s, const Style& st) {
    switch (st.kind) {
    case Kind::Muscle: {
        // Bonnet scoop between the stripes.
        double y = s.noseY + 0.17;
        c.RoundedRect(-0.055, y - 0.05, 0.11, 0.1, 0.03);
        c.FillPreserve(Paint::Linear(0, y - 0.05, 0, y + 0.05,
                                     {{0.0, st.body.Lighter(0.2f)}, {1.0, st.body.Darker(0.3f)}}));
        c.Stroke(ArtKit::Ink(), kOutline * 0.7);
        c.RoundedRect(-0.035, y - 0.045, 0.07, 0.03, 0.012);
        c.Fill(Color::Hex(0x101014));
        break;
    }
    case Kind::Rally: {
        double y = s.cabin.front().y + 0.06;
        c.RoundedRect(-0.04, y, 0.08, 0.05, 0.015);
        c.FillPreserve(Color::Hex(0x22222A));
        c.Stroke(ArtKit::Ink(), kOutline * 0.6);
        break;
    }
    case Kind::Super:
    case Kind::Proto: {
        // Side intakes behind the doors.
        for (int side = -1; side <= 1; side += 2) {
            // The factor side mirrors each intake: x runs from 0.185 out to 0.235, and the front
            // corner near the middle line lies at y = 0.04.
            double x = side * 0.185, y = 0.1;
            c.MoveTo(x, y - 0.06);
            c.LineTo(x + side * 0.05, y);
            c.LineTo(x + side * 0.05, y + 0.08);
            c.LineTo(x, y + 0.04);
            c.ClosePath();
            c.FillPreserve(Color::Hex(0x111116));
            c.Stroke(ArtKit::Ink(), kOutline * 0.5);
        }
        // Engine cover louvres.
        for (int i = 0; i < 4; ++i) {
            double y = 0.22 + i * 0.035;
            c.MoveTo(-0.08, y);
            c.LineTo(0.08, y);
        }
        c.Stroke(Color::Hex(0x000000, 0.45f), 0.012);
        if (st.kind == Kind::Proto) {
            // Wheel arches swell out of the flat floor.
            for (int side = -1; side <= 1; side += 2) {
                for (double y : {s.wheels.frontY, s.wheels.rearY}) {
                    c.Ellipse(side * 0.17, y, 0.05, 0.085);
                    // White fades to nothing at the rim of the gradient, set slightly up and to
                    // the left, so a bulge appears without an outline. The wheel positions are
                    // already scaled for the variant, so the highlights follow the axles.
                    c.Fill(Paint::Radial(side * 0.16 - 0.015, y - 0.03, 0.09,
                                         {{0.0, Color(1, 1, 1, 0.45f)}, {1.0, Color(1, 1, 1, 0.0f)}}));
                }
            }
            if (st.roundel) {
                // This canopy car has no roof to carry the disc, so it sits ahead of the glass,
                // which begins at about -0.2.
                c.Circle(0, -0.29, 0.055);
                c.FillPreserve(Color::Hex(0xFFFFFF));
                c.Stroke(st.trim, 0.01);
            }
            // Shark fin down the spine.
            c.RoundedRect(-0.012, 0.08, 0.024, 0.33, 0.012);
            c.FillPreserve(st.accent.Darker(0.1f));
            c.Stroke(ArtKit::Ink(), kOutline * 0.5);
        }
        break;
    }
    case Kind::Formula: {
        // Cockpit opening, halo and air box.
        c.Ellipse(0, -0.05, 0.05, 0.075);
        c.FillPreserve(Color::Hex(0x101014));
        c.Stroke(ArtKit::Ink(), kOutline * 0.6);
        // Helmet after opening and hoop after helmet: the order gives the depth, since each part
        // overlaps the one before.
        c.Circle(0, -0.045, 0.038);
        c.FillPreserve(Paint::Radial(-0.012, -0.06, 0.045,
                                     {{0.0, st.accent.Lighter(0.6f)}, {1.0, st.accent.Darker(0.15f)}}));
        c.Stroke(ArtKit::Ink(0.8f), 0.006);
        c.MoveTo(-0.05, -0.02);
        // The control point at -0.16 pulls the curve up to y = -0.09 in the middle, just ahead of
        // the helmet's front edge at -0.083.
        c.QuadTo(0.0, -0.16, 0.05, -0.02);
        c.Stroke(Color::Hex(0x2A2A30), 0.012);
        c.Ellipse(0, 0.07, 0.035, 0.05);
        c.FillPreserve(st.body.Darker(0.3f));
        c.Stroke(ArtKit::Ink(), kOutline * 0.5);
        break;
    }
    default:
        break;
    }
}

// The flag selects the pass, not the end of the car. With true it draws the arms of both axles, to
// go under tyres and body; with false it draws the front wing, to go over them. The rear wing
// comes from DrawSpoiler.
void DrawFormulaParts(VectorCanvas& c, const Shape& s, const Style& st, bool front) {
    // Suspension arms, then wings: drawn under (arms) or over (wings) the body.
    const Wheels& w = s.wheels;
    if (front) {
        for (double y : {w.frontY, w.rearY}) {
            for (int side = -1; side <= 1; side += 2) {
                // Each wheel gets two arms that start 0.03 ahead of and behind its axle and meet
                // at the wheel centre, where the tyre later hides their ends.
                c.MoveTo(side * 0.05, y - 0.03);
                c.LineTo(side * w.x, y);
                c.MoveTo(side * 0.05, y + 0.03);
                c.LineTo(side * w.x, y);
            }
        }
        c.Stroke(Color::Hex(0x2A2A30), 0.012);
        return;
    }
    // Front wing.
    double fy = s.noseY + 0.02;
    c.RoundedRect(-0.25, fy, 0.5, 0.05, 0.015);
    c.FillPreserve(
        Paint::Linear(0, fy, 0, fy + 0.05, {{0.0, st.accent.Lighter(0.2f)}, {1.0, st.accent.Darker(0.2f)}}));
    c.Stroke(ArtKit::Ink(), kOutline * 0.7);
    c.Rect(-0.25, fy + 0.018, 0.5, 0.012);
    c.Fill(st.body.WithAlpha(0.9f));
    for (int side = -1; side <= 1; side += 2) {
        // A rectangle starts at its left edge, so the right plate is moved in by its own width.
        // Both plates then end flush with the wing at ±0.25.
        c.RoundedRect(side * 0.25 - (side > 0 ? 0.018 : 0.0), fy - 0.01, 0.018, 0.07, 0.006);
        c.FillPreserve(st.trim);
        c.Stroke(ArtKit::Ink(), kOutline * 0.5);
    }
}

// Drawn over the finished body without a clip, because the large wing is wider than the car.
void DrawSpoiler(VectorCanvas& c, const Shape& s, const Style& st) {
    if (st.spoiler == 0) {
        return;
    }
    double hw = 0.0;
    for (const Point& p : s.body) {
        hw = std::max(hw, p.x);
    }
    // The lip sits 0.02 from the tail; wings stand 0.045 forward, which leaves room for half their
    // depth.
    const double y = s.tailY - (st.spoiler == 1 ? 0.02 : 0.045);
    if (st.spoiler == 1) {
        c.RoundedRect(-hw * 0.78, y - 0.012, hw * 1.56, 0.026, 0.012);
        c.FillPreserve(st.trim);
        c.Stroke(ArtKit::Ink(), kOutline * 0.6);
        return;
    }
    // For a body half width of 0.258 the large wing reaches 0.293 on each side, while the medium
    // one stays inside the flanks at about 0.237.
    const double span = st.spoiler == 3 ? hw + 0.035 : hw * 0.92;
    const double depth = st.spoiler == 3 ? 0.065 : 0.048;
    // Stays.
    for (int side = -1; side <= 1; side += 2) {
        // The stays start 0.05 ahead of the wing's centre. The wing is painted over their rear
        // part, so they seem to carry it from below.
        c.RoundedRect(side * span * 0.55 - 0.01, y - 0.05, 0.02, 0.06, 0.006);
        c.FillPreserve(Color::Hex(0x22222A));
        c.Stroke(ArtKit::Ink(), kOutline * 0.4);
    }
    c.RoundedRect(-span, y - depth / 2, span * 2, depth, depth * 0.3);
    Color wing = st.kind == Kind::Formula || st.kind == Kind::Proto ? st.accent : st.trim;
    c.FillPreserve(Paint::Linear(0, y - depth / 2, 0, y + depth / 2,
                                 {{0.0, wing.Lighter(0.3f)}, {0.5, wing}, {1.0, wing.Darker(0.3f)}}));
    c.Stroke(ArtKit::Ink(), kOutline * 0.8);
    if (st.spoiler == 3) {
        for (int side = -1; side <= 1; side += 2) {
            double x = side * span;
            c.RoundedRect(x - 0.016, y - depth / 2 - 0.02, 0.032, depth + 0.04, 0.01);
            c.FillPreserve(st.trim.Darker(0.2f));
            c.Stroke(ArtKit::Ink(), kOutline * 0.6);
        }
    }
}

// Called twice by DrawCar. The first pass paints the solid pods, whose inner parts the body then
// covers; with lightOnly set, the second adds just their glow over the finished car.
void DrawHoverPods(VectorCanvas& c, const Shape& s, const Style& st, bool lightOnly) {
    double hw = 0.0;
    for (const Point& p : s.body) {
        hw = std::max(hw, p.x);
    }
    // Pods have positions of their own because the wheel record is hidden for these kinds. They
    // follow the width of the body but not its length.
    const double ys[2] = {-0.22, 0.25};
    for (double y : ys) {
        for (int side = -1; side <= 1; side += 2) {
            double x = side * (hw + 0.005);
            if (lightOnly) {
                c.Ellipse(x, y, 0.06, 0.085);
                c.Fill(Paint::Radial(x, y, 0.09,
                                     {{0.0, st.accent.WithAlpha(0.9f)}, {1.0, st.accent.WithAlpha(0.0f)}}),
                       BlendMode::Add);
                continue;
            }
            c.RoundedRect(x - 0.035, y - 0.06, 0.07, 0.12, 0.03);
            c.FillPreserve(Paint::Linear(
                x - 0.035, 0, x + 0.035, 0,
                {{0.0, st.trim.Darker(0.3f)}, {0.5, st.trim.Lighter(0.3f)}, {1.0, st.trim.Darker(0.4f)}}));
            c.Stroke(ArtKit::Ink(), kOutline * 0.6);
            c.RoundedRect(x - 0.018, y - 0.04, 0.036, 0.08, 0.018);
            c.Fill(Paint::Radial(x, y, 0.045,
                                 {{0.0, Color(1, 1, 1)}, {0.5, st.accent}, {1.0, st.accent.Darker(0.3f)}}));
        }
    }
}

void DrawLegendWings(VectorCanvas& c, const Style& st) {
    for (int side = -1; side <= 1; side += 2) {
        // The inner edge at 0.15 lies under the body, which is painted afterwards, so no seam
        // shows at the root.
        Point wing[] = {{side * 0.15, -0.06}, {side * 0.34, 0.2}, {side * 0.33, 0.33}, {side * 0.15, 0.26}};
        c.Polygon(wing);
        c.FillPreserve(Paint::Linear(side * 0.15, 0, side * 0.34, 0,
                                     {{0.0, st.trim}, {0.6, st.body.Lighter(0.2f)}, {1.0, st.accent}}));
        c.Stroke(ArtKit::Ink(), kOutline);
        c.MoveTo(side * 0.18, 0.02);
        c.LineTo(side * 0.31, 0.22);
        c.Stroke(st.accent.WithAlpha(0.9f), 0.012);
    }
}

// Lines are given in car units, but the blur of a layer is in pixels, so the picture size is
// passed in separately.
void DrawNeonTrims(VectorCanvas& c, const Shape& s, const Style& st, double pixels) {
    if (st.glowAmount <= 0.0f) {
        return;
    }
    const Color neon = st.tier >= 8 ? st.accent : st.accent.Lighter(0.3f);
    auto trims = [&](double width) {
        // A smaller copy of the body outline, 86 percent wide and 90 percent long, makes the inner
        // ring. Tiers 6 and 7 skip it and get the flank lines alone.
        std::vector<Point> inner = Scaled(s.body, 0.86, 0.9, 0.0);
        if (st.tier >= 8) {
            c.SmoothClosed(Outline(inner), s.tension);
            c.Stroke(neon, width);
        }
        // Lines along the flanks.
        double hw = 0.0;
        for (const Point& p : s.body) {
            hw = std::max(hw, p.x);
        }
        for (int side = -1; side <= 1; side += 2) {
            c.MoveTo(side * hw * 0.7, s.noseY + 0.12);
            c.LineTo(side * hw * 0.78, 0.05);
            c.LineTo(side * hw * 0.62, s.tailY - 0.06);
        }
        c.Stroke(neon, width);
    };
    // The same lines are drawn twice: wide, blurred and additive for the light, then thin and
    // sharp for the tube itself. Sharing one lambda keeps the two exactly on top of each other.
    c.BeginLayer();
    trims(0.022);
    c.EndLayer({st.glowAmount, pixels * 0.03, BlendMode::Add});
    c.BeginLayer();
    trims(0.008);
    // Opacity starts at 0.725 for a glow of 0.25. From a glow of 0.8 the sum would pass 1, so it
    // is capped.
    c.EndLayer({std::min(1.0, 0.6 + st.glowAmount * 0.5), 0.0, BlendMode::Over});
}

// Lies behind the car and is painted before the car's layer opens, so it casts no shadow.
void DrawAura(VectorCanvas& c, const Style& st, double pixels) {
    if (st.aura <= 0.0f) {
        return;
    }
    const Color col = st.glow;
    if (st.tier >= 8) {
        // Rays behind the legendary tiers.
        c.BeginLayer();
        const int rays = st.tier == 9 ? 16 : 10;
        for (int i = 0; i < rays; ++i) {
            // Angles count clockwise from the top of the picture, since x uses the sine and y the
            // negative cosine. Each variant turns the whole fan by 0.1 radian.
            double a = 2 * M_PI * i / rays + 0.1 * st.variant;
            double a0 = a - 0.08, a1 = a + 0.08;
            c.MoveTo(0, 0);
            c.LineTo(0.48 * std::sin(a0), -0.48 * std::cos(a0));
            c.LineTo(0.48 * std::sin(a1), -0.48 * std::cos(a1));
            c.ClosePath();
        }
        Color rayCol = st.tier == 9 ? Color::Hex(0xFFF0A0) : col;
        // Rays fade out fully at 0.48, just inside the picture edge, which lies at about 0.49 in
        // these units.
        c.Fill(Paint::Radial(
            0, 0, 0.48,
            {{0.0, rayCol.WithAlpha(0.7f)}, {0.6, rayCol.WithAlpha(0.25f)}, {1.0, rayCol.WithAlpha(0.0f)}}));
        c.EndLayer({0.35 + 0.1 * st.aura, pixels * 0.01, BlendMode::Over});
    }
    c.BeginLayer();
    c.Ellipse(0, 0, 0.36, 0.47);
    c.Fill(Paint::Radial(
        0, 0, 0.47, {{0.0, col.WithAlpha(0.9f)}, {0.55, col.WithAlpha(0.45f)}, {1.0, col.WithAlpha(0.0f)}}));
    // The round gradient still has about 0.23 alpha at the sides of the narrower ellipse; this
    // blur softens that edge. A stronger aura raises the opacity of the layer.
    c.EndLayer({0.25 + 0.6 * st.aura, pixels * 0.04, BlendMode::Over});
}

// Must run after DrawCar has restored the canvas, because positions and radii here are pixels from
// BadgeArea.
void DrawBadge(VectorCanvas& c, const Style& st, const CarArt::Badge& b) {
    // Drawn in pixels (identity transform).
    const double r = b.radius;
    c.BeginLayer();
    // The points reach 1.22 times the radius. With the fractions in BadgeArea that ends at about
    // 0.974 of the picture width, so a larger factor could be cut off at the edge.
    if (st.tier >= 6) {
        // Gold and neon badges get points around them.
        c.Star(b.cx, b.cy, r * 1.22, r * 1.0, st.tier >= 8 ? 12 : 8);
        c.FillPreserve(st.badgeRing.Darker(0.1f));
        c.Stroke(ArtKit::Ink(), r * 0.1);
    }
    c.Circle(b.cx, b.cy, r);
    c.FillPreserve(Paint::Linear(
        b.cx, b.cy - r, b.cx, b.cy + r,
        {{0.0, st.badgeRing.Lighter(0.4f)}, {0.5, st.badgeRing}, {1.0, st.badgeRing.Darker(0.35f)}}));
    c.Stroke(ArtKit::Ink(), r * 0.12);
    // The inner disc of 0.74 of the radius carries no text. BadgeArea gives its centre and the
    // outer radius.
    c.Circle(b.cx, b.cy, r * 0.74);
    c.FillPreserve(Paint::Linear(b.cx, b.cy - r, b.cx, b.cy + r,
                                 {{0.0, st.badgeFill.Lighter(0.12f)}, {1.0, st.badgeFill.Darker(0.12f)}}));
    c.Stroke(Color(0, 0, 0, 0.35f), r * 0.06);
    c.EndLayerWithShadow({Color(0, 0, 0, 0.35f), r * 0.06, r * 0.12, r * 0.18});
}

// The order of the calls is the stacking order, so moving one changes what covers what. The unit
// scale stays active throughout, while shadows and blurs get pixel values through px.
void DrawCar(VectorCanvas& c, const Style& st, int size) {
    const double px = size;
    const Shape s = MakeShape(st.kind, st.variant);
    c.Save();
    c.Translate(size / 2.0, size / 2.0);
    // Slightly larger than the unit square: the silhouettes are narrow and read better big.
    c.Scale(size * 1.02, size * 1.02);

    DrawAura(c, st, px);

    // Collecting the car in one layer gives it a single shadow from its whole silhouette; part by
    // part, shadows would fall on the car itself.
    c.BeginLayer();
    if (st.kind == Kind::Formula) {
        DrawFormulaParts(c, s, st, true);
    }
    if (st.kind == Kind::Legend) {
        DrawLegendWings(c, st);
    }
    DrawWheels(c, s, st);
    if (st.kind == Kind::Hover || st.kind == Kind::Legend) {
        DrawHoverPods(c, s, st, false);
    }
    FillBody(c, s, st);
    DrawStripes(c, s, st);
    DrawBodyDetails(c, s, st);
    DrawCabin(c, s, st);
    DrawLamps(c, s, st);
    DrawMirrors(c, s, st);
    // The outline comes after stripes, details and glass, so their clipped or overhanging edges
    // end under a clean ink line.
    BodyPath(c, s);
    c.Stroke(ArtKit::Ink(), kOutline);
    if (st.kind == Kind::Formula) {
        DrawFormulaParts(c, s, st, false);
    }
    DrawSpoiler(c, s, st);
    // Highlight along the left flank: the light comes from the top left.
    c.Save();
    // The clip keeps the straight highlight on the paint where the body narrows towards nose and
    // tail.
    BodyPath(c, s);
    c.Clip();
    double hw = 0.0;
    for (const Point& p : s.body) {
        hw = std::max(hw, p.x);
    }
    c.MoveTo(-hw * 0.72, s.noseY + 0.08);
    c.LineTo(-hw * 0.78, s.tailY - 0.12);
    c.Stroke(Color(1, 1, 1, 0.35f), 0.014);
    c.Restore();
    c.EndLayerWithShadow({Color::Hex(0x0B1020, 0.42f), px * 0.018, px * 0.03, px * 0.03});

    // The pod light is added once the car's layer is closed, so it brightens the body edge and
    // does not become part of the shadow.
    if (st.kind == Kind::Hover || st.kind == Kind::Legend) {
        c.BeginLayer();
        DrawHoverPods(c, s, st, true);
        c.EndLayer({0.9, px * 0.02, BlendMode::Add});
    }
    DrawNeonTrims(c, s, st, px);
    if (st.tier >= 7) {
        // Twinkles on the paint of the top tiers.
        const int count = st.tier - 6 + st.variant / 2;
        // One twinkle for tier 7 variant 0, up to five for tier 9 variant 4.
        for (int i = 0; i < count; ++i) {
            double a = 1.3 + i * 2.1 + st.variant * 0.7;
            // Remainders scatter the distance between 0.2 and 0.308 without a random generator.
            // For i = 1 and variant 2, (37 + 22) % 10 = 9 gives 0.308. Below, x is shortened to
            // 0.8 because the cars are narrow.
            double rr = 0.2 + 0.12 * ((i * 37 + st.variant * 11) % 10) / 10.0;
            ArtKit::Sparkle(c, rr * std::sin(a) * 0.8, -rr * std::cos(a), 0.035 + 0.01 * (i % 2),
                            Color::Hex(st.tier == 9 ? 0xFFF6C0 : 0xFFFFFF, 0.95f));
        }
    }
    c.Restore();
}

// Shared by Render and RenderRacer, which differ in the badge alone.
Image RenderCar(int level, int size, bool badge) {
    // Sizes below 8, including zero and negative ones, are drawn at 8 px. The badge uses this
    // corrected size too, so it still fits the picture.
    const int s = std::max(8, size);
    VectorCanvas canvas(s, s);
    const Style st = MakeStyle(level);
    DrawCar(canvas, st, s);
    if (badge) {
        DrawBadge(canvas, st, CarArt::BadgeArea(s));
    }
    return canvas.ToImage();
}

} // namespace

// At 200 px this gives the centre (163, 37) and the radius 26, in the upper right corner. The
// minimum size of RenderCar is not applied here, so results agree for sizes from 8 upwards.
CarArt::Badge CarArt::BadgeArea(int size) {
    Badge b;
    b.cx = size * 0.815;
    b.cy = size * 0.185;
    b.radius = size * 0.13;
    return b;
}

Image CarArt::Render(int level, int size) {
    return RenderCar(level, size, true);
}

Image CarArt::RenderRacer(int level, int size) {
    return RenderCar(level, size, false);
}

// Builds the same record pair as RenderCar but paints just wheels, body and cabin. Hover cars and
// legends have hidden wheels, so their ghost is the hull alone.
Image CarArt::RenderGhost(int level, int size) {
    const int s = std::max(8, size);
    VectorCanvas canvas(s, s);
    const Style st = MakeStyle(level);
    const Shape shape = MakeShape(st.kind, st.variant);
    canvas.Save();
    canvas.Translate(s / 2.0, s / 2.0);
    // Uses the plain size without the extra 2 percent of DrawCar, so the ghost comes out slightly
    // smaller than the car.
    canvas.Scale(s, s);
    // Inside the layer, blending with Atop tints just the pixels already painted and leaves the
    // rest transparent.
    canvas.BeginLayer();
    DrawWheels(canvas, shape, st);
    BodyPath(canvas, shape);
    canvas.Fill(Color(1, 1, 1));
    if (!shape.cabin.empty()) {
        canvas.SmoothClosed(Outline(shape.cabin), 0.5);
        canvas.Fill(Color(0.8f, 0.86f, 0.95f), BlendMode::Over);
    }
    // A single tone: the ghost is the shape of the car, not its paint.
    canvas.PaintAll(Color::Hex(0xDCE6F5), BlendMode::Atop);
    // The dashed edge follows the flat tone, which would otherwise have coloured it as well.
    BodyPath(canvas, shape);
    // Dashes are in car units like the stroke width: at 200 px they are 6 px long with gaps of 4
    // px.
    const double dash[] = {0.03, 0.02};
    canvas.SetDash(dash);
    canvas.Stroke(Color::Hex(0xFFFFFF), 0.012);
    // Opacity is applied to the finished layer, so overlapping parts do not show through each
    // other.
    canvas.EndLayer({0.45, 0.0, BlendMode::Over});
    canvas.Restore();
    return canvas.ToImage();
}

// Has to use the same formula as MakeStyle, or the reported tier would not match the picture. With
// five levels per tier, level 5 is tier 0 and level 6 is tier 1; levels below 1 count as 1.
int CarArt::TierOf(int level) {
    int index = std::max(1, level) - 1;
    return std::min(index / kLevelsPerTier, kTierCount - 1);
}

std::string CarArt::TierName(int tier) {
    static const char* kNames[] = {"hatchback", "coupe",     "rally",   "sports", "muscle",
                                   "supercar",  "prototype", "formula", "hover",  "legend"};
    // Tiers out of range take the nearest name, so -1 gives "hatchback". The list needs at least
    // kTierCount names, in the order of Kind.
    return kNames[std::clamp(tier, 0, kTierCount - 1)];
}
