#include "ventanas/config/cnfprograma.h"

#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/avisos.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/rutinas.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/config/claveadmin.h"
#include "nucleo/printing/impresoras.h"
#include "nucleo/store/registrosfacturacion.h"
#include "ventanas/touch/cajadactil.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace platora {

namespace {

const QString kMensajeClaves = QStringLiteral("Las consaseñas no coinciden. Repítalas");

// What the common dialog raises when it is cancelled.
constexpr int kErrorCancelar = 32755;
const QString kTextoCancelar = QStringLiteral("Se ha seleccionado Cancelar.");

struct Ajuste {
    const ClaveAjuste& clave;
    const char* control;
};

// Every key with its control, in the order "&Cerrar" saves them; the
// administrator password goes between Camarero and VistaGrafica.
const Ajuste kAjustes[] = {
    {claves::FuenteTitulo, "txtFields(0)"},
    {claves::TamTitulo, "txtFields(1)"},
    {claves::FuenteSubTitulo, "txtFields(2)"},
    {claves::TamSubTitulo, "txtFields(3)"},
    {claves::FuenteNormal, "txtFields(4)"},
    {claves::TamNormal, "txtFields(5)"},
    {claves::ImpresoraCocina, "txtFields(6)"},
    {claves::ImprimeCocina, "chkCocina"},
    {claves::NumCopiasCocina, "txtNCopiasCocina"},
    {claves::ImpresoraFactura, "txtFields(7)"},
    {claves::NumCopiasFactura, "txtNCopiasFacturas"},
    {claves::ImpresoraA4, "txtFields(8)"},
    {claves::ImpresoraTiket, "txtFields(9)"},
    {claves::NumCopiasTiket, "txtNCopiasTikets"},
    {claves::ImpresoraGenerica, "chkGenerica"},
    {claves::PapelCocina, "cboPapelCocina"},
    {claves::PapelFactura, "cboPapelFactura"},
    {claves::PapelInforme, "cboPapelInforme"},
    {claves::CortePapel, "chkCortePapel"},
    {claves::ComienzoEncabezado, "txtEncabezado"},
    {claves::ImprimeEncabezado, "chkEncabezado"},
    {claves::ComienzoDatosTiket, "txtDatos"},
    {claves::ComienzoDetalleTiket, "txtDetalle"},
    {claves::IncluidoImpuesto, "chkFacturarImpuestos"},
    {claves::TipoImpuesto, "txtImpuesto"},
    {claves::ImprimirAlCobrar, "chkImprimirAlCobrar"},
    {claves::NumeroCaja, "txtNumeroCaja"},
    {claves::NombreDivisa, "txtNombreDivisa"},
    {claves::Camarero, "txtCamarero"},
    {claves::AdminPass, nullptr},
    {claves::VistaGrafica, "chkGraficos"},
    {claves::VerifactuModo, "chkVerifactu"},
    {claves::VerifactuSerie, "txtSerie"},
    {claves::VerifactuImpuesto, "cboImpuesto"},
    {claves::VerifactuURLCotejo, "txtURLCotejo"},
};

QLabel* etiqueta(const QString& texto, QWidget* padre) {
    return new QLabel(texto, padre);
}

// A font the machine has, for the print styles.
QString fuenteDeLaMaquina() {
    QString sistema = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    const QStringList familias = QFontDatabase::families();
    if (familias.contains(sistema) || familias.isEmpty())
        return sistema;
    return familias.first();
}

// What a key never stored starts as, so that a till whose owner only closes
// this window prints a readable invoice and kitchen order on the default
// printer. Nothing here is offered for a key already stored.
std::optional<QString> valorInicial(const ClaveAjuste& clave) {
    const auto es = [&clave](const ClaveAjuste& otra) { return &clave == &otra; };
    if (es(claves::FuenteTitulo) || es(claves::FuenteSubTitulo) || es(claves::FuenteNormal))
        return fuenteDeLaMaquina();
    if (es(claves::ImpresoraCocina) || es(claves::ImpresoraFactura) || es(claves::ImpresoraA4) ||
        es(claves::ImpresoraTiket)) {
        const QString predeterminada = sistemaImpresion().predeterminada();
        return predeterminada.isEmpty() ? QString::fromLatin1(kImpresoraPdf) : predeterminada;
    }
    const std::pair<const ClaveAjuste*, const char*> kValores[] = {
        {&claves::TamTitulo, "14"},          {&claves::TamSubTitulo, "12"},
        {&claves::TamNormal, "10"},          {&claves::ImprimeCocina, "1"},
        {&claves::NumCopiasCocina, "1"},     {&claves::NumCopiasFactura, "1"},
        {&claves::NumCopiasTiket, "1"},      {&claves::ImpresoraGenerica, "0"},
        {&claves::ComienzoEncabezado, "2"},  {&claves::ImprimeEncabezado, "1"},
        {&claves::ComienzoDatosTiket, "30"}, {&claves::ComienzoDetalleTiket, "60"},
        {&claves::IncluidoImpuesto, "0"},    {&claves::TipoImpuesto, "10"},
        {&claves::ImprimirAlCobrar, "0"},    {&claves::NumeroCaja, "1"},
        {&claves::NombreDivisa, "euros"},    {&claves::Camarero, "1"},
        {&claves::CortePapel, "1"},
    };
    for (const auto& [otra, valor] : kValores) {
        if (es(*otra))
            return QString::fromUtf8(valor);
    }
    return std::nullopt;
}

// The boxes that hold numbers, named as the message names them.
struct CampoNumero {
    const char* control;
    const char* nombre;
};
const CampoNumero kNumeros[] = {
    {"txtFields(1)", "TamTitulo"},
    {"txtFields(3)", "TamSubTitulo"},
    {"txtFields(5)", "TamNomal"},
    {"txtNCopiasCocina", "Copias de Cocina"},
    {"txtNCopiasFacturas", "Copias de Facturas"},
    {"txtNCopiasTikets", "Copias de Tikets"},
    {"txtImpuesto", "Tasa de Impuesto"},
    {"txtEncabezado", "Posición Comienzo Encabezado"},
    {"txtDatos", "Posición Comienzo Datos Tiket"},
    {"txtDetalle", "Posición Comienzo Detalle Tiket"},
    {"txtNumeroCaja", "Número de Caja"},
    {"txtCamarero", "Camarero por Defecto en Ventas"},
};

} // namespace

