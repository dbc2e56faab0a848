/*
 * Runs an HTTP or HTTPS server over a database file, answering session-bound read calls and XML
 * imports, and can spoil its replies on demand. Start opens the store, binds a port and runs the
 * accept loop on its own thread. Pool workers pass requests to Handle, which logs them, applies
 * the fault set for the path and otherwise calls Route. The workers share one database connection
 * under dbMutex, while faults, request log and stop flag have mutexes of their own. Stop ends the
 * workers before it closes the store, and also tidies up after a failed Start.
 */
#include "sandbox/SandboxServer.h"

#include "sandbox/SandboxAuth.h"
#include "sandbox/SandboxImport.h"
#include "sandbox/SandboxReplies.h"
#include "sandbox/SandboxStore.h"

#include <httplib.h>
#include <libxml/parser.h>

#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace morvek::sandbox {
namespace {

constexpr const char* kTextType = "text/plain; charset=utf-8";
// An XML text names its own encoding (UTF-8 here); without a parameter the
// type is one the HTTP library compresses for a client that asks.
constexpr const char* kXmlType = "application/xml";
constexpr size_t kMaxImportBytes = 32u << 20;

// An unlisted status gives an empty text, not null, so Handle can test its first character: 404
// becomes "404 Not Found (injected)", 418 just "418 (injected)".
const char* ReasonPhrase(int status) {
  switch (status) {
  case 200:
    return "OK";
  case 400:
    return "Bad Request";
  case 401:
    return "Unauthorized";
  case 403:
    return "Forbidden";
  case 404:
    return "Not Found";
  case 405:
    return "Method Not Allowed";
  case 408:
    return "Request Timeout";
  case 409:
    return "Conflict";
  case 413:
    return "Payload Too Large";
  case 415:
    return "Unsupported Media Type";
  case 422:
    return "Unprocessable Entity";
  case 429:
    return "Too Many Requests";
  case 500:
    return "Internal Server Error";
  case 502:
    return "Bad Gateway";
  case 503:
    return "Service Unavailable";
  case 504:
    return "Gateway Timeout";
  case 507:
    return "Insufficient Storage";
  default:
    return "";
  }
}

void Reply(httplib::Response& res, int status, const std::string& text) {
  res.status = status;
  res.set_content(text, kTextType);
}

bool IEquals(const std::string& a, const std::string& b) {
  // The sizes must be compared first, since std::equal reads as many characters from b as a has.
  // The casts matter because tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The whole text must be one decimal number within 32 bits: "-3" is accepted, while "", "+5",
// "12x" and "2147483648" give none.
std::optional<std::int64_t> ParseId(const std::string& text) {
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
      value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return value;
}

// Pseudo-headers that the HTTP library adds to every request.
bool IsPseudoHeader(const std::string& name) {
  return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
         name == "LOCAL_PORT";
}

// A connection that is idle between keep-alive requests holds a worker until
// its timeout, and the library offers no way to end it. When stopping, the
// server's own accepted sockets (local port = the server's port; the
// listening socket is already closed) are shut down so that workers finish
// at once.
void ShutdownAcceptedSockets(int port) {
  // Linux lists the open descriptors of the process here, one entry per number.
  DIR* dir = ::opendir("/proc/self/fd");
  if (!dir) return;
  while (dirent* entry = ::readdir(dir)) {
    char* end = nullptr;
    long fd = std::strtol(entry->d_name, &end, 10);
    // Passes over "." and "..", which are not numbers, and the descriptor of this directory
    // stream.
    if (end == entry->d_name || *end != '\0' || fd == ::dirfd(dir)) continue;
    int value = 0;
    socklen_t length = sizeof value;
    // The call fails for files and pipes, which drops everything that is not a socket; the type
    // then drops datagram sockets.
    if (::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_TYPE, &value, &length) != 0 ||
        value != SOCK_STREAM)
      continue;
    // getsockopt writes to length, so it is set again before the next call.
    length = sizeof value;
    if (::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_ACCEPTCONN, &value, &length) != 0 ||
        value != 0)
      continue;
    sockaddr_storage local{};
    socklen_t size = sizeof local;
    if (::getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&local), &size) != 0)
      continue;
    // Stays -1 for other address families, such as Unix sockets, and so matches no port.
    int localPort = -1;
    if (local.ss_family == AF_INET)
      localPort = ntohs(reinterpret_cast<sockaddr_in*>(&local)->sin_port);
    else if (local.ss_family == AF_INET6)
      localPort = ntohs(reinterpret_cast<sockaddr_in6*>(&local)->sin6_port);
    // Shut down but not closed: the descriptor still belongs to a worker, and closing it here
    // could let its number be reused under that worker.
    if (localPort == port) ::shutdown(static_cast<int>(fd), SHUT_RDWR);
  }
  ::closedir(dir);
}

