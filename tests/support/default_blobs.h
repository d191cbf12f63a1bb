// The module's built-in blobs, for the tests and benchmarks that measure or
// compare the polygonise passes on the scene a run starts with.
#pragma once

#include <memory>

#include "iso/blobby.h"

// A field object with the five slots active, as Create leaves it, and the
// built-in blobs, grid and level of ApplyDefaultBlobs.
std::unique_ptr<Blobby> MakeDefaultBlobby();
