/*
 * Answers whether a property is stored from its rule; a missing predicate means no.
 */
#include "framework/LKProperties.h"

bool PropInfo::IsStored(const TLKBaseEditable& obj) const {
  switch (Stored) {
  case TLKStoredRule::Always:
    return true;
  case TLKStoredRule::Never:
    return false;
  case TLKStoredRule::Predicate:
    return StoredPredicate && StoredPredicate(obj);
  }
  return false;
}
