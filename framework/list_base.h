// Intrusive doubly linked lists.
//
// Every element begins with a ListNode; the list holds two sentinel nodes,
// head and tail. An empty list has head.previous = null, head.next = tail,
// tail.previous = head, tail.next = null. Lists never own their elements:
// unlinking does not delete, only the typed DeleteAll operations do. A node
// unlinked from a list keeps its stale links.
#pragma once

namespace hm {

struct ListNode {
  ListNode* previous = nullptr;
  ListNode* next = nullptr;

  bool IsHead() const { return previous == nullptr; }
  bool IsTail() const { return next == nullptr; }

  void Unlink() {
    previous->next = next;
    next->previous = previous;
  }
  // Links `node` between this node and its next.
  void InsertAfter(ListNode* node) {
    node->previous = this;
    node->next = next;
    next->previous = node;
    next = node;
  }
  // Links `node` between this node's previous and this node.
  void InsertBefore(ListNode* node) { previous->InsertAfter(node); }
};

class ListBase {
 public:
  ListBase() {
    head_.next = &tail_;
    tail_.previous = &head_;
  }
  ~ListBase() { UnlinkAll(); }
  ListBase(const ListBase&) = delete;
  ListBase& operator=(const ListBase&) = delete;

  bool IsEmpty() const { return head_.next == &tail_; }
  ListNode* First() const { return IsEmpty() ? nullptr : head_.next; }

  // Takes the first node out of the list; null when the list is empty.
  ListNode* PopFront() {
    ListNode* node = head_.next;
    if (node->IsTail()) return nullptr;
    node->Unlink();
    return node;
  }
  // Takes the last node out of the list; null when the list is empty.
  ListNode* PopBack() {
    ListNode* node = tail_.previous;
    if (node->IsHead()) return nullptr;
    node->Unlink();
    return node;
  }
  void UnlinkAll() {
    while (PopFront() != nullptr) {
    }
  }
  // Inserts the node before the tail.
  void Append(ListNode* node) { tail_.InsertBefore(node); }
  // The node when it is in this list, else null.
  ListNode* Contains(const ListNode* node) const {
    for (ListNode* n = head_.next; !n->IsTail(); n = n->next) {
      if (n == node) return n;
    }
    return nullptr;
  }
  // Calls function on each node in order until one returns non-zero, and
  // returns that value (0 when none did). The node being visited may unlink
  // itself.
  template <typename Function>
  int ForEach(Function function) {
    for (ListNode* n = head_.next; !n->IsTail();) {
      ListNode* next = n->next;
      if (int result = function(n)) return result;
      n = next;
    }
    return 0;
  }

  ListNode* Head() { return &head_; }
  ListNode* Tail() { return &tail_; }
  const ListNode* Head() const { return &head_; }
  const ListNode* Tail() const { return &tail_; }

 private:
  ListNode head_;
  ListNode tail_;
};

// Walks a list front to back. The iterator has already moved past the node it
// returned last, so that node may be unlinked (or unlink itself) before the
// next call; the node after it must stay in place.
class ListIterator {
 public:
  explicit ListIterator(ListBase& list) : list_(&list) { Reset(); }

  void Reset() {
    current_ = nullptr;
    next_ = list_->Head()->next;
  }
  // Starts from the back for walking with Prev.
  void ResetToBack() {
    current_ = nullptr;
    next_ = list_->Tail()->previous;
  }
  // The next node, or null at the end.
  ListNode* Next() {
    if (next_->IsHead() || next_->IsTail()) return nullptr;
    current_ = next_;
    next_ = current_->next;
    return current_;
  }
  // The same walk backwards (after ResetToBack).
  ListNode* Prev() {
    if (next_->IsHead() || next_->IsTail()) return nullptr;
    current_ = next_;
    next_ = current_->previous;
    return current_;
  }
  // Unlinks the node returned last and forgets it; iteration goes on with the
  // node after it. Null when there is none.
  ListNode* RemoveCurrent() {
    ListNode* node = current_;
    if (node == nullptr) return nullptr;
    node->Unlink();
    current_ = nullptr;
    return node;
  }

 private:
  ListBase* list_;
  ListNode* current_ = nullptr;
  ListNode* next_ = nullptr;
};

// A list of one element type T (which derives from ListNode).
template <typename T>
class TypedList : public ListBase {
 public:
  class Iterator {
   public:
    explicit Iterator(TypedList& list) : it_(list) {}
    T* Next() { return static_cast<T*>(it_.Next()); }
    T* Prev() { return static_cast<T*>(it_.Prev()); }
    T* RemoveCurrent() { return static_cast<T*>(it_.RemoveCurrent()); }
    void Reset() { it_.Reset(); }
    void ResetToBack() { it_.ResetToBack(); }

   private:
    ListIterator it_;
  };

  T* First() const { return static_cast<T*>(ListBase::First()); }
  T* PopFront() { return static_cast<T*>(ListBase::PopFront()); }
  T* PopBack() { return static_cast<T*>(ListBase::PopBack()); }
  void Append(T* node) { ListBase::Append(node); }
};

}  // namespace hm