// One flag for the process, however many servers are constructed.
std::once_flag xmlInitOnce;

// Accepts a null node; without a name, any element matches, but text and comments do not.
bool IsElement(xmlNodePtr node, const char* name = nullptr) {
  return node && node->type == XML_ELEMENT_NODE &&
         (!name || xmlStrEqual(node->name, BAD_CAST name));
}

// Looks at direct children only. The parent must not be null here, whereas Elements takes null and
// returns an empty list.
xmlNodePtr Child(xmlNodePtr parent, const char* name) {
  for (xmlNodePtr c = parent->children; c; c = c->next)
    if (IsElement(c, name)) return c;
  return nullptr;
}

std::vector<xmlNodePtr> Elements(xmlNodePtr parent, const char* name = nullptr) {
  std::vector<xmlNodePtr> out;
  for (xmlNodePtr c = parent ? parent->children : nullptr; c; c = c->next)
    if (IsElement(c, name)) out.push_back(c);
  return out;
}

std::string Content(xmlNodePtr node) {
  // libxml2 returns an allocated copy, which must be released with xmlFree.
  xmlChar* text = xmlNodeGetContent(node);
  std::string out = text ? reinterpret_cast<const char*>(text) : "";
  xmlFree(text);
  return out;
}

// The elements of a reply that form its list: the root's children, or for a
// reply of one object its dependents.
std::vector<xmlNodePtr> ListOf(xmlNodePtr root) {
  std::vector<xmlNodePtr> items = Elements(root);
  if (items.size() != 1) return items;
  // A single child can be a list of one or a single object. A station with a broadcasts element
  // yields the broadcasts, a broadcast with transmissions yields those, and otherwise the child
  // itself is the list.
  if (xmlNodePtr broadcasts = Child(items[0], "broadcasts")) return Elements(broadcasts);
  if (std::vector<xmlNodePtr> tx = Elements(items[0], "transmission"); !tx.empty()) return tx;
  return items;
}

// The reply with the last element of its list spoiled as bad says; a reply
// that is no XML, or has no such element, as it is.
std::string SpoilList(const std::string& body, BadId bad) {
  xmlDocPtr doc = xmlReadMemory(body.data(), static_cast<int>(body.size()), "reply.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) return body;
  // Frees the document on every return below. The nodes in list and id point into it and must not
  // outlive it.
  std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> owned(doc, xmlFreeDoc);
  xmlNodePtr root = xmlDocGetRootElement(doc);
  const std::vector<xmlNodePtr> list = root ? ListOf(root) : std::vector<xmlNodePtr>{};
  if (list.empty()) return body;
  xmlNodePtr last = list.back();
  xmlNodePtr id = Child(last, "ID");
  const std::string value = id ? Content(id) : std::string();
  // Does nothing for an entry without an ID element.
  auto setId = [&](const std::string& text) {
    if (id) xmlNodeSetContent(id, BAD_CAST text.c_str());
  };
  switch (bad) {
  case BadId::None:
    return body;
  case BadId::Dup:
    // Needs two entries at least; a list of one keeps its id.
    if (xmlNodePtr first = Child(list.front(), "ID"); first && list.size() > 1)
      setId(Content(first));
    break;
  case BadId::Neg:
    setId("-" + value);
    break;
  case BadId::Missing:
    if (id) {
      // Unlinked first because xmlFreeNode does not detach the node, and the tree would keep a
      // pointer to freed memory.
      xmlUnlinkNode(id);
      xmlFreeNode(id);
    }
    break;
  case BadId::Big:
    // Adds 2147483648, one more than a signed 32-bit number can hold: id 5 becomes 2147483653. The
    // 64-bit operand keeps the shift from overflowing.
    setId(std::to_string((std::int64_t{1} << 31) + std::strtoll(value.c_str(), nullptr, 10)));
    break;
  case BadId::Kind:
    // Gives the entry a name of another type: a station becomes a broadcast, anything else a
    // station.
    xmlNodeSetName(last, BAD_CAST(IsElement(last, "station") ? "broadcast" : "station"));
    break;
  }
  xmlChar* text = nullptr;
  int size = 0;
  // Allocates the text and reports its size in bytes; if it yields null, the unspoiled body is
  // returned.
  xmlDocDumpMemoryEnc(doc, &text, &size, "UTF-8");
  std::string out = text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size))
                         : body;
  xmlFree(text);
  return out;
}

} // namespace

