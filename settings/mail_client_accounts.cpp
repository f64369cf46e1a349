#include "settings/mail_client_accounts.h"

#include <map>
#include <optional>
#include <vector>

#include "net/text_codec.h"
#include "platform/cp1250.h"
#include "platform/file_system.h"
#include "platform/hex_digit.h"
#include "platform/text_file.h"
#include "platform/utf8_edge.h"

namespace pelmo {
namespace {

using Values = std::map<std::string, std::string, std::less<>>;

std::string ValueOf(const Values& values, std::string_view name) {
  const auto found = values.find(name);
  return found == values.end() ? std::string() : found->second;
}

std::string AsCp1250(std::string_view utf8) {
  return Utf8ToCp1250Exact(utf8).value_or(std::string());
}

std::string FileText(const std::string& cp1250Path) {
  return ReadWholeFile(cp1250Path).value_or(std::string());
}

// --- Thunderbird -----------------------------------------------------------

// A \u escape in UTF-8; a character the code page lacks becomes a byte that
// no UTF-8 text holds, so that the whole value counts as absent.
void AppendEscaped(std::string& out, unsigned cp) {
  const int byte = cp1250::FromUnicode(cp);
  out += byte == cp1250::kNoByte ? std::string("\xFF")
                                 : Cp1250ToUtf8(std::string(1, static_cast<char>(byte)));
}

std::optional<unsigned> HexUnit(std::string_view digits) {
  if (digits.size() != 4) return std::nullopt;
  unsigned unit = 0;
  for (const char c : digits) {
    const int value = HexDigitValue(c);
    if (value < 0) return std::nullopt;
    unit = unit << 4 | static_cast<unsigned>(value);
  }
  return unit;
}

// A JavaScript string literal starting at pos (at its opening quote);
// pos ends after the closing quote. Nothing when it is not closed.
std::optional<std::string> JsString(std::string_view text, std::size_t& pos) {
  if (pos >= text.size() || text[pos] != '"') return std::nullopt;
  std::string value;
  for (++pos; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c == '"') {
      ++pos;
      return value;
    }
    if (c != '\\' || pos + 1 >= text.size()) {
      value += c;
      continue;
    }
    const char escaped = text[++pos];
    if (const auto unit = escaped == 'u' ? HexUnit(text.substr(pos + 1, 4)) : std::nullopt) {
      AppendEscaped(value, *unit);
      pos += 4;
    } else {
      value += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
    }
  }
  return std::nullopt;
}

// user_pref("name", value); lines; string values unquoted, others as written.
Values Prefs(std::string_view prefsJs) {
  constexpr std::string_view kStart = "user_pref(";
  Values prefs;
  for (const auto& rawLine : SplitLines(prefsJs)) {
    const std::string_view line = Trimmed(rawLine);
    if (line.substr(0, kStart.size()) != kStart) continue;
    std::size_t pos = line.find_first_not_of(' ', kStart.size());
    const auto name = JsString(line, pos);
    pos = name ? line.find(',', pos) : std::string_view::npos;
    if (pos == std::string_view::npos) continue;
    pos = line.find_first_not_of(' ', pos + 1);
    if (pos == std::string_view::npos) continue;
    if (const auto value = JsString(line, pos)) {
      prefs[*name] = *value;
    } else {
      prefs[*name] = std::string(Trimmed(line.substr(pos, line.find(')', pos) - pos)));
    }
  }
  return prefs;
}

std::string FirstListed(std::string_view list) {
  return std::string(Trimmed(list.substr(0, list.find(','))));
}

using IniSections = std::vector<std::pair<std::string, Values>>;

IniSections ParseIni(std::string_view text) {
  IniSections sections;
  for (const auto& rawLine : SplitLines(text)) {
    const std::string_view line = Trimmed(rawLine);
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      sections.emplace_back(std::string(line.substr(1, line.size() - 2)), Values{});
    } else if (const auto equals = line.find('=');
               equals != std::string_view::npos && !sections.empty()) {
      sections.back().second[std::string(Trimmed(line.substr(0, equals)))] =
          std::string(Trimmed(line.substr(equals + 1)));
    }
  }
  return sections;
}

// --- msmtp -----------------------------------------------------------------

// The argument of a command: a quoted one unquoted, an unquoted one up to a "#".
std::string MsmtpArgument(std::string_view rest) {
  rest = Trimmed(rest);
  if (rest.empty() || rest.front() != '"')
    return std::string(Trimmed(rest.substr(0, rest.find('#'))));
  std::string value;
  for (std::size_t pos = 1; pos < rest.size() && rest[pos] != '"'; ++pos) {
    if (rest[pos] == '\\' && pos + 1 < rest.size()) ++pos;
    value += rest[pos];
  }
  return value;
}

