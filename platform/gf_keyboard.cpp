/*
 * Keeps two 256-entry tables of keys that are down, one by scan code and one by unshifted
 * character, plus a doubly linked list of held keys threaded through nodes_ by scan code. The head
 * node sits at index 128. A press is linked at the front and a release unlinks it, so walking from
 * the head visits held keys from newest to oldest. OnKeyMessage is the only writer; ReadKey,
 * KeyChar and the IsDown queries only read, apart from ReadKey clearing the new bit.
 */
#include "platform/gf_keyboard.h"

#include <cstring>

namespace hm {

GFKeyboard* g_keyboard = nullptr;

GFKeyboard::GFKeyboard() {
  // Only the first instance registers; a later one leaves g_keyboard alone and does not clear it
  // when it goes.
  if (g_keyboard == nullptr) g_keyboard = this;
  Clear();
}

GFKeyboard::~GFKeyboard() {
  if (g_keyboard == this) g_keyboard = nullptr;
}

void GFKeyboard::Clear() {
  // Resetting the head alone empties the list, because every walk starts from the head's next
  // link.
  std::memset(down_by_scan_, 0, sizeof(down_by_scan_));
  std::memset(down_by_char_, 0, sizeof(down_by_char_));
  // The nodes keep their stale codes: no key is down, so none is reached.
  nodes_[kHead] = Node{};
}

void GFKeyboard::Unlink(int node) {
  Node& n = nodes_[node];
  if (n.previous != kNoLink) nodes_[n.previous].next = n.next;
  if (n.next != kNoLink) nodes_[n.next].previous = n.previous;
  n.previous = n.next = kNoLink;
}

void GFKeyboard::OnKeyMessage(uint8_t message) {
  // Masking to 7 bits keeps the index at 0..127, so a message never reaches the head node at 128.
  const int scan = message & 0x7F;
  // The unshifted character is used so that press and release clear the same down_by_char_ entry
  // even if Shift changes in between.
  const uint8_t character = ScanCodeCharacter(scan, false);
  Node& node = nodes_[scan];
  if ((message & kReleased) == 0) {
    if (down_by_scan_[scan]) {
      node.code = static_cast<uint16_t>(scan);  // auto-repeat: reported as held, not new
      return;
    }
    down_by_scan_[scan] = 1;
    down_by_char_[character] = 1;
    node.code = static_cast<uint16_t>(scan | kNewBit);
    Node& head = nodes_[kHead];
    if (head.next != kNoLink) nodes_[head.next].code &= static_cast<uint16_t>(~kNewBit);
    // Inserting at the front, for example holding A (0x1E) and pressing S (0x1F), gives head.next
    // = 0x1F, S.next = 0x1E and A.previous = 0x1F.
    node.previous = kHead;
    node.next = head.next;
    if (head.next != kNoLink) nodes_[head.next].previous = static_cast<uint16_t>(scan);
    head.next = static_cast<uint16_t>(scan);
    return;
  }
  // Ignoring a release of a key that is up means Unlink only ever runs on a node that is in the
  // list.
  if (!down_by_scan_[scan]) return;
  down_by_scan_[scan] = 0;
  down_by_char_[character] = 0;
  node.code = kNoKey;
  Unlink(scan);
}

uint16_t GFKeyboard::ReadKey() {
  int at = kHead;
  while (nodes_[at].next != kNoLink) {
    at = nodes_[at].next;
    const uint16_t code = nodes_[at].code;  // a new press of these stops the walk
    if (code == kLeftShift || code == kRightShift || code == kCapsLock || code == kCtrl ||
        code == kAlt || code == kNumLock || code == kEscape) {
      continue;
    }
    break;
  }
  // With an empty list, `at` stays at the head, whose code is kNoKey, so kNoKey is returned.
  const uint16_t result = nodes_[at].code;
  // Clearing the bit makes a press read as new exactly once.
  if (result != kNoKey) nodes_[at].code &= static_cast<uint16_t>(~kNewBit);
  return result;
}

uint16_t GFKeyboard::ReadChar() { return KeyChar(ReadKey()); }

uint16_t GFKeyboard::KeyChar(uint16_t key) const {
  if (key == kNoKey) return 0;
  // Shift is read when the key is converted, not when it was pressed.
  const bool shifted = down_by_scan_[kLeftShift] || down_by_scan_[kRightShift];
  // The new bit is stripped to find the character and then carried over onto the result.
  return static_cast<uint16_t>(ScanCodeCharacter(key & 0x7F, shifted) | (key & kNewBit));
}

bool GFKeyboard::IsKeyDown(int scan_code) const {
  return scan_code >= 0 && scan_code < 256 && down_by_scan_[scan_code] != 0;
}

bool GFKeyboard::IsCharDown(int character) const {
  return character >= 0 && character < 256 && down_by_char_[character] != 0;
}

}  // namespace hm
