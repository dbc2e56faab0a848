// CommandLine: what the editor's command line asks for, read before Qt or
// the settings exist, so that --help and --version work without a display
// and without touching any file.
#pragma once

#include <optional>
#include <string>

struct TCommandLine {
  // False: the program prints Output and ErrorOutput and ends with ExitCode
  // without starting.
  bool Start = true;
  int ExitCode = 0;
  std::string Output;      // for standard output
  std::string ErrorOutput; // for standard error
  // The transaction file named on the command line, for the main window.
  std::optional<std::string> TransactionFile;
};

// Reads argv[1..argc-1]. Qt's own options (-platform NAME, -style NAME,
// -session ID, ...) are skipped with their values and left for
// QApplication, which takes them out of argv itself.
TCommandLine ParseCommandLine(int argc, const char* const* argv);

// The text of --help.
std::string CommandLineHelp();
