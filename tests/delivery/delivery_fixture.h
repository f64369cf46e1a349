// A fresh program folder with an open settings store, a scripted screen and
// an in-memory registry for each delivery test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/cp_text.h"
#include "platform/registry.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "tests/support/fake_registry.h"
#include "tests/support/pelmo_home.h"
#include "tests/support/scripted_window_system.h"

namespace pelmo::testing {

inline const std::string kSender = "odesilatel@example.test";
inline const std::string kMapiKey = "\\Software\\Microsoft\\Windows Messaging Subsystem";
// The dispatcher's box when routes 2 and 3 break down.
inline const std::string kProgramMissing =
    "Program Pelmo nenašel zvolený program \"Outlook\"\rpro zaslání pošty.\r\r"
    "Program Pelmo komunikuje pouze\rs programem \"Outlook Express\" nebo s programem \"Outlook\"."_cp;

class DeliveryTest : public ::testing::Test {
 protected:
  DeliveryTest() : installedRegistry_(registry_) { OpenSettingsStore(registry_); }

  // The SMTP settings of a server without login.
  void UseServer(const std::string& host, const std::string& port) {
    WriteSetting(kSmtpHost, host);
    WriteSetting(kPort, port);
    WriteSetting(kSenderAddress, kSender);
  }

  PelmoHome home_;
  FakeRegistry registry_;
  InstalledRegistry installedRegistry_;
  ScriptedWindowSystem screen_;
};

}  // namespace pelmo::testing
