// A cube texture as the module sees it through the trace: it carries the
// id ("tex1", ...) that SetTexture prints, and its AddRef and Release are
// recorded so that the releases at the end of a run show up.
#pragma once

#include "host/trace/traced_resource.h"

class TracedCubeTexture : public TracedResource<IDirect3DCubeTexture9> {
public:
    TracedCubeTexture(std::shared_ptr<TraceState> trace, IDirect3DCubeTexture9* real)
        : TracedResource(std::move(trace), real, "tex")
    {
    }

    DWORD WINAPI SetLOD(DWORD lod) override { return real_->SetLOD(lod); }
    DWORD WINAPI GetLOD() override { return real_->GetLOD(); }
    DWORD WINAPI GetLevelCount() override { return real_->GetLevelCount(); }
    HRESULT WINAPI SetAutoGenFilterType(D3DTEXTUREFILTERTYPE filter) override
    {
        return real_->SetAutoGenFilterType(filter);
    }
    D3DTEXTUREFILTERTYPE WINAPI GetAutoGenFilterType() override { return real_->GetAutoGenFilterType(); }
    void WINAPI GenerateMipSubLevels() override { real_->GenerateMipSubLevels(); }

    HRESULT WINAPI GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override { return real_->GetLevelDesc(level, desc); }
    HRESULT WINAPI GetCubeMapSurface(D3DCUBEMAP_FACES face, UINT level, IDirect3DSurface9** surface) override
    {
        return real_->GetCubeMapSurface(face, level, surface);
    }
    HRESULT WINAPI LockRect(D3DCUBEMAP_FACES face, UINT level, D3DLOCKED_RECT* locked, const RECT* rect,
                            DWORD flags) override
    {
        return real_->LockRect(face, level, locked, rect, flags);
    }
    HRESULT WINAPI UnlockRect(D3DCUBEMAP_FACES face, UINT level) override { return real_->UnlockRect(face, level); }
    HRESULT WINAPI AddDirtyRect(D3DCUBEMAP_FACES face, const RECT* rect) override
    {
        return real_->AddDirtyRect(face, rect);
    }

private:
    bool Implements(REFIID riid) const override
    {
        return IsEqualGUID(riid, __uuidof(IDirect3DBaseTexture9)) || IsEqualGUID(riid, __uuidof(IDirect3DCubeTexture9));
    }
};
