# Saves what the X display shows, the whole screen or one window, as PNG:
#   screen_picture.py FILE [WINDOW_ID]
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("GdkX11", "3.0")
from gi.repository import Gdk, GdkX11  # noqa: E402

display = GdkX11.X11Display.get_default()
if len(sys.argv) > 2:
    window = GdkX11.X11Window.foreign_new_for_display(display, int(sys.argv[2]))
else:
    window = Gdk.get_default_root_window()
picture = Gdk.pixbuf_get_from_window(window, 0, 0, window.get_width(), window.get_height())
if picture is None or not picture.savev(sys.argv[1], "png", [], []):
    sys.exit("the display could not be read")
