// A real Direct3D 9 HAL device on a hidden window, for module tests that
// draw. Under Wine it is Wine's device on Mesa. The module's callbacks and a
// properties record for this device come with it.
#pragma once

#include <windows.h>

#include <d3d9.h>

#include <gtest/gtest.h>

#include "addon/exports.h"

class DeviceTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "glomera-test";
        RegisterClassA(&wc);
        window_ = CreateWindowA("glomera-test", "glomera test", WS_OVERLAPPEDWINDOW, 0, 0, width_, height_, nullptr,
                                nullptr, wc.hInstance, nullptr);
        ASSERT_NE(window_, nullptr);
        d3d_ = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(d3d_, nullptr);
        D3DPRESENT_PARAMETERS pp = {};
        pp.Windowed = TRUE;
        pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
        pp.BackBufferFormat = D3DFMT_X8R8G8B8;
        pp.BackBufferWidth = width_;
        pp.BackBufferHeight = height_;
        pp.EnableAutoDepthStencil = TRUE;
        pp.AutoDepthStencilFormat = D3DFMT_D24S8;
        pp.hDeviceWindow = window_;
        ASSERT_EQ(d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_,
                                     D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device_),
                  D3D_OK);
        get_addon(&callbacks_);
        props_.device = device_;
        props_.width = width_;
        props_.height = height_;
    }

    void TearDown() override
    {
        if (device_)
            device_->Release();
        if (d3d_)
            d3d_->Release();
        if (window_)
            DestroyWindow(window_);
    }

    // The device's reference count, read without changing it.
    ULONG DeviceRefs()
    {
        device_->AddRef();
        return device_->Release();
    }

    // One frame as the host draws it: BeforeFrame, then the module's
    // RenderFrame inside a scene.
    void Frame()
    {
        BeforeFrame();
        device_->BeginScene();
        callbacks_.RenderFrame();
        device_->EndScene();
    }
    virtual void BeforeFrame() {}

    // The back buffer's size; a fixture that needs another sets it in its
    // constructor.
    int width_ = kWidth;
    int height_ = kHeight;
    HWND window_ = nullptr;
    IDirect3D9* d3d_ = nullptr;
    IDirect3DDevice9* device_ = nullptr;
    SaverCallbacks callbacks_ = {};
    SaverProps props_ = {};  // addonPath is the test's to set
};
