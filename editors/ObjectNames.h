// ObjectNames: how a window names one object where its kind and id alone
// would not say which it is: a broadcast with its station, a transmission
// with its broadcast and station ("TX #1 — BCast #2, Povarovo").
#pragma once

#include <QString>

#include <string>
#include <vector>

class TLKBaseEditable;
class TLKBaseObject;
class TLKClass;

// The object's display text, followed by its owners' when it has any.
std::string ObjectNameWithOwner(const TLKBaseEditable* obj);
// The objects whose names ObjectNameWithOwner takes in, nearest first.
std::vector<TLKBaseObject*> ObjectOwners(const TLKBaseEditable* obj);
// "3 stations", "1 broadcast": n objects of the class, in the plural form
// the count needs.
QString CountedObjects(const TLKClass* cls, int n);
