#pragma once
#include "engine/KObjectBase.h"

// An object that can sit in one intrusive list. Being in a list is never copied.
class KObjectListable : public KObjectBase {
 public:
  KObjectListable() = default;
  KObjectListable(const KObjectListable&) : KObjectBase() {}
  KObjectListable& operator=(const KObjectListable&) { return *this; }
  ~KObjectListable() override = default;

  KObjectListable* next = nullptr;
  KObjectListable* prev = nullptr;
};
