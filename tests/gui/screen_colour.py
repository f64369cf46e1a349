# Prints the colour the X display shows at one point of a window, as
# "red green blue": xdotool types and clicks, but cannot look.
#   screen_colour.py WINDOW_ID X Y   (X and Y inside the window)
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("GdkX11", "3.0")
from gi.repository import Gdk, GdkX11  # noqa: E402

display = GdkX11.X11Display.get_default()
window = GdkX11.X11Window.foreign_new_for_display(display, int(sys.argv[1]))
pixel = Gdk.pixbuf_get_from_window(window, int(sys.argv[2]), int(sys.argv[3]), 1, 1)
if pixel is None:
    sys.exit("the window shows nothing there")
red, green, blue = pixel.get_pixels()[:3]
print(red, green, blue)
