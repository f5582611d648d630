// Sorvanti3D: the one 3D scene of the program. It holds the object table of
// 4096 records, the view frustum, the shader slots, the vertex under
// construction, the transform stack, the projection and view matrices, the
// camera, the light and shadow state and a pointer to the renderer, through
// whose sprite textures, GL state cache and drawing it draws. Engine start-up
// makes it right after the renderer; the two point to each other.
//
// Matrices are 16 floats in column-major order (element m[c * 4 + r] is row r
// of column c), as glLoadMatrixf takes them; products are taken on the right.
#pragma once
#include <cstdint>

#include "scene3d/mesh/mesh_vertex.h"
#include "scene3d/scene_object.h"
#include "values/text/dyn_string.h"
#include "values/arrays/grow_array.h"

class OpenGLSorvanti;

constexpr int32_t kSceneObjectCount = 4096;
constexpr int32_t kShaderSlotCount = 255;
constexpr int32_t kStackLevels = 16;
constexpr int32_t kLevelItems = 16;  // rotations, and user matrices, per level

// A point (x, y, z) lies on the inner side when a*x + b*y + c*z + d >= 0.
struct FrustumPlane {
  float a = 0, b = 0, c = 0, d = 0;
};
// The planes' order in the scene.
enum FrustumSide : int32_t { kPlaneRight, kPlaneLeft, kPlaneBottom, kPlaneTop, kPlaneFar, kPlaneNear };

// One GL program of vertex and fragment shader objects; 0 = none.
struct ShaderSlot {
  uint32_t program = 0;
  uint32_t vertexShader = 0;
  uint32_t fragmentShader = 0;
};

// One level of the transform stack: the items added since the level was
// restarted and the model matrix they combine into, lazily.
struct MatrixStackLevel {
  int32_t matrixCount = 0;    // user matrices in use
  int32_t rotationCount = 0;  // rotations in use
  float rotations[kLevelItems][4] = {};  // angle in degrees, axis x, y, z; in the order added
  float scale[3] = {};
  float translation[3] = {};
  float matrices[kLevelItems][16] = {};
  float combined[16] = {};
  uint32_t combinedValid = 0;  // 1: combined includes the items; 0: they are still to be multiplied in
};

// Hears a shader failure in words, one text at a time.
using ShaderReport = void (*)(const char* text);

class Sorvanti3D {
 public:
  // The renderer's scene pointer is set to this scene.
  explicit Sorvanti3D(OpenGLSorvanti* renderer);
  // Frees every object (last to first) and empties every shader slot. It may
  // run after the GL context is gone, and never uses the renderer.
  virtual ~Sorvanti3D();
  Sorvanti3D(const Sorvanti3D&) = delete;
  Sorvanti3D& operator=(const Sorvanti3D&) = delete;

  // The 3D frame, camera and projection.
  void Begin(float nearZ, float farZ, float fov);
  static void LookAt(float eyeX, float eyeY, float eyeZ, float targetX, float targetY, float targetZ, float upX,
                     float upY, float upZ, float out[16]);
  void SetCameraUp(float x, float y, float z);
  void SetCamera(float eyeX, float eyeY, float eyeZ, float targetX, float targetY, float targetZ);
  void ComputeFrustum();
  bool SphereInFrustum(float x, float y, float z, float radius) const;
  void SetDepthTest(bool on);
  void SetCullMode(int32_t mode);
  void ClearDepth();

  // The transform stack. CombineLevel brings the current level's combined
  // matrix up to date; ResetStack leaves level 0 with the identity;
  // RestartLevel starts the current level again from its parent's matrix;
  // PushLevel opens a child level (nothing at the last level); PopLevel
  // returns to the parent, or resets the stack at level 0.
  void CombineLevel();
  void ApplyModelMatrix();
  void ResetStack();
  void RestartLevel();
  void PushLevel();
  void PopLevel();

  // The stencil shadow pass.
  void SetShadowPass(uint8_t on);

  // Lights and fog. Colours are 0x00BBGGRR. SetLight with id 0 or more sets
  // GL light id & 7 by its cut-off angle: 0 off, 180 directional (shining
  // along d), above 90 a point light at p, else a spot light at p shining
  // along d. A negative id carries the shadow settings instead: the colour
  // shadowed pixels are darkened with and the shadow light at p, on when
  // |cutoff| is at least 0.00001; -1 bump mapping, -3 stencil shadow volumes
  // (starting or ending the shadow pass at once), any other cel shading.
  // debugDraw shows a light as a dot, and a spot light's direction as a line.
  void SetLight(int32_t id, uint32_t colour, float px, float py, float pz, float dx, float dy, float dz,
                float cutoff, int32_t debugDraw);
  // A directional light from the camera's position towards the origin.
  void SetLightAtCamera(int32_t id, uint32_t colour);
  // colour -1 switches fog off. Exponential fog has density a; linear fog
  // runs from a to b, or from the frame's near to far when both are 0.
  void SetFog(int32_t colour, int32_t exponential, float a, float b);