// Reads a comma-separated list: "status:503,delay:200" gives status 503 after 200 milliseconds.
// When a key is repeated the last one counts, and an unknown part or a bad number throws.
Fault ParseFault(const std::string& spec) {
  Fault fault;
  std::stringstream parts(spec);
  std::string part;
  auto number = [](const std::string& text, long long low, long long high) {
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so "5x" is refused, as is a value outside low to
    // high.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low ||
        value > high)
      throw std::invalid_argument("bad number in fault: " + text);
    return value;
  };
  bool any = false;
  while (std::getline(parts, part, ',')) {
    any = true;
    size_t colon = part.find(':');
    // Without a colon the position is npos and the whole part becomes the key. The numeric keys
    // test for the colon themselves, so a bare "status" is reported as an unknown fault.
    std::string key = part.substr(0, colon);
    std::string value = colon == std::string::npos ? "" : part.substr(colon + 1);
    if (key == "status" && colon != std::string::npos)
      fault.status = static_cast<int>(number(value, 200, 599));
    else if (key == "cut" && colon != std::string::npos)
      fault.cutAfter = static_cast<size_t>(number(value, 0, std::numeric_limits<int>::max()));
    else if (key == "delay" && colon != std::string::npos)
      fault.delay = std::chrono::milliseconds(number(value, 0, 3600 * 1000));
    else if (part == "notxml")
      fault.notXml = true;
    else if (key == "badid" && value == "dup")
      fault.badId = BadId::Dup;
    else if (key == "badid" && value == "neg")
      fault.badId = BadId::Neg;
    else if (key == "badid" && value == "none")
      fault.badId = BadId::Missing;
    else if (key == "badid" && value == "big")
      fault.badId = BadId::Big;
    else if (key == "badid" && value == "kind")
      fault.badId = BadId::Kind;
    else
      throw std::invalid_argument("unknown fault: " + part);
  }
  // An empty spec yields no part at all, so the loop cannot report it.
  if (!any) throw std::invalid_argument("empty fault");
  return fault;
}

// State shared by the caller's thread, the accept thread and the workers. The threads hold
// references to it, so it must not be destroyed before Stop has joined them.
struct SandboxServer::Impl {
  // options must stay declared before sessions: members are initialised in that order, and
  // sessions reads the idle time from options after o has been moved away.
  explicit Impl(SandboxOptions o) : options(std::move(o)), sessions(options.sessionIdle) {}

  SandboxOptions options;
  SessionTable sessions;

  // Running state, owned by Start/Stop.
  std::unique_ptr<httplib::Server> http;
  std::thread thread;
  // Atomic because the accept thread sets it while Start and Stop poll it.
  std::atomic<bool> listenFinished{false};
  int port = 0;
  // Set only for a directory made by Start, so Stop never removes a data file named in the
  // options.
  std::filesystem::path tempDir;
  std::string dataFile;

  // One connection, used by one request at a time.
  std::mutex dbMutex;
  // Null while the server is stopped. Once workers run, it is used under dbMutex.
  std::unique_ptr<SandboxStore> store;

  mutable std::mutex faultMutex;
  // Keyed by the path after "/api/", such as "call/listStations", like the request log.
  std::map<std::string, Fault> faults;

  // The count adds up over requests, while the headers are those of the latest one.
  struct PathLog {
    int count = 0;
    std::vector<std::pair<std::string, std::string>> headers;
  };
  // Mutable so that the const query methods can lock it.
  mutable std::mutex logMutex;
  std::map<std::string, PathLog> requests;

