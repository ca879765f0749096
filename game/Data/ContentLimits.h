#pragma once
// What a level list and a map may ask for. Every figure lies far above what a
// level of this game uses (the shipped maps are 20 x 12 cells, two layers, a few
// dozen objects, about 5 KB); beyond them a file is a mistake or a hostile file,
// and it is refused, by the game and by `juros check` alike, with the file and
// the limit named, before anything is built for it. content/README.md gives the
// same figures to content authors.

#include <cstddef>

namespace Data::ContentLimits {

// A map file, whether read from the content folder or downloaded.
inline constexpr std::size_t kMaxMapBytes = 8u << 20;
// Cells on each side of a map.
inline constexpr int kMaxMapSide = 256;
// Tile layers in one map.
inline constexpr int kMaxLayers = 16;
// Tiles (cells that are not empty) over all the layers of one map: every one is
// drawn each frame and a collider layer's are shapes of the level's physics.
inline constexpr long long kMaxTiles = 65'536;
// Layer ids (Tiled numbers layers from 1).
inline constexpr int kMaxLayerId = 1'000'000;
// Object groups in one map.
inline constexpr int kMaxObjectGroups = 64;
// Objects in one object group.
inline constexpr int kMaxObjectsPerGroup = 1024;
// The level list file.
inline constexpr std::size_t kMaxLevelListBytes = 1u << 20;
// Levels in the level list (each one is a map to fetch at start-up).
inline constexpr std::size_t kMaxLevels = 500;

// Doors and spike traps: the seconds of each of their two phases, and of one
// whole cycle (a trap of 0 and 0 switched on every frame, and 1024 of them on
// one cell made 600 frames take two minutes).
inline constexpr float kMaxHazardSeconds = 86'400;
inline constexpr float kMinHazardCycle = 0.1f;
// Hazards (doors, spike traps, holes) on one cell, and in one map: spike traps
// switching every 0.1 s cost a frame 1.8 ms at 256, 3.5 ms at 512 and 8.9 ms at
// 1024 (none: 0.7 ms), headless on the development machine.
inline constexpr int kMaxHazardsPerCell = 4;
inline constexpr int kMaxHazards = 512;

}  // namespace Data::ContentLimits
