// The obstacle bands of generated levels, built with the real obstacle
// templates on a seeded source.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "LevelTestScene.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/config/FeatureManager.h"
#include "game/core/Progression.h"
#include "game/gameplay/obstacles/BreakableWall.h"
#include "game/gameplay/obstacles/Bumper.h"
#include "game/gameplay/obstacles/Multiplicator.h"
#include "game/gameplay/obstacles/ObstacleTemplates.h"
#include "game/gameplay/obstacles/Oscillate.h"
#include "game/gameplay/obstacles/Substractor.h"
#include "game/gameplay/obstacles/Teleporter.h"
#include "game/level/LGS_Procedural.h"
#include "game/level/LevelStep.h"
#include "game/level/PatternGeometry.h"

namespace {
constexpr float kEps = 1e-3f;
using K = LevelObjectKind;

bool IsGate(K k) {
    return k == K::Multiplicator || k == K::Substractor || k == K::MultiplicatorOscillate ||
           k == K::SubstractorOscillate || k == K::MultiplicatorMovable;
}
// The objects that fill a line's slots.
bool IsSlotObstacle(K k) { return k == K::Multiplicator || k == K::Substractor || k == K::Bumper || k == K::BreakableWall; }

std::vector<LevelBuiltObject> OfKind(const std::vector<LevelBuiltObject>& all, K kind, int step = -2) {
    std::vector<LevelBuiltObject> out;
    for (const LevelBuiltObject& o : all)
        if (o.Kind == kind && (step == -2 || o.Step == step)) out.push_back(o);
    return out;
}

// Everything of an entry that a replay must reproduce.
std::string Describe(const LevelBuiltObject& o) {
    std::ostringstream os;
    os.setf(std::ios::fixed);
    os.precision(3);
    os << LevelObjectKindName(o.Kind) << " step " << o.Step << " at (" << o.Position.x << ", " << o.Position.y
       << ") size (" << o.Size.x << ", " << o.Size.y << ")";
    if (o.IsSegment) os << " to (" << o.End.x << ", " << o.End.y << ")";
    if (o.HasNumber) os << " number " << o.Number;
    if (o.Mystery) os << " mystery";
    if (o.HasReward) os << " reward";
    if (o.Linked >= 0) os << " linked " << o.Linked;
    return os.str();
}
std::vector<std::string> Describe(const std::vector<LevelBuiltObject>& all) {
    std::vector<std::string> out;
    for (const LevelBuiltObject& o : all) out.push_back(Describe(o));
    return out;
}
}  // namespace

class LevelPatternTest : public LevelSceneTest {
protected:
    nlohmann::json& Record() { return catalogue["m_allPlayableLevel"][0]; }

    void SetUp() override {
        LevelSceneTest::SetUp();
        ObstacleTemplates::Register();
    }

    // A record with every odds value at 0, `lines` and `columns` fixed, one step.
    void PlainRecord(int lines, int columns, int steps = 1) {
        for (const char* ratio : {"RatioVerticalWall", "RatioBifurcation", "RatioBreakableWall", "RatioVariousBifurcation",
                                  "RatioPatchinko", "RatioObstacle", "RatioSubstractor", "RatioBumper", "RatioTeleporter",
                                  "RatioOscillate", "RatioMystery"})
            Record()[ratio] = 0.0;
        Record()["NbrLine"] = {{"Min", lines}, {"Max", lines}};
        Record()["NbrColumn"] = {{"Min", columns}, {"Max", columns}};
        Record()["NbrStep"] = {{"Min", steps}, {"Max", steps}};
    }

    // The first record takes the odds of the shipped hardest one.
    void RichRecord() {
        nlohmann::json rich = catalogue["m_allPlayableLevel"].back();
        rich["name"] = Record()["name"];
        rich["LevelIndex"] = 1;
        Record() = rich;
    }

