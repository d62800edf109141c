/*
 * Tests the intrusive list. TypedList links ListNode-derived items that the caller owns. An
 * Iterator walks forwards or backwards and may remove the node it stands on, while ForEach and the
 * pop calls work from the ends. Actor's MoveBefore and MoveAfter relink an actor only next to an
 * active actor.
 */
#include "framework/list_base.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/actor.h"

namespace hm {
namespace {

// The ListNode base carries the links, so an Item is linked in place and never copied into the
// list.
struct Item : ListNode {
  explicit Item(char n) : name(n) {}
  char name;
};
using ItemList = TypedList<Item>;

std::string Forward(ItemList& list) {
  std::string s;
  ItemList::Iterator it(list);
  while (Item* item = it.Next()) s += item->name;
  return s;
}

std::string Backward(ItemList& list) {
  std::string s;
  ItemList::Iterator it(list);
  // Prev then yields items from the last to the first, so this string reverses Forward's.
  it.ResetToBack();
  while (Item* item = it.Prev()) s += item->name;
  return s;
}

// Items a..e appended in order.
struct FiveItems {
  // The items live in the fixture, so each case gets a fresh five-item list.
  FiveItems() {
    for (Item& item : items) list.Append(&item);
  }
  Item items[5] = {Item('a'), Item('b'), Item('c'), Item('d'), Item('e')};
  ItemList list;
};

TEST(ListTest, RemovingTheCurrentNodeKeepsTheWalkGoing) {
  struct Case {
    std::string remove;   // names removed as the walk reaches them
    std::string visited;  // what the walk saw
    std::string left;
  };
  const Case cases[] = {
      {"a", "abcde", "bcde"},
      {"ace", "abcde", "bd"},
      {"e", "abcde", "abcd"},
      {"abcde", "abcde", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remove);
    FiveItems f;
    std::string visited;
    ItemList::Iterator it(f.list);
    // Removing the current node must not stop Next from reaching the node after it; every case
    // still visits all five.
    while (Item* item = it.Next()) {
      visited += item->name;
      if (c.remove.find(item->name) != std::string::npos) {
        EXPECT_EQ(it.RemoveCurrent(), item);
        EXPECT_EQ(it.RemoveCurrent(), nullptr);  // forgotten once removed
      }
    }
    EXPECT_EQ(visited, c.visited);
    EXPECT_EQ(Forward(f.list), c.left);
    // Walking backwards checks that removal repaired the previous links as well as the next ones.
    EXPECT_EQ(Backward(f.list), std::string(c.left.rbegin(), c.left.rend()));
  }
}

TEST(ListTest, EndsAndSearches) {
  FiveItems f;
  EXPECT_EQ(f.list.Contains(&f.items[3]), &f.items[3]);
  Item stranger('x');
  EXPECT_EQ(f.list.Contains(&stranger), nullptr);

  // ForEach stops at the first non-zero result, and a visited node may
  // unlink itself.
  std::string seen;
  int result = f.list.ForEach([&](ListNode* node) {
    Item* item = static_cast<Item*>(node);
    seen += item->name;
    if (item->name == 'b') item->Unlink();
    return item->name == 'd' ? 7 : 0;
  });
  // The 7 comes from d, so e is never visited.
  EXPECT_EQ(result, 7);
  EXPECT_EQ(seen, "abcd");
  EXPECT_EQ(Forward(f.list), "acde");

  EXPECT_EQ(f.list.PopBack(), &f.items[4]);
  EXPECT_EQ(f.list.PopFront(), &f.items[0]);
  EXPECT_EQ(Forward(f.list), "cd");
  // Once the list is empty, pops return nullptr and ForEach returns 0 because no node runs.
  f.list.UnlinkAll();
  EXPECT_TRUE(f.list.IsEmpty());
  EXPECT_EQ(f.list.PopBack(), nullptr);
  EXPECT_EQ(f.list.PopFront(), nullptr);
  EXPECT_EQ(f.list.ForEach([](ListNode*) { return 1; }), 0);
  EXPECT_EQ(Backward(f.list), "");
}

TEST(ListTest, ActorsMoveNextToActiveActorsOnly) {
  ActorList list;
  Actor a, b, c, loose;
  for (Actor* actor : {&a, &b, &c}) {
    list.Append(actor);
    actor->state = Actor::kActive;
  }
  auto order = [&] {
    std::string s;
    ActorList::Iterator it(list);
    while (Actor* actor = it.Next()) {
      s += actor == &a ? 'a' : actor == &b ? 'b' : actor == &c ? 'c' : 'x';
    }
    return s;
  };
  // c leaves its place at the end and goes ahead of a.
  c.MoveBefore(&a);
  EXPECT_EQ(order(), "cab");
  c.MoveAfter(&b);
  EXPECT_EQ(order(), "abc");
  // An actor in no list is linked in without following its stale links.
  loose.previous = loose.next = &loose;
  // loose's links point at itself, and MoveAfter must not unlink through them. It also sets
  // loose's state to active.
  loose.MoveAfter(&a);
  EXPECT_EQ(order(), "axbc");
  EXPECT_EQ(loose.state, Actor::kActive);
  // Next to a parked actor, or to nothing, nothing moves.
  b.state = Actor::kParked;
  c.MoveBefore(&b);
  c.MoveBefore(nullptr);
  EXPECT_EQ(order(), "axbc");
  // Unlinks the actors before they and the list go out of scope.
  list.UnlinkAll();
}

}  // namespace
}  // namespace hm
