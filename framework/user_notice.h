// Word for the user of something found where he did not ask: a damaged file
// replaced while a game was set up or a signing was saved. Whatever finds it
// hands the text over here; the application shows it in a message box once
// the page in view has been drawn, so the box stands over the page the user
// is on, and each text is shown once.
#pragma once

#include <string>

namespace hm {

// Keeps the text for the page in view; a text already waiting is not kept
// twice.
void TellUser(const std::string& text);
// Shows the waiting texts in the order they came, each in its own box, and
// forgets them. Without a host they are only forgotten (the finder logs
// what it found).
void ShowUserNotices();
// Forgets the waiting texts unshown: a new run starts with none.
void ClearUserNotices();

}  // namespace hm
