/*
 * Generates basic solids and flat markings as triangle meshes, with Y as the up axis. Each shape
 * function computes corner points, feeds triangles or quads to a local MeshBuilder and returns
 * what Take gives. Round shapes get their corners from onCircle and close their ends with disc,
 * while Wheel places finished cylinders instead. Corner order decides which side is visible, so it
 * is fixed by hand in most shapes; Loft and the flat faces of Arrow test the direction and swap
 * corners where needed. Origins differ from shape to shape, and callers must allow for that when
 * placing them.
 */
#include "engine/geometry/shapes.h"

#include "engine/geometry/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

namespace engine::shapes {
namespace {
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Angle 0 lies on +Z and a quarter turn on +X. Winding throughout the round shapes depends on this
// direction: the cross product of a point and the next one round points to +Y.
glm::vec3 onCircle(float radius, float angle, float y) {
    return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

// A disc at height y on the XZ plane, facing up or down.
void disc(MeshBuilder& b, float radius, float y, int segments, bool facingUp, glm::vec4 color) {
    const glm::vec3 centre{0, y, 0};
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 p0 = onCircle(radius, kTau * float(i) / float(segments), y);
        const glm::vec3 p1 = onCircle(radius, kTau * float(i + 1) / float(segments), y);
        // onCircle turns clockwise seen from above as the angle grows.
        if (facingUp)
            b.Triangle(centre, p0, p1, color);
        else
            b.Triangle(centre, p1, p0, color);
    }
}
} // namespace

// Centred on the origin, so a caller that wants it standing on the ground must raise it by half
// its height.
MeshData Box(glm::vec3 size, glm::vec4 color) {
    const glm::vec3 h = size * 0.5f;
    MeshBuilder b;
    // Each face spans u and v with cross(u, v) pointing out of the box.
    auto face = [&](glm::vec3 normal, glm::vec3 u, glm::vec3 v) {
        // Multiplying by the half size picks out one axis for each vector. For size {2, 4, 6} the
        // +X face gets c = (1, 0, 0), du = (0, 2, 0) and dv = (0, 0, 3). Texture coordinates run
        // from 0 to 1 on each face whatever its size.
        const glm::vec3 c = normal * h, du = u * h, dv = v * h;
        b.Quad(c - du - dv, c + du - dv, c + du + dv, c - du + dv, {0, 0}, {1, 0}, {1, 1}, {0, 1}, color);
    };
    face({0, 0, 1}, {1, 0, 0}, {0, 1, 0});
    face({0, 0, -1}, {-1, 0, 0}, {0, 1, 0});
    face({1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    face({-1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    face({0, 1, 0}, {0, 0, 1}, {1, 0, 0});
    face({0, -1, 0}, {1, 0, 0}, {0, 0, 1});
    return b.Take();
}

MeshData Cylinder(float radius, float height, int segments, glm::vec4 color) {
    // Fewer than three sides would enclose no volume, and zero would divide by zero in the angles
    // below.
    segments = std::max(segments, 3);
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    MeshBuilder b;
    for (int i = 0; i < segments; ++i) {
        const float a0 = kTau * float(i) / float(segments), a1 = kTau * float(i + 1) / float(segments);
        // Going round the bottom edge first and then up makes the side face away from the axis;
        // the reverse order would show the inside.
        b.Quad(onCircle(radius, a0, y0), onCircle(radius, a1, y0), onCircle(radius, a1, y1),
               onCircle(radius, a0, y1), color);
    }
    disc(b, radius, y1, segments, true, color);
    disc(b, radius, y0, segments, false, color);
    return b.Take();
}

// The base lies at y = 0 and the tip at `height`, unlike Cylinder, which is centred on the origin.
MeshData Cone(float radius, float height, int segments, glm::vec4 color) {
    segments = std::max(segments, 3);
    MeshBuilder b;
    const glm::vec3 tip{0, height, 0};
    for (int i = 0; i < segments; ++i) {
        const float a0 = kTau * float(i) / float(segments), a1 = kTau * float(i + 1) / float(segments);
        b.Triangle(onCircle(radius, a0, 0), onCircle(radius, a1, 0), tip, color);
    }
    disc(b, radius, 0, segments, false, color);
    return b.Take();
}

MeshData Sphere(float radius, int segments, int bands, glm::vec4 color) {
    segments = std::max(segments, 3);
    // The top and bottom rows are handled separately, so there must be at least two.
    bands = std::max(bands, 2);
    MeshBuilder b;
    auto point = [&](int i, int j) {
        const float polar = std::numbers::pi_v<float> * float(j) / float(bands); // 0 at the top
        return onCircle(radius * std::sin(polar), kTau * float(i) / float(segments),
                        radius * std::cos(polar));
    };
    for (int j = 0; j < bands; ++j)
        for (int i = 0; i < segments; ++i) {
            const glm::vec3 a = point(i, j), bb = point(i + 1, j), c = point(i + 1, j + 1),
                            d = point(i, j + 1);
            // At the poles one edge of the quad shrinks to a point, so a single triangle replaces
            // it. This gives 2 * segments * (bands - 1) triangles, for example 36 for 6 segments
            // and 4 bands.
            if (j == 0)
                b.Triangle(a, d, c, color);
            else if (j == bands - 1)
                b.Triangle(a, c, bb, color);
            else
                b.Quad(a, d, c, bb, color);
        }
    return b.Take();
}

MeshData Wheel(float radius, float width, int segments, glm::vec4 tyre, glm::vec4 hub) {
    // A cylinder on Y turned onto X, plus hub caps standing slightly proud of the tyre's sides.
    const glm::mat4 onX = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1));
    MeshBuilder b;
    b.Append(Cylinder(radius, width, segments, tyre), onX);
    const float capWidth = width * 0.08f;
    for (float side : {1.0f, -1.0f}) {
        // Each cap starts flush with the tyre's side and extends outwards by its full thickness.
        // For width 0.25 the cap is 0.02 thick, centred at 0.135 and spanning 0.125 to 0.145, so
        // the whole wheel is 1.16 times `width` across.
        const glm::mat4 at = glm::translate(glm::mat4(1.0f), {side * (width + capWidth) * 0.5f, 0, 0}) * onX;
        // Hubs are smaller and get half the sides, but at least six: 16 segments give 8, and 10
        // give 6.
        b.Append(Cylinder(radius * 0.55f, capWidth, std::max(segments / 2, 6), hub), at);
    }
    return b.Take();
}

MeshData Plane(float width, float depth, glm::vec4 color, glm::vec2 tiles) {
    const float hx = width * 0.5f, hz = depth * 0.5f;
    MeshBuilder b;
    // This corner order faces up. Texture u runs across X up to tiles.x and v along Z up to
    // tiles.y, so values above 1 repeat the image if the texture is set to wrap.
    b.Quad({-hx, 0, -hz}, {-hx, 0, hz}, {hx, 0, hz}, {hx, 0, -hz}, {0, 0}, {0, tiles.y}, {tiles.x, tiles.y},
           {tiles.x, 0}, color);
    return b.Take();
}

MeshData Ramp(float width, float length, float height, glm::vec4 color) {
    const float hx = width * 0.5f;
    // The low edge lies at z = 0 and the wedge rises towards z = `length`, so it is centred on X
    // but not on Z.
    const glm::vec3 l0{-hx, 0, 0}, r0{hx, 0, 0}, l1{-hx, 0, length}, r1{hx, 0, length};
    const glm::vec3 lt{-hx, height, length}, rt{hx, height, length};
    MeshBuilder b;
    b.Quad(l0, lt, rt, r0, color); // the slope
    b.Quad(l1, r1, rt, lt, color); // the high end
    b.Quad(l0, r0, r1, l1, color); // underside
    b.Triangle(r0, rt, r1, color); // right side
    b.Triangle(l0, l1, lt, color); // left side
    return b.Take();
}

MeshData Arrow(float length, float width, float thickness, glm::vec4 color) {
    // Outline on the XZ plane, counter-clockwise seen from above.
    const float head = std::min(length * 0.45f, width), shaft = width * 0.4f;
    // The tail is at z = 0 and the tip at z = `length`. Both the index table and the side walls
    // below depend on the order of these points.
    const glm::vec2 outline[] = {{-shaft * 0.5f, 0},
                                 {shaft * 0.5f, 0},
                                 {shaft * 0.5f, length - head},
                                 {width * 0.5f, length - head},
                                 {0, length},
                                 {-width * 0.5f, length - head},
                                 {-shaft * 0.5f, length - head}};
    const float y0 = -thickness * 0.5f, y1 = thickness * 0.5f;
    auto at = [](glm::vec2 p, float y) { return glm::vec3(p.x, y, p.y); };
    MeshBuilder b;
    // Top and bottom: the outline cut into the shaft and three triangles of the head, sharing edges.
    auto flat = [&](int i, int j, int k, float y, bool up) {
        const glm::vec3 p = at(outline[i], y), q = at(outline[j], y), r = at(outline[k], y);
        // The sign of the y component tells which way the triangle faces as listed, so the table
        // may give its corners in either direction and still serve both top and bottom.
        if ((glm::cross(q - p, r - p).y > 0) == up)
            b.Triangle(p, q, r, color);
        else
            b.Triangle(p, r, q, color);
    };
    // The first two entries are the shaft. The head is cut at points 2 and 6, where the shaft
    // meets it, so no corner lies in the middle of a neighbour's edge.
    const int pieces[][3] = {{0, 1, 2}, {0, 2, 6}, {6, 2, 4}, {2, 3, 4}, {6, 4, 5}};
    for (const auto& t : pieces) {
        flat(t[0], t[1], t[2], y1, true);
        flat(t[0], t[1], t[2], y0, false);
    }
    const int n = int(std::size(outline));
    for (int i = 0; i < n; ++i) {
        const glm::vec2 p = outline[i], q = outline[(i + 1) % n];
        // No direction test here: the walls face outwards only because the outline runs in one
        // consistent direction.
        b.Quad(at(p, y0), at(p, y1), at(q, y1), at(q, y0), color);
    }
    return b.Take();
}

MeshData Ring(float innerRadius, float outerRadius, int segments, glm::vec4 color, float fill) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    MeshBuilder b;
    // The step count shrinks with `fill`, so facets keep about the same size. With 32 segments and
    // a fill of 0.3, 9.6 rounds up to 10 steps.
    const int steps = std::max(1, int(std::ceil(float(std::max(segments, 3)) * fill)));
    if (fill <= 0.0f) return b.Take();
    for (int i = 0; i < steps; ++i) {
        // These are fractions of the full turn, so u ends at `fill` rather than 1 and the texture
        // does not stretch as the ring fills. The arc starts on +Z and grows towards +X.
        const float t0 = fill * float(i) / float(steps), t1 = fill * float(i + 1) / float(steps);
        const float a0 = kTau * t0, a1 = kTau * t1;
        b.Quad(onCircle(innerRadius, a0, 0), onCircle(outerRadius, a0, 0), onCircle(outerRadius, a1, 0),
               onCircle(innerRadius, a1, 0), {t0, 0}, {t0, 1}, {t1, 1}, {t1, 0}, color);
    }
    return b.Take();
}

MeshData BayMarking(float width, float length, float lineWidth, glm::vec4 color) {
    // Four strips round the bay, corner to corner, seen from above clockwise from the back left.
    const float hx = width * 0.5f, hz = length * 0.5f, w = lineWidth;
    const glm::vec2 outer[] = {{-hx, -hz}, {-hx, hz}, {hx, hz}, {hx, -hz}};
    // The inner outline stays inside out of reach of crossing itself only while `lineWidth` is
    // less than half of the shorter side. Joining it corner to corner with the outer one gives
    // mitred ends that do not overlap.
    const glm::vec2 inner[] = {{-hx + w, -hz + w}, {-hx + w, hz - w}, {hx - w, hz - w}, {hx - w, -hz + w}};
    MeshBuilder b;
    float along = 0;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        // Length is counted in line widths, so a stripe texture keeps its proportions and runs on
        // round the corners. A bay of 2.5 by 5 with 0.1 lines adds 50, 25, 50 and 25. `lineWidth`
        // must not be zero.
        const float edge = glm::length(outer[j] - outer[i]) / w;
        auto at = [](glm::vec2 p) { return glm::vec3(p.x, 0, p.y); };
        b.Quad(at(outer[i]), at(outer[j]), at(inner[j]), at(inner[i]), {along, 0}, {along + edge, 0},
               {along + edge, 1}, {along, 1}, color);
        along += edge;
    }
    return b.Take();
}

namespace {
glm::vec3 centroid(const LoftSection& s) {
    glm::vec2 sum{0.0f};
    for (glm::vec2 p : s.corners)
        sum += p;
    // This is the mean of the corners, not the centre of area. The lower limit of 1 avoids
    // dividing by zero for a section without corners.
    sum /= float(std::max<std::size_t>(s.corners.size(), 1));
    return {sum.x, sum.y, s.z};
}

// Tells whether a section has collapsed to a tip, with all corners within 1e-5 of the first. Loft
// uses it to leave out triangles that would have no area.
bool isPoint(const LoftSection& s) {
    for (glm::vec2 p : s.corners)
        if (glm::length(p - s.corners[0]) > 1e-5f) return false;
    return true;
}

// Adds the triangle facing away from `inside`.
void outward(MeshBuilder& b, glm::vec3 a, glm::vec3 c, glm::vec3 d, glm::vec3 inside, glm::vec4 color) {
    // Compares the triangle's normal with the direction from `inside` to its middle, and swaps two
    // corners if they disagree. With `inside` at the origin, (1,0,0), (1,1,0), (1,0,1) has normal
    // (1,0,0) and a dot product of 1, so it is kept. `inside` must lie behind the face for this to
    // work.
    if (glm::dot(glm::cross(c - a, d - a), (a + c + d) / 3.0f - inside) >= 0)
        b.Triangle(a, c, d, color);
    else
        b.Triangle(a, d, c, color);
}

// Closes an end with a fan round the mean of its corners, which suits outlines whose whole edge
// can be seen from that point.
void cap(MeshBuilder& b, const LoftSection& s, glm::vec3 inside, glm::vec4 color) {
    const glm::vec3 centre = centroid(s);
    const std::size_t n = s.corners.size();
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 p = s.corners[i], q = s.corners[(i + 1) % n];
        outward(b, centre, {p.x, p.y, s.z}, {q.x, q.y, s.z}, inside, color);
    }
}
} // namespace