  // Immediate drawing into the 3D frame; points and vectors are three
  // floats, colours 0x00BBGGRR. Each leaves the colour (1, 1, 1, the
  // renderer's global alpha) and lighting as it found it.
  void DrawAxes(float x, float y, float z);
  void DrawDot(const float p[3], uint32_t colour, float size);
  void DrawLine(const float a[3], const float b[3], uint32_t colour, float width);
  // The icosahedron's faces split once: 80 line loops on the sphere.
  void DrawWireSphere(const float centre[3], float radius, uint32_t colour, int16_t width);
  // The 12 edges of the box with corners centre +- a +- b +- d (half extents).
  void DrawBox(const float centre[3], const float a[3], const float b[3], const float d[3], uint32_t colour,
               int16_t width);

  // Shader slots. LoadShader empties the slot, then reads the vertex and
  // the fragment source (either may be empty: no such stage) from files or
  // memory files, compiles them and links the slot's program; false, told
  // in words to report (may be null), when a named stage cannot be read,
  // a stage does not compile or the program does not link, and without
  // shader support. A slot whose load failed keeps the objects made so far.
  bool LoadShader(uint32_t slot, const DynString& vertexName, const DynString& fragmentName, ShaderReport report);
  // Whether a shader object compiled (a program linked: compiled false); on
  // failure its info log goes to report.
  bool CheckShaderObject(uint32_t object, bool compiled, ShaderReport report);
  // Slot 0..254 becomes current (an empty one draws fixed-function); any
  // other value deselects.
  void UseShader(int32_t slot);
  void DeleteShaderSlot(uint32_t slot);
  // Set a uniform or a constant vertex attribute of the current program by
  // name; report (may be null) hears about a name the program does not have.
  void SetShaderUniformInt(const char* name, int32_t value, ShaderReport report);
  void SetShaderUniformFloat(const char* name, float value, ShaderReport report);
  void SetShaderAttribFloat(const char* name, float value, ShaderReport report);

  // Building an object vertex by vertex: BeginObject, then any mix of
  // SetBuildFrame, SetVertexNormal, AddVertex and AddMarker, then EndObject.
  // kind: 0 list, 2 fan, any other value strip. Every operation but
  // BeginObject does nothing while no object is being built.
  void BeginObject(int32_t id, int32_t kind);
  void SetBuildFrame(int32_t n);
  void SetVertexNormal(float nx, float ny, float nz);
  void AddVertex(float x, float y, float z, float u, float v, uint32_t colour);
  void AddMarker(int32_t kind);
  void EndObject();

  // Object files. LoadObject frees object id, then reads it from a disk path
  // or memory-file name: an object set description (a file beginning
  // ";XOS"), else one object file, binary or text, as its single part, which
  // is then triangulated and bounded. False when the name is empty, the file
  // cannot be read as an object or its frame 0 is empty (the object stays
  // free); an object set always loads. SaveObject writes part 0 of object id
  // as a binary object file and gives the writer's result; false for an
  // object without parts.
  bool LoadObject(const DynString& name, int32_t id);
  bool SaveObject(const DynString& name, int32_t id);

  // Drawing objects. DrawObject draws object id's parts (part 0 alone with
  // the textures bound now, unless the object brings its own textures, which
  // each part then binds); DrawPart draws one part at an animation position
  // between frames from and to (see SceneSelectFrames), culled against the
  // frustum, under the current level of the transform stack. A texture table
  // gives the GL names of the sprite ids bound; without one they are the
  // renderer's sprites.
  void DrawObject(int32_t id, int32_t from, int32_t to, float position, bool loop);
  void DrawPart(MeshObjectX& part, int32_t from, int32_t to, float position, bool loop,
                const GrowArray<uint32_t>* table);

