// Internal to the navigation module: the Detour objects behind one NavMesh. Not for other modules.
#pragma once

#include <memory>

#include <glm/vec3.hpp>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>

#include "platform/navigation/NavArea.h"

namespace lf {

struct DetourDeleter {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
  void operator()(dtTileCache* p) const { dtFreeTileCache(p); }
  void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

// Tile layers are kept uncompressed: a room's layers are small and copying is the fastest codec.
struct NavLayerCopier final : dtTileCacheCompressor {
  int maxCompressedSize(int bufferSize) override;
  dtStatus compress(const unsigned char* buffer, int bufferSize, unsigned char* compressed, int maxCompressedSize,
                    int* compressedSize) override;
  dtStatus decompress(const unsigned char* compressed, int compressedSize, unsigned char* buffer, int maxBufferSize,
                      int* bufferSize) override;
};

// Gives each polygon of a rebuilt tile the flag bit of its area, which is what query masks test.
struct NavPolyFlagger final : dtTileCacheMeshProcess {
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

// Recast and Detour area ids are NavArea + 1, since Recast's area 0 means "not walkable".
constexpr unsigned char DetourAreaId(NavArea area) { return static_cast<unsigned char>(static_cast<int>(area) + 1); }

// Polygon flags tested by a query filter for an area mask.
unsigned short DetourIncludeFlags(NavAreaMask mask);

struct NavMeshData {
  // Declaration order is destruction order reversed: the crowd and query go before the meshes.
  dtTileCacheAlloc allocator;
  NavLayerCopier compressor;
  NavPolyFlagger flagger;
  std::unique_ptr<dtTileCache, DetourDeleter> tileCache;
  std::unique_ptr<dtNavMesh, DetourDeleter> navMesh;
  std::unique_ptr<dtNavMeshQuery, DetourDeleter> query;
  std::unique_ptr<dtCrowd, DetourDeleter> crowd;
  glm::vec3 snapHalfExtents{1.0f};  // how far from the surface a start point may be
  float agentRadius = 0.0f;
  float agentClimb = 0.0f;
  float maxAgentRadius = 0.0f;
};

inline const float* Ptr(const glm::vec3& v) { return &v.x; }
inline float* Ptr(glm::vec3& v) { return &v.x; }
inline glm::vec3 Vec(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace lf
