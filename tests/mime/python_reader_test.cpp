// A real MIME reader checks what we compose: Python's email package reads a
// few hundred random messages and must find the subject, the sender's name,
// the text and every attachment exactly as they were given.
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mime/mime_message.h"
#include "net/text_codec.h"
#include "platform/cp_text.h"
#include "platform/utf8_edge.h"
#include "tests/support/temp_dir.h"
#include "tests/support/linux_side.h"

namespace pelmo {
namespace {

using enum TCharset;

constexpr int kMessages = 300;

const std::vector<std::string> kWords = {
    "Dobrý"_cp, "den"_cp, "faktura"_cp, "účet"_cp, "přílohou"_cp, "Žluťoučký"_cp, "kůň"_cp,
    "úpěl"_cp, "ďábelské"_cp, "ódy"_cp, "„Nový“"_cp, "termínu…"_cp, "ŘEDITEL"_cp, "č."_cp, "2024",
    "Faktura:", "a=b", "x_y", "(poznámka)"_cp, "\"citát\""_cp, "<tag>", "§ 5"_cp, "30 °C"_cp, "?",
    "@", "a,b", "„Změna“"_cp, "–"_cp, "…"_cp, "‚jednou‘"_cp,
};

class MessageMaker {
 public:
  explicit MessageMaker(const std::filesystem::path& folder) : folder_(folder) {}

  void Make(int index) {
    const std::string stem = "m" + std::to_string(1000 + index);
    UseIconv(index % 3 != 0);
    TMailMessage message;
    TBodyPart& root = message.NewMultipartPart("mixed");
    // No quotes or angle brackets: they would end the display name.
    const std::string sender = "Odesílatel "_cp + std::to_string(index) + " " + Words(1 + Pick(3), 12);
    const std::string subject = Pick(8) == 0 ? "" : Words(1 + Pick(40));
    const std::string text = Body();
    const bool directRoute = index % 2 == 0;  // header texts in UTF-8, as that route has them
    const std::string from = "\"" + sender + "\" <sender@example.cz>";
    message.Header.From = directRoute ? RecodeText(from, CP1250, UTF_8) : from;
    message.Header.Subject = directRoute ? RecodeText(subject, CP1250, UTF_8) : subject;
    message.Header.CharsetCode = directRoute ? UTF_8 : CP1250;
    message.Header.ToList = {"prijemce@example.cz"};
    message.NewTextPart({text}, &root);
    std::string expect = "subject " + Hex(subject) + "\nfrom " + Hex(sender) + "\ntext " + Hex(text) + "\n";
    for (int file = Pick(4); file > 0; --file) {
      const std::string name = stem + "_" + std::to_string(file) + FileName();
      const std::filesystem::path path = folder_ / Cp1250ToUtf8(name);
      std::ofstream(path, std::ios::binary) << RandomBytes();
      message.NewFilePart(*Utf8ToCp1250Exact(path.string()), &root);
      expect += "file " + Hex(name) + " " + ToLowerHex(path.string()) + "\n";
    }
    message.BuildMessage();
    for (const std::string& line : message.Lines) EXPECT_LE(line.size(), 998u) << stem;
    std::ofstream(folder_ / (stem + ".expect")) << expect;
    std::ofstream out(folder_ / (stem + ".eml"), std::ios::binary);
    for (const std::string& line : message.Lines) out << line << "\r\n";
  }

 private:
  int Pick(int n) { return static_cast<int>(random_() % n); }

  static std::string Hex(const std::string& cp1250) { return ToLowerHex(Cp1250ToUtf8(cp1250)); }

  // Words from the first `from` entries of the list.
  std::string Words(int count, std::size_t from = kWords.size()) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? " " : "") + kWords[Pick(from)];
    return text;
  }

  // Short and long lines, lines without spaces, lines a mail reader might
  // take for something else, blank lines and trailing blanks.
  std::string Line() {
    switch (Pick(8)) {
      case 0: return Words(20 + Pick(40));
      case 1: return std::string(100 + Pick(200), "ř"_cp[0]) + "x";
      case 2: return "." + Words(1 + Pick(5));
      case 3: return "From " + Words(1 + Pick(5));
      case 4: return Pick(2) ? "" : std::string(1100 + Pick(900), 'a') + " Jiří"_cp;
      case 5: return Words(2) + "\t=\t" + Words(2) + "  ";
      default: return Words(1 + Pick(12));
    }
  }

  std::string Body() {
    std::string body;
    for (int i = 0, lines = 1 + Pick(30); i < lines; ++i) body += (i ? "\r\n" : "") + Line();
    return body;
  }

  // Short names with blanks, and long ones without (the system's limit is
  // 255 bytes of UTF-8).
  std::string FileName() {
    static const std::vector<std::string> kExtensions = {".pdf", ".zip", ".jpg", ".bin", ".txt", "", ".PDF"};
    const std::string& extension = kExtensions[Pick(kExtensions.size())];
    switch (Pick(4)) {
      case 0: return "_" + std::string(60 + Pick(150), 'n') + extension;
      case 1: return "_Vyúčtování_"_cp + std::string(20 + Pick(90), "ř"_cp[0]) + "„x“"_cp + extension;
      default: return " " + Words(1 + Pick(6)) + extension;
    }
  }

  std::string RandomBytes() {
    static const std::vector<int> kSizes = {0, 1, 53, 54, 55, 108};
    const int size = Pick(3) == 0 ? kSizes[Pick(kSizes.size())] : Pick(20000);
    std::string bytes(size, '\0');
    for (char& b : bytes) b = static_cast<char>(random_());
    return bytes;
  }

  std::filesystem::path folder_;
  std::mt19937 random_{5150};
};

TEST(PythonReader, ReadsBackEveryComposedMessage) {
  pelmo::testing::TempDir dir;
  MessageMaker maker(dir.path());
  for (int i = 0; i < kMessages; ++i) maker.Make(i);
  UseIconv(true);
  const ProcessResult python = pelmo::testing::RunLinuxProgram(
      {"/usr/bin/python3", PELMO_TEST_DATA "/mime/check_messages.py", dir.path().string()});
  ASSERT_EQ(python.exitCode, 0) << python.errors;
  int ok = 0;
  std::size_t start = 0;
  for (std::size_t end; (end = python.output.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = python.output.substr(start, end - start);
    if (line.rfind("ok ", 0) == 0) ++ok;
    else ADD_FAILURE() << line;
  }
  EXPECT_EQ(ok, kMessages);
}

}  // namespace
}  // namespace pelmo
