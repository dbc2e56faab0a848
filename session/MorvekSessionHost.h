// MorvekSessionHost: what the session's loader and uploader ask of the
// session that holds them.
#pragma once

// The session implements it; a part calls it where the whole session must
// act, not one of the things the part was given.
class IMorvekSessionHost {
public:
  // Drops every object at once, with the transaction, the history and what
  // loads met.
  virtual void ClearAll() = 0;

protected:
  ~IMorvekSessionHost() = default;
};