CnfPrograma::CnfPrograma(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("cnfPrograma"));
    setWindowTitle(QStringLiteral("Configurar Programa"));

    tabConfiguracion_ = new QTabWidget(this);
    tabConfiguracion_->setObjectName(QStringLiteral("tabConfiguracion"));
    tabConfiguracion_->addTab(crearTiposDeLetras(), QStringLiteral("Tipos de Letras"));
    tabConfiguracion_->addTab(crearImpresoras(), QStringLiteral("Seleccion Impresoras"));
    tabConfiguracion_->addTab(crearImpuestos(), QStringLiteral("Impuestos y Configuraciones"));
    tabConfiguracion_->addTab(crearOpcionesLocales(), QStringLiteral("Opciones Locales"));
    tabConfiguracion_->addTab(crearVerifactu(), QStringLiteral("Verifactu"));
    // Wide enough for the four tab captions side by side.
    tabConfiguracion_->setMinimumWidth(tabConfiguracion_->tabBar()->sizeHint().width() + 24);

    auto* pie = new QHBoxLayout;
    pie->addWidget(etiqueta(QStringLiteral("Nombre Divisa:"), this));
    pie->addWidget(crearCaja(QStringLiteral("txtNombreDivisa")));
    pie->addStretch();
    cmdCerrar_ = crearBoton(QStringLiteral("cmdCerrar"), QStringLiteral("&Cerrar"));
    connect(cmdCerrar_, &QPushButton::clicked, this, &CnfPrograma::cerrar);
    pie->addWidget(cmdCerrar_);

    auto* columna = new QVBoxLayout(this);
    columna->addWidget(tabConfiguracion_);
    columna->addLayout(pie);
    columna->setSizeConstraint(QLayout::SetFixedSize);

    for (const char* nombre : {"txtEncabezado", "txtDatos", "txtDetalle", "txtImpuesto",
                               "txtNCopiasCocina", "txtNCopiasFacturas", "txtNCopiasTikets"})
        registrarCajaDactil(findChild<QLineEdit*>(QString::fromLatin1(nombre)), Teclado::Numerico,
                            QStringLiteral("¿Cantidad?"));
    registrarCajaDactil(findChild<QLineEdit*>(QStringLiteral("txtCamarero")), Teclado::Numerico,
                        QStringLiteral("¿Número de Camarero?"));
    registrarCajaDactil(findChild<QLineEdit*>(QStringLiteral("txtNumeroCaja")), Teclado::Numerico,
                        QStringLiteral("¿Número de Caja?"));
    // A keyboard closed without an answer leaves a password box as it was.
    for (QLineEdit* clave : {txtAdminPass1_, txtAdminPass2_})
        registrarCajaDactil(clave, Teclado::Alfanumerico, QStringLiteral("¿Contgraseña?"),
                            std::nullopt, Eco::Oculto);
    txtAdminPass2_->installEventFilter(this);

    elegirFuente = [this](const QFont& inicial) -> std::optional<QFont> {
        QFontDialog dialogo(inicial, this);
        dialogo.setObjectName(QStringLiteral("dlgFuente"));
        if (dialogos().ejecutar(dialogo) != QDialog::Accepted)
            return std::nullopt;
        return dialogo.selectedFont();
    };
    elegirImpresora = [this](const QString& actual) -> std::optional<QString> {
        const QStringList nombres = nombresImpresoras();
        QInputDialog dialogo(this);
        dialogo.setObjectName(QStringLiteral("dlgImpresora"));
        dialogo.setWindowTitle(QStringLiteral("Imprimir"));
        dialogo.setLabelText(QStringLiteral("Impresora:"));
        dialogo.setComboBoxItems(nombres);
        dialogo.setComboBoxEditable(false);
        if (nombres.contains(actual))
            dialogo.setTextValue(actual);
        if (dialogos().ejecutar(dialogo) != QDialog::Accepted)
            return std::nullopt;
        return dialogo.textValue();
    };

    cargar();
}

