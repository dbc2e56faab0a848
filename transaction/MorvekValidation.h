// MorvekValidation: what looks wrong in a transaction before it is sent.
// Errors keep the upload from starting (the server would refuse the
// document, or a reference would point at nothing); warnings are shown and
// do not.
#pragma once

#include <string>
#include <vector>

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
bool HasErrors(const std::vector<TFinding>& findings);
