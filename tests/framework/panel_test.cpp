#include "framework/panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/game_display.h"

namespace hm {
namespace {

// Stands for a loaded resource; the panel code never looks inside one.
Resource* FakeResource(int n) {
  static char storage[4];
  return reinterpret_cast<Resource*>(&storage[n]);
}

const ResourceRef kArtA{ResourceRef::kOneChunk, 1, "a.out"};
const ResourceRef kArtB{ResourceRef::kOneChunk, 2, "a.out"};
const ResourceRef kArtC{ResourceRef::kOneChunk, 3, "a.out"};

// A panel that counts its destruction.
class CountedPanel : public Panel {
 public:
  explicit CountedPanel(int& destroyed) : destroyed_(destroyed) {}
  ~CountedPanel() override { ++destroyed_; }

 private:
  int& destroyed_;
};

TEST(PanelTest, PropertiesAndShow) {
  Panel panel;
  EXPECT_TRUE(panel.IsVisible());
  EXPECT_FALSE(panel.IsDrawn());
  EXPECT_EQ(panel.Priority(), 0);

  struct Case {
    uint32_t kind;
    int32_t value;
    int result;
  };
  const ResourceAlias aliases[] = {{nullptr, nullptr}};
  const Case cases[] = {
      {15, -3, 1}, {16, 4, 1}, {17, 0x12345, 1}, {18, 6, 1},
      {19, 99, 1}, {14, 1, 0}, {22, 1, 0},       {0xFFFFFFFF, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(panel.HandleProperty({c.kind, c.value, aliases}), c.result) << c.kind;
  }
  EXPECT_EQ(panel.Bounds().first.x, -3);
  EXPECT_EQ(panel.Bounds().first.y, 4);
  EXPECT_EQ(panel.Bounds().second.x, 0x2345);  // kept as 16 bits
  EXPECT_EQ(panel.Bounds().second.y, 6);
  EXPECT_EQ(panel.AliasTable(), nullptr);  // refused kinds changed nothing
  EXPECT_EQ(panel.HandleProperty({PanelProperty::kAliasTable, 0, aliases}), 1);
  EXPECT_EQ(panel.AliasTable(), aliases);

  // Show looks at the low byte only, through the property as well.
  const std::pair<int, bool> shows[] = {{256, false}, {1, true}, {0, false}, {0x1FF, true}};
  for (auto [on, visible] : shows) {
    panel.Show(on);
    EXPECT_EQ(panel.IsVisible(), visible) << on;
  }
  EXPECT_EQ(panel.HandleProperty({PanelProperty::kShow, 0x100, nullptr}), 1);
  EXPECT_FALSE(panel.IsVisible());
  EXPECT_EQ(panel.HandleProperty({PanelProperty::kShow, -1, nullptr}), 1);
  EXPECT_TRUE(panel.IsVisible());
}

TEST(PanelTest, ResolveAlias) {
  const ResourceAlias empty[] = {{nullptr, &kArtA}, {&kArtB, &kArtC}};
  const ResourceAlias twice[] = {{&kArtA, &kArtB}, {&kArtA, &kArtC}, {nullptr, nullptr}};
  struct Case {
    const ResourceAlias* table;
    const ResourceRef* ref;
    const ResourceRef* expected;
  };
  const Case cases[] = {
      {nullptr, &kArtA, &kArtA},  // no table
      {empty, &kArtB, &kArtB},    // the table ends before its first entry
      {twice, &kArtA, &kArtB},    // the first match wins
      {twice, &kArtC, &kArtC},    // no match
  };
  for (const Case& c : cases) {
    Panel panel;
    panel.HandleProperty({PanelProperty::kAliasTable, 0, c.table});
    EXPECT_EQ(panel.ResolveAlias(c.ref), c.expected);
  }
}

// A panel whose art lookup is scripted: known art gives a resource.
class LookupPanel : public Panel {
 public:
  Resource* ResourceForChild(Attribute* attribute) override {
    ++lookups;
    return attribute->actor->art == &kArtA ? FakeResource(0) : nullptr;
  }
  Attribute* CreateAttribute(Actor* actor) override {
    if (refuse_attributes) return nullptr;
    return Panel::CreateAttribute(actor);
  }
  int lookups = 0;
  bool refuse_attributes = false;
};

std::vector<Actor*> ChildActors(Panel& panel) {
  std::vector<Actor*> actors;
  AttributeList::Iterator it(panel.Attributes());
  while (Attribute* attribute = it.Next()) actors.push_back(attribute->actor);
  return actors;
}

TEST(PanelTest, AddAndRemoveChildActors) {
  LookupPanel panel;
  Actor plain, known, unknown;
  known.art = &kArtA;
  unknown.art = &kArtB;

  panel.AddChild(nullptr);
  panel.AddChild(&plain);  // no art: kept without a lookup
  EXPECT_EQ(panel.lookups, 0);
  panel.AddChild(&known);
  panel.AddChild(&unknown);  // its art cannot be resolved: dropped
  EXPECT_EQ(panel.lookups, 2);
  panel.AddChild(&known);
  ASSERT_EQ(ChildActors(panel), (std::vector<Actor*>{&plain, &known, &known}));
  Attribute* first = panel.Attributes().First();
  EXPECT_EQ(first->resource, nullptr);
  EXPECT_EQ(first->cached_art, nullptr);

  panel.RemoveChild(&known);  // the first of the two
  panel.RemoveChild(&unknown);
  EXPECT_EQ(ChildActors(panel), (std::vector<Actor*>{&plain, &known}));

  panel.refuse_attributes = true;
  panel.AddChild(&plain);
  EXPECT_EQ(ChildActors(panel).size(), 2u);
}

TEST(PanelTest, ChildArtIsLookedUpAgainOnlyWhenItChanges) {
  // Without a resource cache every lookup finds nothing, but the art the
  // attribute was resolved from still tells when a lookup happens.
  Panel panel;
  const ResourceAlias aliases[] = {{&kArtA, &kArtC}, {nullptr, nullptr}};
  panel.HandleProperty({PanelProperty::kAliasTable, 0, aliases});
  Actor actor;
  actor.art = &kArtA;
  Attribute attribute(&actor);
  EXPECT_NE(attribute.cached_art, &kArtA);
  EXPECT_NE(attribute.cached_art, nullptr);
  attribute.resource = FakeResource(1);

  EXPECT_EQ(panel.ResourceForChild(&attribute), nullptr);
  EXPECT_EQ(attribute.cached_art, &kArtA);  // the unaliased pointer is remembered
  attribute.resource = FakeResource(2);
  EXPECT_EQ(panel.ResourceForChild(&attribute), FakeResource(2));  // same art: no lookup
  actor.art = &kArtB;
  EXPECT_EQ(panel.ResourceForChild(&attribute), nullptr);  // new art: looked up again
  EXPECT_EQ(attribute.cached_art, &kArtB);
}

TEST(PanelTest, DestructionTakesAttributesAndChildPanelsButNotActors) {
  int destroyed = 0;
  int attributes_destroyed = 0;
  struct CountedAttribute : Attribute {
    CountedAttribute(Actor* a, int& n) : Attribute(a), count(n) {}
    ~CountedAttribute() override { ++count; }
    int& count;
  };
  Actor actor;
  {
    auto* parent = new CountedPanel(destroyed);
    auto* child = new CountedPanel(destroyed);
    child->Children().Append(new CountedPanel(destroyed));
    parent->Children().Append(child);
    parent->Attributes().Append(new CountedAttribute(&actor, attributes_destroyed));
    parent->Attributes().Append(new CountedAttribute(&actor, attributes_destroyed));
    delete parent;
  }
  EXPECT_EQ(destroyed, 3);
  EXPECT_EQ(attributes_destroyed, 2);  // the actor itself lives on the stack
}

// A panel that writes its updates and renders into a shared log; it can hide
// itself in its update.
class LoggingPanel : public Panel {
 public:
  LoggingPanel(std::string name, int16_t priority, std::vector<std::string>& log)
      : name_(std::move(name)), log_(log) {
    SetPriority(priority);
  }
  ~LoggingPanel() override { log_.push_back("~" + name_); }
  void Update() override {
    log_.push_back("u" + name_);
    if (hide_on_update) ClearVisible();
    Panel::Update();
  }
  void Render() override {
    log_.push_back("r" + name_);
    Panel::Render();
  }
  void Attach(Actor* client) override { attached = client; }
  bool hide_on_update = false;
  Actor* attached = nullptr;

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

// A panel manager whose factory builds the panels the test queues, or none.
class TestManager : public PanelManager {
 public:
  std::unique_ptr<Panel> NewPanel(PanelId id) override {
    if (next.empty()) return nullptr;
    auto panel = std::move(next.front());
    next.erase(next.begin());
    (void)id;
    return panel;
  }
  std::vector<std::unique_ptr<Panel>> next;
};

TEST(PanelManagerTest, PanelsUpdateAndRenderOneByOneInPriorityOrder) {
  std::vector<std::string> log;
  TestManager manager;
  EXPECT_EQ(g_panel_manager, &manager);
  struct Order {
    const char* name;
    int16_t priority;
  };
  // Later panels of equal priority draw on top; a lower priority goes first
  // whenever it was created.
  const Order orders[] = {{"A", 5}, {"B", 0}, {"C", 5}, {"D", -1}, {"E", 0}};
  std::vector<LoggingPanel*> panels;
  for (const Order& s : orders) {
    manager.next.push_back(std::make_unique<LoggingPanel>(s.name, s.priority, log));
    panels.push_back(static_cast<LoggingPanel*>(manager.CreatePanel(0)));
  }
  panels[2]->hide_on_update = true;  // C hides itself: not rendered this frame
  panels[4]->ClearVisible();         // E hidden: still updated
  auto* child = new LoggingPanel("b", 0, log);
  panels[1]->Children().Append(child);

  manager.Update();
  EXPECT_EQ(log, (std::vector<std::string>{"uD", "rD", "uB", "ub", "rB", "rb", "uE", "uA", "rA",
                                           "uC"}));

  // Panels deleted between frames are gone from the next one.
  log.clear();
  manager.DeletePanel(panels[1]);
  manager.DeletePanel(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"~B", "~b"}));
  log.clear();
  panels[4]->Show(1);
  manager.Update();
  EXPECT_EQ(log, (std::vector<std::string>{"uD", "rD", "uE", "rE", "uA", "rA", "uC"}));

  // A factory that builds nothing inserts nothing.
  EXPECT_EQ(manager.CreatePanel(3), nullptr);
  Actor client;
  manager.next.push_back(std::make_unique<LoggingPanel>("F", 9, log));
  auto* f = static_cast<LoggingPanel*>(manager.CreateAttachedPanel(0, &client));
  EXPECT_EQ(f->attached, &client);
  EXPECT_EQ(manager.CreateAttachedPanel(0, &client), nullptr);

  log.clear();
  while (Panel* panel = manager.Panels().PopFront()) delete panel;
  EXPECT_EQ(log.size(), 5u);
}

TEST(PanelManagerTest, DestroyingTheManagerLeavesItsPanelsAlone) {
  int destroyed = 0;
  Panel* panel;
  {
    TestManager manager;
    manager.next.push_back(std::make_unique<CountedPanel>(destroyed));
    panel = manager.CreatePanel(0);
    // The offered flag: only the low byte counts.
    manager.SetFlag(1);
    EXPECT_TRUE(manager.GetFlag());
    manager.SetFlag(0x100);
    EXPECT_FALSE(manager.GetFlag());
    // No resource cache: nothing to find, nothing to free.
    EXPECT_EQ(manager.GetResource(&kArtA), nullptr);
    EXPECT_EQ(manager.AcquireResource(&kArtA), nullptr);
    manager.FreeResources();
  }
  EXPECT_EQ(g_panel_manager, nullptr);
  EXPECT_EQ(destroyed, 0);
  delete panel;
  EXPECT_EQ(destroyed, 1);
}

// The game display's factory, without a host.
class PanelFactoryTest : public ::testing::Test {
 protected:
  void TearDown() override { ClearPanelRegistry(); }
};

class ProbePanel : public Panel {
 public:
  explicit ProbePanel(std::vector<int> args = {}) : args(std::move(args)) {}
  std::vector<int> args;
};

TEST_F(PanelFactoryTest, RegisteredIdsBuildTheirClassOthersAPlainPanel) {
  EXPECT_TRUE(RegisterPanel(panel_id::kRoster, [] { return std::make_unique<ProbePanel>(); }));
  EXPECT_TRUE(RegisterPanel(panel_id::kLegalNotice, [] { return std::unique_ptr<Panel>(); }));
  auto game_options = [](uint16_t a, uint16_t b, uint16_t c) {
    return std::make_unique<ProbePanel>(std::vector<int>{a, b, c});
  };
  EXPECT_TRUE(RegisterPanelWithArgs(panel_id::kGameOptions, game_options));
  EXPECT_FALSE(RegisterPanel(72, [] { return std::make_unique<ProbePanel>(); }));
  EXPECT_FALSE(RegisterPanelWithArgs(72, nullptr));

  GameDisplay display;
  EXPECT_EQ(g_game_display, &display);
  struct Case {
    const char* name;
    PanelId id;
    bool with_args;
    const char* expected;  // "probe", "plain" or "none"
  };
  const Case cases[] = {
      {"registered", panel_id::kRoster, false, "probe"},
      {"never registered", 14, false, "plain"},
      {"above the last id", 72, false, "plain"},
      {"largest id", 0xFFFF, false, "plain"},
      {"allocation failed", panel_id::kLegalNotice, false, "none"},
      {"registered with arguments, built without", panel_id::kGameOptions, false, "plain"},
      {"registered with arguments", panel_id::kGameOptions, true, "probe"},
      {"registered without arguments, built with", panel_id::kRoster, true, "plain"},
      {"with arguments, never registered", panel_id::kTrophy, true, "plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Panel* panel = c.with_args ? display.CreatePanelWithArgs(c.id, 183, 134, 1)
                               : display.CreatePanel(c.id);
    if (std::string(c.expected) == "none") {
      EXPECT_EQ(panel, nullptr);
      EXPECT_TRUE(display.Panels().IsEmpty());
      continue;
    }
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(display.Panels().First(), panel);
    auto* probe = dynamic_cast<ProbePanel*>(panel);
    EXPECT_EQ(probe != nullptr, std::string(c.expected) == "probe");
    if (probe && c.with_args) {
      EXPECT_EQ(probe->args, (std::vector<int>{183, 134, 1}));
    }
    if (!probe) {
      EXPECT_TRUE(panel->Children().IsEmpty());
      EXPECT_TRUE(panel->Attributes().IsEmpty());
    }
    display.DeletePanel(panel);
  }
}

}  // namespace
}  // namespace hm