QLineEdit* CnfPrograma::crearCaja(const QString& nombre, int largo) {
    auto* caja = new QLineEdit(this);
    caja->setObjectName(nombre);
    if (largo > 0)
        caja->setMaxLength(largo);
    return caja;
}

QCheckBox* CnfPrograma::crearCasilla(const QString& nombre, const QString& rotulo) {
    auto* casilla = new QCheckBox(rotulo, this);
    casilla->setObjectName(nombre);
    return casilla;
}

QPushButton* CnfPrograma::crearBoton(const QString& nombre, const QString& rotulo) {
    auto* boton = new QPushButton(rotulo, this);
    boton->setObjectName(nombre);
    boton->setAutoDefault(false);
    return boton;
}

QWidget* CnfPrograma::crearTiposDeLetras() {
    auto* pagina = new QWidget(this);
    auto* rejilla = new QGridLayout(pagina);
    struct Fila {
        const char* nombre;
        const char* tamano;
        const char* boton;
        const char* rotuloBoton;
        const char* rutina;
    };
    static const Fila kFilas[] = {
        {"FuenteTitulo:", "TamTitulo:", "cmdTitulo", "&Título", "55"},
        {"FuenteSubTitulo:", "TamSubTitulo:", "cmdSubTitulo", "&Sub Título", "56"},
        {"FuenteNormal:", "TamNomal:", "cmdNomal", "&Normal", "57"},
    };
    for (int i = 0; i < 3; ++i) {
        const int caja = i * 2;
        txtFields_[caja] = crearCaja(QStringLiteral("txtFields(%1)").arg(caja), 50);
        txtFields_[caja + 1] = crearCaja(QStringLiteral("txtFields(%1)").arg(caja + 1));
        QPushButton* boton = crearBoton(QString::fromLatin1(kFilas[i].boton),
                                        QString::fromUtf8(kFilas[i].rotuloBoton));
        const QString rutina = QString::fromLatin1(kFilas[i].rutina);
        connect(boton, &QPushButton::clicked, this, [this, caja, rutina] { fuente(caja, rutina); });
        rejilla->addWidget(etiqueta(QString::fromLatin1(kFilas[i].nombre), pagina), caja, 0);
        rejilla->addWidget(txtFields_[caja], caja, 1);
        rejilla->addWidget(boton, caja, 2);
        rejilla->addWidget(etiqueta(QString::fromLatin1(kFilas[i].tamano), pagina), caja + 1, 0);
        rejilla->addWidget(txtFields_[caja + 1], caja + 1, 1);
    }
    rejilla->setRowStretch(6, 1);
    return pagina;
}

