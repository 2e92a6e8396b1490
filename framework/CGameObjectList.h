#pragma once
#include <cstdio>
#include <list>
#include <set>
#include <string>

class CGameObject;

// The ordered children of one object. It deletes an object only when told to, or when the
// object's update asks for it; every removal also drops the owner's name entries for it.
class CGameObjectList {
 public:
  explicit CGameObjectList(CGameObject* owner = nullptr) : m_owner(owner) {}

  void UpdateList();
  void DrawList(bool all);
  void SetEnabled(bool on);

  bool IsInList(CGameObject* object) const;
  bool ExistGameObjectWithName(const std::string& name) const;
  void GetListWithName(std::list<CGameObject*>& out, const std::string& name) const;
  void RemoveFromList(CGameObject* object, bool del);
  void RemoveObjectsWithName(const std::string& name, bool del);
  void Clear(bool del);
  void AddObjectBefore(CGameObject* object, CGameObject* before);
  void AddAtIndex(CGameObject* object, int index);
  // Moves the entries from first to last (inclusive, in list order) in front of before; false,
  // with nothing moved, when one of them is not in the list or before lies inside the run.
  bool MoveRunBefore(CGameObject* first, CGameObject* last, CGameObject* before);
  void AddAtBack(CGameObject* object) { m_list.push_back(object); }
  void AddAtFront(CGameObject* object) { m_list.push_front(object); }
  void WriteObjectsNames(FILE* file) const;
  static void MakeSetFromList(std::list<CGameObject*>* from, std::set<CGameObject*>* to);

  size_t size() const { return m_list.size(); }
  const std::list<CGameObject*>& items() const { return m_list; }

 private:
  friend class CGameObject;
  // Takes every entry equal to the pointer out of the list and the owner's name table.
  void Unlink(CGameObject* object);

  std::list<CGameObject*> m_list;
  CGameObject* m_owner;
};
