// What the application needs of the platform's device set (window, keyboard,
// mouse, speaker, joysticks, display): the platform builds it first thing at
// start-up, pumps its window messages once a pass, and says when the user
// closed the window.
//
// The platform layer registers its own factory with SetDeviceSetFactory.
// Until one is registered the application uses the host directly: its
// window opens with the start record's title, and the input manager reads
// the host's events itself.
#pragma once

#include <functional>
#include <memory>

namespace hm {

struct StartRecord;

class DeviceSet {
 public:
  virtual ~DeviceSet() = default;
  // Dispatches pending window messages without waiting.
  virtual int PumpMessage() = 0;
  // The user closed the window; the main loop ends.
  virtual bool WindowClosed() const = 0;
};

// Builds the device set for a start record; null when it could not (after
// telling the user why).
using DeviceSetFactory = std::function<std::unique_ptr<DeviceSet>(const StartRecord&)>;

// Replaces the factory; an empty one restores the host window.
void SetDeviceSetFactory(DeviceSetFactory factory);
std::unique_ptr<DeviceSet> CreateDeviceSet(const StartRecord& start);

}  // namespace hm
