// LKConfig: a settings object whose published properties live in one XML
// file, "config.xml", in the configuration directory of the global XDG path
// class.
//
// Construction: a settings object is made only through TLKConfig::Create<T>,
// which runs the most derived constructor (setting the defaults) and then
// the after-construction step, which loads the file. A constructor cannot do
// this itself because the subclass's part of the object, and so its
// property setters, do not exist yet while a base constructor runs.
// Subclasses keep their constructors non-public and befriend TLKConfig.
#pragma once

#include "framework/LKBase.h"

#include <string>
#include <utility>

// The configuration file could not be read or written.
class ELKConfigError : public ELKError {
public:
  using ELKError::ELKError;
};

class TLKConfig : public TLKBaseObject {
  LK_DECLARE_CLASS()
public:
  // Makes a T and loads its file. Whatever is thrown while loading frees
  // the half-made object and passes on.
  template <class T, class... Args> static T* Create(Args&&... args) {
    static_assert(std::is_base_of_v<TLKConfig, T>);
    T* obj = new T(std::forward<Args>(args)...);
    try {
      static_cast<TLKConfig*>(obj)->AfterConstruction();
    } catch (...) {
      obj->Free();
      throw;
    }
    return obj;
  }

  // The file name within the configuration directory.
  virtual std::string ConfigFileName() const { return "config.xml"; }
  // The configuration directory of the global XDG (not of this object's
  // class) followed by ConfigFileName; creates the directory when missing.
  std::string ConfigFilePath() const;

  // Reads the file into the properties when it exists; properties the file
  // lacks keep their values. A file that cannot be read raises
  // ELKConfigError naming the file, and the file is not touched.
  virtual void Load();
  // Copies an existing file to the backup (file name + "~"), then writes the
  // properties. The new content goes to a temporary file in the same
  // directory that then replaces the file, so a failed write leaves the old
  // file whole.
  virtual void Save();

  // True when the last Load failed; whoever saves automatically (at exit)
  // must then leave the file alone.
  bool LoadFailed() const { return FLoadFailed; }

protected:
  TLKConfig() = default;
  ~TLKConfig() override = default;
  // Runs once the most derived constructor has finished: loads the file
  // unless automatic loading was disabled.
  virtual void AfterConstruction();
  void DisableAutoLoad() { FAutoLoadDisabled = true; }

private:
  bool FAutoLoadDisabled = false;
  bool FLoadFailed = false;
};