    const std::vector<LevelBuiltObject>& Build(uint64_t seed) {
        if (!levels) BuildScene();
        Random::InitState(seed);
        levels->CreateNewLevel();
        return levels->CurrentLevelInfo.BuiltObjects;
    }

    // Builds the scene afresh (as a reload does) and the level of `seed`.
    std::vector<LevelBuiltObject> Rebuild(uint64_t seed) {
        Engine::Reset();
        levels = nullptr;
        return Build(seed);
    }
};

// The shipped first record: every line of every band is a row of multiplier
// gates filling the whole width, each with a number from the record's list,
// standing in the middle of its line.
TEST_F(LevelPatternTest, DefaultLevelBandsHoldGatesFromTheRecordsList) {
    const std::vector<int> list = Record()["MultiplicatorList"].get<std::vector<int>>();
    std::set<int> numbersSeen;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        const std::vector<LevelBuiltObject> built = Rebuild(seed);
        ASSERT_EQ(game->m_LevelStepList.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            LevelStep* step = game->m_LevelStepList[static_cast<size_t>(k)];
            const float bandMin = step->m_PosYMin + 2.f + 2.f, bandMax = step->m_PosYMax - 17.f - 3.f;
            const auto gates = OfKind(built, K::Multiplicator, k);
            ASSERT_FALSE(gates.empty()) << "seed " << seed << " step " << k;
            // Per line (gates of one line share their centre), the slots tile the width.
            std::map<float, float> widthByLine;
            for (const LevelBuiltObject& g : gates) {
                EXPECT_NE(std::find(list.begin(), list.end(), g.Number), list.end()) << Describe(g);
                numbersSeen.insert(g.Number);
                EXPECT_FALSE(g.Mystery);
                EXPECT_GT(g.Position.y, bandMin);
                EXPECT_LT(g.Position.y, bandMax);
                widthByLine[std::round(g.Position.y * 100.f) / 100.f] += g.Size.x;
                ASSERT_TRUE(g.Object);
                EXPECT_EQ(g.Object->transform()->parent(), step->transform());
                EXPECT_NEAR(g.Object->transform()->position().x, g.Position.x, kEps);
                auto* gate = g.Object->GetComponent<Multiplicator>();
                ASSERT_NE(gate, nullptr);
                EXPECT_EQ(gate->ShownText(), "X" + std::to_string(g.Number));
                EXPECT_NEAR(gate->m_size.y, g.Size.y, kEps);
            }
            ASSERT_GE(widthByLine.size(), 1u);
            ASSERT_LE(widthByLine.size(), 2u);  // one or two lines
            for (auto& [y, width] : widthByLine) EXPECT_NEAR(width, 15.f, kEps) << "seed " << seed << " line " << y;
            // The first step never subtracts; this record never does anywhere.
            EXPECT_TRUE(OfKind(built, K::Substractor).empty());
        }
    }
    // Over a dozen levels every entry of the list turns up.
    EXPECT_EQ(numbersSeen, std::set<int>(list.begin(), list.end()));
}

// Same seed, same level, after a reload; another seed, another level.
TEST_F(LevelPatternTest, SameSeedRebuildsTheSameObjects) {
    RichRecord();
    Record()["RatioTeleporter"] = 1.0;
    RemoteConfigLoader::MysteryPrize.Enabled = true;
    const auto first = Describe(Build(77));
    const auto again = Describe(Rebuild(77));
    const auto other = Describe(Rebuild(78));
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);

    // The recipe held more than gates: walls, something hidden and a pair of teleporters.
    std::set<std::string> kinds;
    for (const std::string& line : first) kinds.insert(line.substr(0, line.find(' ')));
    for (const char* kind : {"Multiplicator", "PatternWall", "Teleporter"}) EXPECT_TRUE(kinds.count(kind)) << kind;
}

