/*
 * Shows the totals of the day, prints them and closes the sales. Calcular reads one cierre::Cierre
 * from the database, mostrar puts it into the grids and labels, and cierre_ keeps it; printing,
 * the cash difference and the close take the day's figures from that reading rather than from the
 * screen. While cierre_ is empty the print and close buttons are disabled and their handlers
 * return at once. cmdCerrarVentas_Click runs in a fixed order: confirmation, administrator
 * password, copies and money left, printing, the write to the database, and last the cleaning of
 * the charge log.
 */
#include "ventanas/cash/frmcierredia.h"

#include "nucleo/cash/almacencaja.h"
#include "nucleo/cash/informecierre.h"
#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/avisos.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/fechas.h"
#include "nucleo/comun/globales.h"
#include "nucleo/comun/importes.h"
#include "nucleo/comun/punteroocupado.h"
#include "nucleo/comun/rutinas.h"
#include "nucleo/comun/textonumero.h"
#include "nucleo/config/claveadmin.h"
#include "nucleo/printing/documento.h"
#include "nucleo/printing/opciones.h"
#include "nucleo/store/basedatos.h"
#include "nucleo/store/origenregistros.h"
#include "nucleo/store/registrocobros.h"
#include "nucleo/store/registrosfacturacion.h"
#include "ventanas/ui/controles.h"
#include "ventanas/ui/frmdatagrid.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace platora {

namespace {

const QString kPreguntaCerrar =
    QStringLiteral("Si cierra no podrá repetir la impresión del cierre, ¿Desea continuar?");

// A prompt the operator abandoned ends the close as an error of it.
QString respuesta(const std::optional<QString>& texto) {
    if (!texto)
        throw ErrorPlatora(err::Cancelado);
    return *texto;
}

// Row 0 holds the headers, so the record at orden[i] lands in row i + 1: with three records and
// orden {2, 0, 1} the grid gets four rows and record 2 comes first. orden must have one valid
// index per record; a shorter one would leave unfilled rows at the end.
void llenar(Rejilla* rejilla, const cierre::Tabla& tabla, const std::vector<size_t>& orden) {
    rejilla->clear();
    rejilla->ponerColumnas(static_cast<int>(tabla.columnas.size()));
    rejilla->ponerFilas(1);
    rejilla->ponerCabeceras(tabla.columnas);
    rejilla->ponerFilas(static_cast<int>(tabla.filas.size()) + 1);
    for (size_t i = 0; i < orden.size(); ++i)
        for (int c = 0; c < tabla.columnas.size(); ++c)
            rejilla->ponerTexto(static_cast<int>(i) + 1, c, tabla.texto(orden[i], c));
}

// Keeps the table's own order by passing the identity order 0, 1, 2 and so on.
void llenar(Rejilla* rejilla, const cierre::Tabla& tabla) {
    std::vector<size_t> orden(tabla.filas.size());
    for (size_t i = 0; i < orden.size(); ++i)
        orden[i] = i;
    llenar(rejilla, tabla, orden);
}

} // namespace

FrmCierreDia::FrmCierreDia(Globales& globales, QWidget* padre)
    : QDialog(padre), globales_(globales) {
    setObjectName(QStringLiteral("frmCierreDia"));
    setWindowTitle(QStringLiteral("CierreDia"));
    setWindowIcon(QApplication::windowIcon());
    construir();
    // Label2 is filled by construir, so the currency name can only be set after it.
    for (QLabel* divisa : Label2)
        divisa->setText(ajustes::leer(claves::NombreDivisa));
    // setChecked does not emit clicked, so elegirImpresora does not run here and the matching
    // printer is read by hand on the next line.
    opFacturas->setChecked(true);
    impresora_ = ajustes::leer(claves::ImpresoraFactura);
    try {
        // On failure bd_ stays null; Calcular then leaves the buttons disabled, and
        // cmdDetalleCaja_Click skips its list.
        bd_ = std::make_unique<BaseDatos>(globales_.RutaBaseDatos);
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::TotalesCierre);
    }
}

