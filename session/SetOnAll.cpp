#include "session/SetOnAll.h"

#include "framework/LKPropertyAccess.h"
#include "session/MorvekSession.h"

void MorvekSetOnAll(TMorvekSession& session, const std::vector<TLKBaseObject*>& objects,
                    const PropInfo& prop, const TLKVariant& value) {
  std::vector<TMorvekObject*> targets;
  targets.reserve(objects.size());
  for (TLKBaseObject* obj : objects) {
    auto* o = dynamic_cast<TMorvekObject*>(obj);
    if (obj && !o)
      // untranslated: a caller's fault, never reached from the window
      throw ELKError(LKFormat("A %s is not an object of the session.", obj->ClassName()));
    targets.push_back(o);
  }
  // The property as the tracker reaches a value: a bound control may show
  // one that the class's value table does not name.
  TLKValueInfo info;
  info.Name = prop.Name;
  info.Caption = prop.Name;
  if (prop.Getter) info.Get = [&prop](const TLKBaseEditable& o) { return GetVariantProp(o, prop); };
  if (prop.Setter)
    info.Set = [&prop](TLKBaseEditable& o, const TLKVariant& v) { SetVariantProp(o, prop, v); };
  session.Tracker().SetObjectsValues(targets, {{prop.Name, value, &info}});
}
