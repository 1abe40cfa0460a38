// Natively on Wayland, the window's buffers come from the program's own
// client buffer integration (shm_buffers_plugin.cpp), which has no OpenGL,
// instead of Qt's wayland-egl.
#pragma once

// Before QApplication. Does nothing when the user named an integration
// (QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=wayland-egl brings OpenGL back), when
// the plugin is not beside the program, or when the Qt it runs on is not
// the one it was built with.
void UseShmBuffers();