// Defined here, where BaseDatos is a complete type, as the unique_ptr in bd_ needs in order to
// delete it.
FrmCierreDia::~FrmCierreDia() = default;

void FrmCierreDia::construir() {
    grdDataGrid = new Rejilla(QStringLiteral("grdDataGrid"), this);
    grdListaCobros = new Rejilla(QStringLiteral("grdListaCobros"), this);
    grdTotalFormaPago = new Rejilla(QStringLiteral("grdTotalFormaPago"), this);
    // Filled by mostrar like the visible grids, but this one and grdCerrarDetalleCaja stay hidden
    // and are given no place in a layout.
    grdCerrarPedidos = new Rejilla(QStringLiteral("grdCerrarPedidos"), this);
    grdCerrarPedidos->hide();
    grdCerrarDetalleCaja = new Rejilla(QStringLiteral("grdCerrarDetalleCaja"), this);
    grdCerrarDetalleCaja->hide();
    // The grids are only read: Tab leaves them for the next control instead
    // of walking their cells, so the keyboard reaches the tabs and buttons.
    for (Rejilla* r : {grdDataGrid, grdListaCobros, grdTotalFormaPago})
        r->setTabKeyNavigation(false);

    tabTotales = new QTabWidget(this);
    tabTotales->setObjectName(QStringLiteral("tabTotales"));
    // The figures start as children of the dialog; adding them to a page's grid layout makes that
    // page their parent.
    const auto cifra = [this](const QString& nombre) {
        QLabel* l = nuevaEtiqueta(nombre, QString(), this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(120);
        letraGrande({l}, 14);
        return l;
    };
    // Currency labels: 0 and 1 stand beside the tax and the total on the first page, 2 to 5 beside
    // the four rows of the third. The number is fixed by those uses, so one more row with a
    // currency needs the count raised too.
    for (int i = 0; i < 6; ++i)
        Label2 << nuevaEtiqueta(QStringLiteral("Label2(%1)").arg(i), QString(), this);

    auto* totalCierre = new QWidget(tabTotales);
    lblTotalIGIC = cifra(QStringLiteral("lblTotalIGIC"));
    lblTotalCierre = cifra(QStringLiteral("lblTotalCierre"));
    lblComensales = cifra(QStringLiteral("lblComensales"));
    auto* g1 = new QGridLayout(totalCierre);
    // Named as the tickets name the tax; the reading may rename it.
    lblNombreImpuesto = nuevaEtiqueta(QStringLiteral("lblNombreImpuesto"),
                                      QStringLiteral("Total ") + registros::nombreImpuesto() +
                                          QStringLiteral("   ->"),
                                      totalCierre);
    g1->addWidget(lblNombreImpuesto, 0, 0);
    g1->addWidget(lblTotalIGIC, 0, 1);
    g1->addWidget(Label2[0], 0, 2);
    g1->addWidget(new QLabel(QStringLiteral("Total Cierre ->"), totalCierre), 1, 0);
    g1->addWidget(lblTotalCierre, 1, 1);
    g1->addWidget(Label2[1], 1, 2);
    g1->addWidget(new QLabel(QStringLiteral("Comensales ->"), totalCierre), 2, 0);
    g1->addWidget(lblComensales, 2, 1);
    lblBaseImponible = cifra(QStringLiteral("lblBaseImponible"));
    g1->addWidget(new QLabel(QStringLiteral("Base Imponible ->"), totalCierre), 3, 0);
    g1->addWidget(lblBaseImponible, 3, 1);
    g1->setRowStretch(4, 1);
    tabTotales->addTab(totalCierre, QStringLiteral("Total Cierre"));

    tabTotales->addTab(grdTotalFormaPago, QStringLiteral("Total por Forma de Pago"));

    auto* haber = new QWidget(tabTotales);
    lblTotalCaja = cifra(QStringLiteral("lblTotalCaja"));
    lblTotalPagos = cifra(QStringLiteral("lblTotalPagos"));
    lblTotalOtrosCobros = cifra(QStringLiteral("lblTotalOtrosCobros"));
    lblDescuentos = cifra(QStringLiteral("lblDescuentos"));
    cmdDetalleCaja = nuevoBoton(QStringLiteral("cmdDetalleCaja"),
                                QStringLiteral("Detalle Caja Pagos/Cobros"), haber);
    auto* g3 = new QGridLayout(haber);
    const QStringList rotulos = {QStringLiteral("Total Caja ->"), QStringLiteral("Total Pagos ->"),
                                 QStringLiteral("Otros Cobros ->"),
                                 QStringLiteral("Descuentos ->")};
    const QList<QLabel*> cifras = {lblTotalCaja, lblTotalPagos, lblTotalOtrosCobros, lblDescuentos};
    // Row i takes rotulos[i], cifras[i] and Label2[i + 2], so row 0 uses Label2[2] and row 3 uses
    // Label2[5]. The two lists must keep the same order and length.
    for (int i = 0; i < 4; ++i) {
        g3->addWidget(new QLabel(rotulos[i], haber), i, 0);
        g3->addWidget(cifras[i], i, 1);
        g3->addWidget(Label2[i + 2], i, 2);
    }
    lblEfectivo = cifra(QStringLiteral("lblEfectivo"));
    txtContado = new QLineEdit(haber);
    txtContado->setObjectName(QStringLiteral("txtContado"));
    txtContado->setAlignment(Qt::AlignRight);
    lblDiferencia = cifra(QStringLiteral("lblDiferencia"));
    g3->addWidget(new QLabel(QStringLiteral("Efectivo en Caja ->"), haber), 0, 3);
    g3->addWidget(lblEfectivo, 0, 4);
    g3->addWidget(new QLabel(QStringLiteral("Efectivo Contado ->"), haber), 1, 3);
    g3->addWidget(txtContado, 1, 4);
    g3->addWidget(new QLabel(QStringLiteral("Diferencia ->"), haber), 2, 3);
    g3->addWidget(lblDiferencia, 2, 4);
    g3->addWidget(cmdDetalleCaja, 4, 0, 1, 3);
    // Runs on each change of the text, so the difference follows the typing.
    connect(txtContado, &QLineEdit::textChanged, this, [this] { mostrarDiferencia(); });
    tabTotales->addTab(haber, QStringLiteral("Haber en Caja"));

    auto* marco = nuevoMarco(QStringLiteral("frmImpresora"),
                             QStringLiteral("Seleccione Impresora a Utilizar"), this);
    opCocina = new QRadioButton(QStringLiteral("Cocina"), marco);
    opCocina->setObjectName(QStringLiteral("opCocina"));
    opTikets = new QRadioButton(QStringLiteral("Tikets"), marco);
    opTikets->setObjectName(QStringLiteral("opTikets"));
    opFacturas = new QRadioButton(QStringLiteral("Facturas"), marco);
    opFacturas->setObjectName(QStringLiteral("opFacturas"));
    opA4 = new QRadioButton(QStringLiteral("Impresora de A4"), marco);
    opA4->setObjectName(QStringLiteral("opA4"));
    auto* opciones = new QVBoxLayout(marco);
    for (QRadioButton* o : {opCocina, opTikets, opFacturas, opA4})
        opciones->addWidget(o);

    cmdImprimirCierre =
        nuevoBoton(QStringLiteral("cmdImprimirCierre"), QStringLiteral("Imprimir Cierre"), this);
    cmdCerrarVentas =
        nuevoBoton(QStringLiteral("cmdCerrarVentas"), QStringLiteral("Cerrar &Ventas"), this);
    cmdCancelar =
        nuevoBoton(QStringLiteral("cmdCancelar"), QStringLiteral("&Cerrar Ventana"), this);
    // Enter presses the button that has the focus.
    for (QPushButton* b : {cmdDetalleCaja, cmdImprimirCierre, cmdCerrarVentas, cmdCancelar})
        b->setAutoDefault(true);

    auto* lista = new QVBoxLayout;
    lista->addWidget(nuevaEtiqueta({}, QStringLiteral("Listado de Pedidos"), this));
    lista->addWidget(grdListaCobros, 1);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(grdDataGrid, 3);
    arriba->addLayout(lista, 2);
    auto* botones = new QVBoxLayout;
    botones->addWidget(marco);
    botones->addWidget(cmdImprimirCierre);
    botones->addWidget(cmdCerrarVentas);
    botones->addWidget(cmdCancelar);
    botones->addStretch();
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(tabTotales, 1);
    abajo->addLayout(botones);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba, 1);
    todo->addLayout(abajo);
    resize(900, 640);

    // clicked and not toggled: toggled would also fire for the button that loses the mark.
    connect(opCocina, &QRadioButton::clicked, this,
            [this] { elegirImpresora(opCocina, claves::ImpresoraCocina); });
    connect(opTikets, &QRadioButton::clicked, this,
            [this] { elegirImpresora(opTikets, claves::ImpresoraTiket); });
    connect(opFacturas, &QRadioButton::clicked, this,
            [this] { elegirImpresora(opFacturas, claves::ImpresoraFactura); });
    connect(opA4, &QRadioButton::clicked, this,
            [this] { elegirImpresora(opA4, claves::ImpresoraA4); });
    connect(cmdImprimirCierre, &QPushButton::clicked, this, [this] { cmdImprimirCierre_Click(); });
    connect(cmdDetalleCaja, &QPushButton::clicked, this, [this] { cmdDetalleCaja_Click(); });
    connect(cmdCerrarVentas, &QPushButton::clicked, this, [this] { cmdCerrarVentas_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { reject(); });
}

// The setting is read at the moment of the click, and impresora_ keeps that value until another
// option is clicked.
void FrmCierreDia::elegirImpresora(QRadioButton* opcion, const ClaveAjuste& clave) {
    if (opcion->isChecked())
        impresora_ = ajustes::leer(clave);
}

void FrmCierreDia::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (!calculado_) {
        // Set before Calcular, because a message box opened from there would run its own event
        // loop, in which a further show event could arrive. Later shows of the same window keep
        // the figures.
        calculado_ = true;
        Calcular();
    }
}