void Inherit(MailAccount& account, const MailAccount& parent) {
  if (!parent.smtpHost.empty()) account.smtpHost = parent.smtpHost;
  if (!parent.senderAddress.empty()) account.senderAddress = parent.senderAddress;
}

// "account name : parent, parent" starts from the defaults, then takes the parents' values.
MailAccount NewMsmtpAccount(std::string_view parents, const MailAccount& defaults,
                            const std::map<std::string, MailAccount, std::less<>>& accounts) {
  MailAccount account = defaults;
  while (!parents.empty()) {
    const auto comma = parents.find(',');
    const auto parent = accounts.find(Trimmed(parents.substr(0, comma)));
    if (parent != accounts.end()) Inherit(account, parent->second);
    parents = comma == std::string_view::npos ? std::string_view() : parents.substr(comma + 1);
  }
  return account;
}

}  // namespace

MailAccount MsmtpAccountInConfig(std::string_view msmtprc) {
  std::map<std::string, MailAccount, std::less<>> accounts;
  MailAccount defaults;
  MailAccount* current = nullptr;
  for (const auto& rawLine : SplitLines(msmtprc)) {
    const std::string_view line = Trimmed(rawLine);
    const std::string_view command = line.substr(0, line.find_first_of(" \t"));
    const std::string argument = MsmtpArgument(line.substr(command.size()));
    if (command == "defaults") {
      current = &defaults;
    } else if (command == "account") {
      const auto colon = argument.find(':');
      const std::string name(Trimmed(std::string_view(argument).substr(0, colon)));
      const std::string_view parents = colon == std::string::npos
                                           ? std::string_view()
                                           : std::string_view(argument).substr(colon + 1);
      MailAccount account = NewMsmtpAccount(parents, defaults, accounts);
      current = &(accounts[name] = account);
    } else if (current != nullptr && command == "host") {
      current->smtpHost = argument;
    } else if (current != nullptr && command == "from") {
      current->senderAddress = argument;
    }
  }
  const auto found = accounts.find("default");
  if (found == accounts.end()) return {};
  MailAccount account = found->second;
  // msmtp fills %U, %H and the like in at send time; we cannot.
  if (account.senderAddress.find('%') != std::string::npos) account.senderAddress.clear();
  return {AsCp1250(account.smtpHost), AsCp1250(account.senderAddress)};
}

MailAccount MsmtpDefaultAccount(const std::string& home) {
  return MsmtpAccountInConfig(FileText(home + "/.msmtprc"));
}

std::string ThunderbirdDefaultProfile(std::string_view profilesIni) {
  const IniSections sections = ParseIni(profilesIni);
  for (const auto& [name, values] : sections) {
    if (name.rfind("Install", 0) == 0 && !ValueOf(values, "Default").empty()) {
      return ValueOf(values, "Default");
    }
  }
  const Values* first = nullptr;
  for (const auto& [name, values] : sections) {
    if (name.rfind("Profile", 0) != 0 || ValueOf(values, "Path").empty()) continue;
    if (ValueOf(values, "Default") == "1") return ValueOf(values, "Path");
    if (first == nullptr) first = &values;
  }
  return first == nullptr ? std::string() : ValueOf(*first, "Path");
}

MailAccount ThunderbirdAccountInPrefs(std::string_view prefsJs) {
  const Values prefs = Prefs(prefsJs);
  std::string account = ValueOf(prefs, "mail.accountmanager.defaultaccount");
  if (account.empty()) account = FirstListed(ValueOf(prefs, "mail.accountmanager.accounts"));
  const std::string identity =
      FirstListed(ValueOf(prefs, "mail.account." + account + ".identities"));
  if (account.empty() || identity.empty()) return {};
  std::string server = ValueOf(prefs, "mail.identity." + identity + ".smtpServer");
  if (server.empty()) server = ValueOf(prefs, "mail.smtp.defaultserver");
  return {server.empty() ? std::string()
                         : AsCp1250(ValueOf(prefs, "mail.smtpserver." + server + ".hostname")),
          AsCp1250(ValueOf(prefs, "mail.identity." + identity + ".useremail"))};
}

MailAccount ThunderbirdDefaultAccount(const std::string& home) {
  const std::string folder = home + "/.thunderbird/";
  const std::string profile =
      AsCp1250(ThunderbirdDefaultProfile(FileText(folder + "profiles.ini")));
  if (profile.empty()) return {};
  const std::string profileFolder = profile.front() == '/' ? profile : folder + profile;
  return ThunderbirdAccountInPrefs(FileText(profileFolder + "/prefs.js"));
}

}  // namespace pelmo
