/*
 * Puts a part's vertex list into a GL buffer object, or leaves it in memory when the buffer entry
 * points are missing. Fill makes the buffer name on first use and replaces its whole store.
 * Callers draw from the returned base and then call SceneUnbindPartBuffer.
 */
#include "scene3d/part_buffers.h"

#include "graphics2d/gl_entry_points.h"

namespace {

constexpr GLsizeiptrARB kVertexBytes = sizeof(MeshVertex);

void Fill(uint32_t& name, GLenum usage, const MeshVertex* list, int32_t n) {
  if (name == 0) gl.glGenBuffersARB(1, &name);
  gl.glBindBufferARB(GL_ARRAY_BUFFER_ARB, name);
  gl.glBufferDataARB(GL_ARRAY_BUFFER_ARB, kVertexBytes * n, list, usage);
}

}  // namespace

bool SceneBuffersAvailable() { return gl.glBindBufferARB && gl.glGenBuffersARB && gl.glBufferDataARB; }

const MeshVertex* ScenePartVertexBase(MeshObjectX& part, bool staticList, const MeshVertex* list, int32_t n) {
  if (!SceneBuffersAvailable()) return list;
  if (!staticList) {
    Fill(part.streamBuffer, GL_STREAM_DRAW_ARB, list, n);
  } else if (part.staticBuffer == 0 || part.staticBufferEntries < n) {
    Fill(part.staticBuffer, GL_STATIC_DRAW_ARB, list, n);
    part.staticBufferEntries = n;
  } else {
    gl.glBindBufferARB(GL_ARRAY_BUFFER_ARB, part.staticBuffer);
  }
  return nullptr;
}

void SceneUnbindPartBuffer() {
  if (gl.glBindBufferARB) gl.glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
}