QWidget* CnfPrograma::crearImpresoras() {
    auto* pagina = new QWidget(this);
    auto* rejilla = new QGridLayout(pagina);
    auto* copias = new QGroupBox(QStringLiteral(" Copias"), pagina);
    copias->setObjectName(QStringLiteral("frmCopias"));
    auto* columnaCopias = new QVBoxLayout(copias);
    struct Fila {
        const char* boton;
        const char* rotulo;
        int caja;
        const char* copias;
        const char* rutina;
    };
    static const Fila kFilas[] = {
        {"cmdCocina", "C&ocina", 6, "txtNCopiasCocina", "25"},
        {"cmdFactura", "&Facturas", 7, "txtNCopiasFacturas", "26"},
        {"cmdTiket", "&Tikets", 9, "txtNCopiasTikets", "27"},
        {"cmdA4", "Tamaño &A4", 8, nullptr, "21"},
    };
    for (int fila = 0; fila < 4; ++fila) {
        const Fila& f = kFilas[fila];
        const int caja = f.caja;
        txtFields_[caja] = crearCaja(QStringLiteral("txtFields(%1)").arg(caja), 50);
        txtFields_[caja]->setMinimumWidth(240);
        QPushButton* boton = crearBoton(QString::fromLatin1(f.boton), QString::fromUtf8(f.rotulo));
        const QString rutina = QString::fromLatin1(f.rutina);
        connect(boton, &QPushButton::clicked, this,
                [this, caja, rutina] { impresora(caja, rutina); });
        rejilla->addWidget(boton, fila, 0);
        rejilla->addWidget(txtFields_[caja], fila, 1);
        if (f.copias)
            columnaCopias->addWidget(crearCaja(QString::fromLatin1(f.copias)));
    }
    rejilla->addWidget(copias, 0, 2, 3, 1);
    rejilla->addWidget(crearCasilla(QStringLiteral("chkCocina"), QStringLiteral("Imprimir Cocina")),
                       4, 0, 1, 3);
    chkGenerica_ =
        crearCasilla(QStringLiteral("chkGenerica"), QStringLiteral("Impresoras Genéricas"));
    rejilla->addWidget(chkGenerica_, 5, 0, 1, 3);

    // The paper each printer is loaded with: sheets, or a receipt roll.
    auto* papel = new QGroupBox(QStringLiteral(" Papel"), pagina);
    papel->setObjectName(QStringLiteral("frmPapel"));
    auto* rejillaPapel = new QGridLayout(papel);
    const std::pair<const char*, const char*> kPapeles[] = {
        {"&Papel de cocina:", "cboPapelCocina"},
        {"Pap&el de facturas y tiques:", "cboPapelFactura"},
        {"Papel de &informes (cierre):", "cboPapelInforme"},
    };
    int filaPapel = 0;
    for (const auto& [rotulo, nombre] : kPapeles) {
        auto* lista = new QComboBox(papel);
        lista->setObjectName(QString::fromLatin1(nombre));
        lista->addItem(QStringLiteral("A4"), QStringLiteral("A4"));
        lista->addItem(QStringLiteral("Tique 80 mm"), QStringLiteral("80"));
        lista->addItem(QStringLiteral("Tique 58 mm"), QStringLiteral("58"));
        QLabel* nombreLista = etiqueta(QString::fromUtf8(rotulo), papel);
        nombreLista->setBuddy(lista);
        rejillaPapel->addWidget(nombreLista, filaPapel, 0);
        rejillaPapel->addWidget(lista, filaPapel++, 1);
    }
    rejillaPapel->addWidget(crearCasilla(QStringLiteral("chkCortePapel"),
                                         QStringLiteral("Cortar el pape&l tras cada tique")),
                            filaPapel, 0, 1, 2);
    rejilla->addWidget(papel, 6, 0, 1, 3);
    rejilla->setRowStretch(7, 1);
    return pagina;
}

