// A message as the SMTP client sends it: its exact size and its lines in
// order, produced while they are sent, so that a large attachment never has
// to be held whole. A source may be read more than once.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmo {

class TMessageSource {
 public:
  virtual ~TMessageSource() = default;

  // Bytes of the message with every line ended by CR LF, before stuffing.
  virtual std::int64_t Size() = 0;
  // Calls onLine for each line, without its line end; false when onLine
  // asked to stop or the source itself failed (Failure says why).
  virtual bool ForEachLine(const std::function<bool(std::string_view)>& onLine) = 0;
  // Why the last ForEachLine failed on the source's side; empty otherwise.
  virtual std::string Failure() const { return {}; }
};

// Message lines held in memory; an entry may hold line breaks of its own.
class TLinesSource : public TMessageSource {
 public:
  explicit TLinesSource(const std::vector<std::string>& lines) : lines_(lines) {}

  std::int64_t Size() override;
  bool ForEachLine(const std::function<bool(std::string_view)>& onLine) override;

 private:
  const std::vector<std::string>& lines_;
  std::int64_t size_ = -1;  // not counted yet
};

}  // namespace pelmo
