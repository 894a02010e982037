// Room navigation build: Recast voxelises each tile into layers, Detour's tile cache keeps the layers
// (so obstacles can later rebuild single tiles) and turns them into navigation mesh tiles.
#include "platform/navigation/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMeshData.h"

namespace lf {
namespace {

// Rooms are one storey; a few layers per tile allow balconies and bridges.
constexpr int MAX_LAYERS_PER_TILE = 4;
// Limits how far one path search can spread. A search that runs out of nodes gives a partial path,
// which CalculatePath reports as incomplete.
constexpr int MAX_QUERY_NODES = 2048;
// Detour packs salt, tile and polygon numbers into 32-bit references.
constexpr int MAX_TILE_BITS = 14;
// Tile and polygon numbers share these 22 bits, which leaves the 10 salt bits that Detour
// requires. More tiles therefore mean fewer polygons in each: 8 tile bits leave 14 polygon bits.
constexpr int POLY_REF_BITS = 22;
// Grid cells of the voxel field around a tile, so erosion near the tile edge sees its neighbours.
constexpr int BORDER_PADDING = 3;
// Keeps the main floor just under a cell boundary despite rounding (a fraction of a cell).
constexpr float FLOOR_ALIGNMENT_MARGIN = 0.01f;

// Collects Recast's own error messages so a failed build can say what went wrong.
class RecastLog final : public rcContext {
 public:
  RecastLog() : rcContext(true) { enableTimer(false); }
  const std::string& errors() const { return errors_; }

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category != RC_LOG_ERROR) return;
    if (!errors_.empty()) errors_ += "; ";
    // The length is clamped because a negative int cast to size_t would become a huge count.
    errors_.append(message, static_cast<size_t>(std::max(length, 0)));
  }

 private:
  std::string errors_;
};

// Recast allocates these objects itself, so they must go back through its own free functions
// rather than delete. The overloads let one deleter serve all three types.
struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

// All meshes joined, with the Recast area of each triangle (0 = blocks, never walkable).
struct Soup {
  // Three floats per vertex, three indices per triangle into the joined vertices, and one area per
  // triangle. JoinMeshes keeps the three arrays in step.
  std::vector<float> vertices;
  std::vector<int> triangles;
  std::vector<unsigned char> areas;
  int walkableTriangles = 0;
  float floorY = 0.0f;  // the top of the largest walkable triangle (by its area seen from above)
  float bmin[3] = {0, 0, 0};
  float bmax[3] = {0, 0, 0};
};

template <typename T>
std::string S(T value) {
  return std::to_string(value);
}

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Returns the reason for the first bad setting, or an empty string when all pass. It runs before
// anything else in Build, which divides by the cell sizes.
std::string CheckSettings(const NavBuildSettings& s) {
  const auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
  if (!positive(s.cellSize) || !positive(s.cellHeight)) return "cell size and cell height must be positive";
  if (!positive(s.agentRadius) || !positive(s.agentHeight)) return "agent radius and height must be positive";
  if (!std::isfinite(s.agentMaxClimb) || s.agentMaxClimb < 0.0f) return "agent climb must not be negative";
  // The negated range test also refuses NaN.
  if (!(s.agentMaxSlope >= 0.0f && s.agentMaxSlope < 90.0f)) return "agent slope must be in [0, 90) degrees";
  // The upper limit lets a layer's width and height fit the unsigned char fields of the tile cache
  // header.
  if (s.tileSize < 8 || s.tileSize > 255) return "tile size must be 8 to 255 cells";
  if (!positive(s.edgeMaxError)) return "edge error must be positive";
  if (s.maxObstacles < 1 || s.maxAgents < 1 || !positive(s.maxAgentRadius))
    return "obstacle and agent limits must be positive";
  return {};
}

