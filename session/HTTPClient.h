// HTTP(S) client used for every exchange with the API server.
//
// One client object serves all requests of a session, one at a time. It keeps
// one libcurl easy handle for its whole life so that persistent connections
// (and TLS sessions) are reused between requests. Its parts: how requests
// are sent (THTTPRequest), whom TLS trusts (THTTPTrust), the bounded reply
// (THTTPReceiver), the watch of time, progress and cancel
// (THTTPTransferWatch), the curl handles (THTTPConnection), what the last
// exchange left (THTTPResult) and why a call failed (HTTPFailureText).
#pragma once

#include "session/HTTPConnection.h"
#include "session/HTTPLimits.h"
#include "session/HTTPReceiver.h"
#include "session/HTTPRequest.h"
#include "session/HTTPResult.h"
#include "session/HTTPTransferWatch.h"
#include "session/HTTPTrust.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// A request was asked for while another one of the same client was under
// way (from an event handled while the first waits): it is refused before
// anything of the first is touched.
class EHTTPClientBusy : public std::logic_error {
public:
  // untranslated: a programming fault; the transport refuses such a call first
  EHTTPClientBusy() : std::logic_error("Another call to the server is under way.") {}
};

// One request as it would go on the wire, and what came back: the form in
// which a replacement transfer (a test double, a fuzzer) sees an exchange.
struct THTTPExchange {
  std::string Method, URL;
  std::vector<std::string> Headers;
  std::string MimeType; // of the body (POST only)
  std::string Body;
};
struct THTTPOutcome {
  bool Completed = false;      // a whole reply arrived
  bool StatusLineSeen = false; // at least its status line arrived
  bool RequestSent = true;     // the request left this machine
  int Status = 0;
  std::string StatusText; // reason phrase, or what went wrong
  std::int64_t Announced = 0;
  std::string Body;
};
using THTTPTransfer = std::function<THTTPOutcome(const THTTPExchange&)>;

// Runs the transfer of an exchange: the part that waits for the network.
// A runner may run it on another thread, but returns only once it is over.
using TTransferRunner =
    std::function<void(const std::function<void()>& transfer, const THTTPExchange& what)>;

// One call at a time: while a transfer runs, and while its caller merges
// the reply (and lets events run meanwhile, through one of its own), every
// new request of the client is refused with EHTTPClientBusy.
class THTTPClient;

class THTTPClientBusy {
public:
  explicit THTTPClientBusy(THTTPClient& client);
  ~THTTPClientBusy();
  THTTPClientBusy(const THTTPClientBusy&) = delete;
  THTTPClientBusy& operator=(const THTTPClientBusy&) = delete;

private:
  THTTPClient& C;
};

class THTTPClient {
public:
  THTTPClient();
  ~THTTPClient();
  THTTPClient(const THTTPClient&) = delete;
  THTTPClient& operator=(const THTTPClient&) = delete;

  // Empties the request headers and the document and puts the content type
  // back to "text/html". Protocol version, Expect handling and the CA file
  // survive. Refused (EHTTPClientBusy) while a call is under way.
  void Clear();

  using TBusy = THTTPClientBusy;
  bool Busy() const { return FBusyDepth > 0; }

  // How requests are sent: protocol version, Expect, header lines and the
  // body's content type.
  THTTPRequest& Request() { return FRequest; }
  const THTTPRequest& Request() const { return FRequest; }

  // Request body before an exchange (sent with POST), reply body after it.
  std::string& Document() { return FDocument; }
  const std::string& Document() const { return FDocument; }

  // The CA files trusted for TLS.
  THTTPTrust& Trust() { return FTrust; }
  const THTTPTrust& Trust() const { return FTrust; }

  void SetLimits(const THTTPLimits& limits) { FLimits = limits; }
  const THTTPLimits& Limits() const { return FLimits; }
  // A smaller reply limit for the next request only (a login's reply is a
  // short token).
  void LimitNextReply(std::int64_t bytes) { FNextReplyLimit = bytes; }

  // Performs "GET" or "POST" on a full "http" or "https" URL. Returns true when
  // the exchange completed: a whole reply, whatever its status code, arrived.
  // Refused (EHTTPClientBusy) while another call is under way.
  bool HTTPMethod(const std::string& method, const std::string& url);

  // Replaces the network: every exchange goes to transfer instead (fuzzing
  // and tests of what replies do). None restores the network.
  void SetTransfer(THTTPTransfer transfer) { FTransfer = std::move(transfer); }
  // Who runs the transfers (none: the calling thread). While one runs, only
  // Cancel and Progress may be called from other threads.
  void SetRunner(TTransferRunner runner) { FRunner = std::move(runner); }

  // Reads a reply where its transfer ran (the runner's thread), right after
  // the transfer and before HTTPMethod returns: a long reply is parsed while
  // the GUI thread keeps handling events, and no other call can start
  // meanwhile. Called only when a whole reply with status 200 arrived, with
  // its body; it must not throw, and may touch nothing that the calling
  // thread uses during the transfer. For the next request only.
  using TReplyReader = std::function<void(const std::string& body)>;
  void SetReplyReader(TReplyReader reader) { FReplyReader = std::move(reader); }

  // Thread-safe: ends the running transfer within a few tens of
  // milliseconds; HTTPMethod then returns false and Result().Cancelled is
  // true. A reply reader that looks at CancelRequested() ends as soon, too.
  void Cancel();
  // Set by Cancel until the next request starts: thread-safe to read.
  const std::atomic<bool>& CancelRequested() const { return FWatch.CancelRequested(); }
  // Thread-safe: the running transfer's progress.
  THTTPProgress Progress() const { return FWatch.Progress(); }

  // Results of the last exchange.
  const THTTPResult& Result() const { return FResult; }
  // Its status code, what most callers look at.
  int ResultCode() const { return FResult.Status; }

private:
  friend class THTTPClientBusy;
  void RunTransfer(const std::function<void()>& transfer, const THTTPExchange& what);
  // The exchange through the replacement transfer.
  bool ReplacedExchange(const THTTPExchange& exchange, const TReplyReader& reader);
  // The exchange through libcurl.
  bool CurlExchange(const std::string& method, const std::string& url,
                    const std::vector<std::string>& lines, const TReplyReader& reader);

  THTTPRequest FRequest;
  std::string FDocument;
  std::string FRequestBody;
  THTTPLimits FLimits;
  std::int64_t FNextReplyLimit = 0;
  THTTPResult FResult;
  THTTPTransfer FTransfer;
  TTransferRunner FRunner;
  TReplyReader FReplyReader;
  int FBusyDepth = 0; // GUI thread only
  // The parts libcurl calls back; they outlive its handles, declared last.
  THTTPTrust FTrust;
  THTTPReceiver FReceiver{FDocument, FResult};
  THTTPTransferWatch FWatch{FLimits, FResult};
  THTTPConnection FConnection;
};

inline THTTPClientBusy::THTTPClientBusy(THTTPClient& client) : C(client) {
  ++C.FBusyDepth;
}
inline THTTPClientBusy::~THTTPClientBusy() {
  --C.FBusyDepth;
}
