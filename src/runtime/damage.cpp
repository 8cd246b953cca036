#include "runtime/damage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>
#include <tuple>

namespace zendalo {
namespace {

/// Changes beyond this many triangles that came or went are not told apart: everything between the first and the
/// last of them counts as changed, as when a scene gives way to another.
constexpr int mostEdits = 256;
/// Where many triangles changed, their pixels are first taken on a grid of this many pixels, which is quicker and
/// takes fewer rectangles than their exact outline.
constexpr float firstCell = 8;

/// A triangle of a list, with what it is drawn with.
struct Triangle {
    const DrawList::Batch* batch;
    const DrawList::Vertex* vertices;
    std::uint64_t hash;
};

std::uint64_t Mixed(std::uint64_t hash, std::uint64_t value) {
    hash = (hash ^ value) * 0x9e3779b97f4a7c15;
    return hash ^ hash >> 29;
}

template <typename T>
std::uint64_t Hashed(std::uint64_t hash, const T& value) {
    static_assert(sizeof(T) % sizeof(std::uint32_t) == 0);
    std::array<std::uint32_t, sizeof(T) / sizeof(std::uint32_t)> words;
    std::memcpy(words.data(), &value, sizeof(T));
    for (const std::uint32_t word : words) hash = Mixed(hash, word);
    return hash;
}

std::vector<Triangle> TrianglesOf(const DrawList& list) {
    std::vector<Triangle> triangles;
    triangles.reserve(list.vertices.size() / 3);
    const DrawList::Vertex* next = list.vertices.data();
    for (const DrawList::Batch& batch : list.batches) {
        std::uint64_t state = Mixed(Mixed(reinterpret_cast<std::uintptr_t>(batch.texture.get()), batch.level),
                                    static_cast<std::uint32_t>(batch.version));
        state = Hashed(state, batch.clip);
        for (int i = 0; i + 2 < batch.vertexCount; i += 3, next += 3) {
            std::uint64_t hash = state;
            for (int corner = 0; corner < 3; ++corner) hash = Hashed(hash, next[corner]);
            triangles.push_back({&batch, next, hash});
        }
        next += batch.vertexCount % 3;
    }
    return triangles;
}

bool IsSame(const Triangle& a, const Triangle& b) {
    return a.hash == b.hash && a.batch->texture == b.batch->texture && a.batch->level == b.batch->level &&
           a.batch->version == b.batch->version && a.batch->clip == b.batch->clip &&
           std::equal(a.vertices, a.vertices + 3, b.vertices);
}

/// At least how many triangles must come or go to turn one run into the other: those of either that the other does
/// not hold as many of, told by their hashes, which is far quicker than the walk below where many changed.
std::size_t FewestEdits(std::span<const Triangle> a, std::span<const Triangle> b) {
    const auto hashesOf = [](std::span<const Triangle> triangles) {
        std::vector<std::uint64_t> hashes(triangles.size());
        std::ranges::transform(triangles, hashes.begin(), &Triangle::hash);
        std::ranges::sort(hashes);
        return hashes;
    };
    const std::vector<std::uint64_t> hashesA = hashesOf(a), hashesB = hashesOf(b);
    std::vector<std::uint64_t> shared;
    std::ranges::set_intersection(hashesA, hashesB, std::back_inserter(shared));
    return a.size() + b.size() - 2 * shared.size();
}

/// Marks the triangles of the two runs that a shortest way from one to the other keeps, as found by Myers' greedy
/// walk of the edit graph; false, marking none, when it takes more than `mostEdits` triangles that come or go.
bool MarkKept(std::span<const Triangle> a, std::span<const Triangle> b, std::vector<bool>& keptA,
              std::vector<bool>& keptB) {
    const int n = static_cast<int>(a.size()), m = static_cast<int>(b.size()), middle = mostEdits + 1;
    // The furthest x reached on each diagonal k = x - y, as it was before each round of edits.
    std::vector<int> furthest(2 * middle + 1);
    std::vector<std::vector<int>> rounds;
    const auto takesFrom = [&](const std::vector<int>& reached, int k, int edits) {
        return k == -edits || (k != edits && reached[middle + k - 1] < reached[middle + k + 1]) ? k + 1 : k - 1;
    };
    for (int edits = 0; edits <= mostEdits; ++edits) {
        rounds.push_back(furthest);
        for (int k = -edits; k <= edits; k += 2) {
            const int from = takesFrom(furthest, k, edits);
            int x = from == k + 1 ? furthest[middle + from] : furthest[middle + from] + 1;
            for (int y = x - k; x < n && y < m && IsSame(a[x], b[y]); ++x, ++y) {
            }
            furthest[middle + k] = x;
            if (x < n || x - k < m) continue;

            // Back along the way that reached the end, taking the pairs on its diagonals.
            std::vector<std::pair<int, int>> pairs;
            int atX = n, atY = m;
            for (int round = edits; round >= 0; --round) {
                const std::vector<int>& reached = rounds[round];
                const int diagonal = atX - atY;
                const int previous = round == 0 ? 0 : takesFrom(reached, diagonal, round);
                const int startX = round == 0 ? 0 : reached[middle + previous];
                const int fromX = round == 0 ? 0 : (previous == diagonal + 1 ? startX : startX + 1);
                for (; atX > fromX && atX - diagonal > 0; --atX) pairs.emplace_back(atX - 1, atX - diagonal - 1);
                atX = startX, atY = startX - previous;
            }
            // Only an order that both runs keep, of equal triangles, makes the pixels outside the changes alike.
            for (std::size_t i = 0; i < pairs.size(); ++i) {
                const auto [x, y] = pairs[i];
                if (x < 0 || y < 0 || x >= n || y >= m || !IsSame(a[x], b[y])) return false;
                if (i > 0 && (x >= pairs[i - 1].first || y >= pairs[i - 1].second)) return false;
            }
            for (const auto [x, y] : pairs) keptA[x] = keptB[y] = true;
            return true;
        }
    }
    return false;
}

/// Whether two rectangles of whole pixels share a pixel.
bool SharePixels(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

float AreaOf(const Rect& rect) { return rect.Size().x * rect.Size().y; }

/// Joins two of the rectangles into the one around them wherever that takes in only a few pixels more, a 256th of
/// the list's, and meets no other: each rectangle costs the renderer a draw of every batch that reaches into it, on a
/// screen of 1280x720 about as much as filling a tile of 64x64 pixels, so that a sliver beside a larger one, as the
/// outline of overlapping pictures leaves, is cheaper drawn with it.
void JoinSmallGaps(std::vector<Rect>& areas, Vec2 size) {
    const float fewPixels = size.x * size.y / 256;
    const auto joinsWith = [&](std::size_t i, std::size_t j, const Rect& around) {
        if (AreaOf(around) - AreaOf(areas[i]) - AreaOf(areas[j]) > fewPixels) return false;
        for (std::size_t k = 0; k < areas.size(); ++k) {
            if (k != i && k != j && SharePixels(around, areas[k])) return false;
        }
        return true;
    };
    // Until no two join: a rectangle that grew is tried again against the rest at once, and against those before it
    // in the next round. Each round takes them from the bottom up, and a rectangle that starts higher above another
    // than the few pixels over its width joins neither it nor any after it: the one around the two holds the gap.
    for (bool isJoined = true; isJoined;) {
        isJoined = false;
        std::ranges::sort(areas, {}, [](const Rect& area) { return area.min.y; });
        for (std::size_t i = 0; i < areas.size(); ++i) {
            for (std::size_t j = i + 1; j < areas.size();) {
                if ((areas[j].min.y - areas[i].max.y) * areas[i].Size().x > fewPixels) break;
                const Rect around{glm::min(areas[i].min, areas[j].min), glm::max(areas[i].max, areas[j].max)};
                if (!joinsWith(i, j, around)) {
                    ++j;
                    continue;
                }
                areas[i] = around;
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                isJoined = true;
                j = i + 1;
            }
        }
    }
}

/// Rectangles that do not overlap, built from runs of columns band by band from the bottom: a run that goes on
/// unchanged from the band below lengthens the rectangle there.
class Bands {
public:
    void Add(float left, float right, float low, float high) {
        const auto below =
            std::ranges::find_if(open, [&](const Rect& rect) { return rect.min.x == left && rect.max.x == right; });
        if (below == open.end()) {
            next.push_back({{left, low}, {right, high}});
        } else {
            next.push_back({below->min, {right, high}});
            open.erase(below);
        }
    }
    /// Ends a band: what no run of it went on is done.
    void End() {
        done.insert(done.end(), open.begin(), open.end());
        std::swap(open, next);
        next.clear();
    }
    std::vector<Rect> Done(Vec2 size) && {
        done.insert(done.end(), open.begin(), open.end());
        JoinSmallGaps(done, size);
        return std::move(done);
    }

private:
    std::vector<Rect> done, open, next;
};

/// The pixels of the boxes, whole pixels within `size`, as rectangles that do not overlap. Each box is first pushed
/// out to a grid of `cell` pixels. The boxes' edges part the rows into bands; in each band the boxes that span it make
/// runs of columns.
std::vector<Rect> UnionOf(std::span<const Rect> boxes, float cell, Vec2 size) {
    std::vector<Rect> snapped;
    std::vector<float> ys;
    for (const Rect& box : boxes) {
        snapped.push_back({glm::floor(box.min / cell) * cell, glm::min(glm::ceil(box.max / cell) * cell, size)});
        ys.insert(ys.end(), {snapped.back().min.y, snapped.back().max.y});
    }
    std::ranges::sort(ys);
    ys.erase(std::ranges::unique(ys).begin(), ys.end());
    Bands bands;
    std::vector<std::pair<float, float>> runs;
    for (std::size_t band = 0; band + 1 < ys.size(); ++band) {
        const float low = ys[band], high = ys[band + 1];
        runs.clear();
        for (const Rect& box : snapped) {
            if (box.min.y <= low && box.max.y >= high) runs.emplace_back(box.min.x, box.max.x);
        }
        std::ranges::sort(runs);
        std::size_t joined = 0;
        for (std::size_t i = 1; i < runs.size(); ++i) {
            if (runs[i].first <= runs[joined].second)
                runs[joined].second = std::max(runs[joined].second, runs[i].second);
            else runs[++joined] = runs[i];
        }
        runs.resize(std::min(runs.size(), joined + 1));
        for (const auto [left, right] : runs) bands.Add(left, right, low, high);
        bands.End();
    }
    return std::move(bands).Done(size);
}

/// The cells of a grid over the list, from the bottom left, that hold a pixel of the boxes: where many boxes
/// changed, rectangles are found on such a grid in a time that grows with its cells, not with the boxes.
struct Cells {
    float cell = 0;
    int columns = 0, rows = 0;
    std::vector<std::uint8_t> marked;  ///< row by row

    Cells(float cell, Vec2 size)
        : cell(cell),
          columns(static_cast<int>(std::ceil(size.x / cell))),
          rows(static_cast<int>(std::ceil(size.y / cell))),
          marked(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) {}

    /// Each box pushed out to the grid, as `UnionOf` pushes it.
    Cells(std::span<const Rect> boxes, float cell, Vec2 size) : Cells(cell, size) {
        for (const Rect& box : boxes) {
            const glm::ivec2 low = glm::floor(box.min / cell), high = glm::ceil(box.max / cell);
            for (int row = std::max(low.y, 0); row < std::min(high.y, rows); ++row) {
                const auto first = marked.begin() + row * columns;
                std::fill(first + std::max(low.x, 0), first + std::min(high.x, columns), std::uint8_t{1});
            }
        }
    }

    /// The same on a grid of cells twice as large, which a box marks just where it would if pushed out to it.
    Cells Coarser(Vec2 size) const {
        Cells coarser(2 * cell, size);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                if (marked[row * columns + column]) coarser.marked[row / 2 * coarser.columns + column / 2] = 1;
            }
        }
        return coarser;
    }
};

/// The marked cells as rectangles that do not overlap, within `size`, each row of cells a band of runs.
std::vector<Rect> RectanglesOf(const Cells& cells, Vec2 size) {
    Bands bands;
    for (int row = 0; row < cells.rows; ++row) {
        const float low = row * cells.cell, high = std::min((row + 1) * cells.cell, size.y);
        for (int column = 0; column < cells.columns;) {
            if (!cells.marked[row * cells.columns + column]) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < cells.columns && cells.marked[row * cells.columns + column]) ++column;
            bands.Add(first * cells.cell, std::min(column * cells.cell, size.x), low, high);
        }
        bands.End();
    }
    return std::move(bands).Done(size);
}

