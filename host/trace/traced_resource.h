// What the trace's wrappers of device resources share: the id they carry,
// the recorded AddRef and Release, and the forwarding of the
// IDirect3DResource9 methods to the real object.
#pragma once

#include <windows.h>

#include <d3d9.h>

#include <memory>
#include <string>
#include <utility>

#include "host/trace/trace_state.h"

// The real object behind what the module passes back to the device, and the
// id to print: "null" for none, "unknown" for an object the trace did not
// wrap or name (passed on as it is).
template <class Interface>
struct ResolvedHandle {
    Interface* real;
    std::string id;
};

template <class Interface>
ResolvedHandle<Interface> ResolveHandle(const TraceState& trace, Interface* handle, const char* kind)
{
    if (!handle)
        return {nullptr, "null"};
    auto wrapped = trace.wrappers.find(handle);
    if (wrapped != trace.wrappers.end() && wrapped->second.kind == kind)
        return {static_cast<Interface*>(wrapped->second.real), wrapped->second.id};
    auto named = trace.handleIds.find(handle);
    return {handle, named != trace.handleIds.end() ? named->second : "unknown"};
}

template <class Interface>
class TracedResource : public Interface {
public:
    const std::string& Id() const { return id_; }
    Interface* Real() const { return real_; }

    HRESULT WINAPI QueryInterface(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (IsEqualGUID(riid, __uuidof(IUnknown)) || IsEqualGUID(riid, __uuidof(IDirect3DResource9)) ||
            Implements(riid)) {
            AddRef();
            *object = this;
            return S_OK;
        }
        return real_->QueryInterface(riid, object);
    }

    ULONG WINAPI AddRef() override
    {
        Record(*trace_, LineFields("AddRef").Add(id_));
        real_->AddRef();
        return ++references_;
    }

    // The wrapper counts the module's references only: the device holds
    // its own on the real object while it is bound.
    ULONG WINAPI Release() override
    {
        Record(*trace_, LineFields("Release").Add(id_));
        real_->Release();
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT WINAPI GetDevice(IDirect3DDevice9** device) override { return real_->GetDevice(device); }
    HRESULT WINAPI SetPrivateData(REFGUID guid, const void* data, DWORD size, DWORD flags) override
    {
        return real_->SetPrivateData(guid, data, size, flags);
    }
    HRESULT WINAPI GetPrivateData(REFGUID guid, void* data, DWORD* size) override
    {
        return real_->GetPrivateData(guid, data, size);
    }
    HRESULT WINAPI FreePrivateData(REFGUID guid) override { return real_->FreePrivateData(guid); }
    DWORD WINAPI SetPriority(DWORD priority) override { return real_->SetPriority(priority); }
    DWORD WINAPI GetPriority() override { return real_->GetPriority(); }
    void WINAPI PreLoad() override { real_->PreLoad(); }
    D3DRESOURCETYPE WINAPI GetType() override { return real_->GetType(); }

protected:
    // Takes over the one reference to `real` that its creation gave.
    TracedResource(std::shared_ptr<TraceState> trace, Interface* real, const char* kind)
        : trace_(std::move(trace)), real_(real), id_(NewHandleId(*trace_, kind))
    {
        trace_->wrappers[static_cast<Interface*>(this)] = {kind, real, id_};
    }
    virtual ~TracedResource() { trace_->wrappers.erase(static_cast<Interface*>(this)); }

    // The interfaces past IDirect3DResource9 that the wrapper stands for.
    virtual bool Implements(REFIID riid) const = 0;

    std::shared_ptr<TraceState> trace_;
    Interface* real_;

private:
    std::string id_;
    ULONG references_ = 1;
};
