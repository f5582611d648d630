// What a part's draw does for the scene's effects (on while the scene's
// shadowsOn is 1, chosen by its shadowMode): bump mapping lights a normal
// map per pixel through the DOT3 texture combiner, cel shading takes the
// brightness from the part's ramp texture and outlines the part in black,
// and shadow volumes (drawn instead of the part) are in Sorvanti3D.
#pragma once
#include <cstdint>

#include "scene3d/mesh/frame_selection.h"
#include "scene3d/mesh/mesh_object_x.h"

class OpenGLSorvanti;

constexpr uint8_t kEffectBump = 1;
constexpr uint8_t kEffectCel = 2;
constexpr uint8_t kEffectVolumes = 3;

// A point of world space in the space of the part placed by the model matrix
// m: m's inverse times the point (m itself when m cannot be inverted).
void ScenePointInPart(const float m[16], const float point[3], float out[3]);

// Per-vertex words of the first n draw-list entries, for the light in the
// part's space. Bump mapping: the direction to the light in each vertex's
// tangent space (tangent and bitangent of frame b's entry), mapped to 0..1,
// as the vertex colour. Cel shading: the ramp coordinates in words 14
// (brightness, 0.05..0.95) and 15 (the centre of the vertex's palette row).
void SceneBumpWords(MeshObjectX& part, const FramePair& frames, int32_t n, const float light[3]);
void SceneCelWords(MeshObjectX& part, int32_t n, const float light[3]);

// The texture units of an effect draw, with their coordinate arrays over
// the vertices at base (an offset into the bound buffer when null). Bump
// mapping: unit 0 (the normal map) takes the dot product of its texel and
// the vertex colour, unit 1 (the surface) multiplies it. Cel shading: the
// ramp on unit 1, the bound sprite (texture name texture0, 0 for none) on
// unit 0.
void SceneBumpTextures(const MeshVertex* base);
void SceneCelTextures(const MeshObjectX& part, int32_t boundSprite, uint32_t texture0, const MeshVertex* base);
// Switches unit 1's coordinate array off again (it points into the part).
void SceneEffectTexturesDone();

// The outline's width in the part's units: the camera's distance from the
// frame's centre (eye in the part's space), widened by the field of view
// and divided by the square of the model matrix's mean scale; 0 when the
// part is too far or too small to be outlined.
float SceneOutlineWidth(const float m[16], const float eyeInPart[3], const MeshFrame& frame, float tanFov);
