// Dropping the module's one reference to a device resource.
#pragma once

template <typename Resource>
void ReleaseHandle(Resource*& handle)
{
    if (handle) {
        handle->Release();
        handle = nullptr;
    }
}
