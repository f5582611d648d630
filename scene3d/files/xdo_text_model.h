// The text object file: whitespace-separated numbers after the header token
// "XDOA" and a version (at most 1.1): the texture coordinate pairs, the
// polygons (the same in every frame), then per frame the vertex positions and,
// from version 1.1, their normals. '#' starts a comment that runs to the end
// of its line. XdoReadText parses a file into an XdoTextModel;
// MeshObject::BuildFromXdoText turns the model into a part, one fan run per
// polygon.
#pragma once
#include <cstdint>

#include "values/arrays/grow_array.h"

class XdoInput;

// The token buffer: a token together with the separators directly before it
// fits in 1023 bytes, one byte is left for the terminator.
constexpr int32_t kXdoTokenSize = 1024;

struct XdoTextUv {
  float u = 0, v = 0;
};

struct XdoTextVertex {
  float x = 0, y = 0, z = 0;
  float nx = 0, ny = 0, nz = 0;
};

// One polygon: a colour (the lowest 8 bits of each value count) and its
// corners, pair k of the two lists being corner k.
struct XdoTextPolygon {
  int32_t red = 0, green = 0, blue = 0;
  GrowArray<int32_t> vertexIndices;
  GrowArray<int32_t> uvIndices;
};

struct XdoTextModel {
  char token[kXdoTokenSize] = {};
  GrowArray<XdoTextPolygon> polygons;
  GrowArray<XdoTextUv> uvs;
  GrowArray<GrowArray<XdoTextVertex>> frames;  // one vertex list per frame
  uint8_t hasNormals = 0;                      // 1 from version 1.1: the vertices carry normals
};

// What reading one token met.
enum class XdoTokenStatus { kRead, kMissing, kTooLong };

// Reads the next token into token and gives its value as a number (in the C
// locale, rounded to f32); 0 when none could be read. status: kMissing when
// the data ended before a token began, kTooLong when the token with the
// separators before it does not fit the buffer.
float XdoReadTextNumber(char* token, XdoInput& input, XdoTokenStatus& status);
// The same without the conversion: the token is at token + start.
XdoTokenStatus XdoReadTextToken(char* token, XdoInput& input, int32_t& start);

// Parses the file (a disk path or a memory-file name) into model, emptied
// first. False, with model emptied, when the file cannot be opened, does not
// begin with the token "XDOA", has a version above 1.1, ends before its counts
// are satisfied, holds a negative count, a count its remaining bytes cannot
// hold, an index outside its lists, a token too long for the buffer, or more
// polygon corners over all frames than a file of its length may build.
bool XdoReadText(XdoTextModel& model, const char* fileName);
// Frees every list of the model.
void XdoTextModelEmpty(XdoTextModel& model);
