#pragma once

#include <QDialog>
#include <QWidget>

namespace platora {

// "Version " + major.minor.revision of this build.
QString textoVersionPrograma();

// The About window: the program's name and version.
class FrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit FrmAbout(QWidget* padre = nullptr);
};

// frmSplash: shown while the program starts.
class FrmSplash : public QWidget {
    Q_OBJECT
public:
    FrmSplash();
};

} // namespace platora