// Dropping cierre_ along with the texts keeps screen and data in step: no handler can print or
// close a reading that is no longer shown. The grids go back to the header row alone.
void FrmCierreDia::vaciar() {
    cierre_.reset();
    for (QLabel* l :
         {lblTotalIGIC, lblTotalCierre, lblComensales, lblTotalCaja, lblTotalPagos,
          lblTotalOtrosCobros, lblDescuentos, lblBaseImponible, lblEfectivo, lblDiferencia})
        l->clear();
    for (Rejilla* r :
         {grdDataGrid, grdListaCobros, grdTotalFormaPago, grdCerrarPedidos, grdCerrarDetalleCaja}) {
        r->clear();
        r->ponerFilas(1);
    }
}

void FrmCierreDia::Calcular() {
    ++calculos_;
    vaciar();
    // Disabled first, so that an early way out, such as a null bd_, leaves nothing to print or
    // close.
    cmdImprimirCierre->setEnabled(false);
    cmdCerrarVentas->setEnabled(false);
    // A file that did not open has been reported when the window was made.
    if (!bd_)
        return;
    try {
        PunteroOcupado ocupado;
        cierre::Cierre c = cierre::leer(*bd_, cierre::impuestoCierre());
        // Shown before it is stored: if mostrar throws, cierre_ stays empty and the buttons stay
        // disabled, even though part of the figures may be on screen.
        mostrar(c);
        cierre_ = std::move(c);
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::TotalesCierre);
    }
    // A close that could not read everything must not mark anything closed.
    const bool completo = cierre_.has_value();
    cmdImprimirCierre->setEnabled(completo);
    cmdCerrarVentas->setEnabled(completo);
    // vaciar cleared the difference but not txtContado, so an amount already typed is set against
    // the new reading.
    mostrarDiferencia();
}

