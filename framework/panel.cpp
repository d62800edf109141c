/*
 * Manages panel lifetimes, keeps panel lists in priority order, applies property messages and
 * caches each child actor's art resource. ResourceForChild maps the actor's art through the alias
 * table and then through the global panel manager. It repeats the lookup only when the art pointer
 * changes.
 */
#include "framework/panel.h"

#include <new>

#include "framework/panel_manager.h"

namespace hm {

void PanelList::DeleteAll() {
  while (Panel* panel = PopFront()) delete panel;
}

// Walks past every panel of lower or equal priority. Given priorities 0, 2, 2 and 5, a new 2 goes
// just before the 5.
void PanelList::InsertByPriority(Panel* panel) {
  ListNode* node = Head()->next;
  while (!node->IsTail() && static_cast<Panel*>(node)->Priority() <= panel->Priority()) {
    node = node->next;
  }
  node->InsertBefore(panel);
}

Panel::~Panel() {
  // Attributes go first, then the child panels; the actors themselves are not deleted.
  attributes_.DeleteAll();
  children_.DeleteAll();
}

void Panel::Show(int on) {
  // Only the low byte counts, so Show(0x100) hides the panel.
  if ((on & 0xFF) != 0) {
    SetVisible();
  } else {
    ClearVisible();
  }
}

int Panel::HandleProperty(const PanelProperty& property) {
  switch (property.kind) {
    case PanelProperty::kFirstX: rect_.first.x = static_cast<int16_t>(property.value); break;
    case PanelProperty::kFirstY: rect_.first.y = static_cast<int16_t>(property.value); break;
    case PanelProperty::kSecondX: rect_.second.x = static_cast<int16_t>(property.value); break;
    case PanelProperty::kSecondY: rect_.second.y = static_cast<int16_t>(property.value); break;
    case PanelProperty::kAccepted: break;
    case PanelProperty::kAliasTable: alias_table_ = property.alias_table; break;
    // The cast keeps the low byte: a value of 0x100 hides the panel and 0x80 shows it.
    case PanelProperty::kShow: Show(static_cast<int8_t>(property.value)); break;
    default: return 0;
  }
  return 1;
}

Attribute* Panel::CreateAttribute(Actor* actor) { return new (std::nothrow) Attribute(actor); }

Resource* Panel::ResourceForChild(Attribute* attribute) {
  if (attribute == nullptr || attribute->actor == nullptr) return nullptr;
  const ResourceRef* art = attribute->actor->art;
  // Compares art pointers, not contents. When there is no panel manager, a null resource is
  // cached, and no retry happens until the art pointer changes.
  if (attribute->cached_art != art) {
    attribute->resource =
        g_panel_manager != nullptr ? g_panel_manager->GetResource(ResolveAlias(art)) : nullptr;
    attribute->cached_art = art;
  }
  return attribute->resource;
}

void Panel::UpdateChildren() {
  PanelList::Iterator it(children_);
  while (Panel* child = it.Next()) child->Update();
}

void Panel::RenderChildren() {
  PanelList::Iterator it(children_);
  while (Panel* child = it.Next()) {
    if (child->IsVisible()) child->Render();
  }
}

const ResourceRef* Panel::ResolveAlias(const ResourceRef* ref) const {
  if (alias_table_ == nullptr) return ref;
  // A linear scan compared by pointer identity; the first match wins.
  for (const ResourceAlias* alias = alias_table_; alias->source != nullptr; ++alias) {
    if (alias->source == ref) return alias->replacement;
  }
  return ref;
}

void Panel::AddChild(Actor* actor) {
  if (actor == nullptr) return;
  Attribute* attribute = CreateAttribute(actor);
  if (attribute == nullptr) return;
  // With no art, cached_art already equals the actor's null art, so ResourceForChild returns the
  // stored null without a lookup.
  if (actor->art == nullptr) {
    attribute->resource = nullptr;
    attribute->cached_art = nullptr;
    attributes_.Append(attribute);
    return;
  }
  if (ResourceForChild(attribute) != nullptr) {
    attributes_.Append(attribute);
  } else {
    // An art that cannot be resolved leaves the actor out, and its attribute is freed.
    delete attribute;
  }
}

void Panel::RemoveChild(Actor* actor) {
  AttributeList::Iterator it(attributes_);
  while (Attribute* attribute = it.Next()) {
    if (attribute->actor == actor) {
      // Only the first attribute for the actor is removed and deleted.
      delete it.RemoveCurrent();
      return;
    }
  }
}

}  // namespace hm
