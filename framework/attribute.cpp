/*
 * Gives every attribute the same never-resolved art marker, and deletes a list's attributes
 * without deleting their actors.
 */
#include "framework/attribute.h"

namespace hm {

const ResourceRef* Attribute::UnresolvedArt() {
  // One static object for the whole run, so every attribute compares against the same address.
  static const ResourceRef marker{};
  return &marker;
}

// Pops until the list is empty, so it ends with no nodes left.
void AttributeList::DeleteAll() {
  while (Attribute* attribute = PopFront()) delete attribute;
}

}  // namespace hm
