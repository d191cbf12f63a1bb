// Where a frame's mesh lies in the picture, judged from the projected
// bounds of its vertices under the frame's own world rotation, view and
// projection.
#pragma once

#include "iso/vec3.h"

struct SceneParams;

enum class ViewCoverage {
    Partly,   // some of the view shows the blobs, some the background
    Outside,  // nothing of the mesh is in view (an empty mesh included)
    Filling,  // the mesh's bounds cover the whole view, or it reaches the eye
};

// The angle in degrees between the scene's world rotation at two time
// values, for the rotation rates of "worldrot".
double TurnDegrees(const Vec3& rates, float from, float to);

class ViewJudge {
public:
    explicit ViewJudge(const SceneParams& scene);

    // False when "fov" or "aspectratio" make no projection (a field of view
    // outside 0..180 degrees, an aspect ratio that is not positive).
    bool CanJudge() const { return valid_; }

    // The mesh vertices in field space, at the module's time value.
    ViewCoverage Judge(const Vec3* vertices, int count, float time) const;

private:
    Vec3 rotation_;
    double xScale_ = 0.0;
    double yScale_ = 0.0;
    bool valid_ = false;
};
