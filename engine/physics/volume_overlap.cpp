#include "engine/physics/volume_overlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

namespace gl {

namespace {

// How near two centres (or spines) must come for round volumes of radii summing to r to
// overlap rather than touch.
btScalar Reach(btScalar r) { return std::max(r - kTouching, btScalar(0)); }

// A capsule as its spine (a segment) and its radius, in world space.
struct Spine {
  btVector3 p, q;
  btScalar radius;
};

Spine SpineOf(const btCapsuleShape& c, const btTransform& t) {
  btVector3 half(0, 0, 0);
  half[c.getUpAxis()] = c.getHalfHeight();
  return {t * -half, t * half, c.getRadius()};
}

btVector3 ClosestOnSegment(const btVector3& p, const btVector3& q, const btVector3& x) {
  const btVector3 d = q - p;
  const btScalar len2 = d.length2();
  if (len2 <= SIMD_EPSILON) return p;
  const btScalar t = std::clamp((x - p).dot(d) / len2, btScalar(0), btScalar(1));
  return p + d * t;
}

// The squared distance between segments p1q1 and p2q2.
btScalar SegmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
  const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
  btScalar s = 0, t = 0;
  if (a <= SIMD_EPSILON && e <= SIMD_EPSILON) return r.length2();
  if (a <= SIMD_EPSILON) {
    t = std::clamp(f / e, btScalar(0), btScalar(1));
  } else {
    const btScalar c = d1.dot(r);
    if (e <= SIMD_EPSILON) {
      s = std::clamp(-c / a, btScalar(0), btScalar(1));
    } else {
      const btScalar b = d1.dot(d2), denom = a * e - b * b;
      s = denom > SIMD_EPSILON ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, btScalar(0), btScalar(1));
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

// The point of a box nearest to x (x itself when inside).
btVector3 ClosestInBox(const btVector3& half, const btTransform& t, const btVector3& x) {
  const btVector3 local = t.invXform(x);
  const btVector3 clamped(std::clamp(local.x(), -half.x(), half.x()), std::clamp(local.y(), -half.y(), half.y()),
                          std::clamp(local.z(), -half.z(), half.z()));
  return t * clamped;
}

bool Inside(const btVector3& half, const btTransform& t, const btVector3& x) {
  const btVector3 local = t.invXform(x);
  return std::fabs(local.x()) < half.x() && std::fabs(local.y()) < half.y() && std::fabs(local.z()) < half.z();
}

bool Unturned(const btMatrix3x3& m) {
  return m[0][0] == 1 && m[1][1] == 1 && m[2][2] == 1 && m[0][1] == 0 && m[0][2] == 0 && m[1][0] == 0 &&
         m[1][2] == 0 && m[2][0] == 0 && m[2][1] == 0;
}

// Separating axes of two oriented boxes; a gap of zero separates.
bool BoxesOverlap(const btVector3& ha, const btTransform& ta, const btVector3& hb, const btTransform& tb) {
  // Two boxes square to the world (most of a track's): the tests below come down to the
  // three offsets against the summed half-sizes, worked out as they would work them out.
  if (Unturned(ta.getBasis()) && Unturned(tb.getBasis())) {
    const btVector3 d = tb.getOrigin() - ta.getOrigin();
    const btScalar x = std::fabs(d.x()), y = std::fabs(d.y()), z = std::fabs(d.z());
    if ((x < ha.x() && y < ha.y() && z < ha.z()) || (x < hb.x() && y < hb.y() && z < hb.z())) return true;
    return x < ha.x() + hb.x() - kTouching && y < ha.y() + hb.y() - kTouching && z < ha.z() + hb.z() - kTouching;
  }
  // Most pairs asked about overlap, and for those all fifteen axes must be tried; a centre
  // inside the other box answers sooner.
  if (Inside(ha, ta, tb.getOrigin()) || Inside(hb, tb, ta.getOrigin())) return true;
  const btMatrix3x3& A = ta.getBasis();
  const btMatrix3x3& B = tb.getBasis();
  const btVector3 d = tb.getOrigin() - ta.getOrigin();
  btScalar R[3][3], AbsR[3][3];
  const btVector3 t(A.getColumn(0).dot(d), A.getColumn(1).dot(d), A.getColumn(2).dot(d));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = A.getColumn(i).dot(B.getColumn(j));
      AbsR[i][j] = std::fabs(R[i][j]);
    }
  for (int i = 0; i < 3; ++i) {
    const btScalar rb = hb[0] * AbsR[i][0] + hb[1] * AbsR[i][1] + hb[2] * AbsR[i][2];
    if (std::fabs(t[i]) >= ha[i] + rb - kTouching) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const btScalar ra = ha[0] * AbsR[0][j] + ha[1] * AbsR[1][j] + ha[2] * AbsR[2][j];
    if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) >= ra + hb[j] - kTouching) return false;
  }
  // Edge by edge; nearly parallel edges get a little slack, since their cross product is
  // close to nothing and the face tests above already decide them.
  constexpr btScalar slack = btScalar(1e-6);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar ra = ha[i1] * (AbsR[i2][j] + slack) + ha[i2] * (AbsR[i1][j] + slack);
      const btScalar rb = hb[j1] * (AbsR[i][j2] + slack) + hb[j2] * (AbsR[i][j1] + slack);
      if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
    }
  return true;
}