  std::mutex stopMutex;
  std::condition_variable stopSignal;
  bool stopping = false;

  // The caller holds dbMutex, as the reference is valid only until Stop resets the store.
  SandboxStore& Store() {
    if (!store) throw std::logic_error("the sandbox server is not running");
    return *store;
  }

  void Handle(const httplib::Request& req, httplib::Response& res);
  void Route(const httplib::Request& req, const std::string& path, httplib::Response& res);
  void Login(const httplib::Request& req, httplib::Response& res);
  void Import(const httplib::Request& req, httplib::Response& res);
  void EnsureDemoUser();
};

// Runs on several workers at once. The order is log, delay, reply, spoiled list, cut, so one fault
// can combine a delay, a spoiled list and a cut.
void SandboxServer::Impl::Handle(const httplib::Request& req, httplib::Response& res) {
  const std::string base = "/api/";
  // rfind from position 0 tests just the beginning: "/api/station/7" gives "station/7".
  std::string path = req.path.rfind(base, 0) == 0 ? req.path.substr(base.size()) : std::string();
  try {
    if (req.path.rfind(base, 0) != 0) {
      Reply(res, 404, "Not found: the API lives under " + base + "\n");
    } else {
      Fault fault;
      {
        std::lock_guard lock(logMutex);
        // Logged before any fault or check, so refused and injected requests count too.
        PathLog& log = requests[path];
        ++log.count;
        log.headers.clear();
        for (const auto& [name, value] : req.headers)
          if (!IsPseudoHeader(name)) log.headers.emplace_back(name, value);
      }
      {
        std::lock_guard lock(faultMutex);
        auto it = faults.find(path);
        // Copied, so that setting or clearing faults during a delay does not affect this request.
        if (it != faults.end()) fault = it->second;
      }
      if (fault.delay.count() > 0) {
        std::unique_lock lock(stopMutex);
        // A wait on the signal instead of a sleep lets Stop end a long delay at once. The
        // predicate also covers a Stop that came before the wait.
        stopSignal.wait_for(lock, fault.delay, [this] { return stopping; });
      }
      // An injected status or text bypasses Route, so no session is checked and no import is
      // applied.
      if (fault.status) {
        const char* reason = ReasonPhrase(*fault.status);
        Reply(res, *fault.status,
              std::to_string(*fault.status) + (*reason ? " " : "") + reason + " (injected)\n");
      } else if (fault.notXml) {
        Reply(res, 200, "This reply is not XML.\n");
      } else {
        Route(req, path, res);
      }
      // Refusals keep their text. An injected 200 reply is no XML and comes back from SpoilList
      // unchanged.
      if (fault.badId != BadId::None && res.status == 200)
        res.body = SpoilList(res.body, fault.badId);
      if (fault.cutAfter) {
        // Held by a shared pointer because the library calls the provider after this function has
        // returned.
        auto body = std::make_shared<std::string>(std::move(res.body));
        std::string type = res.get_header_value("Content-Type");
        res.body.clear();
        // set_content_provider adds the type again, and the header map would then hold it twice.
        res.headers.erase("Content-Type");
        // For 100 bytes and a cut at 40, the reply announces 100, sends 40 and then breaks off. A
        // cut at 100 or more sends the whole body.
        size_t cut = std::min(*fault.cutAfter, body->size());
        bool complete = cut == body->size();
        res.set_content_provider(
            body->size(), type,
            [body, cut, complete](size_t offset, size_t, httplib::DataSink& sink) {
              if (offset < cut) return sink.write(body->data() + offset, cut - offset);
              return complete; // false closes the connection mid-body
            });
      }
    }
  } catch (const std::exception& error) {
    // Internal details stay in the log of whoever runs the server.
    if (options.log) options.log(std::string("internal error: ") + error.what());
    Reply(res, 500, "Internal server error.\n");
  }
  // Written last, so that it shows the status after faults and errors.
  if (options.log) options.log(req.method + " " + req.path + " " + std::to_string(res.status));
}