void FrmCierreDia::mostrar(const cierre::Cierre& c) {
    llenar(grdDataGrid, c.cierreDia);
    llenar(grdTotalFormaPago, c.formasPago);
    llenar(grdCerrarDetalleCaja, c.detalleCaja);

    // The orders sorted by their third column, as numbers.
    std::vector<size_t> orden(c.ventas.filas.size());
    for (size_t i = 0; i < orden.size(); ++i)
        orden[i] = i;
    // Compared as numbers, 9 comes before 10, where as text it would come after. The sort is
    // stable, so orders with equal values keep their sequence from c.ventas; a text that is no
    // number counts as 0.
    std::stable_sort(orden.begin(), orden.end(), [&c](size_t a, size_t b) {
        return c.ventas.filas[a].value(2).toDouble() < c.ventas.filas[b].value(2).toDouble();
    });
    llenar(grdCerrarPedidos, c.ventas, orden);

    // With nothing charged the list shows neither rows nor header texts.
    if (!c.cobros.empty()) {
        grdListaCobros->ponerCabeceras({QStringLiteral("Número de Mesa"),
                                        QStringLiteral("Total Cobrado"),
                                        QStringLiteral("Comensales"), QStringLiteral("Pedido")});
        for (const RegistroCobro& cobro : c.cobros)
            grdListaCobros->agregarFila(
                {QString::number(cobro.NumMesa), FormatoComa(textoDoble(cobro.Total)),
                 QString::number(cobro.Comensales), QString::number(cobro.IDPedido)});
    }

    const TextosCierre t = textosCierre(c.totales, c.impuesto.nombre);
    // The name that belongs to this reading replaces the one construir took from
    // registros::nombreImpuesto.
    lblNombreImpuesto->setText(QStringLiteral("Total ") + t.nombreImpuesto +
                               QStringLiteral("   ->"));
    lblTotalIGIC->setText(t.impuesto);
    lblTotalCierre->setText(t.ventas);
    lblTotalPagos->setText(t.pagos);
    lblTotalOtrosCobros->setText(t.otrosCobros);
    lblComensales->setText(t.comensales);
    lblDescuentos->setText(t.descuentos);
    lblTotalCaja->setText(t.caja);
    lblBaseImponible->setText(t.base);
    lblEfectivo->setText(t.efectivo);

    const int anchos[] = {1000, 1000, 1750, 1500, 1350};
    for (int i = 0; i < 5; ++i)
        grdDataGrid->anchoColumna(i, anchos[i]);
    grdTotalFormaPago->anchoColumna(0, 2500);
    grdTotalFormaPago->anchoColumna(1, 1500);
    // Starts at 1 to pass over the headers. The formatted amounts are written back to the grid
    // alone; c keeps its own texts.
    for (int f = 1; f < grdTotalFormaPago->filas(); ++f)
        grdTotalFormaPago->ponerTexto(f, 1, FormatoComa(grdTotalFormaPago->texto(f, 1)));
}

