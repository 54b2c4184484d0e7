"""Quaternion maths, the fighter skeleton's bind offsets and a pose solver.

Mirrors the engine's conventions: +Y up, forward +Z, the fighter's own left
+X; Euler angles in degrees applied X, then Y, then Z (q = qz * qy * qx).
The bind offsets are those of the 1.80 m reference skeleton.
"""
import math

BONES = [
    "hips", "spine", "chest", "neck", "head",
    "shoulder_l", "upperarm_l", "forearm_l", "hand_l",
    "shoulder_r", "upperarm_r", "forearm_r", "hand_r",
    "thigh_l", "shin_l", "foot_l",
    "thigh_r", "shin_r", "foot_r",
]
PARENT = dict(zip(BONES, [None, "hips", "spine", "chest", "neck",
                          "chest", "shoulder_l", "upperarm_l", "forearm_l",
                          "chest", "shoulder_r", "upperarm_r", "forearm_r",
                          "hips", "thigh_l", "shin_l",
                          "hips", "thigh_r", "shin_r"]))

OFFSET = {
    "hips": (0, 0.95, 0), "spine": (0, 0.10, 0), "chest": (0, 0.18, 0),
    "neck": (0, 0.27, 0), "head": (0, 0.10, 0),
    "shoulder_l": (0.03, 0.21, 0), "upperarm_l": (0.16, 0.01, 0),
    "forearm_l": (0, -0.33, 0), "hand_l": (0, -0.27, 0),
    "shoulder_r": (-0.03, 0.21, 0), "upperarm_r": (-0.16, 0.01, 0),
    "forearm_r": (0, -0.33, 0), "hand_r": (0, -0.27, 0),
    "thigh_l": (0.10, -0.05, 0), "shin_l": (0, -0.42, 0), "foot_l": (0, -0.40, 0),
    "thigh_r": (-0.10, -0.05, 0), "shin_r": (0, -0.42, 0), "foot_r": (0, -0.40, 0),
}
UPPER_ARM, FOREARM, THIGH, SHIN = 0.33, 0.27, 0.42, 0.40
IDENTITY = (1.0, 0.0, 0.0, 0.0)


# --- vectors -------------------------------------------------------------
def add(a, b): return tuple(x + y for x, y in zip(a, b))
def sub(a, b): return tuple(x - y for x, y in zip(a, b))
def scale(a, s): return tuple(x * s for x in a)
def dot(a, b): return sum(x * y for x, y in zip(a, b))
def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])
def length(a): return math.sqrt(dot(a, a))
def normalize(a):
    n = length(a)
    return scale(a, 1.0 / n) if n > 1e-9 else (0.0, 0.0, 0.0)
def lerp(a, b, t):
    if isinstance(a, (int, float)):
        return a + (b - a) * t
    return tuple(x + (y - x) * t for x, y in zip(a, b))


# --- quaternions (w, x, y, z) ----------------------------------------------
def qmul(a, b):
    aw, ax, ay, az = a
    bw, bx, by, bz = b
    return (aw * bw - ax * bx - ay * by - az * bz,
            aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw)

def qconj(q): return (q[0], -q[1], -q[2], -q[3])

def qrot(q, v):
    r = qmul(qmul(q, (0.0,) + tuple(v)), qconj(q))
    return r[1:]

def qaxis(axis, deg):
    h = math.radians(deg) * 0.5
    s = math.sin(h)
    a = normalize(axis)
    return (math.cos(h), a[0] * s, a[1] * s, a[2] * s)

def qeuler(e):
    qx = qaxis((1, 0, 0), e[0])
    qy = qaxis((0, 1, 0), e[1])
    qz = qaxis((0, 0, 1), e[2])
    return qmul(qz, qmul(qy, qx))

def qmatrix(q):
    """Columns of the rotation matrix."""
    return (qrot(q, (1, 0, 0)), qrot(q, (0, 1, 0)), qrot(q, (0, 0, 1)))

