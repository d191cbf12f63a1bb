/*
 * Judges how much of the picture a mesh takes up and how far the scene turns between two times.
 * Both answers start from the same rotation, built from the rates multiplied by a time value.
 * ViewJudge derives its projection scales once, in the constructor; Judge then rotates and
 * projects the vertices and compares their bounds with the -1..1 view square. Check CanJudge
 * first: without a valid projection both scales stay 0 and the bounds mean nothing.
 */
#include "tools/preset_lint/lint_view.h"

#include <algorithm>
#include <cmath>

#include "presets/scene_params.h"

namespace {

// The frame's camera: the eye at (0, 0, -0.8) looking at the origin, and the
// near plane of its projection.
constexpr double kEyeDistance = 0.8;
constexpr double kNearPlane = 0.05;
constexpr float kDegreesToRadians = 0.017453292f;

// D3DXMatrixRotationYawPitchRoll for row vectors: roll about z, then pitch
// about x, then yaw about y.
struct Rotation {
    double m[3][3];

    Rotation(double yaw, double pitch, double roll)
    {
        const double cy = std::cos(yaw), sy = std::sin(yaw);
        const double cp = std::cos(pitch), sp = std::sin(pitch);
        const double cr = std::cos(roll), sr = std::sin(roll);
        const double rows[3][3] = {
            {cr * cy + sr * sp * sy, sr * cp, sr * sp * cy - cr * sy},
            {cr * sp * sy - sr * cy, cr * cp, sr * sy + cr * sp * cy},
            {cp * sy, -sp, cp * cy},
        };
        std::copy(&rows[0][0], &rows[0][0] + 9, &m[0][0]);
    }

    void Apply(double& x, double& y, double& z) const
    {
        // All three results are computed before any is stored, because x, y and z are also the
        // inputs.
        const double rx = x * m[0][0] + y * m[1][0] + z * m[2][0];
        const double ry = x * m[0][1] + y * m[1][1] + z * m[2][1];
        const double rz = x * m[0][2] + y * m[1][2] + z * m[2][2];
        x = rx;
        y = ry;
        z = rz;
    }
};

// The frame's world rotation at a time value; the frame rounds each angle
// to a float.
Rotation WorldRotation(const Vec3& rates, float time)
{
    return Rotation(rates.x * time, rates.y * time, rates.z * time);
}

}  // namespace

double TurnDegrees(const Vec3& rates, float from, float to)
{
    const Rotation a = WorldRotation(rates, from);
    const Rotation b = WorldRotation(rates, to);
    // The trace of the relative rotation a^T b is 1 + 2 cos(angle).
    double trace = 0.0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            trace += a.m[i][j] * b.m[i][j];
    // Rounding can push the cosine just past 1, where acos gives NaN. The result lies in 0..180,
    // so a 270 degree turn about one axis reads as 90.
    const double cosine = std::clamp((trace - 1.0) / 2.0, -1.0, 1.0);
    return std::acos(cosine) / kDegreesToRadians;
}

ViewJudge::ViewJudge(const SceneParams& scene) : rotation_(scene.worldRotation)
{
    const float fov = scene.fov * kDegreesToRadians;
    const double aspect = scene.aspectRatio;
    valid_ = std::isfinite(fov) && fov > 0.0f && scene.fov < 180.0f && std::isfinite(aspect) && aspect > 0.0;
    if (valid_) {
        // A 90 degree field of view gives a yScale_ of 1; an aspect ratio of 2 then halves xScale_
        // to 0.5.
        yScale_ = 1.0 / std::tan(fov / 2.0);
        xScale_ = yScale_ / aspect;
    }
}

ViewCoverage ViewJudge::Judge(const Vec3* vertices, int count, float time) const
{
    const Rotation world = WorldRotation(rotation_, time);
    double minX = HUGE_VAL, maxX = -HUGE_VAL, minY = HUGE_VAL, maxY = -HUGE_VAL;
    bool seen = false;
    for (int i = 0; i < count; ++i) {
        // Moves the field's centre (0.5, 0.5, 0.5) to the origin, so the mesh turns about its
        // middle.
        double x = vertices[i].x - 0.5, y = vertices[i].y - 0.5, z = vertices[i].z - 0.5;
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
            continue;
        world.Apply(x, y, z);
        const double depth = z + kEyeDistance;
        // Dividing by a depth near zero or negative would blow up or mirror the point. A unit
        // cube's corner, 0.866 from the centre, can get there: 0.8 - 0.866 is below 0.05.
        if (depth <= kNearPlane)
            return ViewCoverage::Filling;
        const double sx = x * xScale_ / depth;
        const double sy = y * yScale_ / depth;
        minX = std::min(minX, sx);
        maxX = std::max(maxX, sx);
        minY = std::min(minY, sy);
        maxY = std::max(maxY, sy);
        seen = true;
    }
    if (!seen || maxX < -1.0 || minX > 1.0 || maxY < -1.0 || minY > 1.0)
        return ViewCoverage::Outside;
    if (minX <= -1.0 && maxX >= 1.0 && minY <= -1.0 && maxY >= 1.0)
        return ViewCoverage::Filling;
    return ViewCoverage::Partly;
}
