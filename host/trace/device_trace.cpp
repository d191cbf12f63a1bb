/*
 * Builds one trace around a real device and takes it down again. The constructor fills the shared
 * state, makes the proxy from it and then registers the state, and the destructor takes it off the
 * list before closing it. Lines and unlocked bytes are handed out as copies, so a caller may keep
 * them while the trace goes on.
 */
#include "host/trace/device_trace.h"

#include "host/trace/trace_state.h"
#include "host/trace/traced_device.h"

namespace {

std::shared_ptr<TraceState> OpenTrace(IDirect3DDevice9* realDevice, FILE* out)
{
    auto state = std::make_shared<TraceState>();
    state->realDevice = realDevice;
    state->out = out;
    return state;
}

}  // namespace

DeviceTrace::DeviceTrace(IDirect3DDevice9* realDevice) : DeviceTrace(realDevice, nullptr) {}

DeviceTrace::DeviceTrace(IDirect3DDevice9* realDevice, FILE* out)
    : state_(OpenTrace(realDevice, out)), device_(std::make_unique<TracedDevice>(state_, realDevice))
{
    state_->proxyDevice = device_.get();
    RegisterTrace(state_.get());
}

// Defined here because deleting through the unique_ptr needs TracedDevice to be a complete type,
// which the header only declares.
DeviceTrace::~DeviceTrace()
{
    UnregisterTrace(state_.get());
    // Wrapped buffers and textures the module still holds keep the state
    // alive; from now on they only forward.
    state_->open = false;
    state_->proxyDevice = nullptr;
}

IDirect3DDevice9* DeviceTrace::Device()
{
    return device_.get();
}

std::vector<std::string> DeviceTrace::Lines() const
{
    return state_->lines;
}

void DeviceTrace::ClearLines()
{
    state_->lines.clear();
}

std::vector<uint8_t> DeviceTrace::LastUnlockedBytes(const std::string& bufferId) const
{
    // Uses find rather than operator[], which would add an empty entry for an unknown id.
    auto found = state_->lastUnlockedBytes.find(bufferId);
    return found != state_->lastUnlockedBytes.end() ? found->second : std::vector<uint8_t>{};
}
