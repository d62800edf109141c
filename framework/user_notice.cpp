/*
 * Collects notice texts under one mutex, dropping a text equal to one already waiting, and shows
 * them later in the order they came.
 */
#include "framework/user_notice.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "framework/application.h"
#include "framework/message_text.h"
#include "host/host.h"

namespace hm {

namespace {

std::mutex g_mutex;
std::vector<std::string> g_waiting;

}  // namespace

void TellUser(const std::string& text) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (std::find(g_waiting.begin(), g_waiting.end(), text) == g_waiting.end()) g_waiting.push_back(text);
}

void ShowUserNotices() {
  std::vector<std::string> texts;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    // The list is swapped out under the lock so the message boxes are shown without holding it; a
    // TellUser made meanwhile waits for the next call.
    texts = std::exchange(g_waiting, {});
  }
  host::Host* h = host::Current();
  if (h == nullptr) return;
  for (const std::string& text : texts) h->ShowMessageBox(kWindowTitle, BoxText(text));
}

void ClearUserNotices() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_waiting.clear();
}

}  // namespace hm
