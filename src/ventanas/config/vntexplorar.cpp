/*
 * Lets the user choose a database by browsing folders, typing a path or typing a server URL, and
 * leaves the answer in Globales::RutaSeleccionada. Changes of folder, from the places list, a
 * double click, Enter or mostrarCarpeta, go through Directorio_Change, which refills both lists
 * and updates the folder state. Accepting runs aceptar, which gives the server box priority over
 * the path box and that over the lists. Cancelling runs cmdCancelar_Click, which empties the
 * answer, so callers can tell the two outcomes apart by the text alone.
 */
#include "ventanas/config/vntexplorar.h"

#include "nucleo/comun/carpeta.h"
#include "nucleo/comun/globales.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace platora {

namespace {
// Entry for the parent folder; abrirCarpetaDe compares against this same text to know it must go
// up.
const QString kSubir = QStringLiteral("..");

// The places offered instead of drive letters: home, the program folder,
// mounted media and the root of the file system.
QList<QPair<QString, QString>> lugares() {
    // The order matters: the constructor selects index 1 and expects the program folder there, so
    // new places belong after it.
    QList<QPair<QString, QString>> lista;
    lista << qMakePair(QStringLiteral("Carpeta personal"), QDir::homePath());
    lista << qMakePair(QStringLiteral("Carpeta del programa"), carpetaPrograma());
    for (const QString& raiz :
         {QStringLiteral("/media"), QStringLiteral("/mnt"), QStringLiteral("/run/media")}) {
        QDir dir(raiz);
        // A root that does not exist yields an empty list and adds no places.
        for (const QFileInfo& f : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QDir sub(f.absoluteFilePath());
            // Under /media and /run/media the first level is normally a user, so its subfolders
            // are offered: /media/caja/USB1 appears as "USB1". A first-level folder with nothing
            // inside is offered itself, as is each folder directly under /mnt.
            const auto dentro = sub.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
            // /media/<usuario>/<disco> or /mnt/<disco>
            if (raiz != QStringLiteral("/mnt") && !dentro.isEmpty()) {
                for (const QFileInfo& d : dentro)
                    lista << qMakePair(d.fileName(), d.absoluteFilePath());
            } else {
                lista << qMakePair(f.fileName(), f.absoluteFilePath());
            }
        }
    }
    lista << qMakePair(QStringLiteral("Sistema de archivos"), QStringLiteral("/"));
    return lista;
}
} // namespace

