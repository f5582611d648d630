// The geometric tests the collision and picking queries are built from, in
// single precision on plain arrays: vectors are three floats, a polygon is n
// corners of three floats each, one after the other. None keeps state or
// allocates; each returns at the first deciding condition.
#pragma once
#include <cstdint>

// Separating-axis test of the box c + s a + t b + u h (s, t, u in -1..1;
// the half-axis vectors need not be orthogonal or of unit length) against
// the triangle p0, p1, p2. Touching counts as a hit.
bool GeomBoxHitsTriangle(const float c[3], const float a[3], const float b[3], const float h[3], const float p0[3],
                         const float p1[3], const float p2[3]);

// Whether the sphere reaches the polygon: its plane lies strictly closer
// than the radius and either the centre dropped onto the plane lies inside
// the polygon or an edge passes strictly closer than the radius. The plane
// comes from the first three corners (fewer than three: no hit).
bool GeomSphereHitsPolygon(const float* polygon, const float centre[3], int32_t n, float radius);
// The angle-sum test: the angles the edges subtend at the point add up to
// at least 0.99 of a full turn. Edges and inner points of edges are inside;
// a corner is not (its two angles are skipped).
bool GeomPointInPolygon(const float p[3], const float* polygon, int32_t n);
// Whether some edge of the polygon passes strictly closer than radius to the
// centre.
bool GeomEdgeHitsSphere(const float centre[3], const float* polygon, int32_t n, float radius);
// The signed distance of the centre from the plane through point with unit
// normal n, stored in *distance; 1 when it is below radius in size, 2 when
// the centre lies further than radius in front, otherwise 0.
int32_t GeomClassifySphere(const float centre[3], const float n[3], const float point[3], float radius,
                           float* distance);
// Where the line through p0 and p1 meets the plane n.p + d = 0 (n of unit
// length); p0 when the line runs parallel to the plane.
void GeomLinePlanePoint(float out[3], const float n[3], const float p0[3], const float p1[3], float d);
// Whether the segment from p0 to p1 crosses the polygon's plane strictly
// between its ends, inside the polygon.
bool GeomLineHitsPolygon(const float* polygon, const float p0[3], const float p1[3], int32_t n);

// The line parameter t of where the line o + t (q - o) crosses the triangle
// (edges and corners included); 0 when it does not, when it runs parallel to
// the triangle's plane, or when the triangle has no area. Negative t lies
// behind o; a crossing at o itself reads as none.
float GeomRayHitsTriangle(const float p0[3], const float p1[3], const float p2[3], const float o[3],
                          const float q[3]);

// Whether the triangle reaches into the one-sided infinite cone of points X
// with axis . (X - apex) >= |X - apex| * cosine (axis of unit length):
// a corner inside, an edge crossing the cone's surface, or the axis passing
// through the face.
bool GeomConeHitsTriangle(const float axis[3], const float apex[3], float cosine, const float p0[3],
                          const float p1[3], const float p2[3]);

// Whether the squared distance from p to the box |x| <= hx, |y| <= hy,
// |z| <= hz is at most r2.
bool GeomSphereHitsBox(const float p[3], float r2, float hx, float hy, float hz);
