/*
 * Ties a history scope to an object's lifetime, closing it during exceptions too.
 */
#include "session/HistoryScope.h"

#include "session/MorvekHistory.h"

THistoryScope::THistoryScope(TMorvekHistory& h, const std::string& label) : H(h) {
  H.ScopeBegins(label);
}

THistoryScope::~THistoryScope() {
  H.ScopeEnds();
}
