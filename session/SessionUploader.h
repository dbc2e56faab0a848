// SessionUploader: the upload of the session's transaction. It posts the
// transaction, drops every object and fetches the base data set again; the
// upload that keeps later work moves changes made while the request waited
// onto the objects as the server now holds them, under the ids the server's
// reply gives the new objects (one line each, such as
// "created station -1 as 57").
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class IMorvekSessionHost;
class IUploadHost;
class TAPITransport;
class TChangeTracker;
class TMorvekHistory;
class TMorvekTransaction;
class TSessionLoader;
class TTransactionNode;
class TUploadSelection;

// The server accepted an upload, but fetching the base data set afterwards
// failed. The upload itself is done: Reply holds the server's answer.
class EUploadRefreshFailed : public std::runtime_error {
public:
  EUploadRefreshFailed(std::string reply, const std::string& cause);
  const std::string& Reply() const { return FReply; }
  const std::string& Cause() const { return FCause; }

private:
  std::string FReply;
  std::string FCause;
};

// (element name, local id) -> server id: ("station", -1) -> 57. Only whole
// lines count: each ends with a line break (a carriage return before it
// aside) and is exactly "created TYPE -N as M", TYPE a station, broadcast or
// transmission and both numbers 32-bit, M above 0. A line cut short could
// name another object's id ("as 1" of "as 11"), so it is passed over, and
// so are both lines where a local or a server id is named twice.
using TCreatedIDs = std::map<std::pair<std::string, int32_t>, int32_t>;
TCreatedIDs ParseCreatedIDs(const std::string& reply);

// What an upload that keeps later work came to.
struct TUploadOutcome {
  std::string Reply;
  // The server ids of the new objects the upload created, as far as they
  // can be trusted: from a reply that arrived whole, and none of them an id
  // the session already knew.
  TCreatedIDs Created;
  // The refresh after the upload failed (the upload itself is done).
  std::string RefreshError;
  // Changes made while the upload was under way, kept unsent.
  size_t Kept = 0;
  // Of those, changes of new objects whose server ids the reply did not
  // name (after an upload of a selection taken in place: the uploaded new
  // objects of no named id): they stay new objects, and the server may
  // hold them twice.
  size_t Unmapped = 0;
  // Entries left out of an upload of a selection, which stay unsent.
  size_t HeldBack = 0;
  // The journal of the kept changes when they could not be placed again (a
  // request failed): the host keeps it on disk. "" otherwise.
  std::string Unplaced;
  std::string UnplacedError;
};

class TSessionUploader {
public:
  // The loader is only kept here (it is made after the uploader).
  TSessionUploader(IMorvekSessionHost& host, IUploadHost& uploadHost, TAPITransport& transport,
                   TMorvekTransaction& transaction, TChangeTracker& tracker,
                   TMorvekHistory& history, TSessionLoader& loader)
      : FHost(host), FUploadHost(uploadHost), FTransport(transport), FTransaction(transaction),
        FTracker(tracker), FHistory(history), FLoader(loader) {}
  TSessionUploader(const TSessionUploader&) = delete;
  TSessionUploader& operator=(const TSessionUploader&) = delete;

  // What an upload posted, told after the server accepted it and before
  // the session drops its objects.
  struct TUploadSent {
    const std::string& Document; // as posted
    uint64_t Stamp;              // the transaction's stamp when it was written
    const std::string& Reply;
    // Whether the reply arrived whole: what a reply cut short seems to say
    // is never taken as said.
    bool Whole;
  };
  // Posts the transaction; on success drops every entry, object and deleted
  // mark, fetches the base data set again and returns the server's reply.
  // When the server accepted the document but its reply was cut off, the
  // upload counts as done and the text returned says so.
  std::string UploadTransaction(const std::function<void(const TUploadSent&)>& sent = nullptr);

  // An upload that keeps what changed while it was under way. The upload
  // sends the transaction as it was when the upload began and then drops
  // every object; an edit made while the request waited (a field whose
  // editing ended as a dialog took the focus, say) is not on the server.
  // Such changes are moved onto the objects as the server now holds them
  // (new objects the upload created under the ids its reply names) and stay
  // unsent, as local edits. Raises what UploadTransaction raises before the
  // server accepted the document (nothing changed then).
  TUploadOutcome UploadKeepingLaterWork();

  // Uploads only the entries of selection (what was chosen and what it
  // needs); everything else stays unsent, with the server's values it was
  // made against. When nothing changed while the request waited, nothing is
  // dropped or fetched: the objects that went are taken as the server now
  // holds them (their entries and deleted marks go, their bases are what
  // was sent, new ones take the ids the reply names), the rest stays
  // exactly as it was, and so do the history's steps that concern only the
  // rest. Otherwise the rest is placed again on the objects as the server
  // now holds them, as UploadKeepingLaterWork does, and the history starts
  // anew. Kept counts only the changes made while the upload was under
  // way. A selection of every entry is the whole upload. Raises what
  // UploadTransaction raises before the server accepted the document
  // (nothing changed then).
  TUploadOutcome UploadSelected(const TUploadSelection& selection);

private:
  std::string Upload(std::string document, const std::function<void(const TUploadSent&)>& sent);
  // Posts document and returns the reply (sent is told first); raises
  // before the server accepted it.
  std::string Post(std::string document, const std::function<void(const TUploadSent&)>& sent);
  // After a post: every object dropped and the base data set fetched again
  // (EUploadRefreshFailed, with reply, when that fails).
  void Refresh(const std::string& reply);
  // The entries of selection went as they are: their objects are the
  // server's now, and the history drops the steps that touched them.
  void TakeAsSent(const TUploadSelection& selection, TUploadOutcome& outcome);
  // heldBack: the entries left out of the document (none: it held all).
  // selection: the entries of document, when it holds some of them only.
  TUploadOutcome UploadKeeping(std::string document,
                               const std::vector<const TTransactionNode*>* heldBack,
                               const TUploadSelection* selection = nullptr);

  IMorvekSessionHost& FHost;
  IUploadHost& FUploadHost;
  TAPITransport& FTransport;
  TMorvekTransaction& FTransaction;
  TChangeTracker& FTracker;
  TMorvekHistory& FHistory;
  TSessionLoader& FLoader;
};
