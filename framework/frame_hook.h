// The per-frame hook: run once at the end of every base screen tick.
#pragma once

namespace hm {

class FrameHook {
 public:
  // Registers this object as the frame hook instance.
  FrameHook();
  virtual ~FrameHook();
  FrameHook(const FrameHook&) = delete;
  FrameHook& operator=(const FrameHook&) = delete;

  virtual void OnFrame() {}
  virtual void Hook1(int value) { (void)value; }
  virtual void Hook2(int value) { (void)value; }
};

// The one hook the application creates.
class GameFrameHook : public FrameHook {
 public:
  void OnFrame() override {}
  void Hook1(int value) override { (void)value; }
  void Hook2(int value) override { (void)value; }
};

// The frame hook instance; null before one is built.
extern FrameHook* g_frame_hook;

}  // namespace hm
