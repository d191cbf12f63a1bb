// The run lifecycle through the exports, on a real device: the callback
// table, Create's failure, GetStatus in every state, Stop's edges, the time
// value carried from run to run, and entry points called out of order.
#include <gtest/gtest.h>

#include <float.h>

#include <string>

#include "addon/exports.h"
#include "addon/module_state.h"
#include "device_fixture.h"
#include "test_paths.h"

namespace {

// Every test here starts with the add-on path set but without calling Create, so each one decides
// for itself which state it begins from.
class Lifecycle : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        addonPath_ = AddonDir();
        // props_ keeps a bare pointer into addonPath_. The string is a member so that it outlives
        // every Create of the test; assigning to it again would mean setting this pointer again
        // too.
        props_.addonPath = addonPath_.c_str();
    }

    void TearDown() override
    {
        // Ends a run that a failed ASSERT left open, before the base fixture takes its own state
        // down. After a test that has already stopped, this is the second Stop, which does
        // nothing.
        Stop();
        DeviceTest::TearDown();
    }

    std::string addonPath_;
};

}  // namespace

TEST_F(Lifecycle, GetAddonFillsTheThreeSlotsTheSameEachTime)
{
    // Zeroed first, so whatever the comparisons below find in the slots was written by this call.
    SaverCallbacks again = {};
    get_addon(&again);
    ASSERT_NE(callbacks_.Activate, nullptr);
    ASSERT_NE(callbacks_.RenderFrame, nullptr);
    ASSERT_NE(callbacks_.QueryInfo, nullptr);
    EXPECT_EQ(again.Activate, callbacks_.Activate);
    EXPECT_EQ(again.RenderFrame, callbacks_.RenderFrame);
    EXPECT_EQ(again.QueryInfo, callbacks_.QueryInfo);
    EXPECT_NE(callbacks_.Activate, callbacks_.RenderFrame);
}

TEST_F(Lifecycle, CreateWithoutARecordFailsAndChangesNothing)
{
    ASSERT_EQ(Create(nullptr, &props_), kStatusOk);
    const std::string basePath = gModule.basePath;
    // Kept only to compare addresses: the same pointer afterwards shows that the failed Create
    // neither destroyed nor rebuilt the field object.
    Blobby* blobby = gModule.blobby.get();
    EXPECT_EQ(Create(nullptr, nullptr), kStatusFailure);
    EXPECT_EQ(gModule.basePath, basePath);
    EXPECT_EQ(gModule.blobby.get(), blobby);
}

TEST_F(Lifecycle, GetStatusIsOkInEveryState)
{
    // Asked before this test's first Create; the later calls cover created, running, stopped and
    // destroyed.
    EXPECT_EQ(GetStatus(), kStatusOk);
    ASSERT_EQ(Create(nullptr, &props_), kStatusOk);
    EXPECT_EQ(GetStatus(), kStatusOk);
    callbacks_.Activate();
    Frame();
    EXPECT_EQ(GetStatus(), kStatusOk);
    Stop();
    EXPECT_EQ(GetStatus(), kStatusOk);
    Destroy();
    EXPECT_EQ(GetStatus(), kStatusOk);
}

TEST_F(Lifecycle, CreateBuildsFiveBlobsAndStopRightAfterDestroysOnlyThem)
{
    const ULONG refsBefore = DeviceRefs();
    ASSERT_EQ(Create(nullptr, &props_), kStatusOk);
    ASSERT_NE(gModule.blobby, nullptr);
    EXPECT_EQ(gModule.blobby->blobCount, 5);
    EXPECT_EQ(gModule.basePath, addonPath_);
    EXPECT_EQ(DeviceRefs(), refsBefore);  // Create makes no device resource
    Stop();
    EXPECT_EQ(gModule.blobby, nullptr);
    EXPECT_EQ(gModule.resources.environmentTexture, nullptr);
    EXPECT_EQ(gModule.resources.skyboxBuffer, nullptr);
    Stop();  // a second Stop does nothing
    EXPECT_EQ(gModule.blobby, nullptr);
    EXPECT_EQ(DeviceRefs(), refsBefore);
}

