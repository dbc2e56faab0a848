// MorvekMerge: the three-way comparison of an object's values. The base is
// what the server held when the object was last loaded, theirs what it
// holds now (another editor may have changed it), mine what the user made of
// it. A value only they changed is taken from theirs; one only I changed is
// kept; the same new value on both sides is no conflict; two different new
// values are a conflict for the user to decide.
#pragma once

#include "framework/LKBase.h"

#include <cstddef>
#include <vector>

struct TValueConflict {
  size_t Index = 0; // in the class's value table
  TLKVariant Base, Theirs, Mine;
};

struct TValueMerge {
  std::vector<size_t> TakeTheirs; // only they changed these
  std::vector<TValueConflict> Conflicts;
  bool TheyChanged = false; // any value differs from the base
  bool IChanged = false;
};

TValueMerge MergeValues(const TLKValues& base, const TLKValues& theirs, const TLKValues& mine);

// The base after the merge: theirs, except for the conflicts left undecided
// (their old base stays, so that they are asked again).
TLKValues MergedBase(const TLKValues& base, const TLKValues& theirs,
                     const std::vector<TValueConflict>& undecided);

// Encodes a value as text for a document (the journal, a saved transaction)
// and back: what LKValueText makes, with the separators of values made of
// several parts, which no XML text may hold, written as "%1F" and "%1E".
std::string MorvekValueToXMLText(const TLKVariant& value);
TLKVariant MorvekValueFromXMLText(const TLKVariant& like, const std::string& text);
// The values of obj's class as children of element, named by each value's
// name; and read back (a value missing from element stays as in like).
void WriteValues(const TLKClass* cls, const TLKValues& values, TxmlNode* element);
TLKValues ReadValues(const TLKClass* cls, const TLKValues& like, const TxmlNode* element);
