// Frequency: a frequency/modulation pair a broadcast is heard on.
#pragma once

#include "framework/LKBase.h"

#include <cstdint>
#include <string>

// A frequency/modulation pair a broadcast is heard on. Not a database object:
// no id, no change flag; plain fields.
class TFrequency : public TLKBaseObject {
  LK_DECLARE_CLASS()
public:
  int32_t Frequency() const { return FFrequency; }
  void SetFrequency(int32_t v) { FFrequency = v; }
  const std::string& Modulation() const { return FModulation; }
  void SetModulation(const std::string& v) { FModulation = v; }

protected:
  ~TFrequency() override = default;

private:
  int32_t FFrequency = 0;
  std::string FModulation;
};
