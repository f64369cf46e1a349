#include "tests/support/mapi_record.h"

#include <stdexcept>

namespace pelmo::testing {
namespace {

// The fields of one record line by line: "name length:bytes" or "name -".
class RecordReader {
 public:
  explicit RecordReader(const std::string& bytes) : bytes_(bytes) {}

  bool Next(std::string& name, MapiText& value) {
    if (pos_ >= bytes_.size()) return false;
    const auto blank = bytes_.find(' ', pos_);
    if (blank == std::string::npos) throw std::runtime_error("broken record");
    name = bytes_.substr(pos_, blank - pos_);
    if (bytes_.compare(blank + 1, 2, "-\n") == 0) {
      value.reset();
      pos_ = blank + 3;
      return true;
    }
    const auto colon = bytes_.find(':', blank);
    const std::size_t length = std::stoul(bytes_.substr(blank + 1, colon - blank - 1));
    value = bytes_.substr(colon + 1, length);
    pos_ = colon + 1 + length + 1;
    return true;
  }

 private:
  const std::string& bytes_;
  std::size_t pos_ = 0;
};

std::uint64_t Number(const MapiText& value) { return value ? std::stoull(*value) : 0; }
MapiUlong Ulong(const MapiText& value) { return static_cast<MapiUlong>(Number(value)); }

void Take(MapiRecordedCall& call, const std::string& name, const MapiText& value) {
  if (name == "session") call.session = Number(value);
  else if (name == "parent") call.parent = Number(value);
  else if (name == "parent.caption") call.parentCaption = value;
  else if (name == "parent.inCallingProcess") call.parentInCallingProcess = Number(value) != 0;
  else if (name == "flags") call.flags = Ulong(value);
  else if (name == "reserved") call.reserved = Ulong(value);
  else if (name == "message") call.message = value.has_value();
  else if (name == "message.reserved") call.messageReserved = Ulong(value);
  else if (name == "subject") call.subject = value;
  else if (name == "note") call.note = value;
  else if (name == "messageType") call.messageType = value;
  else if (name == "dateReceived") call.dateReceived = value;
  else if (name == "conversationId") call.conversationId = value;
  else if (name == "message.flags") call.messageFlags = Ulong(value);
  else if (name == "originator") call.originator = value.has_value();
  else if (name == "recipientCount") call.recipientCount = Ulong(value);
  else if (name == "recipients") call.recipientArray = value.has_value();
  else if (name == "fileCount") call.fileCount = Ulong(value);
  else if (name == "files") call.files = value.has_value();
  else if (name == "recipient.reserved") call.recipients.emplace_back().reserved = Ulong(value);
  else if (name == "recipient.class") call.recipients.back().recipClass = Ulong(value);
  else if (name == "recipient.name") call.recipients.back().name = value;
  else if (name == "recipient.address") call.recipients.back().address = value;
  else if (name == "recipient.entryIdSize") call.recipients.back().entryIdSize = Ulong(value);
  else if (name == "recipient.entryId") call.recipients.back().entryId = value.has_value();
  else if (name == "file.reserved") call.fileDescriptors.emplace_back().reserved = Ulong(value);
  else if (name == "file.flags") call.fileDescriptors.back().flags = Ulong(value);
  else if (name == "file.position") call.fileDescriptors.back().position = Ulong(value);
  else if (name == "file.path") call.fileDescriptors.back().path = value;
  else if (name == "file.name") call.fileDescriptors.back().name = value;
  else if (name == "file.type") call.fileDescriptors.back().type = value.has_value();
  else throw std::runtime_error("unknown field in the record: " + name);
}

}  // namespace

std::vector<MapiRecordedCall> ReadMapiRecord(const std::string& bytes) {
  RecordReader reader(bytes);
  std::vector<MapiRecordedCall> calls;
  std::string name;
  MapiText value;
  while (reader.Next(name, value)) {
    if (name == "call") {
      calls.emplace_back();
    } else if (!calls.empty()) {
      Take(calls.back(), name, value);
    }
  }
  return calls;
}

}  // namespace pelmo::testing