// A band whose every boundary has a wall that always continues: the walls
// of a line stand on every boundary, and each gap's continuations start on
// a boundary, end on one at most one column aside, and never share one.
TEST_F(LevelPatternTest, ColumnWallsAndTheirContinuations) {
    for (int columns = 1; columns <= 5; ++columns) {
        SCOPED_TRACE("columns " + std::to_string(columns));
        PlainRecord(3, columns);
        Record()["RatioVerticalWall"] = 1.0;
        Record()["RatioBifurcation"] = 1.0;
        Record()["RatioVariousBifurcation"] = 1.0;  // three lines: never pins nor blades
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            const auto built = Rebuild(seed * 31 + static_cast<uint64_t>(columns));
            // Band [-35, -20] in three lines: u = 3, lines [-23, -20], [-29, -26], [-35, -32].
            const float tops[] = {-20.f, -26.f, -32.f};
            std::vector<float> boundaries;
            for (int j = 0; j <= columns - 2; ++j) boundaries.push_back(PatternGeometry::ColumnBoundary(15.f, columns, j));
            auto boundaryIndex = [&](float x) {
                for (size_t j = 0; j < boundaries.size(); ++j)
                    if (std::fabs(boundaries[j] - x) < kEps) return static_cast<int>(j);
                return -1;
            };
            std::map<int, std::vector<std::pair<int, int>>> gapSegments;  // gap -> (from, to)
            int vertical = 0;
            for (const LevelBuiltObject& w : OfKind(built, K::PatternWall)) {
                ASSERT_TRUE(w.IsSegment);
                EXPECT_NEAR(w.Size.x, 0.5f, kEps);
                const int from = boundaryIndex(w.Position.x), to = boundaryIndex(w.End.x);
                ASSERT_GE(from, 0) << Describe(w);
                ASSERT_GE(to, 0) << Describe(w);
                if (w.End.y > w.Position.y) {  // a line's wall, foot to top
                    ++vertical;
                    EXPECT_EQ(from, to);
                    EXPECT_NEAR(w.End.y - w.Position.y, 3.f, kEps);
                } else {  // a continuation down through the gap below a line
                    EXPECT_NEAR(w.Position.y - w.End.y, 3.f, kEps);
                    int gap = -1;
                    for (int i = 0; i < 2; ++i)
                        if (std::fabs(w.Position.y - (tops[i] - 3.f)) < kEps) gap = i;
                    ASSERT_GE(gap, 0) << Describe(w);
                    EXPECT_LE(std::abs(to - from), 1) << Describe(w);
                    gapSegments[gap].emplace_back(from, to);
                }
            }
            EXPECT_EQ(vertical, 3 * (columns - 1));
            for (auto& [gap, segs] : gapSegments) {
                // Built left to right, ends strictly increasing: no shared end, no crossing.
                for (size_t a = 1; a < segs.size(); ++a) {
                    EXPECT_LT(segs[a - 1].first, segs[a].first);
                    EXPECT_LT(segs[a - 1].second, segs[a].second);
                }
            }
            if (columns >= 2) {
                // Every wall continues unless the one before it took all its candidates.
                EXPECT_GE(gapSegments[0].size(), (boundaries.size() + 1) / 2);
            } else {
                EXPECT_TRUE(gapSegments.empty());
            }
            EXPECT_TRUE(OfKind(built, K::PatchinkoPole).empty());
            EXPECT_TRUE(OfKind(built, K::SpinningBlades).empty());
        }
    }
}