QWidget* CnfPrograma::crearImpuestos() {
    auto* pagina = new QWidget(this);
    auto* columna = new QVBoxLayout(pagina);

    auto* impuestos = new QGroupBox(QStringLiteral("Impuestos"), pagina);
    auto* rejillaImpuestos = new QGridLayout(impuestos);
    rejillaImpuestos->addWidget(etiqueta(QStringLiteral("Tasa de Impuesto"), impuestos), 0, 0);
    rejillaImpuestos->addWidget(crearCaja(QStringLiteral("txtImpuesto"), 2), 0, 1);
    rejillaImpuestos->addWidget(
        crearCasilla(QStringLiteral("chkFacturarImpuestos"),
                     QStringLiteral("Impuestos en Factura. No incluidos en PVP de Platos.")),
        1, 0, 1, 2);
    columna->addWidget(impuestos);

    auto* impresion = new QGroupBox(QStringLiteral("Configuracion Impresión"), pagina);
    auto* rejillaImpresion = new QGridLayout(impresion);
    const std::pair<const char*, const char*> kPosiciones[] = {
        {"Posición Comienzo Encabezado", "txtEncabezado"},
        {"Posición Comienzo Datos Tiket", "txtDatos"},
        {"Posición Comienzo Detalle Tiket", "txtDetalle"},
    };
    int fila = 0;
    for (const auto& [rotulo, nombre] : kPosiciones) {
        rejillaImpresion->addWidget(etiqueta(QString::fromUtf8(rotulo), impresion), fila, 0);
        rejillaImpresion->addWidget(crearCaja(QString::fromLatin1(nombre), 2), fila, 1);
        ++fila;
    }
    rejillaImpresion->addWidget(
        crearCasilla(QStringLiteral("chkEncabezado"), QStringLiteral("Imprimir Encabezado")),
        fila++, 0, 1, 2);
    rejillaImpresion->addWidget(crearCasilla(QStringLiteral("chkImprimirAlCobrar"),
                                             QStringLiteral("Imprimir Factura al Cobrar")),
                                fila, 0, 1, 2);
    columna->addWidget(impresion);
    columna->addStretch();
    return pagina;
}

