// Shared windows: the placement rule of secondary windows and the text viewer.
#pragma once

#include "ui/form_memo_read.h"
#include "ui/window_placement.h"
