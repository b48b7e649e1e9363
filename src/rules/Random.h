#pragma once
// The program's random source: seeded from the system in production, with a constant in tests.
// The standard library's alone, so it lives with the rules that draw from it; the platform hands
// out the program's own (Platform::random()).
#include <QtGlobal>
#include <cstdint>
#include <random>
#include <utility>

class Random {
public:
    Random() : mEngine(std::random_device{}()) {}
    void seed(std::uint32_t value) { mEngine.seed(value); }
    // A uniform integer in the closed range [low, high].
    int uniform(int low, int high) {
        if (high <= low)
            return low;
        std::uniform_int_distribution<int> dist(low, high);
        return dist(mEngine);
    }
    // In-place random reordering.
    template <typename T> void shuffle(T &items) {
        for (qsizetype i = qsizetype(items.size()) - 1; i > 0; --i) {
            const int j = uniform(0, int(i));
            std::swap(items[i], items[j]);
        }
    }

private:
    std::mt19937 mEngine;
};