def qto_euler(q):
    cx, cy, cz = qmatrix(q)
    # R = Rz * Ry * Rx: R20 = -sin(y), R21 = cos(y) sin(x), R22 = cos(y) cos(x),
    # R10 = sin(z) cos(y), R00 = cos(z) cos(y). Rows index the component.
    r20 = cx[2]
    r21, r22 = cy[2], cz[2]
    r10, r00 = cx[1], cx[0]
    y = math.asin(max(-1.0, min(1.0, -r20)))
    if abs(r20) < 0.99999:
        x = math.atan2(r21, r22)
        z = math.atan2(r10, r00)
    else:  # gimbal lock: fold the turn into X
        x = math.atan2(-cz[1], cy[1])
        z = 0.0
    return (math.degrees(x), math.degrees(y), math.degrees(z))

def qfrom_basis(xa, ya, za):
    m00, m10, m20 = xa
    m01, m11, m21 = ya
    m02, m12, m22 = za
    tr = m00 + m11 + m22
    if tr > 0:
        s = math.sqrt(tr + 1.0) * 2
        q = (0.25 * s, (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s)
    elif m00 > m11 and m00 > m22:
        s = math.sqrt(1.0 + m00 - m11 - m22) * 2
        q = ((m21 - m12) / s, 0.25 * s, (m01 + m10) / s, (m02 + m20) / s)
    elif m11 > m22:
        s = math.sqrt(1.0 + m11 - m00 - m22) * 2
        q = ((m02 - m20) / s, (m01 + m10) / s, 0.25 * s, (m12 + m21) / s)
    else:
        s = math.sqrt(1.0 + m22 - m00 - m11) * 2
        q = ((m10 - m01) / s, (m02 + m20) / s, (m12 + m21) / s, 0.25 * s)
    n = math.sqrt(sum(c * c for c in q))
    return tuple(c / n for c in q)


# --- forward kinematics -----------------------------------------------------
class Frames:
    """World (model-space) rotation and joint position of the bones solved so far."""

    def __init__(self, hips_pos):
        self.rot = {}
        self.pos = {}
        self.hips_pos = hips_pos

    def place(self, bone, local):
        p = PARENT[bone]
        if p is None:
            self.rot[bone] = local
            self.pos[bone] = self.hips_pos
        else:
            self.rot[bone] = qmul(self.rot[p], local)
            self.pos[bone] = add(self.pos[p], qrot(self.rot[p], OFFSET[bone]))

    def joint_of(self, bone):
        """Where the joint of a bone lands given its parent (before placing it)."""
        p = PARENT[bone]
        return add(self.pos[p], qrot(self.rot[p], OFFSET[bone]))

    def to_model(self, bone, v):
        return add(self.pos[bone], qrot(self.rot[bone], v))


def two_bone(root, target, a, b, pole):
    """Directions of the two segments reaching from root toward target, bending toward pole."""
    d_vec = sub(target, root)
    d = length(d_vec)
    u = normalize(d_vec) if d > 1e-6 else (0, 0, 1)
    d = max(abs(a - b) + 1e-3, min(a + b - 1e-4, d))
    p = sub(pole, scale(u, dot(pole, u)))
    if length(p) < 1e-6:
        p = (0, 1, 0) if abs(u[1]) < 0.9 else (0, 0, 1)
        p = sub(p, scale(u, dot(p, u)))
    p = normalize(p)
    cos_a = max(-1.0, min(1.0, (a * a + d * d - b * b) / (2 * a * d)))
    sin_a = math.sqrt(1 - cos_a * cos_a)
    elbow = add(root, scale(add(scale(u, cos_a), scale(p, sin_a)), a))
    wrist = add(root, scale(u, d))
    e1 = normalize(sub(elbow, root))
    e2 = normalize(sub(wrist, elbow))
    bend = math.degrees(math.acos(max(-1.0, min(1.0, dot(e1, e2)))))
    return e1, e2, p, bend


def limb_frame(e1, toward_z):
    """Rotation whose -Y is e1 and whose +Z leans toward toward_z."""
    y = scale(e1, -1)
    z = normalize(sub(toward_z, scale(y, dot(toward_z, y))))
    x = cross(y, z)
    return qfrom_basis(x, y, z)
