// SPDX-License-Identifier: MIT
// The checksum of a font index file's payload: XXH64 with seed 0, which
// reads eight bytes at a time. Header-only, so that the index's fuzz target,
// which sees only the exported interface, sums its payloads the same way.
#ifndef KSFONTMGR_REGISTRY_INDEX_CHECKSUM_H
#define KSFONTMGR_REGISTRY_INDEX_CHECKSUM_H

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ks::registry {

inline uint64_t IndexChecksum(const char* data, size_t size) {
    constexpr uint64_t kP1 = 0x9E3779B185EBCA87ull, kP2 = 0xC2B2AE3D27D4EB4Full, kP3 = 0x165667B19E3779F9ull,
                       kP4 = 0x85EBCA77C2B2AE63ull, kP5 = 0x27D4EB2F165667C5ull;
    const auto rotl = [](uint64_t x, int r) { return (x << r) | (x >> (64 - r)); };
    // Little-endian words; on a little-endian machine one load each, where
    // the compiler does not merge a loop of byte loads.
    const auto load = [](const char* at, size_t bytes) {
        uint64_t v = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, at, bytes);
        } else {
            for (size_t i = 0; i < bytes; ++i) v |= uint64_t(uint8_t(at[i])) << (8 * i);
        }
        return v;
    };
    const auto round = [&](uint64_t acc, uint64_t input) { return rotl(acc + input * kP2, 31) * kP1; };
    const auto merge = [&](uint64_t acc, uint64_t lane) { return (acc ^ round(0, lane)) * kP1 + kP4; };
    const char* at = data;
    const char* const end = data + size;
    uint64_t hash;
    if (size >= 32) {
        uint64_t lanes[4] = {kP1 + kP2, kP2, 0, 0 - kP1};
        for (; end - at >= 32; at += 32) {
            for (int i = 0; i < 4; ++i) lanes[i] = round(lanes[i], load(at + 8 * i, 8));
        }
        hash = rotl(lanes[0], 1) + rotl(lanes[1], 7) + rotl(lanes[2], 12) + rotl(lanes[3], 18);
        for (uint64_t lane : lanes) hash = merge(hash, lane);
    } else {
        hash = kP5;
    }
    hash += uint64_t(size);
    for (; end - at >= 8; at += 8) hash = rotl(hash ^ round(0, load(at, 8)), 27) * kP1 + kP4;
    if (end - at >= 4) {
        hash = rotl(hash ^ (load(at, 4) * kP1), 23) * kP2 + kP3;
        at += 4;
    }
    for (; at < end; ++at) hash = rotl(hash ^ (uint8_t(*at) * kP5), 11) * kP1;
    hash = (hash ^ (hash >> 33)) * kP2;
    hash = (hash ^ (hash >> 29)) * kP3;
    return hash ^ (hash >> 32);
}

}  // namespace ks::registry

#endif
