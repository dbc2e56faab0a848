// LKPaths: where an application keeps its per-user configuration, following
// the XDG base-directory convention.
//
// A path class is a stateless object: the application derives one subclass
// that names itself and points the global XDG at an instance of it (one that
// lives for the whole process). All answers are the same for every instance
// of a class, so they stand in for class-level operations.
#pragma once

#include <stdexcept>
#include <string>

class ELKPathError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class TLKPaths {
public:
  virtual ~TLKPaths() = default;

  // The name of the application's own directory. Every subclass must supply
  // it; the base raises the same error as using the base itself.
  virtual std::string ApplicationName() const;
  // The directory name under the configuration base.
  virtual std::string ConfigDirectoryName() const { return ApplicationName(); }
  // The directory name under the data base.
  virtual std::string DataDirectoryName() const { return ApplicationName(); }

  // The per-user configuration directory, absolute and ending in "/",
  // created with its parents when missing. The first successful answer is
  // kept for the rest of the process (for every path class alike).
  std::string GetConfigDirectory() const;
  // The per-user data directory ($XDG_DATA_HOME/name, else
  // $HOME/.local/share/name), absolute and ending in "/", created with its
  // parents when missing. Not cached.
  std::string GetDataDirectory() const;
};

// The path class the configuration files use; empty until the application
// assigns its subclass. Not owned.
extern TLKPaths* XDG;

// Forgets the cached configuration directory so the next GetConfigDirectory
// resolves it again. For tests (which change the environment between cases)
// and for shutdown.
void LKResetPathCache();
