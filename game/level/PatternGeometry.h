// Where the pieces of an obstacle band go, as plain arithmetic: the column
// boundaries of a line, the lines and gaps of a band, the boundaries a
// vertical wall may continue to in the gap below it, the pins of a pachinko
// gap and the three spinning blades. The generator draws its choices and
// asks these for the positions; the tests check the rules here directly.
#pragma once
#include <array>
#include <vector>

class PatternGeometry {
public:
    // x of inner column boundary j (0 ... columns - 2) of a field `width` wide
    // split into `columns` equal columns: -W/2 + (j + 1) W / C.
    static float ColumnBoundary(float width, int columns, int j);

    // One line of a band: it spans [yB, yT]; the gap below it is [yB - gap, yB].
    struct Line {
        float yB = 0.f;
        float yT = 0.f;
    };
    // A band [posMin, posMax] holds `lines` lines of height ratio * u and
    // lines - 1 gaps of height u between them; u = (posMax - posMin) / (ratio L + L - 1).
    static float GapHeight(float posMin, float posMax, int lines, float ratio);
    // Line i, 0 at the top.
    static Line LineSpan(float posMax, float gap, float ratio, int i);

    // The boundaries a vertical wall on boundary j may continue to in the gap
    // below, given that `lastTaken` is the highest boundary already reached
    // by a continuation of the same gap (-1 when none): j itself, then j - 1,
    // then j + 1, each only when it is a boundary (0 ... columns - 2) and
    // above lastTaken. Continuations therefore never meet or cross.
    static std::vector<int> DiagonalCandidates(int j, int lastTaken, int columns);

    // The base positions of a pachinko gap: `count` points spread evenly from
    // cw - W/2 to W/2 - cw with cw = W / columns (0 alone when count is 1).
    static std::vector<float> PachinkoBases(float width, int columns, int count);
    // The three pin rows of a pachinko gap [posMin, posMax], in build order:
    // 20 % up the gap, then 80 % of the way from there to the top, and the
    // middle row halfway between them.
    static std::array<float, 3> PachinkoRows(float posMin, float posMax);

    // Three blades side by side across a field `width` wide, 0.6 clear of
    // each wall: every blade is `BladeWidth` wide, centred at X[0], X[1], X[2].
    struct Blades {
        float BladeWidth = 0.f;
        std::array<float, 3> X{};
    };
    static Blades SpinningBlades(float width);
};