// One column: one slot as wide as the field in every line, which fails every
// width test, so even with every odds value at 1 it is a plain multiplier
// gate, never hidden, a subtractor or a bumper.
TEST_F(LevelPatternTest, OneColumnIsAlwaysAPlainMultiplierGate) {
    PlainRecord(2, 1, 2);
    for (const char* ratio : {"RatioObstacle", "RatioSubstractor", "RatioBumper", "RatioMystery", "RatioVerticalWall",
                              "RatioBifurcation", "RatioBreakableWall", "RatioTeleporter"})
        Record()[ratio] = 1.0;
    Record()["DontPutBumperOnFirstStep"] = false;
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        const auto built = Rebuild(seed);
        int gates = 0;
        for (const LevelBuiltObject& o : built) {
            if (o.Kind == K::Multiplicator) {
                ++gates;
                EXPECT_NEAR(o.Size.x, 15.f, kEps);
                EXPECT_NEAR(o.Position.x, 0.f, kEps);
                EXPECT_FALSE(o.Mystery);
            }
            EXPECT_NE(o.Kind, K::Substractor);
            EXPECT_NE(o.Kind, K::Bumper);
            EXPECT_NE(o.Kind, K::BreakableWall);
            EXPECT_NE(o.Kind, K::PatternWall);
            EXPECT_NE(o.Kind, K::Teleporter);  // a full-width empty slot is no teleporter spot either
        }
        EXPECT_EQ(gates, 4) << "two lines on each of two steps";
    }
}