QWidget* CnfPrograma::crearOpcionesLocales() {
    auto* pagina = new QWidget(this);
    auto* columna = new QVBoxLayout(pagina);

    auto* puesto = new QGroupBox(QStringLiteral("Puesto de Trabajo"), pagina);
    auto* rejillaPuesto = new QGridLayout(puesto);
    rejillaPuesto->addWidget(etiqueta(QStringLiteral("Número de Caja:"), puesto), 0, 0);
    rejillaPuesto->addWidget(crearCaja(QStringLiteral("txtNumeroCaja"), 2), 0, 1);
    rejillaPuesto->addWidget(etiqueta(QStringLiteral("Camarero por Defecto en Ventas:"), puesto), 1,
                             0);
    rejillaPuesto->addWidget(crearCaja(QStringLiteral("txtCamarero"), 2), 1, 1);
    rejillaPuesto->addWidget(
        crearCasilla(QStringLiteral("chkGraficos"),
                     QStringLiteral("Utilizar la vista gráfica de las mesas por defecto.")),
        2, 0, 1, 2);
    columna->addWidget(puesto);

    auto* rejillaClave = new QGridLayout;
    txtAdminPass1_ = crearCaja(QStringLiteral("txtAdminPass1"), 10);
    txtAdminPass2_ = crearCaja(QStringLiteral("txtAdminPass2"), 10);
    for (QLineEdit* clave : {txtAdminPass1_, txtAdminPass2_}) {
        clave->setEchoMode(QLineEdit::Password);
        // The style's own mask is a dot; these boxes show "*".
        clave->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    }
    rejillaClave->addWidget(
        etiqueta(QStringLiteral("Contraseña Administrador (para hacer el cierre de caja):"),
                 pagina),
        0, 0);
    rejillaClave->addWidget(txtAdminPass1_, 0, 1);
    rejillaClave->addWidget(etiqueta(QStringLiteral("Repetir Contraseña:"), pagina), 1, 0);
    rejillaClave->addWidget(txtAdminPass2_, 1, 1);
    columna->addLayout(rejillaClave);
    columna->addStretch();
    return pagina;
}

QWidget* CnfPrograma::crearVerifactu() {
    auto* pagina = new QWidget(this);
    auto* columna = new QVBoxLayout(pagina);
    columna->addWidget(crearCasilla(
        QStringLiteral("chkVerifactu"),
        QStringLiteral("&Emitir facturas simplificadas con registro y código QR tributario")));
    cboImpuesto_ = new QComboBox(pagina);
    cboImpuesto_->setObjectName(QStringLiteral("cboImpuesto"));
    cboImpuesto_->addItems({QStringLiteral("IVA"), QStringLiteral("IGIC")});
    const std::pair<const char*, QWidget*> filas[] = {
        {"Se&rie de las facturas:", crearCaja(QStringLiteral("txtSerie"), 20)},
        {"Im&puesto:", cboImpuesto_},
        {"Dirección de cotejo del &QR:", crearCaja(QStringLiteral("txtURLCotejo"))},
    };
    auto* rejilla = new QGridLayout;
    int fila = 0;
    for (const auto& [rotulo, control] : filas) {
        QLabel* nombre = etiqueta(QString::fromUtf8(rotulo), pagina);
        nombre->setBuddy(control);
        rejilla->addWidget(nombre, fila, 0);
        rejilla->addWidget(control, fila++, 1);
    }
    columna->addLayout(rejilla);
    columna->addStretch();
    return pagina;
}

bool CnfPrograma::verifactuValido() {
    const auto rechazar = [this](const QString& texto, QWidget* control) {
        dialogos().mensaje(texto, Icono::Critico, Botones::Aceptar, kTituloAplicacion);
        tabConfiguracion_->setCurrentWidget(control->parentWidget());
        control->setFocus(Qt::OtherFocusReason);
        return false;
    };
    auto* casilla = findChild<QCheckBox*>(QStringLiteral("chkVerifactu"));
    auto* serie = findChild<QLineEdit*>(QStringLiteral("txtSerie"));
    auto* url = findChild<QLineEdit*>(QStringLiteral("txtURLCotejo"));
    if (!casilla->isChecked())
        return true;
    const QString nif = registros::errorNif(ajustes::leer(claves::CIF));
    if (!nif.isEmpty())
        return rechazar(nif, casilla);
    if (serie->text().trimmed().isEmpty())
        return rechazar(QStringLiteral("Falta la serie de las facturas."), serie);
    const QUrl direccion(url->text().trimmed(), QUrl::StrictMode);
    if (!direccion.isValid() || direccion.scheme() != QLatin1String("https") ||
        direccion.host().isEmpty() || direccion.hasQuery())
        return rechazar(QStringLiteral("La dirección de cotejo del QR no es válida."), url);
    return true;
}

