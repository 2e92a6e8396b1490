#pragma once

// Root of the engine's classes: everything made by the factory or with new is deleted
// through this virtual destructor.
class KObjectBase {
 public:
  KObjectBase() = default;
  virtual ~KObjectBase() = default;
};
