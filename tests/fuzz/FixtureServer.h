// The server of the journal fuzz target and of the program that writes its
// seeds: replies from the model fixtures, so that a journal written against
// it restores against it.
#pragma once

#include "session/MorvekSession.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

#ifndef MORVEK_FIXTURES_DIR
#error "MORVEK_FIXTURES_DIR must name tests/fixtures"
#endif

namespace fixture_server {

inline const char* const BaseURL = "http://fuzz.invalid/api/";

inline std::string Fixture(const char* name) {
  const std::string path = std::string(MORVEK_FIXTURES_DIR) + "/model/" + name;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "fixture server: cannot read %s\n", path.c_str());
    std::abort();
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The server: the fixtures' stations 17, 23 and 42, station 17's broadcasts
// 512 to 514 and broadcast 512's transmissions. Other stations and
// broadcasts have no dependents; station 42's cannot be fetched (503), which
// lets a work fail while fetching.
inline const std::map<std::string, std::string>& Replies() {
  static const std::map<std::string, std::string> replies = [] {
    std::map<std::string, std::string> r;
    r["call/listStations"] = Fixture("station_list.xml");
    r["call/listTransmissionClasses"] = Fixture("transmission_classes.xml");
    r["call/listModulations"] = "<morvek><modulation>AM</modulation><modulation>USB</modulation>"
                                "<modulation>LSB</modulation></morvek>";
    r["station/17?flags=broadcasts"] = Fixture("station_17_broadcasts.xml");
    r["station/23?flags=broadcasts"] = "<morvek><station><ID>23</ID><broadcasts/></station></morvek>";
    r["broadcast/512?flags=broadcast-transmissions"] = Fixture("broadcast_512_transmissions.xml");
    for (const char* id : {"513", "514"})
      r[std::string("broadcast/") + id + "?flags=broadcast-transmissions"] =
          std::string("<morvek><broadcast><ID>") + id + "</ID></broadcast></morvek>";
    return r;
  }();
  return replies;
}

inline THTTPOutcome Serve(const THTTPExchange& exchange) {
  THTTPOutcome out;
  out.StatusLineSeen = true;
  out.Completed = true;
  std::string_view path = exchange.URL;
  path.remove_prefix(std::string_view(BaseURL).size());
  if (path.rfind("call/getSession?", 0) == 0) {
    out.Status = 200;
    out.StatusText = "OK";
    out.Body = "fuzz-session-id";
  } else if (auto it = Replies().find(std::string(path)); it != Replies().end()) {
    out.Status = 200;
    out.StatusText = "OK";
    out.Body = it->second;
  } else {
    out.Status = path.rfind("station/42?", 0) == 0 ? 503 : 404;
    out.StatusText = "Refused";
    out.Body = "Not available";
  }
  out.Announced = static_cast<std::int64_t>(out.Body.size());
  return out;
}

// A session logged in to the fixture server.
struct TFixtureSession {
  TMorvekSession S{nullptr, [] { return std::string(BaseURL); }};
  TFixtureSession() {
    S.HTTPClient().SetTransfer(Serve);
    S.Login("editor", "secret");
  }
};

} // namespace fixture_server
