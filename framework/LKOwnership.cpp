/*
 * Frees through Free() here, where TLKBaseObject is complete, skipping null.
 */
#include "framework/LKOwnership.h"

#include "framework/LKBaseObject.h"

void TLKFree::operator()(TLKBaseObject* o) const {
  if (o) o->Free();
}