// Two lines on a field 15 wide, three columns: the single gap [-30, -25] of
// the first band becomes a pin field or a row of three blades.
TEST_F(LevelPatternTest, PachinkoPinsAndBladesForWidth15) {
    struct Case {
        float ratioPatchinko;
        K kind;
        std::vector<std::pair<float, float>> where;  // in build order
        Vector2 size;
    };
    const Case cases[] = {
        {1.f, K::PatchinkoPole,
         {{-5.f, -29.f}, {0.f, -29.f}, {5.f, -29.f}, {-2.5f, -27.4f}, {2.5f, -27.4f}, {-5.f, -25.8f}, {0.f, -25.8f},
          {5.f, -25.8f}},
         Vector2(0.5f, 0.5f)},
        {0.f, K::SpinningBlades, {{-4.7f, -27.5f}, {0.f, -27.5f}, {4.7f, -27.5f}}, Vector2(4.4f, 0.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(LevelObjectKindName(c.kind));
        PlainRecord(2, 3);
        Record()["RatioVariousBifurcation"] = 1.0;
        Record()["RatioPatchinko"] = c.ratioPatchinko;
        Record()["RatioVerticalWall"] = 1.0;
        Record()["RatioBifurcation"] = 1.0;  // the gap holds pins or blades, so no continuation
        const auto built = Rebuild(5);
        const auto pieces = OfKind(built, c.kind, 0);
        ASSERT_EQ(pieces.size(), c.where.size());
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_NEAR(pieces[i].Position.x, c.where[i].first, kEps) << i;
            EXPECT_NEAR(pieces[i].Position.y, c.where[i].second, kEps) << i;
            EXPECT_NEAR(pieces[i].Size.x, c.size.x, kEps);
            EXPECT_NEAR(pieces[i].Size.y, c.size.y, kEps);
            ASSERT_TRUE(pieces[i].Object);
            EXPECT_EQ(pieces[i].Object->transform()->parent(), game->m_LevelStepList[0]->transform());
            EXPECT_NEAR(pieces[i].Object->transform()->position().x, c.where[i].first, kEps);
        }
        if (c.kind == K::PatchinkoPole) {
            EXPECT_EQ(pieces[0].Object->transform()->localScale(), Vector3(0.5f, 0.5f, 0.6f));
        }
        for (const LevelBuiltObject& w : OfKind(built, K::PatternWall))
            EXPECT_GT(w.End.y, w.Position.y) << "no continuation in a special gap: " << Describe(w);
    }
}

// The rules that hold for every band, over many seeded levels of a record
// that turns everything on.
TEST_F(LevelPatternTest, PlacementRulesHoldOverManyLevels) {
    RichRecord();
    Record()["RatioTeleporter"] = 0.8;
    Record()["RatioBreakableWall"] = 0.8;
    Record()["RatioMystery"] = 0.5;
    Record()["RatioBumper"] = 0.6;
    Record()["NbrColumn"] = {{"Min", 2}, {"Max", 4}};
    Record()["NbrLine"] = {{"Min", 1}, {"Max", 3}};
    RemoteConfigLoader::MysteryPrize.Enabled = true;
    RemoteConfigLoader::MysteryPrize.ShowChance = 1.f;
    const int maxSub = Record()["NbrMaxSubByStep"].get<int>();
    const int maxMystery = Record()["NbrMaxMysteryByStep"].get<int>();
    const std::vector<int> goals = Record()["BreakableWallList"].get<std::vector<int>>();
    std::map<K, int> seen;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const auto built = Rebuild(seed);
        int rewards = 0;
        std::map<int, int> subs, mysteries;
        std::vector<const LevelBuiltObject*> teleporters;
        for (const LevelBuiltObject& o : built) {
            ++seen[o.Kind];
            if (o.Kind == K::Substractor || o.Kind == K::SubstractorOscillate) {
                ++subs[o.Step];
                EXPECT_GT(o.Step, 0) << "the first step never subtracts";
            }
            if (o.Mystery) ++mysteries[o.Step];
            if (o.Kind == K::Substractor || o.Kind == K::Bumper || o.Mystery) {
                EXPECT_LT(o.Size.x, 0.66f * 15.f) << Describe(o);
            }
            if (o.Kind == K::Bumper || o.Kind == K::BreakableWall) {
                ASSERT_TRUE(o.Object);
                EXPECT_EQ(o.Object->transform()->parent(), nullptr) << Describe(o);
            }
            if (o.Kind == K::Bumper) {
                LevelStep* step = game->m_LevelStepList[static_cast<size_t>(o.Step)];
                const float bandMax = step->m_PosYMax - 20.f;
                EXPECT_NEAR(o.Target.x, bandMax + 2.f, kEps);
                EXPECT_NEAR(o.Target.y, bandMax + 3.f, kEps);
                auto* bumper = o.Object->GetComponent<Bumper>();
                EXPECT_NEAR(bumper->m_PosXGoalMinMax.x, -6.f, kEps);
                EXPECT_NEAR(bumper->m_PosXGoalMinMax.y, 6.f, kEps);
                // Only the last line of a step throws: it stands in the band's lowest line.
                EXPECT_LE(o.Position.y, (step->m_PosYMin + 4.f + bandMax) / 2.f + kEps);
            }
            if (o.Kind == K::BreakableWall) {
                EXPECT_GT(o.Size.x, 3.f);
                EXPECT_LT(o.Size.x, 10.f);
                EXPECT_NE(std::find(goals.begin(), goals.end(), o.Number), goals.end());
                EXPECT_EQ(o.Object->GetComponent<BreakableWall>()->m_Goal, o.Number);
                if (o.HasReward) ++rewards;
                EXPECT_GT(o.Step, 0);
            }
            if (o.Kind == K::Teleporter) teleporters.push_back(&o);
            if (IsGate(o.Kind) && o.Object) {
                auto* gate = o.Object->GetComponent<Operator>();
                ASSERT_NE(gate, nullptr);
                EXPECT_EQ(gate->m_operator, o.Number);
                EXPECT_EQ(gate->ShownText(), o.Mystery ? std::string("??") : gate->m_prefixOperator + std::to_string(o.Number));
            }
        }
        for (auto& [step, n] : subs) EXPECT_LE(n, maxSub) << "step " << step;
        for (auto& [step, n] : mysteries) EXPECT_LE(n, maxMystery) << "step " << step;
        EXPECT_LE(rewards, 1) << "one prize wall per level at most";
        // Teleporters come in linked pairs on empty slots of one step.
        ASSERT_EQ(teleporters.size() % 2, 0u);
        for (const LevelBuiltObject* t : teleporters) {
            ASSERT_GE(t->Linked, 0);
            const LevelBuiltObject& other = built[static_cast<size_t>(t->Linked)];
            EXPECT_EQ(other.Kind, K::Teleporter);
            EXPECT_EQ(other.Step, t->Step);
            EXPECT_EQ(t->Object->GetComponent<Teleporter>()->m_TeleporterLinked, other.Object->GetComponent<Teleporter>());
            for (const LevelBuiltObject& o : built) {
                if (IsSlotObstacle(o.Kind) && o.Step == t->Step) {
                    EXPECT_FALSE(o.Position == t->Position) << Describe(o);
                }
            }
        }
    }
    // The recipe reached every kind it can place.
    for (K kind : {K::Multiplicator, K::Substractor, K::Bumper, K::BreakableWall, K::PatternWall, K::Teleporter,
                   K::MultiplicatorOscillate, K::PatchinkoPole, K::SpinningBlades})
        EXPECT_GT(seen[kind], 0) << LevelObjectKindName(kind);
}

