// The heart of the lint: a preset's own field run through the module's
// fast polygoniser (Blobby::Polygonise) frame by frame, as the module's
// frames would run it from a time value of 0, to find what a still picture
// of the preset does not show: a mesh that outgrows its 32000-vertex store
// and is cut open, blobs that reach past the field's unit cube and are cut
// open at its walls, a scene that turns too fast, and blobs that leave the
// view or fill it.
#pragma once

struct ModuleState;

constexpr int kDefaultSimulationFrames = 2000;

// The fastest turn of the scene that still reads as a slow drift: a degree a
// frame, 60 degrees a second at the host's 60 frames a second. Faster, the
// sky box jumps visibly from frame to frame on a screen that holds each
// frame, and the scene looks hurried rather than calm.
constexpr double kMaxComfortableTurnDegreesPerFrame = 1.0;

struct SimulationResult {
    int frames = 0;
    int resolution = 0;
    int largestVertices = 0;  // three per triangle of the run's largest mesh, stored or not
    int largestFrame = 0;
    int firstFullFrame = -1;  // the first frame whose mesh does not fit the store; -1 none
    bool viewJudged = false;  // false when "fov" or "aspectratio" make no projection
    int framesOutside = 0;    // nothing of the mesh in view, an empty mesh included
    int framesFilling = 0;    // the mesh's bounds cover the view, or it reaches the eye
    // With a full store: the largest "smoothness" whose mesh fits the store
    // in every frame of the run; 0 when none does.
    int suggestedSmoothness = 0;
    // Frames in which the surface reaches one of the field's walls: grid
    // points on a wall lie inside it, so it is drawn open there.
    int framesCut = 0;
    int firstCutFrame = -1;
    double largestCutShare = 0.0;  // of all the grid points on the walls, in the worst frame
    // With cut frames: the largest "movescale" (to 0.01) at which no frame
    // is cut; negative when even 0 leaves the blobs cut.
    float suggestedMoveScale = -1.0f;
    double largestTurnDegrees = 0.0;  // the largest turn of the scene from one frame to the next
    double seconds = 0.0;             // the run of `frames` frames
    double searchSeconds = 0.0;       // the runs at lower resolutions that found the suggestion
};

// Runs `frames` frames of the preset that module holds (loaded onto a
// field object), on field objects of its own; module is not changed.
SimulationResult SimulatePreset(const ModuleState& module, int frames);
