// Build settings of a room's navigation surface: voxel size, agent size and limits.
#pragma once

namespace lf {

// Defaults suit a room of about 24 x 24 m walked by human-sized units; Y is up, units are metres.
struct NavBuildSettings {
  float cellSize = 0.25f;         // horizontal voxel size; 0.2-0.3 keeps a room build within a few ms
  float cellHeight = 0.1f;        // vertical voxel size
  float agentRadius = 0.4f;       // the surface keeps this far from walls and obstacles
  float agentHeight = 2.0f;       // minimum free height above the surface
  float agentMaxClimb = 0.4f;     // highest step walked up or down
  float agentMaxSlope = 45.0f;    // steepest walkable slope, degrees
  int tileSize = 48;              // cells per tile side (8..255); an obstacle change rebuilds only its tiles
  float edgeMaxError = 1.3f;      // how far simplified outline edges may stray from the voxels, in cells
  int maxObstacles = 128;         // obstacles that can be closed at once
  int maxAgents = 128;
  float maxAgentRadius = 1.0f;    // largest radius given to an agent
};

}  // namespace lf
