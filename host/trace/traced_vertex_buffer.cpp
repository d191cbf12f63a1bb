/*
 * Lock remembers the range the real buffer handed out, and Unlock copies it into the shared trace
 * state.
 */
#include "host/trace/traced_vertex_buffer.h"

HRESULT WINAPI TracedVertexBuffer::Lock(UINT offset, UINT size, void** data, DWORD flags)
{
    Record(*trace_, LineFields("Lock").Add(Id()).Add(offset).Add(size).Add(flags));
    const HRESULT result = real_->Lock(offset, size, data, flags);
    lockedData_ = nullptr;
    lockedSize_ = 0;
    if (SUCCEEDED(result) && data && *data && offset <= length_) {
        lockedData_ = static_cast<const uint8_t*>(*data);
        // Size 0 locks the whole buffer from the offset on.
        const UINT available = length_ - offset;
        // With length 100 and offset 40, size 80 is cut to 60.
        lockedSize_ = size == 0 || size > available ? available : size;
    }
    return result;
}

HRESULT WINAPI TracedVertexBuffer::Unlock()
{
    Record(*trace_, LineFields("Unlock").Add(Id()));
    // Must precede the real Unlock, which ends the pointer's validity; replaces this id's earlier
    // bytes.
    if (lockedData_)
        trace_->lastUnlockedBytes[Id()].assign(lockedData_, lockedData_ + lockedSize_);
    lockedData_ = nullptr;
    lockedSize_ = 0;
    return real_->Unlock();
}
