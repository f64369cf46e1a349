// A mail message with MIME structure: the header record, the tree of parts
// and the finished lines.
//
//   TMailMessage message;
//   TBodyPart& root = message.NewMultipartPart("mixed");
//   message.Header.From = ...;
//   message.NewTextPart({body}, &root);
//   message.NewFilePart(path, &root);
//   message.BuildMessage();   // message.Lines holds the message
#pragma once

#include <ctime>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "mime/charsets.h"
#include "mime/mime_part.h"

namespace pelmo {

enum class TMailPriority { MP_unknown, MP_low, MP_normal, MP_high };

class TMailHeader {
 public:
  std::string From;  // display name and address in angle brackets, or a bare address
  std::vector<std::string> ToList;
  std::vector<std::string> CCList;
  std::string Subject;
  std::string Organization;
  std::vector<std::string> CustomHeaders;  // complete extra header lines
  std::time_t Date = 0;                    // 0: the time the header lines are written
  std::string XMailer;                     // empty: the built-in mailer line
  std::string ReplyTo;
  std::string MessageID;  // without angle brackets
  TMailPriority Priority = TMailPriority::MP_unknown;
  TCharset CharsetCode = SystemCharset();  // the charset the texts above are held in

  // Inserts the header lines at the top of list: From, To, Subject, Date,
  // CC, Organization, MIME-Version, X-mailer, Message-ID, Reply-To, the
  // priority lines and the custom lines, the absent ones left out.
  void WriteHeaderFields(std::vector<std::string>& list);
};

// An attachment file that cannot be opened or read.
class FileReadError : public std::runtime_error {
 public:
  explicit FileReadError(const std::string& path);
  const std::string& path() const { return path_; }  // code page 1250, as given

 private:
  std::string path_;
};

// 34 characters: the fresh millisecond tick and a random number, each as 8
// upper-case hexadecimal digits, then "_message_boundary".
std::string MakeBoundary();

class TMailMessage {
 public:
  TMailHeader Header;
  TBodyPart MessagePart;           // root of the part tree
  std::vector<std::string> Lines;  // the finished message, filled by BuildMessage
  // Where the files of NewStreamedFilePart go into Lines, in order.
  std::vector<TStreamedBody> StreamedBodies;

  // Each fills a new child of parent, or the root when there is none, and
  // returns it.
  TBodyPart& NewMultipartPart(std::string_view subtype, TBodyPart* parent = nullptr);
  // Quoted-printable text in the header charset that suits it best.
  TBodyPart& NewTextPart(const std::vector<std::string>& lines, TBodyPart* parent = nullptr);
  // A base64 attachment of the bytes; fileName gives its type and name.
  TBodyPart& NewStreamPart(std::string bytes, std::string_view fileName,
                           TBodyPart* parent = nullptr);
  // As NewStreamPart with the file's content and name. The file is encoded
  // piece by piece as it is read, so its raw bytes are never held whole and
  // DecodedLines stays empty. Throws FileReadError when the file cannot be
  // opened or read; no part is added when it cannot be opened.
  TBodyPart& NewFilePart(std::string_view path, TBodyPart* parent = nullptr);
  // As NewFilePart, but the file is only opened now, to be sure it can be
  // read, and measured; its lines are read while the message is sent
  // (TComposedMessage), so that no more than a piece of it is ever held.
  TBodyPart& NewStreamedFilePart(std::string_view path, TBodyPart* parent = nullptr);

  // The header lines and the root part's content lines, then the assembled
  // tree, into Lines. Run once per message: it consumes the parts' lines.
  void BuildMessage();

 private:
  TBodyPart& ChoosePart(TBodyPart* parent);
};

}  // namespace pelmo