VntExplorar::VntExplorar(Globales& globales, QWidget* padre) : QDialog(padre), globales_(globales) {
    setObjectName(QStringLiteral("vntExplorar"));
    setWindowTitle(QStringLiteral("Exploración de la Ruta de Acceso del Programa"));
    Unidad = new QComboBox(this);
    Unidad->setObjectName(QStringLiteral("Unidad"));
    lblCarpeta = new QLabel(this);
    lblCarpeta->setObjectName(QStringLiteral("lblCarpeta"));
    Directorio = new QListWidget(this);
    Directorio->setObjectName(QStringLiteral("Directorio"));
    Fichero = new QListWidget(this);
    Fichero->setObjectName(QStringLiteral("Fichero"));
    QFont grande = Fichero->font();
    grande.setPointSize(14);
    Fichero->setFont(grande);
    txtRuta = new QLineEdit(this);
    txtRuta->setObjectName(QStringLiteral("txtRuta"));
    txtRuta->setPlaceholderText(QStringLiteral("/carpeta/version31106.mdb"));
    auto* lblRuta = new QLabel(QStringLiteral("&Ruta:"), this);
    lblRuta->setBuddy(txtRuta);
    txtServidor = new QLineEdit(this);
    txtServidor->setObjectName(QStringLiteral("txtServidor"));
    txtServidor->setPlaceholderText(QStringLiteral("postgresql://usuario@servidor/base"));
    auto* lblServidor = new QLabel(QStringLiteral("&Servidor:"), this);
    lblServidor->setBuddy(txtServidor);
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    // With autoDefault on, this button could take over as the default when focused, and Enter
    // would no longer mean cancel there.
    cmdAceptar->setAutoDefault(false);
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    // Outside the lists and the boxes, Enter cancels as well as Esc: a file
    // is accepted only on purpose.
    cmdCancelar->setDefault(true);

    auto* listas = new QHBoxLayout;
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(Unidad);
    izquierda->addWidget(lblCarpeta);
    izquierda->addWidget(Directorio, 1);
    listas->addLayout(izquierda, 1);
    listas->addWidget(Fichero, 1);
    auto* ruta = new QHBoxLayout;
    ruta->addWidget(lblRuta);
    ruta->addWidget(txtRuta, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(lblServidor);
    botones->addWidget(txtServidor, 1);
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(listas, 1);
    todo->addLayout(ruta);
    todo->addLayout(botones);
    resize(720, 460);
    // There may be no screen to ask, in which case the position is left alone. For a 720 by 460
    // window, rect().center() is (359, 229), the offset from its centre to its corner.
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - rect().center());

    // Filled before the signal is connected: the first addItem already changes the current index
    // and would otherwise trigger a folder listing.
    for (const auto& [nombre, ruta] : lugares())
        Unidad->addItem(nombre, ruta);
    connect(Unidad, &QComboBox::currentIndexChanged, this, [this] { Unidad_Change(); });
    connect(Directorio, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* e) { abrirCarpetaDe(e); });
    connect(Fichero, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* e) { Fichero_Click(e); });
    // The file is set again before accepting, so this handler does not depend on the single-click
    // signal having come first.
    connect(Fichero, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* e) {
        Fichero_Click(e);
        aceptar();
    });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { aceptar(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    // The lists and the boxes take Enter themselves: it would otherwise go on
    // to the default button and cancel what was being chosen.
    for (QWidget* control : {static_cast<QWidget*>(Directorio), static_cast<QWidget*>(Fichero),
                             static_cast<QWidget*>(txtRuta), static_cast<QWidget*>(txtServidor)})
        control->installEventFilter(this);

    // Form_Load: the program folder's place, opened on its Datos folder.
    FicheroElegido.clear();
    // This already shows the program folder through Unidad_Change; the call below then replaces it
    // with Datos when that folder exists.
    Unidad->setCurrentIndex(1);
    const QString datos = unirRuta(carpetaPrograma(), QStringLiteral("Datos"));
    Directorio_Change(QFileInfo(datos).isDir() ? datos : carpetaPrograma());
    // Left empty on purpose of the start state: aceptar then falls back to carpetaMostrada_, which
    // is the folder on screen.
    CarpetaElegida.clear();
}

void VntExplorar::Unidad_Change() {
    Directorio_Change(Unidad->currentData().toString());
}

void VntExplorar::mostrarCarpeta(const QString& carpeta) {
    Directorio_Change(carpeta);
}

// Keeps the label, both lists and the two folder members in step. Code that changes folder should
// call this instead of setting carpetaMostrada_, or the entries would be resolved against a folder
// they do not belong to.
void VntExplorar::Directorio_Change(const QString& carpeta) {
    carpetaMostrada_ = carpeta;
    CarpetaElegida = carpeta;
    lblCarpeta->setText(carpeta);
    Directorio->clear();
    QDir dir(carpeta);
    // The root has no parent, so it gets no entry for going up.
    if (carpeta != QStringLiteral("/"))
        Directorio->addItem(kSubir);
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        Directorio->addItem(sub);
    Fichero->clear();
    // QDir matches name filters without regard to case unless told otherwise, so CAJA.MDB is
    // listed too.
    const auto ficheros =
        dir.entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& f : ficheros)
        Fichero->addItem(f);
}

