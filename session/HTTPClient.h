// HTTP(S) client used for every exchange with the API server.
//
// One client object serves all requests of a session, one at a time. It keeps
// one libcurl easy handle for its whole life so that persistent connections
// (and TLS sessions) are reused between requests.
#pragma once

#include "session/HTTPProxy.h"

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

// How far the running transfer has come, in bytes; 0 where unknown.
struct THTTPProgress {
  std::int64_t Received = 0, Announced = 0, Sent = 0, ToSend = 0;
};

// What a call may cost, whatever the server does.
struct THTTPLimits {
  // Bytes of reply (as read, after decompression) a call takes at most.
  std::int64_t MaxReplyBytes = std::int64_t(256) << 20;
  // Seconds without a single byte moving before a call is given up.
  long InactivitySeconds = 90;
  // Seconds for setting up a connection (name lookup, TCP and TLS
  // handshakes): a server that does not answer at all is given up long
  // before the inactivity limit.
  long ConnectSeconds = 15;
  // Seconds any call may take; every SlowestRate bytes it has moved (either
  // way) buy it one second more, so a big reply that keeps coming over a
  // slow link gets through, and a server that drips never holds a call.
  long CallSeconds = 120;
  std::int64_t SlowestRate = 1024;
};

// What FailureText says of a Cancelled exchange, and every cancelled call.
inline constexpr const char* CancelledByUser = "cancelled by the user";

// Why an exchange did not complete, where more is known than that the
// connection failed.
enum class THTTPFailure {
  None,        // completed, or a connection problem (ResultString says which)
  Cancelled,   // by Cancel
  TooLarge,    // the reply was larger than the limit, announced or received
  TooSlow,     // the call took longer than its time limit allows
  Silent,      // nothing moved for the inactivity limit
  OutOfMemory, // while receiving
  Certificate, // the server's certificate did not verify
  TLS,         // no secure connection could be set up
  Proxy,       // the proxy could not be reached or refused the request
  BadReply,    // not HTTP, or a compressed body that does not decode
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

  // One call at a time: while a transfer runs, and while its caller merges
  // the reply (and lets events run meanwhile, through a TBusy of its own),
  // every new request is refused with EHTTPClientBusy.
  class TBusy {
  public:
    explicit TBusy(THTTPClient& client) : C(client) { ++C.FBusyDepth; }
    ~TBusy() { --C.FBusyDepth; }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;

  private:
    THTTPClient& C;
  };
  bool Busy() const { return FBusyDepth > 0; }

  // "1.0" or "1.1": the version sent on the request line.
  void SetProtocol(const std::string& version);
  const std::string& Protocol() const { return FProtocol; }

  // Off by default: requests then carry an empty "Expect:" line, which keeps
  // libcurl from waiting for a "100 Continue" before sending a body.
  void SetExpect100(bool on) { FExpect100 = on; }
  bool Expect100() const { return FExpect100; }

  // A raw header line "Name: value". A line holding a line break or a NUL
  // byte would smuggle further headers into the request and is refused with
  // std::invalid_argument.
  void AddHeader(const std::string& line);
  const std::vector<std::string>& Headers() const { return FHeaders; }

  // Content type of the request body.
  void SetMimeType(const std::string& mimeType) { FMimeType = mimeType; }
  const std::string& MimeType() const { return FMimeType; }

  // Request body before an exchange (sent with POST), reply body after it.
  std::string& Document() { return FDocument; }
  const std::string& Document() const { return FDocument; }

  // File of trusted CA certificates in PEM form, in place of the system's;
  // empty means libcurl's own default bundle. Starts as $CURL_CA_BUNDLE when
  // that is set and not empty.
  void SetCAFile(const std::string& path) { FCAFile = path; }
  const std::string& CAFile() const { return FCAFile; }
  // File of CA certificates in PEM form trusted besides those above (a
  // company's own authority); empty for none. Starts as $MORVEK_CA_FILE.
  void SetExtraCAFile(const std::string& path);
  const std::string& ExtraCAFile() const { return FExtraCAFile; }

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
  // milliseconds; HTTPMethod then returns false and Cancelled() is true.
  // A reply reader that looks at CancelRequested() ends as soon, too.
  void Cancel();
  bool Cancelled() const { return FCancelled; }
  // Set by Cancel until the next request starts: thread-safe to read.
  const std::atomic<bool>& CancelRequested() const { return FCancel; }
  // Thread-safe: the running transfer's progress.
  THTTPProgress Progress() const;

