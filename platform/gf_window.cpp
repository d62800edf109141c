#include "platform/gf_window.h"

#include "framework/log.h"
#include "platform/gf_devices.h"
#include "platform/gf_keyboard.h"
#include "platform/gf_mouse.h"

namespace hm {

GFWindow* g_window = nullptr;

namespace {

constexpr uint8_t kAltScan = 56;
constexpr uint8_t kF10Scan = 68;

struct ScanTable {
  uint8_t set_one[host::scan::kCount] = {};
};

constexpr ScanTable MakeScanTable() {
  ScanTable t;
  // Letters, by their place on the US layout.
  constexpr uint8_t kLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  for (int i = 0; i < 26; ++i) t.set_one[host::scan::kA + i] = kLetters[i];
  for (int i = 0; i < 10; ++i) t.set_one[host::scan::k1 + i] = static_cast<uint8_t>(2 + i);
  for (int i = 0; i < 10; ++i) t.set_one[host::scan::kF1 + i] = static_cast<uint8_t>(59 + i);
  struct Pair {
    int host;
    uint8_t set_one;
  };
  constexpr Pair kPairs[] = {
      {host::scan::kReturn, 28}, {host::scan::kEscape, 1},  {host::scan::kBackspace, 14},
      {host::scan::kTab, 15},    {host::scan::kSpace, 57},  {45, 12},  // - _
      {46, 13},                                                       // = +
      {47, 26}, {48, 27},                                             // [ ]
      {49, 43}, {50, 43},                                             // \ and the ISO key there
      {51, 39}, {52, 40}, {53, 41},                                   // ; ' `
      {54, 51}, {55, 52}, {56, 53},                                   // , . /
      {57, 58},                                                       // Caps Lock
      {host::scan::kF1 + 10, 87}, {host::scan::kF12, 88},
      {71, 70},                                                       // Scroll Lock
      {host::scan::kInsert, 82}, {host::scan::kHome, 71},   {host::scan::kPageUp, 73},
      {host::scan::kDelete, 83}, {host::scan::kEnd, 79},    {host::scan::kPageDown, 81},
      {host::scan::kRight, 77},  {host::scan::kLeft, 75},   {host::scan::kDown, 80},
      {host::scan::kUp, 72},
      {83, 69},                                                       // Num Lock
      {84, 53}, {85, 55}, {86, 74}, {87, 78}, {88, 28},               // keypad / * - + Enter
      {89, 79}, {90, 80}, {91, 81}, {92, 75}, {93, 76},               // keypad 1-5
      {94, 77}, {95, 71}, {96, 72}, {97, 73}, {98, 82}, {99, 83},     // keypad 6-9, 0, .
      {100, 86},                                                      // the ISO key left of Z
      {host::scan::kLeftCtrl, 29},  {host::scan::kLeftShift, 42},  {host::scan::kLeftAlt, 56},
      {host::scan::kRightCtrl, 29}, {host::scan::kRightShift, 54}, {host::scan::kRightAlt, 56},
  };
  for (const Pair& p : kPairs) t.set_one[p.host] = p.set_one;
  return t;
}

constexpr ScanTable kScanTable = MakeScanTable();

}  // namespace

uint8_t SetOneScanCode(int host_scancode) {
  return host_scancode > 0 && host_scancode < host::scan::kCount
             ? kScanTable.set_one[host_scancode]
             : 0;
}

GFWindow::GFWindow(const char* title, GFKeyboard* keyboard, GFMouse* mouse, void* instance)
    : title_(title), keyboard_(keyboard), mouse_(mouse), instance_(instance) {
  if (g_window != nullptr) {
    GFSetError("GFWindow:  Window already created.");
    return;
  }
  g_window = this;
  host::Host* h = host::Current();
  host::WindowConfig config;
  if (title != nullptr) config.title = title;
  config.visible = false;        // SetSize shows it
  config.system_cursor = false;  // the game draws its own
  if (h == nullptr || !h->OpenWindow(config)) {
    if (h != nullptr) LogError(h->LastError());  // the latch keeps only what failed
    GFSetError("GFWindow: Error creating the window");
    return;
  }
  open_ = true;
  active_ = 1;
  closed_ = 0;
}

GFWindow::~GFWindow() {
  if (g_window != this) return;
  if (open_) {
    if (host::Host* h = host::Current()) h->CloseWindow();
  }
  active_ = 0;
  closed_ = 1;
  g_window = nullptr;
}

bool GFWindow::SetSize(int width, int height) {
  const bool full_screen = width == 1 || height == 1;
  host::Host* h = host::Current();
  if (h == nullptr || !open_ || !h->SetFullScreen(full_screen)) {
    GFSetError("SetSize:  Error setting window size");
    return false;
  }
  // Full screen the pointer is held in the window and only its motion
  // counts (the mouse's position is virtual there).
  h->SetRelativeMouse(full_screen);
  h->SetWindowVisible(true);
  full_screen_ = full_screen ? 1 : 0;
  active_ = 1;
  closed_ = 0;
  return true;
}

void GFWindow::WindowProc(const host::Event& event) {
  using host::EventType;
  switch (event.type) {
    case EventType::kQuit:
      closed_ = 1;
      break;
    case EventType::kFocusGained:
    case EventType::kFocusLost:
      active_ = event.type == EventType::kFocusGained ? 1 : 0;
      // Keys released while another window had the keyboard never come back.
      alt_down_ = false;
      if (keyboard_ != nullptr) keyboard_->Clear();
      break;
    case EventType::kKeyDown:
    case EventType::kKeyUp: {
      const bool down = event.type == EventType::kKeyDown;
      const uint8_t scan = SetOneScanCode(event.scancode);
      // System keys (Alt, F10 and keys pressed while Alt is held) never reach
      // the keyboard: they would open the window menu.
      if (scan == kAltScan) {
        alt_down_ = down;
        break;
      }
      if (scan == 0 || scan == kF10Scan || (down && alt_down_)) break;
      if (keyboard_ != nullptr) {
        keyboard_->OnKeyMessage(static_cast<uint8_t>(scan | (down ? 0 : GFKeyboard::kReleased)));
      }
      break;
    }
    case EventType::kMouseMove:
    case EventType::kMouseDown:
    case EventType::kMouseUp:
      OnMouse(event);
      break;
    default:
      break;
  }
}

void GFWindow::OnMouse(const host::Event& event) {
  if (event.type != host::EventType::kMouseMove) {
    const uint16_t bit = event.button == 1   ? MouseDevice::kLeft
                         : event.button == 3 ? MouseDevice::kRight
                         : event.button == 2 ? MouseDevice::kMiddle
                                             : 0;
    if (event.type == host::EventType::kMouseDown) {
      buttons_ |= bit;
    } else {
      buttons_ &= static_cast<uint16_t>(~bit);
    }
  }
  if (mouse_ == nullptr || g_mouse == nullptr) return;
  if (IsFullScreen()) {
    // The host holds the pointer and reports motion only: the raw position
    // is the centre the mouse put it back to, moved by this event.
    mouse_->OnMouseMove(mouse_->LastX() + event.dx, mouse_->LastY() + event.dy, buttons_);
  } else {
    mouse_->OnMouseMove(event.x, event.y, buttons_);
  }
}

}  // namespace hm
