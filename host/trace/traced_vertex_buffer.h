// A vertex buffer as the module sees it through the trace: Lock and Unlock
// are recorded, and the bytes locked are copied at Unlock so that a test
// can read what the module wrote.
#pragma once

#include "host/trace/traced_resource.h"

class TracedVertexBuffer : public TracedResource<IDirect3DVertexBuffer9> {
public:
    TracedVertexBuffer(std::shared_ptr<TraceState> trace, IDirect3DVertexBuffer9* real, UINT length)
        : TracedResource(std::move(trace), real, "vb"), length_(length)
    {
    }

    HRESULT WINAPI Lock(UINT offset, UINT size, void** data, DWORD flags) override;
    HRESULT WINAPI Unlock() override;
    HRESULT WINAPI GetDesc(D3DVERTEXBUFFER_DESC* desc) override { return real_->GetDesc(desc); }

private:
    bool Implements(REFIID riid) const override { return IsEqualGUID(riid, __uuidof(IDirect3DVertexBuffer9)); }

    UINT length_;
    // The range of the lock in force, copied out at Unlock.
    const uint8_t* lockedData_ = nullptr;
    UINT lockedSize_ = 0;
};
