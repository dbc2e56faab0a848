// MorvekValidation: what looks wrong in a transaction before it is sent.
// Errors keep the upload from starting (the server would refuse the
// document, or a reference would point at nothing); warnings are shown and
// do not.
#pragma once

#include <string>
#include <vector>

class TBroadcast;
class TMorvekObject;
class TMorvekTransaction;

enum class TFindingSeverity { Error, Warning };

struct TFinding {
  TFindingSeverity Severity;
  TMorvekObject* Object; // the object to fix (its editor opens on it)
  std::string Text;
};

// Every rule, over every object the upload document will carry.
std::vector<TFinding> ValidateTransaction(const TMorvekTransaction& transaction);
// The rules on a broadcast's own values, part of the above: it ends before
// it starts, a frequency of 0 Hz or below, a frequency listed twice. Also
// asked of broadcasts that are not part of the upload (the schedule chart
// marks them).
void CheckBroadcastValues(const TBroadcast* b, std::vector<TFinding>& out);
bool HasErrors(const std::vector<TFinding>& findings);
