// A real Direct3D 9 HAL device on a hidden window, made as the host makes
// its own, for module tests that draw. Under Wine it is Wine's device on
// Mesa. The module's callbacks and a properties record for this device come
// with it.
#pragma once

#include <windows.h>

#include <d3d9.h>

#include <gtest/gtest.h>

#include <string>

#include "addon/exports.h"
#include "host/device/device_window.h"

class DeviceTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override
    {
        WindowRequest request;
        request.width = width_;
        request.height = height_;
        request.presentInterval = D3DPRESENT_INTERVAL_DEFAULT;
        request.shown = false;
        request.hardwareVertices = false;
        std::string error;
        ASSERT_TRUE(CreateRenderWindow(request, window_, error)) << error;
        d3d_ = window_.d3d;
        device_ = window_.device;
        get_addon(&callbacks_);
        props_.device = device_;
        props_.width = width_;
        props_.height = height_;
    }

    void TearDown() override { DestroyRenderWindow(window_); }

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
    RenderWindow window_;
    IDirect3D9* d3d_ = nullptr;
    IDirect3DDevice9* device_ = nullptr;
    SaverCallbacks callbacks_ = {};
    SaverProps props_ = {};  // addonPath is the test's to set
};