// The earlier generation rules: no hidden obstacles, breakable walls,
// teleporters, pins or blades, whatever the odds.
TEST_F(LevelPatternTest, PreviousVersionCohortKeepsTheEarlierRules) {
    RichRecord();
    for (const char* ratio : {"RatioTeleporter", "RatioBreakableWall", "RatioMystery", "RatioVariousBifurcation"})
        Record()[ratio] = 1.0;
    Record()["NbrLine"] = {{"Min", 2}, {"Max", 2}};
    Tavlor::SetPlayerCohort("AB_PreviousVersion");
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        const auto built = Rebuild(seed);
        for (const LevelBuiltObject& o : built) {
            EXPECT_FALSE(o.Mystery) << Describe(o);
            for (K banned : {K::BreakableWall, K::Teleporter, K::PatchinkoPole, K::SpinningBlades})
                EXPECT_NE(o.Kind, banned) << Describe(o);
        }
        EXPECT_FALSE(OfKind(built, K::Multiplicator).empty());
    }
}

// The band draws from the global source in a fixed order. Replaying that
// order on a copy of the seeded source must give the same band, object for
// object, and leave the source where the band left it.
TEST_F(LevelPatternTest, BandDrawsInItsOrder) {
    BuildScene();
    LevelData data = levels->m_levelData;
    data.NbrLine = {2, 3, 0};
    data.NbrColumn = {3, 3, 0};
    data.RatioVerticalWall = 0.5f;
    data.RatioObstacle = 0.8f;
    data.RatioMystery = 0.5f;
    data.RatioSubstractor = 0.4f;
    data.RatioBumper = 0.5f;
    data.RatioBreakableWall = 0.5f;
    data.RatioBifurcation = 0.6f;
    data.RatioVariousBifurcation = 0.f;  // drawn, never met
    data.RatioOscillate = 0.3f;
    data.RatioTeleporter = 1.f;
    data.NbrMaxObstacleByLine = 2;  // a line of three slots leaves its last one empty, undrawn
    data.NbrMaxSubByStep = 1;
    data.NbrMaxMysteryByStep = 1;
    const float W = 15.f, wide = 0.66f * W;

    std::map<K, int> seen;
    std::map<int, int> bandsByLines;
    for (uint64_t seed = 1; seed <= 80; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        LGS_Procedural gen(levels, data, levels->m_LevelPrefabConfig, levels->m_LevelGlobalInfoConfig);
        gen.m_widthLevel = W;
        LevelStep* step = GameObject::Create("Step")->AddComponent<LevelStep>();
        Random::InitState(seed);
        gen.CreateWallPattern(-35.f, -20.f, 1, step);

        // The replay, for step 1 and the band [-35, -20].
        RandomGenerator g(0);
        g.Seed(seed);
        std::vector<LevelBuiltObject> want;
        auto add = [&](K kind, Vector3 at, Vector2 size) -> LevelBuiltObject& {
            LevelBuiltObject o;
            o.Kind = kind;
            o.Step = 1;
            o.Position = at;
            o.Size = size;
            want.push_back(o);
            return want.back();
        };
        auto wall = [&](Vector3 a, Vector3 b) {
            LevelBuiltObject& o = add(K::PatternWall, a, Vector2(0.5f, (b - a).magnitude()));
            o.IsSegment = true;
            o.End = b;
        };
        auto gate = [&](K kind, Vector3 at, Vector2 size, bool hidden, const std::vector<int>& list,
                        const std::vector<int>& mysteryList) {
            LevelBuiltObject& o = add(kind, at, size);
            o.HasNumber = true;
            o.Mystery = hidden;
            o.Number = Operator::GateNumber(g.Value(), hidden ? mysteryList : list, 1);  // the look's colour index
        };
        const int L = g.Range(2, 4);
        EXPECT_EQ(g.Range(3, 4), 3);  // C
        const float u = 15.f / (2.f * static_cast<float>(L) - 1.f);
        const float xs[] = {-2.5f, 2.5f};
        int subs = 0, mysteries = 0;
        std::vector<LevelPatternEmptySlot> empty;
        for (int i = 0; i < L; ++i) {
            const float yT = -20.f - 2.f * u * static_cast<float>(i), yB = yT - u, y = (yB + yT) / 2.f, h = 0.4f * u;
            const bool sliding = i >= 1 && g.Value() < 0.3f;
            std::vector<int> walls;
            for (int j = 0; j < 2; ++j)
                if (g.Value() < 0.5f) {
                    walls.push_back(j);
                    if (!sliding) wall(Vector3(xs[j], yB, 0.f), Vector3(xs[j], yT, 0.f));
                }
            if (sliding) {
                const float f = g.Range(-1.f, 1.f);
                const bool sub = g.Value() < 0.4f && subs < 1;
                if (sub) ++subs;
                g.Range(-100, 100);  // which way it starts sliding
                gate(sub ? K::SubstractorOscillate : K::MultiplicatorOscillate, Vector3(f * 5.5f, y, 0.f), Vector2(4.f, h),
                     false, sub ? data.SubstractorList : data.MultiplicatorList, {});
            } else {
                std::vector<float> limits{-7.5f};
                for (int j : walls) limits.push_back(xs[j]);
                limits.push_back(7.5f);
                bool canBumper = i == L - 1, canBreak = true;
                int remaining = 2;
                for (size_t s = 0; s + 1 < limits.size(); ++s) {
                    const float w = limits[s + 1] - limits[s], x = (limits[s] + limits[s + 1]) / 2.f;
                    const Vector3 at(x, y, 0.f);
                    if (!(remaining > 0 && g.Value() < 0.8f)) {
                        empty.push_back({at, Vector2(w, h)});
                        continue;
                    }
                    bool hidden = false;
                    if (mysteries < 1 && g.Value() < 0.5f && w < wide) {
                        hidden = true;
                        ++mysteries;
                    }
                    if (g.Value() < 0.4f && subs < 1 && w < wide) {
                        if (canBreak && g.Value() < 0.5f && w > 3.f && w < 10.f) {
                            LevelBuiltObject& o = add(K::BreakableWall, at, Vector2(w, 1.f));
                            o.HasNumber = true;
                            o.Number = data.BreakableWallList[static_cast<size_t>(
                                g.Range(0, static_cast<int>(data.BreakableWallList.size())))];
                            canBreak = false;
                        } else {
                            ++subs;
                            gate(K::Substractor, at, Vector2(w, h), hidden, data.SubstractorList, data.MysterySubstractorList);
                        }
                    } else if (canBumper && g.Value() < 0.5f && w < wide) {
                        g.Value();  // the bumper's look
                        LevelBuiltObject& o = add(K::Bumper, at, Vector2(w, h));
                        o.Mystery = hidden;
                        o.Target = Vector2(-18.f, -17.f);
                        canBumper = false;
                    } else {
                        gate(K::Multiplicator, at, Vector2(w, h), hidden, data.MultiplicatorList,
                             data.MysteryMultiplicatorList);
                    }
                    --remaining;
                }
            }
            if (i < L - 1) {
                g.Value();  // pin field or blades?
                int last = -1;
                for (int j : walls) {
                    if (!(g.Value() < 0.6f)) continue;
                    const auto c = PatternGeometry::DiagonalCandidates(j, last, 3);
                    if (c.empty()) continue;
                    last = c[static_cast<size_t>(g.Range(0, static_cast<int>(c.size())))];
                    wall(Vector3(xs[j], yB, 0.f), Vector3(xs[last], yB - u, 0.f));
                }
            }
        }
        if (g.Value() < 1.f && empty.size() >= 2) {
            std::vector<LevelPatternEmptySlot> c;
            for (const auto& e : empty)
                if (e.m_Size.x < wide) c.push_back(e);
            if (c.size() >= 2) {
                const size_t a = static_cast<size_t>(g.Range(0, static_cast<int>(c.size())));
                const LevelPatternEmptySlot A = c[a];
                c.erase(c.begin() + static_cast<std::ptrdiff_t>(a));
                const LevelPatternEmptySlot B = c[static_cast<size_t>(g.Range(0, static_cast<int>(c.size())))];
                const int first = static_cast<int>(want.size());
                add(K::Teleporter, A.m_Position, A.m_Size).Linked = first + 1;
                add(K::Teleporter, B.m_Position, B.m_Size).Linked = first;
                g.Value();  // each teleporter's look
                g.Value();
            }
        }

        EXPECT_EQ(Describe(gen.m_BuiltObjects), Describe(want));
        EXPECT_EQ(Random::value(), g.Value()) << "the band took more or fewer draws than its recipe";
        for (const LevelBuiltObject& o : want) ++seen[o.Kind];
        ++bandsByLines[L];
        Engine::Reset();
        BuildScene();
    }
    for (K kind : {K::Multiplicator, K::Substractor, K::Bumper, K::BreakableWall, K::PatternWall, K::Teleporter,
                   K::MultiplicatorOscillate, K::SubstractorOscillate})
        EXPECT_GT(seen[kind], 0) << LevelObjectKindName(kind) << " never came up: the replay did not cover it";
    EXPECT_GT(bandsByLines[2], 0);
    EXPECT_GT(bandsByLines[3], 0);
}

