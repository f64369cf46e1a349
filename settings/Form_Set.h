// The settings subsystem: the settings store with its values and the
// Settings record, the profile file and the mail account detection.
#pragma once

#include "settings/account_detection.h"
#include "settings/password_scramble.h"
#include "settings/profile_file.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
