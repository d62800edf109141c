#include "framework/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>

namespace hm {

namespace fs = std::filesystem;

namespace {
std::mutex g_hook_mutex;
AtomicWriteHook g_hook;
std::atomic<unsigned> g_counter{0};

bool Fail(std::string* error, const fs::path& path, const std::string& what) {
  if (error) *error = path.string() + ": " + what;
  return false;
}

// A name for a temporary file in `folder` that no other write uses.
fs::path TempName(const fs::path& folder, const std::string& tail) {
  return folder / (std::string(kAtomicTempPrefix) + std::to_string(::getpid()) + "-" +
                   std::to_string(g_counter.fetch_add(1)) + "-" + tail);
}
}  // namespace

void SetAtomicWriteHook(AtomicWriteHook hook) {
  std::lock_guard lock(g_hook_mutex);
  g_hook = std::move(hook);
}

bool AtomicWriteStepAllowed(const fs::path& target, const char* step) {
  std::lock_guard lock(g_hook_mutex);
  return !g_hook || g_hook(target, step);
}

bool SyncFolder(const fs::path& folder, std::string* error) {
  const fs::path name = folder.empty() ? fs::path(".") : folder;
  int dir = ::open(name.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir < 0) return Fail(error, name, std::string("unable to open the folder: ") + std::strerror(errno));
  int rc = ::fsync(dir);
  int saved = errno;
  ::close(dir);
  if (rc != 0) return Fail(error, name, std::string("unable to sync the folder: ") + std::strerror(saved));
  return true;
}

std::string FolderWriteError(const fs::path& folder) {
  const fs::path probe = TempName(folder.empty() ? fs::path(".") : folder, "probe");
  errno = 0;
  int fd = -1;
  if (AtomicWriteStepAllowed(probe, "open")) fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) return errno ? std::strerror(errno) : "refused";
  ::close(fd);
  std::error_code ec;
  fs::remove(probe, ec);
  return "";
}

bool WriteFileAtomic(const fs::path& path, std::span<const uint8_t> bytes, std::string* error) {
  return WriteFileAtomic(path, bytes, error, AtomicWriteOptions{});
}

bool WriteFileAtomic(const fs::path& path, std::span<const uint8_t> bytes, std::string* error,
                     const AtomicWriteOptions& options) {
  auto step_allowed = [&options](const fs::path& target, const char* step) {
    return !options.hooked || AtomicWriteStepAllowed(target, step);
  };
  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  const fs::path temp = TempName(folder, path.filename().string());
  int fd = -1;
  if (step_allowed(path, "open")) fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return Fail(error, path, std::string("unable to create temporary file: ") +
                                           (errno ? std::strerror(errno) : "refused"));
  auto abandon = [&](const std::string& what) {
    int saved = errno;
    if (fd >= 0) ::close(fd);
    std::error_code ec;
    fs::remove(temp, ec);
    return Fail(error, path, what + (saved ? std::string(": ") + std::strerror(saved) : ""));
  };
  errno = 0;
  if (!step_allowed(path, "write")) return abandon("unable to write");
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon("unable to write");
    }
    done += static_cast<size_t>(n);
  }
  errno = 0;
  if (!step_allowed(path, "sync") || ::fsync(fd) != 0) return abandon("unable to sync");
  int rc = ::close(fd);
  fd = -1;
  if (rc != 0) return abandon("unable to close");
  errno = 0;
  if (!step_allowed(path, "rename") || ::rename(temp.c_str(), path.c_str()) != 0) {
    return abandon("unable to replace the file");
  }
  // Make the rename itself durable.
  if (options.sync_folder) SyncFolder(folder);
  return true;
}

bool ReadWholeFile(const fs::path& path, std::vector<uint8_t>& out, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(error, path, "unable to open file");
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0) return Fail(error, path, "unable to read file");
  in.seekg(0, std::ios::beg);
  out.resize(static_cast<size_t>(size));
  if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
    return Fail(error, path, "unable to read file");
  }
  return true;
}

}  // namespace hm
