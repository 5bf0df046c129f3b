/*
 * Keeps one shared material per obstacle kind, created by the first call that asks for it and held
 * until the program ends. Zoned gates draw from a map keyed by gate kind and number, which fills
 * up as numbers are requested. Callers share these pointers, so SetColor on one, or ResetColors
 * putting the default constants back, shows on whatever draws with it.
 */
#include "game/gameplay/obstacles/ObstacleMaterials.h"

#include <map>
#include <utility>

namespace {
// Default colours, chosen to read on a dark background and against each
// other: green multiplies, red eats, purple hides, orange throws.
constexpr uint32_t kMultiplicator = 0x2BB673;
constexpr uint32_t kSubstractor = 0xE5383B;
constexpr uint32_t kMystery = 0x7B2CBF;
constexpr uint32_t kBumper = 0xFF8C1A;
constexpr uint32_t kTeleporter = 0x3A86FF;
constexpr uint32_t kSpinningBlade = 0xC9D1DB;
constexpr uint32_t kPin = 0x4CC9F0;
constexpr uint32_t kBreakableWall = 0xC98A4B;
constexpr uint32_t kMultiplierBucket = 0xFFC43D;

MaterialPtr Make(const char* name, uint32_t rgb) { return Material::Create(name, Color::Hex(rgb)); }

// Keeping the map as a function static means it exists before its first use, even when that use
// comes from another static's initialiser.
std::map<std::pair<bool, int>, MaterialPtr>& Zoned() {
    static std::map<std::pair<bool, int>, MaterialPtr> m;
    return m;
}

// Zoned gates: the deeper the colour, the bigger the number.
Color ZonedColor(bool multiplier, int value) {
    // Maps 1 to 10 onto 0 to 1: a gate of 1 is fully light, 4 gives 3/9 or about 0.33, and 10 is
    // fully deep. Larger numbers such as 15 and 20 clamp to the same deep colour.
    const float t = Mathf::Clamp01((static_cast<float>(value) - 1.f) / 9.f);
    const Color light = multiplier ? Color::Hex(0x7BE495) : Color::Hex(0xFF8A8A);
    const Color deep = multiplier ? Color::Hex(0x1A7F4B) : Color::Hex(0xA4161A);
    return Color::Lerp(light, deep, t);
}
}  // namespace

const MaterialPtr& ObstacleMaterials::Multiplicator() {
    static MaterialPtr m = Make("Multiplicator", kMultiplicator);
    return m;
}
const MaterialPtr& ObstacleMaterials::Substractor() {
    static MaterialPtr m = Make("Substractor", kSubstractor);
    return m;
}
const MaterialPtr& ObstacleMaterials::Mystery() {
    static MaterialPtr m = Make("Mystery", kMystery);
    return m;
}
const MaterialPtr& ObstacleMaterials::Bumper() {
    static MaterialPtr m = Make("Bumper", kBumper);
    return m;
}
const MaterialPtr& ObstacleMaterials::Teleporter() {
    static MaterialPtr m = Make("Teleporter", kTeleporter);
    return m;
}
const MaterialPtr& ObstacleMaterials::SpinningBlade() {
    static MaterialPtr m = Make("SpinningBlade", kSpinningBlade);
    return m;
}
const MaterialPtr& ObstacleMaterials::Pin() {
    static MaterialPtr m = Make("Pin", kPin);
    return m;
}
const MaterialPtr& ObstacleMaterials::BreakableWall() {
    static MaterialPtr m = Make("BreakableWall", kBreakableWall);
    return m;
}
const MaterialPtr& ObstacleMaterials::MultiplierBucket() {
    static MaterialPtr m = Make("MultiplierBucket", kMultiplierBucket);
    return m;
}

const MaterialPtr& ObstacleMaterials::ZonedGate(bool multiplier, int value) {
    // Indexing inserts a null pointer for a new key, which the next line fills. Returning the
    // reference is sound because a std::map never moves its entries when others are added.
    MaterialPtr& m = Zoned()[{multiplier, value}];
    if (!m) m = Material::Create(multiplier ? "ZonedMultiplicator" : "ZonedSubstractor", ZonedColor(multiplier, value));
    return m;
}

std::vector<MaterialPtr> ObstacleMaterials::All() {
    // Calling the getters creates the nine fixed materials if need be, so they are in the list
    // even before an obstacle uses them. Zoned ones appear only for the numbers requested so far.
    std::vector<MaterialPtr> out{Multiplicator(), Substractor(), Mystery(),       Bumper(),          Teleporter(),
                                 SpinningBlade(), Pin(),         BreakableWall(), MultiplierBucket()};
    for (auto& [key, m] : Zoned()) out.push_back(m);
    return out;
}

void ObstacleMaterials::ResetColors() {
    Multiplicator()->SetColor(Color::Hex(kMultiplicator));
    Substractor()->SetColor(Color::Hex(kSubstractor));
    Mystery()->SetColor(Color::Hex(kMystery));
    Bumper()->SetColor(Color::Hex(kBumper));
    Teleporter()->SetColor(Color::Hex(kTeleporter));
    SpinningBlade()->SetColor(Color::Hex(kSpinningBlade));
    Pin()->SetColor(Color::Hex(kPin));
    BreakableWall()->SetColor(Color::Hex(kBreakableWall));
    MultiplierBucket()->SetColor(Color::Hex(kMultiplierBucket));
    // The default colour is worked out again from the key, so the map needs no second copy of it.
    for (auto& [key, m] : Zoned()) m->SetColor(ZonedColor(key.first, key.second));
    // Labels copy these two colours when they are built, so numbers already on screen keep the old
    // ones.
    NumberColor = Color::white();
    NumberOutline = Color(0.08f, 0.08f, 0.12f, 1.f);
}
