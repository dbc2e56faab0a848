// LKClassRegistry: classes by name, and making an object of a class named.
#pragma once

#include <string>
#include <vector>

class TLKBaseObject;
struct TLKClass;

void RegisterClass(const TLKClass* cls, const std::string& alias = "");
const TLKClass* FindClass(const std::string& name);
void GetRegisteredSubclasses(const TLKClass* base, std::vector<const TLKClass*>& list);

class TLKObjectFactory {
public:
  static TLKBaseObject* CreateInstance(const std::string& className);
};
