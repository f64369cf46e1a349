#include "lists/list_files.h"

#include <algorithm>

#include "net/text_codec.h"
#include "platform/cp1250_case.h"
#include "platform/cp_text.h"
#include "platform/file_system.h"
#include "platform/program_folder.h"
#include "platform/window_system.h"

namespace pelmo {
namespace {

bool DataDirectoryOrBox() {
  if (CreateDataDirectory()) return true;
  Screen().ShowMessage("Adresář \""_cp + DataDirectory() + "\" nelze vytvořit."_cp,
                       "Data nelze uložit"_cp, MsgButtons::OkCancel, MsgIcon::Exclamation);
  return false;
}

// The common steps of every append. add returns false for a duplicate.
template <typename Add>
void AppendToList(std::string_view text, std::string_view fileName, Add add) {
  if (text.empty() || !DataDirectoryOrBox()) return;
  const std::string path = DataFilePath(fileName);
  auto lines = LoadLines(path);
  if (!lines || !add(*lines)) return;  // an unreadable list is never replaced
  SaveLines(path, *lines);
}

// Rewrites a list after change has dropped lines from it; an untouched list stays as it is.
template <typename Change>
void RemoveFromList(std::string_view fileName, Change change) {
  const std::string path = DataFilePath(fileName);
  auto lines = LoadLines(path);
  if (!lines) return;
  const std::size_t before = lines->size();
  change(*lines);
  if (lines->size() != before) SaveLines(path, *lines);
}

}  // namespace

std::string DataFilePath(std::string_view fileName) {
  const std::string folder = DataDirectory();
  return folder.empty() ? folder : folder + "/" + std::string(fileName);
}

bool CreateDataDirectory() {
  const std::string folder = DataDirectory();
  return !folder.empty() && (DirectoryExists(folder) || ForceDirectories(folder));
}

void AppendRecipient(std::string_view text) {
  AppendToList(text, kAddressFile, [&](Lines& lines) {
    const std::string wanted = AnsiLowerCase(text);
    if (std::any_of(lines.begin(), lines.end(),
                    [&](const auto& line) { return AnsiLowerCase(line) == wanted; })) {
      return false;
    }
    lines.emplace_back(text);
    return true;
  });
}

void AppendSubject(std::string_view text) {
  AppendToList(text, kSubjectFile, [&](Lines& lines) {
    if (std::find(lines.begin(), lines.end(), text) != lines.end()) return false;
    lines.emplace_back(text);
    return true;
  });
}

void AppendMessage(std::string_view text) {
  AppendToList(text, kMessageFile, [&](Lines& lines) {
    const auto records = MessagesInLines(lines);
    if (std::find(records.begin(), records.end(), text) != records.end()) return false;
    lines.emplace_back(kMessageMarker);
    const Lines message = SplitLines(text);
    lines.insert(lines.end(), message.begin(), message.end());
    return true;
  });
}

Lines LoadList(std::string_view fileName) { return LoadLinesOrEmpty(DataFilePath(fileName)); }

std::vector<std::string> LoadMessages() { return MessagesInLines(LoadList(kMessageFile)); }

std::vector<std::string> MessagesInLines(const Lines& lines, std::string_view marker) {
  std::vector<std::string> records;
  for (const auto& line : lines) {
    if (line == marker) {
      records.emplace_back();
    } else if (!records.empty()) {
      records.back() += line + "\r\n";
    }
  }
  return records;
}

void RemoveEntry(std::string_view fileName, std::string_view entry) {
  RemoveFromList(fileName, [&](Lines& lines) { std::erase(lines, entry); });
}

void RemoveMessage(std::size_t position) { RemoveMessage(kMessageFile, kMessageMarker, position); }

void RemoveMessage(std::string_view fileName, std::string_view marker, std::size_t position) {
  RemoveFromList(fileName, [&](Lines& lines) {
    Lines kept;
    std::size_t record = 0;  // records begun so far
    for (const auto& line : lines) {
      if (line == marker) ++record;
      if (record != position + 1) kept.push_back(line);
    }
    lines = std::move(kept);
  });
}

std::string PickedAddress(std::string_view line) {
  std::string_view address = Trimmed(line.substr(0, line.find(';')));
  const std::size_t open = address.find('<');
  if (open == std::string_view::npos) return std::string(address);
  address.remove_prefix(open + 1);
  return std::string(Trimmed(address.substr(0, address.find('>'))));
}

void SaveLastRecipient(std::string_view text) {
  const std::string path = DataFilePath(kLastAddressFile);
  if (!path.empty()) SaveLines(path, {std::string(text)});
}

std::string LoadLastRecipient() {
  const Lines lines = LoadList(kLastAddressFile);
  return lines.empty() ? std::string() : lines.front();
}

}  // namespace pelmo