// Login comes first because it is the one call without a session. After that the session is
// checked before the method, the path and the flags, so a caller without one gets 403 even for an
// unknown call.
void SandboxServer::Impl::Route(const httplib::Request& req, const std::string& path,
                                httplib::Response& res) {
  if (path == "call/getSession") {
    if (req.method != "GET") {
      res.set_header("Allow", "GET");
      return Reply(res, 405, "call/getSession takes GET.\n");
    }
    return Login(req, res);
  }

  // Every other call needs a session.
  if (!req.has_header("X-API-Session"))
    return Reply(res, 403,
                 "Forbidden: this call needs the header X-API-Session with the id "
                 "returned by call/getSession.\n");
  // Check also renews the idle time, so a request refused further down still keeps the session
  // alive.
  if (!sessions.Check(req.get_header_value("X-API-Session")))
    return Reply(res, 403, "Forbidden: unknown or expired session id; log in again.\n");

  bool isImport = path == "call/import";
  const char* allowed = isImport ? "POST" : "GET";
  if (req.method != allowed) {
    res.set_header("Allow", allowed);
    return Reply(res, 405, path + " takes " + allowed + ".\n");
  }
  if (isImport) return Import(req, res);

  // The flags a call understands; other flags are refused.
  std::vector<std::string> flags;
  // "flags=a,b" and "flags=a&flags=b" mean the same; empty pieces are dropped.
  for (size_t i = 0; i < req.get_param_value_count("flags"); ++i) {
    std::stringstream list(req.get_param_value("flags", i));
    std::string flag;
    while (std::getline(list, flag, ','))
      if (!flag.empty()) flags.push_back(flag);
  }
  // Removes the flag it finds, so whatever is left after the call has run was not understood.
  auto takeFlag = [&](const char* name) {
    auto it = std::find(flags.begin(), flags.end(), name);
    if (it == flags.end()) return false;
    flags.erase(it);
    return true;
  };

  std::optional<std::string> xml;
  std::string what;
  {
    // Held while the reply is built, because the connection serves one request at a time.
    std::lock_guard lock(dbMutex);
    SqliteDb& db = Store().Db();
    if (path == "call/listStations") {
      xml = ListStationsXml(db);
    } else if (path == "call/listTransmissionClasses") {
      xml = ListTransmissionClassesXml(db);
    } else if (path == "call/listModulations") {
      xml = ListModulationsXml(db);
    } else {
      size_t slash = path.find('/');
      // "station/7" gives the kind "station" and the id text "7"; without a slash the whole path
      // is taken, and refused below.
      std::string kind = path.substr(0, slash);
      if (slash == std::string::npos || (kind != "station" && kind != "broadcast" &&
                                         kind != "transmission" && kind != "transmissionClass"))
        return Reply(res, 404, "Not found: there is no call " + path + ".\n");
      std::optional<std::int64_t> id = ParseId(path.substr(slash + 1));
      if (!id)
        return Reply(res, 400,
                     "\"" + path.substr(slash + 1, 40) + "\" is not a valid " + kind + " id.\n");
      // Set for single objects only; the list calls always fill xml and never reach the 404 that
      // uses it.
      what = kind + " " + std::to_string(*id);
      if (kind == "station")
        xml = StationXml(db, *id, takeFlag("broadcasts"));
      else if (kind == "broadcast")
        xml = BroadcastXml(db, *id, takeFlag("broadcast-transmissions"));
      else if (kind == "transmission")
        xml = TransmissionXml(db, *id);
      else
        xml = TransmissionClassXml(db, *id);
    }
  }
  // Tested after the read, because only the branches above know their flags. An unknown flag is
  // therefore reported even when the object does not exist.
  if (!flags.empty())
    return Reply(res, 400,
                 "Unknown flag \"" + flags.front().substr(0, 40) + "\" for " + path + ".\n");
  if (!xml) return Reply(res, 404, "Not found: " + what + " does not exist.\n");
  res.status = 200;
  res.set_content(*xml, kXmlType);
}