void FrmCierreDia::mostrarDiferencia() {
    lblDiferencia->clear();
    if (!cierre_)
        return;
    // Text that gives no valid amount, as it may while half typed, leaves the label empty instead
    // of showing a misleading difference.
    const std::optional<double> contado = caja::leerDinero(txtContado->text());
    if (!contado)
        return;
    // To the cent, and never "-0,00" for a drawer that is right.
    const Importe diferencia = Importe::deDoble(*contado) - cierre_->totales.efectivo;
    // Counted minus expected: 95 typed with 100 expected gives minus 5, a shortage, and a positive
    // figure is money over.
    lblDiferencia->setText(FormatoComa(FormatoImporte(diferencia)));
}

// The result matters to cmdCerrarVentas_Click, which stops on false; cmdImprimirCierre_Click
// ignores it, as nothing follows the printing there. Both kinds of printing go to impresora_, the
// printer last chosen.
bool FrmCierreDia::imprimirInforme(const cierre::Cierre& c) {
    const InformeCierre informe = informeCierre(c);
    return modoImpresion() == ModoImpresion::Generico ? ImprimeCierreGenerico(informe, impresora_)
                                                      : ImprimeCierre(informe, impresora_);
}

void FrmCierreDia::cmdImprimirCierre_Click() {
    if (!cierre_)
        return;
    try {
        imprimirInforme(*cierre_);
    } catch (const ErrorPlatora& e) {
        AvisoError(e, rutina::ImprimirCierre);
    }
}

