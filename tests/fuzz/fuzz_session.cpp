// Fuzz target: a whole editing session whose every reply comes from the
// input. The input is sections separated by "\n==\n": the first is a script
// of one-letter steps (each optionally followed by a digit choosing an
// object), the others are the replies, handed out in order to the requests
// the steps make. A reply starting "!NNN " carries status NNN; one starting
// "~" arrives cut off (after its status line when "~200 "); when the replies
// run out, the server cannot be reached.
//
// After every step the session must hold together: each held object filed
// under the id it holds, no transaction entry for an object that is gone,
// and a transaction document that can be written. Errors of the steps
// themselves (refused replies) are expected; crashes, sanitizer reports and
// broken invariants are findings.
#include "session/MorvekSession.h"

#include "tests/fuzz/SessionInvariants.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string> Split(std::string_view input) {
  std::vector<std::string> out;
  const std::string_view sep = "\n==\n";
  size_t start = 0;
  for (;;) {
    size_t at = input.find(sep, start);
    out.emplace_back(input.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) break;
    start = at + sep.size();
  }
  return out;
}

class TScriptedServer {
public:
  explicit TScriptedServer(std::vector<std::string> replies) : FReplies(std::move(replies)) {}

  THTTPOutcome operator()(const THTTPExchange&) {
    THTTPOutcome out;
    if (FNext >= FReplies.size()) {
      out.RequestSent = false;
      out.StatusText = "Could not connect to server";
      return out;
    }
    std::string_view reply = FReplies[FNext++];
    bool cut = false;
    if (!reply.empty() && reply[0] == '~') {
      cut = true;
      reply.remove_prefix(1);
    }
    out.Status = 200;
    out.StatusText = "OK";
    if (reply.size() >= 5 && reply[0] == '!') {
      out.Status = std::atoi(std::string(reply.substr(1, 3)).c_str());
      out.StatusText = "Status";
      reply.remove_prefix(5);
    } else if (cut && reply.rfind("200 ", 0) == 0) {
      reply.remove_prefix(4);
    } else if (cut) {
      out.StatusLineSeen = false;
      out.Status = 0;
      out.StatusText = "Connection reset";
      return out;
    }
    out.StatusLineSeen = true;
    out.Completed = !cut;
    out.Body = std::string(reply.substr(0, cut ? reply.size() / 2 : reply.size()));
    out.Announced = static_cast<std::int64_t>(reply.size());
    return out;
  }

private:
  std::vector<std::string> FReplies;
  size_t FNext = 0;
};

[[noreturn]] void Finding(const std::string& what) {
  std::fprintf(stderr, "fuzz_session: %s\n", what.c_str());
  std::abort();
}

void CheckInvariants(TMorvekSession& s) {
  CheckSessionHoldsTogether(s, Finding);
  try {
    s.Transaction().WriteDocument();
  } catch (const std::exception& e) {
    Finding(std::string("the transaction cannot be written: ") + e.what());
  }
}

template <class T> T* Pick(const TManagedContainer<T>& container, int index) {
  if (container.Count() == 0) return nullptr;
  auto it = container.Items().begin();
  std::advance(it, static_cast<long>(static_cast<size_t>(index) % container.Count()));
  return *it;
}

void Step(TMorvekSession& s, char op, int index) {
  TStation* station = Pick(s.Stations(), index);
  TBroadcast* broadcast = Pick(s.Broadcasts(), index);
  TTransmission* tx = Pick(s.Transmissions(), index);
  TTransmissionClass* cls = Pick(s.TransmissionClasses(), index);
  switch (op) {
  case 'L':
    s.Login("editor", "secret");
    break;
  case 'R':
    s.Loader().RefreshBaseData(false);
    break;
  case 'C':
    s.Loader().RefreshBaseData(true);
    break;
  case 'B':
    if (station) station->LoadBroadcasts();
    break;
  case 'T':
    if (broadcast) broadcast->LoadTransmissions();
    break;
  case 'O': {
    TMorvekObject* targets[] = {station, broadcast, tx, cls};
    if (TMorvekObject* o = targets[index % 4]) s.Loader().ReloadObject(o);
    break;
  }
  case 'E':
    if (station) station->SetNickname("edited " + std::to_string(index));
    break;
  case 'F':
    if (broadcast) broadcast->NewFrequency()->SetFrequency(4625 + index);
    break;
  case 'G':
    if (tx && tx->TransmissionClass() && tx->TransmissionClass()->TableCount() > 0)
      tx->AddGroup(tx->TransmissionClass()->GetTable(0));
    break;
  case 'I':
    if (tx && tx->GroupCount() > 0 && tx->GetGroup(0)->ItemCount() > 0) {
      tx->GetGroup(0)->GetItem(0)->Value().SetSimpleValue("item " + std::to_string(index));
      tx->NotifyChange();
    }
    break;
  case 'M':
    if (tx && tx->GroupCount() > 1) tx->MoveGroup(0, tx->GroupCount() - 1);
    break;
  case 'N':
    s.NewStation()->SetNickname("new");
    break;
  case 'W':
    if (station) station->NewBroadcast();
    break;
  case 'X':
    if (broadcast) broadcast->NewTransmission();
    break;
  case 'D':
    if (station) station->Delete();
    break;
  case 'd':
    if (broadcast) broadcast->Delete();
    break;
  case 'x':
    if (tx) tx->Delete();
    break;
  case 'K':
    if (cls) cls->Delete();
    break;
  case 'g':
    if (tx && tx->GroupCount() > 0) tx->GetGroup(0)->Free();
    break;
  case 'U':
    s.Uploader().UploadTransaction();
    break;
  case 'r':
    if (!s.Transaction().empty()) {
      auto it = s.Transaction().begin();
      std::advance(it, static_cast<long>(static_cast<size_t>(index) % s.Transaction().size()));
      s.Tracker().RollbackEntry(*it);
    }
    break;
  default:
    break;
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> sections =
      Split(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string script = sections.front();
  sections.erase(sections.begin());
  TMorvekSession session(nullptr, [] { return std::string("http://fuzz.invalid/api/"); });
  session.HTTPClient().SetTransfer(TScriptedServer(std::move(sections)));
  for (size_t i = 0; i < script.size() && i < 64; ++i) {
    const char op = script[i];
    int index = 0;
    if (i + 1 < script.size() && script[i + 1] >= '0' && script[i + 1] <= '9')
      index = script[++i] - '0';
    try {
      Step(session, op, index);
    } catch (const std::exception&) {
      // A refused reply or a refused step: the session must still hold.
    }
    CheckInvariants(session);
  }
  return 0;
}
