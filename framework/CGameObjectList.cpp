/*
 * Keeps an object's children in order and passes updates, drawing and enabling down to them. List
 * order is both update and drawing order, so later entries are drawn over earlier ones. Removals
 * go through Unlink, which keeps the list and the owner's name table in step, and an object may be
 * entered more than once.
 */
#include "framework/CGameObjectList.h"

#include <algorithm>
#include <iterator>

#include "framework/CGameObject.h"
#include "framework/Utils.h"

void CGameObjectList::Unlink(CGameObject* object) {
  // Removes all entries of the object, not just the first.
  m_list.remove(object);
  if (!m_owner) return;
  // Drop every name that maps to this very object (it may have been renamed since it was added).
  auto& names = m_owner->m_namelist;
  for (auto it = names.begin(); it != names.end();) {
    // The ".." entry is the owner's own link upwards and must survive even if it points to this
    // object.
    if (it->second == object && it->first != "..") it = names.erase(it);
    else ++it;
  }
}

void CGameObjectList::UpdateList() {
  for (auto it = m_list.begin(); it != m_list.end();) {
    CGameObject* object = *it;
    // A disabled object holds back its whole subtree, as its children are updated only from here.
    if (!object->m_enabled) {
      ++it;
      continue;
    }
    bool keep = object->PreUpdate();
    // Also runs when the object has just asked to be deleted, so its children get one last update.
    object->UpdateSubTree();
    // The update may have added or removed other entries: read the next one only now.
    auto next = std::next(it);
    if (!keep) {
      while (next != m_list.end() && *next == object) ++next;
      delete object;
      Unlink(object);
    }
    it = next;
  }
}

void CGameObjectList::DrawList(bool all) {
  for (auto it = m_list.begin(); it != m_list.end(); ++it) {
    CGameObject* object = *it;
    // With all set, disabled objects are drawn too.
    if (!object->m_enabled && !all) continue;
    object->Draw();
    object->DrawSubTree(all);
    object->DrawAfterList();
  }
}

void CGameObjectList::SetEnabled(bool on) {
  for (CGameObject* object : m_list) {
    // The object's own hook runs before those of its children.
    object->SetEnabled(on);
    object->SetEnabledSubTree(on);
  }
}

bool CGameObjectList::IsInList(CGameObject* object) const {
  return std::find(m_list.begin(), m_list.end(), object) != m_list.end();
}

bool CGameObjectList::ExistGameObjectWithName(const std::string& name) const {
  return std::any_of(m_list.begin(), m_list.end(), [&](CGameObject* o) { return o && o->m_name == name; });
}

void CGameObjectList::GetListWithName(std::list<CGameObject*>& out, const std::string& name) const {
  out.clear();
  for (CGameObject* o : m_list)
    if (o && o->m_name == name) out.push_back(o);
}

// With del false the object leaves the list alive and is the caller's to delete.
void CGameObjectList::RemoveFromList(CGameObject* object, bool del) {
  CGameObject* target = object;  // a copy: never an entry of the list being erased
  if (del && target) delete target;
  Unlink(target);
}

void CGameObjectList::RemoveObjectsWithName(const std::string& name, bool del) {
  // Collected first, because RemoveFromList changes m_list and would upset a loop running over it.
  std::list<CGameObject*> found;
  GetListWithName(found, name);
  for (CGameObject* o : found) RemoveFromList(o, del);
}

void CGameObjectList::Clear(bool del) {
  std::list<CGameObject*> all;
  // Emptying the list first means that destructors run below find no entries left in it.
  all.swap(m_list);
  // The list is already empty, so Unlink only drops the names here, before the objects are
  // deleted.
  if (m_owner)
    for (CGameObject* o : all) Unlink(o);
  if (!del) return;
  // The same object entered twice is deleted once.
  std::set<CGameObject*> deleted;
  for (CGameObject* o : all)
    if (o && deleted.insert(o).second) delete o;
}

void CGameObjectList::AddObjectBefore(CGameObject* object, CGameObject* before) {
  // Takes the first entry of before, which has to be in the list.
  auto it = std::find(m_list.begin(), m_list.end(), before);
  myassert(it != m_list.end());
  m_list.insert(it, object);
}

void CGameObjectList::AddAtIndex(CGameObject* object, int index) {
  if (index <= 0) {
    m_list.push_front(object);
    return;
  }
  // In a list of three, index 3 or more appends and 1 inserts between the first and second; the
  // cast is sound because index is above 0 here.
  if (size_t(index) >= m_list.size()) {
    m_list.push_back(object);
    return;
  }
  m_list.insert(std::next(m_list.begin(), index), object);
}

bool CGameObjectList::MoveRunBefore(CGameObject* first, CGameObject* last, CGameObject* before) {
  const auto from = std::find(m_list.begin(), m_list.end(), first);
  if (from == m_list.end()) return false;
  // Searching from first onwards rejects a run whose last entry comes before its first.
  const auto to = std::find(from, m_list.end(), last);
  const auto target = std::find(m_list.begin(), m_list.end(), before);
  if (to == m_list.end() || target == m_list.end()) return false;
  const auto end = std::next(to);
  // splice has undefined behaviour when the target lies inside the moved range.
  if (std::find(from, end, before) != end) return false;
  // Relinks the nodes without copying, so iterators stay valid: in a b c d e, moving b to c before
  // e gives a d b c e.
  m_list.splice(target, m_list, from, end);
  return true;
}

void CGameObjectList::WriteObjectsNames(FILE* file) const {
  for (CGameObject* o : m_list) std::fprintf(file, "\t%s\n", o ? o->m_name.c_str() : "");
}

// Duplicates collapse and the list order is lost, as the set sorts by pointer. Both arguments must
// be non-null.
void CGameObjectList::MakeSetFromList(std::list<CGameObject*>* from, std::set<CGameObject*>* to) {
  to->clear();
  to->insert(from->begin(), from->end());
}
