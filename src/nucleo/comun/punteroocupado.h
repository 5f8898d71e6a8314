#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace platora {

// The hourglass pointer while a step runs, restored however it ends, or
// earlier with liberar() (before a message is shown). Without a screen
// (the command line) it does nothing.
class PunteroOcupado {
public:
    PunteroOcupado() : activo_(qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (activo_)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~PunteroOcupado() { liberar(); }
    PunteroOcupado(const PunteroOcupado&) = delete;
    PunteroOcupado& operator=(const PunteroOcupado&) = delete;

    void liberar() {
        if (activo_)
            QGuiApplication::restoreOverrideCursor();
        activo_ = false;
    }

private:
    bool activo_;
};

} // namespace platora
