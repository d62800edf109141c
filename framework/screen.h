// A screen: one state of the application (the start menu, an office room,
// the match...). The application switches between screens by ScreenId.
#pragma once

#include <cstdint>

#include "framework/stage.h"

namespace hm {

// 16-bit id of a screen. 0 ends the program; 1, as a Leave result, keeps
// the current screen; the screens' own ids are in screen_catalogue.h.
using ScreenId = uint16_t;
inline constexpr ScreenId kEndProgram = 0;
inline constexpr ScreenId kKeepScreen = 1;

class Screen : public Stage {
 public:
  Screen() { SetFrameRate(60); }
  // The next screen starts from a black palette: the first palette the
  // display sends after this is all black.
  ~Screen() override;

  // Creates the screen's panels.
  virtual void Enter() {}
  // Called after a Tick that stored an exit request: frees the screen's
  // panels and maps the request to the next screen (kKeepScreen stays here).
  // The base ends the program.
  virtual ScreenId Leave() { return kEndProgram; }
  // Derived screens do their own work and call the base Tick last.
  virtual void Tick();
  // The match screens put their actors in the stage; the base ignores them.
  virtual void AddActor(Actor* actor) { (void)actor; }
  virtual void RemoveActor(Actor* actor) { (void)actor; }
  virtual int Reserved(int value) {
    (void)value;
    return 0;
  }

  // Frame period = 1,000,000 / rate microseconds; a rate of 0 counts as 60.
  // The main loop is paced by the display, not by this period.
  void SetFrameRate(uint32_t rate);
  uint32_t FramePeriod() const { return frame_period_; }

  // A non-zero exit request makes the application leave this screen after
  // its Tick. The value is the screen's own code for its Leave to map.
  uint16_t ExitCode() const { return exit_request_; }
  void SetExitCode(uint16_t code) { exit_request_ = code; }
  void ClearExitCode() { exit_request_ = 0; }

 private:
  uint16_t exit_request_ = 0;
  uint32_t frame_period_ = 0;
};

}  // namespace hm