// Appends each mesh to the soup and marks its walkable triangles. On an error the soup is left
// half filled, and Build gives up on it.
std::string JoinMeshes(const std::vector<NavTriangleMesh>& meshes, float maxSlope, Soup& soup) {
  // Starts below zero so that the first walkable triangle sets floorY even if its area is zero.
  float largestFloor = -1.0f;
  for (size_t m = 0; m < meshes.size(); ++m) {
    const NavTriangleMesh& mesh = meshes[m];
    if (mesh.indices.size() % 3 != 0)
      return "mesh " + S(m) + ": " + S(mesh.indices.size()) + " indices do not make whole triangles";
    for (const glm::vec3& v : mesh.vertices)
      if (!Finite(v)) return "mesh " + S(m) + ": a vertex is not a finite number";
    // The number of vertices already joined. If the first mesh has 8, index 3 of the second
    // becomes 11.
    const auto base = static_cast<int>(soup.vertices.size() / 3);
    // All indices are checked before the mesh is appended, because the area loop below reads
    // mesh.vertices with them unchecked.
    for (std::uint32_t index : mesh.indices)
      if (index >= mesh.vertices.size())
        return "mesh " + S(m) + ": index " + S(index) + " is out of range (" + S(mesh.vertices.size()) + " vertices)";
    const size_t firstTriangle = soup.areas.size();
    for (const glm::vec3& v : mesh.vertices) soup.vertices.insert(soup.vertices.end(), {v.x, v.y, v.z});
    for (std::uint32_t index : mesh.indices) soup.triangles.push_back(base + static_cast<int>(index));
    const size_t count = mesh.indices.size() / 3;
    // Triangles start as blocking. Obstacles keep this value, and so do surface triangles that the
    // slope test does not mark.
    soup.areas.resize(firstTriangle + count, RC_NULL_AREA);
    if (mesh.kind != NavMeshKind::WalkableSurface || count == 0) continue;
    // Only this mesh's triangles are passed, so earlier meshes are not marked again. The test uses
    // the upward part of the normal, so a triangle wound to face down is not walkable.
    rcMarkWalkableTriangles(nullptr, maxSlope, soup.vertices.data(), static_cast<int>(soup.vertices.size() / 3),
                            soup.triangles.data() + firstTriangle * 3, static_cast<int>(count),
                            soup.areas.data() + firstTriangle);
    for (size_t t = firstTriangle; t < soup.areas.size(); ++t) {
      if (soup.areas[t] != RC_WALKABLE_AREA) continue;
      soup.areas[t] = DetourAreaId(NavArea::Walkable);
      ++soup.walkableTriangles;
      const glm::vec3 a = mesh.vertices[mesh.indices[(t - firstTriangle) * 3]];
      const glm::vec3 b = mesh.vertices[mesh.indices[(t - firstTriangle) * 3 + 1]];
      const glm::vec3 c = mesh.vertices[mesh.indices[(t - firstTriangle) * 3 + 2]];
      // This is twice the area seen from above, which is enough for a comparison. Corners (0, 0),
      // (4, 0) and (0, 3) give 12 for an area of 6. A steeper triangle counts for less.
      const float area = std::abs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z));
      if (area > largestFloor) {
        largestFloor = area;
        soup.floorY = std::max({a.y, b.y, c.y});
      }
    }
  }
  if (soup.areas.empty()) return "there are no triangles";
  if (soup.walkableTriangles == 0) return "no triangle is a walkable surface (all are obstacles or too steep)";
  // The bounds also cover the obstacles, so walls that reach past the floor enlarge the grid.
  rcCalcBounds(soup.vertices.data(), static_cast<int>(soup.vertices.size() / 3), soup.bmin, soup.bmax);
  return {};
}

std::string CheckVolumes(const std::vector<NavAreaVolume>& volumes) {
  for (size_t i = 0; i < volumes.size(); ++i) {
    const NavAreaVolume& v = volumes[i];
    if (v.outline.size() < 3) return "area volume " + S(i) + ": the outline needs at least 3 points";
    const bool finite = std::all_of(v.outline.begin(), v.outline.end(), [](glm::vec2 p) {
      return std::isfinite(p.x) && std::isfinite(p.y);
    });
    // Equal heights are accepted; only a range turned upside down is refused.
    if (!finite || !std::isfinite(v.minY) || !std::isfinite(v.maxY) || v.maxY < v.minY)
      return "area volume " + S(i) + ": outline or height range is not valid";
    if (static_cast<int>(v.area) >= NAV_AREA_COUNT) return "area volume " + S(i) + ": unknown area";
  }
  return {};
}

