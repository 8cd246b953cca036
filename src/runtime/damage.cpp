#include "runtime/damage.h"

#include <array>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <tuple>

namespace zendalo {
namespace {

/// Changes beyond this many triangles that came or went are not told apart: everything between the first and the
/// last of them counts as changed, as when a scene gives way to another.
constexpr int mostEdits = 256;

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

Rect Around(const Rect& a, const Rect& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

float AreaOf(const Rect& rect) { return rect.Size().x * rect.Size().y; }

/// Rectangles that do not overlap, at most so many, that cover every pixel of those added.
class Areas {
public:
    explicit Areas(std::size_t most) : most(std::max<std::size_t>(most, 1)) {}

    void Add(Rect area) {
        for (auto other = areas.begin(); other != areas.end();) {
            if (!SharePixels(*other, area)) {
                ++other;
                continue;
            }
            area = Around(area, *other);
            areas.erase(other);
            other = areas.begin();
        }
        areas.push_back(area);
        if (areas.size() <= most) return;
        // The two that grow the least when joined.
        std::size_t first = 0, second = 1;
        float least = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < areas.size(); ++i) {
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                const float growth = AreaOf(Around(areas[i], areas[j])) - AreaOf(areas[i]) - AreaOf(areas[j]);
                if (growth < least) least = growth, first = i, second = j;
            }
        }
        const Rect joined = Around(areas[first], areas[second]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(second));
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(first));
        Add(joined);
    }

    std::vector<Rect> Take() { return std::move(areas); }

private:
    std::size_t most;
    std::vector<Rect> areas;
};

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
    MarkKept(middleA, middleB, keptA, keptB);
    Areas areas(mostAreas);
    for (const auto& [triangles, kept, size] :
         {std::tuple(middleA, &keptA, before.size), std::tuple(middleB, &keptB, after.size)}) {
        for (std::size_t i = 0; i < triangles.size(); ++i) {
            if ((*kept)[i]) continue;
            if (const std::optional<Rect> pixels = PixelsOf(triangles[i], size)) areas.Add(*pixels);
        }
    }
    return areas.Take();
}

}  // namespace zendalo
