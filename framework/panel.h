// Panels: the pages and widgets every screen shows. The panel manager builds
// them by PanelId, keeps them in drawing order and updates and renders them
// once a tick. A panel can hold child panels, drawn after it, and child
// actors, each held through an Attribute that caches the actor's art.
#pragma once

#include <cstdint>

#include "framework/actor.h"
#include "framework/attribute.h"
#include "framework/list_base.h"
#include "framework/resource_ref.h"

namespace hm {

class Panel;
class Resource;

// Id of a panel given to the panel factory: 0 to 71.
using PanelId = uint16_t;

struct Point {
  int16_t x = 0;
  int16_t y = 0;
};

struct Rect {
  Point first;
  Point second;
};

// One entry of a panel's alias table: art named by `source` is fetched as
// `replacement`. A table ends with an entry whose source is null.
struct ResourceAlias {
  const ResourceRef* source;
  const ResourceRef* replacement;
};

// A message that changes one property of a panel.
struct PanelProperty {
  static constexpr uint32_t kFirstX = 15;
  static constexpr uint32_t kFirstY = 16;
  static constexpr uint32_t kSecondX = 17;
  static constexpr uint32_t kSecondY = 18;
  static constexpr uint32_t kAccepted = 19;    // accepted, changes nothing
  static constexpr uint32_t kAliasTable = 20;  // takes alias_table
  static constexpr uint32_t kShow = 21;        // Show with the value's low byte

  uint32_t kind = 0;
  int32_t value = 0;
  const ResourceAlias* alias_table = nullptr;
};

// Child panels, or the panel manager's live panels, in drawing order.
class PanelList : public TypedList<Panel> {
 public:
  // Deletes every panel through its virtual destructor.
  void DeleteAll();
  // Inserts the panel after every panel of lower or equal priority: equal
  // priorities keep their creation order, and the later one draws on top.
  void InsertByPriority(Panel* panel);
};

class Panel : public ListNode {
 public:
  static constexpr uint16_t kVisible = 1;
  static constexpr uint16_t kDrawn = 2;  // the static background is on screen

  // Priority 0, no aliases, visible, not yet drawn.
  Panel() = default;
  // Deletes every attribute (not the actors), then every child panel.
  virtual ~Panel();
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;

  // Once a tick, before rendering; the base updates the child panels.
  virtual void Update() { UpdateChildren(); }
  // Draws the panel into the display's back buffer; only called while it is
  // visible. The base renders the visible child panels: derived panels draw
  // themselves first and call RenderChildren last.
  virtual void Render() { RenderChildren(); }
  // Links the panel to the object it reports to: the screen's command block
  // (the 3D view takes its camera). The base keeps nothing.
  virtual void Attach(Actor* client) { (void)client; }
  // Visible when the low byte of `on` is non-zero.
  virtual void Show(int on);
  // 1 when the kind is known (15 to 21), 0 (and nothing changed) otherwise.
  virtual int HandleProperty(const PanelProperty& property);
  // A new attribute for the actor; null when it cannot be allocated.
  virtual Attribute* CreateAttribute(Actor* actor);
  // The child actor's art resource. Looked up through the panel manager only
  // when the actor's art pointer differs from the one last resolved, so a new
  // animation set is seen on the next render and the frames in between cost
  // nothing.
  virtual Resource* ResourceForChild(Attribute* attribute);

  int16_t Priority() const { return priority_; }
  void SetPriority(int16_t priority) { priority_ = priority; }
  const Rect& Bounds() const { return rect_; }
  const ResourceAlias* AliasTable() const { return alias_table_; }
  PanelList& Children() { return children_; }
  AttributeList& Attributes() { return attributes_; }

  bool IsVisible() const { return (flags_ & kVisible) != 0; }
  void SetVisible() { flags_ |= kVisible; }
  void ClearVisible() { flags_ &= ~kVisible; }
  bool IsDrawn() const { return (flags_ & kDrawn) != 0; }
  // The background is on screen; later frames draw only what changes.
  void SetDrawn() { flags_ |= kDrawn; }
  // The next Render draws the whole background again (a new page).
  void ClearDrawn() { flags_ &= ~kDrawn; }

  void UpdateChildren();
  void RenderChildren();

  // The replacement of the first alias whose source is ref; ref itself when
  // there is none.
  const ResourceRef* ResolveAlias(const ResourceRef* ref) const;
  // Adds a child actor. An actor without art is kept without a lookup; one
  // whose art cannot be resolved is not added.
  void AddChild(Actor* actor);
  // Drops the attribute of the actor (the first one, if several).
  void RemoveChild(Actor* actor);

 private:
  int16_t priority_ = 0;
  const ResourceAlias* alias_table_ = nullptr;
  Rect rect_;
  AttributeList attributes_;
  PanelList children_;
  uint16_t flags_ = kVisible;
};

}  // namespace hm
