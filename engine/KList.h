#pragma once
#include <cstdint>

#include "engine/KObjectListable.h"

// A circular intrusive list whose sentinel is the list object itself. It never deletes
// its items; its destructor only unlinks them.
template <class T>
class KList : public KObjectListable {
 public:
  KList() {
    next = this;
    prev = this;
  }
  KList(const KList&) = delete;
  KList& operator=(const KList&) = delete;
  ~KList() override {
    while (count > 0) remove(static_cast<T*>(next));
    next = prev = nullptr;
  }

  void addToTail(T* item) {
    KObjectListable* node = item;
    node->prev = prev;
    node->next = this;
    prev->next = node;
    prev = node;
    ++count;
  }

  void remove(T* item) {
    KObjectListable* node = item;
    if (!node->next || !node->prev) return;
    node->prev->next = node->next;
    node->next->prev = node->prev;
    node->next = node->prev = nullptr;
    --count;
  }

  T* first() const { return count ? static_cast<T*>(next) : nullptr; }
  // The item after `item`, or null at the end.
  T* after(const T* item) const {
    const KObjectListable* n = static_cast<const KObjectListable*>(item)->next;
    return n == this ? nullptr : static_cast<T*>(const_cast<KObjectListable*>(n));
  }

  uint32_t count = 0;
};
