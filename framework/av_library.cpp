#include "framework/av_library.h"

#include <dlfcn.h>

#include <mutex>

namespace hm {

namespace {

#define HM_AV_TEXT(x) #x
#define HM_AV_SONAME(lib, major) "lib" lib ".so." HM_AV_TEXT(major)

// The shared objects of the versions the player was built against, each
// opened with what it depends on before it.
constexpr const char* kSonames[] = {
    HM_AV_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR),
    HM_AV_SONAME("swresample", LIBSWRESAMPLE_VERSION_MAJOR),
    HM_AV_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR),
    HM_AV_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR),
    HM_AV_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR),
};

struct Loaded {
  AvLibrary functions;
  bool ok = false;
  std::string why;
};

// Looks `name` up in every opened object.
void* Find(void* const (&handles)[std::size(kSonames)], const char* name) {
  for (void* handle : handles) {
    if (void* symbol = dlsym(handle, name)) return symbol;
  }
  return nullptr;
}

Loaded Load() {
  Loaded loaded;
  void* handles[std::size(kSonames)] = {};
  for (size_t i = 0; i < std::size(kSonames); ++i) {
    handles[i] = dlopen(kSonames[i], RTLD_NOW | RTLD_LOCAL);
    if (handles[i] == nullptr) {
      const char* error = dlerror();
      loaded.why = std::string("the video libraries could not be opened: ") +
                   (error != nullptr ? error : kSonames[i]);
      return loaded;
    }
  }
  // The objects stay open for the rest of the run: decoders made with them
  // may live until the program ends.
#define HM_AV_RESOLVE(name)                                                                   \
  loaded.functions.name = reinterpret_cast<decltype(&::name)>(Find(handles, #name));          \
  if (loaded.functions.name == nullptr) {                                                     \
    loaded.why = "the video libraries lack " #name;                                           \
    return loaded;                                                                            \
  }
  HM_AV_FUNCTIONS(HM_AV_RESOLVE)
#undef HM_AV_RESOLVE
  loaded.functions.av_log_set_level(AV_LOG_QUIET);
  loaded.ok = true;
  return loaded;
}

}  // namespace

const AvLibrary* LoadAvLibrary(std::string* why) {
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [] { loaded = Load(); });
  if (!loaded.ok) {
    if (why != nullptr) *why = loaded.why;
    return nullptr;
  }
  return &loaded.functions;
}

}  // namespace hm
