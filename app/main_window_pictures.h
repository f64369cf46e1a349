// The main window's buttons that carry a picture: the small buttons beside
// the fields, which have no caption, and the settings button.
#pragma once

#include "app/main_window_controls.h"
#include "platform/control_picture.h"

namespace pelmo::main_window {

inline constexpr ControlPicture kMorvMailPictures[] = {
    {&kSbSaveEmail, Picture::SaveToList},       {&kSbSaveSubject, Picture::SaveToList},
    {&kSbSaveMess, Picture::SaveToList},        {&kSbFile, Picture::AttachFile},
    {&kSbFileInfo, Picture::FileList},          {&kSbSeznamMail, Picture::RecipientList},
    {&kSbSet, Picture::Settings},
};

}  // namespace pelmo::main_window