// Marks the volumes in the order they were added. Recast skips cells that are already null, so a
// volume cannot reopen ground that erosion or an obstacle has closed.
void MarkVolumes(rcContext& ctx, const std::vector<NavAreaVolume>& volumes, rcCompactHeightfield& chf) {
  std::vector<float> outline;
  for (const NavAreaVolume& volume : volumes) {
    outline.clear();
    // Recast expects 3D points but reads only x and z here; the heights come from minY and maxY.
    for (glm::vec2 p : volume.outline) outline.insert(outline.end(), {p.x, 0.0f, p.y});
    const unsigned char area = volume.area == NavArea::NotWalkable ? RC_NULL_AREA : DetourAreaId(volume.area);
    rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(volume.outline.size()), volume.minY, volume.maxY, area,
                         chf);
  }
}

// Voxelises one tile and hands its layers to the tile cache.
bool BuildTileLayers(RecastLog& ctx, const Soup& soup, const std::vector<NavAreaVolume>& volumes, const rcConfig& base,
                     int tx, int ty, dtTileCache& tileCache, NavLayerCopier& compressor) {
  // Works on a copy of the shared settings in which only the XZ bounds change. They cover the tile
  // plus the border on each side: with 0.1 cells, 48-cell tiles, a border of 6 and the grid
  // starting at 0, tile 1 runs from 4.2 to 10.2.
  rcConfig cfg = base;
  const float tileWidth = static_cast<float>(cfg.tileSize) * cfg.cs;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[0] = base.bmin[0] + static_cast<float>(tx) * tileWidth - border;
  cfg.bmin[2] = base.bmin[2] + static_cast<float>(ty) * tileWidth - border;
  cfg.bmax[0] = base.bmin[0] + static_cast<float>(tx + 1) * tileWidth + border;
  cfg.bmax[2] = base.bmin[2] + static_cast<float>(ty + 1) * tileWidth + border;

  std::unique_ptr<rcHeightfield, RecastDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return false;
  // The whole soup goes in for each tile, and Recast clips away what lies outside the bounds.
  if (!rcRasterizeTriangles(&ctx, soup.vertices.data(), static_cast<int>(soup.vertices.size() / 3),
                            soup.triangles.data(), soup.areas.data(), static_cast<int>(soup.areas.size()), *solid,
                            cfg.walkableClimb))
    return false;
  // Lets a blocked span take the area of a walkable one just below it when the step up is within
  // the climb. It runs before the next two filters so that they can still take away spans it
  // opened, at ledges or under low ceilings.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, RecastDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
  // The compact field replaces the solid one, so its memory is freed before the layers are built.
  solid.reset();
  // Erosion comes before the volumes. The other way round, a NotWalkable volume would count as an
  // edge and lose a further agent radius around its outline.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
  MarkVolumes(ctx, volumes, *chf);

  std::unique_ptr<rcHeightfieldLayerSet, RecastDeleter> layers(rcAllocHeightfieldLayerSet());
  // Splits surfaces that lie above each other into separate layers, each with one height per cell,
  // and leaves out the border.
  if (!layers || !rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *layers)) return false;

  // Build sizes the tile cache and the mesh for this many layers per tile, so no more may be
  // added.
  for (int i = 0; i < std::min(layers->nlayers, MAX_LAYERS_PER_TILE); ++i) {
    const rcHeightfieldLayer& layer = layers->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    header.ty = ty;
    header.tlayer = i;
    dtVcopy(header.bmin, layer.bmin);
    dtVcopy(header.bmax, layer.bmax);
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    unsigned char* data = nullptr;
    int size = 0;
    // Detour allocates `data` here. It belongs to this function until addTile succeeds.
    if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &data, &size)))
      return false;
    // The flag makes the cache free the data later, but only once it has accepted the tile. On
    // failure it must be freed here.
    if (dtStatusFailed(tileCache.addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
      dtFree(data);
      return false;
    }
  }
  return true;
}

// The mesh has a fixed number of tile slots, and unused ones have no header.
int PolygonCount(const dtNavMesh& navMesh) {
  int count = 0;
  for (int i = 0; i < navMesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = navMesh.getTile(i);
    if (tile && tile->header) count += tile->header->polyCount;
  }
  return count;
}

