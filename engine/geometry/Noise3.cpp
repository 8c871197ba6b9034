/*
 * Blends hashed vectors from the eight corners of the unit cell round a point, so the same point
 * and seed give the same result.
 */
#include "engine/geometry/Noise3.h"

namespace Corvane::Engine {
namespace {

Vector3 LatticeValue(glm::ivec3 at, uint32_t seed) {
    uint32_t hash = uint32_t(at.x) * 0x8DA6B343u ^ uint32_t(at.y) * 0xD8163841u ^ uint32_t(at.z) * 0xCB1AB31Fu;
    hash += seed * 0x9E3779B9u + 0x7F4A7C15u;
    hash = (hash ^ hash >> 16) * 0x7FEB352Du;
    hash = (hash ^ hash >> 15) * 0x846CA68Bu;
    hash ^= hash >> 16;
    // Each component takes ten bits of the hash, and 0..1023 maps to -1..1.
    return Vector3(hash & 1023, hash >> 10 & 1023, hash >> 20 & 1023) / 511.5f - 1.0f;
}

}

Vector3 Noise3(Vector3 point, uint32_t seed) {
    const Vector3 cell = glm::floor(point), within = point - cell;
    // The curve is level at 0 and 1, so neighbouring cells join smoothly. The corner weights made
    // from it add up to 1, which keeps the sum within the lattice values' range.
    const Vector3 ease = within * within * (3.0f - 2.0f * within);
    Vector3 sum(0);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::ivec3 offset(corner & 1, corner >> 1 & 1, corner >> 2);
        const Vector3 weight = glm::mix(1.0f - ease, ease, Vector3(offset));
        sum += LatticeValue(glm::ivec3(cell) + offset, seed) * (weight.x * weight.y * weight.z);
    }
    return sum;
}

}