bool ByGjk(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
  // GJK on the shapes' cores, then their margins (spheres and capsules are all margin).
  btGjkEpaSolver2::sResults result;
  if (btGjkEpaSolver2::Distance(&a, ta, &b, tb, tb.getOrigin() - ta.getOrigin(), result))
    return result.distance < a.getMargin() + b.getMargin() - kTouching;
  return result.status == btGjkEpaSolver2::sResults::Penetrating;
}

}  // namespace

bool VolumesOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
  const int ka = a.getShapeType();
  const int kb = b.getShapeType();
  if (kb < ka) return VolumesOverlap(b, tb, a, ta);  // one order per pair of kinds below
  if (ka == BOX_SHAPE_PROXYTYPE && kb == BOX_SHAPE_PROXYTYPE)
    return BoxesOverlap(static_cast<const btBoxShape&>(a).getHalfExtentsWithMargin(), ta,
                        static_cast<const btBoxShape&>(b).getHalfExtentsWithMargin(), tb);
  if (ka == BOX_SHAPE_PROXYTYPE && kb == SPHERE_SHAPE_PROXYTYPE) {
    const btScalar r = Reach(static_cast<const btSphereShape&>(b).getRadius());
    const btVector3 near = ClosestInBox(static_cast<const btBoxShape&>(a).getHalfExtentsWithMargin(), ta, tb.getOrigin());
    return (near - tb.getOrigin()).length2() < r * r;
  }
  if (ka == SPHERE_SHAPE_PROXYTYPE && kb == SPHERE_SHAPE_PROXYTYPE) {
    const btScalar r = Reach(static_cast<const btSphereShape&>(a).getRadius() + static_cast<const btSphereShape&>(b).getRadius());
    return (tb.getOrigin() - ta.getOrigin()).length2() < r * r;
  }
  if (ka == SPHERE_SHAPE_PROXYTYPE && kb == CAPSULE_SHAPE_PROXYTYPE) {
    const Spine s = SpineOf(static_cast<const btCapsuleShape&>(b), tb);
    const btScalar r = Reach(static_cast<const btSphereShape&>(a).getRadius() + s.radius);
    return (ClosestOnSegment(s.p, s.q, ta.getOrigin()) - ta.getOrigin()).length2() < r * r;
  }
  if (ka == CAPSULE_SHAPE_PROXYTYPE && kb == CAPSULE_SHAPE_PROXYTYPE) {
    const Spine s = SpineOf(static_cast<const btCapsuleShape&>(a), ta);
    const Spine u = SpineOf(static_cast<const btCapsuleShape&>(b), tb);
    const btScalar r = Reach(s.radius + u.radius);
    return SegmentDistance2(s.p, s.q, u.p, u.q) < r * r;
  }
  return ByGjk(a, ta, b, tb);
}

}  // namespace gl
