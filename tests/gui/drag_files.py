# A window that offers files to drag, as a file manager does:
#   drag_files.py TITLE FILE...
# A press inside it, a move and a release elsewhere drop the files there.
import pathlib
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402

title, files = sys.argv[1], sys.argv[2:]
uris = [pathlib.Path(file).absolute().as_uri() for file in files]

window = Gtk.Window(title=title)
window.set_default_size(80, 80)
source = Gtk.EventBox()
source.add(Gtk.Label(label=f"{len(files)}"))
window.add(source)
source.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY)
source.drag_source_add_uri_targets()
source.connect("drag-data-get", lambda widget, context, selection, info, time: selection.set_uris(uris))
window.connect("destroy", Gtk.main_quit)
window.show_all()
Gtk.main()
