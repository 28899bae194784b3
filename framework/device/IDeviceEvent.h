#pragma once
// Device events as the device receiver takes them: one JSON object text per event.
#include <string_view>

namespace Kestrel::Framework::Device {

class IDeviceEvent {
public:
    virtual ~IDeviceEvent() = default;
    virtual void OnDeviceEvent(std::string_view jsonStr) = 0;
};

} // namespace Kestrel::Framework::Device
