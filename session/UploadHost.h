// UploadHost: what the uploader asks of the session when an upload keeps
// the work done while it was under way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TTransactionNode;

// The session implements it: both calls work on the whole session.
class IUploadHost {
public:
  // The journal of just these entries of the session's transaction.
  virtual std::string WriteJournalOf(const std::vector<TTransactionNode*>& entries,
                                     const std::string& server, const std::string& user,
                                     int64_t savedUnix) = 0;
  // Places the work of journal on the objects as the session now holds
  // them, taking what only another editor changed; nothing is placed when
  // anything cannot be. Raises what placing raises.
  virtual void PlaceUnsentWork(const std::string& journal) = 0;

protected:
  ~IUploadHost() = default;
};
