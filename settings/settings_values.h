// The Settings record and the values of the store, each named once with
// its default, so that no caller spells a value name or a default itself.
#pragma once

#include <string>
#include <string_view>

#include "platform/cp_text.h"

namespace pelmo {

struct TextSetting {
  std::string_view name;
  std::string_view fallback;
};
struct IntegerSetting {
  std::string_view name;
  int fallback;
};
// Stored as "1" or "0"; true only when it reads back as exactly 1.
struct FlagSetting {
  std::string_view name;
};
// Plain in memory, scrambled in the store.
struct PasswordSetting {
  std::string_view name;
};

inline constexpr TextSetting kSmtpHost{"SMTPhost", ""};
inline constexpr TextSetting kSenderAddress{"SMTPemail", ""};
inline constexpr TextSetting kSenderName{"SMTPname", ""};
inline constexpr TextSetting kDescription{"SMTPpopis", ""};
inline constexpr TextSetting kAccountName{"SMTPucet", ""};
inline constexpr PasswordSetting kPassword{"SMTPheslo"};
inline constexpr TextSetting kPort{"SMTPport", "25"};  // an empty port counts as 25
inline constexpr IntegerSetting kRetryCount{"Failure", 0};
inline constexpr IntegerSetting kRetryPause{"Sleep", 11};
inline constexpr IntegerSetting kDeliveryRoute{"HowSend", 0};
// At most this many recipients served in any hour; 0: no limit.
inline constexpr IntegerSetting kMaxPerHour{"MaxPerHour", 0};
// Messages a run sends through one SMTP session before it says goodbye and
// opens the next; providers cap how many one connection may carry.
inline constexpr IntegerSetting kMaxPerSession{"MaxPerSession", 100};
inline constexpr FlagSetting kAuthentication{"SMTPserver"};
inline constexpr FlagSetting kSecureConnection{"SMTPzabezpeceni"};
inline constexpr FlagSetting kAttachmentNote{"txtZprava"};
inline constexpr TextSetting kLastSubject{"predmet", "Zaslání datového souboru"_cpv};
inline constexpr TextSetting kInstallVersion{"InstallVersion", ""};
// The certificate authorities (a PEM file) that a TLS server must be
// signed by; empty: the system's store.
inline constexpr TextSetting kTlsCaFile{"TlsCaFile", ""};
// The local mail program that routes 2 and 3 hand messages to.
inline constexpr TextSetting kSendmailProgram{"SendmailPath", "/usr/sbin/sendmail"};
// The host the connection test pings; empty: the SMTP host.
inline constexpr TextSetting kPingHost{"PingHost", ""};
// Seconds the local mail program may take for one message before it is
// ended and the delivery fails; generous, as it may send a large message
// over a slow line before it returns.
inline constexpr IntegerSetting kSendmailTimeLimit{"SendmailTimeLimit", 600};

std::string ReadSetting(const TextSetting& setting);
void WriteSetting(const TextSetting& setting, std::string_view value);
int ReadSetting(const IntegerSetting& setting);
// With the caller's default in place of the value's own.
int ReadSetting(const IntegerSetting& setting, int fallback);
void WriteSetting(const IntegerSetting& setting, int value);
bool ReadSetting(const FlagSetting& setting);
void WriteSetting(const FlagSetting& setting, bool on);
std::string ReadSetting(const PasswordSetting& setting);
void WriteSetting(const PasswordSetting& setting, std::string_view plainPassword);

// InstallVersion belongs to the program, not to a section: it is written
// with the section cleared, and the section is restored afterwards.
void WriteInstallVersion(std::string_view version);

// The Settings record, one for the whole run; it starts empty (numbers 0).
struct Settings {
  std::string smtpHost;
  std::string senderAddress;
  std::string senderName;
  std::string description;
  std::string accountName;
  std::string password;  // plain
  std::string port;      // as typed; empty counts as "25"
  int retryCount = 0;
  int retryPause = 0;  // seconds
  int maxPerHour = 0;  // 0: no limit
  int deliveryRoute = 0;
  std::string tlsCaFile;  // empty: the system's certificate authorities
  std::string pingHost;   // empty: the SMTP host

  bool operator==(const Settings&) const = default;
};

Settings& TheSettings();

}  // namespace pelmo
