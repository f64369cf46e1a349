// The pictures buttons carry, declared beside a window's control table:
// which control shows which picture is the window's own business; the view
// only draws the picture it is told.
#pragma once

#include "platform/control_table.h"

namespace pelmo {

enum class Picture {
  SaveToList,     // a disk with a plus: the text goes into its saved list
  AttachFile,     // a paper clip
  FileList,       // a sheet with lines: the files to be sent
  RecipientList,  // a list with bullets: the addresses to be served
  Settings,       // a gear
};

struct ControlPicture {
  const ControlSpec* control;
  Picture picture;
};

}  // namespace pelmo