  // Collision and picking against object id (error 7 outside 0..4095) at
  // one animation frame, placed by the current level of the transform
  // stack; a frame the object lacks (a negative one included) gives no hit.
  // The sphere and the box stop at the first part and triangle that hits;
  // the ray tests every part and gives the signed distance of the nearest
  // crossing in front, else of the nearest behind, else 0; the cone gives
  // 1.0 for a hit, else 0.0. The sphere, box and ray record the triangle
  // found (GetHitFace). Box vectors are half axes: the box is c + s a + t b
  // + u h with s, t, u in -1..1.
  bool SphereHitsObject(int32_t id, int32_t frame, float radius, float x, float y, float z);
  bool SphereHitsPart(const MeshObjectX& part, int32_t frame, float radius, float x, float y, float z);
  bool BoxHitsObject(int32_t id, int32_t frame, const float c[3], const float a[3], const float b[3],
                     const float h[3]);
  bool BoxHitsPart(const MeshObjectX& part, int32_t frame, const float c[3], const float a[3], const float b[3],
                   const float h[3]);
  float RayHitsObject(int32_t id, int32_t frame, float ox, float oy, float oz, float dx, float dy, float dz);
  float RayHitsPart(const MeshObjectX& part, int32_t frame, float ox, float oy, float oz, float dx, float dy,
                    float dz);
  float ConeHitsObject(int32_t id, int32_t frame, float ox, float oy, float oz, float dx, float dy, float dz,
                       float angle);
  float ConeHitsPart(const MeshObjectX& part, int32_t frame, float ox, float oy, float oz, float dx, float dy,
                     float dz, float angle);
  // Whether the sphere reaches the box |x| <= hx, |y| <= hy, |z| <= hz
  // around the current transform's origin.
  bool SphereHitsBox(float x, float y, float z, float r, float hx, float hy, float hz);
  // The triangle the last sphere, box or ray query found, as a face index of
  // the part that set it (0 when none was found).
  int32_t GetHitFace() const;

  // Stencil shadow volumes. BuildShadowEdges finds, once per part, the
  // triangle that shares each edge of frame 0's triangle list (corners
  // closer than 1e-5 on every axis count as one). MarkSilhouette flags, for
  // the light in the part's own space, the triangles facing away from it
  // and the edges that bound the volume. DrawShadowVolume draws the volume
  // of the marked list into the stencil buffer, with the caps when asked.
  static void BuildShadowEdges(MeshObjectX& part);
  static void MarkSilhouette(MeshObjectX& part, const GrowArray<MeshVertex>& vertices, const float light[3]);
  void DrawShadowVolume(MeshObjectX& part, const GrowArray<MeshVertex>& vertices, const float light[3], bool caps);

  // Cel shading: MakeShadeTexture gives the part its ramp texture unless it
  // has one (bgra: the renderer reads pixels back as BGRA, and the texture
  // is then stored with 8 bits per channel); SetShadeTable replaces the
  // brightness steps (fewer than 1: one step of 255) and drops every part's
  // ramp, so that each is made again with the new steps.
  void MakeShadeTexture(MeshObjectX& part, bool bgra);
  void SetShadeTable(const uint8_t* steps, int32_t n);

  // Cel shading's outline, after the part was drawn from its draw list (n
  // entries, frame the frame it was drawn from): the list pushed out along
  // its normals, drawn black with the other faces culled. Nothing when the
  // part is too small or too far for one; lighting is left as it was.
  void DrawOutline(MeshObjectX& part, const MeshFrame& frame, int32_t n, const GrowArray<uint32_t>* table);

  // Added to every texture coordinate of the parts drawn after it.
  void SetTextureOffset(float u, float v) {
    texOffsetU = u;
    texOffsetV = v;
  }

  // Mesh parts of the object table.
  static void ComputeBounds(MeshObjectX& part);
  static void ScaleMesh(MeshObjectX& part, float sx, float sy, float sz);
  void TruncateObject(int32_t id);

  GrowArray<SceneObject> objects{128, 512};  // index = object id
  int32_t buildFrame = 0;
  FrustumPlane planes[6];  // right, left, bottom, top, far, near
  ShaderSlot shaders[kShaderSlotCount];
  int32_t currentShader = -1;  // -1: fixed-function drawing
  MeshVertex buildVertex;
  uint8_t shadowPass = 0;
  int8_t cullMode = 0;  // -1 counter-clockwise front faces, 0 none, 1 clockwise front faces
  MatrixStackLevel levels[kStackLevels];
  int32_t level = 0;
  float projection[16] = {};
  float view[16] = {};
  float texOffsetU = 0, texOffsetV = 0;
  uint8_t lightBits = 0;  // bit n set while GL light n is on
  uint8_t sphereMapping = 0;
  OpenGLSorvanti* renderer = nullptr;  // not owned
  uint8_t shadowsOn = 0;
  uint8_t shadowMode = 0;  // 1 bump mapping, 2 cel shading, 3 stencil shadow volumes
  float shadowLight[3] = {};
  uint32_t shadowColour = 0;
  float up[3] = {};
  float eye[3] = {};
  float target[3] = {};
  float tanFov = 0;  // tangent of the widened field of view
  float near = 0, far = 0;  // clipping distances of the last 3D frame start
  int32_t normalMode = 2;  // normals of built objects: 0 as given, 1 flat, 2 smooth
};

// The scene's record of an object id; null for an id outside 0..4095.
SceneObject* SceneObjectAt(Sorvanti3D& scene, int32_t id);