// The number of bits needed to number `value` things: 1 gives 0, 8 gives 3 and 24 gives 5.
int Log2Ceil(int value) {
  int bits = 0;
  while ((1 << bits) < value) ++bits;
  return bits;
}

}  // namespace

// Checks all input first, then sets up the tile cache and mesh, fills them tile by tile, and last
// adds the query and crowd. Everything is built in locals and the inputs are only read, so a
// failure at any step frees the partial result and the builder can build again.
NavMeshBuildResult NavMeshBuilder::Build(std::string_view roomName) const {
  const auto fail = [&](std::string_view reason) {
    return NavMeshBuildResult{nullptr, "Navigation of room '" + std::string(roomName) + "': " + std::string(reason)};
  };
  if (std::string error = CheckSettings(settings_); !error.empty()) return fail(error);
  Soup soup;
  if (std::string error = JoinMeshes(meshes_, settings_.agentMaxSlope, soup); !error.empty()) return fail(error);
  if (std::string error = CheckVolumes(volumes_); !error.empty()) return fail(error);

  rcConfig cfg{};
  cfg.cs = settings_.cellSize;
  cfg.ch = settings_.cellHeight;
  cfg.walkableSlopeAngle = settings_.agentMaxSlope;
  // Each value is rounded to the cautious side: height and radius up, climb down. With 0.2 high
  // cells, a height of 1.75 becomes 9 cells and a climb of 0.5 becomes 2; with 0.1 wide cells, a
  // radius of 0.25 becomes 3.
  cfg.walkableHeight = static_cast<int>(std::ceil(settings_.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(settings_.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(settings_.agentRadius / cfg.cs));
  cfg.maxSimplificationError = settings_.edgeMaxError;
  cfg.tileSize = settings_.tileSize;
  // A radius of 3 cells gives a border of 6, so a 48-cell tile is voxelised as 60 by 60.
  cfg.borderSize = cfg.walkableRadius + BORDER_PADDING;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  dtVcopy(cfg.bmin, soup.bmin);
  dtVcopy(cfg.bmax, soup.bmax);
  // Voxel tops are rounded up to whole cells, so the surface floats up to a cell above the
  // geometry. Aligning the cell boundaries with the main floor puts that floor's surface on it.
  const float cellsBelowFloor = std::ceil((soup.floorY - soup.bmin[1]) / cfg.ch) + 1.0f;
  // With the floor at 0, the lowest point at -0.3 and 0.2 high cells, the grid starts 3 cells down
  // at -0.598. The floor is then 2.99 cells up and rounds to 3, which puts its surface at 0.002.
  // The extra cell keeps the grid's bottom below the lowest geometry despite the margin.
  cfg.bmin[1] = soup.floorY - cellsBelowFloor * cfg.ch + FLOOR_ALIGNMENT_MARGIN * cfg.ch;

  int gridWidth = 0;
  int gridHeight = 0;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gridWidth, &gridHeight);
  // Division rounding up: 100 cells in tiles of 48 need 3 tiles. There is at least one tile even
  // when the bounds have no width.
  const int tilesX = std::max(1, (gridWidth + cfg.tileSize - 1) / cfg.tileSize);
  const int tilesZ = std::max(1, (gridHeight + cfg.tileSize - 1) / cfg.tileSize);
  const int tileBits = Log2Ceil(tilesX * tilesZ * MAX_LAYERS_PER_TILE);
  if (tileBits > MAX_TILE_BITS)
    return fail("the geometry is too large (" + S(tilesX) + " x " + S(tilesZ) + " tiles of " + S(cfg.tileSize) + " cells)");

  auto data = std::make_unique<NavMeshData>();
  // Unlike rcConfig, the tile cache takes the agent's height, radius and climb in world units, so
  // they come from the settings and not from the rounded cell counts.
  dtTileCacheParams cacheParams{};
  dtVcopy(cacheParams.orig, cfg.bmin);
  cacheParams.cs = cfg.cs;
  cacheParams.ch = cfg.ch;
  cacheParams.width = cfg.tileSize;
  cacheParams.height = cfg.tileSize;
  cacheParams.walkableHeight = settings_.agentHeight;
  cacheParams.walkableRadius = settings_.agentRadius;
  cacheParams.walkableClimb = settings_.agentMaxClimb;
  cacheParams.maxSimplificationError = settings_.edgeMaxError;
  cacheParams.maxTiles = tilesX * tilesZ * MAX_LAYERS_PER_TILE;
  // Counts only obstacles that are closed, since NavMesh holds open ones outside the cache.
  cacheParams.maxObstacles = settings_.maxObstacles;
  // The cache keeps pointers to the allocator, compressor and flagger inside *data. They stay
  // valid because later only the unique_ptr moves, not the object.
  data->tileCache.reset(dtAllocTileCache());
  if (!data->tileCache ||
      dtStatusFailed(data->tileCache->init(&cacheParams, &data->allocator, &data->compressor, &data->flagger)))
    return fail("could not set up the tile cache");

  dtNavMeshParams meshParams{};
  // The mesh must share the cache's origin and tile size, or tile coordinates would mean different
  // places in the two.
  dtVcopy(meshParams.orig, cfg.bmin);
  meshParams.tileWidth = static_cast<float>(cfg.tileSize) * cfg.cs;
  meshParams.tileHeight = meshParams.tileWidth;
  meshParams.maxTiles = 1 << tileBits;
  // 3 by 2 tiles with 4 layers make 24, so 5 tile bits: room for 32 tiles with up to 131072
  // polygons each.
  meshParams.maxPolys = 1 << (POLY_REF_BITS - tileBits);
  data->navMesh.reset(dtAllocNavMesh());
  if (!data->navMesh || dtStatusFailed(data->navMesh->init(&meshParams))) return fail("could not set up the mesh");

  // One log serves all tiles. When a tile fails without a Recast error, the message falls back to
  // "out of memory".
  RecastLog ctx;
  for (int ty = 0; ty < tilesZ; ++ty) {
    for (int tx = 0; tx < tilesX; ++tx) {
      if (!BuildTileLayers(ctx, soup, volumes_, cfg, tx, ty, *data->tileCache, data->compressor))
        return fail("tile " + S(tx) + ", " + S(ty) + " failed: " + (ctx.errors().empty() ? std::string("out of memory") : ctx.errors()));
    }
  }
  // The second pass turns the cached layers into mesh tiles, the same step that later rebuilds a
  // tile when an obstacle changes.
  for (int ty = 0; ty < tilesZ; ++ty)
    for (int tx = 0; tx < tilesX; ++tx)
      if (dtStatusFailed(data->tileCache->buildNavMeshTilesAt(tx, ty, data->navMesh.get())))
        return fail("tile " + S(tx) + ", " + S(ty) + " could not be turned into a mesh");
  // Tiles can build without error and still be empty, for instance when erosion removes a narrow
  // floor entirely.
  if (PolygonCount(*data->navMesh) == 0)
    return fail("nothing is left to walk on (the walkable surface is narrower than the agent or fully blocked)");

  data->query.reset(dtAllocNavMeshQuery());
  if (!data->query || dtStatusFailed(data->query->init(data->navMesh.get(), MAX_QUERY_NODES)))
    return fail("could not set up queries");
  data->crowd.reset(dtAllocCrowd());
  if (!data->crowd || !data->crowd->init(settings_.maxAgents, settings_.maxAgentRadius, data->navMesh.get()))
    return fail("could not set up the crowd");

  // How far path and trace start points may be from the surface: a radius of 0.3 allows 0.6 to
  // each side. Vertically it is the agent height or twice the climb, whichever is larger.
  const float reach = 2.0f * settings_.agentRadius;
  data->snapHalfExtents = {reach, std::max(settings_.agentHeight, 2.0f * settings_.agentMaxClimb), reach};
  // NavMesh reads these copies later, for example to grow closed obstacles by the radius that was
  // used for the erosion.
  data->agentRadius = settings_.agentRadius;
  data->agentClimb = settings_.agentMaxClimb;
  data->maxAgentRadius = settings_.maxAgentRadius;
  // The NavMesh constructor makes its NavCrowd from this data at once, so every part of it must be
  // ready by now.
  return NavMeshBuildResult{std::make_unique<NavMesh>(std::string(roomName), settings_, std::move(data)), {}};
}

}  // namespace lf
