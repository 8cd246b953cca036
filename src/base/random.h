#pragma once

#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace zendalo {

/// A small seeded generator (SplitMix64). Unlike the standard distributions it gives the same draws everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state(seed) {}
    explicit Random(std::string_view seedText) : state(0) {
        for (const char c : seedText) state = Next() ^ static_cast<unsigned char>(c);
    }

    /// Both ends can be drawn.
    int Int(int first, int last) {
        if (last < first) throw std::invalid_argument("Random::Int needs first <= last; is the list empty?");
        const auto count = static_cast<std::uint64_t>(std::int64_t{last} - first + 1);
        return static_cast<int>(first + static_cast<std::int64_t>(Next() % count));
    }

    /// Both ends can be drawn.
    float Float(float first, float last) {
        constexpr int steps = 1 << 24;
        return first + (last - first) * static_cast<float>(Int(0, steps)) / steps;
    }

    bool Coin() { return Int(0, 1) == 1; }

    int IndexIn(const auto& items) { return Int(0, static_cast<int>(std::size(items)) - 1); }
    auto Pick(const auto& items) { return std::begin(items)[IndexIn(items)]; }

    void Shuffle(auto& items) {
        for (int i = static_cast<int>(std::size(items)) - 1; i > 0; --i) std::swap(items[i], items[Int(0, i)]);
    }

    /// `count` different items in a random order.
    template <class T>
    std::vector<T> Sample(std::vector<T> items, int count) {
        if (count > std::ssize(items)) throw std::invalid_argument("Random::Sample: too few items to choose from");
        Shuffle(items);
        items.erase(items.begin() + count, items.end());
        return items;
    }

private:
    std::uint64_t state;

    std::uint64_t Next() {
        std::uint64_t z = state += 0x9e3779b97f4a7c15;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
        z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
        return z ^ (z >> 31);
    }
};

}  // namespace zendalo