MeshData Loft(const std::vector<LoftSection>& sections, glm::vec4 color) {
    MeshBuilder b;
    if (sections.size() < 2) return b.Take();
    const std::size_t n = sections[0].corners.size();
    // Corners are paired by index between sections, so the counts must agree. A mismatch or fewer
    // than three corners yields an empty mesh, not a partial one.
    for (const LoftSection& s : sections)
        if (s.corners.size() != n || n < 3) return b.Take();
    for (std::size_t k = 0; k + 1 < sections.size(); ++k) {
        const LoftSection &s0 = sections[k], &s1 = sections[k + 1];
        // The reference point is taken afresh for each pair of neighbours, so it stays within the
        // local stretch when the sections drift sideways.
        const glm::vec3 inside = (centroid(s0) + centroid(s1)) * 0.5f;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            // The four corners are split along a to c. If the first section is a tip, a and bb
            // coincide and only the second triangle is added; if the second is a tip, only the
            // first is.
            const glm::vec3 a{s0.corners[i], s0.z}, bb{s0.corners[j], s0.z};
            const glm::vec3 c{s1.corners[j], s1.z}, d{s1.corners[i], s1.z};
            if (!isPoint(s0)) outward(b, a, bb, c, inside, color);
            if (!isPoint(s1)) outward(b, a, c, d, inside, color);
        }
    }
    // The caps need a point between the two ends, so that the front and back faces turn away from
    // each other.
    const glm::vec3 middle = (centroid(sections.front()) + centroid(sections.back())) * 0.5f;
    if (!isPoint(sections.front())) cap(b, sections.front(), middle, color);
    if (!isPoint(sections.back())) cap(b, sections.back(), middle, color);
    return b.Take();
}

