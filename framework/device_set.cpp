#include "framework/device_set.h"

#include <utility>

#include "framework/application.h"
#include "framework/log.h"
#include "host/host.h"

namespace hm {

namespace {

// The game's window straight on the host.
class HostDeviceSet : public DeviceSet {
 public:
  explicit HostDeviceSet(host::Host& h) : host_(h) {}
  ~HostDeviceSet() override { host_.CloseWindow(); }
  // The input manager takes the host's events when it polls.
  int PumpMessage() override { return 0; }
  bool WindowClosed() const override { return host_.IsClosed(); }

 private:
  host::Host& host_;
};

DeviceSetFactory g_factory;

std::unique_ptr<DeviceSet> CreateHostDeviceSet(const StartRecord& start) {
  host::Host* h = host::Current();
  if (h == nullptr) {
    LogError("no host to open the window on");
    return nullptr;
  }
  host::WindowConfig config;
  if (start.title != nullptr) config.title = start.title;
  if (!h->OpenWindow(config)) {
    LogError(h->LastError());
    h->ShowMessageBox(config.title, h->LastError());
    return nullptr;
  }
  return std::make_unique<HostDeviceSet>(*h);
}

}  // namespace

void SetDeviceSetFactory(DeviceSetFactory factory) { g_factory = std::move(factory); }

std::unique_ptr<DeviceSet> CreateDeviceSet(const StartRecord& start) {
  return g_factory ? g_factory(start) : CreateHostDeviceSet(start);
}

}  // namespace hm
