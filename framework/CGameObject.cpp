/*
 * Forms the tree of named objects and the path lookup through it. The Add methods put a child into
 * m_children and then link both name tables: the child's name in the parent, ".." in the child.
 * Updates and drawing descend through the list, whereas GetGameObject walks only the name tables,
 * so an object can be reachable by path without being in the list.
 */
#include "framework/CGameObject.h"

#include <cstdio>
#include <utility>

#include "framework/Utils.h"

CGameObject::CGameObject() : m_period(1), m_name("unnamed"), m_children(this), m_counter(0), m_enabled(true) {}

// A copy shares the children and the name table, but its list belongs to the copy.
CGameObject::CGameObject(const CGameObject& o)
    : m_period(o.m_period),
      m_name(o.m_name),
      m_children(o.m_children),
      m_namelist(o.m_namelist),
      m_counter(o.m_counter),
      m_enabled(o.m_enabled) {
  // The copied list still names the original as its owner; left so, removals from the copy would
  // edit the original's name table.
  m_children.m_owner = this;
}

CGameObject& CGameObject::operator=(const CGameObject& o) {
  if (this == &o) return *this;
  m_period = o.m_period;
  m_name = o.m_name;
  // Copies just the entries, so m_owner keeps pointing at this object.
  m_children.m_list = o.m_children.m_list;
  m_namelist = o.m_namelist;
  m_counter = o.m_counter;
  m_enabled = o.m_enabled;
  return *this;
}

// Destroying an object does not delete its children; that takes m_children.Clear(true) beforehand.
CGameObject::~CGameObject() = default;

bool CGameObject::Update() { return true; }
void CGameObject::Draw() {}
void CGameObject::OnEnable() {}
void CGameObject::OnDisable() {}
void CGameObject::DrawAfterList() {}

bool CGameObject::PreUpdate() {
  m_counter += 1;
  // A period below 1 would divide by zero; it counts as every tick.
  if (m_period > 1 && m_counter % m_period != 0) return true;
  m_counter = 0;
  return Update();
}

void CGameObject::UpdateSubTree() { m_children.UpdateList(); }

void CGameObject::DrawSubTree(bool all) { m_children.DrawList(all); }

void CGameObject::SetEnabled(bool on) {
  // The flag is set before the hook, which also runs when the state does not change. Children are
  // not touched; SetEnabledSubTree does that.
  m_enabled = on;
  if (on) OnEnable();
  else OnDisable();
}

void CGameObject::SetEnabledSubTree(bool on) { m_children.SetEnabled(on); }

void CGameObject::AddObjectAtBack(CGameObject* child) {
  m_children.AddAtBack(child);
  SetNameReference(child);
}

void CGameObject::AddObjectAtFront(CGameObject* child) {
  m_children.AddAtFront(child);
  SetNameReference(child);
}

void CGameObject::AddObjectAtIndex(CGameObject* child, int index) {
  m_children.AddAtIndex(child, index);
  SetNameReference(child);
}

void CGameObject::AddObjectBefore(CGameObject* child, CGameObject* before) {
  m_children.AddObjectBefore(child, before);
  SetNameReference(child);
}

void CGameObject::SetNameReference(CGameObject* child) {
  // The name is read now: a later rename leaves the old entry in place, and a second child of the
  // same name takes over the entry.
  m_namelist[child->m_name] = child;
  child->m_namelist[".."] = this;
}

// An object that is its own parent marks the top, where the lookup of paths with a leading slash
// stops climbing.
void CGameObject::SetRoot() { m_namelist[".."] = this; }

// Lets the other object look up paths through this one without becoming its child.
void CGameObject::GiveAccessToNameList(CGameObject* other) { other->m_namelist[".."] = this; }

// Splits off the part before the first slash: "../ball" gives ".." and leaves "ball", "ball"
// leaves nothing, and "/hud" gives an empty first name and leaves "hud".
void CGameObject::ParseFirstName(std::string& path, std::string& first) {
  size_t slash = path.find('/');
  first = path.substr(0, slash);
  path.erase(0, slash == std::string::npos ? path.size() : slash);
  if (!path.empty() && path[0] == '/') path.erase(0, 1);
}

const CGameObject* CGameObject::GetGameObject(const std::string& path) const {
  if (path.empty()) return this;
  std::string rest = path, first;
  ParseFirstName(rest, first);
  if (!first.empty()) {
    auto it = m_namelist.find(first);
    if (it == m_namelist.end() || !it->second) return nullptr;
    // as_const picks the const overload; the other one calls back into this method.
    return std::as_const(*it->second).GetGameObject(rest);
  }
  // An empty first name means a path from the root. The slash is put back at each step up, so
  // "/hud" climbs unchanged until an object is its own parent and looks up "hud" there. Without a
  // root the climb ends in null.
  auto parent = m_namelist.find("..");
  if (parent == m_namelist.end() || !parent->second) return nullptr;
  if (parent->second == this) return GetGameObject(rest);
  return std::as_const(*parent->second).GetGameObject("/" + rest);
}

// Every object of the tree is writable; the lookup itself changes nothing.
CGameObject* CGameObject::GetGameObject(const std::string& path) {
  return const_cast<CGameObject*>(std::as_const(*this).GetGameObject(path));
}

// For a root this is the object itself, so a loop up the parents must not wait for null.
const CGameObject* CGameObject::GetParent() const { return GetGameObject(".."); }

CGameObject* CGameObject::GetParent() { return GetGameObject(".."); }

void CGameObject::WriteObjectsNames(const std::string& fileName) {
  FILE* f = std::fopen(fileName.c_str(), "wt");
  if (!f) return;
  std::fprintf(f, "Object list for object: %s\n", m_name.c_str());
  // Lists the direct children only.
  m_children.WriteObjectsNames(f);
  std::fprintf(f, "-------------------------------------\n\n");
  std::fclose(f);
}