// Builds an open half sphere with its rim at y = 0 and no floor, visible from within.
MeshData Dome(float radius, int segments, int bands, glm::vec4 color) {
    segments = std::max(segments, 3);
    bands = std::max(bands, 1);
    MeshBuilder b;
    auto point = [&](int i, int j) {
        const float elevation = 0.5f * std::numbers::pi_v<float> * float(j) / float(bands);
        return onCircle(radius * std::cos(elevation), kTau * float(i) / float(segments),
                        radius * std::sin(elevation));
    };
    // The last column uses u = 1 instead of returning to 0, so the texture does not run backwards
    // across the closing segment. v goes from 0 at the rim to 1 at the top.
    auto uv = [&](int i, int j) { return glm::vec2(float(i) / float(segments), float(j) / float(bands)); };
    for (int j = 0; j < bands; ++j)
        for (int i = 0; i < segments; ++i) {
            // Wound to face the centre.
            if (j == bands - 1)
                b.Triangle(point(i, j), point(i, j + 1), point(i + 1, j), uv(i, j), uv(i, j + 1),
                           uv(i + 1, j), color);
            else
                b.Quad(point(i, j), point(i, j + 1), point(i + 1, j + 1), point(i + 1, j), uv(i, j),
                       uv(i, j + 1), uv(i + 1, j + 1), uv(i + 1, j), color);
        }
    return b.Take();
}

} // namespace engine::shapes
