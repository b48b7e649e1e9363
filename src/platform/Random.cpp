/*
 * Draws evenly spread integers from an engine seeded at construction.
 */
#include "platform/Random.h"

Random::Random() : mEngine(std::random_device{}()) {}

int Random::uniform(int low, int high) {
    // An empty or reversed range gives low without a draw.
    if (high <= low)
        return low;
    std::uniform_int_distribution<int> dist(low, high);
    return dist(mEngine);
}
