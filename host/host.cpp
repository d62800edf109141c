#include "host/host.h"

#include <atomic>

namespace host {

namespace {
std::atomic<Host*> g_current{nullptr};
}

Host* Current() { return g_current.load(std::memory_order_acquire); }
void SetCurrent(Host* host) { g_current.store(host, std::memory_order_release); }

}  // namespace host
