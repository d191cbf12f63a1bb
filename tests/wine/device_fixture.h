// A real Direct3D 9 HAL device on a hidden window, for module tests that
// draw. Under Wine it is Wine's device on Mesa.
#pragma once

#include <windows.h>

#include <d3d9.h>

#include <gtest/gtest.h>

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
        window_ = CreateWindowA("glomera-test", "glomera test", WS_OVERLAPPEDWINDOW, 0, 0, kWidth, kHeight, nullptr,
                                nullptr, wc.hInstance, nullptr);
        ASSERT_NE(window_, nullptr);
        d3d_ = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(d3d_, nullptr);
        D3DPRESENT_PARAMETERS pp = {};
        pp.Windowed = TRUE;
        pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
        pp.BackBufferFormat = D3DFMT_X8R8G8B8;
        pp.BackBufferWidth = kWidth;
        pp.BackBufferHeight = kHeight;
        pp.EnableAutoDepthStencil = TRUE;
        pp.AutoDepthStencilFormat = D3DFMT_D24S8;
        pp.hDeviceWindow = window_;
        ASSERT_EQ(d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_,
                                     D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device_),
                  D3D_OK);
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

    HWND window_ = nullptr;
    IDirect3D9* d3d_ = nullptr;
    IDirect3DDevice9* device_ = nullptr;
};
