/*
 * Owns the running program: one application, reachable through a global pointer, ticks a state
 * handler that steps the current screen. It lets each screen choose its successor when it leaves
 * and wakes actors from a list of timed events. The static helpers forward to global managers and
 * do nothing, or give an empty answer, when a manager is missing. WinMain fixes the start-up
 * order: folder lock, cleared leftovers, managers, save recovery, data check, first screen. It
 * then runs the loop, tears down in reverse and finally deletes the league's working files.
 */
#include "framework/application.h"

#include <cmath>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "framework/data_check.h"
#include "framework/fatal_error.h"
#include "framework/folder_lock.h"
#include "framework/game_path.h"
#include "framework/group_commit.h"
#include "framework/host_events.h"
#include "framework/log.h"
#include "framework/resource_types.h"
#include "framework/screen_factory.h"
#include "framework/user_notice.h"
#include "host/host.h"

namespace hm {

ApplicationBase* g_application = nullptr;
StartRecord* g_start_record = nullptr;

const char* const SpecialTeamsSlotLabels[6][11] = {
    {"OL 1", "OLB3", "OLB4", "OL 8", "OL 7", "P", "TE 4", "TE 3", "CB 3", "CB 4", "ILB3"},
    {"CB 3", "OLB3", "ILB4", "DE 3", "FS 2", "K", "SS 2", "DE 4", "ILB3", "OLB4", "CB 4"},
    {"OL 1", "OL 2", "OL 6", "OL 7", "OL 8", "TE 4", "TE 3", "FB 2", "FB 1", "QB 2", "K"},
    {"DT 3", "DE 3", "DE 4", "ILB3", "ILB4", "OLB3", "OLB4", "SS 2", "FS 2", "CB 3", "CB 4"},
    {"ILB3", "ILB4", "OLB3", "OLB4", "DE 3", "DE 4", "FS 2", "SS 2", "CB 3", "WR 4", "CB 4"},
    {"OL 8", "OL 7", "OL 6", "ILB3", "ILB4", "TE 4", "TE 3", "FB 2", "HB 3", "WR 5", "WR 4"},
};

// --- ApplicationBase -------------------------------------------------------

ApplicationBase::ApplicationBase() : ApplicationBase(screen_id::kStartMenu) {}

ApplicationBase::ApplicationBase(ScreenId first_screen) : screen_id_(first_screen) { Init(); }

// Timed events are deleted first; then the screen is left, with its answer ignored, and destroyed.
// The global pointer is cleared only if it still names this object.
ApplicationBase::~ApplicationBase() {
  timed_events_.DeleteAll();
  if (screen_) {
    screen_->Leave();
    screen_.reset();
  }
  if (g_application == this) g_application = nullptr;
}

void ApplicationBase::Init() {
  // The most recently initialised application becomes the global one that the static helpers use.
  g_application = this;
  state_handler_ = &ApplicationBase::RunScreenStep;
  screen_.reset();
  tick_counter_ = 0;
}

std::unique_ptr<Screen> ApplicationBase::CreateScreen(ScreenId id) {
  (void)id;
  // The base builds no screen, so GotoScreen warns and the program runs without a screen until a
  // quit.
  return nullptr;
}

void ApplicationBase::EnterFirstScreen() { GotoScreen(screen_id_); }

void ApplicationBase::GotoScreen(ScreenId next) {
  if (screen_) {
    // Leave's answer replaces the requested id, so the departing screen decides where it goes.
    // kKeepScreen cancels the switch and keeps the screen, with its exit code cleared.
    next = screen_->Leave();
    if (next == kKeepScreen) {
      screen_->ClearExitCode();
      return;
    }
    // The pointer is cleared before the screen is destroyed, so actors that
    // ask to be removed from their destructors find no current screen.
    screen_.reset();
  }
  screen_id_ = next;
  if (next == kEndProgram) return;
  if (g_panel_manager) g_panel_manager->OnScreenChange(next);
  screen_ = CreateScreen(next);
  if (screen_) {
    screen_->Enter();
  } else {
    LogWarning("no screen is built for id " + std::to_string(next) +
               "; Escape or closing the window ends the program");
  }
}

void ApplicationBase::StepScreen() {
  if (screen_) {
    screen_->Tick();
    // What was found while this page was entered or worked is told now
    // that the page is drawn, before a switch takes it away.
    ShowUserNotices();
    // Since GotoScreen takes Leave's answer, a nonzero exit code ends the program only when the
    // screen's Leave returns kEndProgram.
    if (screen_ && screen_->ExitCode() != 0) GotoScreen(kEndProgram);
    return;
  }
  // Without a screen nobody else polls input or presents a frame.
  PollInput();
  UpdatePanels();
  ShowUserNotices();
}

void ApplicationBase::RunScreenStep() {
  StepScreen();
  ++tick_counter_;
}

void ApplicationBase::CallStateHandler() { (this->*state_handler_)(); }

void ApplicationBase::Tick() {
  CallStateHandler();
  // Only the id changes here; the current screen is not left.
  if (QuitRequested()) screen_id_ = kEndProgram;
}

void ApplicationBase::Run() {
  EnterFirstScreen();
  while (IsRunning()) Tick();
}

// --- forwarding ------------------------------------------------------------

Panel* ApplicationBase::CreatePanel(PanelId id) {
  return g_panel_manager != nullptr ? g_panel_manager->CreatePanel(id) : nullptr;
}

void ApplicationBase::DeletePanel(Panel* panel) {
  if (g_panel_manager) g_panel_manager->DeletePanel(panel);
}

Resource* ApplicationBase::GetResource(const ResourceRef* ref) {
  return g_panel_manager != nullptr ? g_panel_manager->GetResource(ref) : nullptr;
}

void ApplicationBase::PaletteEffect(int mode) {
  if (g_panel_manager) g_panel_manager->PaletteEffect(mode);
}

void ApplicationBase::FreeResources() {
  if (g_panel_manager) g_panel_manager->FreeResources();
}

void ApplicationBase::UpdatePanels() {
  if (g_panel_manager) g_panel_manager->Update();
}

void ApplicationBase::PollInput() {
  if (g_input_manager) g_input_manager->Poll();
}

bool ApplicationBase::KeyPressed(uint8_t key_code) {
  return g_input_manager != nullptr && g_input_manager->WasKeyPressed(key_code);
}

bool ApplicationBase::KeyDown(uint8_t key_code) {
  return g_input_manager != nullptr && g_input_manager->IsKeyDown(key_code);
}

InputState ApplicationBase::InputRecord(uint16_t n) {
  return g_input_manager != nullptr ? g_input_manager->Record(n) : InputState{};
}

void ApplicationBase::RunFrameHook() {
  if (g_frame_hook) g_frame_hook->OnFrame();
}

void ApplicationBase::AddActor(Actor* actor) {
  // Static, so it reaches the current screen of the global application; with no application or no
  // screen the actor is neither added nor removed.
  if (g_application && g_application->screen_) g_application->screen_->AddActor(actor);
}

void ApplicationBase::RemoveActor(Actor* actor) {
  if (g_application && g_application->screen_) g_application->screen_->RemoveActor(actor);
}

// --- timed events ----------------------------------------------------------

void ApplicationBase::GetTime(TimeValue& value) { GetPlatformTime(value); }

TimedEvent* ApplicationBase::ScheduleEvent(Actor* target, uint8_t flags, int32_t seconds,
                                           int32_t microseconds) {
  if (g_application == nullptr) return nullptr;
  // Allocation failure returns null instead of throwing, as a missing application does.
  auto* event = new (std::nothrow) TimedEvent;
  if (event == nullptr) return nullptr;
  event->target = target;
  event->flags = flags;
  GetTime(event->due);
  // Carried, so that a due time is always normalised and compares right.
  event->due.Add(TimeValue{seconds, microseconds});
  // DeliverDueEvents stops at the first event not yet due, so it relies on this list keeping
  // events in due order.
  g_application->timed_events_.Insert(event);
  return event;
}

void ApplicationBase::DeliverDueEvents() {
  if (g_application == nullptr) return;
  TimeValue now;
  GetTime(now);
  TimedEventList& events = g_application->timed_events_;
  while (TimedEvent* event = events.First()) {
    // Events due exactly now are delivered, since only a strictly later due time stops the loop.
    if (event->due.Greater(now)) break;
    // With no screen the event is still unlinked and deleted, so its wake-up is lost.
    if (g_application->screen_) g_application->screen_->WakeActor(event->target, event->flags);
    event->Unlink();
    delete event;
  }
}

// --- Application -----------------------------------------------------------

Application::Application() { BuildSinCosTables(); }

// Index times pi/128, so the 256 entries span one full turn: index 64 gives pi/2, where the sine
// is 1.
float Application::TableAngle(int i) { return static_cast<float>(i * 3.141592654 * 0.0078125); }

void Application::BuildSinCosTables() {
  for (int i = 0; i < 256; ++i) {
    double angle = TableAngle(i);
    sine_[i] = static_cast<float>(std::sin(angle));
    cosine_[i] = static_cast<float>(std::cos(angle));
  }
}

std::unique_ptr<Screen> Application::CreateScreen(ScreenId id) { return MakeRegisteredScreen(id); }

void Application::Tick() {
  CallStateHandler();
  if (QuitRequested()) screen_id_ = kEndProgram;
  if (FullScreenKeyPressed() && g_display) g_display->ToggleWindowed();
}

// --- start-up and clean-up -------------------------------------------------

ManagerSet& Managers() {
  // Built on first use and kept until the program exits; DestroyManagers only resets its members.
  static ManagerSet managers;
  return managers;
}

bool CreateManagers() {
  RegisterFrameworkResourceTypes();
  ManagerSet& m = Managers();
  // Without a start record, the devices get one with the window title and a null instance.
  static const StartRecord kNoStartRecord{kWindowTitle, nullptr};
  m.devices = CreateDeviceSet(g_start_record ? *g_start_record : kNoStartRecord);
  m.input_manager = std::make_unique<PCInputManager>();
  m.disc_locator = std::make_unique<DiscLocator>();
  m.panel_manager = std::make_unique<GameDisplay>();
  m.frame_hook = std::make_unique<GameFrameHook>();

  // Only the first missing piece is reported; for input, panels and the frame hook the chain reads
  // the manager globals.
  const char* missing = !m.devices                       ? "the device set"
                        : g_input_manager == nullptr     ? "the input manager"
                        : !m.disc_locator                ? "the disc locator"
                        : g_panel_manager == nullptr     ? "the panel manager"
                        : g_frame_hook == nullptr        ? "the frame hook"
                                                         : nullptr;
  if (missing != nullptr) {
    LogError(std::string("unable to start: ") + missing + " could not be created");
    return false;
  }
  return true;
}

void DestroyManagers() {
  ManagerSet& m = Managers();
  m.frame_hook.reset();
  m.input_manager.reset();
  m.panel_manager.reset();
  m.disc_locator.reset();
  m.devices.reset();
}

bool QuitRequested() {
  if (g_input_manager != nullptr && g_input_manager->WasKeyPressed(key::kEscape)) return true;
  return Managers().devices != nullptr && Managers().devices->WindowClosed();
}

bool FullScreenKeyPressed() {
  return g_input_manager != nullptr && g_input_manager->WasKeyPressed(key::kF12);
}

void DeleteWorkingLeagueFiles() {
  namespace fs = std::filesystem;
  const fs::path data = ResolveGamePath("game/data");
  const std::string_view prefix = "TMP_LGE.";
  // Paths are collected first and removed after the scan. Removing entries while a
  // directory_iterator walks them leaves it unspecified whether the iterator sees the change.
  std::vector<fs::path> doomed;
  std::error_code ec;
  // An unreadable folder or a failed step ends the scan quietly, and failed removals are ignored.
  for (fs::directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    std::error_code type_ec;
    // The prefix matches in any case. When the type check fails, is_directory reports false, so
    // the entry is removed like a file.
    if (name.size() >= prefix.size() && EqualsNoCase(name.substr(0, prefix.size()), prefix) &&
        !it->is_directory(type_ec)) {
      doomed.push_back(it->path());
    }
  }
  for (const fs::path& path : doomed) {
    std::error_code remove_ec;
    fs::remove(path, remove_ec);
  }
}

void RecoverInterruptedSaves() {
  const std::filesystem::path folder = ResolveGamePath("game/data");
  const GroupRecoveryReport report = RecoverGroupCommits(folder);
  host::Host* h = host::Current();
  for (const std::string& line : report.refused) {
    // Each refused line gets its own message box, shown only when a host exists.
    if (h) h->ShowMessageBox(kWindowTitle, RecoveryRefusalText(line, folder.string()));
  }
}

const char* DebugMessage(const char* text) { return text; }

namespace {
StartupPhaseHook g_startup_phase_hook;

void StartupPhaseEnded(StartupPhase phase) {
  if (g_startup_phase_hook) g_startup_phase_hook(phase);
}
}  // namespace

void SetStartupPhaseHook(StartupPhaseHook hook) { g_startup_phase_hook = std::move(hook); }

int WinMain(void* instance) {
  // First of all: a second copy on this league folder, by whatever road,
  // ends here, before it reads, recovers, creates or deletes anything of the
  // first one's; a folder that cannot be locked is told to the user now.
  FolderLock folder_lock;
  // Taken before anything else touches the folder; the lock object lives until WinMain returns.
  LockGameFolder(folder_lock);
  // Nothing a run before this one left behind reaches this one.
  ClearKeptHostEvents();
  ClearUserNotices();
  auto start = std::make_unique<StartRecord>(StartRecord{kWindowTitle, instance});
  g_start_record = start.get();
  auto application = std::make_unique<Application>();
  if (!CreateManagers()) {
    // On a failed start, as on a normal exit, the application is destroyed before the managers.
    application.reset();
    DestroyManagers();
    g_start_record = nullptr;
    return kFatalExitStatus;
  }
  StartupPhaseEnded(StartupPhase::kManagersCreated);
  // A save that a crash cut short is finished or undone before anything
  // reads the league folder.
  RecoverInterruptedSaves();
  // Every data file the subsystems registered, checked once before the
  // first screen; a missing or damaged one ends the program here.
  RunStartupDataCheck();
  StartupPhaseEnded(StartupPhase::kDataChecked);
  application->EnterFirstScreen();
  StartupPhaseEnded(StartupPhase::kFirstScreenEntered);

  DeviceSet& devices = *Managers().devices;
  while (application->IsRunning() && !devices.WindowClosed()) {
    // The present count taken before the tick is compared after the message pump, to tell whether
    // this pass drew anything.
    const uint64_t presented = g_display ? g_display->PresentCount() : 0;
    application->Tick();
    devices.PumpMessage();
    // A pass that presented nothing (the window is inactive) waits for the
    // next event, at most one frame, instead of spinning.
    if ((g_display ? g_display->PresentCount() : 0) == presented && !HostEventsKept()) {
      if (host::Host* h = host::Current()) h->WaitEvent(host::kFrameMicros);
    }
  }

  // The global is cleared before the record it points to is freed. The application, and with it
  // the screen, goes before the managers it forwards to.
  g_start_record = nullptr;
  start.reset();
  application.reset();
  DestroyManagers();
  // Working league files are deleted only on this normal exit, not on the failed start above.
  DeleteWorkingLeagueFiles();
  return 0;
}

}  // namespace hm
