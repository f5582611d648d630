// MeshObject: a mesh part: its animation frames (frame 0 is the rest pose and
// the reference for the topology of every other frame), the working triangle
// list a draw sends, and the palette of its colour words. MeshObjectX, the
// part the scene stores, derives from it.
#pragma once
#include <cstdint>

#include "scene3d/mesh/mesh_frame.h"
#include "values/text/dyn_string.h"
#include "values/arrays/grow_array.h"

struct XdoTextModel;

class MeshObject {
 public:
  GrowArray<MeshFrame> frames{128, 512};
  // A copy of frame 0's triangle list made by triangulation; a draw that
  // interpolates, offsets texture coordinates or runs an effect writes the
  // vertices it sends into it. Empty: not yet triangulated.
  GrowArray<MeshVertex> drawList{128, 512};
  GrowArray<uint32_t> palette{128, 512};  // distinct colour words, markers included
  uint32_t normalsDone = 0;               // 1: the vertices carry final normals
  uint32_t tangentsDone = 0;              // 1: tangents and bitangents are built

  MeshObject() = default;
  MeshObject(const MeshObject& other) { *this = other; }
  // Each array becomes a copy of the source's (frames copied frame by frame)
  // with the source's growth settings; the two flags are copied.
  MeshObject& operator=(const MeshObject& other) = default;
  // Parts are held by value in the scene's tables and never deleted through a
  // pointer to this class, so the destructor stays non-virtual.
  ~MeshObject() { Clear(true); }

  // Turns every frame's source list into its triangle list; a plain part has
  // no rule for that and does nothing.
  virtual void Triangulate() {}

  // Lists each distinct colour word of the source vertices once, in order of
  // first appearance over frame 0, then frame 1 and so on, and gives every
  // source vertex the position of its word. The palette holds at most 256
  // words (the index has 8 bits); a further word takes the entry of the
  // nearest listed colour, never that of a run marker.
  void BuildPalette();

  // Builds normals (when normals is asked for and not yet done) and tangents
  // with bitangents (the same) for every source vertex, from the triangles
  // of its runs, then triangulates again. smooth merges the vertices at one
  // position; otherwise a vertex averages the triangles that use it.
  void BuildNormals(bool normals, bool smooth, bool tangents);

  // Replaces the part with the contents of an object file (a disk path or a
  // memory-file name): a binary file of version 1.02 to 2.0, or a text object
  // file when the file does not begin with the binary magic. False, with the
  // part empty and the failure written to the log, when it is neither or is
  // damaged; false without a log line when the name is empty or the file
  // cannot be opened. The part is not triangulated here.
  bool LoadXdo(const DynString& fileName);
  // Writes the part as a version 2.0 binary object file, through a temporary
  // file beside the target that replaces it only once every byte and the
  // close succeeded. False, with any old file left whole, when the part has
  // no frame, cannot be stored in the format (more than 256 palette entries,
  // frames of different vertex counts), the name is a memory-file name, or a
  // write fails.
  bool SaveXdo(const DynString& fileName) const;
  // Replaces the part with the model's frames, one fan run per polygon, and
  // builds the palette; a model without normals gets smooth normals built.
  // False, with the part empty, when an index lies outside its list or the
  // storage cannot be had.
  bool BuildFromXdoText(const XdoTextModel& model);

  // Empties the part: palette, draw list and the lists of every frame get
  // count 0, the frame count becomes 0 and both flags 0. With freeStorage the
  // storage of all of them is freed; without, the frames keep their slots and
  // storage for reuse. Growth settings stay.
  void Clear(bool freeStorage);

 protected:
  // Hands the arrays and flags over to other and takes its own in exchange.
  void SwapContents(MeshObject& other);
};

// The word that decides what a source vertex is (a run marker or a corner):
// its palette entry, or its own colour word when its index lies past the
// palette (a part whose palette was not built, or was given up).
inline uint32_t PaletteWordOf(const MeshObject& part, const MeshVertex& vertex) {
  return vertex.paletteIndex < part.palette.count ? part.palette[vertex.paletteIndex] : vertex.colour;
}