// Failures are answered with status 200 too, so a client has to look at the text: it begins with
// "failed:" or is the bare session id.
void SandboxServer::Impl::Login(const httplib::Request& req, httplib::Response& res) {
  if (!req.has_param("user") || !req.has_param("pass"))
    return Reply(res, 200, "failed: user and pass are required");
  std::string user = req.get_param_value("user");
  std::string pass = req.get_param_value("pass");
  std::optional<UserRecord> record;
  {
    std::lock_guard lock(dbMutex);
    record = Store().FindUser(user);
  }
  // The hash is computed outside the database lock, and also for unknown
  // users, so that neither other requests nor the reply time tell whether a
  // user exists.
  bool ok = false;
  if (record) {
    ok = VerifyPassword(*record, pass);
  } else {
    // Made once, with a single iteration. The copy gets the configured count, so checking an
    // unknown user costs as much hashing as checking a real one; the result is ignored.
    static const UserRecord dummy = HashPassword("", 1);
    UserRecord probe = dummy;
    probe.iterations = options.passwordIterations;
    VerifyPassword(probe, pass);
  }
  if (!ok) return Reply(res, 200, "failed: wrong user name or password");
  Reply(res, 200, sessions.Create(record->id));
}

void SandboxServer::Impl::Import(const httplib::Request& req, httplib::Response& res) {
  std::string type = req.get_header_value("Content-Type");
  // Cuts off parameters: "text/xml ; charset=utf-8" becomes "text/xml " and the loop removes the
  // blank. Without a semicolon the whole text stays.
  type = type.substr(0, type.find(';'));
  while (!type.empty() && type.back() == ' ')
    type.pop_back();
  if (!IEquals(type, "application/xml") && !IEquals(type, "text/xml"))
    return Reply(res, 415, "call/import takes an XML document (Content-Type application/xml).\n");
  ImportResult result;
  {
    std::lock_guard lock(dbMutex);
    // Other calls that need the database wait until the whole import is done.
    result = ImportTransaction(Store().Db(), req.body);
  }
  if (result.status != 200) result.text = "Import refused: " + result.text + "\n";
  Reply(res, result.status, result.text);
}

// Called by Start before any worker exists, hence without dbMutex. An empty user name means no
// demo user.
void SandboxServer::Impl::EnsureDemoUser() {
  if (options.demoUser.empty()) return;
  std::optional<UserRecord> record = store->FindUser(options.demoUser);
  // The record is rewritten when it is missing, has another iteration count or no longer matches
  // the password. Comparing the counts first avoids a needless hash.
  if (record && record->iterations == options.passwordIterations &&
      VerifyPassword(*record, options.demoPassword))
    return;
  store->PutUser(options.demoUser, HashPassword(options.demoPassword, options.passwordIterations));
}

SandboxServer::SandboxServer(SandboxOptions options)
    : impl_(std::make_unique<Impl>(std::move(options))) {
  // libxml2 wants its set-up done before several threads use it, so it happens before any worker
  // can exist.
  std::call_once(xmlInitOnce, [] { xmlInitParser(); });
}

SandboxServer::~SandboxServer() {
  // Joins the accept thread; destroying a std::thread that is still joinable would end the
  // process.
  Stop();
}

