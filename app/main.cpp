// The program's entry: picks the host backend and runs the game on it.
#include <filesystem>
#include <memory>

#include "app/game_registration.h"
#include "framework/application.h"
#include "framework/game_path.h"
#include "host/host.h"
#include "platform/gf_devices.h"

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
  hm::RegisterGame();
  std::unique_ptr<host::Host> host = host::CreateSdlHost();
  host::SetCurrent(host.get());
  hm::RegisterPlatformDevices();
  int status = hm::WinMain(nullptr);
  host::SetCurrent(nullptr);
  return status;
}
