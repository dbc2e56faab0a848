// SetOnAll: one value set on several objects of a session as one step of
// its history, all or nothing.
#pragma once

#include "framework/LKBase.h"

#include <vector>

class TMorvekSession;

// Sets prop to value on every object, as one undo step (the history names
// it): TChangeTracker::SetObjectsValues through the property. When the
// setter refuses on any of them, every object is put back as it was before
// (value, change flag, update entry), no step is kept and the refusal
// passes on. Objects that are not of the session raise ELKError first.
void MorvekSetOnAll(TMorvekSession& session, const std::vector<TLKBaseObject*>& objects,
                    const PropInfo& prop, const TLKVariant& value);