void VntExplorar::abrirCarpetaDe(QListWidgetItem* elemento) {
    // The text is copied out first because Directorio_Change clears the list, which deletes the
    // element.
    const QString nombre = elemento->text();
    // With /srv/tpv/Datos on show, ".." leads to /srv/tpv, since absolutePath drops the last part
    // of the path.
    const QString destino = nombre == kSubir ? QFileInfo(carpetaMostrada_).absolutePath()
                                             : unirRuta(carpetaMostrada_, nombre);
    Directorio_Change(QDir::cleanPath(destino));
}

bool VntExplorar::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    // Key_Return is the main key and Key_Enter the one on the numeric keypad; both count.
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
        return QDialog::eventFilter(objeto, evento);
    if (objeto == Directorio) {
        if (QListWidgetItem* elemento = Directorio->currentItem())
            abrirCarpetaDe(elemento);
    } else if (objeto == Fichero) {
        if (QListWidgetItem* elemento = Fichero->currentItem()) {
            Fichero_Click(elemento);
            aceptar();
        }
    } else if (objeto == txtRuta) {
        txtRuta_Intro();
    } else if (!txtServidor->text().trimmed().isEmpty()) {
        aceptar();
    }
    // Enter is consumed even when nothing was highlighted or typed; passed on, it would reach the
    // default button and cancel the dialog.
    return true;
}

// A typed folder is opened in the lists; anything else is the file chosen
// (whether it is a usable database is for the caller to say).
void VntExplorar::txtRuta_Intro() {
    const QString texto = txtRuta->text().trimmed();
    if (texto.isEmpty())
        return;
    // A relative text starts from the folder on show: "../copia.mdb" typed at /srv/tpv/Datos
    // becomes /srv/tpv/copia.mdb. An absolute path is only tidied.
    const QString ruta = QDir::cleanPath(QDir(carpetaMostrada_).absoluteFilePath(texto));
    if (QFileInfo(ruta).isDir()) {
        Directorio_Change(ruta);
        // Text left here would win over a file later picked in the list, because aceptar looks at
        // this box first.
        txtRuta->clear();
        return;
    }
    aceptar();
}

void VntExplorar::seleccionarFichero(const QString& nombre) {
    // Searches only the files of the folder on show, so mostrarCarpeta has to come first. A name
    // that is not listed changes nothing.
    const auto encontrados = Fichero->findItems(nombre, Qt::MatchExactly);
    if (!encontrados.isEmpty()) {
        Fichero->setCurrentItem(encontrados.first());
        Fichero_Click(encontrados.first());
    }
}

void VntExplorar::Fichero_Click(QListWidgetItem* elemento) {
    FicheroElegido = elemento->text();
}

void VntExplorar::aceptar() {
    if (CarpetaElegida.isEmpty())
        CarpetaElegida = carpetaMostrada_;
    // Order of priority: a server URL is stored as typed apart from outer spaces, then a typed
    // path resolved against the folder on show, then folder and file from the lists, such as
    // /srv/tpv/Datos plus bar.mdb.
    const QString servidor = txtServidor->text().trimmed();
    const QString tecleada = txtRuta->text().trimmed();
    if (!servidor.isEmpty())
        globales_.RutaSeleccionada = servidor;
    else if (!tecleada.isEmpty())
        globales_.RutaSeleccionada =
            QDir::cleanPath(QDir(carpetaMostrada_).absoluteFilePath(tecleada));
    else
        globales_.RutaSeleccionada = CarpetaElegida + u'/' + FicheroElegido;
    hide();
    done(QDialog::Accepted);
}

void VntExplorar::cmdCancelar_Click() {
    globales_.RutaSeleccionada.clear();
    // Calls done rather than reject, because reject is overridden to come back here and the two
    // would call each other endlessly.
    done(QDialog::Rejected);
}

// Esc and the title bar arrive through reject, so routing it here clears RutaSeleccionada for them
// as well.
void VntExplorar::reject() {
    cmdCancelar_Click();
}

} // namespace platora