// When a hidden multiplier gate becomes a pit-stop bar: first level 6,
// every sixth level.
TEST_F(LevelPatternTest, PitstopBarSchedule) {
    BuildScene();
    GameObject::Create("FeatureManager")->AddComponent<FeatureManager>();
    RemoteConfigLoader::PitstopBarConfig.FirstLevel = 6;
    struct Case {
        bool enabled;
        int interval;
        bool used;  // a bar has been used before
        int level;
        bool want;
    };
    const Case cases[] = {
        {false, 6, false, 6, false},  // the feature is off
        {true, 6, false, 5, false}, {true, 6, false, 6, true}, {true, 6, false, 7, true},  // until one is used
        {true, 6, true, 7, false},  {true, 6, true, 12, true}, {true, 6, true, 18, true},
        {true, 6, true, 13, false}, {true, 0, true, 12, false},  // no interval: never again
    };
    for (const Case& c : cases) {
        RemoteConfigLoader::PitstopBarConfig.IsEnabled = c.enabled;
        RemoteConfigLoader::PitstopBarConfig.LevelInterval = c.interval;
        if (c.used)
            PlayerPrefs::SetInt("Ostrel.Optimization.PitstopBar.FirstShown", 1);
        else
            PlayerPrefs::DeleteKey("Ostrel.Optimization.PitstopBar.FirstShown");
        Progression::SetLevel(c.level);
        EXPECT_EQ(LGS_Procedural::IsPitstopTime(), c.want)
            << "on " << c.enabled << " interval " << c.interval << " used " << c.used << " level " << c.level;
    }
}
