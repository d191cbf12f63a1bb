/*
 * Gives the caller sole ownership of a new Blobby holding the loader's default blobs.
 */
#include "tests/support/default_blobs.h"

#include "presets/preset_loader.h"

std::unique_ptr<Blobby> MakeDefaultBlobby()
{
    auto blobby = std::make_unique<Blobby>();
    blobby->blobCount = kMaxBlobs;
    ApplyDefaultBlobs(*blobby);
    return blobby;
}
