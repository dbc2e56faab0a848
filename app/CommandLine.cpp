#include "app/CommandLine.h"

#include "MorvekVersion.h"
#include "framework/LKTranslate.h"

#include <algorithm>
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
  // untranslated: the program's name, as a shell's own messages begin
  return Ended(2, {}, "morvek-editor: " + message + "\n" + CommandLineHelp());
}

// One row of an option table: the names (never translated) in their column,
// the description beside them; a description of several lines keeps to its
// column.
std::string OptionRow(std::string_view names, const std::string& description) {
  constexpr size_t kColumn = 18;
  std::string row = "  " + std::string(names);
  row.resize(std::max(kColumn, row.size() + 1), ' ');
  for (char c : description) {
    row += c;
    if (c == '\n') row.append(kColumn, ' ');
  }
  return row + "\n";
}

} // namespace

std::string CommandLineHelp() {
  // Paragraph by paragraph, so that a translation keeps the layout; the
  // program's name, the option names and the paths stay as they are.
  std::string help =
      LKArgs(LKTranslate("TCommandLine", "Usage: %1 [options] [FILE]"), {"morvek-editor"}) + "\n\n";
  help += LKTranslate("TCommandLine",
                      "Edits the stations, broadcasts and transmissions of the Morvek database of\n"
                      "shortwave numbers stations through its API, and uploads the changes as one\n"
                      "transaction.") +
          "\n\n";
  help += LKTranslate("TCommandLine", "Arguments:") + "\n";
  help += OptionRow("FILE", LKTranslate("TCommandLine",
                                        "a saved transaction (File > Save transaction as...) or a\n"
                                        "kept journal, opened after start as File > Open\n"
                                        "transaction... opens it; its changes are applied after\n"
                                        "the next Connect"));
  help += "\n" + LKTranslate("TCommandLine", "Options:") + "\n";
  // untranslated: option names
  help += OptionRow("-h, --help", LKTranslate("TCommandLine", "show this text and exit"));
  help += OptionRow("--version", LKTranslate("TCommandLine", "show the version and exit"));
  help += "\n" +
          LKArgs(LKTranslate("TCommandLine", "Qt's own options, such as %1, %2 and %3, are\n"
                                             "passed on to Qt."),
                 // untranslated: option names with their values' names
                 {"-platform NAME", "-style NAME", "-session ID"}) +
          "\n\n";
  help += LKArgs(LKTranslate("TCommandLine", "Settings are kept in %1 (else\n"
                                             "%2); unsent changes in a journal in\n"
                                             "%3 (else %4)."),
                 {"$XDG_CONFIG_HOME/morvek-editor/config.xml", "~/.config/morvek-editor/config.xml",
                  "$XDG_DATA_HOME/morvek-editor/", "~/.local/share/morvek-editor/"}) +
          "\n";
  return help;
}

TCommandLine ParseCommandLine(int argc, const char* const* argv) {
  TCommandLine result;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
    if (!isOption) {
      if (result.TransactionFile)
        return Misused(LKArgs(LKTranslate("TCommandLine", "more than one FILE given: %1 and %2"),
                              {*result.TransactionFile, arg}));
      result.TransactionFile = std::string(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      return Ended(0, CommandLineHelp(), {});
    } else if (arg == "--version") {
      // untranslated: the version line is read by scripts as it is
      return Ended(0, "morvek-editor " MORVEK_VERSION "\n", {});
    } else {
      bool valueWithin = false;
      const TQtOption* qt = FindQtOption(arg, valueWithin);
      if (!qt) return Misused(LKArgs(LKTranslate("TCommandLine", "unknown option %1"), {arg}));
      if (qt->TakesValue && !valueWithin) {
        if (i + 1 >= argc)
          return Misused(LKArgs(LKTranslate("TCommandLine", "option %1 needs a value"), {arg}));
        ++i;
      }
    }
  }
  return result;
}