TEST_F(Lifecycle, StopReleasesEveryDeviceObjectOfTheRun)
{
    const ULONG refsBefore = DeviceRefs();
    ASSERT_EQ(Create(nullptr, &props_), kStatusOk);
    callbacks_.Activate();
    Frame();
    Stop();
    EXPECT_EQ(DeviceRefs(), refsBefore);
}

TEST_F(Lifecycle, TimeCarriesOverFromOneRunToTheNext)
{
    ASSERT_EQ(Create(nullptr, &props_), kStatusOk);
    callbacks_.Activate();
    const double start = gModule.time;
    const double speed = gModule.scene.globalSpeed;
    for (int i = 0; i < 3; ++i)
        Frame();
    // Summed one frame at a time because the comparison is exact: three rounded additions need not
    // give the same bits as start + 3 * speed.
    double expected = start;
    for (int i = 0; i < 3; ++i)
        expected = expected + speed;
    EXPECT_EQ(gModule.time, expected);
    Stop();

    ASSERT_EQ(Create(nullptr, &props_), kStatusOk);
    callbacks_.Activate();
    EXPECT_EQ(gModule.time, expected);  // not reset by Stop, Create or Activate
    Frame();
    // The speed is read again here because the second Create and Activate may have set it anew.
    EXPECT_EQ(gModule.time, expected + gModule.scene.globalSpeed);
}

TEST_F(Lifecycle, CallbacksWithoutAFieldObjectDoNothing)
{
    // Makes sure there is no field object, whatever ran earlier in this process.
    Stop();
    const double time = gModule.time;
    callbacks_.Activate();
    Frame();
    callbacks_.QueryInfo();
    // An unchanged time shows that the frame returned before advancing the clock, not merely that
    // it drew nothing.
    EXPECT_EQ(gModule.time, time);
    EXPECT_EQ(gModule.blobby, nullptr);
    EXPECT_EQ(gModule.resources.skyboxBuffer, nullptr);
}

TEST_F(Lifecycle, CreateAgainWithoutStopLeaksNothing)
{
    const ULONG refsBefore = DeviceRefs();
    ASSERT_EQ(Create(nullptr, &props_), kStatusOk);
    callbacks_.Activate();
    Frame();
    ASSERT_EQ(Create(nullptr, &props_), kStatusOk);  // replaces the field object
    callbacks_.Activate();                           // and the held resources
    Frame();
    Stop();
    EXPECT_EQ(DeviceRefs(), refsBefore);
}

// The host may run with floating-point exceptions unmasked; the default
// blobs at time 0 sit on a grid corner, where the field is +inf.
TEST_F(Lifecycle, UnmaskedHostExceptionsNeverTrapAndAreRestored)
{
    // Drops exception flags left by earlier code; on the x87 a pending flag would trap at the next
    // floating-point instruction once its exception is unmasked.
    _clearfp();
    // A set bit masks an exception, so clearing these three makes invalid, divide by zero and
    // overflow trap, while denormal, underflow and inexact stay masked.
    const unsigned int unmasked = _MCW_EM & ~(_EM_INVALID | _EM_ZERODIVIDE | _EM_OVERFLOW);
    unsigned int host = 0;
    _controlfp_s(&host, unmasked, _MCW_EM);
    gModule.time = 0.0f;
    ASSERT_EQ(Create(nullptr, &props_), kStatusOk);
    callbacks_.Activate();
    // Set again after Activate so that the first frame is drawn at time 0, where the blobs sit on
    // the grid corner.
    gModule.time = 0.0f;
    Frame();
    Frame();
    unsigned int after = 0;
    // A mask of 0 changes nothing and only reads the control word, here to see whether the module
    // put the host's setting back.
    _controlfp_s(&after, 0, 0);
    EXPECT_EQ(after & _MCW_EM, unmasked);
    EXPECT_GT(gModule.blobby->vertexCount, 0);
    // Masks everything again before the flags are cleared, so the tests that follow in this
    // process do not inherit the traps.
    _controlfp_s(&after, _MCW_EM, _MCW_EM);
    _clearfp();
}
