/*
 * Walks the arguments once from left to right and decides whether the program starts, accepting at
 * most one file name. Qt's options are looked up in a table only so that they can be stepped over;
 * argv itself is not changed. Help, version and misuse end the walk at once, so what comes first
 * wins: in "a b --help" the second FILE is reported and the help option is not reached.
 */
#include "app/CommandLine.h"

#include "MorvekVersion.h"

#include <string_view>

namespace {

// The options Qt reads itself (QGuiApplication, QApplication and the X11
// platform), which a desktop session may pass, e.g. -session when it
// restores the editor. Qt accepts them with one dash or two.
struct TQtOption {
  std::string_view Name;
  // Whether the next argument belongs to the option, unless the value is joined to it with an
  // equals sign.
  bool TakesValue;
};

constexpr TQtOption kQtOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowtitle", true},
    {"qwindowicon", true},     {"geometry", true},
    {"title", true},           {"icon", true},
    {"display", true},         {"name", true},
    {"session", true},         {"style", true},
    {"stylesheet", true},      {"reverse", false},
    {"widgetcount", false},    {"nograb", false},
    {"dograb", false},         {"sync", false},
};

// The Qt option that arg names, if any. "-style=NAME" and "-stylesheet=FILE"
// carry their value within.
const TQtOption* FindQtOption(std::string_view arg, bool& valueWithin) {
  valueWithin = false;
  // For "--style=fusion" the two dashes go, then everything from "=" on, and "style" is looked up.
  // Only the two prefixes tested below are cut this way: "-platform=xcb" is compared whole and
  // matches nothing.
  std::string_view name = arg.substr(arg.starts_with("--") ? 2 : 1);
  if (name.starts_with("style=") || name.starts_with("stylesheet=")) {
    valueWithin = true;
    name = name.substr(0, name.find('='));
  }
  for (const TQtOption& option : kQtOptions)
    if (option.Name == name) return &option;
  return nullptr;
}

TCommandLine Ended(int exitCode, std::string output, std::string errorOutput) {
  TCommandLine result;
  result.Start = false;
  result.ExitCode = exitCode;
  result.Output = std::move(output);
  result.ErrorOutput = std::move(errorOutput);
  return result;
}

TCommandLine Misused(const std::string& message) {
  return Ended(2, {}, "morvek-editor: " + message + "\n" + CommandLineHelp());
}

} // namespace

std::string CommandLineHelp() {
  return R"(Usage: morvek-editor [options] [FILE]

Edits the stations, broadcasts and transmissions of the Morvek database of
shortwave numbers stations through its API, and uploads the changes as one
transaction.

Arguments:
  FILE            a saved transaction (File > Save transaction as...) or a
                  kept journal, opened after start as File > Open
                  transaction... opens it; its changes are applied after
                  the next Connect

Options:
  -h, --help      show this text and exit
  --version       show the version and exit

Qt's own options, such as -platform NAME, -style NAME and -session ID, are
passed on to Qt.

Settings are kept in $XDG_CONFIG_HOME/morvek-editor/config.xml (else
~/.config/morvek-editor/config.xml); unsent changes in a journal in
$XDG_DATA_HOME/morvek-editor/ (else ~/.local/share/morvek-editor/).
)";
}

TCommandLine ParseCommandLine(int argc, const char* const* argv) {
  TCommandLine result;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // A lone "-" counts as a FILE, and so does whatever follows "--", which lets a file name begin
    // with a dash.
    const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
    if (!isOption) {
      if (result.TransactionFile)
        return Misused("more than one FILE given: " + *result.TransactionFile + " and " +
                       std::string(arg));
      result.TransactionFile = std::string(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      return Ended(0, CommandLineHelp(), {});
    } else if (arg == "--version") {
      return Ended(0, "morvek-editor " MORVEK_VERSION "\n", {});
    } else {
      bool valueWithin = false;
      const TQtOption* qt = FindQtOption(arg, valueWithin);
      if (!qt) return Misused("unknown option " + std::string(arg));
      if (qt->TakesValue && !valueWithin) {
        if (i + 1 >= argc) return Misused("option " + std::string(arg) + " needs a value");
        // The value is skipped unread, so "fusion" in "-style fusion" is not taken for FILE, and
        // "--help" in "-title --help" does not show the help.
        ++i;
      }
    }
  }
  return result;
}
