// Tells a GNOME compositor that a box is a modal dialog of its window.
#pragma once

class QWidget;

// From now on, each time the box is shown on Wayland it is announced as
// modal through gtk_shell1, which mutter (GNOME) offers: mutter then places
// it over its parent window like its own dialogs. Nothing happens on other
// platforms or where the compositor has no gtk_shell1.
void AnnounceModalOnWayland(QWidget* box);
