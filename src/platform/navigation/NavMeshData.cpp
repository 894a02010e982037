// The small Detour callbacks shared by the builder and the tile rebuilds of obstacle changes.
#include "platform/navigation/NavMeshData.h"

#include <cstring>

#include <recastnavigation/DetourNavMeshBuilder.h>

namespace lf {

// Passes tile layers through Detour's tile cache by plain copying and turns polygon area ids into
// filter flags. Both copy directions refuse a destination smaller than the source before writing
// anything, so a buffer of the input's size, as reported here, is exactly enough.
int NavLayerCopier::maxCompressedSize(int bufferSize) { return bufferSize; }

dtStatus NavLayerCopier::compress(const unsigned char* buffer, int bufferSize, unsigned char* compressed,
                                  int maxCompressedSize, int* compressedSize) {
  if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
  *compressedSize = bufferSize;
  return DT_SUCCESS;
}

dtStatus NavLayerCopier::decompress(const unsigned char* compressed, int compressedSize, unsigned char* buffer,
                                    int maxBufferSize, int* bufferSize) {
  if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
  *bufferSize = compressedSize;
  return DT_SUCCESS;
}

void NavPolyFlagger::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
  for (int i = 0; i < params->polyCount; ++i) {
    // Undoes the + 1 of DetourAreaId: id 1 gives area 0 and flag 1, id 3 gives area 2 and flag 4.
    // Id 0 gives -1 and no flag, which no include mask selects.
    const int area = polyAreas[i] - 1;
    polyFlags[i] = (area >= 0 && area < NAV_AREA_COUNT) ? static_cast<unsigned short>(1u << area) : 0;
  }
}

// Detour's polygon flags are 16 bits wide, so higher mask bits are dropped.
unsigned short DetourIncludeFlags(NavAreaMask mask) { return static_cast<unsigned short>(mask & 0xFFFFu); }

}  // namespace lf
