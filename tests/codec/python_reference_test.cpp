// Our codecs against Python's base64, hashlib, hmac and quopri on a few
// hundred random inputs. Each comparison sends all its inputs to one Python
// process, as lines of hex fields, and reads one hex line back per input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "net/text_codec.h"
#include "tests/support/linux_side.h"

namespace pelmo {
namespace {

using Fields = std::vector<std::string>;

// f receives the fields of a line as bytes and returns bytes.
std::vector<std::string> PythonMap(const std::string& function, const std::vector<Fields>& inputs) {
  const std::string script =
      "import sys, base64, hashlib, hmac, quopri\n"
      "f = " + function + "\n"
      "for line in sys.stdin.read().split('\\n')[:-1]:\n"
      "    args = [bytes.fromhex(x) for x in line.split(',')]\n"
      "    print(f(*args).hex())\n";
  std::string input;
  for (const auto& fields : inputs) {
    for (std::size_t i = 0; i < fields.size(); ++i) input += (i ? "," : "") + ToLowerHex(fields[i]);
    input += '\n';
  }
  const ProcessResult result = pelmo::testing::RunLinuxProgram({"/usr/bin/python3", "-c", script}, input);
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  std::vector<std::string> outputs;
  std::istringstream lines(result.output);
  for (std::string hex; std::getline(lines, hex);) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
      bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    outputs.push_back(bytes);
  }
  return outputs;
}

class PythonReference : public ::testing::Test {
 protected:
  std::mt19937 random_{20261206};

  std::string RandomBytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random_());
    return bytes;
  }

  // The short lengths and those around the 54 bytes of a base64 mail line
  // and the 76 characters of a MIME line, then random lengths.
  std::vector<std::string> RandomInputs() {
    std::vector<std::string> inputs;
    for (std::size_t n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) inputs.push_back(RandomBytes(n));
    for (std::size_t n = 50; n <= 80; ++n) inputs.push_back(RandomBytes(n));
    while (inputs.size() < 300) inputs.push_back(RandomBytes(random_() % 400));
    return inputs;
  }

  // Each input as a one-field line.
  static std::vector<Fields> Lines(const std::vector<std::string>& inputs) {
    std::vector<Fields> lines;
    for (const auto& input : inputs) lines.push_back({input});
    return lines;
  }

  // Runs f over every input in Python and compares with ours.
  void ExpectSame(const std::string& function, const std::vector<Fields>& lines,
                  const std::function<std::string(const Fields&)>& ours) {
    const auto expected = PythonMap(function, lines);
    ASSERT_EQ(expected.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(ours(lines[i]), expected[i]) << "input " << i << ": " << ToLowerHex(lines[i][0]);
    }
  }

  // Blanks, line ends, bytes above 127 and signs outside the alphabet.
  std::string WithNoise(const std::string& text) {
    static const std::string kNoise = " \r\n\t\x80\xA0\xFF!-.*#";
    std::string noisy;
    for (char c : text) {
      while (random_() % 4 == 0) noisy += kNoise[random_() % kNoise.size()];
      noisy += c;
    }
    return noisy;
  }

  // Plain characters, escapes in either case, bad escapes, line ends and soft
  // line breaks: the forms both decoders read alike. (After "=" LF we also
  // take a CR as part of the break, Python does not; that case is ours alone.)
  std::string RandomQuotedPrintable() {
    static const std::vector<std::string> kPieces = {"=\r\n", "=\nx", "\r\n", "=zz", "=Gx", " ", "\t"};
    std::string text;
    const int parts = static_cast<int>(random_() % 120);
    for (int i = 0; i < parts; ++i) {
      const unsigned kind = random_() % 6;
      if (kind < 3) {
        const char c = static_cast<char>(33 + random_() % 94);
        text += c == '=' ? 'x' : c;
      } else if (kind == 3) {
        std::string hex = ToLowerHex(std::string(1, static_cast<char>(random_())));
        if (random_() % 2) std::transform(hex.begin(), hex.end(), hex.begin(), ::toupper);
        text += "=" + hex;
      } else {
        text += kPieces[random_() % kPieces.size()];
      }
    }
    return text;
  }
};

TEST_F(PythonReference, Base64EncodeMatchesB64encode) {
  ExpectSame("base64.b64encode", Lines(RandomInputs()),
             [](const Fields& f) { return Base64Encode(f[0]); });
}

TEST_F(PythonReference, Base64DecodeReadsWhatEncodebytesWrites) {
  const auto inputs = RandomInputs();
  const auto texts = PythonMap("base64.encodebytes", Lines(inputs));
  ASSERT_EQ(texts.size(), inputs.size());
  for (std::size_t i = 0; i < inputs.size(); ++i) EXPECT_EQ(Base64Decode(texts[i]), inputs[i]);
}

TEST_F(PythonReference, Base64DecodeSkipsNoiseLikeB64decode) {
  std::vector<Fields> lines;
  for (const auto& input : RandomInputs()) lines.push_back({WithNoise(Base64Encode(input))});
  ExpectSame("lambda t: base64.b64decode(t, validate=False)", lines,
             [](const Fields& f) { return Base64Decode(f[0]); });
}

TEST_F(PythonReference, ModifiedBase64MatchesTheCommaAlphabet) {
  const auto inputs = RandomInputs();
  ExpectSame("lambda b: base64.b64encode(b, altchars=b'+,')", Lines(inputs),
             [](const Fields& f) { return ModifiedBase64Encode(f[0]); });
  for (const auto& input : inputs) EXPECT_EQ(ModifiedBase64Decode(ModifiedBase64Encode(input)), input);
}

TEST_F(PythonReference, Md5DigestMatchesHashlib) {
  ExpectSame("lambda b: hashlib.md5(b).digest()", Lines(RandomInputs()),
             [](const Fields& f) { return Md5Digest(f[0]); });
}

TEST_F(PythonReference, HmacMd5MatchesHmac) {
  std::vector<Fields> lines;
  for (const auto& text : RandomInputs()) lines.push_back({text, RandomBytes(random_() % 150)});
  ExpectSame("lambda text, key: hmac.new(key, text, 'md5').digest()", lines,
             [](const Fields& f) { return HmacMd5(f[0], f[1]); });
}

TEST_F(PythonReference, QuotedPrintableDecodeMatchesQuopri) {
  std::vector<Fields> lines;
  for (int i = 0; i < 300; ++i) lines.push_back({RandomQuotedPrintable()});
  ExpectSame("quopri.decodestring", lines,
             [](const Fields& f) { return QuotedPrintableDecode(f[0]); });
}

TEST_F(PythonReference, QuopriReadsBackBothEncoders) {
  const auto inputs = RandomInputs();
  for (const auto& encode : {QuotedPrintableEncode, QuotedPrintableEncodeSafe}) {
    std::vector<Fields> lines;
    for (const auto& input : inputs) lines.push_back({encode(input)});
    const auto decoded = PythonMap("quopri.decodestring", lines);
    ASSERT_EQ(decoded.size(), inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) EXPECT_EQ(decoded[i], inputs[i]) << lines[i][0];
  }
}

}  // namespace
}  // namespace pelmo
