// LKOwnership: the owning handle of a base object, which frees it through
// Free().
#pragma once

#include <memory>
#include <utility>

class TLKBaseObject;

// Frees a TLKBaseObject through Free(), so OnDestruction fires while whole.
struct TLKFree {
  void operator()(TLKBaseObject* o) const;
};
// The owning handle of a base object.
template <class T> using TLKOwned = std::unique_ptr<T, TLKFree>;
template <class T, class... A> TLKOwned<T> LKMake(A&&... args) {
  return TLKOwned<T>(new T(std::forward<A>(args)...));
}
