/*
 * Holds the registered device set, builds the US-layout character tables at compile time, and
 * decides how a device set is built. A factory registered with SetDeviceSetFactory builds it when
 * set. Otherwise the set is built straight on the host: CreateHostDeviceSet opens the host window,
 * and the set's destructor closes it again. The window's closed and active state is read from the
 * host.
 */
#include "framework/device_set.h"

#include <utility>

#include "framework/application.h"
#include "framework/log.h"
#include "framework/message_text.h"
#include "host/host.h"

namespace hm {

DeviceSet* g_device_set = nullptr;

DeviceSet::DeviceSet() {
  // Only the first live set is registered; a second one built while it exists leaves the global
  // pointing at the first.
  if (g_device_set == nullptr) g_device_set = this;
}

DeviceSet::~DeviceSet() {
  // Clears only when this is the registered set, so destroying an unregistered one leaves the
  // first in place.
  if (g_device_set == this) g_device_set = nullptr;
}

namespace {

// Both halves of the US layout from scan code 2 (the digit row) to 53 (the
// slash); 8, 9 and 13 are Backspace, Tab and Enter.
constexpr char kUnshiftedRow[] = "1234567890-=\b\tqwertyuiop[]\r\0asdfghjkl;'`\0\\zxcvbnm,./";
constexpr char kShiftedRow[] = "!@#$%^&*()_+\b\tQWERTYUIOP{}\r\0ASDFGHJKL:\"~\0|ZXCVBNM<>?";
// Each string holds 52 characters plus its terminator, so the two rows stay aligned index for
// index with scan codes 2 to 53.
static_assert(sizeof(kUnshiftedRow) == sizeof(kShiftedRow) && sizeof(kUnshiftedRow) == 53);
constexpr int kFirstRowScan = 2;

struct CharacterTable {
  uint8_t unshifted[128] = {};
  uint8_t shifted[128] = {};
};

constexpr CharacterTable MakeCharacterTable() {
  CharacterTable t;
  // The i + 1 bound skips the terminator, so indices 0 to 51 fill scan codes 2 to 53; the embedded
  // zeros leave those keys without a character.
  for (int i = 0; i + 1 < static_cast<int>(sizeof(kUnshiftedRow)); ++i) {
    t.unshifted[kFirstRowScan + i] = static_cast<uint8_t>(kUnshiftedRow[i]);
    t.shifted[kFirstRowScan + i] = static_cast<uint8_t>(kShiftedRow[i]);
  }
  t.unshifted[1] = t.shifted[1] = 27;    // Escape
  t.unshifted[57] = t.shifted[57] = 32;  // Space
  // Only the unshifted table gets the keypad keys, so with Shift down they give 0.
  t.unshifted[55] = '*';                 // the keypad's
  t.unshifted[74] = '-';
  t.unshifted[78] = '+';
  return t;
}

constexpr CharacterTable kCharacters = MakeCharacterTable();

// The game's window straight on the host.
class HostDeviceSet : public DeviceSet {
 public:
  explicit HostDeviceSet(host::Host& h) : host_(h) {}
  ~HostDeviceSet() override { host_.CloseWindow(); }
  // The input manager takes the host's events when it polls.
  int PumpMessage() override { return 0; }
  bool WindowClosed() const override { return host_.IsClosed(); }
  bool WindowActive() const override { return host_.IsActive(); }

 private:
  host::Host& host_;
};

DeviceSetFactory g_factory;

// On failure the error is logged and shown in a message box before null is returned, the factory's
// answer for a set it could not build.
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
    h->ShowMessageBox(config.title, BoxText(h->LastError()), host::MessageButtons::kOk);
    return nullptr;
  }
  return std::make_unique<HostDeviceSet>(*h);
}

}  // namespace

uint8_t ScanCodeCharacter(int scan_code, bool shifted) {
  // Out-of-range codes return 0 before indexing, so the 128-entry tables are never read past their
  // ends.
  if (scan_code < 0 || scan_code >= 128) return 0;
  return shifted ? kCharacters.shifted[scan_code] : kCharacters.unshifted[scan_code];
}

void SetDeviceSetFactory(DeviceSetFactory factory) { g_factory = std::move(factory); }

std::unique_ptr<DeviceSet> CreateDeviceSet(const StartRecord& start) {
  // An empty factory, never set or reset with an empty function, falls back to the host window.
  return g_factory ? g_factory(start) : CreateHostDeviceSet(start);
}

}  // namespace hm
