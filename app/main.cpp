// The entry routine: picks the host backend and runs the game.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "framework/fatal_error.h"
#include "framework/game_path.h"
#include "host/host.h"

namespace {

// The game's files live beside the binary, wherever it is started from.
void UseBinaryFolderAsGameRoot() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) hm::SetGameRoot(exe.parent_path());
}

}  // namespace

int main() {
  UseBinaryFolderAsGameRoot();
  std::unique_ptr<host::Host> host = host::CreateSdlHost();
  host::SetCurrent(host.get());

  host::WindowConfig config;
  if (!host->OpenWindow(config)) hm::FatalError(host->LastError());

  std::vector<uint8_t> frame(static_cast<size_t>(config.width) * config.height, 0);
  std::vector<host::Rgb> palette(256);
  bool running = true;
  while (running && !host->IsClosed()) {
    host::Event event;
    while (host->PollEvent(event)) {
      if (event.type == host::EventType::kKeyDown && !event.repeat) {
        if (event.scancode == host::scan::kEscape) running = false;
        if (event.scancode == host::scan::kF12) host->SetFullScreen(!host->IsFullScreen());
      }
    }
    host->Present({frame.data(), config.width, config.height, config.width, palette.data()});
  }
  host->CloseWindow();
  host::SetCurrent(nullptr);
  return 0;
}
