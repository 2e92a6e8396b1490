#pragma once
#include <map>
#include <string>

#include "framework/CGameObjectList.h"

// A named node of the tree every object of a match or cup lives in: updated once per tick,
// drawn once per frame, found by paths such as "..", "../ball" or "../hud".
class CGameObject {
 public:
  CGameObject();
  CGameObject(const CGameObject& other);
  CGameObject& operator=(const CGameObject& other);
  virtual ~CGameObject();

  // One logic tick of the object itself; false asks the parent's list to delete it.
  virtual bool Update();
  // Draws the object itself, before its children.
  virtual void Draw();
  virtual void OnEnable();
  virtual void OnDisable();
  // Draws after the children.
  virtual void DrawAfterList();

  bool PreUpdate();
  // Updates the children in their list order; an object may update its children in another.
  virtual void UpdateSubTree();
  void DrawSubTree(bool all);
  void SetEnabled(bool on);
  void SetEnabledSubTree(bool on);

  void AddObjectAtBack(CGameObject* child);
  void AddObjectAtFront(CGameObject* child);
  void AddObjectAtIndex(CGameObject* child, int index);
  void AddObjectBefore(CGameObject* child, CGameObject* before);
  void SetNameReference(CGameObject* child);
  void SetRoot();
  void GiveAccessToNameList(CGameObject* other);

  // The object at path from here, or none; the parent is "..".
  const CGameObject* GetGameObject(const std::string& path) const;
  CGameObject* GetGameObject(const std::string& path);
  const CGameObject* GetParent() const;
  CGameObject* GetParent();
  static void ParseFirstName(std::string& path, std::string& first);
  void WriteObjectsNames(const std::string& fileName);

  int m_period;
  std::string m_name;
  CGameObjectList m_children;
  std::map<std::string, CGameObject*> m_namelist;
  int m_counter;
  bool m_enabled;
};
