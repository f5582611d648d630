// Parsing a text object file into its model. The format itself trusts its
// numbers; this reader does not: every count is checked against the bytes the
// file has left before anything is reserved for it, every index against the
// list it indexes, and a file that ends before its counts are satisfied is
// refused instead of being padded with zeros.
#include <cstring>

#include "scene3d/files/xdo_input_internal.h"
#include "scene3d/files/xdo_text_model.h"
#include "values/text/number_text.h"

namespace {

// Accepted versions: none above 1.1 in single precision; from 1.1 on every
// vertex carries a normal.
constexpr float kNewestVersion = 1.1f;

// A polygon's corners are built once per frame, so a small file can describe
// a huge object. A legitimate file builds well under one vertex entry per
// byte; more than this many per byte (beyond a floor for small files) is a
// file made to exhaust memory.
constexpr int64_t kEntriesPerByte = 64;
constexpr int64_t kEntriesFloor = int64_t{1} << 18;
// One frame's source list stays far inside the 32-bit counts of its array.
constexpr int64_t kEntriesPerFrame = int64_t{1} << 28;

class TextCursor {
 public:
  TextCursor(XdoInput& input, char* token) : input_(input), token_(token) {}

  float Number() {
    if (failed_) return 0.0f;
    XdoTokenStatus status;
    const float value = XdoReadTextNumber(token_, input_, status);
    if (status != XdoTokenStatus::kRead) failed_ = true;
    return value;
  }
  // An integer field: the number truncated toward zero.
  int32_t Integer() { return NumberToInt32(static_cast<double>(Number())); }
  // A count of entries of tokensEach tokens: refused when negative or when
  // the bytes left cannot hold that many tokens (each takes a byte and a
  // separator, the last one perhaps no separator).
  int32_t Count(int64_t tokensEach) {
    const int32_t n = Integer();
    if (n < 0 || int64_t{n} * tokensEach > (input_.Remaining() + 1) / 2) failed_ = true;
    return failed_ ? 0 : n;
  }
  void Fail() { failed_ = true; }
  bool failed() const { return failed_; }

 private:
  XdoInput& input_;
  char* token_;
  bool failed_ = false;
};

bool ReadUvs(TextCursor& in, XdoTextModel& model) {
  const int32_t count = in.Count(2);
  if (in.failed() || !model.uvs.TryReserve(count)) return false;
  for (int32_t i = 0; i < count && !in.failed(); ++i) {
    XdoTextUv& uv = model.uvs[i];
    uv.u = in.Number();
    uv.v = in.Number();
  }
  model.uvs.count = count;
  return !in.failed();
}

// Reads the polygons; entries: the source entries one frame builds (a fan
// marker and the corners of each polygon); highestVertex: the largest vertex
// index used, -1 when none.
bool ReadPolygons(TextCursor& in, XdoTextModel& model, int64_t& entries, int32_t& highestVertex) {
  const int32_t count = in.Count(4);
  if (in.failed() || !model.polygons.TryReserve(count)) return false;
  entries = 0;
  highestVertex = -1;
  const int32_t uvCount = model.uvs.count;
  for (int32_t p = 0; p < count; ++p) {
    XdoTextPolygon& polygon = model.polygons[p];
    model.polygons.count = p + 1;  // freed with the model whatever follows
    polygon.red = in.Integer();
    polygon.green = in.Integer();
    polygon.blue = in.Integer();
    const int32_t corners = in.Count(2);
    if (in.failed()) return false;
    // Exactly the corners' room: step 1, so reserving n gives n + 1.
    for (GrowArray<int32_t>* list : {&polygon.vertexIndices, &polygon.uvIndices}) {
      list->growStep = list->firstAllocation = 1;
      if (!list->TryReserve(corners)) return false;
    }
    for (int32_t k = 0; k < corners; ++k) {
      const int32_t vertex = in.Integer();
      const int32_t uv = in.Integer();
      // Texture indices matter only when the file has texture coordinates.
      if (in.failed() || vertex < 0 || (uvCount > 0 && (uv < 0 || uv >= uvCount))) {
        in.Fail();
        return false;
      }
      if (vertex > highestVertex) highestVertex = vertex;
      polygon.vertexIndices[k] = vertex;
      polygon.uvIndices[k] = uv;
    }
    polygon.vertexIndices.count = polygon.uvIndices.count = corners;
    entries += 1 + corners;
  }
  return !in.failed();
}

bool ReadFrames(TextCursor& in, XdoTextModel& model, int32_t count, int32_t highestVertex) {
  const int32_t tokensEach = model.hasNormals ? 6 : 3;
  if (!model.frames.TryReserve(count)) return false;
  for (int32_t f = 0; f < count; ++f) {
    GrowArray<XdoTextVertex>& vertices = model.frames[f];
    model.frames.count = f + 1;
    const int32_t vertexCount = in.Count(tokensEach);
    // Every polygon corner must name a vertex of every frame.
    if (in.failed() || vertexCount <= highestVertex) return false;
    vertices.growStep = vertices.firstAllocation = 1;
    if (!vertices.TryReserve(vertexCount)) return false;
    for (int32_t i = 0; i < vertexCount; ++i) {
      XdoTextVertex& v = vertices[i];
      v.x = in.Number();
      v.y = in.Number();
      v.z = in.Number();
      if (model.hasNormals) {
        v.nx = in.Number();
        v.ny = in.Number();
        v.nz = in.Number();
      }
    }
    vertices.count = vertexCount;
    if (in.failed()) return false;
  }
  return true;
}

bool ReadModel(XdoInput& input, XdoTextModel& model) {
  int32_t start = 0;
  if (XdoReadTextToken(model.token, input, start) != XdoTokenStatus::kRead) return false;
  if (std::strcmp(model.token + start, "XDOA") != 0) return false;
  TextCursor in(input, model.token);
  const float version = in.Number();
  if (in.failed() || version > kNewestVersion) return false;
  model.hasNormals = version >= kNewestVersion ? 1 : 0;
  if (!ReadUvs(in, model)) return false;
  int64_t entries = 0;
  int32_t highestVertex = -1;
  if (!ReadPolygons(in, model, entries, highestVertex)) return false;
  // The frame count decides how often the polygons are built: bounded before
  // anything is reserved for the frames.
  const int32_t frameCount = in.Count(1);
  if (in.failed() || entries > kEntriesPerFrame) return false;
  if (entries * frameCount > kEntriesFloor + kEntriesPerByte * input.Size()) return false;
  return ReadFrames(in, model, frameCount, highestVertex);
}

}  // namespace

void XdoTextModelEmpty(XdoTextModel& model) {
  model.polygons.Clear(true);
  model.uvs.Clear(true);
  model.frames.Clear(true);  // every frame's list goes with it
  model.hasNormals = 0;
}

bool XdoReadText(XdoTextModel& model, const char* fileName) {
  XdoTextModelEmpty(model);
  XdoInput input;
  if (!input.Open(fileName)) return false;
  if (!ReadModel(input, model)) {
    XdoTextModelEmpty(model);
    return false;
  }
  return true;
}
