// The main window's buttons that carry a picture: the small buttons beside
// the fields, which have no caption, and the settings button.
#pragma once

#include "app/main_window_controls.h"
#include "platform/control_picture.h"

namespace pelmo::main_window {

inline constexpr ControlPicture kMorvMailPictures[] = {
    {.control = &kSbSaveEmail, .picture = Picture::SaveToList},
    {.control = &kSbSaveSubject, .picture = Picture::SaveToList},
    {.control = &kSbSaveMess, .picture = Picture::SaveToList},
    {.control = &kSbFile, .picture = Picture::AttachFile},
    {.control = &kSbFileInfo, .picture = Picture::FileList},
    {.control = &kSbSeznamMail, .picture = Picture::RecipientList},
    {.control = &kSbSet, .picture = Picture::Settings},
};

}  // namespace pelmo::main_window
