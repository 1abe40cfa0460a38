/*
 * Points Qt's Wayland plugin at the program's own buffer integration by adding a plugin folder to
 * the library path and setting an environment variable. The folder is found from the running
 * executable, and the first candidate that holds the integration's subfolder wins; if none does,
 * nothing is changed.
 */
#include "qt/qt_private/shm_buffers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

// The build says where it installs the plugins, from the program's folder.
#ifndef TOCKWISE_PLUGINS_FROM_BINDIR
#define TOCKWISE_PLUGINS_FROM_BINDIR "../lib/tockwise/plugins"
#endif

namespace {

constexpr const char* kKey = "tockwise-shm";
constexpr const char* kFolder = "wayland-graphics-integration-client";

std::string ExecutableFolder() {
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink cuts a long path without an error, so a full buffer counts as failure. It adds no
    // end mark either, hence the explicit length.
    if (n <= 0 || static_cast<size_t>(n) >= sizeof buffer) return {};
    const std::string path(buffer, static_cast<size_t>(n));
    return path.substr(0, path.rfind('/'));
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

void UseShmBuffers() {
    const char* chosen = std::getenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION");
    // A variable that is set but empty counts as not chosen.
    if ((chosen && *chosen) || std::strcmp(qVersion(), QT_VERSION_STR) != 0) return;
    const std::string here = ExecutableFolder();
    if (here.empty()) return;
    // In the build tree the plugins are beside the program; installed, in its library folder.
    for (const std::string& plugins : {here + "/plugins", here + "/" TOCKWISE_PLUGINS_FROM_BINDIR}) {
        if (!IsFolder(plugins + "/" + kFolder)) continue;
        QCoreApplication::addLibraryPath(QString::fromStdString(plugins));
        qputenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", kKey);
        return;
    }
}