QLineEdit* CnfPrograma::txtFields(int indice) const {
    if (indice < 0 || indice > 9)
        return nullptr;
    return txtFields_[indice];
}

void CnfPrograma::cargar() {
    // Each control on its own: a key that cannot be read leaves only its
    // control as it was.
    for (const Ajuste& ajuste : kAjustes) {
        if (!ajuste.control)
            continue;
        const ClaveAjuste& clave = ajuste.clave;
        QWidget* control = findChild<QWidget*>(QString::fromLatin1(ajuste.control));
        const std::optional<QString> inicial =
            ajustes::existe(clave) ? std::nullopt : valorInicial(clave);
        if (auto* caja = qobject_cast<QLineEdit*>(control)) {
            caja->setText(inicial ? *inicial : ajustes::leer(clave));
        } else if (auto* lista = qobject_cast<QComboBox*>(control)) {
            // A list whose items carry the stored value finds it by that value.
            const QString valor = ajustes::leer(clave).trimmed();
            const int fila = lista->itemData(0).isValid()
                                 ? lista->findData(valor)
                                 : lista->findText(valor, Qt::MatchFixedString);
            lista->setCurrentIndex(std::max(fila, 0));
        } else if (auto* casilla = qobject_cast<QCheckBox*>(control)) {
            if (inicial) {
                casilla->setChecked(*inicial == QStringLiteral("1"));
                continue;
            }
            try {
                // VistaGrafica is also written as true/false by the main
                // window's check box; both forms must tick this one.
                const bool marcada = &clave == &claves::VistaGrafica
                                         ? ajustes::leerBooleano(clave)
                                         : ajustes::leerNumero(clave) == 1;
                casilla->setChecked(marcada);
            } catch (const ErrorPlatora&) {
            }
        }
    }
}

void CnfPrograma::fuente(int caja, const QString& rutina) {
    try {
        QLineEdit* nombre = txtFields_[caja];
        QLineEdit* tamano = txtFields_[caja + 1];
        QFont inicial(nombre->text());
        const double puntos = leerNumero(tamano->text());
        if (puntos > 0)
            inicial.setPointSizeF(puntos);
        inicial.setBold(false);
        inicial.setItalic(false);
        inicial.setStrikeOut(false);
        inicial.setUnderline(false);
        const auto elegida = elegirFuente(inicial);
        if (!elegida) {
            if (cancelarEsError_)
                throw ErrorPlatora(kErrorCancelar, kTextoCancelar);
            return;
        }
        nombre->setText(elegida->family());
        tamano->setText(textoSimple(static_cast<float>(elegida->pointSizeF())));
    } catch (const ErrorPlatora& error) {
        AvisoError(error, rutina);
    }
}

void CnfPrograma::impresora(int caja, const QString& rutina) {
    try {
        cancelarEsError_ = true;
        const auto elegida = elegirImpresora(txtFields_[caja]->text());
        if (!elegida)
            throw ErrorPlatora(kErrorCancelar, kTextoCancelar);
        txtFields_[caja]->setText(*elegida);
        // With generic printers kitchen, invoices and tickets share one printer.
        static const int kGenericas[] = {6, 7, 9};
        if (caja != 8 && chkGenerica_->isChecked()) {
            for (int otra : kGenericas)
                txtFields_[otra]->setText(*elegida);
        }
    } catch (const ErrorPlatora& error) {
        AvisoError(error, rutina);
    }
}

bool CnfPrograma::clavesCoinciden() {
    if (txtAdminPass1_->text() == txtAdminPass2_->text())
        return true;
    dialogos().mensaje(kMensajeClaves, Icono::Critico);
    txtAdminPass1_->clear();
    txtAdminPass2_->clear();
    txtAdminPass1_->setFocus(Qt::OtherFocusReason);
    return false;
}

