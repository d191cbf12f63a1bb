#include "iso/blobby.h"

#include <algorithm>
#include <cmath>

#include "iso/polygonise_internal.h"
#include "iso/turn_angle.h"

Blobby::Blobby() : scratch_(new PolygoniseScratch) {}

Blobby::~Blobby() = default;

int Blobby::ActiveBlobCount() const
{
    return std::clamp(blobCount, 0, kMaxBlobs);
}

float Blobby::FieldValue(float x, float y, float z)
{
    float sum = 0.0f;
    const int count = ActiveBlobCount();
    for (int i = 0; i < count; ++i) {
        const BlobParams& blob = blobs[i];
        const float dx = x - blob.position.x;
        const float dy = y - blob.position.y;
        const float dz = z - blob.position.z;
        const float r2 = dx * dx + dy * dy + dz * dz;
        sum = sum + blob.strength / r2;
    }
    return sum;
}

// One coordinate of the swing: the angle and the sine in double precision,
// so that the position neither loses its step as time grows nor depends on
// the precision the x87 unit was left in.
static float SwingCoordinate(float speed, double time, float moveScale)
{
    const float sine = static_cast<float>(std::sin(TurnAngle(speed, time)));
    return static_cast<float>(static_cast<double>(sine) * static_cast<double>(moveScale) + 0.5);
}

void Blobby::Animate(double time)
{
    const int count = ActiveBlobCount();
    for (int i = 0; i < count; ++i) {
        BlobParams& blob = blobs[i];
        if (blob.speed.x != 0.0f)
            blob.position.x = SwingCoordinate(blob.speed.x, time, moveScale);
        if (blob.speed.y != 0.0f)
            blob.position.y = SwingCoordinate(blob.speed.y, time, moveScale);
        if (blob.speed.z != 0.0f)
            blob.position.z = SwingCoordinate(blob.speed.z, time, moveScale);
    }
}
