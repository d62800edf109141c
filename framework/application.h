// The application: start-up, the screen state machine, the main loop and the
// clean-up at exit.
//
// Screens are the states of the application; it switches between them by
// ScreenId through its screen factory. The single managers (device set,
// input manager, panel manager, frame hook) are reached through their global
// instance pointers and through the forwarding operations below, all of
// which go through those pointers rather than the object they are called on.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/device_set.h"
#include "framework/disc_locator.h"
#include "framework/game_display.h"
#include "framework/frame_hook.h"
#include "framework/input_manager.h"
#include "framework/screen.h"
#include "framework/timed_event.h"

namespace hm {

inline constexpr const char* kWindowTitle = "Hollowmark";

// Made by the entry routine and freed after the main loop; the device set
// takes the window title and the instance from it.
struct StartRecord {
  const char* title = nullptr;
  void* instance = nullptr;
};
extern StartRecord* g_start_record;

class ApplicationBase {
 public:
  // The first screen is the start menu.
  ApplicationBase();
  explicit ApplicationBase(ScreenId first_screen);
  // Deletes every pending timed event; then a current screen is told to
  // leave (its result ignored) and deleted.
  virtual ~ApplicationBase();
  ApplicationBase(const ApplicationBase&) = delete;
  ApplicationBase& operator=(const ApplicationBase&) = delete;

  // The screen factory; the base builds nothing.
  virtual std::unique_ptr<Screen> CreateScreen(ScreenId id);

  // Registers the application instance and resets the state machine.
  void Init();
  void EnterFirstScreen();
  // Switches screens: the current screen's Leave chooses the id that is
  // actually used (kKeepScreen keeps it); 0 ends the program.
  void GotoScreen(ScreenId next);
  // The current screen's Tick, then the notices waiting for the user
  // (framework/user_notice.h), then a switch when it asked for one. With no
  // current screen (an id the factory builds nothing for) input is still
  // polled and the display still presents, so Escape and the close button
  // keep working.
  void StepScreen();
  // The state handler: StepScreen, then the tick counter + 1.
  void RunScreenStep();
  // One pass without the full-screen key.
  void Tick();
  void Run();
  bool IsRunning() const { return screen_id_ != kEndProgram; }

  uint32_t TickCount() const { return tick_counter_; }
  ScreenId CurrentScreenId() const { return screen_id_; }
  Screen* CurrentScreen() const { return screen_.get(); }

  // --- forwarding to the managers --------------------------------------
  // A panel for the id, inserted in the live panels; null without a panel
  // manager or when none could be built.
  static Panel* CreatePanel(PanelId id);
  static void DeletePanel(Panel* panel);
  static Resource* GetResource(const ResourceRef* ref);
  static void PaletteEffect(int mode);
  static void FreeResources();
  static void UpdatePanels();
  static void PollInput();
  static bool KeyPressed(uint8_t key_code);
  static bool KeyDown(uint8_t key_code);
  static InputState InputRecord(uint16_t n);
  static void RunFrameHook();
  // The current screen's AddActor / RemoveActor; nothing without a screen.
  static void AddActor(Actor* actor);
  static void RemoveActor(Actor* actor);

  // --- timed events ------------------------------------------------------
  static void GetTime(TimeValue& value);
  // An event that wakes `target` with `flags` once the given time from now
  // has passed; null when it cannot be allocated.
  static TimedEvent* ScheduleEvent(Actor* target, uint8_t flags, int32_t seconds,
                                   int32_t microseconds);
  // Wakes the targets of every event due by now (on the current screen)
  // and frees those events.
  static void DeliverDueEvents();

 protected:
  using StateHandler = void (ApplicationBase::*)();
  // Every tick steps through the stored handler, never directly.
  void CallStateHandler();

  uint32_t tick_counter_ = 0;
  StateHandler state_handler_ = nullptr;
  ScreenId screen_id_;
  std::unique_ptr<Screen> screen_;
  TimedEventList timed_events_;
};

class Application : public ApplicationBase {
 public:
  // Fills the sine and cosine tables.
  Application();

  // The screen factory: whatever the subsystems registered for the id.
  std::unique_ptr<Screen> CreateScreen(ScreenId id) override;

  // One pass of the main loop: the state handler, then Escape or a closed
  // window end the program, then F12 switches between full screen and a
  // window.
  void Tick();

  // i * pi / 128 computed in double precision, rounded to single.
  static float TableAngle(int i);
  void BuildSinCosTables();
  // Lookup tables over a full turn in 256 steps.
  float Sine(uint8_t i) const { return sine_[i]; }
  float Cosine(uint8_t i) const { return cosine_[i]; }

 private:
  std::array<float, 256> sine_{};
  std::array<float, 256> cosine_{};
};

// The application instance; null before one is built.
extern ApplicationBase* g_application;

// The managers CreateManagers made, kept for DestroyManagers and for the
// modules that reach them from here (the device set's window, for one).
struct ManagerSet {
  std::unique_ptr<DeviceSet> devices;
  std::unique_ptr<InputManager> input_manager;
  std::unique_ptr<DiscLocator> disc_locator;
  std::unique_ptr<GameDisplay> panel_manager;
  std::unique_ptr<GameFrameHook> frame_hook;
};
ManagerSet& Managers();

// Registers the framework's art types, then creates, in order, the device
// set, the input manager, the disc locator (which tells the user when there
// is no disc, and the program goes on), the panel manager and the frame hook.
// False (with the reason logged) when any of them is missing: the program
// cannot run.
bool CreateManagers();
// Destroys them: the frame hook, the input manager, the panel manager, the
// disc locator, and last the device set (closing the window).
void DestroyManagers();

// Escape was pressed since the last poll, or the window was closed.
bool QuitRequested();
// F12 was pressed since the last poll.
bool FullScreenKeyPressed();

// Deletes the league's working copies (game/data/TMP_LGE.*). Files that
// cannot be removed are skipped.
void DeleteWorkingLeagueFiles();

// Finishes or undoes every replacement of a group of files in game/data that
// a crash or a power cut interrupted (framework/group_commit.h), before any
// league is listed or loaded. A journal that cannot be read is shown to the
// user, its folder left as it is, and the program goes on.
void RecoverInterruptedSaves();

// The debug sink of the program: it writes nothing and returns the text.
const char* DebugMessage(const char* text);

// Labels of the 11 players of each special-teams unit 0-5, read by the
// depth-chart pages.
extern const char* const SpecialTeamsSlotLabels[6][11];

// Start-up goes through these phases in order; a hook (the start-up
// benchmark's) is told as each one ends.
enum class StartupPhase : uint8_t {
  kManagersCreated,     // the window, the display and the other managers
  kDataChecked,         // interrupted saves mended, every data file checked
  kFirstScreenEntered,  // the first screen built, its art loaded
};
using StartupPhaseHook = std::function<void(StartupPhase)>;
// Replaces the hook; an empty one tells nobody.
void SetStartupPhaseHook(StartupPhaseHook hook);

// The entry routine: start-up, the main loop and the clean-up, on the host
// that main() chose. Returns the process status: 0 after a normal quit,
// kFatalExitStatus when the program could not start. It holds the league
// folder's lock (framework/folder_lock.h) while it runs: started on a
// folder another copy holds, it ends at once through FatalError.
int WinMain(void* instance);

}  // namespace hm