// Returns the port actually bound. Start and Stop do not lock against each other, so the caller
// must not run them at the same time.
int SandboxServer::Start() {
  Impl& d = *impl_;
  // Stands outside the try block, whose handler calls Stop and would end the server that is
  // already running.
  if (d.http) throw std::logic_error("the sandbox server is already running");
  if (d.options.passwordIterations < 1)
    throw std::invalid_argument("passwordIterations must be at least 1");
  try {
    d.dataFile = d.options.dataFile;
    if (d.dataFile.empty()) {
      const char* tmp = std::getenv("TMPDIR");
      std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/morvek-sandbox-XXXXXX";
      // mkdtemp replaces the six X in place, so pattern then holds the real name.
      if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary directory");
      // Recorded only once the directory exists, which is what tells Stop to remove it.
      d.tempDir = pattern;
      d.dataFile = (d.tempDir / "sandbox.db").string();
    }
    d.store = std::make_unique<SandboxStore>(d.dataFile);
    // A data file that already has contents keeps them.
    if (d.options.seed && d.store->IsEmpty()) d.store->Seed();
    d.EnsureDemoUser();

    // Either file name asks for HTTPS; one alone is an error, so the server never falls back to
    // plain HTTP unnoticed.
    bool tls = !d.options.tlsCertFile.empty() || !d.options.tlsKeyFile.empty();
    if (tls) {
      if (d.options.tlsCertFile.empty() || d.options.tlsKeyFile.empty())
        throw std::runtime_error("HTTPS needs both a certificate and a key file");
      d.http = std::make_unique<httplib::SSLServer>(d.options.tlsCertFile.c_str(),
                                                    d.options.tlsKeyFile.c_str());
      // The constructor does not throw for unusable files; this is where they show.
      if (!d.http->is_valid())
        throw std::runtime_error("cannot load the TLS certificate " + d.options.tlsCertFile +
                                 " or key " + d.options.tlsKeyFile);
    } else {
      d.http = std::make_unique<httplib::Server>();
    }
    httplib::Server& http = *d.http;
    // Eight workers, each tied to one connection while it lasts, kept-alive idling included. The
    // library takes ownership of the queue.
    http.new_task_queue = [] { return new httplib::ThreadPool(8); };
    http.set_payload_max_length(kMaxImportBytes);
    http.set_keep_alive_max_count(100);
    http.set_keep_alive_timeout(5);
    // Replies go out as two writes (head, body); with Nagle's algorithm the
    // body waits for the client's delayed ACK, some 40 ms per request on a
    // kept-alive connection.
    http.set_tcp_nodelay(true);
    // The library's default adds SO_REUSEPORT, which would let a second
    // server share a taken port silently; SO_REUSEADDR alone still allows a
    // restart on a port with connections in TIME_WAIT.
    http.set_socket_options([](socket_t sock) {
      int yes = 1;
      ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // The reference stays valid because Stop joins the accept thread before the state goes away.
    auto handler = [&d](const httplib::Request& req, httplib::Response& res) {
      d.Handle(req, res);
    };
    // Registered for all these methods, so that a wrong one is logged and gets Route's 405 with an
    // Allow header.
    http.Get(".*", handler);
    http.Post(".*", handler);
    http.Put(".*", handler);
    http.Patch(".*", handler);
    http.Delete(".*", handler);
    http.Options(".*", handler);

    if (d.options.port == 0) {
      // Port 0 lets the system choose, and the return value is the only source of the number.
      d.port = http.bind_to_any_port(d.options.bindAddress);
      if (d.port <= 0) throw std::runtime_error("cannot listen on " + d.options.bindAddress);
    } else {
      if (!http.bind_to_port(d.options.bindAddress, d.options.port))
        throw std::runtime_error("cannot listen on " + d.options.bindAddress + " port " +
                                 std::to_string(d.options.port) + " (in use?)");
      d.port = d.options.port;
    }
    {
      std::lock_guard lock(d.stopMutex);
      // Still true after an earlier Stop; left so, injected delays would end at once.
      d.stopping = false;
    }
    // Reset before the thread exists, or the wait below could see the value of the previous run.
    d.listenFinished = false;
    d.thread = std::thread([&d] {
      d.http->listen_after_bind();
      d.listenFinished = true;
    });
    // The socket already queues connections; wait until the accept loop
    // runs, so that Stop right after Start is sound too.
    while (!http.is_running() && !d.listenFinished)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The loop above also ends when listening failed, and only this test tells the two apart.
    if (d.listenFinished) throw std::runtime_error("the server stopped right after starting");
  } catch (...) {
    // Works from any point reached above, and the caller still receives the original exception.
    Stop();
    throw;
  }
  return d.port;
}

// May be called in any state, also twice. Faults, request log and the data file's name survive it,
// so they carry over to the next Start.
void SandboxServer::Stop() {
  Impl& d = *impl_;
  if (d.http) {
    {
      std::lock_guard lock(d.stopMutex);
      // Changed under the mutex, or a worker that has just tested the flag but does not wait yet
      // would miss the signal.
      d.stopping = true;
    }
    d.stopSignal.notify_all();
    // Not joinable when Start failed before launching the thread; the server object is then simply
    // destroyed.
    if (d.thread.joinable()) {
      d.http->stop();
      // Repeated because a connection may be accepted after one pass has read the descriptors; the
      // next pass catches it.
      while (!d.listenFinished) {
        ShutdownAcceptedSockets(d.port);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      d.thread.join();
    }
    d.http.reset();
  }
  // Ids from this run are refused after a restart of the same object.
  d.sessions.Clear();
  {
    std::lock_guard lock(d.dbMutex);
    // Closed after the workers have ended and before its directory is removed.
    d.store.reset();
  }
  if (!d.tempDir.empty()) {
    std::error_code ignored;
    // The error code keeps a failed removal from throwing, which matters because the destructor
    // calls Stop.
    std::filesystem::remove_all(d.tempDir, ignored);
    d.tempDir.clear();
  }
  d.port = 0;
}

bool SandboxServer::Running() const {
  return impl_->http && impl_->http->is_running();
}

int SandboxServer::Port() const {
  return impl_->port;
}

std::string SandboxServer::BaseURL() const {
  const Impl& d = *impl_;
  std::string host = d.options.bindAddress;
  // A wildcard address is for listening, so loopback takes its place. For IPv6, "::" becomes "::1"
  // and then "[::1]", since the colons would otherwise run into the port.
  if (host.empty() || host == "0.0.0.0") host = "127.0.0.1";
  if (host == "::") host = "::1";
  if (host.find(':') != std::string::npos) host = "[" + host + "]";
  // The certificate name alone is enough here, as Start refuses one without a key.
  bool tls = !d.options.tlsCertFile.empty();
  return std::string(tls ? "https" : "http") + "://" + host + ":" + std::to_string(d.port) +
         "/api/";
}

std::string SandboxServer::DataFile() const {
  // Keeps its value after Stop, although a temporary file is gone by then.
  return impl_->dataFile;
}

// Replaces any earlier fault of the path and acts from the next request on. The status is checked
// here as well, since a Fault need not come from ParseFault.
void SandboxServer::SetFault(const std::string& path, const Fault& fault) {
  if (fault.status && (*fault.status < 200 || *fault.status > 599))
    throw std::invalid_argument("a fault status must lie between 200 and 599");
  std::lock_guard lock(impl_->faultMutex);
  impl_->faults[path] = fault;
}

void SandboxServer::ClearFault(const std::string& path) {
  std::lock_guard lock(impl_->faultMutex);
  impl_->faults.erase(path);
}

void SandboxServer::ClearFaults() {
  std::lock_guard lock(impl_->faultMutex);
  impl_->faults.clear();
}

int SandboxServer::RequestCount(const std::string& path) const {
  std::lock_guard lock(impl_->logMutex);
  auto it = impl_->requests.find(path);
  // A path not requested since the last reset counts as 0, and asking adds no entry.
  return it == impl_->requests.end() ? 0 : it->second.count;
}

std::vector<std::pair<std::string, std::string>>
SandboxServer::LastRequestHeaders(const std::string& path) const {
  // The headers are copied under the lock, so later requests cannot change what the caller holds.
  std::lock_guard lock(impl_->logMutex);
  auto it = impl_->requests.find(path);
  return it == impl_->requests.end() ? std::vector<std::pair<std::string, std::string>>{}
                                     : it->second.headers;
}

std::optional<std::string> SandboxServer::LastRequestHeader(const std::string& path,
                                                            const std::string& name) const {
  // Works on a copy, so the log is not locked during the search. Case is ignored and the first
  // match wins.
  for (const auto& [key, value] : LastRequestHeaders(path))
    if (IEquals(key, name)) return value;
  return std::nullopt;
}

void SandboxServer::ResetRequestLog() {
  std::lock_guard lock(impl_->logMutex);
  impl_->requests.clear();
}

// Waits for a running call or import to release the database, and throws when the server is
// stopped, as do the two methods below.
std::vector<std::vector<std::string>> SandboxServer::Query(const std::string& sql,
                                                           const std::vector<std::string>& params) {
  std::lock_guard lock(impl_->dbMutex);
  return impl_->Store().Query(sql, params);
}

std::string SandboxServer::ContentDigest() {
  std::lock_guard lock(impl_->dbMutex);
  return impl_->Store().ContentDigest();
}

void SandboxServer::SeedSyntheticStations(int n) {
  std::lock_guard lock(impl_->dbMutex);
  impl_->Store().AddSyntheticStations(n);
}

} // namespace morvek::sandbox