void FrmCierreDia::cmdDetalleCaja_Click() {
    if (bd_) {
        FrmDataGrid lista(globales_, this);
        lista.setWindowTitle(windowTitle() + QStringLiteral(" Grid"));
        if (lista.cargado()) {
            OrigenRegistros detalle;
            detalle.apuntar(*bd_, QStringLiteral("CerrarDetalleCaja"));
            lista.ponerRegistros(detalle);
            dialogos().ejecutar(lista);
        }
    }
    // Recalculated after the list closes, also when it could not be loaded, so figures and buttons
    // reflect a fresh reading.
    Calcular();
}

void FrmCierreDia::cmdCerrarVentas_Click() {
    if (!cierre_)
        return;
    // A copy, taken before the prompts: they can run an event loop of their own, and the copies
    // printed and the close written must hold the same figures even if cierre_ changed meanwhile.
    const cierre::Cierre c = *cierre_;
    if (dialogos().mensaje(kPreguntaCerrar, Icono::Pregunta, Botones::SiNo, kTituloAplicacion) !=
        Respuesta::Si)
        return;
    const bool tactil = ModoDactil();
    if (!pedirClaveAdministrador(tactil, QStringLiteral("Contraseña"),
                                 QStringLiteral("Contraseña Cierre")))
        return;
    try {
        // Everything is asked before anything is printed or written.
        const std::optional<double> numeroCopias =
            pedirNumero(tactil, QStringLiteral("Número Copias"), QStringLiteral("0"),
                        QStringLiteral("¿Número de copias del cierre?"), kTituloAplicacion,
                        QStringLiteral("1"));
        // An abandoned number ends the close here by a plain return; the money prompt below ends
        // it through the exception from respuesta instead.
        if (!numeroCopias)
            return;
        // With 0 copies the print loop is skipped and the close is still written; a quint8 holds
        // at most 255.
        const quint8 copias = redondeaByte(*numeroCopias);
        double enCaja = 0;
        // Repeats until the amount can be read. The way out without one is to abandon the prompt,
        // which makes respuesta throw err::Cancelado to the catch below.
        for (;;) {
            const QString dejado = respuesta(dialogos().preguntar(
                tactil, QStringLiteral("¿Cuánto dinero deja en la caja?"), QStringLiteral("0"),
                QStringLiteral("¿Cuánto dinero deja en caja?"), kTituloAplicacion,
                QStringLiteral("0"), Eco::Normal, Teclado::Numerico));
            // Read as the next opening reads the money counted: no drawer
            // holds less than nothing.
            if (const std::optional<double> dinero = caja::leerDinero(dejado)) {
                enCaja = *dinero;
                break;
            }
            dialogos().mensaje(QStringLiteral("Escriba con números el dinero que deja en la caja."),
                               Icono::Critico, Botones::Aceptar, kTituloAplicacion);
        }
        // Printed before the write, because afterwards the close cannot be printed again, as
        // kPreguntaCerrar warns. If the second of three copies fails, one is already on paper, the
        // sales stay open and the operator can start over.
        for (int copia = 0; copia < copias; ++copia) {
            // The report has told what failed; nothing is written.
            if (!imprimirInforme(c))
                return;
        }
        // bd_ cannot be null here: cierre_ is only set by Calcular after it has checked bd_.
        cierre::cerrar(*bd_, c, enCaja, fechas::hoy());
    } catch (const ErrorPlatora& e) {
        // A prompt given up ends the close quietly, nothing printed or written.
        if (e.numero() == err::Cancelado)
            return;
        AvisoError(e, rutina::CerrarVentas);
        return;
    }
    // Only a committed close takes its tables out of the log; a table
    // charged since stays. Stopped before this, the start-up tidies it.
    try {
        cierre::depurarRegistro(*bd_, RegistroCobros(globales_.RutaCobros));
    } catch (const ErrorPlatora& e) {
        // The close is already written, so this failure is reported and the window still ends as
        // accepted.
        AvisoError(e, rutina::CerrarVentas);
    }
    accept();
}

} // namespace platora