bool CnfPrograma::claveActualConfirmada() {
    if (txtAdminPass1_->text().isEmpty() || ajustes::leer(claves::AdminPass).isEmpty())
        return true;
    return pedirClaveAdministrador(
        ModoDactil(), QStringLiteral("¿Contraseña actual?"),
        QStringLiteral("Escriba la contraseña actual del administrador:"));
}

bool CnfPrograma::numerosValidos() {
    // Without a printed header its start is never read: it may stay empty.
    const bool conEncabezado = findChild<QCheckBox*>(QStringLiteral("chkEncabezado"))->isChecked();
    for (const CampoNumero& campo : kNumeros) {
        QLineEdit* caja = findChild<QLineEdit*>(QString::fromLatin1(campo.control));
        if (leerTecleado(caja->text()) || (!conEncabezado && caja->text().trimmed().isEmpty() &&
                                           caja->objectName() == QStringLiteral("txtEncabezado")))
            continue;
        dialogos().mensaje(QStringLiteral("El campo \"%1\" debe ser un número.")
                               .arg(QString::fromUtf8(campo.nombre)),
                           Icono::Critico, Botones::Aceptar, kTituloAplicacion);
        for (int pestana = 0; pestana < tabConfiguracion_->count(); ++pestana) {
            if (tabConfiguracion_->widget(pestana)->isAncestorOf(caja))
                tabConfiguracion_->setCurrentIndex(pestana);
        }
        caja->setFocus(Qt::OtherFocusReason);
        caja->selectAll();
        return false;
    }
    return true;
}

void CnfPrograma::cerrar() {
    if (!clavesCoinciden()) {
        // Pressed from another tab, the focus would sit in a box out of sight.
        tabConfiguracion_->setCurrentWidget(txtAdminPass1_->parentWidget());
        return;
    }
    // Sizes, copies, positions and rates that are not numbers would make
    // every document fail later: refused here, nothing saved.
    if (!numerosValidos())
        return;
    if (!verifactuValido())
        return;
    if (!claveActualConfirmada()) {
        tabConfiguracion_->setCurrentWidget(txtAdminPass1_->parentWidget());
        return;
    }
    try {
        for (const Ajuste& ajuste : kAjustes) {
            const ClaveAjuste& clave = ajuste.clave;
            if (!ajuste.control) {
                guardarClaveAdministrador(txtAdminPass1_->text());
                continue;
            }
            QWidget* control = findChild<QWidget*>(QString::fromLatin1(ajuste.control));
            if (auto* caja = qobject_cast<QLineEdit*>(control))
                ajustes::guardar(clave, caja->text());
            else if (auto* lista = qobject_cast<QComboBox*>(control))
                ajustes::guardar(clave, lista->currentData().isValid()
                                            ? lista->currentData().toString()
                                            : lista->currentText());
            else if (auto* casilla = qobject_cast<QCheckBox*>(control))
                ajustes::guardar(clave,
                                 casilla->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        }
    } catch (const ErrorPlatora& error) {
        AvisoError(error, rutina::GuardarConfiguracion);
        return;
    }
    accept();
}

void CnfPrograma::done(int resultado) {
    QDialog::done(resultado);
    emit descargada();
}

bool CnfPrograma::eventFilter(QObject* objeto, QEvent* evento) {
    // Leaving the second password box for another control of this window;
    // in touch mode an empty box is still waiting for its keyboard.
    if (objeto == txtAdminPass2_ && evento->type() == QEvent::FocusOut) {
        const auto razon = static_cast<QFocusEvent*>(evento)->reason();
        QWidget* nuevo = QApplication::focusWidget();
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason && nuevo &&
            isAncestorOf(nuevo) && !(txtAdminPass2_->text().isEmpty() && ModoDactil()))
            clavesCoinciden();
    }
    return QDialog::eventFilter(objeto, evento);
}

void CnfPrograma::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        cmdCerrar_->click();
        return;
    }
    QDialog::keyPressEvent(evento);
}

} // namespace platora
