/*
 * Turns the host program's command-line arguments into HostOptions and writes its usage text.
 * ParseHostOptions walks the arguments in order. A word not starting with '-', or a lone "-", is
 * the module path. An option listed by TakesValue takes the next argument and hands it to
 * ApplyValueOption, and anything else must be a flag ApplyFlag knows. Numbers go through
 * ParseDigits, ParseCount and ParseVersionNumber, which accept no sign, space or stray leading
 * zero. The first error stops parsing with a message, leaving options filled only up to that
 * point.
 */
#include "standins/host/host_options.h"

#include "platform/acrobat/host_tables.h"
#include "platform/mfc/file_dialog.h"
#include "platform/posix/file_prompt.h"
#include "standins/host/click_names.h"
#include "standins/host/operations.h"

namespace standin {
namespace {

// The operations --fail takes, wrapped to the usage's width.
std::string FailableOperations() {
  // kIndent is the usage's description column, so the wrapped names line up under "--fail OP:N"'s
  // text. kWidth is the longest line allowed.
  constexpr size_t kIndent = 27;
  constexpr size_t kWidth = 96;
  std::string text;
  std::string line(kIndent, ' ');
  // Only operations with a result are listed, since ApplyValueOption refuses --fail on the others.
  for (int id = 0; id < kOpCount; ++id) {
    const OpInfo& operation = InfoOf(static_cast<OpId>(id));
    if (!operation.hasResult) {
      continue;
    }
    std::string name = operation.name;
    // A name moves to a new line only when the line already holds one, so a single name longer
    // than 69 characters still goes on a line of its own, past the width.
    if (line.size() > kIndent && line.size() + 1 + name.size() > kWidth) {
      text += line + "\n";
      line.assign(kIndent, ' ');
    }
    // The space goes only between names, never after the indentation.
    line += (line.size() > kIndent ? " " : "") + name;
  }
  // The last line is always returned, so with no failable operation the text is 27 spaces and a
  // newline.
  return text + line + "\n";
}

// The value of one digit in the radix; -1 for a character that is not one.
int DigitValue(char c, int radix) {
  int value = -1;
  if (c >= '0' && c <= '9') {
    value = c - '0';
  } else if (c >= 'a' && c <= 'f') {
    value = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'F') {
    value = c - 'A' + 10;
  }
  // Letters stop at 'f', and a value at or above the radix is refused: 'a' gives 10, which radix
  // 10 turns into -1.
  return value < radix ? value : -1;
}

// Digits alone, nothing around them: no sign, no space, at most 0xFFFFFFFF.
bool ParseDigits(const std::string& digits, int radix, uint32_t* value) {
  if (digits.empty()) {
    return false;
  }
  uint64_t parsed = 0;
  for (char c : digits) {
    const int digit = DigitValue(c, radix);
    // The sum is kept in 64 bits and checked after each digit, so it cannot wrap: "4294967296" in
    // radix 10 fails at its last digit.
    if (digit < 0 || (parsed = parsed * radix + digit) > 0xFFFFFFFFu) {
      return false;
    }
  }
  *value = static_cast<uint32_t>(parsed);
  return true;
}

// A count: decimal. A leading zero is refused, since C would read "010" as octal 8 and a
// person as ten; neither is guessed.
bool ParseCount(const std::string& text, uint32_t* value) {
  // "0" alone is accepted; "00" and "010" are refused.
  if (text.size() > 1 && text[0] == '0') {
    return false;
  }
  return ParseDigits(text, 10, value);
}

// A version number: a count, or hexadecimal after "0x" as versions are usually written.
bool ParseVersionNumber(const std::string& text, uint32_t* value) {
  // Hex digits may carry leading zeros, as in "0x00020000". A bare "0x" falls to ParseCount, which
  // refuses it for its leading zero.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    return ParseDigits(text.substr(2), 16, value);
  }
  return ParseCount(text, value);
}

// Exact, case-sensitive comparison with each of the host's table names.
bool IsTableName(const std::string& name) {
  for (int index = 0; index < kHostTableCount; ++index) {
    if (name == HostTableName(static_cast<HostTableId>(index))) {
      return true;
    }
  }
  return false;
}

// "NAME<separator>NUMBER" with a table name and a version, or with an operation name and a
// count for faults.
bool SplitNamed(const std::string& text, char separator,
                bool (*parseNumber)(const std::string&, uint32_t*), std::string* name,
                uint32_t* number) {
  // The last separator splits, so the name may hold the separator itself: "A@B@0x10" gives name
  // "A@B" and 0x10. A leading separator, with an empty name, is refused; an empty number is
  // refused by ParseDigits.
  size_t at = text.rfind(separator);
  if (at == std::string::npos || at == 0) {
    return false;
  }
  *name = text.substr(0, at);
  return parseNumber(text.substr(at + 1), number);
}

// Decimal MAJOR.MINOR, each within the host's 16-bit signed fields.
bool ParseAppVersion(const std::string& text, Scenario* scenario) {
  // Only the first dot splits, so in "9.0.1" the minor "0.1" fails ParseCount. Each part is capped
  // at 0x7FFF (32767), and "9.00" is refused for its leading zero.
  size_t dot = text.find('.');
  uint32_t major = 0;
  uint32_t minor = 0;
  if (dot == std::string::npos || !ParseCount(text.substr(0, dot), &major) ||
      !ParseCount(text.substr(dot + 1), &minor) || major > 0x7FFF || minor > 0x7FFF) {
    return false;
  }
  scenario->appMajor = static_cast<int16_t>(major);
  scenario->appMinor = static_cast<int16_t>(minor);
  return true;
}

// The two extensions menus are flags; any other name is erased from menubarMenus at its first
// match. An unknown or already removed name answers false, so naming one menu twice is an error.
bool RemoveHostMenu(const std::string& name, Scenario* scenario) {
  if (name == "UsingExtensions") {
    scenario->usingExtensionsMenu = false;
    return true;
  }
  if (name == "AboutExtensions") {
    scenario->aboutExtensionsMenu = false;
    return true;
  }
  std::vector<std::string>& menus = scenario->menubarMenus;
  for (auto menu = menus.begin(); menu != menus.end(); ++menu) {
    if (*menu == name) {
      menus.erase(menu);
      return true;
    }
  }
  return false;
}

// One option with its value; false with a message when the value is wrong.
bool ApplyValueOption(const std::string& option, const std::string& value, HostOptions* options,
                      std::string* error) {
  Scenario& scenario = options->scenario;
  std::string name;
  uint32_t number = 0;
  // A branch that does not return true falls through to the shared "bad value" message at the end;
  // only --answer and --fail write their own.
  if (option == "--handshake") {
    if (ParseVersionNumber(value, &options->handshakeVersion))
      return true;
  } else if (option == "--refuse") {
    if (SplitNamed(value, '@', &ParseVersionNumber, &name, &number) && IsTableName(name)) {
      // refusedTables keeps a set per table, so repeating the option adds versions and a repeated
      // version collapses.
      scenario.refusedTables[name].insert(number);
      return true;
    }
  } else if (option == "--version-answer") {
    if (SplitNamed(value, '=', &ParseVersionNumber, &name, &number) && IsTableName(name)) {
      // A later answer for the same table replaces the earlier one.
      scenario.versionAnswers[name] = number;
      return true;
    }
  } else if (option == "--app-version") {
    if (ParseAppVersion(value, &scenario))
      return true;
  } else if (option == "--no-host-menu") {
    if (RemoveHostMenu(value, &scenario))
      return true;
  } else if (option == "--click") {
    // The raw text, not the parsed click, is kept, in the order given.
    if (!ParseClickName(value).name.empty()) {
      options->clicks.push_back(value);
      return true;
    }
  } else if (option == "--answer") {
    // The dialog the answers are for is the plug-in's CFileDialog: a name it could not take
    // would make it ask again and take the next answer, meant for the next dialog.
    const size_t longest = kv_prompt::LongestName(CFileDialog::kFileNameSize);
    // The length is counted in bytes, as value.size() gives it.
    if (value.size() > longest) {
      *error = "--answer: " + kv_prompt::TooLongText(value.size(), longest);
      return false;
    }
    options->answers.push_back(value);
    return true;
  } else if (option == "--fail-call") {
    // Zero is refused because FaultAimsAt reads a zero failCall as no fault planned.
    if (ParseCount(value, &scenario.failCall) && scenario.failCall != 0)
      return true;
  } else if (option == "--fail") {
    const OpInfo* operation = nullptr;
    // A zero count is refused for the same reason. An unknown name gets the generic bad-value
    // message; a known one without a result gets its own message.
    if (SplitNamed(value, ':', &ParseCount, &name, &number) && number != 0 &&
        (operation = FindOperation(name)) != nullptr) {
      if (!operation->hasResult) {
        *error = name + " has no result, so it cannot be made to fail";
        return false;
      }
      scenario.failOperation = name;
      scenario.failOperationCall = number;
      return true;
    }
  } else if (option == "--stream-limit") {
    if (ParseCount(value, &scenario.streamReadLimit))
      return true;
  } else {
    *error = "unknown option " + option;
    return false;
  }
  *error = "bad value for " + option + ": \"" + value + "\"";
  return false;
}

// The list must name every option ApplyValueOption handles. One left out would be read as a flag
// and reported unknown; one added only here reaches ApplyValueOption's unknown-option branch.
bool TakesValue(const std::string& option) {
  static const char* const kValued[] = {
      "--handshake", "--refuse", "--version-answer", "--app-version", "--no-host-menu",
      "--click",     "--answer", "--fail-call",      "--fail",        "--stream-limit"};
  for (const char* valued : kValued) {
    if (option == valued) {
      return true;
    }
  }
  return false;
}

// Setting a flag twice is harmless, since each only sets a field.
bool ApplyFlag(const std::string& option, HostOptions* options) {
  if (option == "--refuse-own-menu") {
    options->scenario.refuseOwnMenu = true;
  } else if (option == "--no-end-tools-group") {
    options->scenario.endToolsGroupButton = false;
  } else if (option == "--log") {
    options->printLog = true;
  } else if (option == "--help" || option == "-h") {
    options->help = true;
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool ParseHostOptions(const std::vector<std::string>& arguments, HostOptions* options,
                      std::string* error) {
  for (size_t index = 0; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    // A path that starts with '-' (other than "-" itself) cannot be given; it is read as an
    // option.
    if (argument.size() < 2 || argument[0] != '-') {
      if (!options->modulePath.empty()) {
        *error = "more than one module path";
        return false;
      }
      options->modulePath = argument;
    } else if (TakesValue(argument)) {
      // The next argument is taken as the value even if it looks like an option: "--answer --log"
      // answers "--log".
      if (index + 1 >= arguments.size()) {
        *error = argument + " needs a value";
        return false;
      }
      // The pre-increment consumes the value, so the loop resumes after it.
      if (!ApplyValueOption(argument, arguments[++index], options, error)) {
        return false;
      }
    } else if (!ApplyFlag(argument, options)) {
      *error = "unknown option " + argument;
      return false;
    }
  }
  // No arguments at all succeed, leaving options as they came.
  return true;
}

// The answer limit and the failable operations are computed from the same sources the parser uses,
// so the text matches what ApplyValueOption accepts.
std::string HostUsage() {
  return "usage: korvalume-host [options] [module path]\n"
         "Loads the module (default: Korvalume.api beside this program) as the host\n"
         "application would, and prints what it asked for and registered.\n"
         "  --handshake V            handshake version the host offers (default 0x20000); the\n"
         "                           set-up and handshake go on at the version agreed\n"
         "  --refuse TABLE@VERSION   refuse a table at a version (repeatable)\n"
         "  --version-answer TABLE=V answer V to the table's version query\n"
         "  --app-version M.m        application version, decimal (default 9.0)\n"
         "  --no-host-menu NAME      leave out a host menu (e.g. UsingExtensions)\n"
         "  --refuse-own-menu        refuse to create the plug-in's own menu\n"
         "  --no-end-tools-group     leave out the endToolsGroup tool button\n"
         "  --click NAME             click what the plug-in registered by that name, a tool\n"
         "                           button before a menu item (the run says which, and what\n"
         "                           else bears the name); repeatable, in order:\n"
         "                             button:NAME  the tool button only\n"
         "                             item:NAME    a menu item only\n"
         "                             MENU/ITEM    the item ITEM of the menu MENU\n"
         "                           e.g. --click ADBE:Korvalume is the tool button (Import),\n"
         "                           --click item:ADBE:Korvalume the UsingExtensions item (Help)\n"
         "  --answer PATH            the file dialog's answer; repeat it for a second dialog:\n"
         "                           each dialog takes the next, in order (none left: Cancel);\n"
         "                           at most " +
         std::to_string(kv_prompt::LongestName(CFileDialog::kFileNameSize)) +
         " characters, as the dialog takes no more\n"
         "  --fail-call N            make the N-th host call fail\n"
         "  --fail OP:N              make the N-th call of the operation OP fail; OP is one of\n" +
         FailableOperations() +
         "  --stream-limit K         deliver at most K bytes per stream read\n"
         "  --log                    print every host call at the end\n"
         "Numbers: a version V is decimal or hexadecimal after 0x, a count N or K decimal;\n"
         "no sign, no spaces, no leading zero.\n"
         "Exit status: 0 the run ended, 2 a usage error, 3 the module could not be loaded,\n"
         "4 a --click named nothing registered (the clicks after it are not made),\n"
         "5 the host ran out of memory.\n";
}

}  // namespace standin
