#include "settings/account_detection.h"

#include "settings/home_mail_account.h"

namespace pelmo {
namespace {

struct AccountManager {
  const char* managerKey;     // holds the value "Default Mail Account"
  const char* accountPrefix;  // the account's identifier is appended
};

constexpr AccountManager kOutlook{
    "Software\\Microsoft\\Office\\Outlook\\OMI Account Manager",
    "Software\\Microsoft\\Office\\Outlook\\OMI Account Manager\\Default Mail Account\\Accounts\\"};
constexpr AccountManager kOutlookExpress{
    "Software\\Microsoft\\Internet Account Manager",
    "Software\\Microsoft\\Internet Account Manager\\Accounts\\"};

// A value of any other type reads as empty, like a missing one.
std::string StringValue(const Registry& registry, const std::string& key, const std::string& name) {
  const auto value = registry.Value(RegistryRoot::CurrentUser, RegistryView::ThirtyTwoBit, key, name);
  return value && value->type == RegistryValue::Type::String ? value->text : std::string();
}

// A missing identifier leaves the bare prefix; one of another type is an
// error, which gives nothing for this source.
std::string AccountValue(const Registry& registry, const AccountManager& manager,
                         const std::string& name) {
  const auto identifier =
      registry.Value(RegistryRoot::CurrentUser, RegistryView::ThirtyTwoBit, manager.managerKey,
                     "Default Mail Account");
  if (identifier && identifier->type != RegistryValue::Type::String) return {};
  return StringValue(registry, manager.accountPrefix + (identifier ? identifier->text : ""), name);
}

std::string Detect(const Registry& registry, const std::string& registryName,
                   std::string MailAccount::*field) {
  for (const AccountManager* manager : {&kOutlook, &kOutlookExpress}) {
    std::string value = AccountValue(registry, *manager, registryName);
    if (!value.empty()) return value;
  }
  return HomeMailAccount().*field;
}

}  // namespace

std::string DetectSmtpHost(const Registry& registry) {
  return Detect(registry, "SMTP Server", &MailAccount::smtpHost);
}

std::string DetectSenderAddress(const Registry& registry) {
  return Detect(registry, "SMTP Email Address", &MailAccount::senderAddress);
}

}  // namespace pelmo
