// The heart of the lint: a preset's own field run through the module's
// fast polygoniser (Blobby::Polygonise) frame by frame, as the module's
// frames would run it from a time value of 0, to find what a still picture
// of the preset does not show: a mesh that outgrows its 32000-vertex store
// and is cut open, and blobs that leave the view or fill it.
#pragma once

struct ModuleState;

constexpr int kDefaultSimulationFrames = 2000;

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
    double seconds = 0.0;        // the run of `frames` frames
    double searchSeconds = 0.0;  // the runs at lower resolutions that found the suggestion
};

// Runs `frames` frames of the preset that module holds (loaded onto a
// field object), on field objects of its own; module is not changed.
SimulationResult SimulatePreset(const ModuleState& module, int frames);
