// Fuzz target: arbitrary bytes as a journal of unsent work and as a saved
// transaction document (both readers get every input, as "Open
// transaction" may hand either a file of either kind). A reader either
// refuses with its own error or gives work that applies to a fresh session
// whose server answers from the model fixtures:
//   - applying raises nothing but a failed request (station 42's broadcasts
//     cannot be fetched), and then leaves the session as it was;
//   - otherwise the session holds together (each object filed under the id
//     it holds, no entry for an object that is gone, a deleted object
//     neither held nor unmarked), every entry read is back unless a line
//     says what was left out, and its transaction document can be written;
//   - the journal and the transaction document the session then writes read
//     back, and the journal restores the same transaction in another fresh
//     session with nothing left out: what was restored once survives the
//     next crash.
// Anything else, a crash or a sanitizer report, is a finding.
#include "session/MorvekJournal.h"
#include "tests/fuzz/FixtureServer.h"
#include "tests/session/Renumbered.h"

#include "tests/fuzz/SessionInvariants.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Finding(const std::string& what) {
  std::fprintf(stderr, "fuzz_journal: %s\n", what.c_str());
  std::abort();
}

void CheckInvariants(TMorvekSession& s) {
  CheckSessionHoldsTogether(s, Finding);
  // A pending deletion: the object gone from its container and marked, so
  // that no fetch brings it back.
  for (TTransactionNode* entry : s.Transaction()) {
    auto* del = dynamic_cast<TTransactionDelete*>(entry);
    if (!del) continue;
    const TLKClass* cls = del->TargetClass();
    const int32_t id = del->TargetID();
    if (!s.Tracker().DeletedMarksOf(cls).Get(id)) Finding("a deletion without its mark");
    const bool held = (cls == TStation::StaticClass() && s.Stations().Find(id)) ||
                      (cls == TBroadcast::StaticClass() && s.Broadcasts().Find(id)) ||
                      (cls == TTransmission::StaticClass() && s.Transmissions().Find(id)) ||
                      (cls == TTransmissionClass::StaticClass() && s.TransmissionClasses().Find(id));
    if (held) Finding("a deleted object is still held");
  }
}

// After a failed request: no entry, no mark, no local object, no edit.
void CheckUntouched(TMorvekSession& s) {
  if (!s.Transaction().empty()) Finding("a failed restore left entries");
  for (const TLKClass* cls : {TStation::StaticClass(), TBroadcast::StaticClass(),
                              TTransmission::StaticClass(), TTransmissionClass::StaticClass()})
    s.Tracker().DeletedMarksOf(cls).ForEach([](int64_t id, bool) {
      Finding("a failed restore left a deleted mark of " + std::to_string(id));
    });
  auto check = [](const auto& container) {
    for (TMorvekObject* o : container.Items())
      if (o->ID() < 0 || o->Changed()) Finding("a failed restore left " + o->ToString());
  };
  check(s.Stations());
  check(s.Broadcasts());
  check(s.Transmissions());
  check(s.TransmissionClasses());
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines)
    out += l + "; ";
  return out;
}

void Apply(const TUnsentWork& work) {
  fixture_server::TFixtureSession first;
  std::vector<std::string> lost;
  try {
    lost = work.ApplyTo(first.S);
  } catch (const EAPICallFailed&) {
    CheckUntouched(first.S);
    return;
  } catch (const std::exception& e) {
    Finding(std::string("applying raised ") + e.what());
  }
  CheckInvariants(first.S);
  // Nothing said to be left out: every entry of the file is back.
  if (lost.empty() && first.S.Transaction().size() != work.Summary().Changes)
    Finding("entries went missing without a word: " + std::to_string(work.Summary().Changes) +
            " read, " + std::to_string(first.S.Transaction().size()) + " restored");
  std::string document, journal;
  try {
    document = first.S.Transaction().WriteDocument();
    journal = WriteJournal(first.S, fixture_server::BaseURL, "editor", 1765000000);
  } catch (const std::exception& e) {
    Finding(std::string("the restored work cannot be written: ") + e.what());
  }
  try {
    TUnsentWork::FromTransactionDocument(document);
  } catch (const std::exception& e) {
    Finding(std::string("the written transaction document does not read back: ") + e.what());
  }
  TUnsentWork again;
  try {
    again = TUnsentWork::FromJournal(journal);
  } catch (const std::exception& e) {
    Finding(std::string("the written journal does not read back: ") + e.what());
  }
  fixture_server::TFixtureSession second;
  try {
    lost = again.ApplyTo(second.S);
  } catch (const std::exception& e) {
    Finding(std::string("the written journal does not apply: ") + e.what());
  }
  if (!lost.empty()) Finding("the written journal leaves out: " + Joined(lost));
  CheckInvariants(second.S);
  if (Renumbered(second.S.Transaction().WriteDocument()) != Renumbered(document))
    Finding("the written journal restores another transaction");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  for (auto read : {&TUnsentWork::FromJournal, &TUnsentWork::FromTransactionDocument}) {
    TUnsentWork work;
    try {
      work = read(input);
    } catch (const EJournalError&) {
      continue; // refused, as bad input should be
    } catch (const std::exception& e) {
      Finding(std::string("a reader raised other than EJournalError: ") + e.what());
    }
    Apply(work);
  }
  return 0;
}
