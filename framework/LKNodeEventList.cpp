#include "framework/LKNodeEventList.h"

#include "framework/LKBaseObject.h"
#include "framework/LKClass.h"

void TLKNodeEventList::Fire(TLKBaseEditable* source, TLKBaseObject* object) {
  const TLKClass* cls = object ? object->ClassType() : nullptr;
  FireIf(
      [cls](const void* filter) {
        return !filter || (cls && cls->InheritsFrom(static_cast<const TLKClass*>(filter)));
      },
      source, object);
}