/// The whole pixels that a triangle may colour, with one more around them for the rounding of its edges.
std::optional<Rect> PixelsOf(const Triangle& triangle, Vec2 size) {
    Rect box{triangle.vertices[0].position, triangle.vertices[0].position};
    for (int corner = 1; corner < 3; ++corner) {
        box = {glm::min(box.min, triangle.vertices[corner].position),
               glm::max(box.max, triangle.vertices[corner].position)};
    }
    box = box.Intersection(triangle.batch->clip);
    if (!(box.min.x < box.max.x && box.min.y < box.max.y)) return std::nullopt;
    box = {glm::max(glm::floor(box.min) - 1.f, Vec2(0)), glm::min(glm::ceil(box.max) + 1.f, glm::round(size))};
    if (!(box.min.x < box.max.x && box.min.y < box.max.y)) return std::nullopt;
    return box;
}

}  // namespace

std::vector<Rect> ChangedAreas(const DrawList& before, const DrawList& after, std::size_t mostAreas) {
    const std::vector<Triangle> a = TrianglesOf(before), b = TrianglesOf(after);
    std::size_t first = 0, lastA = a.size(), lastB = b.size();
    while (first < lastA && first < lastB && IsSame(a[first], b[first])) ++first;
    while (lastA > first && lastB > first && IsSame(a[lastA - 1], b[lastB - 1])) --lastA, --lastB;

    const auto middleA = std::span(a).subspan(first, lastA - first),
               middleB = std::span(b).subspan(first, lastB - first);
    std::vector<bool> keptA(middleA.size()), keptB(middleB.size());
    if (FewestEdits(middleA, middleB) <= static_cast<std::size_t>(mostEdits)) MarkKept(middleA, middleB, keptA, keptB);
    std::vector<Rect> boxes;
    for (const auto& [triangles, kept, size] :
         {std::tuple(middleA, &keptA, before.size), std::tuple(middleB, &keptB, after.size)}) {
        for (std::size_t i = 0; i < triangles.size(); ++i) {
            if ((*kept)[i]) continue;
            if (const std::optional<Rect> pixels = PixelsOf(triangles[i], size)) boxes.push_back(*pixels);
        }
    }
    // The pixels themselves, unless they take too many rectangles: then the same on ever coarser grids, until on
    // one as large as the list they make one rectangle.
    const Vec2 size = glm::round(after.size);
    const float largest = std::max({size.x, size.y, 1.f});
    const std::size_t most = std::max<std::size_t>(mostAreas, 1);
    float cell = boxes.size() <= 4 * mostAreas ? 1 : firstCell;
    for (; cell < firstCell; cell *= 2) {
        std::vector<Rect> areas = UnionOf(boxes, std::min(cell, largest), size);
        if (areas.size() <= most || cell >= largest) return areas;
    }
    for (Cells cells(boxes, cell, size);; cells = cells.Coarser(size)) {
        std::vector<Rect> areas = RectanglesOf(cells, size);
        if (areas.size() <= most || cells.cell >= largest) return areas;
    }
}

}  // namespace zendalo
