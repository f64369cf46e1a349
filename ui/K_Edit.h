// The program's own controls: the labelled edit field.
#pragma once

#include "ui/labeled_edit.h"
#include "ui/labeled_edit_types.h"
