// The buttons' pictures, drawn as vector shapes at whatever size the screen
// asks for: sharp at any scaling, and no image file or image library is
// needed (the Windows build has none).
#pragma once

#include <wx/bmpbndl.h>

#include "platform/control_picture.h"

namespace pelmo {

// The picture at side × side pixels at normal scaling, and larger on a
// scaled screen.
wxBitmapBundle PictureBundle(Picture picture, int side);

}  // namespace pelmo
