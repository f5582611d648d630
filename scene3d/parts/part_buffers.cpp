/*
 * Only a static list goes through a buffer object. Any other list is returned as it is, and the GL
 * reads it from memory.
 */
#include "scene3d/parts/part_buffers_internal.h"

#include "graphics2d/gl_entry_points.h"

bool SceneBuffersAvailable() { return gl.glBindBufferARB && gl.glGenBuffersARB && gl.glBufferDataARB; }

const MeshVertex* ScenePartVertexBase(MeshObjectX& part, bool staticList, const MeshVertex* list, int32_t n) {
  if (!staticList || !SceneBuffersAvailable()) return list;
  const bool fresh = part.staticBuffer == 0;
  if (fresh) gl.glGenBuffersARB(1, &part.staticBuffer);
  gl.glBindBufferARB(GL_ARRAY_BUFFER_ARB, part.staticBuffer);
  // The store is replaced only when the buffer is new or short. For example, 300 entries asked for
  // 240 are only bound.
  if (fresh || part.staticBufferEntries < n) {
    gl.glBufferDataARB(GL_ARRAY_BUFFER_ARB, static_cast<GLsizeiptrARB>(sizeof(MeshVertex)) * n, list,
                       GL_STATIC_DRAW_ARB);
    part.staticBufferEntries = n;
  }
  return nullptr;
}

void SceneUnbindPartBuffer() {
  if (gl.glBindBufferARB) gl.glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
}