  // Results of the last exchange.
  int ResultCode() const { return FResultCode; }
  // The reason phrase of the status line; when no status line arrived, a
  // short description of what went wrong (never containing the URL).
  const std::string& ResultString() const { return FResultString; }
  // Why an exchange did not complete, and the same as a phrase in the
  // user's words ("the server sent nothing for 90 seconds"); None and ""
  // after a completed one.
  THTTPFailure Failure() const { return FFailure; }
  const std::string& FailureText() const { return FFailureText; }
  // The Content-Length the reply announced, 0 when none.
  std::int64_t DownloadSize() const { return FDownloadSize; }
  // Bytes of reply body received, as they came on the wire (compressed
  // when the server compressed them): what DownloadSize announces.
  std::int64_t ReceivedSize() const { return FReceivedSize; }
  // The reply's Content-Type, "" when it named none.
  const std::string& ReplyContentType() const { return FReplyContentType; }
  // The reply's Location header (a redirect's target), "" when none.
  const std::string& ReplyLocation() const { return FReplyLocation; }
  // The proxy the request went through (from the environment); none when
  // it went directly.
  const THTTPProxy& Proxy() const { return FProxy; }
  // Whether a status line of the reply arrived.
  bool StatusLineSeen() const { return FStatusLineSeen; }
  // Whether any part of the request left this machine (the server may then
  // have acted on it even when no reply arrived).
  bool RequestSent() const { return FRequestSent; }

private:
  static size_t WriteCallback(char* data, size_t size, size_t count, void* self);
  static size_t HeaderCallback(char* data, size_t size, size_t count, void* self);
  static int ProgressCallback(void* self, std::int64_t dltotal, std::int64_t dlnow,
                              std::int64_t ultotal, std::int64_t ulnow);
  static int SSLContextCallback(void* curl, void* sslContext, void* self);
  // Stops the transfer (from its own thread) for why, said as text.
  void Fail(THTTPFailure why, std::string text);
  // Why a curl transfer failed, once it is over.
  void DescribeFailure(int code, const std::string& curlText, const std::string& url);
  void RunTransfer(const std::function<void()>& transfer, const THTTPExchange& what);
  // The curl transfer through the multi handle; returns the CURLcode.
  int Perform();
  void ParseHeaderLine(const std::string& line);

  void* FHandle = nullptr; // the CURL easy handle
  void* FMulti = nullptr;  // the CURLM multi handle that runs it
  std::string FDefaultCAInfo;
  bool FHasDefaultCAInfo = false;

  std::string FProtocol = "1.0";
  bool FExpect100 = false;
  std::vector<std::string> FHeaders;
  std::string FMimeType = "text/html";
  std::string FDocument;
  std::string FRequestBody;
  std::string FCAFile;
  std::string FExtraCAFile;
  bool FExtraCAFailed = false;
  // The trust changed: a connection set up before it is not used again.
  bool FFreshConnection = false;
  THTTPLimits FLimits;
  std::int64_t FNextReplyLimit = 0;
  std::int64_t FReplyLimit = 0; // of the running call
  std::int64_t FStartNs = 0;    // steady clock at the running call's start

  int FResultCode = 0;
  std::string FResultString;
  bool FStatusLineSeen = false;
  std::string FReplyContentType;
  std::string FReplyLocation;
  THTTPProxy FProxy;
  THTTPFailure FFailure = THTTPFailure::None;
  std::string FFailureText;
  bool FRequestSent = false;
  std::int64_t FDownloadSize = 0;
  std::int64_t FReceivedSize = 0;
  THTTPTransfer FTransfer;
  TTransferRunner FRunner;
  TReplyReader FReplyReader;
  std::atomic<bool> FCancel{false};
  bool FCancelled = false;
  int FBusyDepth = 0; // GUI thread only
  struct {
    std::atomic<std::int64_t> Received{0}, Announced{0}, Sent{0}, ToSend{0};
  } FProgress;
};
