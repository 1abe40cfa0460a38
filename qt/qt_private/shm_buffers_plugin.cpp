// A client buffer integration for Qt's Wayland plugin that has no OpenGL:
// loaded instead of Qt's wayland-egl, whose EGL display brings in Mesa, its
// drivers and LLVM (some 54 MB) for a window that draws in shared memory
// anyway. Qt's plugin draws its window frame only where an integration says
// it may (QWaylandDisplay::supportsWindowDecoration), so running without any
// integration would lose the frame.
//
// Qt installs no headers for these classes: they are declared here as Qt
// 6.4.2 (Debian 12) builds them, checked against the vtables of its
// libQt6WaylandClient and wayland-egl plugin: the integration's ten virtual
// functions in this order, and the plugin's create() after QObject's own.
// The program loads this only when the Qt it runs on is the one it was
// built with (shm_buffers.cpp).
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtPlugin>

class QPlatformOpenGLContext;
class QSurfaceFormat;
class QWindow;

namespace QtWaylandClient {

class QWaylandDisplay;
class QWaylandWindow;

class Q_DECL_IMPORT QWaylandClientBufferIntegration {
public:
    enum NativeResource { EglDisplay, EglConfig, EglContext };
    QWaylandClientBufferIntegration();
    virtual ~QWaylandClientBufferIntegration();
    virtual void initialize(QWaylandDisplay* display) = 0;
    virtual bool isValid() const = 0;
    virtual bool supportsThreadedOpenGL() const = 0;
    virtual bool supportsWindowDecoration() const = 0;
    virtual QWaylandWindow* createEglWindow(QWindow* window) = 0;
    virtual QPlatformOpenGLContext* createPlatformOpenGLContext(const QSurfaceFormat& format,
                                                                QPlatformOpenGLContext* share) const = 0;
    virtual void* nativeResource(NativeResource resource) = 0;
    virtual void* nativeResourceForContext(NativeResource resource, QPlatformOpenGLContext* context) = 0;
};

class Q_DECL_IMPORT QWaylandClientBufferIntegrationPlugin : public QObject {
public:
    static const QMetaObject staticMetaObject;
    const QMetaObject* metaObject() const override;
    void* qt_metacast(const char* name) override;
    int qt_metacall(QMetaObject::Call call, int id, void** arguments) override;
    explicit QWaylandClientBufferIntegrationPlugin(QObject* parent = nullptr);
    ~QWaylandClientBufferIntegrationPlugin() override;
    virtual QWaylandClientBufferIntegration* create(const QString& key, const QStringList& parameters) = 0;
};

}  // namespace QtWaylandClient

namespace {

using namespace QtWaylandClient;

// Valid, so that the frame is drawn, and with no OpenGL of any kind: the
// program makes no OpenGL surface, the one thing createEglWindow is for.
class TShmBuffers : public QWaylandClientBufferIntegration {
public:
    void initialize(QWaylandDisplay*) override {}
    bool isValid() const override { return true; }
    bool supportsThreadedOpenGL() const override { return false; }
    bool supportsWindowDecoration() const override { return true; }
    QWaylandWindow* createEglWindow(QWindow*) override { return nullptr; }
    QPlatformOpenGLContext* createPlatformOpenGLContext(const QSurfaceFormat&, QPlatformOpenGLContext*) const override {
        return nullptr;
    }
    void* nativeResource(NativeResource) override { return nullptr; }
    void* nativeResourceForContext(NativeResource, QPlatformOpenGLContext*) override { return nullptr; }
};

}  // namespace

class TShmBuffersPlugin : public QtWaylandClient::QWaylandClientBufferIntegrationPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.WaylandClient.QWaylandClientBufferIntegrationFactoryInterface.5.3" FILE
                      "shm_buffers.json")
public:
    QtWaylandClient::QWaylandClientBufferIntegration* create(const QString&, const QStringList&) override {
        return new TShmBuffers;
    }
};

#include "shm_buffers_plugin.moc"
